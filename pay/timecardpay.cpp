/*
 * Turns one employee's attendance days into period pay and then net pay. The overload taking a
 * period row builds the day list and hands it to the other one, which runs the period calculation,
 * finds the pay date, converts the amounts to whole yen and passes them to the net calculation.
 * Each stage's result stays in the returned TimecardPay, and nothing is kept between calls.
 */
#include "pay/timecardpay.h"

#include <cmath>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

std::vector<PeriodDay> periodDaysOf(const TimecardPeriod& period, const files::AttendanceRow& row) {
  std::vector<PeriodDay> days;
  // The shorter of the two lengths bounds the loop, so neither the columns nor the row is read
  // past its end.
  const int n = std::min(period.columnCount(), static_cast<int>(row.days.size()));
  days.reserve(at(n));
  for (int k = 1; k <= n; ++k) {
    // Column k is 1-based as in row.day(k), while the days vector starts at 0: k = 1 reads
    // days[0].
    const PeriodColumn& c = period.days[at(k - 1)];
    days.push_back(periodDayOf(c.date(), c.mark, row.day(k)));
  }
  return days;
}

std::int64_t yenOfText(const QString& text) { return Decimal::ofAmountText(text).floor(); }

std::int64_t yenOfSingle(float value) {
  // NaN and infinities have no whole-yen value, so they count as 0 before the decimal conversion.
  if (!std::isfinite(value)) return 0;
  return Decimal::ofSingle(value).floor();
}

NetPayInput netPayInputOf(const PeriodPayResult& r, const files::EmployeeRecord& e, bool noIncomeTax,
                          const QDate& payDate) {
  NetPayInput in;
  in.payType = r.payKind;
  in.payTotal = r.payTotal;
  in.overtimePay = r.overtimePay;
  in.monthlyWage = yenOfText(e.text(files::MonthlyWage));
  in.dailyWage = yenOfText(e.text(files::DailyWage));
  in.daysWorked = r.daysWorked;
  in.transportAmount = r.transportAmount.floor();
  // The record's entries 1 to 3 fill slots 0 to 2; its entry 0 is not read here.
  for (int i = 0; i < 3; ++i) in.allowances[at(i)] = yenOfText(e.allowances[at(i + 1)]);
  for (int i = 0; i < 4; ++i) {
    in.insuranceAmounts[at(i)] = yenOfSingle(e.insuranceAmounts[at(i)]);
    in.deductionAmounts[at(i)] = yenOfText(e.deductions[at(i)]);
  }
  in.taxColumnKou = e.taxColumnKou;
  in.dependants = e.dependants;
  in.noIncomeTax = noIncomeTax;
  in.payDate = payDate;
  return in;
}

TimecardPay computeTimecardPay(const PayDepartment& dept, std::vector<PeriodDay> days,
                               const files::EmployeeRecord& employee, const WithholdingTables& tables, int year,
                               int month, const PayCalcOptions& options) {
  TimecardPay p;
  p.period = computePeriodPay(periodPayInput(std::move(days), dept.bands, employee, dept.timeRounding()), options);
  p.payDate = payDateOf(dept.payDay, year, month);
  // Needs both the period result and the pay date, so it follows them.
  p.netInput = netPayInputOf(p.period, employee, dept.noIncomeTax(), p.payDate);
  p.net = computeNetPay(p.netInput, tables);
  return p;
}

TimecardPay computeTimecardPay(const PayDepartment& dept, const TimecardPeriod& period, int periodRow,
                               const files::EmployeeRecord& employee, const WithholdingTables& tables, int year,
                               int month, const PayCalcOptions& options) {
  std::vector<PeriodDay> days;
  // TimecardPeriod::rowOf gives -1 for an ID without a row; days then stays empty.
  if (periodRow >= 0 && periodRow < static_cast<int>(period.rows.size()))
    days = periodDaysOf(period, period.rows[at(periodRow)]);
  return computeTimecardPay(dept, std::move(days), employee, tables, year, month, options);
}

}  // namespace kotori::pay
