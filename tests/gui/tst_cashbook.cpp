// The cash book window as a user works it, opened the way the voucher book's
// menu opens it: a month of vouchers with the carried balance of the month
// before, the filters (the list narrows, the carried balance of the next
// month does not), 前の月 / 次の月, a typed carried balance, the CSV file and
// the print, the balances stored on 戻る; the sub-account list that follows
// the account title; a damaged balance file named at opening.
//
// With KOTORI_SHOTS set to a folder, the window is saved there as a PNG
// picture and the print as a PDF file.
#include "books/gui/cashbookwindow.h"
#include "files/cp932.h"
#include "files/vouchers.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kotori;
using books::gui::CashBookWindow;

namespace {

const QString kStore = QStringLiteral("本店");

QString shotsFolder() { return qEnvironmentVariable("KOTORI_SHOTS"); }

files::Voucher voucher(std::int16_t fromKind, std::int32_t fromId, std::int16_t toKind, std::int32_t toId, double amount,
                       std::int16_t ioKind, std::int32_t accountId = 0, std::int32_t subAccountId = 0, QString memo = {}) {
  files::Voucher v;
  v.fromKind = fromKind;
  v.fromId = fromId;
  v.toKind = toKind;
  v.toId = toId;
  v.amount = amount;
  v.ioKind = ioKind;
  v.accountId = accountId;
  v.subAccountId = subAccountId;
  v.memo = std::move(memo);
  return v;
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

struct Shop {
  QTemporaryDir dir;
  files::SharedState shared;

  Shop() {
    shared.folder = files::DataFolder(dir.path());
    files::DeptRecord d;
    d.name = kStore;
    d.id = 1;
    d.bankName = QStringLiteral("みどり銀行");
    d.branchName = QStringLiteral("駅前支店");
    d.accountNumber = QStringLiteral("1234567");
    shared.depts.records = {d};
    files::buildSharedLists(shared.depts);
    shared.currentDept = 0;
    shared.suppliers.suppliers = {{QStringLiteral("酒屋"), 7}};
    shared.accountTitles = files::defaultAccountTitles();
    shared.subAccounts = files::defaultSubAccounts();
    QDir().mkpath(shared.folder.deptFolder(kStore));
  }
  void vouchers(int year, int month, const files::VoucherMonth& m) {
    QVERIFY(files::writeVoucherMonth(files::voucherPath(shared.folder, kStore, year, month), m));
  }
  QString balancePath(int year, int month) const { return files::cashBalancePath(shared.folder, kStore, year, month); }
  std::optional<double> balance(int year, int month) const {
    files::CashBalanceList l;
    files::loadCashBalances(shared.folder, kStore, year, month, l);
    return l.balanceOf(files::StoreParty, files::kStoreId);
  }
  bool anyComputedFile() const {
    return !QDir(shared.folder.deptFolder(kStore)).entryList({QStringLiteral("*vk.dat")}, QDir::Files).isEmpty();
  }
};

template <class T>
T* child(QWidget& w, const char* name) {
  T* c = w.findChild<T*>(QString::fromLatin1(name));
  if (!c) qWarning("no child %s", name);
  return c;
}

}  // namespace

class TestCashBook : public QObject {
  Q_OBJECT

