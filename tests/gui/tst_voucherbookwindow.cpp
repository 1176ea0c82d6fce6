// 伝票処理 on 本店, 15 June 2007: a purchase, a bank deposit and an expense
// entered through the editors over the grid with the Enter moves, the day
// left and shown again, the day's daily report imported twice (the typed
// purchase and deposit count for their entries), the month saved on closing
// and shown again; a failed save kept pending; deleting only a chosen row
// after its question; a month change and the menu behind the save question.
#include "books/gui/voucherbookwindow.h"
#include "voucherbook_fixture.h"

#include "books/posting.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/stepper.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace kotori;
using namespace kotori::books;
using books::gui::VoucherBookWindow;
using voucherbook_test::Shop;
using A = ui::Dialogs::Answer;

namespace {

void choose(QComboBox* box, const QString& text) {
  QVERIFY2(box->isVisible(), qPrintable(box->objectName()));
  const int i = box->findText(text);
  QVERIFY2(i >= 0, qPrintable(text));
  box->setCurrentIndex(i);
  emit box->activated(i);
}

QString cell(const VoucherBookWindow& w, int row, int col) { return w.grid()->model().text(row, col); }

QStringList rowTexts(const VoucherBookWindow& w, int row) {
  QStringList l;
  for (int c = 0; c < kVoucherColumns; ++c) l << cell(w, row, c);
  return l;
}

// Typing any text, Japanese included, key by key.
void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The up arrow (+1) or the down arrow (-1) of a spinner.
void arrow(QAbstractSlider* spinner, int delta) {
  spinner->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

void saveShot(QWidget* w, const QString& name) {
  const QString folder = qEnvironmentVariable("KOTORI_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A purchase, a deposit and an expense in rows 1 to 3.
void enterThreeVouchers(VoucherBookWindow& w) {
  w.clickCell(1, ColIoKind);
  choose(w.ioKindEditor(), QStringLiteral("支払い"));
  QTest::keyClick(w.ioKindEditor(), Qt::Key_Return);  // on to どこから
  choose(w.fromEditor(), QStringLiteral("本店"));
  w.clickCell(1, ColAmount);
  QTest::keyClicks(w.amountEditor(), QStringLiteral("1,080"));
  QTest::keyClick(w.amountEditor(), Qt::Key_Return);  // on to どこへ
  QVERIFY(w.toEditor()->isVisible());
  QCOMPARE(w.toEditor()->count(), 2);  // 支払い: the suppliers of 本店 and of every store
  choose(w.toEditor(), QStringLiteral("酒屋"));
  w.clickCell(1, ColTitle);
  choose(w.titleEditor(), QStringLiteral("仕入"));

  w.clickCell(2, ColIoKind);
  choose(w.ioKindEditor(), QStringLiteral("銀行へ入金"));
  QTest::keyClick(w.ioKindEditor(), Qt::Key_Return);
  choose(w.fromEditor(), QStringLiteral("本店"));
  w.clickCell(2, ColAmount);
  QTest::keyClicks(w.amountEditor(), QStringLiteral("50000"));
  QTest::keyClick(w.amountEditor(), Qt::Key_Return);
  choose(w.toEditor(), QStringLiteral("ことり銀行 駅前支店 1234567"));

  w.clickCell(3, ColIoKind);
  choose(w.ioKindEditor(), QStringLiteral("支払い"));
  QTest::keyClick(w.ioKindEditor(), Qt::Key_Return);
  choose(w.fromEditor(), QStringLiteral("本部"));
  QTest::keyClick(w.fromEditor(), Qt::Key_Return);  // on to 勘定科目
  choose(w.titleEditor(), QStringLiteral("消耗品費"));
  QTest::keyClick(w.titleEditor(), Qt::Key_Return);
  QCOMPARE(w.subAccountEditor()->count(), 2);  // 洗剤 under 消耗品費, 共通 under none
  choose(w.subAccountEditor(), QStringLiteral("洗剤"));
  QTest::keyClick(w.subAccountEditor(), Qt::Key_Return);
  QVERIFY(w.memoEditor()->isVisible());
  typeText(w.memoEditor(), QStringLiteral("洗剤代"));
  QTest::keyClick(w.memoEditor(), Qt::Key_Return);  // on to the next row's in/out kind
  QVERIFY(w.ioKindEditor()->isVisible());
  QCOMPARE(w.ioKindEditor()->geometry().topLeft(), w.grid()->cellRect(4, ColIoKind).topLeft());
  w.clickCell(3, ColAmount);
  QTest::keyClicks(w.amountEditor(), QStringLiteral("2100"));
  w.clickCell(3, ColTo);
  choose(w.toEditor(), QStringLiteral("米屋"));
}

}  // namespace

class TstVoucherBookWindow : public QObject {
  Q_OBJECT

 private slots:
  void entryImportSaveAndReopen();
  void failedSaveStaysPending();
  void deleteTakesAChosenRowAndAsks();
  void monthChangeAsksFirst();
  void menuCommandsAskFirstAndReload();
  void noDepartmentNoBook();
  void damagedClosingDaysAreNamed();
};

// The store's closing days decide the periods the books open on: a damaged
// simebi.dat or kesan.dat is named when the store is chosen and left as it is.
void TstVoucherBookWindow::damagedClosingDaysAreNamed() {
  for (const char* name : {"simebi.dat", "kesan.dat"}) {
    Shop shop;
    const QString path = shop.storeFile(QString::fromLatin1(name));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\"broken\r\n1\r\n");
    f.close();
    ui::ScriptedDialogs dialogs;
    VoucherBookWindow w(shop.shared, dialogs);
    QVERIFY(w.prepare());
    QVERIFY2(dialogs.messageTexts().size() == 1, qPrintable(dialogs.transcript()));
    QVERIFY(dialogs.messageTexts()[0].startsWith(QStringLiteral("次のファイルが壊れているため読めません。")));
    QVERIFY(dialogs.messageTexts()[0].endsWith(QLatin1Char('\n') + QDir::toNativeSeparators(path)));
    f.open(QIODevice::ReadOnly);
    QCOMPARE(f.readAll(), QByteArray("\"broken\r\n1\r\n"));
  }
}

void TstVoucherBookWindow::entryImportSaveAndReopen() {
  Shop shop;
  shop.writeDailyReport();
  ui::ScriptedDialogs dialogs;
  {
    VoucherBookWindow w(shop.shared, dialogs);
    QVERIFY(w.prepare());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("仕入仕訳票(本店)   2007年 6月 15日"));
    QCOMPARE(w.storeList()->currentText(), QStringLiteral("本店"));
    QCOMPARE(w.grid()->model().rowCount(), 2);  // the header and the blank row numbered 1
    QCOMPARE(cell(w, 1, ColNumber), QStringLiteral("1"));
    QCOMPARE(w.totalsFrame()->title(), QStringLiteral(" 6月 1日～ 15日までの合計"));
    QCOMPARE(shop.shared.currentTaxRate, 5);

    enterThreeVouchers(w);
    QCOMPARE(w.grid()->model().rowCount(), 5);
    QCOMPARE(rowTexts(w, 1), (QStringList{"1", "", "支払い", "本店", "1080", "51", "1029", "酒屋", "仕入", "", ""}));
    QCOMPARE(rowTexts(w, 2), (QStringList{"2", "◎", "銀行へ入金", "本店", "50000", "", "50000",
                                          "ことり銀行 駅前支店 普通 1234567", "", "", ""}));
    QCOMPARE(rowTexts(w, 3),
             (QStringList{"3", "", "支払い", "本部", "2100", "100", "2000", "米屋", "消耗品費", "洗剤", "洗剤代"}));
    QCOMPARE(w.dayTotal()->text(), QStringLiteral("¥53,180"));
    const ui::GridModel& g3 = w.totalsGrid(3)->model();
    QCOMPARE(g3.text(1, 0), QStringLiteral("本店"));
    QCOMPARE(g3.text(1, 1), QStringLiteral("¥53,180"));
    QCOMPARE(g3.text(1, 2), QStringLiteral("¥53,029"));
    const ui::GridModel& g2 = w.totalsGrid(2)->model();
    QCOMPARE(g2.rowCount(), 4);  // every supplier of the list
    QCOMPARE(g2.text(2, 1), QStringLiteral("¥2,100"));
    QCOMPARE(g2.text(3, 1), QString());  // 0 yen shows nothing, not "¥" alone
    QCOMPARE(w.totalsGrid(5)->model().text(1, 1), QString());
    saveShot(&w, QStringLiteral("frmsiire"));

    // Another day and back: kept in memory without a question.
    QVERIFY(dialogs.log.empty());
    arrow(w.dateEntry()->daySpinner(), +1);
    QCOMPARE(w.book().day(), 16);
    QCOMPARE(w.grid()->model().rowCount(), 2);
    QCOMPARE(w.totalsGrid(3)->model().text(1, 1), QStringLiteral("¥53,180"));  // the 15th counts in the period
    arrow(w.dateEntry()->daySpinner(), -1);
    QCOMPARE(w.book().day(), 15);
    QCOMPARE(rowTexts(w, 3).mid(7), (QStringList{"米屋", "消耗品費", "洗剤", "洗剤代"}));
    QVERIFY(dialogs.log.empty());

    // The import: the typed purchase and deposit answer for one entry each.
    const auto report = books::importedVouchers(Shop::reportDay(), 0);
    QCOMPARE(int(report.size()), 9);  // the credit purchase too
    w.importButton()->click();
    QCOMPARE(w.book().count(), 3 + 7);
    QCOMPARE(cell(w, 4, ColAmount), QStringLiteral("1080"));
    QCOMPARE(cell(w, 4, ColTo), QStringLiteral("酒屋"));
    QCOMPARE(cell(w, 5, ColFrom), QStringLiteral("本店"));  // the credit purchase, from the store
    QCOMPARE(cell(w, 6, ColFrom), QStringLiteral("みどり信金 本町 当座 7654321"));
    w.importButton()->click();
    QCOMPARE(w.book().count(), 3 + 7);
    QCOMPARE(w.grid()->model().rowCount(), 1 + 10 + 1);
    QVERIFY(dialogs.log.empty());

    // Closing asks; Yes writes the month.
    dialogs.answer(A::Yes);
    w.backButton()->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(dialogs.messageTexts(), QStringList{QStringLiteral("データを保存しますか")});
  }
  const files::VoucherMonth back = shop.readMonth(2007, 6);
  QCOMPARE(back.day(15)->count(), 10);
  const files::Voucher& expense = back.day(15)->vouchers[2];
  QCOMPARE(expense.fromKind, std::int16_t(files::StoreParty));
  QCOMPARE(expense.fromId, 1);
  QCOMPARE(expense.toId, 8);
  QCOMPARE(expense.amount, 2100.0);
  QCOMPARE(expense.tax, 100.0);
  QCOMPARE(expense.accountId, 3);
  QCOMPARE(expense.subAccountId, 21);
  QCOMPARE(expense.memo, QStringLiteral("洗剤代"));
  QCOMPARE(back.day(15)->vouchers[1].toKind, std::int16_t(files::BankParty));
  QCOMPARE(back.day(15)->vouchers[1].taxExempt, std::int16_t(1));
  for (const files::Voucher& v : back.day(15)->vouchers)
    if (v.taxExempt == 0) QVERIFY(v.amount == 0 || v.tax != 0);  // every tax is stored as shown

  ui::ScriptedDialogs again;
  VoucherBookWindow w(shop.shared, again);
  QVERIFY(w.prepare());
  QCOMPARE(w.grid()->model().rowCount(), 12);
  QCOMPARE(rowTexts(w, 3),
           (QStringList{"3", "", "支払い", "本部", "2100", "100", "2000", "米屋", "消耗品費", "洗剤", "洗剤代"}));
  w.importButton()->click();
  QCOMPARE(w.book().count(), 10);
  QVERIFY(!w.book().changed());
  QVERIFY(again.log.empty());
}

void TstVoucherBookWindow::failedSaveStaysPending() {
  Shop shop;
  ui::ScriptedDialogs dialogs;
  VoucherBookWindow w(shop.shared, dialogs);
  QVERIFY(w.prepare());
  w.show();
  w.clickCell(1, ColMemo);
  typeText(w.memoEditor(), QStringLiteral("おしぼり"));
  w.clickCell(1, ColAmount);
  QTest::keyClicks(w.amountEditor(), QStringLiteral("315"));
  // The store's folder cannot take the file.
  const QString folder = shop.shared.folder.deptFolder(voucherbook_test::kStore);
  QVERIFY(QDir(folder).removeRecursively());

  // いいえ to closing without saving keeps the window and what was typed.
  dialogs.answer(A::Yes).answer(A::No);
  w.backButton()->click();
  QVERIFY(w.isVisible());
  QCOMPARE(dialogs.log.size(), std::size_t(2));
  QVERIFY(dialogs.log[1].text.startsWith(QStringLiteral("伝票ファイルに書き込めませんでした。")));
  QVERIFY(dialogs.log[1].text.endsWith(QStringLiteral("\n保存しないまま閉じますか？")));
  QVERIFY(w.book().changed());
  QCOMPARE(cell(w, 1, ColMemo), QStringLiteral("おしぼり"));
  QCOMPARE(cell(w, 1, ColAmount), QStringLiteral("315"));

  QVERIFY(QDir().mkpath(folder));
  dialogs.answer(A::Yes);
  w.close();
  QVERIFY(!w.isVisible());
  const files::VoucherMonth back = shop.readMonth(2007, 6);
  QCOMPARE(back.day(15)->count(), 1);
  QCOMPARE(back.day(15)->vouchers[0].memo, QStringLiteral("おしぼり"));
  QCOMPARE(back.day(15)->vouchers[0].tax, 15.0);
}

void TstVoucherBookWindow::deleteTakesAChosenRowAndAsks() {
  Shop shop;
  files::VoucherMonth m;
  for (int a : {100, 200, 300}) {
    files::Voucher v;
    v.amount = a;
    m.day(15)->vouchers.push_back(v);
  }
  QVERIFY(files::writeVoucherMonth(files::voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 6), m));
  ui::ScriptedDialogs dialogs;
  VoucherBookWindow w(shop.shared, dialogs);
  QVERIFY(w.prepare());

