#pragma once
// The department the payroll benchmarks work on, written with the program's
// own writers into a temporary data folder.
#include <QTemporaryDir>

#include "bench/stampedmonths.h"
#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"

#include <utility>
#include <vector>

namespace kotori::bench {

constexpr int kEmployees = 1001;

// A full department: 1001 employees in one employment form (a third each
// paid by the hour, the month and the day), every day of the given work
// months stamped. The months are written as attendance month files.
struct FullDept {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  const QString dept = QStringLiteral("本店");
  files::DeptList depts;

  explicit FullDept(int closingDay = 20, const std::vector<std::pair<int, int>>& months = {{2007, 5}, {2007, 6}}) {
    folder.ensureTree();
    folder.ensureDeptFolder(dept);
    files::DeptRecord rec;
    rec.name = dept;
    depts.records.push_back(rec);
    files::buildSharedLists(depts);
    files::ClosingDays c;
    c.workClosingDay = static_cast<std::int16_t>(closingDay);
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
    bench::writeStampedMonths(folder, dept, roster, months);
  }
};


}  // namespace kotori::bench
