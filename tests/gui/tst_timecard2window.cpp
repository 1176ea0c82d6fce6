// The second timecard form as the schedule opens it: 本店's June 2007
// period loaded, the form on 山田 花子, a stamp corrected by keys, 再計算,
// 給料の確定 and 確定データの削除 with their messages, and 戻る leaving the
// schedule's period changed and knowing it; the controls inside the group
// boxes show the window's bold Gothic.
#include "pay/gui/timecard2window.h"
#include "files/clock.h"
#include "pay/stampexceptions.h"
#include "rulewindows_support.h"
#include "windowfont_support.h"

#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/confirmedpay.h"
#include "files/employees.h"
#include "files/timebands.h"
#include "files/timecardsettings.h"
#include "pay/paydept.h"
#include "ui/exportflow.h"
#include "ui/printjob.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace kotori;
using Answer = ui::Dialogs::Answer;

namespace {

// The fixture department 本店 (month end) with bands, a pay day and an
// hourly wage of 1000 yen for 山田 花子, loaded as the schedule loads it.
struct Schedule : rulewindows_test::Office {
  pay::PayDepartment dept;
  files::EmployeeTable employees;
  pay::TimecardPeriod period;

  // The moment the marks and their questions take: 29 June 2007 at 23:00,
  // while the shift 山田 began at 22:00 (本店's open shift) goes on.
  files::SetClock present{QDateTime(QDate(2007, 6, 29), QTime(23, 0))};
  ~Schedule() { pay::setPresentClock(nullptr); }
  Schedule() : Office({QStringLiteral("本店")}) {
    pay::setPresentClock(&present);
    const QString from = QStringLiteral(KOTORI_FIXTURES "/period/本店");
    QDirIterator it(from, QDir::Files);
    while (it.hasNext()) {
      const QString f = it.next();
      const QString to = shared.folder.deptFile(QStringLiteral("本店"), QFileInfo(f).fileName());
      QFile::remove(to);
      QFile::copy(f, to);
    }
    files::TimeBandSettings bands;
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) bands.bandStartHours[b] = starts[b];
    bands.bandNames[0] = QStringLiteral("早朝A");
    files::writeTimeBands(shared.folder, QStringLiteral("本店"), bands);
    files::writePayDay(shared.folder, QStringLiteral("本店"), files::PayDaySetting{25, 0});
    files::EmployeeTable t;
    files::readEmployees(shared.folder, QStringLiteral("本店"), t);
    t.employees[0].wages = {files::WageEntry{2000, 1, 1, 1000}};
    t.employees[0].allowances[0] = QStringLiteral("500");
    files::writeEmployees(shared.folder, QStringLiteral("本店"), t);

    dept = pay::loadPayDepartment(shared.folder, QStringLiteral("本店"));
    employees = dept.roster;
    period = pay::loadPeriod(shared.folder, QStringLiteral("本店"), 2007, 6, dept.workClosingDay, employees);
  }
  pay::Timecard2Session::Setup setup(int row = 0) const {
    pay::Timecard2Session::Setup s;
    s.folder = shared.folder;
    s.dept = dept;
    s.workYear = 2007;
    s.workMonth = 6;
    s.currentRow = row;
    s.today = QDate(2007, 6, 10);
    return s;
  }
  files::ConfirmedPayMonth confirmed() const {
    files::ConfirmedPayMonth m;
    files::readConfirmedPays(files::confirmedPayPath(shared.folder, QStringLiteral("本店"), 2007, 6), m);
    return m;
  }
};

void clickCell(pay::Timecard2Window& w, int row, int col) {
  ui::qt::GridWidget* g = w.grid();
  g->ensureVisible(row, col);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
}

}  // namespace

class TstTimecard2Window : public QObject {
  Q_OBJECT

 private slots:
  void correctRecomputeConfirmAndClose();
  void fullWidthTypingIsRead();
  void shownWhole();
  void everyControlShowsTheWindowsFont();
  void hiddenPrintGroupPrintsOnPaper();
};

