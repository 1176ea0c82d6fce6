#pragma once
// The money of a day: the wage in force, the pay of each band with the band,
// holiday and Saturday premiums, and the overtime premium. Every amount is
// formed exactly from whole minutes and the wages and premiums at their
// written decimal values, and rounded down to whole yen once, e.g.
// floor(minutes × wage × (100 + premium) / 6000): 21 minutes at 700 yen are
// 245 yen.
#include "files/employees.h"
#include "files/timebands.h"
#include "pay/daytimes.h"
#include "pay/paydecimal.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::pay {

// The wage history of an employee with each hourly wage at its written
// decimal value, looked up by day: the entry with the highest index whose
// start date is on or before the day (masters/employees.h wageInForce).
class WageHistory {
 public:
  explicit WageHistory(const files::EmployeeRecord& employee);
  std::optional<Decimal> inForce(const QDate& day) const;

 private:
  const files::EmployeeRecord* employee_;
  std::vector<Decimal> wages_;
};

// Which of the four band-pay rules the settings choose:
//  A  per-day-kind bands (BandOptions[1]) in yen
//  B  per-day-kind bands in percent
//  C  ordinary bands every day, in yen, with the holiday or Saturday premium on top
//  D  ordinary bands every day, in percent; the holiday or Saturday premium is
//     built into the day's rate when BandOptions[0] is on, else paid on top
enum class BandPayCase { A, B, C, D };
BandPayCase bandPayCaseOf(const files::TimeBandSettings& settings);

struct WageSwitches {
  bool fixedAllBands = false;     // 時間帯にかかわらず固定: no band premium
  bool fixedAllWeekdays = false;  // 曜日にかかわらず固定: no holiday or Saturday premium (cases C and D)
};
WageSwitches wageSwitchesOf(const files::EmployeeRecord& employee);

// Pay of one day per band ([0..4]) and its holiday ([5]) and Saturday ([6])
// premium, from the day's minutes after the break. Band 2 is always paid at
// the day's rate; the holiday and Saturday premiums use the hourly wage.
std::array<std::int64_t, kTimeSlots> dayBandPay(const files::TimeBandSettings& settings, WageSwitches switches,
                                                int dayMark, const Decimal& wage, const SevenMinutes& dayBandHours);

// The overtime premium of overtime minutes: yen per hour (OvertimePremiumUnit
// non-zero) or percent of the hourly wage.
std::int64_t overtimePay(const files::TimeBandSettings& settings, const Decimal& premium, const Decimal& wage,
                         int overtimeMinutes);

}  // namespace kotori::pay
