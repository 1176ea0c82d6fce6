// 勤務表 on a department of 本店 in June 2007: kinds planned into the chart
// with the mouse, a double-click walking the kinds, an undo, a holiday mark,
// the counts and the hourly table following each click, the save and the
// month file read back; the save question's answers; the employee number
// search on a month file whose rows run otherwise than the roster.
#include "shift/gui/shiftwindow.h"
#include "rulewindows_support.h"

#include "files/attendance.h"
#include "files/employees.h"
#include "files/holidaymonth.h"
#include "files/workkinds.h"
#include "shift/schedule.h"
#include "ui/qt/gridwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using Answer = ui::Dialogs::Answer;
using shift::ShiftWindow;

namespace {

const QString kDept = QStringLiteral("本店");

files::WorkKind kind(std::int32_t id, const char* name, const char* abbrev, std::array<std::int16_t, 8> t) {
  files::WorkKind k;
  k.id = id;
  k.name = QString::fromUtf8(name);
  k.abbrev = QString::fromUtf8(abbrev);
  for (int i = 0; i < 8; ++i) k.times[std::size_t(i)] = t[std::size_t(i)];
  return k;
}

// 本店 at the month end with four kinds and `staff` employees (IDs 1..staff,
// numbers "E<id>"), and a retired one (ID staff+1) numbered like employee 5.
struct Shop : rulewindows_test::Office {
  explicit Shop(int staff = 3) : Office({kDept}) {
    files::WorkKindList kinds;
    kinds.kinds = {kind(11, "早番", "早", {9, 0, 0, 0, 0, 0, 17, 0}), kind(12, "遅番", "遅", {13, 0, 0, 0, 0, 0, 22, 0}),
                   kind(13, "分割", "分", {9, 0, 12, 0, 13, 0, 18, 0}), kind(14, "休み", "休", {})};
    files::writeWorkKinds(shared.folder, kDept, kinds);
    files::EmployeeTable t;
    for (int id = 1; id <= staff + 1; ++id) {
      files::EmployeeRecord e;
      e.id = id;
      e.name = QStringLiteral("社員%1").arg(id);
      e.texts[files::EmployeeNumber] = id <= staff ? QStringLiteral("E%1").arg(id) : QStringLiteral("E5");
      e.retired = id <= staff ? 0 : 1;
      t.employees.push_back(e);
    }
    t.employees[0].name = QStringLiteral("青木");
    files::writeEmployees(shared.folder, kDept, t);
    shared.employees = t;
    shared.currentDept = 0;
  }
  files::AttendanceMonth month() const {
    files::AttendanceMonth m;
    files::readAttendanceMonth(path(kDept, QStringLiteral("sif20076.dat")), m);
    return m;
  }
  bool monthWritten() const { return QFile::exists(path(kDept, QStringLiteral("sif20076.dat"))); }
};

const files::AttendanceRow* rowOf(const files::AttendanceMonth& m, std::int16_t id) {
  for (const files::AttendanceRow& r : m.rows)
    if (r.employeeId == id) return &r;
  return nullptr;
}

void click(ShiftWindow& w, int row, int col) {
  ui::qt::GridWidget* g = w.grid();
  g->ensureVisible(row, col);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
}

void doubleClick(ShiftWindow& w, int row, int col) {
  ui::qt::GridWidget* g = w.grid();
  g->ensureVisible(row, col);
  const QPoint at = g->cellRect(row, col).center();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class TstShiftWindow : public QObject {
  Q_OBJECT

 private slots:
  void planUndoSaveAndReopen();
  void saveQuestion_data();
  void saveQuestion();
  void closeCancelledStaysOpen();
  void masterWindowReloadsTheCurrentMonth();
  void previousPeriodPanel();
  void newEmployeeKeepsThePlan();
  void numberSearchFollowsTheChart_data();
  void numberSearchFollowsTheChart();
};

void TstShiftWindow::planUndoSaveAndReopen() {
  Shop shop;
  ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.resize(1280, 800);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.windowTitle(), QStringLiteral("本店  ：  2007 年  6 月"));
  const ui::GridModel& m = w.grid()->model();
  const int n = 30;
  QCOMPARE(m.columnCount(), n + 6);
  QCOMPARE(m.text(0, w.dayGridColumn(4)), QStringLiteral("4"));
  QCOMPARE(m.text(1, w.dayGridColumn(4)), QStringLiteral("月"));
  QCOMPARE(m.foreColor(1, w.dayGridColumn(3)), ui::gridRgb(255, 0, 0));  // Sunday 3 June
  QCOMPARE(m.text(8, 0), QStringLiteral("青木()"));
  QCOMPARE(m.text(8, 1), QStringLiteral("読"));
  QCOMPARE(w.paletteButton(1)->text(), QStringLiteral("遅"));
  QVERIFY(w.hourlyPanel()->isVisible());
  QVERIFY(!w.undoButton()->isEnabled());

  // 遅 on 4 June for 青木 and on 5 June for 社員2; the counts follow.
  QTest::mouseClick(w.paletteButton(1), Qt::LeftButton);
  click(w, 8, w.dayGridColumn(4));
  QCOMPARE(m.text(8, w.dayGridColumn(4)), QStringLiteral("遅"));
  QCOMPARE(m.foreColor(8, w.dayGridColumn(4)), ui::gridRgb(0, 0, 128));
  QCOMPARE(m.text(8, n + 4), QStringLiteral("1"));          // 青木's 遅 days
  QCOMPARE(m.text(8, n + 5), QStringLiteral("1"));          // 計
  QCOMPARE(m.text(3, w.dayGridColumn(4)), QStringLiteral("1"));  // 遅 on 4 June
  QCOMPARE(m.text(6, w.dayGridColumn(4)), QStringLiteral("1"));  // 合計人数
  const ui::GridModel& h = w.hourlyGrid()->model();
  QCOMPARE(h.text(14, 4), QStringLiteral("1"));  // 13時～14時 on 4 June
  QCOMPARE(h.text(13, 4), QString());
  QCOMPARE(h.text(14, n + 2), QStringLiteral("1"));
  QVERIFY(w.undoButton()->isEnabled());
  // The totals panels follow the click: 日別集計表, 従業員別集計表 and the
  // planned hours (13:00 to 22:00, one day).
  QCOMPARE(w.dailyGrid()->model().text(2, 4), QStringLiteral("1"));
  QCOMPARE(w.dailyGrid()->model().text(2, 5), QStringLiteral("0"));
  QCOMPARE(w.personGrid()->model().text(1, 2), QStringLiteral("1"));
  const ui::GridModel& e = w.estimateGrid()->model();
  QCOMPARE(e.text(0, 1), QStringLiteral("労働時間"));
  QCOMPARE(e.text(1, 1), QStringLiteral("9"));
  QCOMPARE(e.text(1, 4), QStringLiteral("1"));
  QCOMPARE(e.text(4, 1), QStringLiteral("9"));  // 合計
  click(w, 9, w.dayGridColumn(5));
  QCOMPARE(m.text(9, w.dayGridColumn(5)), QStringLiteral("遅"));
  QCOMPARE(m.text(3, w.dayGridColumn(5)), QStringLiteral("1"));

  // Undo takes back the last click only.
  QTest::mouseClick(w.undoButton(), Qt::LeftButton);
  QCOMPARE(m.text(9, w.dayGridColumn(5)), QString());
  QCOMPARE(m.text(3, w.dayGridColumn(5)), QStringLiteral("0"));
  QCOMPARE(m.text(8, w.dayGridColumn(4)), QStringLiteral("遅"));
  QVERIFY(!w.undoButton()->isEnabled());
  QCOMPARE(w.dailyGrid()->model().text(2, 5), QStringLiteral("0"));
  QCOMPARE(e.text(4, 1), QStringLiteral("9"));

  // Double-clicks walk the kinds from the first, whatever kind is chosen.
  doubleClick(w, 10, w.dayGridColumn(9));
  QCOMPARE(m.text(10, w.dayGridColumn(9)), QStringLiteral("早"));
  doubleClick(w, 10, w.dayGridColumn(9));
  QCOMPARE(m.text(10, w.dayGridColumn(9)), QStringLiteral("遅"));

  // The erase button clears the day clicked last; erase mode then stays.
  click(w, 9, w.dayGridColumn(12));
  QCOMPARE(m.text(9, w.dayGridColumn(12)), QStringLiteral("遅"));
  QTest::mouseClick(w.eraseButton(), Qt::LeftButton);
  QCOMPARE(m.text(9, w.dayGridColumn(12)), QString());
  QCOMPARE(w.selectedKind(), -1);

  // Saturday 2 June becomes a holiday.
  click(w, 1, w.dayGridColumn(2));
  QCOMPARE(m.foreColor(1, w.dayGridColumn(2)), ui::gridRgb(255, 0, 0));
  QVERIFY(w.schedule().changed());

  QTest::mouseClick(w.saveButton(), Qt::LeftButton);
  QVERIFY(!w.schedule().changed());
  const files::AttendanceMonth saved = shop.month();
  const files::AttendanceRow* aoki = rowOf(saved, 1);
  const files::AttendanceRow* third = rowOf(saved, 3);
  QVERIFY(aoki && third);
  QCOMPARE(aoki->day(4).kindId, 12);
  QCOMPARE(aoki->day(4).planStartHour, 13);
  QCOMPARE(aoki->day(4).planFinalEndHour, 22);
  if (const files::AttendanceRow* second = rowOf(saved, 2)) {  // nothing planned: the row may be left out
    QCOMPARE(second->day(5).kindId, 0);
    QCOMPARE(second->day(12).kindId, 0);
  }
  QCOMPARE(third->day(9).kindId, 12);
  files::HolidayMonth hm;
  QVERIFY(files::readHolidayMonth(shop.shared.folder, kDept, 2007, 6, hm).ok());
  QCOMPARE(hm.mark(2), 1);
  QCOMPARE(hm.mark(3), 1);
  QCOMPARE(hm.mark(4), 0);
  rulewindows_test::saveShot(&w, QStringLiteral("shift"));
  w.close();
  QVERIFY(shop.dialogs.messages().empty());

  ShiftWindow again(shop.shared, shop.dialogs);
  again.open();
  const ui::GridModel& m2 = again.grid()->model();
  QCOMPARE(m2.text(8, again.dayGridColumn(4)), QStringLiteral("遅"));
  // The file's rows come first: 青木 and 社員3, then 社員2 who had nothing planned.
  QCOMPARE(m2.text(again.personGridRow(again.schedule().period().rowOf(3)), again.dayGridColumn(9)),
           QStringLiteral("遅"));
  QCOMPARE(m2.foreColor(1, again.dayGridColumn(2)), ui::gridRgb(255, 0, 0));
}

// The question 保存確認 before 次の月 with a change pending, and the second
// question after No.
void TstShiftWindow::saveQuestion_data() {
  QTest::addColumn<QList<int>>("answers");
  QTest::addColumn<bool>("moved");
  QTest::addColumn<bool>("written");
  QTest::addColumn<QStringList>("titles");
  const QStringList both{QStringLiteral("保存確認"), QStringLiteral("保存再確認")};
  QTest::newRow("yes saves and moves") << QList<int>{int(Answer::Yes)} << true << true
                                       << QStringList{QStringLiteral("保存確認")};
  QTest::newRow("no, then yes drops the changes") << QList<int>{int(Answer::No), int(Answer::Yes)} << true << false << both;
  QTest::newRow("no, then no stays") << QList<int>{int(Answer::No), int(Answer::No)} << false << false << both;
  QTest::newRow("cancel stays") << QList<int>{int(Answer::Cancel)} << false << false
                                << QStringList{QStringLiteral("保存確認")};
}

void TstShiftWindow::saveQuestion() {
  QFETCH(QList<int>, answers);
  QFETCH(bool, moved);
  QFETCH(bool, written);
  QFETCH(QStringList, titles);
  Shop shop;
  ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.clickCell(8, w.dayGridColumn(1));
  QVERIFY(w.schedule().changed());
  for (int a : answers) shop.dialogs.answer(Answer(a));
  QTest::mouseClick(w.nextMonthButton(), Qt::LeftButton);
  QStringList asked;
  for (const auto& c : shop.dialogs.messages()) asked << c.title;
  QCOMPARE(asked, titles);
  QCOMPARE(shop.dialogs.messages().front().text, QStringLiteral("本店のシフトの内容に変更があります。保存しますか？"));
  QCOMPARE(w.month(), moved ? 7 : 6);
  QCOMPARE(shop.monthWritten(), written);
  if (written) QCOMPARE(rowOf(shop.month(), 1)->day(1).kindId, 11);
  // Staying keeps the change pending: the question comes again.
  QCOMPARE(w.schedule().changed(), !moved);
  if (!moved) QCOMPARE(w.grid()->model().text(8, w.dayGridColumn(1)), QStringLiteral("早"));
}

// Leaving with a change and Cancel keeps the window; a save that fails is
// named and the change stays pending.
void TstShiftWindow::closeCancelledStaysOpen() {
  Shop shop;
  ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  w.clickCell(8, w.dayGridColumn(1));
  shop.dialogs.answer(Answer::Cancel);
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(w.isVisible());
  QVERIFY(w.schedule().changed());

  // The month file cannot be written: a folder stands in its place.
  QVERIFY(QDir().mkpath(shop.path(kDept, QStringLiteral("sif20076.dat"))));
  shop.dialogs.answer(Answer::Yes);
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(w.isVisible());
  QVERIFY(w.schedule().changed());
  const QString last = shop.dialogs.messages().back().text;
  QVERIFY2(last.contains(QStringLiteral("sif20076.dat")), qPrintable(last));

  QVERIFY(QDir().rmdir(shop.path(kDept, QStringLiteral("sif20076.dat"))));
  shop.dialogs.answer(Answer::Yes);
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QCOMPARE(rowOf(shop.month(), 1)->day(1).kindId, 11);
}

// 締め日 asks first (Cancel opens nothing); after the window the chart is
// read again at the current month.
void TstShiftWindow::masterWindowReloadsTheCurrentMonth() {
  Shop shop;
  ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.clickCell(8, w.dayGridColumn(1));
  shop.dialogs.answer(Answer::Cancel);
  bool opened = false;
  const auto closeModal = [&opened] {
    QTimer::singleShot(0, [&opened] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        opened = true;
        m->close();
      }
    });
  };
  closeModal();
  QTest::mouseClick(w.closingDayButton(), Qt::LeftButton);
  QVERIFY(!opened);
  QVERIFY(w.schedule().changed());
  QCOMPARE(w.grid()->model().text(8, w.dayGridColumn(1)), QStringLiteral("早"));
  QCoreApplication::processEvents();

  shop.dialogs.answer(Answer::Yes);
  QTest::mouseClick(w.nextMonthButton(), Qt::LeftButton);
  QCOMPARE(w.month(), 7);
  closeModal();
  QTest::mouseClick(w.closingDayButton(), Qt::LeftButton);
  QVERIFY(opened);
  QCOMPARE(w.month(), 6);
  QVERIFY(!w.schedule().changed());
  QCOMPARE(w.grid()->model().text(8, w.dayGridColumn(1)), QStringLiteral("早"));  // as saved
}

