// 勤務表 on a department of 本店 in June 2007: kinds planned into the chart
// with the mouse, a double-click walking the kinds, an undo, a holiday mark,
// the counts and the hourly table following each click, the save and the
// month file read back; the save question's answers; the employee number
// search on a month file whose rows run otherwise than the roster; the
// print-method choice and the panels' prints on a recording printer, the
// five CSV exports; the employee window from a name and the reload after
// it; the remarks panel; the second timecard form and ttid.dat after it;
// the first-run set-up when there is no department.
#include "shift/gui/shiftwindow.h"
#include "pers_support.h"
#include "rulewindows_support.h"

#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/cp932.h"
#include "files/employees.h"
#include "files/idcounters.h"
#include "files/holidaymonth.h"
#include "files/workkinds.h"
#include "masters/gui/employeewindow.h"
#include "pay/gui/timecard2window.h"
#include "shift/gui/printchoicedialog.h"
#include "shift/schedule.h"
#include "ui/exportflow.h"
#include "ui/printjob.h"
#include "ui/qt/gridwidget.h"
#include "ui/recordingprinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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
  void closingDay(int day) const {
    files::ClosingDays c;
    c.workClosingDay = std::int16_t(day);
    files::writeClosingDays(shared.folder, kDept, c);
  }
};

// The recording printer behind a probe of the pointer: whether the hourglass
// was up when the printer dialog came (begin) and when the document was sent
// (end).
struct ProbedPrinter : ui::Printer {
  ui::RecordingPrinter rec;
  bool busyAtDialog = false;
  bool busyAtEnd = false;
  static bool busy() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
  }
  std::unique_ptr<ui::PrintSurface> begin(ui::Orientation o, const QString& name) override {
    busyAtDialog = busy();
    return rec.begin(o, name);
  }
  bool end() override {
    busyAtEnd = busy();
    return rec.end();
  }
  void abort() override { rec.abort(); }
  bool failed() const override { return rec.failed(); }
  // Whether a text line drawing exactly `text` is on any page.
  bool drew(const QString& text) const {
    const QString quoted = QLatin1Char('"') + text + QLatin1Char('"');
    for (const QStringList& page : rec.pages)
      for (const QString& line : page)
        if (line.startsWith(QStringLiteral("text ")) && line.contains(quoted)) return true;
    return false;
  }
};

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
  void newEmployeeThroughTheEmployeeWindow();
  void aNamelessNewEmployeeIsNotStored();
  void numberSearchFollowsTheChart_data();
  void numberSearchFollowsTheChart();
  void printChoice_data();
  void printChoice();
  void panelPrints_data();
  void panelPrints();
  void csvExports_data();
  void csvExports();
  void employeeWindowFromName_data();
  void employeeWindowFromName();
  void remarksOfTheClickedPerson();
  void timecard2WritesTheIdCounters();
  void undoAfterASaveOrTheTimecard();
  void damagedKindsAndFormsAreNamed();
  void firstRunWithoutDepartments();
};

// The work kinds and the employment forms the schedule shows: a damaged
// file is named when the department loads and left as it is.
void TstShiftWindow::damagedKindsAndFormsAreNamed() {
  for (const char* name : {"kinmu.dat", "jpt.dat"}) {
    Shop shop;
    const QString path = shop.shared.folder.deptFile(kDept, QString::fromLatin1(name));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\"broken\r\n1\r\n");
    f.close();
    ShiftWindow w(shop.shared, shop.dialogs);
    w.open();
    const QStringList texts = shop.dialogs.messageTexts();
    QVERIFY2(texts.size() == 1, qPrintable(shop.dialogs.transcript()));
    QVERIFY(texts[0].startsWith(QStringLiteral("次のファイルが壊れているため")));
    QVERIFY(texts[0].contains(QString::fromLatin1(name)));
    QCOMPARE(fileBytes(path), QByteArray("\"broken\r\n1\r\n"));
  }
}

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
  QCOMPARE(w.paletteButton(0)->toolTip(), QStringLiteral("早番 9時 0分～ 17時 0分"));
  QCOMPARE(w.paletteButton(2)->toolTip(), QStringLiteral("分割 9時 0分～ 12時 0分退出;再入 13時 0分～ 18時 0分"));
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
  QCOMPARE(h.text(13, 4), QStringLiteral("0"));  // a count of 0 is shown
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
  // Undo takes back the whole double-click, its click included.
  QTest::mouseClick(w.undoButton(), Qt::LeftButton);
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
// named with the offer to close without saving, and いいえ keeps the window
// and the change pending.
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
  shop.dialogs.answer(Answer::No);
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(w.isVisible());
  QVERIFY(w.schedule().changed());
  const QString last = shop.dialogs.messages().back().text;
  QVERIFY2(last.contains(QStringLiteral("sif20076.dat")), qPrintable(last));
  QVERIFY2(last.endsWith(QStringLiteral("保存しないまま閉じますか？")), qPrintable(last));

  QVERIFY(QDir().rmdir(shop.path(kDept, QStringLiteral("sif20076.dat"))));
  shop.dialogs.answer(Answer::Yes);
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QCOMPARE(rowOf(shop.month(), 1)->day(1).kindId, 11);
}

