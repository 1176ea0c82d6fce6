#include "pay/payrollsource.h"

#include <QFileInfo>
#include "files/timecardsettings.h"

namespace kotori::pay {

namespace {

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

  files::ClosingDays closing;
  if (const auto r = files::readClosingDays(folder, d.name, closing); r.ok()) {
    d.closingDay = closing.workClosingDay == 0 ? 31 : closing.workClosingDay;
  } else {
    d.closingDay = 31;
    if (damaged(r)) d.damaged << QStringLiteral("simebi.dat");
  }
  if (const auto r = files::readTimeBands(folder, d.name, d.bands); damaged(r.read)) d.damaged << QStringLiteral("jikan.dat");
  if (const auto r = files::readEmploymentForms(folder, d.name, d.forms); !r.ok()) {
    d.forms.forms.clear();
    if (damaged(r)) d.damaged << QStringLiteral("jpt.dat");
  }
  if (const auto r = files::readEmployees(folder, d.name, d.roster); !r.ok()) {
    d.roster.employees.clear();
    if (damaged(r)) d.damaged << QStringLiteral("meibo.dat");
  }
  if (const auto r = files::readPayDay(folder, d.name, d.payDay); damaged(r)) d.damaged << QStringLiteral("kyday.dat");
  files::TimecardSettings tc;
  if (files::readTimecardSettings(folder, tc).ok()) d.timeRounding = tc.timeRounding;
  return d;
}

PayrollMonth loadPayrollMonth(const files::DataFolder& folder, const PayrollDepartment& dept, int year, int month) {
  PayrollMonth m;
  const QString kkd = files::confirmedPayPath(folder, dept.name, year, month);
  if (!kkd.isEmpty()) {
    const files::ReadResult r = files::readConfirmedPays(kkd, m.confirmed);
    if (!r.ok()) m.confirmed.records.clear();  // no row is confirmed
    if (damaged(r)) m.damaged << files::confirmedPayFileName(year, month);
  }
  m.period = loadPeriod(folder, dept.name, year, month, dept.closingDay, dept.roster, PeriodLoadOptions::payrollList());
  for (const PeriodMonth& pm : m.period.months) {
    if (pm.attendanceDamaged()) m.damaged << QFileInfo(pm.attendancePath).fileName();
    if (pm.holidayDamaged()) m.damaged << QFileInfo(pm.holidayPath).fileName();
  }
  return m;
}

PayrollInputs payrollInputs(const PayrollDepartment& dept, const PayrollMonth& month, const WithholdingTables& tables,
                            std::optional<CalcRange> range) {
  PayrollInputs in;
  in.deptName = dept.name;
  in.roster = &dept.roster;
  in.forms = &dept.forms;
  in.bands = &dept.bands;
  in.payItemNames = dept.payItemNames;
  in.timeRounding = dept.timeRounding;
  in.payDay = dept.payDay;
  in.period = &month.period;
  in.confirmed = &month.confirmed;
  in.tables = &tables;
  in.range = range;
  return in;
}

}  // namespace kotori::pay
