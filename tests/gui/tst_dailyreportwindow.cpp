// 日報 as a new user works it: opened on today for 本店, the cash sales, a
// purchase from a supplier picked from the list, a bank deposit and the
// afternoon cash count typed, the totals, the balance and 現金誤差 following
// at once; the next day and back; 戻る with the save question answered Yes,
// and the month file read back. Then a damaged month file: named as the
// window opens and left as it was.
#include "daily/gui/dailyreportwindow.h"
#include "daily/gui/customerslipswindow.h"
#include "daily/monthlyreport.h"
#include "rulewindows_support.h"

#include "files/accountlists.h"
#include "files/dailyreport.h"
#include "files/menus.h"
#include "files/options.h"
#include "files/vouchers.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/stepper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QTimer>
#include <QtTest>

using namespace kotori;
using daily::DayList;
using Answer = ui::Dialogs::Answer;
using Sheet = daily::CashCounts::Sheet;

namespace {

// A rulewindows_test::Office with one department, 本店, whose bank account and two suppliers are
// written to its folder before a window opens on it. The supplier numbers 10 and 12 differ from
// their places in the list, so a saved entry shows which of the two was stored.
struct Shop : rulewindows_test::Office {
  Shop() : Office({QStringLiteral("本店")}) {
    files::DeptRecord& r = shared.depts.records[0];
    r.bankName = QStringLiteral("みずほ");
    r.branchName = QStringLiteral("新宿");
    r.accountNumber = QStringLiteral("1234567");
    files::writeDeptList(shared.folder, shared.depts);
    files::SupplierList suppliers;
    suppliers.suppliers = {{QStringLiteral("酒屋"), 10, 0}, {QStringLiteral("八百屋"), 12, 1}};
    files::writeSuppliers(shared.folder, suppliers);
  }
  // Reads June from disk afresh at each call, so the result is what the window has written so far,
  // not what it holds in memory.
  files::DailyReportMonth june() const {
    files::DailyReportMonth m;
    files::readDailyReportMonth(files::dailyReportPath(shared.folder, QStringLiteral("本店"), 2007, 6), m);
    return m;
  }
};

// Clicks a figure's label (on its tab) and types into the box it opens.
void typeFigure(daily::DailyReportWindow& w, int i, const QString& text) {
  // A QTabWidget shows one page at a time, so the page that holds the label has to be current
  // before the label can be clicked.
  for (int t = 0; t < w.tabs()->count(); ++t)
    if (w.tabs()->widget(t)->isAncestorOf(w.figureLabel(i))) w.tabs()->setCurrentIndex(t);
  QTest::mouseClick(w.figureLabel(i), Qt::LeftButton);
  // QVERIFY returns from this helper only. On a failure the test is marked failed, but the calling
  // slot goes on with its next step.
  QVERIFY(w.figureBox(i)->isVisible());
  QVERIFY(w.figureBox(i)->hasFocus());
  QTest::keyClicks(w.figureBox(i), text);
}

// The cell's rectangle is used in the viewport's coordinates, so the click goes to the viewport
// and not to the grid itself. Nothing is scrolled here: for a row that may be out of sight, the
// caller calls ensureVisible first.
void clickCell(ui::qt::GridWidget* g, int row, int col) {
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. Each slot builds its own Shop and
// window, so no typed figure or queued answer passes from one to the next.
class TstDailyReportWindow : public QObject {
  Q_OBJECT

 private slots:
  // One day carried through every step. The later figures rest on the earlier ones (the share on
  // the cash sales, the balance on top-up, purchase and deposit), so changing one typed amount
  // changes the expected values further down.
  void typeADayMoveAndSave() {
    Shop shop;
    daily::DailyReportWindow w(shop.shared, shop.dialogs);
    w.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("本店業務日報　　 2007年 6月 15日"));
    QCOMPARE(w.storeList()->currentText(), QStringLiteral("本店"));
    QCOMPARE(w.dateGroup()->dayBox()->text(), QStringLiteral("15"));
    QCOMPARE(w.dateGroup()->weekdayLabel()->text(), QStringLiteral("金"));
    QVERIFY(w.slipButton()->isEnabled());  // 詳細情報入力: the day's customer slips
    QVERIFY(w.backButton()->isEnabled());

    // The register's top-up from the reserve is the day's start cash.
    typeFigure(w, files::RegisterTopUp, QStringLiteral("30,000"));
    // The box drops the typed comma and keeps plain digits; the labels put the separators back.
    QCOMPARE(w.figureBox(files::RegisterTopUp)->text(), QStringLiteral("30000"));
    QCOMPARE(w.figureLabel(files::StartCash)->text(), QStringLiteral("30,000"));
    typeFigure(w, files::CashSales, QStringLiteral("120000"));
    QCOMPARE(w.figureLabel(files::TotalSales)->text(), QStringLiteral("120,000"));
    // The 15th is the month's only day with sales, so the running total equals the day's own.
    QCOMPARE(w.figureLabel(files::CumulativeSales)->text(), QStringLiteral("120,000"));
    // Enter goes on to the next box (カード売上).
    QTest::keyClick(w.figureBox(files::CashSales), Qt::Key_Return);
    QVERIFY(w.figureBox(files::CardSales)->hasFocus());
    QVERIFY(!w.figureBox(files::CashSales)->isVisible());
    QCOMPARE(w.figureLabel(files::CashSales)->text(), QStringLiteral("120,000"));

    // A petty-cash purchase from 八百屋, picked from the list.
    w.tabs()->setCurrentIndex(1);
    ui::qt::GridWidget* petty = w.listGrid(DayList::Petty);
    clickCell(petty, 1, 0);
    QVERIFY(w.picker(DayList::Petty)->isVisible());
    // An empty choice stands before the two suppliers. Two presses of Down therefore pass 酒屋 and
    // stop on 八百屋.
    QCOMPARE(w.picker(DayList::Petty)->count(), 3);
    QTest::keyClick(w.picker(DayList::Petty), Qt::Key_Down);
    QTest::keyClick(w.picker(DayList::Petty), Qt::Key_Down);
    QCOMPARE(petty->model().text(1, 0), QStringLiteral("八百屋"));
    QCOMPARE(petty->model().rowCount(), 3);  // a new empty entry row
    // The picker keeps to its cell (金額 beside it stays in sight), and Enter closes it.
    QVERIFY(w.picker(DayList::Petty)->geometry().right() < petty->cellRect(1, 1).left());
    QTest::keyClick(w.picker(DayList::Petty), Qt::Key_Return);
    QVERIFY(!w.picker(DayList::Petty)->isVisible());
    QCOMPARE(petty->model().text(1, 0), QStringLiteral("八百屋"));
    clickCell(petty, 1, 1);
    QVERIFY(!w.picker(DayList::Petty)->isVisible());
    QTest::keyClicks(w.amountEditor(DayList::Petty), QStringLiteral("5,000"));
    QCOMPARE(w.amountEditor(DayList::Petty)->text(), QStringLiteral("5000"));
    QCOMPARE(petty->model().text(1, 1), QStringLiteral("5000"));
    QCOMPARE(w.figureLabel(files::PettyPurchaseTotal)->text(), QStringLiteral("5,000"));
    QCOMPARE(w.figureLabel(files::PayoutTotal)->text(), QStringLiteral("5,000"));
    // 5,000 of 120,000 is 4.1666… percent. The label cuts after two decimals; rounding would give
    // 4.17.
    QCOMPARE(w.shareLabel(DayList::Petty)->text(), QStringLiteral("4.16"));
    clickCell(petty, 1, 2);
    QTest::mouseClick(w.exemptBox(DayList::Petty), Qt::LeftButton);
    QCOMPARE(petty->model().text(1, 2), QStringLiteral("◎"));
    // The yellow is checked on row 2, the blank entry row, not on row 1 that has just been marked.
    QCOMPARE(petty->model().backColor(2, 2), ui::gridRgb(255, 255, 0));

    // A bank deposit after closing.
    w.tabs()->setCurrentIndex(4);
    ui::qt::GridWidget* deposits = w.listGrid(DayList::Deposits);
    clickCell(deposits, 1, 0);
    QTest::keyClick(w.picker(DayList::Deposits), Qt::Key_Down);
    // The text is put together from the bank, branch and account number that Shop set in the
    // department record.
    QCOMPARE(deposits->model().text(1, 0), QStringLiteral("みずほ 新宿 普通 1234567"));
    clickCell(deposits, 1, 1);
    QTest::keyClicks(w.amountEditor(DayList::Deposits), QStringLiteral("100000"));
    QCOMPARE(w.figureLabel(files::BankDepositTotal)->text(), QStringLiteral("100,000"));
    QCOMPARE(w.figureLabel(files::AfterClosingPayoutTotal)->text(), QStringLiteral("100,000"));
    // レジ最終現金 150,000 less 出金 5,000 and the reserve's 30,000 given to the
    // register, less the 100,000 taken to the bank.
    QCOMPARE(w.figureLabel(files::CashOnHand)->text(), QStringLiteral("115,000"));
    QCOMPARE(w.figureLabel(files::FinalBalance)->text(), QStringLiteral("15,000"));

    // The afternoon count: 14 × 10,000, 1 × 5,000, 4 × 1,000.
    w.tabs()->setCurrentIndex(3);
    // The count boxes start with "0" in them, so the counts are entered with retype, which
    // replaces the text instead of adding to it.
    QCOMPARE(w.countBox(Sheet::Afternoon, 0)->text(), QStringLiteral("0"));
    rulewindows_test::retype(w.countBox(Sheet::Afternoon, 0), QStringLiteral("14"));
    rulewindows_test::retype(w.countBox(Sheet::Afternoon, 1), QStringLiteral("1"));
    rulewindows_test::retype(w.countBox(Sheet::Afternoon, 3), QStringLiteral("4"));
    QCOMPARE(w.countAmount(Sheet::Afternoon, 0)->text(), QStringLiteral("140,000"));
    // 14 × 10,000 + 1 × 5,000 + 4 × 1,000 = 149,000. The box at index 2 is left at 0.
    QCOMPARE(w.sheetTotal(Sheet::Afternoon)->text(), QStringLiteral("¥149,000"));
    QCOMPARE(w.checkTotalLabel()->text(), QStringLiteral("149,000"));
    QCOMPARE(w.checkStartLabel()->text(), QStringLiteral("30,000"));
    QCOMPARE(w.checkSalesLabel()->text(), QStringLiteral("120,000"));
    // Counted cash less start cash and cash sales: 149,000 − 30,000 − 120,000 = −1,000. The 5,000
    // purchase plays no part in it.
    QCOMPARE(w.differenceLabel()->text(), QStringLiteral("-1,000"));
    rulewindows_test::saveShot(&w, QStringLiteral("frmnippou2_cash"));
    w.tabs()->setCurrentIndex(4);
    rulewindows_test::saveShot(&w, QStringLiteral("frmnippou2_balance"));
    w.tabs()->setCurrentIndex(1);
    rulewindows_test::saveShot(&w, QStringLiteral("frmnippou2_purchases"));

    // The next day and back: no question, the figures are there.
    rulewindows_test::arrow(w.dateGroup()->daySpinner(), +1);
    QCOMPARE(w.session().day(), 16);
    QCOMPARE(w.windowTitle(), QStringLiteral("本店業務日報　　 2007年 6月 16日"));
    // The final balance of the 15th comes over as the previous day's cash of the 16th.
    QCOMPARE(w.figureBox(files::PreviousDayCash)->text(), QStringLiteral("15000"));
    // With nothing counted on the 16th the difference is blank, neither 0 nor the −1,000 of the
    // day before.
    QCOMPARE(w.differenceLabel()->text(), QString());
    // Moving to another day has already written the month file, without a question and before 戻る
    // is pressed.
    QCOMPARE(shop.june().day(15)->figure(files::CashSales), 120000);
    rulewindows_test::arrow(w.dateGroup()->daySpinner(), -1);
    QCOMPARE(w.session().day(), 15);
    QVERIFY(shop.dialogs.log.empty());
    QCOMPARE(w.figureLabel(files::CashSales)->text(), QStringLiteral("120,000"));
    QCOMPARE(w.figureLabel(files::StartCash)->text(), QStringLiteral("30,000"));
    QCOMPARE(petty->model().text(1, 0), QStringLiteral("八百屋"));
    QCOMPARE(petty->model().text(1, 1), QStringLiteral("5000"));
    QCOMPARE(petty->model().text(1, 2), QStringLiteral("◎"));
    QCOMPARE(w.countBox(Sheet::Afternoon, 0)->text(), QStringLiteral("14"));
    QCOMPARE(w.differenceLabel()->text(), QStringLiteral("-1,000"));
    w.tabs()->setCurrentIndex(0);
    rulewindows_test::saveShot(&w, QStringLiteral("frmnippou2_sales"));

    // 戻る: はい saves the month, the hourly sales and the vouchers.
    shop.dialogs.answer(Answer::Yes);
    QTest::mouseClick(w.backButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(shop.dialogs.messageTexts(), QStringList{QStringLiteral("データを保存しますか")});
    // The month is kept in a local variable, since day below is a reference into it and would
    // outlive a temporary.
    const files::DailyReportMonth june = shop.june();
    const files::DailyReportDay& day = *june.day(15);
    QCOMPARE(day.figure(files::CashSales), 120000.0);
    QCOMPARE(day.figure(files::StartCash), 30000.0);
    QCOMPARE(day.figure(files::FinalBalance), 15000.0);
    QCOMPARE(day.petty.size(), std::size_t(1));
    // 12 is 八百屋's supplier number, not its place 2 in the picker; the last 1 goes with the ◎.
    QCOMPARE(day.petty[0], (files::PurchaseEntry{12, 5000, 1}));
    QCOMPARE(day.deposits.size(), std::size_t(1));
    QCOMPARE(day.deposits[0], (files::BankEntry{1, 100000}));
    // The file holds the number of notes, not the amount: 14, not 140,000.
    QCOMPARE(day.afternoonCash[0], 14);
    QCOMPARE(day.afternoonCash[3], 4);
    // The name is the year followed by the month without a leading zero, so June 2007 gives 20076.
    QVERIFY(shop.exists(QStringLiteral("本店"), QStringLiteral("20076.vbdat")));
    files::VoucherMonth vouchers;
    QVERIFY(files::readVoucherMonth(files::voucherPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6), vouchers)
                .ok());
    QCOMPARE(vouchers.day(15)->count(), 3);  // the purchase, the deposit, the cash sales
  }

  // Row 0 is the heading, and an hour stands at row (hour − first hour + 24) mod 24 + 1. From 5時,
  // 18時 is row 14 and 0時 is row 20; from 18時 they are rows 1 and 7.
  void hourlySalesTypedInTheGridAndReadBack() {
    Shop shop;
    shop.shared.options.hourlyStartHour = 5;
    {
      daily::DailyReportWindow w(shop.shared, shop.dialogs);
      w.start();
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      ui::qt::GridWidget* g = w.hourlyGrid();
      QCOMPARE(g->model().text(1, 0), QStringLiteral("5時台"));
      QCOMPARE(g->model().text(20, 0), QStringLiteral("0時台"));
      // 18時台 and 0時台 typed into the cell editor.
      for (auto [row, typed] : {std::pair{14, "12000"}, std::pair{20, "800"}}) {
        g->ensureVisible(row, 1);
        clickCell(g, row, 1);
        QVERIFY(w.hourlyEditor()->isVisible());
        QTest::keyClicks(w.hourlyEditor(), QString::fromUtf8(typed));
      }
      QCOMPARE(g->model().text(14, 1), QStringLiteral("¥12,000"));
      // The first hour: the rows move at once.
      g->ensureVisible(1, 0);  // scrolled back to the top
      clickCell(g, 1, 0);
      QVERIFY(w.firstHourBox()->isVisible());
      QVERIFY(!w.hourlyEditor()->isVisible());
      QTest::keyClicks(w.firstHourBox(), QStringLiteral("18"));
      QCOMPARE(g->model().text(1, 0), QStringLiteral("18時台"));
      // An amount belongs to its hour and not to its row: the 12,000 typed in row 14 moves to row
      // 1 together with 18時台.
      QCOMPARE(g->model().text(1, 1), QStringLiteral("¥12,000"));
      // The staff grid of a day without stamps: nobody, 人件費 0.
      QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label21"))->text(), QStringLiteral("0"));
      // Yes saves as the window closes, and the end of the block destroys it. The second window
      // then has only Shop's shared settings and folder to start from.
      shop.dialogs.answer(Answer::Yes);
      w.close();
    }
    daily::DailyReportWindow w(shop.shared, shop.dialogs);
    // This window is not shown; start() is enough to have the grid filled.
    w.start();
    QCOMPARE(w.hourlyGrid()->model().text(1, 0), QStringLiteral("18時台"));
    QCOMPARE(w.hourlyGrid()->model().text(1, 1), QStringLiteral("¥12,000"));
    QCOMPARE(w.hourlyGrid()->model().text(7, 1), QStringLiteral("¥800"));
    QVERIFY(shop.dialogs.allScripted());
  }

  void slipsEnteredAndCarriedIntoTheDay() {
    Shop shop;
    // With the day starting at 0時, the row in the hourly grid is the hour plus 1.
    shop.shared.options.hourlyStartHour = 0;
    files::MenuItemList items;
    items.items = {{10, QStringLiteral("刺身"), 1200, {}, 0}};
    QVERIFY(files::writeMenuItems(shop.shared.folder, QStringLiteral("本店"), items).ok);
    daily::DailyReportWindow w(shop.shared, shop.dialogs);
    w.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bool seen = false;
    // The slips window is modal, so the click below does not return until it is closed. The timer
    // is set beforehand and fires inside that window's event loop, where the lambda fills in a
    // slip and closes it.
    QTimer::singleShot(0, [&] {
      auto* slips = qobject_cast<daily::CustomerSlipsWindow*>(QApplication::activeModalWidget());
      QVERIFY(slips);
      // A failed QVERIFY leaves only the lambda. The flag, checked after the click, shows that the
      // slips window was really found.
      seen = true;
      QCOMPARE(slips->windowTitle(), QStringLiteral("2007年6月15日の詳細"));
      daily::SlipSession& s = slips->session();
      // Row 3 is the first slip; the rows above it hold the headings and the day's totals.
      s.selectCell(3, daily::kColMen);
      s.typeCell(QStringLiteral("3"));
      s.selectCell(3, daily::kColEntryHour);
      s.typeCell(QStringLiteral("19"));
      s.selectCell(3, daily::kColOrder);
      // Column 2 of the panel is the quantity, and row 1 is 刺身 at 1,200; five of them make 6,000.
      QVERIFY(s.selectPanelCell(1, 2));
      s.typeQuantity(QStringLiteral("5"));
      slips->close();
    });
    shop.dialogs.answer(Answer::Yes).answer(Answer::Yes);
    w.slipButton()->click();
    QVERIFY(seen);
    QCOMPARE(w.figureLabel(files::GroupCount)->text(), QStringLiteral("1"));
    QCOMPARE(w.figureLabel(files::CustomerCount)->text(), QStringLiteral("3"));
    // No payment kind was chosen on the slip, and its 6,000 goes into the cash sales. Shared among
    // 3 guests that is 2,000 each.
    QCOMPARE(w.figureLabel(files::CashSales)->text(), QStringLiteral("6,000"));
    QCOMPARE(w.figureLabel(files::SalesPerCustomer)->text(), QStringLiteral("2,000"));
    // The slip's amount is entered under its entry hour: 19時 is row 20.
    QCOMPARE(w.hourlyGrid()->model().text(20, 1), QStringLiteral("¥6,000"));
    QCOMPARE(w.session().shownDay()->slips.size(), std::size_t(1));
    QVERIFY(w.session().changed());
    QVERIFY(shop.dialogs.allScripted());
    shop.dialogs.answer(Answer::No);
    w.close();
  }

  // 月給日割り日数 showing 20: Backspace, Backspace, "0", Enter. Nothing on
  // the way is taken; the refusal puts 20 back. A good entry is taken at
  // Enter, one left in the box when the window closes at closing.
  void theDivisorIsTakenWhenItsEntryIsFinished() {
    Shop shop;
    shop.shared.options.wageDivisorDays = 20;
    daily::DailyReportWindow w(shop.shared, shop.dialogs);
    w.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.tabs()->setCurrentIndex(2);
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("Text9"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("20"));
    box->setFocus();
    // The cursor goes to the end with nothing selected, so each Backspace removes one digit: 20,
    // 2, empty. The 2 on the way would be a number too, which is why the option is compared before
    // Enter.
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("0"));
    QCOMPARE(shop.shared.options.wageDivisorDays, std::int16_t(20));
    shop.dialogs.answer(Answer::Ok);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(shop.dialogs.messageTexts(), QStringList{daily::kDivisorRefused});
    QCOMPARE(box->text(), QStringLiteral("20"));
    QCOMPARE(shop.shared.options.wageDivisorDays, std::int16_t(20));

    rulewindows_test::retype(box, QStringLiteral("22"));
    QCOMPARE(shop.shared.options.wageDivisorDays, std::int16_t(20));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(shop.shared.options.wageDivisorDays, std::int16_t(22));
    rulewindows_test::retype(box, QStringLiteral("2"));
    QTest::keyClicks(box, QStringLiteral("1"));
    // The box holds 21 and Enter has not been pressed; closing is what takes the entry.
    QVERIFY(w.close());
    QCOMPARE(shop.shared.options.wageDivisorDays, std::int16_t(21));
    // Read from the folder and not from shared, to show that the new value reached the options
    // file as well.
    files::OptionSet back;
    QVERIFY(files::readOptions(shop.shared.folder, back).ok());
    QCOMPARE(back.wageDivisorDays, std::int16_t(21));
    // Still only the refusal: neither the good entries nor the closing brought up a message.
    QCOMPARE(shop.dialogs.messageTexts().size(), 1);
  }