// 締め日 asks first (Cancel opens nothing); after the window the chart is
// read again at the current month, with the hourly panel shown again.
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
  for (QPushButton* b : w.hourlyPanel()->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("×")) b->click();
  QVERIFY(w.hourlyPanel()->isHidden());
  closeModal();
  QTest::mouseClick(w.closingDayButton(), Qt::LeftButton);
  QVERIFY(opened);
  QVERIFY(!w.hourlyPanel()->isHidden());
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

// 新規名簿登録者の追加: the save question (the plan is saved), the employee
// window on a new employee, the roster question (はい writes meibo.dat), and
// the period read again with the newcomer's row.
void TstShiftWindow::newEmployeeThroughTheEmployeeWindow() {
  qputenv("KOTORI_SHARE", perstest::fixtures().toUtf8());
  Shop shop;
  masters::BankDatabase banks(shop.base.filePath(QStringLiteral("db2.sqlite")),
                              shop.base.filePath(QStringLiteral("no-seed.sqlite")), QStringLiteral("ShiftNew"));
  ShiftWindow w(shop.shared, shop.dialogs);
  w.setBankDatabase(&banks);
  w.open();
  const int rowsBefore = w.schedule().rowCount();
  w.paletteButton(0)->click();
  w.clickCell(9, w.dayGridColumn(3));  // 早, pending
  std::int32_t plannedId = -1;
  for (const auto& r : w.schedule().period().rows)
    if (w.personGridRow(w.schedule().period().rowOf(r.employeeId)) == 9) plannedId = r.employeeId;
  QVERIFY(plannedId >= 0);
  bool shownNew = false;
  w.setModalRunner([&](QDialog& d) {
    auto* pers = qobject_cast<masters::gui::EmployeeWindow*>(&d);
    QVERIFY(pers);
    shownNew = pers->shownIndex() == shop.shared.employees.count() - 1;
    perstest::type(pers, QStringLiteral("Text1_55"), QStringLiteral("新人"));
    pers->close();
  });
  shop.dialogs.answer(Answer::Yes);  // 保存確認: the plan is saved
  shop.dialogs.answer(Answer::Yes);  // 名簿のデータの変更を保存しますか
  QTest::mouseClick(w.newEmployeesButton(), Qt::LeftButton);
  QVERIFY(shownNew);
  QCOMPARE(shop.dialogs.messageTexts().back(), QStringLiteral("名簿のデータの変更を保存しますか"));
  files::EmployeeTable t;
  QVERIFY(files::readEmployees(shop.shared.folder, kDept, t).ok());
  QCOMPARE(t.employees.back().name, QStringLiteral("新人"));
  QCOMPARE(w.schedule().rowCount(), rowsBefore + 1);
  QVERIFY(!w.schedule().changed());
  // The plan as saved, read again, on the person it was put on.
  const ui::GridModel& m = w.grid()->model();
  const int row = w.personGridRow(w.schedule().period().rowOf(plannedId));
  QCOMPARE(m.text(row, w.dayGridColumn(3)), QStringLiteral("早"));
  QCOMPARE(m.text(w.personGridRow(w.schedule().period().rowOf(t.employees.back().id)), 0), QStringLiteral("新人()"));
}