  w.deleteButton()->click();  // no row chosen yet
  QCOMPARE(dialogs.messageTexts(), QStringList{vouchertexts::kChooseRow});
  QCOMPARE(w.book().count(), 3);

  w.clickCell(4, ColMemo);  // the blank row holds no voucher
  w.deleteButton()->click();
  QCOMPARE(w.book().count(), 3);

  w.clickCell(2, ColMemo);
  dialogs.answer(A::No);
  w.deleteButton()->click();
  QCOMPARE(dialogs.log.back().text, QStringLiteral("2の行を削除します。よろしいですか？"));
  QCOMPARE(dialogs.log.back().title, QStringLiteral("削除確認"));
  QCOMPARE(w.book().count(), 3);
  QVERIFY(!w.book().changed());

  w.clickCell(2, ColMemo);
  dialogs.answer(A::Yes);
  w.deleteButton()->click();
  QCOMPARE(w.book().count(), 2);
  QVERIFY(w.book().changed());
  QCOMPARE(cell(w, 2, ColNumber), QStringLiteral("2"));
  QCOMPARE(cell(w, 2, ColAmount), QStringLiteral("300"));
  QCOMPARE(w.chosenRow(), -1);  // the next delete needs a row again
}

void TstVoucherBookWindow::monthChangeAsksFirst() {
  Shop shop;
  ui::ScriptedDialogs dialogs;
  VoucherBookWindow w(shop.shared, dialogs);
  QVERIFY(w.prepare());
  w.clickCell(1, ColAmount);
  QTest::keyClicks(w.amountEditor(), QStringLiteral("500"));

  dialogs.answer(A::Cancel);
  arrow(w.dateEntry()->monthSpinner(), +1);
  QCOMPARE(w.book().month(), 6);
  QCOMPARE(w.dateEntry()->group().month(), 6);
  QCOMPARE(cell(w, 1, ColAmount), QStringLiteral("500"));
  QVERIFY(w.book().changed());

  dialogs.answer(A::Yes);
  arrow(w.dateEntry()->monthSpinner(), +1);
  QCOMPARE(w.book().month(), 7);
  QCOMPARE(w.windowTitle(), QStringLiteral("仕入仕訳票(本店)   2007年 7月 15日"));
  QCOMPARE(shop.readMonth(2007, 6).day(15)->count(), 1);
  QCOMPARE(dialogs.messageTexts(), (QStringList{"データを保存しますか", "データを保存しますか"}));

  // Another store: its months, and the current department follows.
  emit w.storeList()->activated(1);
  QCOMPARE(shop.shared.currentDept, 1);
  QCOMPARE(w.windowTitle(), QStringLiteral("仕入仕訳票(二号店)   2007年 7月 15日"));
}