  void aDamagedMonthFileIsNamedAndKept() {
    Shop shop;
    shop.put(QStringLiteral("本店"), QStringLiteral("20076.dat"), {QStringLiteral("0"), QStringLiteral("x")});
    const QStringList before = shop.lines(QStringLiteral("本店"), QStringLiteral("20076.dat"));
    // Queued before the window is built, because the message about the file comes while it opens.
    shop.dialogs.answer(Answer::Ok);
    daily::DailyReportWindow w(shop.shared, shop.dialogs);
    w.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(shop.dialogs.messages().size(), std::size_t(1));
    QVERIFY(shop.dialogs.messages()[0].text.endsWith(
        QLatin1Char('\n') + QDir::toNativeSeparators(shop.path(QStringLiteral("本店"), QStringLiteral("20076.dat")))));
    typeFigure(w, files::CashSales, QStringLiteral("1000"));
    rulewindows_test::arrow(w.dateGroup()->daySpinner(), +1);
    rulewindows_test::arrow(w.dateGroup()->daySpinner(), -1);
    // The 1,000 survives the move to the 16th and back in memory alone. In an undamaged month the
    // same move writes the file; here its lines stay as they were.
    QCOMPARE(w.figureLabel(files::CashSales)->text(), QStringLiteral("1,000"));
    QCOMPARE(shop.lines(QStringLiteral("本店"), QStringLiteral("20076.dat")), before);
    // Leaving the month: the question; Cancel stays on the day.
    shop.dialogs.answer(Answer::Cancel);
    rulewindows_test::arrow(w.dateGroup()->monthSpinner(), +1);
    QCOMPARE(w.session().month(), 6);
    // The arrow had asked for July, so after Cancel the month box has to be set back to 6 along
    // with the session.
    QCOMPARE(w.dateGroup()->monthBox()->text(), QStringLiteral("6"));
    // いいえ: July, and June's damaged file is still as it was.
    shop.dialogs.answer(Answer::No);
    rulewindows_test::arrow(w.dateGroup()->monthSpinner(), +1);
    QCOMPARE(w.session().month(), 7);
    QCOMPARE(shop.lines(QStringLiteral("本店"), QStringLiteral("20076.dat")), before);
    QVERIFY(shop.dialogs.allScripted());
    w.close();
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after
// the class because it needs the full definition, and that exists only in this source file.
QTEST_MAIN(TstDailyReportWindow)
#include "tst_dailyreportwindow.moc"