// 新規名簿登録者の追加 with a reading typed but no name: the window says the
// name is needed and takes the record back with its ID; nothing was
// changed, so the roster question does not come and neither meibo.dat nor
// ttid.dat is written.
void TstShiftWindow::aNamelessNewEmployeeIsNotStored() {
  qputenv("KOTORI_SHARE", perstest::fixtures().toUtf8());
  Shop shop;
  shop.shared.idCounters.employee = 7;
  masters::BankDatabase banks(shop.base.filePath(QStringLiteral("db2.sqlite")),
                              shop.base.filePath(QStringLiteral("no-seed.sqlite")), QStringLiteral("ShiftNameless"));
  ShiftWindow w(shop.shared, shop.dialogs);
  w.setBankDatabase(&banks);
  w.open();
  const int rowsBefore = w.schedule().rowCount();
  const QString meibo = shop.path(kDept, QStringLiteral("meibo.dat"));
  const QString ttid = shop.shared.folder.rootFile(QStringLiteral("ttid.dat"));
  const QByteArray meiboBefore = fileBytes(meibo);
  const bool ttidBefore = QFile::exists(ttid);
  std::int32_t handedOut = 0;
  w.setModalRunner([&](QDialog& d) {
    auto* pers = qobject_cast<masters::gui::EmployeeWindow*>(&d);
    QVERIFY(pers);
    handedOut = shop.shared.idCounters.employee;
    pers->show();
    perstest::type(pers, QStringLiteral("Text1_0"), QStringLiteral("しんじん"));
    pers->findChild<QPushButton*>(QStringLiteral("Command9"))->click();  // 戻る
  });
  QTest::mouseClick(w.newEmployeesButton(), Qt::LeftButton);
  QVERIFY(handedOut > 7);
  QCOMPARE(shop.dialogs.messageTexts(), QStringList{masters::persTexts::kBlankName});
  QCOMPARE(shop.shared.idCounters.employee, 7);
  QCOMPARE(shop.shared.employees.count(), 4);
  QCOMPARE(fileBytes(meibo), meiboBefore);
  QCOMPARE(QFile::exists(ttid), ttidBefore);
  QCOMPARE(w.schedule().rowCount(), rowsBefore);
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

// 印刷: the print-method choice answered as a user does, then the print on
// a recording printer. The boxes' ticks go to the install settings (abc.dat
// at the exit) also when the dialog is cancelled; the half is asked for
// every method and names the days of each half for the closing day; the
// hourglass is up from the printer dialog's end to the document's end.
void TstShiftWindow::printChoice_data() {
  QTest::addColumn<int>("closing");
  QTest::addColumn<bool>("storedTimes");
  QTest::addColumn<bool>("storedHalf");
  QTest::addColumn<bool>("tickHalf");     // click シフト表を半月単位で印刷する
  QTest::addColumn<int>("method");        // -1: キャンセル
  QTest::addColumn<bool>("secondHalf");   // the answer when the half is asked
  QTest::addColumn<QString>("document");  // empty: nothing printed
  QTest::addColumn<QStringList>("drawn");
  QTest::addColumn<QStringList>("notDrawn");
  QTest::addColumn<QStringList>("tips");  // empty: the half not asked
  const QStringList calendarTips{QStringLiteral("1～15日までを印刷します"), QStringLiteral("16日から月末までを印刷します")};
  const QString chart = QStringLiteral("出勤表");
  QTest::newRow("chart, whole period")
      << 31 << false << false << false << 0 << false << chart
      << QStringList{QStringLiteral("本店  ：  2007 年  6 月の出勤表 1/ 1"), QStringLiteral(" 1"), QStringLiteral(" 30"),
                     QStringLiteral("遅"), QStringLiteral("遅：遅番.   分：分割.   休：休み.   ")}
      << QStringList{QStringLiteral("13:00～22:00")} << QStringList{};
  QTest::newRow("half ticked here, first half")
      << 31 << false << false << true << 0 << false << chart
      << QStringList{QStringLiteral(" 15"), QStringLiteral("遅")} << QStringList{QStringLiteral(" 16")} << calendarTips;
  QTest::newRow("half stored, second half")
      << 31 << false << true << false << 0 << true << chart << QStringList{QStringLiteral(" 16"), QStringLiteral(" 30")}
      << QStringList{QStringLiteral(" 15"), QStringLiteral("遅")} << calendarTips;
  QTest::newRow("times stored: half forced, planned times")
      << 31 << true << false << false << 0 << false << chart << QStringList{QStringLiteral("13:00～22:00")}
      << QStringList{QStringLiteral("遅"), QStringLiteral(" 16")} << calendarTips;
  QTest::newRow("closing day 20: the halves' real dates")
      << 20 << false << true << false << 0 << true << chart
      << QStringList{QStringLiteral("本店  ：  2007 年  5 月～ 6 月の出勤表 1/ 1"), QStringLiteral(" 5"), QStringLiteral(" 20")}
      << QStringList{QStringLiteral(" 4"), QStringLiteral(" 21")}
      << QStringList{QStringLiteral("5月21日～6月4日までを印刷します"), QStringLiteral("6月5日から6月20日までを印刷します")};
  QTest::newRow("hourly table: the half still asked")
      << 31 << false << true << false << 1 << true << QStringLiteral("時間別集計表")
      << QStringList{QStringLiteral("本店  ：  2007 年  6 月の時間別集計表 1/ 1")} << QStringList{} << calendarTips;
  QTest::newRow("both: the dense chart and the table")
      << 31 << false << false << false << 2 << false << chart
      << QStringList{QStringLiteral("本店  ：  2007 年  6 月の出勤表 1/ 1"), QStringLiteral(" 時間別集計表 1/ 1")}
      << QStringList{} << QStringList{};
  QTest::newRow("cancel keeps the tick, prints nothing")
      << 31 << false << false << true << -1 << false << QString() << QStringList{} << QStringList{} << QStringList{};
}

void TstShiftWindow::printChoice() {
  QFETCH(int, closing);
  QFETCH(bool, storedTimes);
  QFETCH(bool, storedHalf);
  QFETCH(bool, tickHalf);
  QFETCH(int, method);
  QFETCH(bool, secondHalf);
  QFETCH(QString, document);
  QFETCH(QStringList, drawn);
  QFETCH(QStringList, notDrawn);
  QFETCH(QStringList, tips);
  Shop shop;
  if (closing != 31) shop.closingDay(closing);
  shop.shared.installInfo.shiftPrintTimes = storedTimes;
  shop.shared.installInfo.shiftPrintHalfMonth = storedHalf;
  shift::sessionPrintChoice().secondHalf = !secondHalf;
  ProbedPrinter printer;
  ShiftWindow w(shop.shared, shop.dialogs);
  w.setPrinter(&printer);
  w.open();
  w.paletteButton(1)->click();  // 遅 on the first day of the period for 青木
  w.clickCell(8, w.dayGridColumn(1));
  QStringList shownTips;
  bool halfBoxEnabled = true;
  w.setModalRunner([&](QDialog& d) {
    if (auto* half = qobject_cast<shift::HalfPeriodDialog*>(&d)) {
      shownTips = {half->firstButton()->toolTip(), half->secondButton()->toolTip()};
      rulewindows_test::saveShot(half, QStringLiteral("shift-print-half"));
      (secondHalf ? half->secondButton() : half->firstButton())->click();
      return;
    }
    auto* choice = qobject_cast<shift::PrintChoiceDialog*>(&d);
    QVERIFY(choice);
    QCOMPARE(choice->timesBox()->isChecked(), storedTimes);
    QCOMPARE(choice->halfPeriodBox()->isChecked(), storedTimes || storedHalf);
    halfBoxEnabled = choice->halfPeriodBox()->isEnabled();
    rulewindows_test::saveShot(choice, QStringLiteral("shift-print-choice"));
    if (tickHalf) choice->halfPeriodBox()->click();
    if (method < 0) choice->cancelButton()->click();
    else choice->methodButton(shift::PrintMethod(method))->click();
  });
  QTest::mouseClick(w.printButton(), Qt::LeftButton);
  QCOMPARE(halfBoxEnabled, !storedTimes);
  QCOMPARE(shownTips, tips);
  QCOMPARE(shop.shared.installInfo.shiftPrintTimes, storedTimes);
  QCOMPARE(shop.shared.installInfo.shiftPrintHalfMonth, storedTimes || storedHalf || tickHalf);
  if (!tips.isEmpty()) QCOMPARE(shift::sessionPrintChoice().secondHalf, secondHalf);
  if (document.isEmpty()) {
    QCOMPARE(printer.rec.jobs, 0);
    QVERIFY(shop.dialogs.messages().empty());
    return;
  }
  QCOMPARE(printer.rec.documentName, document);
  QVERIFY(printer.rec.ended);
  QCOMPARE(printer.rec.pageCount(), 1);
  QCOMPARE(shop.dialogs.messageTexts(), QStringList{ui::kLandscapeReminder});
  for (const QString& t : drawn) QVERIFY2(printer.drew(t), qPrintable(t));
  for (const QString& t : notDrawn) QVERIFY2(!printer.drew(t), qPrintable(t));
  QVERIFY(!printer.busyAtDialog);
  QVERIFY(printer.busyAtEnd);
  QVERIFY(!ProbedPrinter::busy());
  QVERIFY(w.schedule().changed());  // printing leaves the plan pending
}

// The panels' 印刷: each prints its own table from the grids as they stand;
// a cancelled printer dialog prints nothing and says nothing.
void TstShiftWindow::panelPrints_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<QString>("document");
  QTest::addColumn<QString>("heading");
  QTest::newRow("per employee (Command24)") << 0 << QStringLiteral("人別出勤集計表")
                                            << QStringLiteral("本店  ：  2007 年  6 月の人別出勤集計表 1/ 1");
  QTest::newRow("daily (Command26)") << 1 << QStringLiteral("日別出勤集計表")
                                     << QStringLiteral("本店  ：  2007 年  6 月の日別出勤集計表 1/ 1");
  QTest::newRow("hours and pay (Command34)") << 2 << QStringLiteral("出勤時間と単純給料")
                                             << QStringLiteral("本店  ：  2007 年  6 月の出勤時間と単純給料 1/ 1");
  QTest::newRow("hourly (Command31)") << 3 << QStringLiteral("時間別集計表")
                                      << QStringLiteral("本店  ：  2007 年  6 月の時間別集計表 1/ 1");
}

