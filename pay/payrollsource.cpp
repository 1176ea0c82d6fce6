/*
 * Gathers what a payroll table is built from in three steps that must run in order: the
 * department, then a month loaded with that department's closing day and roster, then inputs that
 * point into both. A refused department comes back with error set, while an unreadable file only
 * adds its path to a damaged list and loading goes on.
 */
#include "pay/payrollsource.h"

#include <QDir>
#include <QFileInfo>

namespace kotori::pay {

namespace {

// Narrower than !ok(): a read can be not ok without having Failed, and then its data is dropped
// without the file being listed.
bool damaged(const files::ReadResult& r) { return r.status == files::ReadResult::Status::Failed; }

}  // namespace

PayrollDepartment readPayrollDepartment(const files::DataFolder& folder, const files::DeptList& depts, int deptIndex) {
  PayrollDepartment d;
  if (!depts.contains(deptIndex)) {
    d.error = QStringLiteral("部署がありません。");
    return d;
  }
  d.name = depts.names.value(deptIndex);
  if (!depts.isUsable(deptIndex)) {
    d.error = QStringLiteral("部署名「%1」はフォルダ名に使えないため開けません。").arg(d.name);
    return d;
  }
  for (int k = 0; k < files::kPayItemCount; ++k) d.payItemNames[static_cast<std::size_t>(k)] = depts.payItemName(deptIndex, k);

  if (QFileInfo(folder.deptFolder(d.name)).isDir()) {
    d.pay = loadPayDepartment(folder, d.name);
    // Returns before damagedFiles is copied, so only error tells of this failure.
    if (!d.pay.isValid()) {
      d.error = d.pay.error;
      return d;
    }
  } else {
    // Not on this medium: an empty department with the defaults.
    d.pay.folder = folder;
    d.pay.dept = d.name;
  }
  d.damaged = d.pay.damagedFiles;
  const files::ReadResult forms = files::readEmploymentForms(folder, d.name, d.forms);
  if (!forms.ok()) {
    d.forms.forms.clear();
    if (damaged(forms)) d.damaged << folder.deptFile(d.name, QStringLiteral("jpt.dat"));
  }
  return d;
}

PayrollMonth loadPayrollMonth(const files::DataFolder& folder, const PayrollDepartment& dept, int year, int month) {
  PayrollMonth m;
  const QString kkd = files::confirmedPayPath(folder, dept.name, year, month);
  // An empty path skips the read and leaves confirmed as constructed.
  if (!kkd.isEmpty()) {
    const files::ReadResult r = files::readConfirmedPays(kkd, m.confirmed);
    if (!r.ok()) m.confirmed.records.clear();  // no row is confirmed
    if (damaged(r)) m.damaged << kkd;
  }
  m.period = loadPeriod(folder, dept.name, year, month, dept.pay.workClosingDay, dept.pay.roster,
                        PeriodLoadOptions::payrollList());
  // A period can span several months, each with its own attendance and holiday file.
  for (const PeriodMonth& pm : m.period.months) {
    if (pm.attendanceDamaged()) m.damaged << pm.attendanceReadFrom;
    if (pm.holidayDamaged()) m.damaged << pm.holidayReadFrom;
  }
  return m;
}

PayrollInputs payrollInputs(const PayrollDepartment& dept, const PayrollMonth& month, const WithholdingTables& tables,
                            std::optional<CalcRange> range) {
  PayrollInputs in;
  in.deptName = dept.name;
  in.dept = &dept.pay;
  in.forms = &dept.forms;
  in.payItemNames = dept.payItemNames;
  in.period = &month.period;
  in.confirmed = &month.confirmed;
  // Also kept by pointer, so tables must live as long as dept and month.
  in.tables = &tables;
  in.range = range;
  return in;
}

}  // namespace kotori::pay
