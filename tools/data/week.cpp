// kotori-data week DATAROOT DEPT YYYY-MM-DD
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, the date any day of the week.
// Prints the weekly schedule (週間スケジュール表) of the Sunday-to-Saturday
// week of that date as the window shows it: the week, then per day its date
// and one tab-separated line per row: name, times text, and the 31 hour
// columns from 0:00 to 6:00 of the next morning ("◎" marked, "." not), then
// the totals. A week that reaches out of the years 0100 to 9999 is a usage
// error. Exit status 1 (after the text) when a month file, the staff list
// or another file of the department is damaged.
#include "shift/weekschedule.h"
#include "tools/data/commands.h"
#include "tools/data/payrollmonth.h"

#include <QDate>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  QDate date;
  if (const int s = tools::dayArg("week", "the date", args[2], date)) return s;
  // The week runs Sunday to Saturday: the first and the last few days of the
  // years the program's dates hold lie in weeks that reach out of them.
  const QDate sunday = shift::WeekSchedule::weekStartOf(date);
  if (sunday < QDate(100, 1, 1) || sunday.addDays(6) > QDate(9999, 12, 31)) {
    tools::printErr(QStringLiteral("week: the week of %1 reaches out of the years 0100 to 9999\n").arg(args[2]));
    return 2;
  }
  const QStringList monthArgs{args[0], args[1], QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')),
                              QString::number(date.month())};
  int loadStatus = 0;
  const std::optional<tools::LoadedPayrollMonth> loaded = tools::loadPayrollDepartmentArgs("week", monthArgs, &loadStatus);
  if (!loaded) return loadStatus;
  const shift::WeekSchedule week =
      shift::WeekSchedule::load(loaded->folder, loaded->dept.name, date, loaded->dept.pay.roster);
  QString out = week.weekLabel() + QLatin1Char('\n');
  for (const shift::WeekDay& day : week.days()) {
    out += day.label() + QLatin1Char('\n');
    for (const shift::WeekRow& row : day.rows) {
      QString marks;
      for (bool m : row.marks) marks += m ? QStringLiteral("◎") : QStringLiteral(".");
      out += row.name + QLatin1Char('\t') + row.timesText() + QLatin1Char('\t') + marks + QLatin1Char('\n');
    }
    QStringList totals{QStringLiteral("合計")};
    for (int n : day.totals()) totals << QString::number(n);
    out += totals.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  tools::printOut(out);
  const QStringList problems = week.loadMessages();
  for (const QString& p : problems) tools::printErr(p + QLatin1Char('\n'));
  // The staff list and the department's settings the names come from.
  return tools::reportDamaged("week", loaded->dept.damaged) | (problems.isEmpty() ? 0 : 1);
}

const tools::CommandRegistration reg{"week", "week DATAROOT DEPT YYYY-MM-DD", 3, 3, &run};

}  // namespace