void TstTimecard2Window::correctRecomputeConfirmAndClose() {
  Schedule sch;
  pay::Timecard2Window w(sch.setup(), sch.period, sch.employees, sch.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.windowTitle(), QStringLiteral("山田 花子 さんのタイムカード：  2007 年  6 月のタイムカード"));
  QCOMPARE(w.entryList()->count(), 4);
  QCOMPARE(w.entryList()->itemText(2), QStringLiteral("削除者"));
  const ui::GridModel& m = w.grid()->model();
  QCOMPARE(m.rowCount(), 32);
  QCOMPARE(m.text(2, 0), QStringLiteral(" 6月 1日"));
  QCOMPARE(m.foreColor(4, 1), ui::gridRgb(255, 0, 0));  // 3 June, a Sunday
  QCOMPARE(m.text(5, 2), QStringLiteral("9"));
  QCOMPARE(m.backColor(5, 2), ui::gridRgb(192, 255, 192));
  QCOMPARE(w.daysWorkedLabel()->text(), QStringLiteral("3"));
  QCOMPARE(w.wageTotalLabel()->text(), QStringLiteral("19416"));
  QVERIFY(w.workHoursLabel()->text().startsWith(QLatin1Char(' ')));
  QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label11_0")) != nullptr);
  QVERIFY(w.roundingOption(0)->isChecked());

  // 11 June: 9:30 to 17:30, typed cell by cell with the arrow keys.
  clickCell(w, 12, 2);
  QTest::keyClicks(w.grid(), QStringLiteral("9"));
  QTest::keyClick(w.grid(), Qt::Key_Right);
  QTest::keyClicks(w.grid(), QStringLiteral("30"));
  clickCell(w, 12, 8);
  QTest::keyClicks(w.grid(), QStringLiteral("17"));
  QTest::keyClick(w.grid(), Qt::Key_Right);
  QTest::keyClicks(w.grid(), QStringLiteral("30"));
  QCOMPARE(m.text(12, 3), QStringLiteral("30"));
  QCOMPARE(m.backColor(12, 9), ui::gridRgb(255, 255, 0));
  QCOMPARE(w.daysWorkedLabel()->text(), QStringLiteral("3"));  // not before 再計算
  QTest::mouseClick(w.recomputeButton(), Qt::LeftButton);
  QCOMPARE(w.daysWorkedLabel()->text(), QStringLiteral("4"));
  QCOMPARE(w.wageTotalLabel()->text(), QStringLiteral("27416"));
  QCOMPARE(w.totalLabel(2)->text(), QStringLiteral("2000"));  // 500 a day × 4

  // A deduction typed with a comma: the box drops it and the totals follow.
  QLineEdit* deduction = w.amountBox(pay::Timecard2Session::Field::Deduction, 1);
  deduction->selectAll();
  QTest::keyClicks(deduction, QStringLiteral("1,000"));
  QCOMPARE(deduction->text(), QStringLiteral("1000"));
  QCOMPARE(w.totalLabel(3)->text(), QStringLiteral("1000"));
  QCOMPARE(sch.employees.employees[0].deductions[1], QStringLiteral("1000"));

  // 12 June typed without 再計算: 給料の確定 stores the grid as it stands,
  // and the form then shows what it stored.
  clickCell(w, 13, 2);
  QTest::keyClicks(w.grid(), QStringLiteral("9"));
  clickCell(w, 13, 8);
  QTest::keyClicks(w.grid(), QStringLiteral("17"));
  QCOMPARE(w.daysWorkedLabel()->text(), QStringLiteral("4"));
  sch.dialogs.answer(Answer::Ok);  // 確定データを作成しました
  QTest::mouseClick(w.confirmButton(), Qt::LeftButton);
  files::ConfirmedPayMonth book = sch.confirmed();
  QCOMPARE(book.count(), 1);
  QCOMPARE(int(book.records[0].daysWorked), 5);
  QCOMPARE(w.daysWorkedLabel()->text(), QStringLiteral("5"));
  QCOMPARE(w.totalLabel(2)->text(), QStringLiteral("2500"));
  QCOMPARE(QString::number(book.records[0].netPay), w.totalLabel(7)->text());
  QCOMPARE(int(book.records[0].stamps[11][1]), 30);
  sch.dialogs.answer(Answer::Yes).answer(Answer::Ok);  // 本当に削除しますか？, 確定データを削除しました
  QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
  QCOMPARE(sch.confirmed().count(), 0);

  QTest::mouseClick(w.roundingOption(1), Qt::LeftButton);
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QVERIFY2(sch.dialogs.allScripted(), qPrintable(sch.dialogs.transcript()));
  QCOMPARE(sch.dialogs.messageTexts(),
           (QStringList{pay::confirmTexts::kConfirmed, pay::confirmTexts::kDeleteQuestion, pay::confirmTexts::kDeleted}));
  QVERIFY(w.session().attendanceChanged());
  QVERIFY(w.session().employeesChanged());
  QCOMPARE(int(w.session().timeRounding()), 1);
  const files::AttendanceRow& r = sch.period.rows[std::size_t(sch.period.rowOf(1))];
  QCOMPARE(int(r.day(11).clockInHour), 9);
  QCOMPARE(int(r.day(11).clockOutMinute), 30);
  files::TimecardSettings tcdt;
  QVERIFY(files::readTimecardSettings(sch.shared.folder, tcdt).ok());
  QCOMPARE(int(tcdt.timeRounding), 1);
  // The month file itself waits for the schedule's save.
  files::AttendanceMonth june;
  files::readAttendanceMonth(files::attendancePath(sch.shared.folder, QStringLiteral("本店"), 2007, 6), june);
  for (const files::AttendanceRow& row : june.rows)
    if (row.employeeId == 1) QCOMPARE(int(row.day(11).clockInHour), 0);
}

