// 月間支出集計 as a user works it: 集計 of the voucher book opens it on
// today's closing-day month of the store, an account title narrows the list
// and its totals, a typed closing day and a month move take effect at the
// next refresh, and 印刷 and CSVファイル give what the window shows.
// With KOTORI_SHOTS set to a folder, the window is saved there as a PNG and
// its print as a PDF.
#include "books/gui/voucherbookwindow.h"
#include "books/gui/monthlyexpensewindow.h"
#include "files/closingdays.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"
#include "voucherbook_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace kotori;
using namespace kotori::books;
using kotori::books::gui::VoucherBookWindow;
using kotori::books::gui::MonthlyExpenseWindow;
using voucherbook_test::Shop;

namespace {

files::Voucher paid(std::int32_t supplier, double amount, double tax, std::int32_t title) {
  files::Voucher v;
  v.ioKind = files::Payment;
  v.fromKind = files::StoreParty;
  v.fromId = files::kStoreId;
  v.toKind = files::SupplierParty;
  v.toId = supplier;
  v.amount = amount;
  v.tax = tax;
  v.accountId = title;
  return v;
}

// 本店 closes its purchases on the 20th; vouchers of May and June 2007.
void writeShop(Shop& shop) {
  files::ClosingDays days;
  days.purchaseClosingDay = 20;
  QVERIFY(files::writeClosingDays(shop.shared.folder, voucherbook_test::kStore, days).ok);
  files::VoucherMonth may, june;
  may.day(10)->vouchers = {paid(7, 999, 0, 1)};
  may.day(25)->vouchers = {paid(7, 1050, 50, 1)};
  june.day(7)->vouchers = {paid(8, 2100, 100, 3), paid(7, -525, -25, 1)};
  june.day(25)->vouchers = {paid(8, 330, 30, 3)};
  QVERIFY(files::writeVoucherMonth(files::voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 5), may).ok);
  QVERIFY(files::writeVoucherMonth(files::voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 6), june).ok);
}

void saveShots(MonthlyExpenseWindow& w, ui::Dialogs& dialogs) {
  const QString folder = qEnvironmentVariable("KOTORI_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  w.grab().save(folder + QStringLiteral("/monthlyexpense.png"));
  auto pdf = ui::QtPrinter::toPdf(folder + QStringLiteral("/monthlyexpense.pdf"));
  printMonthlyExpense(dialogs, *pdf, w.result());
}

QString caption(const QWidget& w) { return w.findChild<QLabel*>(QStringLiteral("Label2"))->text(); }

}  // namespace

class TstMonthlyExpense : public QObject {
  Q_OBJECT

 private slots:
  void opensFromTheVoucherBook();
  void filtersClosingDayAndMonths();
};

void TstMonthlyExpense::opensFromTheVoucherBook() {
  Shop shop;
  writeShop(shop);
  ui::ScriptedDialogs dialogs;
  VoucherBookWindow book(shop.shared, dialogs);
  QVERIFY(book.prepare());
  QAction* calc = book.menuAction(QStringLiteral("mnucalc"));
  QVERIFY(calc->isEnabled());
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<MonthlyExpenseWindow*>(QApplication::activeModalWidget());
    QVERIFY(w);
    seen = true;
    QCOMPARE(w->windowTitle(), QStringLiteral("月間支出集計"));
    QCOMPARE(caption(*w), QStringLiteral(" 5月 21日～ 6月 20日"));
    QCOMPARE(w->closingDayEdit()->text(), QStringLiteral("20"));
    QCOMPARE(w->grid1().rowCount(), 4);  // the heads, 25 May, 7 June twice
    QCOMPARE(w->grid1().text(1, 0), QStringLiteral(" 5/ 25"));
    QCOMPARE(w->grid1().text(2, 6), QStringLiteral("¥3,150"));
    QCOMPARE(w->grid1().text(3, 0), QString());  // the refund: no date, no running sum
    QCOMPARE(w->grid1().text(3, 6), QString());
    QCOMPARE(w->grid2().text(1, 5), QStringLiteral("¥2,625"));
    saveShots(*w, dialogs);
    w->findChild<QPushButton*>(QStringLiteral("Command3"))->click();  // 戻る
  });
  calc->trigger();
  QVERIFY(seen);
  QVERIFY2(dialogs.log.empty(), qPrintable(dialogs.transcript()));
}

