// Opening the payroll list on a full department: the department's files
// read, the two-month period (closing day 20, 21 May to 20 June 2007) loaded,
// every row computed by the pay engine and the grid model filled, as the
// window does on opening the month. The list holds 1001 rows with its group
// and total rows: 999 employees in one employment form, every day stamped.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "ui/grid.h"

namespace {

using namespace kotori;

constexpr int kEmployees = 1001;

struct FullDept {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  const QString dept = QStringLiteral("本店");
  files::DeptList depts;

  FullDept() {
    folder.ensureTree();
    folder.ensureDeptFolder(dept);
    files::DeptRecord rec;
    rec.name = dept;
    depts.records.push_back(rec);
    files::buildSharedLists(depts);
    files::ClosingDays c;
    c.workClosingDay = 20;
    files::writeClosingDays(folder, dept, c);
    files::EmploymentFormList forms;
    forms.forms = {{10, QStringLiteral("正社員"), QStringLiteral("正")}};
    files::writeEmploymentForms(folder, dept, forms);
    files::EmployeeTable roster;
    for (int i = 0; i < kEmployees; ++i) {
      files::EmployeeRecord e;
      e.id = 2 + 2 * i;
      e.name = QStringLiteral("従業員 %1号").arg(i + 1);
      e.params[files::PayType] = i % 3;
      e.text(files::MonthlyWage) = QStringLiteral("250000");
      e.text(files::DailyWage) = QStringLiteral("8000");
      e.choices[files::EmploymentFormId] = 10;
      e.wages.push_back(files::WageEntry{2007, 1, 1, 1000});
      e.allowances[0] = QStringLiteral("300");
      e.insuranceAmounts[0] = 5000;
      e.taxColumnKou = static_cast<std::int16_t>(i % 2);
      roster.employees.push_back(e);
    }
    files::writeEmployees(folder, dept, roster);
    for (int month : {5, 6}) {
      files::AttendanceMonth m;
      for (const files::EmployeeRecord& e : roster.employees) {
        files::AttendanceRow r;
        r.employeeId = static_cast<std::int16_t>(e.id);
        for (int d = 1; d <= 31; ++d) {
          files::AttendanceDay& day = r.day(d);
          day.clockInHour = 9;
          day.clockInMinute = static_cast<std::int16_t>(d % 10);
          day.goOutHour = 12;
          day.backInHour = 13;
          day.clockOutHour = 18;
          day.clockOutMinute = 5;
        }
        m.rows.push_back(r);
      }
      files::writeAttendanceMonth(files::attendancePath(folder, dept, 2007, month), m);
    }
  }
};

FullDept& shop() {
  static FullDept s;
  return s;
}

void BM_OpenPayrollList(benchmark::State& state) {
  FullDept& s = shop();
  ui::GridModel grid;
  for (auto _ : state) {
    const pay::PayrollDepartment dept = pay::readPayrollDepartment(s.folder, s.depts, 0);
    const pay::PayrollMonth month = pay::loadPayrollMonth(s.folder, dept, 2007, 6);
    const pay::PayrollTable table =
        pay::buildPayrollTable(pay::payrollInputs(dept, month, pay::WithholdingTables::installed()));
    pay::fillPayrollGrid(table, grid);
    benchmark::DoNotOptimize(grid.rowCount());
  }
}
BENCHMARK(BM_OpenPayrollList)->Unit(benchmark::kMillisecond);

}  // namespace