void TstShiftWindow::panelPrints() {
  QFETCH(int, button);
  QFETCH(QString, document);
  QFETCH(QString, heading);
  Shop shop;
  ProbedPrinter printer;
  ShiftWindow w(shop.shared, shop.dialogs);
  w.setPrinter(&printer);
  w.open();
  w.paletteButton(1)->click();
  w.clickCell(8, w.dayGridColumn(4));
  QPushButton* const buttons[] = {w.personPrintButton(), w.dailyPrintButton(), w.estimatePrintButton(),
                                  w.hourlyPrintButton()};
  buttons[button]->click();
  QCOMPARE(printer.rec.documentName, document);
  QVERIFY(printer.rec.ended);
  QVERIFY(printer.rec.pageCount() >= 1);
  QVERIFY2(printer.drew(heading), qPrintable(printer.rec.pages.front().join(QLatin1Char('\n'))));
  QVERIFY(printer.busyAtEnd && !ProbedPrinter::busy());

  printer.rec.simulate(ui::RecordingPrinter::Outcome::Cancel);
  const int messages = int(shop.dialogs.messages().size());
  buttons[button]->click();
  QCOMPARE(printer.rec.jobs, 2);
  QCOMPARE(int(shop.dialogs.messages().size()), messages + 1);  // the reminder only
  QVERIFY(!ProbedPrinter::busy());
}

