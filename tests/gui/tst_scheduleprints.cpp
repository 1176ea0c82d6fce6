// The schedule's prints on a real printer device: the chart of 20 persons
// on two pages, the dense chart with the hourly table and the four tables,
// printed into PDF files. With KOTORI_SHOTS set to a folder, the PDFs are
// kept there for looking.
#include "shift/scheduleprints.h"
#include "ui/qt/qtprinter.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kotori;

namespace {

const QString kDept = QStringLiteral("本店");

// Counts page objects by searching the raw PDF bytes, so the page dictionaries must stand
// uncompressed in the file. Latin-1 turns each byte into one character, which lets binary streams
// pass through. The [^s] skips the page tree's own "/Type /Pages" node. An unreadable file gives
// -1, which no expected count equals.
int pdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The eight times are four hour and minute pairs: start, leaving for the break, return, final end.
// 分割 with 9,0,12,0,13,0,18,0 works 9:00 to 12:00 and 13:00 to 18:00; a shift without a break
// leaves the middle four at 0.
files::WorkKind kind(std::int32_t id, const char* name, const char* abbrev, std::array<std::int16_t, 8> t) {
  files::WorkKind k;
  k.id = id;
  k.name = QString::fromUtf8(name);
  k.abbrev = QString::fromUtf8(abbrev);
  for (int i = 0; i < 8; ++i) k.times[std::size_t(i)] = t[std::size_t(i)];
  return k;
}

}  // namespace

class TstSchedulePrints : public QObject {
  Q_OBJECT

 private slots:
  void allIntoPdf() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Only the PDFs go to the kept folder. The data folder stays under tmp, which is deleted with
    // its contents when the test ends.
    QString folder = qEnvironmentVariable("KOTORI_SHOTS");
    if (folder.isEmpty()) folder = tmp.path();
    QDir().mkpath(folder);
    files::DataFolder data{tmp.path() + QStringLiteral("/data")};
    QDir().mkpath(data.deptFolder(kDept));

    files::WorkKindList kinds;
    kinds.kinds = {kind(11, "休み", "休", {}), kind(12, "早番", "早", {9, 0, 0, 0, 0, 0, 17, 0}),
                   kind(13, "遅番", "遅", {13, 0, 0, 0, 0, 0, 22, 0}), kind(14, "分割", "分", {9, 0, 12, 0, 13, 0, 18, 0}),
                   kind(15, "中番", "中", {11, 0, 0, 0, 0, 0, 19, 0})};
    files::EmployeeTable roster;
    for (int i = 1; i <= 20; ++i) {
      files::EmployeeRecord e;
      e.id = i;
      e.name = QStringLiteral("社員%1").arg(i);
      roster.employees.push_back(e);
    }
    shift::Schedule s = shift::Schedule::load(data, kDept, 2007, 1, 20, roster, kinds);
    QVERIFY(s.isValid());
    // Rows count from 0 and days from 1. The remainder stays within 0 to 4, one value for each of
    // the five kinds: row 0 on day 1 gets 1, row 4 on day 1 gets 0.
    for (int r = 0; r < s.rowCount(); ++r)
      for (int c = 1; c <= s.columnCount(); ++c) s.putKind(r, c, (r + c) % 5);
    // Counts and estimate are computed from the schedule as it stands, so this must follow the
    // filling loop.
    shift::ScheduleCounts counts;
    counts.recountAll(s.period(), s.kindIndex());
    shift::ScheduleEstimate estimate;
    estimate.recomputeAll(s, {});
    ui::ScriptedDialogs dialogs;

    const QString chart = folder + QStringLiteral("/シフト表.pdf");
    auto p1 = ui::QtPrinter::toPdf(chart);
    QVERIFY(shift::printScheduleChart(dialogs, *p1, s, {}));
    QCOMPARE(pdfPages(chart), 2);

    // The print choice dialog ticks the half period itself when times are on; without it, both are
    // set here.
    shift::PrintChoice times;
    times.times = times.halfPeriod = true;
    const QString timed = folder + QStringLiteral("/シフト表_時間.pdf");
    auto p2 = ui::QtPrinter::toPdf(timed);
    QVERIFY(shift::printScheduleChart(dialogs, *p2, s, times));

    const QString both = folder + QStringLiteral("/シフト表と時間帯集計表.pdf");
    auto p3 = ui::QtPrinter::toPdf(both);
    QVERIFY(shift::printDenseChartWithTable(dialogs, *p3, s, counts));
    QCOMPARE(pdfPages(both), 2);

    const QString hourly = folder + QStringLiteral("/時間別集計表.pdf");
    auto p4 = ui::QtPrinter::toPdf(hourly);
    QVERIFY(shift::printHourlyTable(dialogs, *p4, s, counts));

    const QString perEmployee = folder + QStringLiteral("/人別出勤集計表.pdf");
    auto p5 = ui::QtPrinter::toPdf(perEmployee);
    QVERIFY(shift::printPerEmployeeTable(dialogs, *p5, s, counts, {}));

    const QString daily = folder + QStringLiteral("/日別出勤集計表.pdf");
    auto p6 = ui::QtPrinter::toPdf(daily);
    QVERIFY(shift::printDailyTable(dialogs, *p6, s, counts));

    const QString pay = folder + QStringLiteral("/出勤時間と単純給料.pdf");
    auto p7 = ui::QtPrinter::toPdf(pay);
    QVERIFY(shift::printEstimateTable(dialogs, *p7, s, estimate));
  }
};

// The macro supplies main() with the application object that painting text needs.
QTEST_MAIN(TstSchedulePrints)
#include "tst_scheduleprints.moc"
