// タイムカード as a manager works it: opened on 本店's first employee for
// June 2007, a stamp corrected by typing 930 into the grid, 再計算, 戻る with
// the save question answered Yes, and the month file read back; then
// 給料の確定 and 確定データの削除 with their messages.
#include "pay/gui/timecardwindow.h"
#include "files/clock.h"
#include "pay/stampexceptions.h"
#include "rulewindows_support.h"

#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/confirmedpay.h"
#include "files/employees.h"
#include "files/stamplog.h"
#include "files/timebands.h"
#include "pay/gui/stamphistorypanel.h"
#include "pay/paytexts.h"
#include "ui/qt/gridwidget.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace kotori;
using Answer = ui::Dialogs::Answer;

namespace {

// The fixture departments 本店 (month end) and 支店 (closing day 20) with
// bands, a pay day and an hourly wage of 1000 yen for 山田 花子.
struct Shop : rulewindows_test::Office {
  // The moment the marks and their questions take: 29 June 2007 at 23:00,
  // while the shift 山田 began at 22:00 (本店's open shift) goes on.
  files::SetClock present{QDateTime(QDate(2007, 6, 29), QTime(23, 0))};
  ~Shop() { pay::setPresentClock(nullptr); }
  Shop() : Office({QStringLiteral("本店"), QStringLiteral("支店")}) {
    pay::setPresentClock(&present);
    const QString from = QStringLiteral(KOTORI_FIXTURES "/period");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      const QString rel = QDir(from).relativeFilePath(f);
      if (!rel.contains(QLatin1Char('/'))) continue;
      const QString to = shared.folder.dataRoot() + QLatin1Char('/') + rel;
      QFile::remove(to);
      QFile::copy(f, to);
    }
    for (const QString& dept : {QStringLiteral("本店"), QStringLiteral("支店")}) {
      files::TimeBandSettings bands;
      const std::int16_t starts[5] = {3, 6, 9, 18, 22};
      for (std::size_t b = 0; b < 5; ++b) bands.bandStartHours[b] = starts[b];
      bands.overtimeThreshold = 1.0;
      files::writeTimeBands(shared.folder, dept, bands);
      files::writePayDay(shared.folder, dept, files::PayDaySetting{25, 0});
      files::EmployeeTable t;
      files::readEmployees(shared.folder, dept, t);
      t.employees[0].wages = {files::WageEntry{2000, 1, 1, 1000}};
      t.employees[0].allowances[0] = QStringLiteral("500");
      files::writeEmployees(shared.folder, dept, t);
    }
    shared.today = QDate(2007, 6, 10);
  }
  files::AttendanceRow juneRow() const {
    files::AttendanceMonth m;
    files::readAttendanceMonth(files::attendancePath(shared.folder, QStringLiteral("本店"), 2007, 6), m);
    for (const files::AttendanceRow& r : m.rows)
      if (r.employeeId == 1) return r;
    return {};
  }
};

void clickCell(pay::TimecardWindow& w, int row, int col) {
  ui::qt::GridWidget* g = w.grid();
  g->ensureVisible(row, col);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
}

}  // namespace

class TstTimecardWindow : public QObject {
  Q_OBJECT

 private slots:
  void correctRecomputeAndSave();
  void fullWidthTypingIsRead();
  void aMissingStampReadsByItsName();
  void confirmAndDelete();
  void historyAndCaptions();
  void looksAtTwoScreenSizes();
};

