#pragma once
// What the payroll list reads: the department's files when it is chosen, and
// the pay period and confirmed pay of a month at every rebuild. The window
// and `kotori-data payroll` load through here, so both show the same table.
#include "files/closingdays.h"
#include "files/confirmedpay.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "pay/paydept.h"
#include "pay/payrolllist.h"
#include "pay/timecardperiod.h"

#include <QStringList>

namespace kotori::pay {

// A department's files as the list reads them when the department is chosen:
// the pay settings every pay shares (pay/paydept.h), the employment forms and
// the pay-item names. A missing or short file gives the documented default
// (month end, no forms, an empty roster, ...); a department whose folder is
// not there (a child machine's medium) is an empty department. A file that
// exists but cannot be read is named in damaged, and the list is built from
// what remains. Nothing is written.
struct PayrollDepartment {
  QString name;
  QString error;  // the department cannot be opened at all (not a folder name)
  PayDepartment pay;
  files::EmploymentFormList forms;
  std::array<QString, files::kPayItemCount> payItemNames;
  QStringList damaged;  // full paths of the files that exist but cannot be read
};

// deptIndex is the department's place in misena.dat (for its pay-item names).
PayrollDepartment readPayrollDepartment(const files::DataFolder& folder, const files::DeptList& depts, int deptIndex);

// One month of the list: the period and the confirmed pay.
struct PayrollMonth {
  TimecardPeriod period;
  files::ConfirmedPayMonth confirmed;
  QStringList damaged;  // files of the month that exist but cannot be read
};
PayrollMonth loadPayrollMonth(const files::DataFolder& folder, const PayrollDepartment& dept, int year, int month);

// The inputs of buildPayrollTable for a loaded month; the pointers refer to
// dept and month, which must outlive the table's building.
PayrollInputs payrollInputs(const PayrollDepartment& dept, const PayrollMonth& month, const WithholdingTables& tables,
                            std::optional<CalcRange> range = std::nullopt);

}  // namespace kotori::pay
