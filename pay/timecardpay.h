#pragma once
// The pay of one employee's timecard: what the timecard window computes when
// it shows an employee, and what the payroll list and `kotori-data timecard`
// compute for each row of a department. Stamped times of the period (the
// card's corrections included), the stamp rounding of tcdt.dat, the
// employee's allowances, insurance and deductions, the department's bands and
// income-tax switch, and the withholding table in force on the pay day of the
// pay month. This is the only place that puts those together.
#include "pay/netpay.h"
#include "pay/paydept.h"
#include "pay/payengine.h"
#include "pay/timecardperiod.h"

#include <cstdint>
#include <vector>

namespace kotori::pay {

struct TimecardPay {
  PeriodPayResult period;  // hours, band pays, days worked, overtime, wage text
  NetPayResult net;        // 合計, 手当て合計, 保険等合計, 控除合計, gross, taxable, tax, net
  NetPayInput netInput;    // what the net pay was computed from (whole yen)
  QDate payDate;           // the pay day of the pay month
};

// The period days of one attendance row of a loaded period: each column's
// date and day mark with the row's stamped and planned times.
std::vector<PeriodDay> periodDaysOf(const TimecardPeriod& period, const files::AttendanceRow& row);

// An amount as the pay fields hold it, in whole yen: the number at the start
// of the text without thousands separators; a fraction of a yen is dropped.
std::int64_t yenOfText(const QString& text);
// An insurance amount kept as a Single, in whole yen (a fraction dropped).
std::int64_t yenOfSingle(float value);

// The gross, tax and net of a period's result for an employee.
NetPayInput netPayInputOf(const PeriodPayResult& result, const files::EmployeeRecord& employee, bool noIncomeTax,
                          const QDate& payDate);

// The pay of the employee over the given period days (the window passes the
// days of its grid). year/month is the pay month: the work month the period
// ends in.
TimecardPay computeTimecardPay(const PayDepartment& dept, std::vector<PeriodDay> days,
                               const files::EmployeeRecord& employee, const WithholdingTables& tables, int year,
                               int month, const PayCalcOptions& options = PayCalcOptions::timecard());

// The same over period row periodRow of a loaded period; a row that does not
// exist computes an empty period.
TimecardPay computeTimecardPay(const PayDepartment& dept, const TimecardPeriod& period, int periodRow,
                               const files::EmployeeRecord& employee, const WithholdingTables& tables, int year,
                               int month, const PayCalcOptions& options = PayCalcOptions::timecard());

}  // namespace kotori::pay
