// kotori-data timecard DATAROOT DEPT YEAR MONTH [second]
//   DATAROOT the data folder (hnkotori) or the folder that holds it, DEPT the
//   department, YEAR MONTH the pay month (the work month the period ends in);
//   "second" computes as the schedule's second timecard form does (without
//   automatic breaks and overtime).
// Prints a JSON array with one object per employee row of the department's
// pay period, computed exactly as the timecard window computes on showing
// the employee: the stamped times, the rounding of tcdt.dat, the employee's
// allowances, insurance and deductions, the tax table in force on the pay
// day. Confirmed records are not used. Money in whole yen, durations in whole
// minutes. "StampExceptions" lists the employee's days whose stamps do not
// pair, as the timecard marks them: [{"Day": "2026-01-21", "Missing":
// "再入"}, ...], the missing stamps joined by "・".
#include "files/datafolder.h"
#include "pay/dailypaylist.h"
#include "pay/paydept.h"
#include "pay/stampexceptions.h"
#include "pay/timecardpay.h"
#include "pay/timecardperiod.h"
#include "pay/withholding.h"
#include "tools/data/commands.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unordered_map>

namespace {

using namespace kotori;

template <class A> QJsonArray arrayOf(const A& values) {
  QJsonArray a;
  for (const auto v : values) a.append(static_cast<qint64>(v));
  return a;
}

QJsonObject objectOf(const files::EmployeeRecord& e, const pay::TimecardPay& p) {
  const pay::PeriodPayResult& r = p.period;
  const pay::NetPayResult& n = p.net;
  QJsonObject o;
  o.insert(QStringLiteral("EmployeeId"), static_cast<qint64>(e.id));
  o.insert(QStringLiteral("Name"), e.name);
  o.insert(QStringLiteral("DaysWorked"), r.daysWorked);
  o.insert(QStringLiteral("BandMinutes"), arrayOf(r.bandHours));
  o.insert(QStringLiteral("OutingMinutes"), arrayOf(r.outingHours));
  o.insert(QStringLiteral("OvertimeMinutes"), r.overtimeHours);
  o.insert(QStringLiteral("OvertimePay"), static_cast<qint64>(r.overtimePay));
  o.insert(QStringLiteral("BandPay"), arrayOf(r.bandPay));
  o.insert(QStringLiteral("PayTotal"), static_cast<qint64>(n.wageTotal));
  o.insert(QStringLiteral("TransportAmount"), static_cast<qint64>(p.netInput.transportAmount));
  o.insert(QStringLiteral("AllowanceTotal"), static_cast<qint64>(n.allowanceTotal));
  o.insert(QStringLiteral("InsuranceTotal"), static_cast<qint64>(n.insuranceTotal));
  o.insert(QStringLiteral("DeductionTotal"), static_cast<qint64>(n.deductionTotal));
  o.insert(QStringLiteral("GrossPay"), static_cast<qint64>(n.grossPay));
  o.insert(QStringLiteral("TaxableAmount"), static_cast<qint64>(n.taxableAmount));
  o.insert(QStringLiteral("IncomeTax"), static_cast<qint64>(n.incomeTax.value_or(0)));
  o.insert(QStringLiteral("NetPay"), static_cast<qint64>(n.netPay.value_or(0)));
  return o;
}

int run(const QStringList& args) {
  files::DataFolder folder;
  int year = 0, month = 0;
  if (const int s = tools::dataFolderArg("timecard", args[0], folder)) return s;
  if (const int s = tools::yearMonthArgs("timecard", args[2], args[3], year, month)) return s;
  if (args.size() == 5 && args[4] != QLatin1String("second")) {
    tools::printErr(QStringLiteral("timecard: the fifth argument can only be \"second\", not %1\n").arg(args[4]));
    return 2;
  }
  const pay::PayCalcOptions options =
      args.size() == 5 ? pay::PayCalcOptions::secondTimecard() : pay::PayCalcOptions::timecard();

  if (const int s = tools::checkDepartmentArg("timecard", folder, args[1])) return s;
  const pay::PayDepartment dept = pay::loadPayDepartment(folder, args[1]);
  if (!dept.ok()) {
    tools::printErr(dept.problemText() + QLatin1Char('\n'));
    return 1;
  }
  const pay::TimecardPeriod period = pay::loadPeriod(folder, dept.dept, year, month, dept.workClosingDay, dept.roster,
                                                     pay::PeriodLoadOptions::payrollList());
  if (!period.isValid()) {
    tools::printErr(period.error + QLatin1Char('\n'));
    return 1;
  }
  if (const QStringList damaged = pay::damagedMonthFiles(period); !damaged.isEmpty()) {
    tools::printErr(pay::damagedPayFilesText(damaged) + QLatin1Char('\n'));
    return 1;
  }

  for (const QString& p : pay::periodLoadTexts(period)) tools::printErr(p + QLatin1Char('\n'));

  std::unordered_map<std::int32_t, int> byId;
  for (int i = dept.roster.count() - 1; i >= 0; --i) byId[dept.roster.employees[static_cast<std::size_t>(i)].id] = i;

  const pay::WithholdingTables& tables = pay::WithholdingTables::installed();
  QJsonArray out;
  for (int row = 0; row < static_cast<int>(period.rows.size()); ++row) {
    const auto found = byId.find(period.rows[static_cast<std::size_t>(row)].employeeId);
    if (found == byId.end()) {
      tools::printErr(QStringLiteral("timecard: 社員番号 %1 の行は名簿にないため計算しません\n")
                          .arg(period.rows[static_cast<std::size_t>(row)].employeeId));
      continue;
    }
    const files::EmployeeRecord& e = dept.roster.employees[static_cast<std::size_t>(found->second)];
    const pay::TimecardPay p = pay::computeTimecardPay(dept, period, row, e, tables, year, month, options);
    if (!p.net.incomeTax) {
      tools::printErr(p.net.taxProblem + QLatin1Char('\n'));
      return 1;
    }
    QJsonObject o = objectOf(e, p);
    QJsonArray exceptions;
    const QDateTime now = pay::presentMoment();
    for (int c = 1; c <= period.columnCount(); ++c) {
      const QDate day = period.days[static_cast<std::size_t>(c - 1)].date();
      const pay::MissingStamps m =
          pay::missingStamps(pay::periodDayStamps(period, row, c), day, now, pay::nextClockIn(period, row, c));
      if (!m.any()) continue;
      QJsonObject x;
      x.insert(QStringLiteral("Day"), day.toString(Qt::ISODate));
      x.insert(QStringLiteral("Missing"), m.captions());
      exceptions.append(x);
    }
    o.insert(QStringLiteral("StampExceptions"), exceptions);
    out.append(o);
  }
  tools::printOut(QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Indented)));
  return 0;
}

const tools::CommandRegistration reg{"timecard", "timecard DATAROOT DEPT YEAR MONTH [second]", 4, 5, &run};

}  // namespace
