// kotori-data annual DATAROOT DEPT YEAR [TODAY]
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, YEAR the year of the list, TODAY
//   (YYYY-MM-DD, default the current date) the day that decides which months
//   have begun.
// Prints the annual pay list (年間給料) of that year as one JSON object,
// loaded and computed exactly as the window does:
//   {"caption": the window's caption,
//    "months": ["2006-12", ...] the twelve work months in list order,
//    "rows": [{"cells": {heading: the cell's text as the grid shows it}}, ...]
//            the employees in roster order, then 合計,
//    "employees": [{"EmployeeId": ID, "months": ["confirmed" | "computed" | "none", ...]}]}
// Exit status 1 (after the JSON) when a file is damaged or a tax table in
// force cannot be read.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "pay/annualpay.h"
#include "pay/payrollsource.h"
#include "pay/withholding.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace kotori;

QString kindName(pay::AnnualMonthKind k) {
  switch (k) {
    case pay::AnnualMonthKind::Confirmed: return QStringLiteral("confirmed");
    case pay::AnnualMonthKind::Computed: return QStringLiteral("computed");
    case pay::AnnualMonthKind::None: break;
  }
  return QStringLiteral("none");
}

int run(const QStringList& args) {
  files::DataFolder folder;
  if (const int s = tools::dataFolderArg("annual", args[0], folder)) return s;
  int year = 0;
  if (!tools::parseYear(args[2], year)) {
    tools::printErr(QStringLiteral("annual: YEAR must be a year of four digits (0100 to 9999), not \"%1\"\n").arg(args[2]));
    return 2;
  }
  QDate today = QDate::currentDate();
  if (args.size() > 3)
    if (const int s = tools::dayArg("annual", "TODAY", args[3], today)) return s;
  files::DeptList depts;
  int index = -1;
  if (const int s = tools::departmentArg("annual", folder, args[1], depts, index)) return s;
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(folder, depts, index);
  if (!dept.error.isEmpty()) {
    tools::printErr(dept.error + QLatin1Char('\n'));
    return 1;
  }
  const pay::AnnualYear y =
      pay::buildAnnualYear(folder, dept, year, today, pay::WithholdingTables::installed());
  const pay::AnnualTable t = pay::annualTable(y);

  QJsonArray months;
  for (const masters::YearMonth& m : y.months)
    months.append(QStringLiteral("%1-%2").arg(m.year, 4, 10, QLatin1Char('0')).arg(m.month, 2, 10, QLatin1Char('0')));
  QJsonArray rows;
  for (const auto& r : t.rows) {
    QJsonObject cells;
    for (int c = 0; c < pay::kAnnualColumns; ++c)
      cells.insert(t.headings[static_cast<std::size_t>(c)], r[static_cast<std::size_t>(c)]);
    rows.append(QJsonObject{{QStringLiteral("cells"), cells}});
  }
  QJsonArray employees;
  for (const pay::AnnualEmployee& e : y.employees) {
    QJsonArray kinds;
    for (const pay::AnnualEmployeeMonth& m : e.months) kinds.append(kindName(m.kind));
    employees.append(
        QJsonObject{{QStringLiteral("EmployeeId"), static_cast<qint64>(e.id)}, {QStringLiteral("months"), kinds}});
  }
  QJsonObject doc;
  doc.insert(QStringLiteral("caption"), t.caption);
  doc.insert(QStringLiteral("months"), months);
  doc.insert(QStringLiteral("rows"), rows);
  doc.insert(QStringLiteral("employees"), employees);
  tools::printOut(QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented)));

  int status = 0;
  for (const QString& f : dept.damaged + y.damaged) {
    tools::printErr(QStringLiteral("annual: %1 cannot be read\n").arg(f));
    status = 1;
  }
  for (const QString& p : y.taxProblems) {
    tools::printErr(p + QLatin1Char('\n'));
    status = 1;
  }
  for (const QString& p : y.leftOut) tools::printErr(p + QLatin1Char('\n'));
  return status;
}

const tools::CommandRegistration reg{"annual", "annual DATAROOT DEPT YEAR [TODAY]", 3, 4, &run};

}  // namespace