// The five CSV buttons write their grids as they stand, every line led by a
// comma; the hourly file starts with its title line and puts 日 after the
// cells of its first row. The whole bytes of the per-employee file.
void TstShiftWindow::csvExports_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<QStringList>("firstLines");
  QStringList days;
  for (int d = 1; d <= 30; ++d) days << QString::number(d);
  QStringList hourDays;
  for (const QString& d : days) hourDays << d + QStringLiteral("日");
  QTest::newRow("the chart (csvﾌｧｲﾙ作成)")
      << 0 << QStringList{QStringLiteral(",,,") + days.join(QLatin1Char(',')) + QStringLiteral(",,早,遅,計"),
                          QStringLiteral(",,,") + QStringList(30, QStringLiteral("月")).join(QLatin1Char(','))};
  QTest::newRow("per employee") << 1 << QStringList{QStringLiteral(",,早,遅,分,休"), QStringLiteral(",青木(),0,1,0,0"),
                                                    QStringLiteral(",社員2(),0,0,0,0"), QStringLiteral(",社員3(),0,0,0,0"),
                                                    QString(), QString()};
  QTest::newRow("daily") << 2 << QStringList{QStringLiteral(",勤務項目,") + days.join(QLatin1Char(',')),
                                             QStringLiteral(",早番") + QString(QStringLiteral(",0")).repeated(30)};
  QTest::newRow("hourly")
      << 3 << QStringList{QStringLiteral(" 2007 年  6 月の時間別集計表"),
                          QStringLiteral(",日,") + hourDays.join(QLatin1Char(',')) + QStringLiteral(",日,合計日"),
                          QStringLiteral(", 0時～ 1時") + QString(QStringLiteral(",0")).repeated(30) + QStringLiteral(",,0")};
  QTest::newRow("hours and pay") << 4 << QStringList{QStringLiteral(
                                             ",,労働時間,外出時間,差引時間,出勤日数,時給(算出),基本給,交通費,他手当て")};
}

