// kotori-data uriage DATAROOT STORE YEAR MONTH
// kotori-data geppou DATAROOT STORE YEAR MONTH
//   DATAROOT the data folder (hnkotori) or the folder holding it, STORE a
//   department (its folder).
// uriage prints the sales totals (売上集計) of the store's month as its CSV
// shows them: the day rows and the rows 合計, 上平均, 下平均, 平均1, 平均2,
// the petty-cash purchases by the class of siire.dat's suppliers.
// geppou prints the monthly report (月報) as its CSV: the three ten-day
// blocks with 合計 and 平均 over the sales days and the month's rows, each
// day's 人件費 from the store's stamps with opt.dat's day divisor.
// Both read the daily-report month under either name and compute with the
// windows' own code. Exit status 1 when a file they need cannot be read.
#include "daily/monthlyreport.h"
#include "daily/salestotals.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/options.h"
#include "pay/daylabourcost.h"
#include "pay/payrollsource.h"
#include "tools/data/commands.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

struct MonthArgs {
  files::DataFolder folder;
  QString store;
  int year = 0;
  int month = 0;
};

int parse(const char* name, const QStringList& args, MonthArgs& out) {
  out.store = args[1];
  if (const int s = tools::dataFolderArg(name, args[0], out.folder)) return s;
  if (const int s = tools::yearMonthArgs(name, args[2], args[3], out.year, out.month)) return s;
  return tools::checkDepartmentArg(name, out.folder, out.store);
}

bool loadMonth(const char* name, const MonthArgs& a, files::DailyReportMonth& reports) {
  const files::MonthFileLoad load = files::loadDailyReportMonth(a.folder, a.store, a.year, a.month, reports);
  if (!load.damaged()) return true;
  tools::printErr(QStringLiteral("%1: %2 cannot be read\n").arg(QLatin1String(name), load.damagedPath));
  return false;
}

int runSalesTotals(const QStringList& args) {
  MonthArgs a;
  if (const int s = parse("uriage", args, a)) return s;
  files::DailyReportMonth reports;
  if (!loadMonth("uriage", a, reports)) return 1;
  files::SupplierList suppliers;
  if (files::readSuppliers(a.folder, suppliers).status == files::ReadResult::Status::Failed)
    return tools::reportDamaged("uriage", {a.folder.rootFile(QStringLiteral("siire.dat"))});
  const daily::SalesTotals t =
      daily::buildSalesTotals(a.year, a.month, reports, daily::SupplierClasses(suppliers), FigureUse::File);
  QString text = daily::salesTotalsCsv(t, a.store);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  tools::printOut(text);
  return 0;
}

int runMonthlyReport(const QStringList& args) {
  MonthArgs a;
  if (const int s = parse("geppou", args, a)) return s;
  files::DailyReportMonth reports;
  if (!loadMonth("geppou", a, reports)) return 1;
  files::OptionSet options;
  if (!tools::readCommandOptions(a.folder, options)) {
    return tools::reportDamaged("geppou", {a.folder.rootFile(QStringLiteral("opt.dat"))});
  }
  files::DeptList depts;
  files::readDeptList(a.folder, depts);
  const int index = int(depts.names.indexOf(a.store));
  if (index < 0) {
    tools::printErr(QStringLiteral("geppou: %1 is not in misena.dat\n").arg(a.store));
    return 1;
  }
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(a.folder, depts, index);
  if (!dept.error.isEmpty()) {
    tools::printErr(QStringLiteral("geppou: %1\n").arg(dept.error));
    return 1;
  }
  if (!dept.damaged.isEmpty()) return tools::reportDamaged("geppou", dept.damaged);
  const pay::TimecardPeriod attendance = pay::loadDailyMonth(a.folder, dept, QDate(a.year, a.month, 1));
  if (const QStringList bad = pay::damagedMonthFiles(attendance); !bad.isEmpty()) return tools::reportDamaged("geppou", bad);
  const std::vector<std::int64_t> costs = pay::monthLabourCosts(
      {&dept, &attendance, options.wageDivisorDays, QDateTime::currentDateTime()}, a.year, a.month);
  const daily::MonthlyReport r = daily::buildMonthlyReport(a.year, a.month, reports, costs, options.reportItemNames, FigureUse::File);
  QString text = daily::monthlyReportCsv(r);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  tools::printOut(text);
  return 0;
}

const tools::CommandRegistration uriage{"uriage", "uriage DATAROOT STORE YEAR MONTH", 4, 4, &runSalesTotals};
const tools::CommandRegistration geppou{"geppou", "geppou DATAROOT STORE YEAR MONTH", 4, 4, &runMonthlyReport};

}  // namespace