void TstTimecardWindow::correctRecomputeAndSave() {
  Shop shop;
  pay::TimecardWindow w(shop.shared, shop.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.windowTitle(), QStringLiteral("山田 花子 さんのタイムカード：  2007 年  6 月のタイムカード"));
  QCOMPARE(w.employeeList()->currentText(), QStringLiteral("山田 花子"));
  const ui::GridModel& m = w.grid()->model();
  QCOMPARE(m.rowCount(), 32);
  QCOMPARE(m.text(2, 0), QStringLiteral(" 6月 1日"));
  QCOMPARE(m.text(4, 1), QStringLiteral("日"));
  QCOMPARE(m.foreColor(4, 1), ui::gridRgb(255, 0, 0));  // 3 June, a Sunday
  QCOMPARE(m.text(5, 2), QStringLiteral("9"));
  QCOMPARE(w.daysWorkedLabel()->text(), QStringLiteral("3"));
  QCOMPARE(w.wageTotalLabel()->text(), QStringLiteral("19416"));

  // 11 June: 9:30 to 17:30, typed.
  clickCell(w, 12, 2);
  QTest::keyClicks(w.grid(), QStringLiteral("930"));
  clickCell(w, 12, 8);
  QTest::keyClicks(w.grid(), QStringLiteral("1730"));
  QCOMPARE(m.text(12, 2), QStringLiteral("9"));
  QCOMPARE(m.text(12, 3), QStringLiteral("30"));
  QCOMPARE(m.backColor(12, 3), ui::gridRgb(255, 128, 0));
  QCOMPARE(w.daysWorkedLabel()->text(), QStringLiteral("3"));  // not before 再計算
  QTest::mouseClick(w.recomputeButton(), Qt::LeftButton);
  QCOMPARE(w.daysWorkedLabel()->text(), QStringLiteral("4"));
  QCOMPARE(w.wageTotalLabel()->text(), QStringLiteral("27416"));
  QCOMPARE(w.totalLabel(2)->text(), QStringLiteral("2000"));  // 500 a day × 4

  // Cancel stays with the correction; Yes saves it.
  shop.dialogs.answer(Answer::Cancel);
  QTest::mouseClick(w.nextMonthButton(), Qt::LeftButton);
  QVERIFY(w.windowTitle().contains(QStringLiteral(" 6 月")));
  QCOMPARE(m.text(12, 3), QStringLiteral("30"));
  shop.dialogs.answer(Answer::Yes);
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QVERIFY2(shop.dialogs.allScripted(), qPrintable(shop.dialogs.transcript()));
  const files::AttendanceRow r = shop.juneRow();
  QCOMPARE(int(r.day(11).clockInHour), 9);
  QCOMPARE(int(r.day(11).clockInMinute), 30);
  QCOMPARE(int(r.day(11).clockOutHour), 17);
  QVERIFY(r.day(11).editedFlags[1]);
  QCOMPARE(int(r.day(4).clockOutHour), 18);  // the rest as it was
  QCOMPARE(shop.shared.workMonth, 6);
}

// With the input method on, a Japanese keyboard types full-width digits:
// a stamp the input method commits into the grid lands in its cells, and a
// full-width 交通費 counts as its half-width figure. The pay boxes and the
// grid start with the input method off.
void TstTimecardWindow::fullWidthTypingIsRead() {
  Shop shop;
  pay::TimecardWindow w(shop.shared, shop.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const ui::GridModel& m = w.grid()->model();
  QVERIFY(!static_cast<QWidget*>(w.grid())->inputMethodQuery(Qt::ImEnabled).toBool());

  clickCell(w, 12, 2);
  QInputMethodEvent composing(QStringLiteral("９３"), {});
  QApplication::sendEvent(w.grid(), &composing);
  QCOMPARE(m.text(12, 2), QStringLiteral("0"));  // composing text shows nothing
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("９３０"));
  QApplication::sendEvent(w.grid(), &commit);
  QCOMPARE(m.text(12, 2), QStringLiteral("9"));
  QCOMPARE(m.text(12, 3), QStringLiteral("30"));

  QLineEdit* fare = w.amountBox(pay::TimecardSession::Field::Allowance, 0);
  QVERIFY(!fare->testAttribute(Qt::WA_InputMethodEnabled));
  QVERIFY(!w.amountBox(pay::TimecardSession::Field::Deduction, 3)->testAttribute(Qt::WA_InputMethodEnabled));
  QTest::mouseClick(w.recomputeButton(), Qt::LeftButton);
  const auto typeFare = [&](const QString& text) {
    fare->setFocus();
    fare->selectAll();
    // One key event with the whole text, as a paste or a committed input method gives it.
    QTest::sendKeyEvent(QTest::Click, fare, Qt::Key_unknown, text, Qt::NoModifier);
    return std::pair{fare->text(), w.totalLabel(2)->text() + u'|' + w.totalLabel(4)->text()};
  };
  const auto half = typeFare(QStringLiteral("600"));
  QVERIFY2(half.second.startsWith(QStringLiteral("2400|")), qPrintable(half.second));  // 600 a day × 4
  const auto full = typeFare(QStringLiteral("７００"));
  QCOMPARE(full.first, QStringLiteral("700"));
  QCOMPARE(typeFare(QStringLiteral("６００")), half);
}

