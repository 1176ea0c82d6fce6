// kotori-data schedule DATAROOT DEPT YEAR MONTH counts|hours|estimate
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, YEAR and MONTH the schedule's work month.
// Prints what the shift schedule shows for that period, tab-separated, as
// the schedule computes it on opening the month:
//   counts    per person row: title, then the days of each work kind and 計;
//             then one line per day: date, persons of each kind, 合計人数
//   hours     per clock hour 0..23: persons at work on each day and the total
//   estimate  the planned hours and pay table (予定表からの給料一覧) with its
//             totals row
// Exit status 1 (after the text) when a file of the period is damaged.
#include "files/workkinds.h"
#include "pay/dailypaylist.h"
#include "shift/schedule.h"
#include "shift/schedulecounts.h"
#include "shift/scheduleestimate.h"
#include "tools/data/commands.h"
#include "tools/data/payrollmonth.h"

namespace {

using namespace kotori;

QString line(const QStringList& cells) { return cells.join(QLatin1Char('\t')) + QLatin1Char('\n'); }

int run(const QStringList& args) {
  const QString& kind = args[4];
  if (kind != QLatin1String("counts") && kind != QLatin1String("hours") && kind != QLatin1String("estimate")) {
    tools::printErr(QStringLiteral("schedule: the last argument is counts, hours or estimate\n"));
    return 2;
  }
  // The department as the payroll list reads it; the month itself is loaded
  // the schedule's way below.
  QStringList shortArgs = args.mid(0, 4);
  int loadStatus = 0;
  const std::optional<tools::LoadedPayrollMonth> loaded = tools::loadPayrollDepartmentArgs("schedule", shortArgs, &loadStatus);
  if (!loaded) return loadStatus;
  const pay::PayrollDepartment& dept = loaded->dept;
  files::WorkKindList kinds;
  const files::ReadResult kindsRead = files::readWorkKinds(loaded->folder, dept.name, kinds);
  const shift::Schedule s = shift::Schedule::load(loaded->folder, dept.name, args[2].toInt(), args[3].toInt(),
                                                  dept.pay.workClosingDay, dept.pay.roster, kinds);
  if (!s.isValid()) {
    tools::printErr(QStringLiteral("schedule: %1\n").arg(s.period().error));
    return 1;
  }

  QString out;
  if (kind == QLatin1String("estimate")) {
    shift::ScheduleEstimate e;
    e.recomputeAll(s, {dept.pay.bands, dept.pay.timecard.timeRounding, dept.forms});
    QStringList head{QString()};
    for (const QString& t : shift::estimateTitles()) head << t;
    out += line(head);
    for (int r = 0; r <= s.rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c <= 8; ++c) cells << e.cellText(r, c);
      out += line(cells);
    }
  } else {
    shift::ScheduleCounts counts;
    counts.recountAll(s.period(), s.kindIndex());
    if (kind == QLatin1String("counts")) {
      QStringList head{QString()};
      for (const files::WorkKind& k : kinds.kinds) head << k.abbrev;
      head << QStringLiteral("計");
      out += line(head);
      for (int r = 0; r < s.rowCount(); ++r) {
        QStringList cells{shift::personTitle(s.employeeOf(r), dept.forms)};
        for (int k = 0; k < counts.kinds(); ++k) cells << QString::number(counts.kindPersonCount(r, k));
        cells << QString::number(counts.personCount(r, 2));
        out += line(cells);
      }
      for (int c = 1; c <= s.columnCount(); ++c) {
        QStringList cells{s.period().days[std::size_t(c - 1)].date().toString(Qt::ISODate)};
        for (int k = 0; k < counts.kinds(); ++k) cells << QString::number(counts.kindDayCount(k, c));
        cells << QString::number(counts.dayCount(c, 4));
        out += line(cells);
      }
    } else {
      QStringList head{QString()};
      for (int c = 1; c <= s.columnCount(); ++c) head << QString::number(s.period().dayOfColumn(c));
      head << QStringLiteral("合計");
      out += line(head);
      for (int h = 0; h < shift::kClockHours; ++h) {
        QStringList cells{QStringLiteral("%1時～%2時").arg(h).arg(h + 1)};
        for (int c = 1; c <= s.columnCount(); ++c) cells << QString::number(counts.hourCount(h, c));
        cells << QString::number(counts.hourTotal(h));
        out += line(cells);
      }
    }
  }
  tools::printOut(out);

  QStringList damaged = dept.damaged;
  if (kindsRead.status == files::ReadResult::Status::Failed)
    damaged << loaded->folder.deptFile(dept.name, QStringLiteral("kinmu.dat"));
  damaged << pay::damagedMonthFiles(s.period());
  const int status = tools::reportDamaged("schedule", damaged);
  for (const QString& p : pay::duplicateIdTexts(s.period())) tools::printErr(p + QLatin1Char('\n'));
  return status;
}

const tools::CommandRegistration reg{"schedule", "schedule DATAROOT DEPT YEAR MONTH counts|hours|estimate", 5, 5, &run};

}  // namespace