// 先月最終: May's last ten days, the kind in its colour and "Help"; the
// panel moves by its blue strip, not by its grid.
void TstShiftWindow::previousPeriodPanel() {
  Shop shop;
  files::AttendanceMonth may;
  files::AttendanceRow r;
  r.employeeId = 3;
  r.day(31).kindId = 12;
  r.day(31).planStartHour = 13;
  r.day(31).planFinalEndHour = 22;
  r.day(30).kindId = 12;
  r.day(30).planStartHour = 14;
  r.day(30).planFinalEndHour = 22;
  r.day(22).planStartHour = 10;  // times without a kind
  may.rows.push_back(r);
  QVERIFY(files::writeAttendanceMonth(shop.path(kDept, QStringLiteral("sif20075.dat")), may).ok);
  ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.resize(1280, 800);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(!w.previousPanel()->isVisible());
  QTest::mouseClick(w.previousButton(), Qt::LeftButton);
  QVERIFY(w.previousPanel()->isVisible());
  const ui::GridModel& g = w.previousGrid()->model();
  QCOMPARE(g.text(0, 1), QStringLiteral("22"));
  QCOMPARE(g.text(0, 10), QStringLiteral("31"));
  QCOMPARE(g.text(1, 0), QStringLiteral("社員3"));  // the file's row first
  QCOMPARE(g.text(1, 10), QStringLiteral("遅"));
  QCOMPARE(g.foreColor(1, 10), ui::gridRgb(0, 0, 128));
  QCOMPARE(g.text(1, 9), QStringLiteral("(遅)"));
  QCOMPARE(g.text(1, 1), QStringLiteral("Help"));
  QCOMPARE(g.text(2, 10), QString());

  QWidget* panel = w.previousPanel();
  const QPoint at = panel->pos();
  QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(20, 5));
  QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(87, 35));
  QCOMPARE(panel->pos(), at + QPoint(67, 30));
  ui::qt::GridWidget* g2 = w.previousGrid();
  QTest::mousePress(g2->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(g2->viewport(), Qt::LeftButton, {}, QPoint(60, 40));
  QCOMPARE(panel->pos(), at + QPoint(67, 30));
}