void TstMonthlyExpense::filtersClosingDayAndMonths() {
  Shop shop;
  writeShop(shop);
  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  MonthlyExpenseWindow w(shop.shared, dialogs, 20);
  w.setPrinter(&printer);
  QCOMPARE(w.shownYear(), 2007);
  QCOMPARE(w.shownMonth(), 6);
  QVERIFY(w.matchOption(0)->isChecked());
  QCOMPARE(w.list(MonthlyExpenseWindow::List::KindList)->count(), 5);
  QCOMPARE(w.list(MonthlyExpenseWindow::List::SubAccountList)->count(), 0);

  w.choose(MonthlyExpenseWindow::List::TitleList, 1);  // 仕入
  QCOMPARE(w.grid1().rowCount(), 3);
  QCOMPARE(w.grid1().text(2, 5), QStringLiteral("-¥525"));
  QCOMPARE(w.grid2().text(1, 5), QStringLiteral("¥525"));
  QCOMPARE(w.grid2().text(1, 3), QStringLiteral("¥50"));  // the refund's tax left out
  QCOMPARE(w.list(MonthlyExpenseWindow::List::SubAccountList)->itemText(0), QStringLiteral("全て"));

  // A typed closing day counts from the next refresh.
  QLineEdit* box = w.closingDayEdit();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, QStringLiteral("45"));
  QCOMPARE(box->text(), QStringLiteral("31"));
  QCOMPARE(caption(w), QStringLiteral(" 5月 21日～ 6月 20日"));
  w.findChild<QPushButton*>(QStringLiteral("Command4"))->click();  // 再計算
  QCOMPARE(caption(w), QStringLiteral(" 6月 1日～ 6月 30日"));
  QCOMPARE(w.grid1().rowCount(), 2);  // 仕入 of June: the refund alone

  w.stepClosingDay(1);  // the spinner cycles from 31 to 1
  QCOMPARE(box->text(), QStringLiteral("1"));
  w.findChild<QPushButton*>(QStringLiteral("Command1"))->click();  // 前の月
  QCOMPARE(w.shownMonth(), 5);
  QCOMPARE(caption(w), QStringLiteral(" 4月 2日～ 5月 1日"));
  QCOMPARE(w.grid1().rowCount(), 1);
  w.typeClosingDay(QStringLiteral("0"));  // the month's end, the box keeps "0"
  QCOMPARE(box->text(), QStringLiteral("0"));
  w.choose(MonthlyExpenseWindow::List::TitleList, 0);  // 全て refreshes too
  QCOMPARE(w.list(MonthlyExpenseWindow::List::SubAccountList)->count(), 0);
  QCOMPARE(caption(w), QStringLiteral(" 5月 1日～ 5月 31日"));
  QCOMPARE(w.grid1().rowCount(), 3);
  QCOMPARE(w.grid1().text(1, 0), QStringLiteral(" 5/ 10"));
  QCOMPARE(shop.shared.today, QDate(2007, 6, 15));  // the shared month is not moved

  w.printSummary();
  QCOMPARE(printer.pageCount(), 1);
  QVERIFY(printer.pages[0].contains(
      QStringLiteral("text 500,50 \" 2007年 5月　種別全て；全てから全てへ全ての\" default 12pt")));

  w.nextMonth();
  w.nextMonth();
  QCOMPARE(w.shownMonth(), 7);
  QCOMPARE(w.grid1().rowCount(), 1);
  w.previousMonth();
  const QString file = shop.base.filePath("gekkan.csv");
  dialogs.choose(file);
  w.exportCsv();
  QFile f(file);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  QVERIFY(bytes.startsWith(" 2007\x94\x4e 6\x8c\x8e"));
  QVERIFY(bytes.contains("\r\n 6/ 25,300,"));
  w.setPrinter(nullptr);
}

QTEST_MAIN(TstMonthlyExpense)
#include "tst_monthlyexpense.moc"