void TstShiftWindow::csvExports() {
  QFETCH(int, button);
  QFETCH(QStringList, firstLines);
  Shop shop;
  ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.paletteButton(1)->click();
  w.clickCell(8, w.dayGridColumn(4));
  // The weekday row reads 金 土 日 月 …: check only that the days are there.
  if (button == 0) firstLines.removeLast();
  QPushButton* const buttons[] = {w.csvButton(), w.personCsvButton(), w.dailyCsvButton(), w.hourlyCsvButton(),
                                  w.estimateCsvButton()};
  const QString file = shop.base.filePath(QStringLiteral("出力.csv"));
  shop.dialogs.choose(file);
  buttons[button]->click();
  QCOMPARE(shop.dialogs.messageTexts(), QStringList{ui::kExportDone});
  QCOMPARE(shop.dialogs.log.front().filter, ui::kCsvFilter);
  const QByteArray bytes = fileBytes(file);
  const QStringList lines = cp932::decodeLossy(bytes).split(QStringLiteral("\r\n"));
  QCOMPARE(lines.mid(0, firstLines.size()), firstLines);
  for (int i = 1; i < lines.size() - 2; ++i) QVERIFY2(lines[i].startsWith(QLatin1Char(',')), qPrintable(lines[i]));
  QVERIFY(bytes.endsWith("\r\n\r\n"));
  if (button == 1) {
    QCOMPARE(bytes, cp932::encode(firstLines.join(QStringLiteral("\r\n"))));
    // Again to the same name: asked whether to overwrite; a file that cannot
    // be written is named in Japanese.
    shop.dialogs.choose(file).answer(Answer::Yes);
    buttons[button]->click();
    QCOMPARE(shop.dialogs.messageTexts().mid(1),
             (QStringList{ui::kOverwriteQuestion, ui::kExportDone}));
    shop.dialogs.choose(shop.base.filePath(QStringLiteral("ない/出力.csv")));
    buttons[button]->click();
    QCOMPARE(shop.dialogs.messageTexts().back(), ui::kWriteFailure);
  }
}

// A double-click on a name: the save question first (the plan is saved),
// then the employee window; an edit brings 名簿のデータの変更を保存しますか:
// はい writes meibo.dat and ttid.dat, いいえ reads meibo.dat again. Either way
// the same department and month are read again, not the current month.
void TstShiftWindow::employeeWindowFromName_data() {
  QTest::addColumn<bool>("keep");
  QTest::newRow("yes keeps the edit") << true;
  QTest::newRow("no drops it") << false;
}