 private slots:
  void monthWithFiltersCarryCsvAndPrint();
  void subAccountListFollowsTheTitle();
  void damagedBalanceFileIsNamed();
  void openingOverADamagedMonthAndTheWayOut();
  void damagedOwnMonthAndAFailedMonthChange();
  void noStore();
};

void TestCashBook::monthWithFiltersCarryCsvAndPrint() {
  Shop shop;
  constexpr std::int16_t S = files::StoreParty, U = files::SupplierParty, N = files::NoParty;
  files::VoucherMonth june;
  june.day(2)->vouchers = {voucher(N, 0, S, 0, 48000, files::Receipt, 2, 0, QStringLiteral("当日分現金売上"))};
  june.day(5)->vouchers = {voucher(S, 0, U, 7, 12600, files::Payment, 1, 0, QStringLiteral("ビール"))};
  june.day(18)->vouchers = {voucher(S, 0, files::BankParty, 1, 30000, files::ToBank)};
  shop.vouchers(2026, 6, june);
  writeAll(shop.balancePath(2026, 5), "1\r\n2\r\n0\r\n10000\r\n");

  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  const QString csv = shop.dir.filePath(QStringLiteral("june.csv"));
  bool ran = false;
  books::gui::CashBookOptions options;
  options.printer = &printer;
  options.today = QDate(2026, 6, 20);
  options.purchaseClosingDay = 31;
  options.run = [&](CashBookWindow& w) {
    ran = true;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("出納帳"));
    auto* account = child<QComboBox>(w, "Combo1_0");
    auto* kind = child<QComboBox>(w, "Combo1_4");
    auto* opening = child<QLineEdit>(w, "Text1");
    QCOMPARE(account->count(), 6);
    QCOMPARE(account->currentText(), kStore);
    QCOMPARE(opening->text(), QStringLiteral("10000"));
    const ui::GridModel& rows = w.rowsModel();
    QCOMPARE(rows.rowCount(), 4);
    QCOMPARE(rows.text(1, 0), QStringLiteral(" 6/ 2"));
    QCOMPARE(rows.text(1, 5), QStringLiteral("¥58,000"));
    QCOMPARE(rows.text(3, 5), QStringLiteral("¥15,400"));
    QCOMPARE(rows.text(3, 6), QStringLiteral("みどり銀行 駅前支店 1234567"));
    QCOMPARE(w.totalsModel().text(1, 5), QStringLiteral("¥5,400"));  // without the carried balance
    if (!shotsFolder().isEmpty()) {
      QDir().mkpath(shotsFolder());
      w.grab().save(shotsFolder() + QStringLiteral("/cashbook.png"));
    }

    // 支払い only: the list narrows; the next month still opens with every movement.
    kind->setCurrentIndex(1);
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.text(1, 3), QStringLiteral("¥12,600"));
    QCOMPARE(w.totalsModel().text(1, 2), QString());
    child<QPushButton>(w, "Command2")->click();  // 次の月
    QCOMPARE(w.session().month(), 7);
    QCOMPARE(opening->text(), QStringLiteral("15400"));
    QCOMPARE(rows.rowCount(), 1);
    child<QPushButton>(w, "Command1")->click();  // 前の月
    QCOMPARE(w.session().month(), 6);
    QCOMPARE(opening->text(), QStringLiteral("10000"));
    kind->setCurrentIndex(0);

    // A typed carried balance loses its commas and moves every balance.
    opening->selectAll();
    QTest::keyClicks(opening, QStringLiteral("20,000"));
    QCOMPARE(opening->text(), QStringLiteral("20000"));
    QCOMPARE(rows.text(3, 5), QStringLiteral("¥25,400"));

    dialogs.choose(csv);
    child<QPushButton>(w, "Command4")->click();
    QCOMPARE(dialogs.messageTexts().last(), QStringLiteral("ﾌｧｲﾙ処理に成功しました"));
    child<QPushButton>(w, "Command5")->click();
    QCOMPARE(printer.pageCount(), 1);
    QVERIFY(printer.pages[0].join('\n').contains(QStringLiteral("\" 2026年 6月　種別全て；本店全ての\"")));
    if (!shotsFolder().isEmpty()) {
      auto pdf = ui::QtPrinter::toPdf(shotsFolder() + QStringLiteral("/cashbook.pdf"));
      books::printCashBook(dialogs, *pdf, w.printTitle(), w.session().scan());
    }
    child<QPushButton>(w, "Command3")->click();  // 戻る
    QVERIFY(!w.isVisible());
  };
  books::gui::openCashBook(shop.shared, dialogs, nullptr, options);
  QVERIFY(ran);

  const auto decoded = cp932::decode(readAll(csv));
  QVERIFY(decoded.has_value());
  QVERIFY(decoded->startsWith(QStringLiteral(" 2026年 6月　出納帳\r\n日付,入金額,")));
  QVERIFY(decoded->contains(QStringLiteral(" 6/ 2,48000,48000,,,68000,,売上,,当日分現金売上,\r\n")));
  // 戻る stored the typed carried balance as set; the closings the book
  // worked out are stored nowhere.
  QCOMPARE(shop.balance(2026, 5), std::optional<double>(20000));
  QCOMPARE(shop.balance(2026, 6), std::optional<double>());
  QVERIFY(!shop.anyComputedFile());
  QVERIFY2(dialogs.messageTexts().size() == 1, qPrintable(dialogs.transcript()));
}

