// 週間スケジュール表 on the week of Sunday 29 July 2007 to Saturday 4 August:
// the seven grids from the July and August files, drags on Wednesday and on
// Tuesday each writing their own month only (and seen by the monthly
// schedule of that month), a press on the times column writing nothing,
// the next week, another department, and both prints recorded and into PDF
// files (kept in KOTORI_SHOTS when set).
#include "shift/gui/weekschedulewindow.h"
#include "rulewindows_support.h"

#include "files/attendance.h"
#include "files/employees.h"
#include "files/workkinds.h"
#include "shift/schedule.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using shift::WeekScheduleWindow;

namespace {

const QString kDept = QStringLiteral("本店");
const QString kSecond = QStringLiteral("二号店");

struct Shop : rulewindows_test::Office {
  Shop() : Office({kDept, kSecond}) {
    shared.today = QDate(2007, 8, 1);
    files::EmployeeTable t;
    for (int id = 1; id <= 20; ++id) {
      files::EmployeeRecord e;
      e.id = id;
      e.name = QStringLiteral("社員%1").arg(id);
      t.employees.push_back(e);
    }
    files::writeEmployees(shared.folder, kDept, t);
    shared.employees = t;
    shared.currentDept = 0;
    // July in roster order, August the other way round; everybody plans
    // 9:30-17:30 on 31 July and 1 August, and employee 1 has stamps.
    files::AttendanceMonth july, august;
    for (int id = 1; id <= 20; ++id) {
      files::AttendanceRow r;
      r.employeeId = std::int16_t(id);
      july.rows.push_back(r);
      august.rows.insert(august.rows.begin(), r);
    }
    for (auto& r : july.rows) shift::putPlan(r.day(31), {9, 30, 0, 0, 0, 0, 17, 30});
    for (auto& r : august.rows) shift::putPlan(r.day(1), {9, 30, 0, 0, 0, 0, 17, 30});
    july.rows[0].day(31).clockInHour = 9;
    july.rows[0].day(31).clockInMinute = 27;
    files::writeAttendanceMonth(files::attendancePath(shared.folder, kDept, 2007, 7), july);
    files::writeAttendanceMonth(files::attendancePath(shared.folder, kDept, 2007, 8), august);
    files::EmployeeTable other;
    files::EmployeeRecord e;
    e.id = 50;
    e.name = QStringLiteral("支店員");
    other.employees.push_back(e);
    files::writeEmployees(shared.folder, kSecond, other);
  }
  QByteArray bytes(int y, int m) const {
    QFile f(files::attendancePath(shared.folder, kDept, y, m));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  files::AttendanceMonth month(int y, int m) const {
    files::AttendanceMonth a;
    files::readAttendanceMonth(files::attendancePath(shared.folder, kDept, y, m), a);
    return a;
  }
};

QPoint cellCenter(ui::qt::GridWidget* g, int row, int col) {
  g->ensureVisible(row, col);
  return g->cellRect(row, col).center();
}

void drag(ui::qt::GridWidget* g, int r1, int c1, int r2, int c2, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mousePress(g->viewport(), b, {}, cellCenter(g, r1, c1));
  QTest::mouseRelease(g->viewport(), b, {}, cellCenter(g, r2, c2));
}

int pdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

}  // namespace

class TstWeekSchedule : public QObject {
  Q_OBJECT