void TstShiftWindow::employeeWindowFromName() {
  QFETCH(bool, keep);
  qputenv("KOTORI_SHARE", perstest::fixtures().toUtf8());
  Shop shop;
  masters::BankDatabase banks(shop.base.filePath(QStringLiteral("db2.sqlite")),
                              shop.base.filePath(QStringLiteral("no-seed.sqlite")), QStringLiteral("ShiftPers"));
  shop.shared.idCounters.employee = 77;
  const QByteArray meiboBefore = fileBytes(shop.path(kDept, QStringLiteral("meibo.dat")));
  const QByteArray ttidBefore = fileBytes(shop.shared.folder.rootFile(QStringLiteral("ttid.dat")));
  ShiftWindow w(shop.shared, shop.dialogs);
  w.setBankDatabase(&banks);
  w.open();
  QTest::mouseClick(w.nextMonthButton(), Qt::LeftButton);
  QCOMPARE(w.month(), 7);
  w.paletteButton(0)->click();
  w.clickCell(9, w.dayGridColumn(2));  // 早 for 社員2 on 2 July, pending
  std::int32_t shownId = 0;
  w.setModalRunner([&](QDialog& d) {
    auto* pers = qobject_cast<masters::gui::EmployeeWindow*>(&d);
    QVERIFY(pers);
    shownId = shop.shared.employees.employees[std::size_t(pers->shownIndex())].id;
    perstest::type(pers, QStringLiteral("Text1_55"), QStringLiteral("鈴木"));
    pers->close();
  });
  shop.dialogs.answer(Answer::Yes);                    // 保存確認: the plan is saved
  shop.dialogs.answer(keep ? Answer::Yes : Answer::No);  // 名簿のデータの変更を保存しますか
  w.clickCell(9, 0);
  w.doubleClickCell(9, 0);
  QCOMPARE(shownId, 2);
  const auto asked = shop.dialogs.messages();
  QCOMPARE(int(asked.size()), 2);
  QCOMPARE(asked[1].text, QStringLiteral("名簿のデータの変更を保存しますか"));
  QCOMPARE(asked[1].title, QStringLiteral("確認"));
  QVERIFY(asked[1].buttons == ui::Dialogs::Buttons::YesNo);
  QVERIFY(asked[1].icon == ui::Dialogs::Icon::Question);
  QCOMPARE(w.month(), 7);
  QVERIFY(!w.schedule().changed());
  const ui::GridModel& m = w.grid()->model();
  const int row = w.personGridRow(w.schedule().period().rowOf(2));
  QCOMPARE(m.text(row, w.dayGridColumn(2)), QStringLiteral("早"));  // as saved, read again
  QCOMPARE(m.text(row, 0), keep ? QStringLiteral("鈴木()") : QStringLiteral("社員2()"));
  files::EmployeeTable onDisk;
  QVERIFY(files::readEmployees(shop.shared.folder, kDept, onDisk).ok());
  QCOMPARE(onDisk.employees[1].name, keep ? QStringLiteral("鈴木") : QStringLiteral("社員2"));
  if (!keep) QCOMPARE(fileBytes(shop.path(kDept, QStringLiteral("meibo.dat"))), meiboBefore);
  QCOMPARE(shop.shared.employees.employees[1].name, onDisk.employees[1].name);
  files::IdCounters ids;
  if (keep) {
    QVERIFY(files::readIdCounters(shop.shared.folder, ids).ok());
    QCOMPARE(ids.employee, 77);
  } else {
    QCOMPARE(fileBytes(shop.shared.folder.rootFile(QStringLiteral("ttid.dat"))), ttidBefore);
  }

  // Cancel to the save question opens nothing.
  w.clickCell(8, w.dayGridColumn(3));
  shownId = 0;
  shop.dialogs.answer(Answer::Cancel);
  w.clickCell(8, 0);
  w.doubleClickCell(8, 0);
  QCOMPARE(shownId, 0);
  QVERIFY(w.schedule().changed());
}

// 備考表示: the remarks of the person clicked last, the stored line breaks
// shown as such; a person without remarks empties the panel.
void TstShiftWindow::remarksOfTheClickedPerson() {
  Shop shop;
  files::EmployeeTable t;
  QVERIFY(files::readEmployees(shop.shared.folder, kDept, t).ok());
  t.employees[1].memos[files::Remarks] = QStringLiteral("明日∨∧休み");
  QVERIFY(files::writeEmployees(shop.shared.folder, kDept, t).ok);
  ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  w.resize(1280, 800);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(!w.remarksPanel()->isVisible());
  w.clickCell(9, 0);
  QTest::mouseClick(w.remarksButton(), Qt::LeftButton);
  QVERIFY(w.remarksPanel()->isVisible());
  QCOMPARE(w.remarksLabel()->text(), QStringLiteral("明日\r\n休み"));
  w.clickCell(3, w.dayGridColumn(2));  // a summary row: the remarks stay
  QCOMPARE(w.remarksLabel()->text(), QStringLiteral("明日\r\n休み"));
  w.clickCell(8, w.dayGridColumn(2));
  QCOMPARE(w.remarksLabel()->text(), QString());
}

