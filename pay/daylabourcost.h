#pragma once
// The labour cost of a store's day (人件費), as the daily report shows it
// and the monthly report lists it day by day: the base pay of every
// employee with worked time in the premium bands that day, from the pay
// engine's one-day run of the daily pay list (pay/dailypaylist.h) over the
// calendar month's stamps. Hourly staff count their day pay with the
// overtime premium (whole yen, fractions dropped), day-paid staff their daily
// wage as typed, monthly staff their monthly wage divided by the day divisor
// (月給日割り日数, fractions dropped; the whole wage when the divisor is below
// 1); the day's total is rounded to whole yen once, halves to even. Shifts
// still open at `now` count up to that moment.
#include "pay/dailypaylist.h"

#include <QDateTime>

#include <cstdint>
#include <vector>

namespace kotori::pay {

struct DayLabourInputs {
  const PayrollDepartment* dept = nullptr;
  const TimecardPeriod* month = nullptr;  // loadDailyMonth of the day's calendar month
  int wageDivisorDays = 20;
  QDateTime now;
};

// The share of a monthly wage that one day carries.
std::int64_t monthlyWageDayShare(const files::EmployeeRecord& employee, int wageDivisorDays);

// The labour cost of `day` (a day of the loaded month).
std::int64_t dayLabourCost(const DayLabourInputs& inputs, const QDate& day);

// The labour cost of every day of year/month: element d − 1 is day d.
std::vector<std::int64_t> monthLabourCosts(const DayLabourInputs& inputs, int year, int month);

}  // namespace kotori::pay
