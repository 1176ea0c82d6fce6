#include "pay/daylabourcost.h"

#include "files/textutil.h"
#include "files/vbformat.h"

namespace kotori::pay {

std::int64_t monthlyWageDayShare(const files::EmployeeRecord& employee, int wageDivisorDays) {
  const Decimal wage = Decimal::ofAmountText(employee.text(files::MonthlyWage));
  const std::int64_t yen = wage.floor();
  if (wageDivisorDays < 1) return yen;
  // Whole yen of wage / divisor, the fraction dropped towards zero.
  const std::int64_t share = yen / wageDivisorDays;
  return share;
}

std::int64_t dayLabourCost(const DayLabourInputs& in, const QDate& day) {
  if (!in.dept || !in.month || !in.dept->error.isEmpty()) return 0;
  const DailyPayList list = buildDailyPayList({in.dept->name, &in.dept->pay, &in.dept->forms, in.month, day, in.now});
  const auto& roster = in.dept->pay.roster.employees;
  // Whole yen for the hourly and monthly staff; a daily wage counts as it
  // is typed, and the day's total is rounded once (halves to even).
  Decimal cost;
  for (const DailyRow& row : list.rows) {
    if (row.kind != DailyRowKind::Employee) continue;
    if (row.rosterIndex < 0 || row.rosterIndex >= int(roster.size())) continue;
    const files::EmployeeRecord& e = roster[std::size_t(row.rosterIndex)];
    switch (payKindOf(e.params[files::PayType])) {
      case files::PayKind::Monthly: cost = cost + Decimal::whole(monthlyWageDayShare(e, in.wageDivisorDays)); break;
      case files::PayKind::Daily: cost = cost + row.figures.basePay; break;
      case files::PayKind::Hourly: cost = cost + Decimal::whole(row.figures.basePay.floor()); break;
    }
  }
  return std::int64_t(roundHalfEven(cost.toDouble()));
}

std::vector<std::int64_t> monthLabourCosts(const DayLabourInputs& in, int year, int month) {
  std::vector<std::int64_t> costs;
  if (year < 1 || year > 9999 || month < 1 || month > 12) return costs;
  const int days = daysInMonth(year, month);
  costs.reserve(std::size_t(days));
  for (int d = 1; d <= days; ++d) costs.push_back(dayLabourCost(in, QDate(year, month, d)));
  return costs;
}

}  // namespace kotori::pay
