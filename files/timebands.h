#pragma once
// jikan.dat: a department's work rules for pay — five premium time bands
// around the clock, the band, holiday and Saturday premiums, up to five
// automatic break rules, one overtime rule, the band names and the switch
// that turns the withholding income tax off. masters/timebands.h says what
// the values mean.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>

namespace kotori::files {

inline constexpr int kBandSlotCount = 31;  // start and premium slots 0..30
inline constexpr int kBandNameCount = 6;   // names of bands 0..4, and one kept slot
inline constexpr int kBreakRuleSlots = 5;
inline constexpr int kTimeBandValueCount = 122;
inline constexpr int kTimeBandRequiredValues = 18;  // the starts and premiums of slots 0..5

// Units of the band, holiday and Saturday premiums (PremiumUnit).
enum PremiumUnit : std::int16_t { kPremiumPercent = 0, kPremiumYen = 1 };

struct TimeBandSettings {
  std::array<std::int16_t, kBandSlotCount> bandStartHours{};    // [0..4] bands 0..4; the rest kept
  std::array<std::int16_t, kBandSlotCount> bandStartMinutes{};  // [0..4] bands 0..4; the rest kept
  std::array<std::int16_t, kBandSlotCount> bandPremiums{};      // premium slots (masters/timebands.h)
  std::array<QString, kBandNameCount> bandNames;                // [0..4] band names; [5] kept
  std::int16_t bandPremiumUnit = 0;       // PremiumUnit of every band slot
  std::int16_t noIncomeTax = 0;           // 1: no withholding income tax for the department
  std::int16_t holidayPremiumUnit = 0;    // PremiumUnit of slot 4
  std::array<std::int16_t, 2> bandOptions{};  // [0] raise the base by the day premium first; [1] per-day-kind bands
  std::int16_t saturdayPremiumUnit = 0;   // PremiumUnit of slot 5
  std::int16_t holidayTabPremiumUnit = 0;   // only the premium window's 日祝 tab shows it
  std::int16_t spareFlag1 = 0;              // kept
  std::int16_t saturdayTabPremiumUnit = 0;  // only the premium window's 土曜日 tab shows it
  std::int16_t spareFlag2 = 0;              // kept
  std::array<double, kBreakRuleSlots> breakThresholds{};  // fraction of a day; 0 = rule unused
  std::array<std::int16_t, kBreakRuleSlots> breakMinutes{};
  double overtimeThreshold = 0;           // fraction of a day
  float overtimePremium = 0;
  std::int16_t overtimePremiumUnit = 0;   // 0 percent of the hourly wage, 1 yen per overtime hour
  bool operator==(const TimeBandSettings&) const = default;
};

// The default names of bands 0..4: 早朝1, 早朝2, 普通, 夜間, 深夜.
QString defaultBandName(int band);

// The 122 values in file order. The engine reads them all as tolerant; the
// readers below turn a stop within the first 18 values into a failure, so
// that the values read so far stay and the caller still hears of it.
const Layout<TimeBandSettings>& timeBandsLayout();
extern const DataFile<TimeBandSettings> kTimeBandsFile;      // jikan.dat of a department
extern const DataFile<TimeBandSettings> kRootTimeBandsFile;  // the older single jikan.dat at the data root

struct TimeBandRead {
  // Ok: all 122 values. Partial: the file ends where an earlier version
  // ended it (a block's end from value 19 on: an older layout). Failed:
  // damaged; from value 19 on (a value that does not fit, or a file that
  // ends inside a row of its slot or break tables) what was read stays in
  // place, within the first 18 values the settings are cleared apart from
  // what was read. Missing: cleared.
  ReadResult read;
  bool olderLayout = false;  // the file ended cleanly where an earlier version ended it
  bool stoppedLate = false;  // the read stopped from value 19 on; what was read is in place
  bool rewritten = false;    // ... and was written back with all 122 values
  WriteResult write;         // how that write went
};

// Whether a read writes an older file back in full: the department's
// settings windows upgrade it; a read for computing (pay, lists, commands)
// writes nothing.
enum class OlderTimeBands { WriteBack, LeaveAsIs };

// Replaces settings by the file's values. When the file stops from value 19
// on, the empty names of bands 0..4 get their defaults. A file that simply
// ends where an older version ended it may be written back at once with all
// 122 values; a damaged file keeps what was read in memory and is left as
// it is, so one damaged line never costs the department its break and
// overtime rules.
TimeBandRead readTimeBands(const DataFolder& folder, const QString& dept, TimeBandSettings& settings,
                           OlderTimeBands older = OlderTimeBands::WriteBack);
WriteResult writeTimeBands(const DataFolder& folder, const QString& dept, const TimeBandSettings& settings);

// The same by path (the older root file).
TimeBandRead readTimeBandsFile(const QString& path, TimeBandSettings& settings,
                               OlderTimeBands older = OlderTimeBands::WriteBack);
WriteResult writeTimeBandsFile(const QString& path, const TimeBandSettings& settings);

}  // namespace kotori::files