// The 4th's clock-out typed away: the day is marked, "※" after its date and
// the stamp's name in its cells in the mark's dark red on the light red;
// typed back, the time shows again.
void TstTimecardWindow::aMissingStampReadsByItsName() {
  Shop shop;
  pay::TimecardWindow w(shop.shared, shop.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const ui::GridModel& m = w.grid()->model();
  clickCell(w, 5, 8);
  QTest::keyClicks(w.grid(), QStringLiteral("0"));
  QCOMPARE(m.text(5, 0), QStringLiteral(" 6月 4日※"));
  QCOMPARE(m.text(5, 2), QStringLiteral("9"));
  QCOMPARE(m.text(5, 8), QStringLiteral("退出"));
  QCOMPARE(m.text(5, 9), QStringLiteral("なし"));
  QCOMPARE(m.foreColor(5, 9), 0xFF000000u | pay::kMissingStampInk);
  QCOMPARE(m.backColor(5, 9), 0xFF000000u | pay::kOddStampsColour);
  QCOMPARE(m.foreColor(5, 2), ui::gridRgb(0, 0, 0));
  rulewindows_test::saveShot(&w, QStringLiteral("timecard-marked"));
  clickCell(w, 5, 8);
  QTest::keyClicks(w.grid(), QStringLiteral("18"));
  QCOMPARE(m.text(5, 0), QStringLiteral(" 6月 4日"));
  QCOMPARE(m.text(5, 8), QStringLiteral("18"));
  QCOMPARE(m.text(5, 9), QStringLiteral("0"));
}

void TstTimecardWindow::confirmAndDelete() {
  Shop shop;
  pay::TimecardWindow w(shop.shared, shop.dialogs);
  w.open();
  w.show();
  const QString net = w.totalLabel(7)->text();
  QVERIFY(!net.isEmpty());
  shop.dialogs.answer(Answer::Ok).answer(Answer::Ok);
  QTest::mouseClick(w.confirmButton(), Qt::LeftButton);
  QCOMPARE(shop.dialogs.messageTexts(),
           (QStringList{pay::confirmTexts::kConfirmed, pay::confirmTexts::kShowsConfirmed}));
  QVERIFY(w.session().showingConfirmed());
  QCOMPARE(w.totalLabel(7)->text(), net);
  files::ConfirmedPayMonth book;
  const QString path = files::confirmedPayPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6);
  QVERIFY(files::readConfirmedPays(path, book).ok());
  QCOMPARE(book.count(), 1);
  QCOMPARE(QString::number(book.records[0].netPay), net);

  shop.dialogs.answer(Answer::Yes).answer(Answer::Ok);
  QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
  QCOMPARE(shop.dialogs.messageTexts().mid(2), (QStringList{pay::confirmTexts::kDeleteQuestion, pay::confirmTexts::kDeleted}));
  QVERIFY(!w.session().showingConfirmed());
  QVERIFY(files::readConfirmedPays(path, book).ok());
  QCOMPARE(book.count(), 0);
  QVERIFY2(shop.dialogs.allScripted(), qPrintable(shop.dialogs.transcript()));
  w.close();
}

