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
#include "tools/data/payrollmonth.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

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
  int loadStatus = 0;
  const std::optional<tools::LoadedPayrollMonth> loaded = tools::loadPayrollMonthArgs("payroll", args, &loadStatus);
  if (!loaded) return loadStatus;
  const pay::PayrollDepartment& dept = loaded->dept;
  const pay::PayrollMonth& m = loaded->month;
  const pay::PayrollTable t =
      pay::buildPayrollTable(pay::payrollInputs(dept, m, pay::WithholdingTables::installed()));

  // An object keeps its keys sorted: every row starts from the headings
  // already in place, and its cells go in in the keys' order.
  std::vector<int> keyOrder(pay::kPayrollColumns);
  for (int c = 0; c < pay::kPayrollColumns; ++c) keyOrder[static_cast<std::size_t>(c)] = c;
  std::stable_sort(keyOrder.begin(), keyOrder.end(), [&](int a, int b) {
    return t.headings[static_cast<std::size_t>(a)] < t.headings[static_cast<std::size_t>(b)];
  });
  QJsonObject emptyCells;
  for (int c : keyOrder) emptyCells.insert(t.headings[static_cast<std::size_t>(c)], QString());
  QJsonArray rows;
  for (const pay::PayrollRow& r : t.rows) {
    QJsonObject cells = emptyCells;
    // Of two columns with one heading the later stays, as with insert().
    for (int c : keyOrder) cells[t.headings[static_cast<std::size_t>(c)]] = r.cells[static_cast<std::size_t>(c)];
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

  int status = tools::reportDamaged("payroll", dept.damaged + m.damaged);
  for (const QString& p : t.taxProblems) {
    tools::printErr(p + QLatin1Char('\n'));
    status = 1;
  }
  if (!t.rowLimitNotice.isEmpty()) tools::printErr(t.rowLimitNotice + QLatin1Char('\n'));
  for (const QString& p : pay::leftOutEmployeeTexts(m.period.added)) tools::printErr(p + QLatin1Char('\n'));
  return status;
}

const tools::CommandRegistration reg{"payroll", "payroll DATAROOT DEPT YEAR MONTH", 4, 4, &run};

}  // namespace
