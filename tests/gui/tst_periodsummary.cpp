// 期間集計表 as a user works it: it opens on the fiscal year with every list
// at "全て", a supplier chosen in どこへ narrows the list at once, an account
// title fills the sub-account list, a new period takes effect with 再計算
// only, and 印刷 and CSVファイル give what was computed.
#include "books/gui/periodsummarywindow.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"
#include "voucherbook_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace kotori;
using namespace kotori::books;
using kotori::books::gui::PeriodSummaryWindow;
using voucherbook_test::Shop;

namespace {

files::Voucher voucher(std::int16_t toKind, std::int32_t toId, double amount, double tax, std::int32_t title = 0) {
  files::Voucher v;
  v.ioKind = files::Payment;
  v.fromKind = files::StoreParty;
  v.fromId = files::kStoreId;
  v.toKind = toKind;
  v.toId = toId;
  v.amount = amount;
  v.tax = tax;
  v.accountId = title;
  return v;
}

void writeMonths(Shop& shop) {
  files::VoucherMonth may, june;
  may.day(10)->vouchers = {voucher(files::SupplierParty, 7, 1050, 50, 1)};
  june.day(7)->vouchers = {voucher(files::SupplierParty, 8, 2100, 100, 3), voucher(files::SupplierParty, 7, 525, 25, 1)};
  files::writeVoucherMonth(files::voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 5), may);
  files::writeVoucherMonth(files::voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 6), june);
}

}  // namespace

class TstPeriodSummary : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheFiscalYearAndFilters();
  void periodTakesEffectOnRecompute();
};

void TstPeriodSummary::opensOnTheFiscalYearAndFilters() {
  Shop shop;
  writeMonths(shop);
  ui::ScriptedDialogs dialogs;
  PeriodSummaryWindow w(shop.shared, dialogs, files::FiscalClosing{});
  QCOMPARE(w.windowTitle(), QStringLiteral("期間集計表"));
  QCOMPARE(w.result().period, (SummaryPeriod{{2007, 4, 1}, {2008, 3, 31}}));
  QCOMPARE(w.startDate()->yearBox()->text(), QStringLiteral("2007"));
  QCOMPARE(w.endDate()->monthBox()->text(), QStringLiteral("3"));
  // The year boxes are laid out as wide as they ask, so four digits show.
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  for (ui::DateEntryWidget* d : {w.startDate(), w.endDate()}) {
    QCOMPARE(d->yearBox()->width(), d->yearBox()->minimumWidth());
    QVERIFY(d->yearBox()->width() >= d->yearBox()->fontMetrics().horizontalAdvance(QStringLiteral("2007")));
  }
  QVERIFY(w.startDate()->geometry().right() < w.endDate()->geometry().left());
  QVERIFY(w.matchOption(0)->isChecked());
  QCOMPARE(w.list(PeriodSummaryWindow::SubAccountList)->count(), 0);
  QCOMPARE(w.grid1().rowCount(), 4);
  QCOMPARE(w.grid2().text(1, 5), QStringLiteral("¥3,675"));

  w.choose(PeriodSummaryWindow::ToList, 1);  // 酒屋
  QCOMPARE(w.grid1().rowCount(), 3);
  QCOMPARE(w.grid1().text(1, 0), QStringLiteral(" 2007/ 5/ 10"));
  QCOMPARE(w.grid1().text(2, 6), QStringLiteral("¥525"));  // June starts its running sum again
  QCOMPARE(w.grid2().text(1, 5), QStringLiteral("¥1,575"));
  QCOMPARE(w.grid2().text(1, 3), QStringLiteral("¥75"));

  // "どちらか一致" with the from-party at "全て" lists every voucher.
  w.matchOption(1)->click();
  QCOMPARE(w.grid1().rowCount(), 4);
  w.matchOption(0)->click();
  w.choose(PeriodSummaryWindow::ToList, 0);

  w.choose(PeriodSummaryWindow::TitleList, 3);  // 消耗品費: its sub-account 洗剤
  QComboBox* subs = w.list(PeriodSummaryWindow::SubAccountList);
  QCOMPARE(subs->count(), 2);
  QCOMPARE(subs->itemText(1), QStringLiteral("洗剤"));
  QCOMPARE(w.grid1().rowCount(), 2);
  w.choose(PeriodSummaryWindow::SubAccountList, 1);
  QCOMPARE(w.grid1().rowCount(), 1);  // no voucher holds that sub-account
  w.choose(PeriodSummaryWindow::TitleList, 0);
  QCOMPARE(subs->count(), 0);
  QCOMPARE(w.grid1().rowCount(), 4);
  QVERIFY2(dialogs.log.empty(), qPrintable(dialogs.transcript()));
}

void TstPeriodSummary::periodTakesEffectOnRecompute() {
  Shop shop;
  writeMonths(shop);
  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  PeriodSummaryWindow w(shop.shared, dialogs, files::FiscalClosing{});
  w.setPrinter(&printer);
  w.startDate()->showDate(2007, 6, 1);
  QCOMPARE(w.grid1().rowCount(), 4);  // not before 再計算
  w.refresh();
  QCOMPARE(w.grid1().rowCount(), 3);
  w.startDate()->showDate(2007, 5, 1);  // changed again, not recomputed
  w.printSummary();
  QCOMPARE(printer.pageCount(), 1);
  QVERIFY(printer.pages[0].join('\n').contains(QStringLiteral("2007年6月1日～2008年3月31日")));

  const QString file = shop.base.filePath("kikan.csv");
  dialogs.choose(file);
  w.exportCsv();
  QFile f(file);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QVERIFY(f.readAll().startsWith(" 2007\x94\x4e 6\x8c\x8e 1\x93\xfa"));
  w.setPrinter(nullptr);
}

QTEST_MAIN(TstPeriodSummary)
#include "tst_periodsummary.moc"