// タイムカード履歴表示 lays the logged stamps over the grid; 移行 puts them
// into the card; a renamed caption reaches misena.dat when the window closes.
void TstTimecardWindow::historyAndCaptions() {
  Shop shop;
  files::StampLog log;
  log.entries = {{1, 0.0, 11, 9, 0, 0}, {1, 0.0, 11, 17, 30, 3}, {3, 0.0, 11, 8, 0, 0}};
  QVERIFY(files::writeStampLog(files::stampLogPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6), log).ok);
  pay::TimecardWindow w(shop.shared, shop.dialogs);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(!w.historyPanel()->isVisible());
  QCOMPARE(w.historyButton()->toolTip(), QStringLiteral("タイムカードを表示できます"));
  QTest::mouseClick(w.historyButton(), Qt::LeftButton);
  QVERIFY(w.historyPanel()->isVisible());
  QCOMPARE(w.historyPanel()->geometry(), w.grid()->geometry());
  const ui::GridModel& h = w.historyPanel()->grid()->model();
  QCOMPARE(h.rowCount(), 1 + 3 + 2);  // headings, three months, two stamps of 山田 花子
  QCOMPARE(h.text(0, 0), QStringLiteral("名前"));
  QCOMPARE(h.text(2, 2), QStringLiteral(" 2007年"));
  QCOMPARE(h.text(2, 3), QStringLiteral(" 6月"));
  QCOMPARE(h.text(4, 0), QStringLiteral("山田 花子"));
  QCOMPARE(h.text(4, 1), QStringLiteral("退出"));
  QCOMPARE(h.text(4, 4), QStringLiteral("30"));
  rulewindows_test::saveShot(&w, QStringLiteral("timecard-history"));

  shop.dialogs.answer(Answer::Ok);
  QTest::mouseClick(w.historyPanel()->copyButton(), Qt::LeftButton);
  const ui::GridModel& m = w.grid()->model();
  QCOMPARE(m.text(12, 2), QStringLiteral("9"));
  QCOMPARE(m.text(12, 9), QStringLiteral("30"));
  QCOMPARE(m.text(5, 2), QStringLiteral("0"));  // 4 June: not in the log
  QVERIFY(m.backColor(12, 2) != ui::gridRgb(255, 128, 0));
  QTest::mouseClick(w.historyPanel()->hideButton(), Qt::LeftButton);
  QVERIFY(!w.historyPanel()->isVisible());

  QLineEdit* caption = w.captionBox(0);
  QCOMPARE(caption->text(), QStringLiteral("手当て1"));
  caption->setFocus();
  caption->selectAll();
  rulewindows_test::typeText(caption, QStringLiteral("皆勤,手当"));
  QCOMPARE(caption->text(), QStringLiteral("皆勤,手当"));  // a caption keeps its commas

  shop.dialogs.answer(Answer::Yes);  // the copy changed the card: saved
  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QVERIFY2(shop.dialogs.allScripted(), qPrintable(shop.dialogs.transcript()));
  files::DeptList depts;
  QVERIFY(files::readDeptList(shop.shared.folder, depts).ok());
  QCOMPARE(depts.records[0].payItemNames[0], QStringLiteral("皆勤,手当"));
  QCOMPARE(depts.records[1].payItemNames[0], QStringLiteral("手当て1"));
  QCOMPARE(shop.shared.depts.payItemName(0, 0), QStringLiteral("皆勤,手当"));
  const files::AttendanceRow r = shop.juneRow();
  QCOMPARE(int(r.day(11).clockInHour), 9);
  QCOMPARE(int(r.day(11).clockOutMinute), 30);
  QCOMPARE(int(r.day(4).clockInHour), 0);
}

// The window at the two screen sizes the shops use: everything inside the
// window and nothing cut short, every day of the month in view, and on the
// large screen a wider window with wider day columns. KOTORI_SHOTS keeps the
// pictures.
void TstTimecardWindow::looksAtTwoScreenSizes() {
  Shop shop;
  int stampColumn = 0;
  for (const QSize screen : {QSize(1280, 800), QSize(1920, 1080)}) {
    pay::TimecardWindow w(shop.shared, shop.dialogs);
    w.open();
    w.fitTo(QRect(QPoint(0, 0), screen - QSize(0, 40)));  // less a task bar
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.width() <= screen.width());
    QVERIFY(w.height() <= screen.height() - 40);
    ui::qt::GridWidget* g = w.grid();
    const int lastRow = g->model().rowCount() - 1;
    QCOMPARE(lastRow, 31);
    QVERIFY2(g->rowTop(lastRow + 1) <= g->viewport()->height(), "every day of the month in view");
    QVERIFY(g->columnLeft(10) <= g->viewport()->width());
    QVERIFY(g->model().columnWidthTwips(2) > stampColumn);  // wider on the larger screen
    stampColumn = g->model().columnWidthTwips(2);
    for (QWidget* c : w.findChildren<QWidget*>()) {
      if (!c->isVisible() || c->parentWidget() != &w) continue;
      QVERIFY2(QRect(QPoint(0, 0), w.size()).contains(c->geometry()), qPrintable(c->objectName()));
    }
    for (QLabel* l : w.findChildren<QLabel*>())
      if (l->isVisible() && !l->wordWrap() && !l->text().isEmpty())
        QVERIFY2(l->width() >= l->sizeHint().width() - 1, qPrintable(l->text()));
    for (QPushButton* b : w.findChildren<QPushButton*>())
      if (b->isVisible()) QVERIFY2(b->width() >= b->sizeHint().width() - 1, qPrintable(b->text()));
    rulewindows_test::saveShot(&w, QStringLiteral("timecard-%1x%2").arg(screen.width()).arg(screen.height()));
    w.close();
  }
}

QTEST_MAIN(TstTimecardWindow)
#include "tst_timecardwindow.moc"
