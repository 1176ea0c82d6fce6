// kotori-data daily DATAROOT DEPT DATE [TIME]
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, DATE the day (YYYY-MM-DD), TIME the
//   present moment on that day (HH:MM) for a shift still open; without it
//   every shift counts as its stamps stand.
// Prints the daily pay list of that day as its CSV file holds it (UTF-8
// here), loaded and computed exactly as the 給料一覧(当日) window does, then
// one line "open: N" with the number of employees whose shift is still open.
// Exit status 1 (after the list) when a file of the department or the month
// is damaged.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "pay/dailypaylist.h"
#include "pay/dailypayprints.h"
#include "pay/payrollsource.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  files::DataFolder folder;
  QDate day;
  if (const int s = tools::dataFolderArg("daily", args[0], folder)) return s;
  if (const int s = tools::dayArg("daily", "DATE", args[2], day)) return s;
  QDateTime now;
  if (args.size() > 3) {
    const QTime t = QTime::fromString(args[3], QStringLiteral("HH:mm"));
    if (!t.isValid()) {
      tools::printErr(QStringLiteral("daily: TIME must be HH:MM\n"));
      return 2;
    }
    now = QDateTime(day, t);
  }
  files::DeptList depts;
  int index = -1;
  if (const int s = tools::departmentArg("daily", folder, args[1], depts, index)) return s;
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(folder, depts, index);
  if (!dept.error.isEmpty()) {
    tools::printErr(dept.error + QLatin1Char('\n'));
    return 1;
  }
  const pay::TimecardPeriod month = pay::loadDailyMonth(folder, dept, day);
  const pay::DailyPayList list = pay::buildDailyPayList({dept.name, &dept.pay, &dept.forms, &month, day, now});
  tools::printOut(pay::dailyListCsv(list).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  tools::printOut(QStringLiteral("open: %1\n").arg(list.openCount));

  for (const QString& p : pay::periodLoadTexts(month)) tools::printErr(p + QLatin1Char('\n'));
  return tools::reportDamaged("daily", dept.damaged + pay::damagedMonthFiles(month));
}

const tools::CommandRegistration reg{"daily", "daily DATAROOT DEPT DATE [TIME]", 3, 4, &run};

}  // namespace