// The form at the shops' small screen: every control inside the window,
// no label or button cut short. KOTORI_SHOTS keeps the picture.
// With the input method on: a committed "９３０" lands as 9 and 30, a
// full-width 交通費 reads as its half-width figure, and the pay boxes start
// with the input method off.
void TstTimecard2Window::fullWidthTypingIsRead() {
  Schedule sch;
  pay::Timecard2Window w(sch.setup(), sch.period, sch.employees, sch.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const ui::GridModel& m = w.grid()->model();
  clickCell(w, 12, 2);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("９３０"));
  QApplication::sendEvent(w.grid(), &commit);
  QCOMPARE(m.text(12, 2), QStringLiteral("9"));
  QCOMPARE(m.text(12, 3), QStringLiteral("30"));

  QLineEdit* fare = w.amountBox(pay::Timecard2Session::Field::Allowance, 0);
  QVERIFY(!fare->testAttribute(Qt::WA_InputMethodEnabled));
  const auto typeFare = [&](const QString& text) {
    fare->setFocus();
    fare->selectAll();
    QTest::sendKeyEvent(QTest::Click, fare, Qt::Key_unknown, text, Qt::NoModifier);
    return std::pair{fare->text(), w.totalLabel(2)->text() + u'|' + w.totalLabel(4)->text()};
  };
  const auto none = typeFare(QStringLiteral("0"));
  const auto half = typeFare(QStringLiteral("800"));
  QVERIFY(half.second != none.second);
  QCOMPARE(typeFare(QStringLiteral("７００")).first, QStringLiteral("700"));
  QCOMPARE(typeFare(QStringLiteral("８００")), half);
}