void TstVoucherBookWindow::menuCommandsAskFirstAndReload() {
  Shop shop;
  ui::ScriptedDialogs dialogs;
  VoucherBookWindow w(shop.shared, dialogs);
  QStringList opened;
  w.setWindowOpener([&](const QString& window) {
    opened << window;
    shop.shared.accountTitles.titles.push_back({QStringLiteral("雑費"), 6});  // what the window changed
  });
  QVERIFY(w.prepare());
  // The menu bar in the order of its definitions, with the access keys.
  QStringList bar;
  for (QAction* top : w.findChild<QMenuBar*>(QStringLiteral("menu"))->actions()) {
    QStringList items;
    for (QAction* a : top->menu()->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    bar << top->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
  }
  QCOMPARE(bar, (QStringList{QStringLiteral("ファイル(&F): 戻る(&Q)"),
                             QStringLiteral("登録(&I): 仕入先(&S), 銀行(&B), -, 勘定科目(&I), 補助科目(&R)"),
                             QStringLiteral("設定(&C): 締め日(&C), 税率(&T), 決算日(&Y)"),
                             QStringLiteral("ツール(&T): 集計(&C), 期間集計(&B), 出納帳(&B)")}));
  QVERIFY(w.menuAction("mnukikan")->isEnabled());
  QVERIFY(w.menuAction("mnusuitou")->isEnabled());
  QVERIFY(w.menuAction("mnucalc")->isEnabled());
  const std::pair<const char*, const char*> items[] = {{"mnuTItem1", "frmiin2"}, {"mnuTItem2", "frmiinGK"},
                                                       {"mnuTItem5_0", "frmiin"}, {"mnuTItem5_1", "frmiin3"},
                                                       {"mnusime", "frmSime"},   {"mnutax", "frmOptions"},
                                                       {"mnukesan", "frmKoguti"}, {"mnukikan", "frmYHJ"},
                                                       {"mnucalc", "frmGHJ2"},   {"mnusuitou", "frmKG"}};
  for (const auto& [action, window] : items) {
    opened.clear();
    w.menuAction(action)->trigger();
    QCOMPARE(opened, QStringList{QString::fromLatin1(window)});
  }
  QVERIFY(dialogs.log.empty());

  arrow(w.dateEntry()->daySpinner(), -1);  // the 14th
  w.clickCell(1, ColMemo);
  typeText(w.memoEditor(), QStringLiteral("下書き"));
  opened.clear();
  dialogs.answer(A::Cancel);
  w.menuAction("mnuTItem1")->trigger();
  QVERIFY(opened.isEmpty());
  QCOMPARE(w.book().day(), 14);
  QCOMPARE(cell(w, 1, ColMemo), QStringLiteral("下書き"));

  dialogs.answer(A::No);
  w.menuAction("mnuTItem1")->trigger();
  QCOMPARE(opened, QStringList{"frmiin2"});
  QCOMPARE(w.book().day(), 15);  // back on today, read again
  QCOMPARE(w.book().vouchers().day(14)->count(), 0);
  QVERIFY(!w.book().changed());
  w.clickCell(1, ColTitle);
  QCOMPARE(w.titleEditor()->itemText(w.titleEditor()->count() - 1), QStringLiteral("雑費"));
}

void TstVoucherBookWindow::noDepartmentNoBook() {
  Shop shop;
  shop.shared.depts = files::DeptList{};
  ui::ScriptedDialogs dialogs;
  VoucherBookWindow w(shop.shared, dialogs);
  QVERIFY(!w.prepare());
  QCOMPARE(dialogs.messageTexts(), QStringList{QStringLiteral("先に店舗を登録する必要があります。")});
}

QTEST_MAIN(TstVoucherBookWindow)
#include "tst_voucherbookwindow.moc"
