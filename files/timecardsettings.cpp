#include "files/timecardsettings.h"

#include "files/rootfile.h"

namespace kotori::files {

namespace {
const QString kFileName = QStringLiteral("tcdt.dat");
}

const Layout<TimecardSettings>& timecardSettingsLayout() {
  static const Layout<TimecardSettings> layout = [] {
    Layout<TimecardSettings> l;
    // Tolerant so that what was read stays; the reader reports an early end as a failure.
    l.tolerant()
        .array("LegacyTable", &TimecardSettings::legacyTable)
        .field("TimeRounding", &TimecardSettings::timeRounding);
    return l;
  }();
  return layout;
}

FileKind timecardSettingsKind() {
  return strictKeepingKind(makeKind<TimecardSettings>("tcdt", "timecard settings", FileKind::Place::Root,
                                                      "tcdt\\.dat", timecardSettingsLayout));
}

ReadResult readTimecardSettings(const DataFolder& folder, TimecardSettings& settings) {
  return readStrictKeeping(folder.rootFile(kFileName), timecardSettingsLayout(), settings);
}

WriteResult writeTimecardSettings(const DataFolder& folder, const TimecardSettings& settings) {
  return writeFile(folder.rootFile(kFileName), timecardSettingsLayout(), settings);
}

}  // namespace kotori::files