void TestCashBook::subAccountListFollowsTheTitle() {
  Shop shop;
  int utilities = -1;
  for (std::size_t i = 0; i < shop.shared.accountTitles.titles.size(); ++i)
    if (shop.shared.accountTitles.titles[i].name == QStringLiteral("水道光熱費")) utilities = int(i) + 1;
  QVERIFY(utilities > 0);
  ui::ScriptedDialogs dialogs;
  books::gui::CashBookOptions options;
  options.today = QDate(2026, 6, 1);
  options.run = [&](CashBookWindow& w) {
    auto* title = child<QComboBox>(w, "Combo1_2");
    auto* sub = child<QComboBox>(w, "Combo1_3");
    QCOMPARE(title->itemText(0), QStringLiteral("全て"));
    QCOMPARE(sub->count(), 0);
    title->setCurrentIndex(utilities);
    QCOMPARE(sub->count(), 3);
    QCOMPARE(sub->itemText(0), QStringLiteral("全て"));
    QCOMPARE(sub->itemText(1), QStringLiteral("電気"));
    sub->setCurrentIndex(2);
    QVERIFY(w.session().filter().subAccountId.has_value());
    QVERIFY(w.printTitle().text().endsWith(QStringLiteral("水道光熱費の水道")));
    title->setCurrentIndex(0);
    QCOMPARE(sub->count(), 0);
    QVERIFY(!w.session().filter().accountId && !w.session().filter().subAccountId);
    child<QCheckBox>(w, "Check1")->setChecked(true);
    QVERIFY(w.session().filter().excludeReceivables);
  };
  books::gui::openCashBook(shop.shared, dialogs, nullptr, options);
}

void TestCashBook::damagedBalanceFileIsNamed() {
  Shop shop;
  writeAll(shop.balancePath(2026, 5), "2\r\n2\r\n");
  ui::ScriptedDialogs dialogs;
  books::gui::CashBookOptions options;
  options.today = QDate(2026, 6, 1);
  options.run = [&](CashBookWindow& w) {
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QString());  // no figure
    w.close();
  };
  books::gui::openCashBook(shop.shared, dialogs, nullptr, options);
  QCOMPARE(dialogs.messages().size(), std::size_t(1));
  QVERIFY(dialogs.messageTexts()[0].contains(QStringLiteral("20265v.dat")));
  QVERIFY(dialogs.messages()[0].icon == ui::Dialogs::Icon::Warning);
  QCOMPARE(readAll(shop.balancePath(2026, 5)), QByteArray("2\r\n2\r\n"));

  // The store's closing days decide the period: a damaged simebi.dat is
  // named too, and left as it is.
  Shop other;
  const QString simebi = other.shared.folder.deptFile(kStore, QStringLiteral("simebi.dat"));
  writeAll(simebi, "\"broken\r\n1\r\n");
  ui::ScriptedDialogs told;
  options.run = [&](CashBookWindow& w) { w.close(); };
  books::gui::openCashBook(other.shared, told, nullptr, options);
  QCOMPARE(told.messages().size(), std::size_t(1));
  QVERIFY(told.messageTexts()[0].contains(QStringLiteral("simebi.dat")));
  QCOMPARE(readAll(simebi), QByteArray("\"broken\r\n1\r\n"));
}

