#pragma once
// The pay engine: one employee's hours and pay for a pay period (or one day
// of it). Everything that pays — the timecard, the payroll list, the
// schedule's estimate, the daily report's labour cost, the slips, the annual
// and daily lists — calls computePeriodPay with its own PayCalcOptions, so one
// employee's month gives one figure wherever it is shown.
//
// Inputs are plain values, durations are whole minutes and money whole yen;
// the results are a plain record. Nothing is kept between calls: the same
// inputs always give the same results.
#include "files/attendance.h"
#include "files/employees.h"
#include "files/timebands.h"
#include "files/timecardsettings.h"
#include "pay/bandorder.h"
#include "pay/daytimes.h"
#include "pay/paydecimal.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::pay {

inline constexpr int kMaxPeriodDays = 31;

// One day of the pay period, as the period loader fills it.
struct PeriodDay {
  QDate date;           // the wage in force is looked up for it
  int dayMark = 0;      // DayMark: 0 ordinary, 1 holiday, 2 Saturday
  DayStamps stamped;    // the four stamps (the timecard grid, edits included)
  DayStamps planned;    // the planned times (start, end, back-in, final end)
};

// A period day from an attendance row's day: stamped and planned times.
PeriodDay periodDayOf(const QDate& date, int dayMark, const files::AttendanceDay& day);

struct PeriodPayInput {
  std::vector<PeriodDay> days;        // period day 1 at [0]; at most 31 are computed
  files::TimeBandSettings bands;      // jikan.dat of the department
  files::EmployeeRecord employee;     // wage type, wage history, wages, fixed-wage switches
  std::int16_t timeRounding = 0;      // TimecardSettings::timeRounding
  // 交通費 and the three allowances as typed (the timecard's boxes; by
  // default the employee's allowances[0..3]).
  std::array<QString, 4> allowances;
};

// The input with the allowances taken from the employee record.
PeriodPayInput periodPayInput(std::vector<PeriodDay> days, const files::TimeBandSettings& bands,
                              const files::EmployeeRecord& employee, std::int16_t timeRounding);

// The switches under which a window runs the one calculation.
struct PayCalcOptions {
  enum class Times { Stamped, Planned };
  Times timesSource = Times::Stamped;
  std::optional<int> oneDay;                  // DayRange: one period day (1-based), else all days
  // DayRange as a column interval: only period days first..last (1-based,
  // both included) are computed; the payroll list's 期間計算 sets it.
  struct DayRange {
    int first = 1;
    int last = kMaxPeriodDays;
  };
  std::optional<DayRange> dayRange;           // oneDay wins when both are set
  std::optional<files::RoundingMode> rounding;  // a fixed mode instead of the input's timeRounding
  bool useBreakRules = true;
  bool useOvertime = true;
  bool useWageText = true;  // PeriodPayResult::wageText; false leaves it empty

  // The timecard window's settings: stamped times, the whole period, the
  // rounding of tcdt.dat, breaks and overtime.
  static PayCalcOptions timecard() { return {}; }
  // The second timecard form (opened by the schedule): the timecard's
  // calculation without automatic breaks, overtime or wage text.
  static PayCalcOptions secondTimecard() {
    PayCalcOptions o;
    o.useBreakRules = false;
    o.useOvertime = false;
    o.useWageText = false;
    return o;
  }
  // The shift schedule's estimate: the planned times with the rounding of
  // tcdt.dat, without automatic breaks, overtime or wage text.
  static PayCalcOptions scheduleEstimate() {
    PayCalcOptions o = secondTimecard();
    o.timesSource = Times::Planned;
    return o;
  }
};

// What one day of the period gave.
struct DayPay {
  DayTimes times;                // worked and outing minutes after the break
  int stampCount = 0;            // 0..4 stamps holding a time
  std::optional<Decimal> wage;   // the hourly wage in force; none: the day pays nothing
  int overtimeMinutes = 0;
  std::int64_t overtimePay = 0;  // premium only; the same minutes are paid in their bands
  std::array<std::int64_t, kTimeSlots> bandPay{};  // bands 0..4, [5] holiday premium, [6] Saturday premium
  std::int64_t dayPay = 0;       // bands + holiday and Saturday premium, without overtime
};

struct PeriodPayResult {
  BandOrder bandOrder;
  SevenMinutes dayBandHours{};    // the last computed day's worked minutes
  SevenMinutes dayOutingHours{};  // ... and outing minutes
  SevenMinutes bandHours{};       // the period's worked minutes per band, [5] holiday, [6] Saturday
  SevenMinutes outingHours{};     // the period's outing (and break) minutes per band, holiday, Saturday
  int daysWorked = 0;
  int overtimeHours = 0;          // minutes
  std::int64_t overtimePay = 0;   // yen
  std::array<std::int64_t, kTimeSlots> bandPay{};  // yen per band, [5] holiday and [6] Saturday premium
  std::int64_t payTotal = 0;      // the sum of the day pays, without overtime
  std::array<int, kMaxPeriodDays> stampCounts{};   // per period day (day 1 at [0]); 0 for days not computed
  std::vector<DayPay> days;       // per period day; a day outside the day range stays empty

  // After the day loop.
  files::PayKind payKind = files::PayKind::Hourly;  // PayType 0, 1, anything else 日給
  std::optional<Decimal> lastDayWage;  // the hourly wage of the last computed day
  Decimal wageTotal;              // 合計: hourly payTotal + overtimePay; 月給 MonthlyWage; 日給 DailyWage × daysWorked
  QString wageText;               // " 時給 ¥1,000", " 月給 ¥250,000", " 日給 ¥8,000"
  Decimal transportAmount;        // 交通費 of the period (per day × days for 時給 and 日給)
  Decimal allowanceTotal;         // 手当て合計: transport + the three allowances

  int workMinutes() const;        // 労働時間: bands 0..4
};

PeriodPayResult computePeriodPay(const PeriodPayInput& input, const PayCalcOptions& options = {});

// The pay kind of a PayType value: 0 hourly, 1 monthly, anything else daily.
files::PayKind payKindOf(int payType);

}  // namespace kotori::pay
