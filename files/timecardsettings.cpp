#include "files/timecardsettings.h"

namespace kotori::files {

const Layout<TimecardSettings>& timecardSettingsLayout() {
  // Tolerant so that what was read stays; the reader reports an early end as a failure.
  static const auto layout = Layout<TimecardSettings>().tolerant()
      .array("LegacyTable", &TimecardSettings::legacyTable)
      .field("TimeRounding", &TimecardSettings::timeRounding);
  return layout;
}

constexpr DataFile<TimecardSettings> kTimecardSettingsFile{
    .name = "tcdt", .description = "timecard settings", .place = FileKind::Place::Root, .fileName = "tcdt.dat",
    .layout = timecardSettingsLayout, .earlyEnd = EarlyEnd::Damage};

ReadResult readTimecardSettings(const DataFolder& folder, TimecardSettings& settings) {
  return kTimecardSettingsFile.read(folder, settings);
}

WriteResult writeTimecardSettings(const DataFolder& folder, const TimecardSettings& settings) {
  return kTimecardSettingsFile.write(folder, settings);
}

}  // namespace kotori::files
