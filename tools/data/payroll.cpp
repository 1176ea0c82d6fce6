// kotori-data payroll DATAROOT DEPT YEAR MONTH
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, YEAR and MONTH the work month.
// Prints the payroll list of that month as one JSON object, loaded and
// computed exactly as the payroll list window does on opening the month:
//   {"rows": [{"kind": "employee" | "group" | "total" | "deleted",
//              "EmployeeId": the ID or null,
//              "cells": {heading: the cell's text as the grid shows it, ...}}, ...],
//    "NetPays": {employee ID: net pay in yen (null: no tax figure)},
//    "PayslipEmployeeIds": [the IDs in payslip order]}
// Exit status 1 (after the JSON) when a file of the month is damaged, the
// tax table in force cannot be read or the department has too many rows.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "pay/withholding.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

using namespace kotori;

QString kindName(pay::PayrollRowKind k) {
  switch (k) {
    case pay::PayrollRowKind::Employee: return QStringLiteral("employee");
    case pay::PayrollRowKind::Group: return QStringLiteral("group");
    case pay::PayrollRowKind::Total: return QStringLiteral("total");
    case pay::PayrollRowKind::Deleted: return QStringLiteral("deleted");
  }
  return {};
}

int run(const QStringList& args) {
  QDir root(args[0]);
  if (!root.exists()) {
    tools::printErr(QStringLiteral("payroll: %1: no such folder\n").arg(args[0]));
    return 2;
  }
  // The base folder holds hnkotori; accept either.
  QString base = root.exists(QLatin1String(files::kDataFolderName)) ? root.absolutePath()
                                                                      : QFileInfo(root.absolutePath()).path();
  const files::DataFolder folder(base);
  static const QRegularExpression year(QStringLiteral("^\\d{4}$")), month(QStringLiteral("^\\d{1,2}$"));
  if (!year.match(args[2]).hasMatch() || !month.match(args[3]).hasMatch() || args[3].toInt() < 1 ||
      args[3].toInt() > 12) {
    tools::printErr(QStringLiteral("payroll: YEAR MONTH must be a year and a month 1 to 12\n"));
    return 2;
  }
  files::DeptList depts;
  if (!files::readDeptList(folder, depts).ok()) {
    tools::printErr(QStringLiteral("payroll: misena.dat cannot be read in %1\n").arg(folder.dataRoot()));
    return 1;
  }
  const int index = static_cast<int>(depts.names.indexOf(args[1]));
  if (index < 0) {
    tools::printErr(QStringLiteral("payroll: no department %1\n").arg(args[1]));
    return 2;
  }
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(folder, depts, index);
  if (!dept.error.isEmpty()) {
    tools::printErr(dept.error + QLatin1Char('\n'));
    return 1;
  }
  const pay::PayrollMonth m = pay::loadPayrollMonth(folder, dept, args[2].toInt(), args[3].toInt());
  const pay::PayrollTable t =
      pay::buildPayrollTable(pay::payrollInputs(dept, m, pay::WithholdingTables::installed()));

  QJsonArray rows;
  for (const pay::PayrollRow& r : t.rows) {
    QJsonObject cells;
    for (int c = 0; c < pay::kPayrollColumns; ++c)
      cells.insert(t.headings[static_cast<std::size_t>(c)], r.cells[static_cast<std::size_t>(c)]);
    QJsonObject row;
    row.insert(QStringLiteral("kind"), kindName(r.kind));
    const bool hasId = r.kind == pay::PayrollRowKind::Employee || r.kind == pay::PayrollRowKind::Deleted;
    row.insert(QStringLiteral("EmployeeId"), hasId ? QJsonValue(static_cast<qint64>(r.employeeId)) : QJsonValue());
    row.insert(QStringLiteral("cells"), cells);
    rows.append(row);
  }
  QJsonObject netPays;
  for (std::size_t i = 0; i < dept.pay.roster.employees.size(); ++i) {
    const auto& v = t.netPays[i];
    netPays.insert(QString::number(dept.pay.roster.employees[i].id), v ? QJsonValue(static_cast<qint64>(*v)) : QJsonValue());
  }
  QJsonArray ids;
  for (std::int32_t id : t.payslipEmployeeIds) ids.append(static_cast<qint64>(id));
  QJsonObject doc;
  doc.insert(QStringLiteral("rows"), rows);
  doc.insert(QStringLiteral("NetPays"), netPays);
  doc.insert(QStringLiteral("PayslipEmployeeIds"), ids);
  tools::printOut(QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented)));

  int status = 0;
  for (const QString& f : dept.damaged + m.damaged) {
    tools::printErr(QStringLiteral("payroll: %1 cannot be read\n").arg(f));
    status = 1;
  }
  for (const QString& p : t.taxProblems) {
    tools::printErr(p + QLatin1Char('\n'));
    status = 1;
  }
  return status;
}

const tools::CommandRegistration reg{"payroll", "payroll DATAROOT DEPT YEAR MONTH", 4, 4, &run};

}  // namespace