// The hidden タイムカード button opens the second timecard form on the
// loaded period; when it closes the ID counters are written to ttid.dat,
// unless a ttid.dat there cannot be read (it is left as it is).
void TstShiftWindow::timecard2WritesTheIdCounters() {
  for (const bool damaged : {false, true}) {
    Shop shop;
    shop.shared.idCounters.employee = 42;
    const QString ttid = shop.shared.folder.rootFile(QStringLiteral("ttid.dat"));
    if (damaged) {
      QFile f(ttid);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("x\r\ny\r\n");
    }
    const QByteArray before = fileBytes(ttid);
    ShiftWindow w(shop.shared, shop.dialogs);
    w.open();
    w.clickCell(9, 0);
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
      if (auto* form = qobject_cast<pay::Timecard2Window*>(QApplication::activeModalWidget())) {
        opened = true;
        form->close();
      }
    });
    w.timecardButton()->click();
    QVERIFY(opened);
    files::IdCounters ids;
    if (damaged) {
      QCOMPARE(fileBytes(ttid), before);
    } else {
      QVERIFY(files::readIdCounters(shop.shared.folder, ids).ok());
      QCOMPARE(ids.employee, 42);
    }
    QVERIFY(!w.schedule().changed());
  }
}

// Undo after a save brings back what the next save writes: leaving asks,
// and はい writes it. After the second timecard form, where a stamp was
// typed, there is nothing older to undo.
void TstShiftWindow::undoAfterASaveOrTheTimecard() {
  {
    Shop shop;
    ShiftWindow w(shop.shared, shop.dialogs);
    w.open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.clickCell(8, w.dayGridColumn(4));
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    QCOMPARE(rowOf(shop.month(), 1)->day(4).kindId, 11);
    QTest::mouseClick(w.undoButton(), Qt::LeftButton);
    QCOMPARE(w.grid()->model().text(8, w.dayGridColumn(4)), QString());
    shop.dialogs.answer(Answer::Yes);
    QTest::mouseClick(w.backButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY2(shop.dialogs.messageTexts().contains(QStringLiteral("本店のシフトの内容に変更があります。保存しますか？")),
             qPrintable(shop.dialogs.transcript()));
    const files::AttendanceMonth saved = shop.month();
    const files::AttendanceRow* aoki = rowOf(saved, 1);
    QVERIFY(!aoki || aoki->day(4).kindId == 0);
  }
  {
    Shop shop;
    ShiftWindow w(shop.shared, shop.dialogs);
    w.open();
    w.clickCell(8, w.dayGridColumn(4));
    QVERIFY(w.undoButton()->isEnabled());
    bool typed = false;
    QTimer::singleShot(0, [&typed] {
      if (auto* form = qobject_cast<pay::Timecard2Window*>(QApplication::activeModalWidget())) {
        pay::Timecard2Session& s = form->session();
        s.clickCell(6, 2);  // 5 June, 出勤 hour
        s.typeText(QStringLiteral("8"));
        s.pressKey(pay::CardKey::Right);
        typed = s.cellText(5, 0) == QStringLiteral("8");
        form->close();
      }
    });
    w.timecardButton()->click();
    QVERIFY(typed);
    QVERIFY(!w.undoButton()->isEnabled());
    QVERIFY(!w.schedule().canUndo());
    QVERIFY(w.schedule().changed());
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    const files::AttendanceMonth saved = shop.month();
    const files::AttendanceRow* aoki = rowOf(saved, 1);
    QVERIFY(aoki);
    QCOMPARE(aoki->day(5).clockInHour, 8);
    QCOMPARE(aoki->day(4).kindId, 11);
  }
}

// No department yet: the first-run set-up runs, and the department it
// registered is shown.
void TstShiftWindow::firstRunWithoutDepartments() {
  rulewindows_test::Office office({});
  int runs = 0;
  ShiftWindow w(office.shared, office.dialogs);
  w.setFirstRun([&] {
    ++runs;
    files::DeptList list;
    files::DeptRecord d;
    d.name = kDept;
    d.id = 2;
    list.records.push_back(d);
    office.shared.folder.ensureDeptFolder(kDept);
    QVERIFY(files::writeDeptList(office.shared.folder, list).ok);
  });
  w.open();
  QCOMPARE(runs, 1);
  QCOMPARE(w.departmentList()->count(), 1);
  QCOMPARE(w.windowTitle(), QStringLiteral("本店  ：  2007 年  6 月"));
}

QTEST_MAIN(TstShiftWindow)
#include "tst_shiftwindow.moc"