// 新規名簿登録者の追加: an employee registered since the load gets a row;
// the plan not yet saved stays.
void TstShiftWindow::newEmployeeKeepsThePlan() {
  Shop shop;
  ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.clickCell(9, w.dayGridColumn(3));
  files::EmployeeTable t;
  QVERIFY(files::readEmployees(shop.shared.folder, kDept, t).ok());
  files::EmployeeRecord e;
  e.id = 9;
  e.name = QStringLiteral("新人");
  t.employees.push_back(e);
  QVERIFY(files::writeEmployees(shop.shared.folder, kDept, t).ok);
  QTest::mouseClick(w.newEmployeesButton(), Qt::LeftButton);
  QCOMPARE(w.schedule().rowCount(), 4);
  const ui::GridModel& m = w.grid()->model();
  QCOMPARE(m.text(11, 0), QStringLiteral("新人()"));
  QCOMPARE(m.text(9, w.dayGridColumn(3)), QStringLiteral("早"));
  QVERIFY(w.schedule().changed());
}

// The month file holds the 60 employees in reverse order: the search must
// show the row the grid draws for the employee, not his roster position.
void TstShiftWindow::numberSearchFollowsTheChart_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("id");  // 0: no scroll
  QTest::newRow("an employee near the end of the chart") << QStringLiteral("E5") << 5;
  QTest::newRow("exact: E1 is not E12") << QStringLiteral("E1") << 1;
  QTest::newRow("first row of the chart") << QStringLiteral("E30") << 30;
  QTest::newRow("no such number") << QStringLiteral("X9") << 0;
  QTest::newRow("only part of a number") << QStringLiteral("E") << 0;
}

