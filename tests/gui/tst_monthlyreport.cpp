// 月報 as a user works it: it opens on this month of the current store (the
// month file found under its older name too), moves month by month, makes
// the chosen store current, shows each day's labour cost from the stamps,
// takes a new day divisor when its entry is finished (never the digits on the
// way), refuses 0 and puts the divisor in force back, writes the divisor into
// opt.dat on closing, and exports the seven grids.
#include "daily/gui/monthlyreportwindow.h"
#include "files/attendance.h"
#include "files/cp932.h"
#include "files/dailyreport.h"
#include "files/employees.h"
#include "files/options.h"
#include "files/timebands.h"
#include "rulewindows_support.h"
#include "files/clock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using rulewindows_test::Office;

namespace {

// 本店 holds June 2007 only under the older name; 井上 (monthly 250000) works
// 10:00 to 19:00 on the 7th, a day of 30000 yen sales.
struct ReportOffice : Office {
  ReportOffice() : Office({QStringLiteral("本店"), QStringLiteral("駅前店"), QStringLiteral("三号店")}) {
    const QString dept = QStringLiteral("本店");
    shared.currentDept = 0;
    shared.options = files::parentDefaultOptions();
    shared.options.reportItemNames = {QStringLiteral("花代"), QStringLiteral("駐車場"), QStringLiteral("雑収入")};
    files::writeOptions(shared.folder, shared.options);
    files::TimeBandSettings bands;
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) {
      bands.bandStartHours[b] = starts[b];
      bands.bandNames[b] = files::defaultBandName(int(b));
    }
    bands.overtimeThreshold = 1.0;
    files::writeTimeBands(shared.folder, dept, bands);
    files::EmployeeTable roster;
    files::EmployeeRecord e;
    e.id = 2;
    e.name = QStringLiteral("井上");
    e.params[files::PayType] = 1;
    e.text(files::MonthlyWage) = QStringLiteral("250000");
    roster.employees.push_back(e);
    files::writeEmployees(shared.folder, dept, roster);
    files::AttendanceMonth june;
    june.rows.resize(1);
    june.rows[0].employeeId = 2;
    auto& d = june.rows[0].day(7);
    d.clockInHour = 10;
    d.clockOutHour = 19;
    files::writeAttendanceMonth(files::attendancePath(shared.folder, dept, 2007, 6), june);
    files::DailyReportMonth month;
    month.day(7)->values[files::TotalSales] = 30000;
    month.day(7)->values[files::GroupCount] = 4;
    files::writeDailyReportMonth(files::olderDailyReportPath(shared.folder, dept, 2007, 6), month);
  }
};

}  // namespace

class TstMonthlyReport : public QObject {
  Q_OBJECT

 private slots:
  void opensOnThisMonthWithTheLabourCost();
  void monthsAndStores();
  void divisorTakesEffectAndZeroIsRefused();
  void exportsTheSevenGrids();
  void aDamagedOptionsFileIsNotWrittenOver();
};

void TstMonthlyReport::opensOnThisMonthWithTheLabourCost() {
  ReportOffice office;
  files::SetClock clock(QDateTime(QDate(2007, 6, 20), QTime(10, 0)));
  daily::MonthlyReportWindow w(office.shared, office.dialogs, clock);
  w.show();
  QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QStringLiteral("2007年06月"));
  QCOMPARE(w.windowTitle(), QStringLiteral("月報 2007年06月"));
  QCOMPARE(w.findChild<QLineEdit*>("Text9")->text(), QStringLiteral("20"));
  QCOMPARE(w.grid(0).text(0, 14), QStringLiteral("花代"));
  QCOMPARE(w.grid(0).text(0, 16), QStringLiteral("雑収入"));
  QCOMPARE(w.grid(0).text(7, 1), QStringLiteral("30000"));
  QCOMPARE(w.grid(0).text(7, 9), QStringLiteral("7500"));
  QCOMPARE(w.grid(0).text(7, 13), QStringLiteral("12500"));  // 250000 / 20
  QCOMPARE(w.grid(3).text(1, 13), QStringLiteral("12500"));
  QCOMPARE(w.grid(2).rowCount(), 10);
  QCOMPARE(w.grid(6).text(0, 0), QStringLiteral("月間合計"));
  QCOMPARE(w.grid(6).text(1, 1), QStringLiteral("30000"));
  QVERIFY(office.dialogs.log.empty());
  rulewindows_test::saveShot(&w, QStringLiteral("frmGeppou"));
  w.reject();
}