// A voucher month cut inside a block: every later month's opening rests on
// it and shows no figure, each month shown says so, and its CSV is refused
// with the same words. A typed balance whose file refuses it offers the way
// out; いいえ keeps the window and what was typed.
void TestCashBook::openingOverADamagedMonthAndTheWayOut() {
  Shop shop;
  constexpr std::int16_t S = files::StoreParty, N = files::NoParty;
  files::VoucherMonth june;
  june.day(3)->vouchers = {voucher(N, 0, S, 0, 900, files::Receipt, 2)};
  shop.vouchers(2026, 6, june);
  shop.vouchers(2026, 4, june);
  const QString april = files::voucherPath(shop.shared.folder, kStore, 2026, 4);
  QByteArray cut = readAll(april);
  cut.chop(cut.size() - cut.indexOf("\r\n", cut.indexOf("900")) - 2);  // ends inside its first block
  writeAll(april, cut);
  const QString said = books::unknownOpeningMessage({april});

  ui::ScriptedDialogs dialogs;
  books::gui::CashBookOptions options;
  options.today = QDate(2026, 6, 1);
  options.purchaseClosingDay = 31;
  options.run = [&](CashBookWindow& w) {
    w.show();
    auto* opening = child<QLineEdit>(w, "Text1");
    QCOMPARE(opening->text(), QString());
    QCOMPARE(w.rowsModel().text(1, 1), QStringLiteral("¥900"));
    QCOMPARE(w.rowsModel().text(1, 5), QString());  // no running balance
    QCOMPARE(dialogs.messageTexts(), QStringList{said});
    child<QPushButton>(w, "Command2")->click();  // July rests on it too
    QCOMPARE(dialogs.messageTexts().size(), 2);
    QCOMPARE(dialogs.messageTexts().last(), said);
    child<QPushButton>(w, "Command4")->click();
    QCOMPARE(dialogs.messageTexts().size(), 3);
    QCOMPARE(dialogs.messageTexts().last(), said);

    QTest::keyClicks(opening, QStringLiteral("5000"));
    QVERIFY(QDir(shop.shared.folder.deptFolder(kStore)).removeRecursively());
    dialogs.answer(ui::Dialogs::Answer::No);
    w.close();
    QVERIFY(w.isVisible());
    QCOMPARE(opening->text(), QStringLiteral("5000"));
    QVERIFY(dialogs.messageTexts().last().endsWith(QStringLiteral("保存しないまま閉じますか？")));
    QCOMPARE(dialogs.log.back().defaultButton, 1);  // いいえ: Enter keeps the typed figure
    QVERIFY(dialogs.messageTexts().last().contains(QDir::toNativeSeparators(shop.balancePath(2026, 6))));
    dialogs.answer(ui::Dialogs::Answer::Yes);
    child<QPushButton>(w, "Command3")->click();
    QVERIFY(!w.isVisible());
  };
  books::gui::openCashBook(shop.shared, dialogs, nullptr, options);
  QCOMPARE(dialogs.messageTexts().size(), 5);
  QVERIFY2(dialogs.unusedAnswers() == 0, qPrintable(dialogs.transcript()));
}

