// kotori-data payroll DATAROOT DEPT YEAR MONTH
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, YEAR and MONTH the work month.
// Prints the payroll list of that month as one JSON object, loaded and
// computed exactly as the payroll list window does on opening the month:
//   {"rows": [{"kind": "employee" | "group" | "total" | "deleted",
//              "EmployeeId": the ID or null,
//              "cells": {heading: the cell's text as the grid shows it, ...}}, ...],
//    "NetPays": {employee ID: net pay in yen (null: no tax figure)},
//    "PayslipEmployeeIds": [the IDs in payslip order],
//    "StampExceptions": [{"EmployeeId": the ID, "name": the name,
//                         "day": "2026-01-21", "missing": "再入"}, ...]}
// "StampExceptions" lists the days whose stamps do not pair (a go-out
// without a back-in, a back-in without a go-out, a clock-out without a
// clock-in, a clock-in without a clock-out on a day that has ended), the
// missing stamps joined by "・"; their rows' データ種別 ends in "※".
// "cells" holds one cell for each of the grid's columns: a heading that
// more than one column has (as the bands' while they are unnamed) is keyed
// with "#" and its column's index from 0 ("#29" for the first band's time).
// Exit status 1 (after the JSON) when a file of the month is damaged, the
// tax table in force cannot be read or the department has too many rows.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "pay/withholding.h"
#include "tools/data/commands.h"
#include "tools/data/jsonwriter.h"
#include "tools/data/payrollmonth.h"

#include <QDateTime>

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
  pay::PayrollInputs inputs = pay::payrollInputs(dept, m, pay::WithholdingTables::installed());
  inputs.now = pay::presentMoment();
  const pay::PayrollTable t = pay::buildPayrollTable(inputs);

  // Every column keeps its cell: a heading that more than one column has
  // (as the band times of unnamed bands) is keyed with its column, and the
  // keys are written in a QJsonObject's order.
  std::vector<QString> headings;
  for (int c = 0; c < pay::kPayrollColumns; ++c) {
    const QString& h = t.headings[static_cast<std::size_t>(c)];
    const bool repeated = std::count(t.headings.begin(), t.headings.end(), h) > 1;
    headings.push_back(repeated ? h + QLatin1Char('#') + QString::number(c) : h);
  }
  const std::vector<int> cellOrder = tools::jsonKeyOrder(headings);
  const auto heading = [&](int c) -> const QString& { return headings[static_cast<std::size_t>(c)]; };
  std::vector<QString> idTexts;
  for (const files::EmployeeRecord& e : dept.pay.roster.employees) idTexts.push_back(QString::number(e.id));
  const std::vector<int> netOrder = tools::jsonKeyOrder(idTexts);
  const auto idText = [&](int i) -> const QString& { return idTexts[static_cast<std::size_t>(i)]; };

  tools::JsonWriter w;
  w.reserve(static_cast<qsizetype>(t.rows.size()) * 2048);
  w.beginObject();
  w.key(u"NetPays");
  w.beginObject();
  for (int i : netOrder) {
    w.key(idText(i));
    if (const auto& v = t.netPays[static_cast<std::size_t>(i)]) w.number(*v);
    else w.null();
  }
  w.endObject();
  w.key(u"PayslipEmployeeIds");
  w.beginArray();
  for (std::int32_t id : t.payslipEmployeeIds) w.number(id);
  w.endArray();
  w.key(u"StampExceptions");
  w.beginArray();
  for (const pay::PayrollRow& r : t.rows) {
    if (r.kind != pay::PayrollRowKind::Employee) continue;
    for (const pay::StampException& e : r.exceptions) {
      w.beginObject();
      w.key(u"EmployeeId");
      w.number(r.employeeId);
      w.key(u"day");
      w.string(e.day.toString(Qt::ISODate));
      w.key(u"missing");
      w.string(e.missing.captions());
      w.key(u"name");
      w.string(r.name);
      w.endObject();
    }
  }
  w.endArray();
  w.key(u"rows");
  w.beginArray();
  for (const pay::PayrollRow& r : t.rows) {
    w.beginObject();
    w.key(u"EmployeeId");
    if (r.kind == pay::PayrollRowKind::Employee || r.kind == pay::PayrollRowKind::Deleted) w.number(r.employeeId);
    else w.null();
    w.key(u"cells");
    w.beginObject();
    const std::array<QString, pay::kPayrollColumns> cells = pay::payrollGridCells(r);
    for (int c : cellOrder) {
      w.key(heading(c));
      w.string(cells[static_cast<std::size_t>(c)]);
    }
    w.endObject();
    w.key(u"kind");
    w.string(kindName(r.kind));
    w.endObject();
  }
  w.endArray();
  w.endObject();
  tools::printOut(w.bytes());

  int status = tools::reportDamaged("payroll", dept.damaged + m.damaged);
  for (const QString& p : t.taxProblems) {
    tools::printErr(p + QLatin1Char('\n'));
    status = 1;
  }
  if (!t.rowLimitNotice.isEmpty()) tools::printErr(t.rowLimitNotice + QLatin1Char('\n'));
  for (const QString& p : pay::periodLoadTexts(m.period)) tools::printErr(p + QLatin1Char('\n'));
  return status;
}

const tools::CommandRegistration reg{"payroll", "payroll DATAROOT DEPT YEAR MONTH", 4, 4, &run};

}  // namespace
