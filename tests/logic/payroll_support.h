#pragma once
// What the pay and payroll tests build their shops from: the time bands, an
// employee, a day's stamps, and a month with the inputs of its payroll list.
#include "files/attendance.h"
#include "files/confirmedpay.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "pay/payrolllist.h"

#include <QFileInfo>
#include <QString>

#include <array>
#include <cstdint>

namespace payroll_support {

// Five bands from 3, 6, 9, 18 and 22 o'clock under their default names,
// overtime past 8 hours a day, no premiums and no automatic break.
inline kotori::files::TimeBandSettings shopBands() {
  kotori::files::TimeBandSettings bands;
  const std::int16_t starts[5] = {3, 6, 9, 18, 22};
  for (std::size_t b = 0; b < 5; ++b) {
    bands.bandStartHours[b] = starts[b];
    bands.bandNames[b] = kotori::files::defaultBandName(static_cast<int>(b));
  }
  bands.overtimeThreshold = 8.0 / 24.0;
  return bands;
}

// The withholding-tax tables the program ships, with the fixture's tax.csv.
inline const kotori::pay::WithholdingTables& withholdingTables() {
  static const kotori::pay::WithholdingTables t(
      QFileInfo(QStringLiteral(KOTORI_DATA_TOOL)).absolutePath() + QStringLiteral("/share/kotori/withholding"),
      QStringLiteral(KOTORI_FIXTURES "/tax.csv"));
  return t;
}

// An employee numbered 100 + id of an employment form, paid by payType; a
// wage above 0 holds from 1 January of wageYear.
inline kotori::files::EmployeeRecord employee(std::int32_t id, const char* name, int payType, std::int32_t form,
                                              int wage, std::int16_t wageYear) {
  kotori::files::EmployeeRecord e;
  e.id = id;
  e.name = QString::fromUtf8(name);
  e.text(kotori::files::EmployeeNumber) = QString::number(100 + id);
  e.params[kotori::files::PayType] = payType;
  e.choices[kotori::files::EmploymentFormId] = form;
  if (wage > 0) e.wages.push_back(kotori::files::WageEntry{wageYear, 1, 1, static_cast<float>(wage)});
  return e;
}

// A day's stamps: in, out, back, leave, each as hour and minute.
inline void stamp(kotori::files::AttendanceDay& d, std::array<std::int16_t, 8> v) {
  d.clockInHour = v[0];
  d.clockInMinute = v[1];
  d.goOutHour = v[2];
  d.goOutMinute = v[3];
  d.backInHour = v[4];
  d.backInMinute = v[5];
  d.clockOutHour = v[6];
  d.clockOutMinute = v[7];
}

// A department's month as the payroll list is built from it.
struct PayrollShop {
  kotori::pay::PayDepartment pay;
  kotori::files::EmploymentFormList forms;
  kotori::files::ConfirmedPayMonth confirmed;
  kotori::pay::TimecardPeriod period;
  std::array<QString, kotori::files::kPayItemCount> items;

  kotori::pay::PayrollInputs inputs() const {
    kotori::pay::PayrollInputs in;
    in.deptName = QStringLiteral("本店");
    in.dept = &pay;
    in.forms = &forms;
    in.payItemNames = items;
    in.period = &period;
    in.confirmed = &confirmed;
    in.tables = &withholdingTables();
    return in;
  }
};

}  // namespace payroll_support