void TstMonthlyReport::monthsAndStores() {
  ReportOffice office;
  office.shared.isChildMachine = true;  // the list still offers every store
  files::SetClock clock(QDateTime(QDate(2007, 6, 20), QTime(10, 0)));
  daily::MonthlyReportWindow w(office.shared, office.dialogs, clock);
  auto* label = w.findChild<QLabel*>("Label1");
  w.findChild<QPushButton*>("Command1")->click();
  QCOMPARE(label->text(), QStringLiteral("2007年5月"));
  QCOMPARE(w.windowTitle(), QStringLiteral("月報 2007年5月"));
  QCOMPARE(w.grid(0).text(7, 1), QStringLiteral("0"));
  QCOMPARE(w.grid(2).rowCount(), 11);
  w.findChild<QPushButton*>("Command2")->click();
  w.findChild<QPushButton*>("Command2")->click();
  QCOMPARE(label->text(), QStringLiteral("2007年7月"));
  for (int i = 0; i < 7; ++i) w.previousMonth();
  QCOMPARE(label->text(), QStringLiteral("2006年12月"));
  auto* combo = w.findChild<QComboBox*>("Combo1");
  QVERIFY(combo->isEnabled());
  QCOMPARE(combo->count(), 3);
  w.chooseStore(2);
  QCOMPARE(office.shared.currentDept, 2);
  QCOMPARE(w.grid(6).text(1, 1), QString());
  w.reject();
}

void TstMonthlyReport::divisorTakesEffectAndZeroIsRefused() {
  ReportOffice office;
  files::SetClock clock(QDateTime(QDate(2007, 6, 20), QTime(10, 0)));
  {
    daily::MonthlyReportWindow w(office.shared, office.dialogs, clock);
    auto* box = w.findChild<QLineEdit*>("Text9");
    rulewindows_test::retype(box, QStringLiteral("25"));
    QCOMPARE(office.shared.options.wageDivisorDays, std::int16_t(20));  // taken when the entry is finished
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(office.shared.options.wageDivisorDays, std::int16_t(25));
    QCOMPARE(w.grid(0).text(7, 13), QStringLiteral("10000"));
    QVERIFY(office.dialogs.log.empty());

    // Backspace, Backspace, "0", Enter: the "2" on the way is never taken.
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("0"));
    QCOMPARE(office.shared.options.wageDivisorDays, std::int16_t(25));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(office.dialogs.messageTexts(), QStringList{daily::kDivisorRefused});
    QCOMPARE(box->text(), QStringLiteral("25"));
    QCOMPARE(office.shared.options.wageDivisorDays, std::int16_t(25));
    QVERIFY(w.divisorFinished());  // nothing more to refuse
    rulewindows_test::retype(box, QStringLiteral("abc"));
    w.reject();  // closing refuses it too, and writes the divisor in force
    QCOMPARE(office.dialogs.messageTexts().size(), 2);
  }
  files::OptionSet back;
  QVERIFY(files::readOptions(office.shared.folder, back).ok());
  QCOMPARE(back.wageDivisorDays, std::int16_t(25));
  QCOMPARE(back.reportItemNames[0], QStringLiteral("花代"));
}

void TstMonthlyReport::exportsTheSevenGrids() {
  ReportOffice office;
  office.shared.options.reportItemNames[1] = QStringLiteral("駐車\"場\"");
  files::SetClock clock(QDateTime(QDate(2007, 6, 20), QTime(10, 0)));
  daily::MonthlyReportWindow w(office.shared, office.dialogs, clock);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("月報.csv"));
  office.dialogs.choose(path);
  w.findChild<QPushButton*>("Command3")->click();
  QCOMPARE(office.dialogs.log.back().text, QStringLiteral("ﾌｧｲﾙ処理に成功しました"));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QStringList lines = cp932::decode(f.readAll()).value_or(QString()).split(QStringLiteral("\r\n"));
  QCOMPARE(lines.size(), 39 + 2);  // 39 lines for 30 days, and the writer's own line end
  QVERIFY(lines[0].startsWith(QStringLiteral("\"日付\",\"総売上\",")));
  QVERIFY(lines[0].endsWith(QStringLiteral("\"花代\",\"駐車\"\"場\"\"\",\"雑収入\",")));
  QVERIFY(lines[7].startsWith(QStringLiteral("\"7\",\"30000\",")));
  // The grid shows a number or nothing; the CSV keeps the pattern's own form.
  QCOMPARE(w.grid(0).text(7, 9), QStringLiteral("7500"));
  QCOMPARE(lines[7].split(u',')[9], QStringLiteral("\"7500.\""));
  w.reject();
}

void TstMonthlyReport::aDamagedOptionsFileIsNotWrittenOver() {
  ReportOffice office;
  const QString path = office.shared.folder.rootFile(QStringLiteral("opt.dat"));
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("abc\r\n");
  f.close();
  files::SetClock clock(QDateTime(QDate(2007, 6, 20), QTime(10, 0)));
  {
    daily::MonthlyReportWindow w(office.shared, office.dialogs, clock);
    rulewindows_test::retype(w.findChild<QLineEdit*>("Text9"), QStringLiteral("22"));
    w.reject();
  }
  QCOMPARE(office.dialogs.messages().size(), std::size_t(1));
  QVERIFY(office.dialogs.messages().front().text.contains(path));
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("abc\r\n"));
}

QTEST_MAIN(TstMonthlyReport)
#include "tst_monthlyreport.moc"