void TstShiftWindow::numberSearchFollowsTheChart() {
  QFETCH(QString, text);
  QFETCH(int, id);
  Shop shop(60);
  files::AttendanceMonth file;
  for (int e = 60; e >= 1; --e) {
    files::AttendanceRow r;
    r.employeeId = std::int16_t(e);
    file.rows.push_back(r);
  }
  QVERIFY(files::writeAttendanceMonth(shop.path(kDept, QStringLiteral("sif20076.dat")), file).ok);
  ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.resize(1280, 800);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.schedule().row(0).employeeId, 60);
  // Scrolled to the middle first, so that every search shows its effect.
  w.grid()->setTopRow(w.personGridRow(12));
  const int before = w.grid()->topRow();
  QTest::keyClicks(w.numberSearch(), text);
  if (id == 0) {
    QCOMPARE(w.grid()->topRow(), before);
    return;
  }
  const int gridRow = w.personGridRow(w.schedule().period().rowOf(id));
  QVERIFY(w.grid()->isCellVisible(gridRow, 0));
  if (id == 5) {
    for (QPushButton* b : {w.previousButton(), w.dailyButton(), w.personButton(), w.estimateButton()})
      QTest::mouseClick(b, Qt::LeftButton);
    rulewindows_test::saveShot(&w, QStringLiteral("shift-1280"));
    w.resize(1920, 1080);
    QCoreApplication::processEvents();
    rulewindows_test::saveShot(&w, QStringLiteral("shift-1920"));
  }
  QCOMPARE(w.grid()->model().text(gridRow, 0), id == 1 ? QStringLiteral("青木()") : QStringLiteral("社員%1()").arg(id));
}

QTEST_MAIN(TstShiftWindow)
#include "tst_shiftwindow.moc"