void TstTimecard2Window::shownWhole() {
  Schedule sch;
  pay::Timecard2Window w(sch.setup(), sch.period, sch.employees, sch.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(w.width() <= 1280);
  QVERIFY2(w.height() <= 800 - 40, qPrintable(QString::number(w.height())));
  for (QWidget* c : w.findChildren<QWidget*>()) {
    if (!c->isVisible() || c->parentWidget() != &w) continue;
    QVERIFY2(QRect(QPoint(0, 0), w.size()).contains(c->geometry()), qPrintable(c->objectName()));
  }
  for (QLabel* l : w.findChildren<QLabel*>())
    if (l->isVisible() && !l->wordWrap() && !l->text().isEmpty())
      QVERIFY2(l->width() >= l->sizeHint().width() - 1, qPrintable(l->text()));
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->isVisible()) QVERIFY2(b->width() >= b->sizeHint().width() - 1, qPrintable(b->text()));
  QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label10_5")) != nullptr, true);
  rulewindows_test::saveShot(&w, QStringLiteral("timecard2"));
  w.close();
}

// Every control that sets no font of its own, inside the group boxes too,
// shows the window's ＭＳ Ｐゴシック 9 point bold (its installed stand-in).
void TstTimecard2Window::everyControlShowsTheWindowsFont() {
  Schedule sch;
  pay::Timecard2Window w(sch.setup(), sch.period, sch.employees, sch.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(w.font().bold());
  const QStringList off = windowfont_test::controlsOffTheirFont(&w);
  QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
}

// The group 印刷 stays hidden; its buttons, clicked, print on paper (PDFs
// kept in KOTORI_SHOTS when that is set) and write the CSV.
void TstTimecard2Window::hiddenPrintGroupPrintsOnPaper() {
  Schedule sch;
  pay::Timecard2Window w(sch.setup(), sch.period, sch.employees, sch.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(w.printGroup());
  QCOMPARE(w.printGroup()->title(), QStringLiteral("印刷"));
  QVERIFY(!w.printGroup()->isVisible());
  const std::pair<QPushButton*, const char*> buttons[] = {
      {w.printCardButton(), "タイムカード印刷"}, {w.printSlipButton(), "明細表印刷"},
      {w.printBothButton(), "両方印刷"},         {w.printListButton(), "第2方式タイムカード印刷"},
      {w.csvButton(), "CSV"}};
  for (const auto& [b, caption] : buttons) QCOMPARE(b->text(), QString::fromUtf8(caption));

  struct Print {
    QPushButton* button;
    const char* name;
    QStringList messages;
  };
  const Print prints[] = {
      {w.printCardButton(), "timecard2-card", {ui::kPortraitReminder}},
      {w.printSlipButton(), "timecard2-slip", {ui::kPortraitReminder, pay::confirmTexts::kPrintQuestion}},
      {w.printBothButton(), "timecard2-both", {ui::kLandscapeReminder, pay::confirmTexts::kPrintQuestion}},
      {w.printListButton(), "timecard2-list", {}},
  };
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  for (const Print& p : prints) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QString::fromUtf8(p.name) + QStringLiteral(".pdf"));
    auto paper = ui::QtPrinter::toPdf(pdf);
    w.setPrinter(paper.get());
    sch.dialogs = ui::ScriptedDialogs();
    for (int i = 0; i < p.messages.size(); ++i) sch.dialogs.answer(i == 0 ? Answer::Ok : Answer::No);
    p.button->click();
    paper.reset();
    w.setPrinter(nullptr);
    QCOMPARE(sch.dialogs.messageTexts(), p.messages);
    QVERIFY2(QFileInfo(pdf).size() > 1000, p.name);
    if (!shots.isEmpty()) {
      QDir().mkpath(shots);
      const QString kept = shots + QLatin1Char('/') + QString::fromUtf8(p.name) + QStringLiteral(".pdf");
      QFile::remove(kept);
      QFile::copy(pdf, kept);
    }
  }

  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("card.csv"));
  sch.dialogs = ui::ScriptedDialogs();
  sch.dialogs.choose(csv).answer(Answer::Ok);
  w.csvButton()->click();
  QCOMPARE(sch.dialogs.messageTexts(), QStringList{ui::kExportDone});
  QVERIFY(QFileInfo(csv).size() > 1000);
  w.close();
}

QTEST_MAIN(TstTimecard2Window)
#include "tst_timecard2window.moc"
