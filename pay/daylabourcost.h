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

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::ui {
class GridModel;
}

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

// ---- the daily report's staff grid (勤務)

// 名前, 時給(日給・月給), 従業形態, データ種別, 労働時間, 外出時間, 基本給, the
// five band names, 残業対象.
inline constexpr int kLabourColumns = 13;

struct LabourRow {
  DailyRowKind kind = DailyRowKind::Employee;
  ShiftState shift = ShiftState::Closed;  // employee rows; an open shift reads 勤務中 / 外出中
  std::array<QString, kLabourColumns> cells;
};

// The day's staff as the daily report lists them: the daily pay list's rows
// (the same one-day run of the pay engine) with the hourly wage in force and
// the base pay of each pay kind by the labour-cost rule above; the 基本給 of
// a group and of 合計 is the sum of its rows' base pay.
struct DayLabourTable {
  QString caption;  // "本店  ：  2007 年  6 月 15 日"
  std::array<QString, kLabourColumns> headings;
  std::vector<LabourRow> rows;  // grid rows 1..: employees, group rows, 合計 last
  std::int64_t labourCost = 0;  // the day's 人件費 (dayLabourCost)
  int openCount = 0;            // listed employees still at work or on an outing
  // Employees with more than one row in the month's attendance file: each
  // is counted once (the first row), and the report names them.
  std::vector<files::DuplicateAttendanceId> duplicates;
};

DayLabourTable dayLabourTable(const DayLabourInputs& inputs, const QDate& day);

// 構成比: the labour cost as a share of the day's total sales, "##.##" and
// "%" (18.25%, 25.%, .5%); empty when the sales are 0 or less.
QString labourShareText(std::int64_t labourCost, double totalSales);

// Shows the table in the grid: the headings as the fixed row, font size 8
// in the name of employee rows.
void fillLabourGrid(const DayLabourTable& table, ui::GridModel& grid);

}  // namespace kotori::pay