// A month whose own voucher file is cut: the file is named once as the
// month opens, and CSVファイル and 印刷 are refused naming it, with nothing
// written or printed. A typed 先月残高 whose file refuses it on 次の月: いいえ
// stays on the month with the figure, はい moves on without it.
void TestCashBook::damagedOwnMonthAndAFailedMonthChange() {
  Shop shop;
  constexpr std::int16_t S = files::StoreParty, N = files::NoParty;
  files::VoucherMonth november;
  november.day(3)->vouchers = {voucher(N, 0, S, 0, 900, files::Receipt, 2)};
  november.day(20)->vouchers = {voucher(N, 0, S, 0, 700, files::Receipt, 2)};
  shop.vouchers(2019, 11, november);
  const QString own = files::voucherPath(shop.shared.folder, kStore, 2019, 11);
  QByteArray cut = readAll(own);
  cut.chop(cut.size() - cut.indexOf("\r\n", cut.indexOf("900")) - 2);  // ends inside its first block
  writeAll(own, cut);
  const QString named = QDir::toNativeSeparators(own);

  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  books::gui::CashBookOptions options;
  options.printer = &printer;
  options.today = QDate(2019, 11, 10);
  options.purchaseClosingDay = 31;
  options.run = [&](CashBookWindow& w) {
    w.show();
    QCOMPARE(dialogs.messageTexts().size(), 1);
    QVERIFY(dialogs.messageTexts()[0].contains(named));
    child<QPushButton>(w, "Command4")->click();  // CSVファイル
    QCOMPARE(dialogs.messageTexts().last(), w.session().outputProblem(books::BookOutput::Csv));
    QVERIFY(dialogs.messageTexts().last().contains(named));
    QVERIFY(dialogs.messageTexts().last().contains(QStringLiteral("CSVファイルに書き出せません")));
    child<QPushButton>(w, "Command5")->click();  // 印刷
    QCOMPARE(dialogs.messageTexts().last(), w.session().outputProblem(books::BookOutput::Print));
    QVERIFY(dialogs.messageTexts().last().contains(named));
    QCOMPARE(printer.pageCount(), 0);
    QCOMPARE(dialogs.log.size(), std::size_t(3));  // no file dialog was opened

    auto* opening = child<QLineEdit>(w, "Text1");
    opening->selectAll();
    QTest::keyClicks(opening, QStringLiteral("5000"));
    QVERIFY(QDir(shop.shared.folder.deptFolder(kStore)).removeRecursively());
    dialogs.answer(ui::Dialogs::Answer::No);
    child<QPushButton>(w, "Command2")->click();  // 次の月
    QCOMPARE(w.session().month(), 11);
    QCOMPARE(opening->text(), QStringLiteral("5000"));
    QVERIFY(dialogs.messageTexts().last().endsWith(QStringLiteral("保存しないまま移りますか？")));
    QCOMPARE(dialogs.log.back().defaultButton, 1);  // いいえ: Enter keeps the typed figure
    QVERIFY(dialogs.messageTexts().last().contains(QDir::toNativeSeparators(shop.balancePath(2019, 10))));
    dialogs.answer(ui::Dialogs::Answer::Yes);
    child<QPushButton>(w, "Command2")->click();
    QCOMPARE(w.session().month(), 12);
    child<QPushButton>(w, "Command1")->click();  // 前の月: the figure was let go
    QCOMPARE(w.session().month(), 11);
    QCOMPARE(opening->text(), QStringLiteral("0"));
    child<QPushButton>(w, "Command3")->click();
    QVERIFY(!w.isVisible());
  };
  books::gui::openCashBook(shop.shared, dialogs, nullptr, options);
  QVERIFY2(dialogs.messageTexts().size() == 5, qPrintable(dialogs.transcript()));
  QVERIFY2(dialogs.unusedAnswers() == 0, qPrintable(dialogs.transcript()));
  QVERIFY(QDir(shop.dir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files).isEmpty());
}

void TestCashBook::noStore() {
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;
  bool ran = false;
  books::gui::CashBookOptions options;
  options.run = [&](CashBookWindow&) { ran = true; };
  books::gui::openCashBook(shared, dialogs, nullptr, options);
  QVERIFY(!ran);
  QCOMPARE(dialogs.messageTexts(), QStringList{QStringLiteral("先に店舗を登録する必要があります。")});
}

QTEST_MAIN(TestCashBook)
#include "tst_cashbook.moc"
