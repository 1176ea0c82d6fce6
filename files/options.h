#pragma once
// opt.dat: the consumption-tax periods and the options of the accounting and
// daily-report windows, shared by every department.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxTaxPeriods = 1001;
inline constexpr std::int16_t kDefaultWageDivisorDays = 20;

// One consumption-tax period: from its first day until the next one starts.
struct TaxPeriod {
  std::int16_t year = 0;
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t rate = 0;  // percent
  bool operator==(const TaxPeriod&) const = default;
};

struct OptionSet {
  std::vector<TaxPeriod> taxPeriods;   // TaxPeriodCount and the period lists, in the options window's order
  std::int16_t taxRounding = 0;        // 0 "切り捨て", 1 "切り上げ"
  std::int16_t salesRecognition = 0;   // 0 credit sales count when made, 1 when collected
  std::int16_t hourlyStartHour = 0;    // first hour of the daily report's hourly grid
  std::array<QString, 3> reportItemNames;
  std::int16_t wageDivisorDays = 0;    // the monthly wage is divided by this many days
  bool operator==(const OptionSet&) const = default;
};

// Only the open is strict; every value is read under the tolerance.
const Layout<OptionSet>& optionsLayout();
extern const DataFile<OptionSet> kOptionsFile;

// Reads opt.dat. When the read ends early (a short file, a value of the
// wrong form, a count above 1001) the values read stay, the others keep
// their previous contents and wageDivisorDays becomes 20. A file that simply
// ends, or counts more than 1001 periods, is Partial (the count reads the
// first 1001 periods and stops there); a value of the wrong form is damage,
// Failed, and the file is never rewritten automatically.
ReadResult readOptions(const DataFolder& folder, OptionSet& options);
ReadResult readOptions(const QByteArray& bytes, OptionSet& options);
WriteResult writeOptions(const DataFolder& folder, const OptionSet& options);

// opt.dat beside the options a window holds, so that it writes only a
// change: Same when the file reads whole with exactly these options,
// Damaged when it is there but cannot be read, Other when it is missing,
// older (it ends before its later blocks) or holds other options.
enum class StoredOptions { Same, Other, Damaged };
StoredOptions compareStoredOptions(const DataFolder& folder, const OptionSet& options);

// The consumption-tax rates of the law with the dates they took effect:
// 3 % from 1989-04-01, 5 % from 1997-04-01, 8 % from 2014-04-01 and 10 %
// from 2019-10-01.
std::vector<TaxPeriod> lawTaxPeriods();

// The options a parent machine starts with when opt.dat is missing: the
// rates of the law and the divisor 20. A child machine writes the rates of
// the law with its other options as they stand (divisor 0).
OptionSet parentDefaultOptions();

// Start-up: reads opt.dat; only when it is missing sets the parent's
// defaults (a child the rates of the law alone) and writes it.
DefaultsResult loadOptionsAtStart(const DataFolder& folder, bool childMachine, OptionSet& options);

}  // namespace kotori::files
