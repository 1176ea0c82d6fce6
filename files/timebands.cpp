#include "files/timebands.h"

#include <algorithm>
#include <iterator>

namespace kotori::files {

namespace {

using L = Layout<TimeBandSettings>;

void addSlots(L& l, int from, int to) {
  for (int i = from; i <= to; ++i) {
    const auto s = static_cast<std::size_t>(i);
    l.field<std::int16_t>(QStringLiteral("BandStartHours[%1]").arg(i),
                          [s](TimeBandSettings& t) -> std::int16_t& { return t.bandStartHours[s]; });
    l.field<std::int16_t>(QStringLiteral("BandStartMinutes[%1]").arg(i),
                          [s](TimeBandSettings& t) -> std::int16_t& { return t.bandStartMinutes[s]; });
    l.field<std::int16_t>(QStringLiteral("BandPremiums[%1]").arg(i),
                          [s](TimeBandSettings& t) -> std::int16_t& { return t.bandPremiums[s]; });
  }
}

}  // namespace

QString defaultBandName(int band) {
  static const char16_t* const names[] = {u"早朝1", u"早朝2", u"普通", u"夜間", u"深夜"};
  if (band < 0 || band > 4) return {};
  return QString::fromUtf16(names[band]);
}

const Layout<TimeBandSettings>& timeBandsLayout() {
  static const L layout = [] {
    L l;
    l.emptiesTarget().tolerant();
    addSlots(l, 0, 5);
    l.field("BandPremiumUnit", &TimeBandSettings::bandPremiumUnit)
        .field("NoIncomeTax", &TimeBandSettings::noIncomeTax)
        .field("HolidayPremiumUnit", &TimeBandSettings::holidayPremiumUnit)
        .field<std::int16_t>("BandOptions[0]", [](TimeBandSettings& t) -> std::int16_t& { return t.bandOptions[0]; })
        .field<std::int16_t>("BandOptions[1]", [](TimeBandSettings& t) -> std::int16_t& { return t.bandOptions[1]; })
        .field("SaturdayPremiumUnit", &TimeBandSettings::saturdayPremiumUnit);
    addSlots(l, 6, 20);
    l.field("HolidayTabPremiumUnit", &TimeBandSettings::holidayTabPremiumUnit)
        .field("SpareFlag1", &TimeBandSettings::spareFlag1)
        .field("SaturdayTabPremiumUnit", &TimeBandSettings::saturdayTabPremiumUnit)
        .field("SpareFlag2", &TimeBandSettings::spareFlag2);
    addSlots(l, 21, 30);
    l.array("BandNames", &TimeBandSettings::bandNames);
    for (int i = 0; i < kBreakRuleSlots; ++i) {
      const auto s = static_cast<std::size_t>(i);
      l.field<double>(QStringLiteral("BreakThresholds[%1]").arg(i),
                      [s](TimeBandSettings& t) -> double& { return t.breakThresholds[s]; });
      l.field<std::int16_t>(QStringLiteral("BreakMinutes[%1]").arg(i),
                            [s](TimeBandSettings& t) -> std::int16_t& { return t.breakMinutes[s]; });
    }
    l.field("OvertimeThreshold", &TimeBandSettings::overtimeThreshold)
        .field("OvertimePremium", &TimeBandSettings::overtimePremium)
        .field("OvertimePremiumUnit", &TimeBandSettings::overtimePremiumUnit);
    return l;
  }();
  return layout;
}

namespace {

// Where an earlier version ended its file: after a row of the file's table.
// The slot tables 6..20 and 21..30, the six names and the five break rules
// are one row each, written whole by every version.
bool endsARow(int valuesRead) {
  static constexpr int kRowEnds[] = {18, 19, 20, 21, 22, 23, 24, 69, 70, 71, 72, 73, 103, 109, 119, 120, 121};
  return std::find(std::begin(kRowEnds), std::end(kRowEnds), valuesRead) != std::end(kRowEnds);
}

// A stop within the first 18 values is a failure, and so is a file that
// ends inside a row; what was read stays.
ReadResult readSettings(const QByteArray& bytes, TimeBandSettings& settings) {
  ReadResult r = timeBandsLayout().read(bytes, settings);
  // A file that ends cleanly stops at the value after its last (r.line).
  if (r.status == ReadResult::Status::Partial && (r.line <= kTimeBandRequiredValues || !endsARow(r.line - 1))) {
    r.status = ReadResult::Status::Failed;
    r.keptRead = true;
    r.message = QStringLiteral("file ends inside a row (%1)").arg(r.message);
  }
  return r;
}

}  // namespace

constexpr DataFile<TimeBandSettings> kTimeBandsFile{
    .name = "jikan", .description = "time bands, premiums, breaks and overtime of a department",
    .place = FileKind::Place::Department, .fileName = "jikan.dat", .layout = timeBandsLayout, .reader = readSettings};
constexpr DataFile<TimeBandSettings> kRootTimeBandsFile{
    .name = "rootjikan",
    .description = "older time-band settings at the data root (copied into every department at start)",
    .place = FileKind::Place::Root, .fileName = "jikan.dat", .layout = timeBandsLayout, .reader = readSettings};

TimeBandRead readTimeBandsFile(const QString& path, TimeBandSettings& settings, OlderTimeBands older) {
  TimeBandRead out;
  QByteArray bytes;
  out.read = readBytes(path, bytes);
  if (!out.read.ok()) {
    settings = TimeBandSettings{};
    return out;
  }
  out.read = kTimeBandsFile.parse(bytes, settings);
  // The engine reads every value under tolerance: a stop from value 19 on
  // keeps what was read, whether the file ends there (Partial) or holds a
  // value that does not fit (Failed).
  out.stoppedLate = out.read.status == ReadResult::Status::Partial ||
                           (out.read.status == ReadResult::Status::Failed && out.read.line > kTimeBandRequiredValues);
  if (!out.stoppedLate) return out;

  for (int b = 0; b < 5; ++b)
    if (settings.bandNames[static_cast<std::size_t>(b)].isEmpty())
      settings.bandNames[static_cast<std::size_t>(b)] = defaultBandName(b);
  // Only a file that simply ends is an older layout; a value that does not
  // fit is damage, and the file stays as it is.
  out.olderLayout = out.read.status == ReadResult::Status::Partial;
  if (out.olderLayout && older == OlderTimeBands::WriteBack) {
    out.write = writeTimeBandsFile(path, settings);
    out.rewritten = out.write.ok;
  }
  return out;
}

WriteResult writeTimeBandsFile(const QString& path, const TimeBandSettings& settings) {
  return kTimeBandsFile.write(path, settings);
}

TimeBandRead readTimeBands(const DataFolder& folder, const QString& dept, TimeBandSettings& settings,
                           OlderTimeBands older) {
  return readTimeBandsFile(kTimeBandsFile.path(folder, dept), settings, older);
}

WriteResult writeTimeBands(const DataFolder& folder, const QString& dept, const TimeBandSettings& settings) {
  return writeTimeBandsFile(kTimeBandsFile.path(folder, dept), settings);
}

}  // namespace kotori::files