 private slots:
  void weekAcrossTheMonthEnd();
  void printsBothWays();
  void anotherDepartment();
};

void TstWeekSchedule::weekAcrossTheMonthEnd() {
  Shop shop;
  WeekScheduleWindow w(shop.shared, shop.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.windowTitle(), QStringLiteral("週間スケジュール表"));
  QCOMPARE(w.weekLabel()->text(), QStringLiteral("2007年7月29日 ～ 2007年8月4日"));
  QCOMPARE(w.dayLabel(3)->text(), QStringLiteral("2007年8月1日(水)"));
  QCOMPARE(w.departmentList()->currentText(), kDept);
  const ui::GridModel& tue = w.grid(2)->model();
  const ui::GridModel& wed = w.grid(3)->model();
  QCOMPARE(tue.columnCount(), 33);
  QCOMPARE(tue.text(0, 2), QStringLiteral("0"));
  QCOMPARE(tue.text(0, 26), QStringLiteral("0"));
  QCOMPARE(tue.text(2, 0), QStringLiteral("社員1"));
  QCOMPARE(wed.text(2, 0), QStringLiteral("社員20"));
  QCOMPARE(tue.text(2, 1), QStringLiteral("9～17"));
  QCOMPARE(tue.text(2, 11), QStringLiteral("◎"));  // 9:00
  QCOMPARE(tue.text(2, 19), QString());             // 17:00
  QCOMPARE(tue.text(1, 11), QStringLiteral("20"));
  QCOMPARE(w.grid(0)->leftColumn(), 10);
  rulewindows_test::saveShot(&w, QStringLiteral("frmweekschedule"));

  // Wednesday 1 August, 社員20 (grid row 2): clear 12:00, which leaves two
  // parts; only August is written, and only that row changes.
  const QByteArray julyBefore = shop.bytes(2007, 7);
  drag(w.grid(3), 2, 14, 2, 14, Qt::RightButton);
  QCOMPARE(shop.bytes(2007, 7), julyBefore);
  files::AttendanceMonth aug = shop.month(2007, 8);
  QCOMPARE(shift::planOf(aug.rows[0].day(1)), (shift::DayPlan{9, 0, 12, 0, 13, 0, 17, 0}));
  QCOMPARE(shift::planOf(aug.rows[1].day(1)), (shift::DayPlan{9, 30, 0, 0, 0, 0, 17, 30}));
  QCOMPARE(w.grid(3)->model().text(2, 1), QStringLiteral("9～12 13～17"));
  QCOMPARE(w.grid(3)->model().text(1, 14), QStringLiteral("19"));

  // Tuesday 31 July, 社員1 and 社員2, 18:00-19:00 added (dragged upwards):
  // July only, 社員1's stamps kept.
  const QByteArray augBefore = shop.bytes(2007, 8);
  drag(w.grid(2), 3, 20, 2, 20);
  QCOMPARE(shop.bytes(2007, 8), augBefore);
  const files::AttendanceMonth jul = shop.month(2007, 7);
  QCOMPARE(shift::planOf(jul.rows[0].day(31)), (shift::DayPlan{9, 0, 17, 0, 18, 0, 19, 0}));
  QCOMPARE(int(jul.rows[0].day(31).clockInMinute), 27);
  QCOMPARE(shift::planOf(jul.rows[2].day(31)), (shift::DayPlan{9, 30, 0, 0, 0, 0, 17, 30}));

  // The monthly schedule of each month sees its own change.
  const auto july = shift::Schedule::load(shop.shared.folder, kDept, 2007, 7, 31, shop.shared.employees, {});
  QCOMPARE(int(july.cell(0, 31).planBackInHour), 18);
  const auto august = shift::Schedule::load(shop.shared.folder, kDept, 2007, 8, 31, shop.shared.employees, {});
  QCOMPARE(int(august.cell(august.period().rowOf(20), 1).planEndHour), 12);

  // A press on the times column writes nothing.
  const QByteArray julyNow = shop.bytes(2007, 7);
  drag(w.grid(2), 4, 1, 4, 20);
  QCOMPARE(shop.bytes(2007, 7), julyNow);

  w.nextButton()->click();
  QCOMPARE(w.weekLabel()->text(), QStringLiteral("2007年8月5日 ～ 2007年8月11日"));
  QCOMPARE(w.grid(0)->model().text(2, 1), QStringLiteral("0～0"));
  QVERIFY(shop.dialogs.log.empty());
}

void TstWeekSchedule::printsBothWays() {
  Shop shop;
  WeekScheduleWindow w(shop.shared, shop.dialogs);
  ui::RecordingPrinter recorder;
  w.setPrinter(&recorder);
  w.open();
  w.datePrintButton()->click();
  QVERIFY(recorder.ended);
  QCOMPARE(recorder.orientation, ui::Orientation::Portrait);
  // Two days of 20 employees: Friday's date falls on line 55 and begins page 2.
  QCOMPARE(recorder.pageCount(), 2);
  QVERIFY(recorder.pages[0].contains(QStringLiteral("text 100,20 \"本店\" default 12pt")));
  shop.dialogs.answer(ui::Dialogs::Answer::Ok);
  w.listPrintButton()->click();
  QCOMPARE(shop.dialogs.messageTexts(), QStringList{QStringLiteral("印刷の向きを横に指定してください    ")});
  QCOMPARE(recorder.orientation, ui::Orientation::Landscape);
  QCOMPARE(recorder.pageCount(), 2);  // 17 + 3 lines

  // Into PDF files, to look at.
  QTemporaryDir tmp;
  QString folder = qEnvironmentVariable("KOTORI_SHOTS");
  if (folder.isEmpty()) folder = tmp.path();
  QDir().mkpath(folder);
  const QString byDate = folder + QStringLiteral("/weekly_bydate.pdf"), list = folder + QStringLiteral("/weekly_list.pdf");
  {
    auto pdf = ui::QtPrinter::toPdf(byDate);
    w.setPrinter(pdf.get());
    w.datePrintButton()->click();
  }
  {
    auto pdf = ui::QtPrinter::toPdf(list);
    w.setPrinter(pdf.get());
    shop.dialogs.answer(ui::Dialogs::Answer::Ok);
    w.listPrintButton()->click();
  }
  w.setPrinter(nullptr);
  QCOMPARE(pdfPages(byDate), 2);
  QCOMPARE(pdfPages(list), 2);
}

void TstWeekSchedule::anotherDepartment() {
  Shop shop;
  WeekScheduleWindow w(shop.shared, shop.dialogs);
  w.open();
  const QByteArray july = shop.bytes(2007, 7), august = shop.bytes(2007, 8);
  w.departmentList()->setCurrentIndex(1);
  emit w.departmentList()->activated(1);
  QCOMPARE(shop.shared.currentDept, 1);
  QCOMPARE(w.grid(0)->model().text(2, 0), QStringLiteral("支店員"));
  QCOMPARE(w.grid(0)->model().rowCount(), 3);
  drag(w.grid(4), 2, 11, 2, 12);  // Thursday 2 August of 二号店
  QCOMPARE(shop.bytes(2007, 7), july);
  QCOMPARE(shop.bytes(2007, 8), august);
  files::AttendanceMonth m;
  QVERIFY(files::readAttendanceMonth(files::attendancePath(shop.shared.folder, kSecond, 2007, 8), m).ok());
  QCOMPARE(shift::planOf(m.rows[0].day(2)), (shift::DayPlan{9, 0, 0, 0, 0, 0, 11, 0}));

  // A damaged staff list of the department chosen is named, not shown as
  // names removed from it without a word.
  Shop other;
  QFile meibo(other.shared.folder.deptFile(kSecond, QStringLiteral("meibo.dat")));
  QVERIFY(meibo.open(QIODevice::WriteOnly | QIODevice::Truncate));
  meibo.write("\"broken\r\n1\r\n");
  meibo.close();
  WeekScheduleWindow again(other.shared, other.dialogs);
  again.open();
  other.dialogs.log.clear();
  again.departmentList()->setCurrentIndex(1);
  emit again.departmentList()->activated(1);
  QVERIFY2(other.dialogs.messageTexts().size() == 1, qPrintable(other.dialogs.transcript()));
  QVERIFY(other.dialogs.messageTexts()[0].startsWith(QStringLiteral("次のファイルが壊れているため読めません。")));
  QVERIFY(other.dialogs.messageTexts()[0].contains(QStringLiteral("meibo.dat")));
}

QTEST_MAIN(TstWeekSchedule)
#include "tst_weekschedule.moc"
