// The cash book: its closing-day periods, the rows of each cash account and
// their filters, the cash-balance file <y><m>v.dat, the carried balance from
// month to month (also with a filter on, with damaged and missing files), the
// CSV text and the print's pages.
#include <gtest/gtest.h>

#include "print_support.h"
#include "test_support.h"

#include "books/cashbook.h"
#include "files/closingdays.h"
#include "files/cp932.h"
#include "files/kinds.h"
#include "files/textutil.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <tuple>

using namespace kotori;
using namespace kotori::books;
using files::Voucher;

namespace {

const QString kStore = QStringLiteral("本店");

files::DeptRecord store() {
  files::DeptRecord d;
  d.name = kStore;
  d.id = 3;
  d.bankName = QStringLiteral("みどり銀行");
  d.branchName = QStringLiteral("駅前支店");
  d.accountNumber = QStringLiteral("1234567");
  d.extraBankCodes = {QStringLiteral("あお銀行"), QString(), QString(), QStringLiteral("信金")};
  d.extraBranchCodes = {QStringLiteral("本店"), QString(), QString(), QStringLiteral("北")};
  d.extraAccountNumbers = {QStringLiteral("7654321"), QString(), QString(), QStringLiteral("42")};
  return d;
}

files::SupplierList suppliers() {
  files::SupplierList s;
  s.suppliers = {{QStringLiteral("酒屋"), 7}, {QStringLiteral("八百屋"), 8}};
  return s;
}

Voucher voucher(std::int16_t fromKind, std::int32_t fromId, std::int16_t toKind, std::int32_t toId, double amount,
                std::int16_t ioKind = 0, std::int32_t accountId = 0, std::int32_t subAccountId = 0, QString memo = {}) {
  Voucher v;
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

constexpr std::int16_t S = files::StoreParty, B = files::BankParty, U = files::SupplierParty, N = files::NoParty;

// A June: store to store, 本部 to a supplier, the main bank to the store, a
// purchase with title and memo, a cash sale, a collection (title 4) and a
// payable settled (title 5).
files::VoucherMonth june() {
  files::VoucherMonth m;
  m.day(3)->vouchers = {voucher(S, 0, S, 0, 500)};
  m.day(5)->vouchers = {voucher(S, 1, U, 7, 1200, 1)};
  m.day(10)->vouchers = {voucher(B, 1, S, 0, 30000, 3)};
  m.day(12)->vouchers = {voucher(S, 0, U, 7, 2000, 1, 1, 0, QStringLiteral("ビール"))};
  m.day(15)->vouchers = {voucher(N, 0, S, 0, 5000, 2, 2)};
  m.day(20)->vouchers = {voucher(N, 0, S, 0, 700, 2, 4), voucher(S, 0, U, 8, 300, 1, 5)};
  return m;
}

PeriodVouchers calendarMonth(const files::VoucherMonth& m, int year = 2026, int month = 6) {
  PeriodVouchers p;
  p.parts.push_back({DayRange{year, month, 1, daysInMonth(year, month)}, m});
  return p;
}

CashBookNames names() {
  return CashBookNames(store(), suppliers(), files::defaultAccountTitles(), files::defaultSubAccounts());
}

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
QByteArray get(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

}  // namespace

TEST(CashBookPeriod, ClosingDays) {
  struct Case {
    int closing, year, month;
    std::vector<DayRange> parts;
  } cases[] = {
      {31, 2026, 6, {{2026, 6, 1, 30}}},
      {0, 2024, 2, {{2024, 2, 1, 29}}},                       // leap February, no closing day
      {31, 2023, 2, {{2023, 2, 1, 28}}},
      {20, 2026, 3, {{2026, 2, 21, 28}, {2026, 3, 1, 20}}},   // 21 Feb to 20 March
      {30, 2026, 3, {{2026, 3, 1, 30}}},                      // February has no 31st; 31 March is April's
      {30, 2026, 4, {{2026, 3, 31, 31}, {2026, 4, 1, 30}}},
      {30, 2024, 2, {{2024, 1, 31, 31}, {2024, 2, 1, 29}}},   // ends on February's last day
      {20, 2026, 1, {{2025, 12, 21, 31}, {2026, 1, 1, 20}}},  // January reaches into December
      {1, 2026, 1, {{2025, 12, 2, 31}, {2026, 1, 1, 1}}},
  };
  for (const Case& c : cases) {
    const CashBookPeriod p = cashBookPeriod(c.year, c.month, c.closing);
    EXPECT_EQ(p.parts, c.parts) << c.closing << " " << c.year << "/" << c.month;
  }
  // The first date of a period that begins in the month before.
  EXPECT_EQ(cashBookDate(2, 21), QStringLiteral(" 2/ 21"));
}

TEST(CashBookAccounts, ListAndLabels) {
  const auto a = cashAccounts(store());
  ASSERT_EQ(a.size(), std::size_t(kCashAccountCount));
  EXPECT_EQ(a[0], (CashAccount{kStore, S, 0}));
  EXPECT_EQ(a[1], (CashAccount{QStringLiteral("本部"), S, 1}));
  EXPECT_EQ(a[2], (CashAccount{QStringLiteral("みどり銀行 駅前支店 1234567"), B, 1}));
  EXPECT_EQ(a[3], (CashAccount{QStringLiteral("あお銀行 本店 7654321"), B, 2}));
  EXPECT_EQ(a[4], (CashAccount{QStringLiteral("  "), B, 3}));  // listed even when empty
  EXPECT_EQ(a[5].partyId, 4);
  // Counterpart labels reach the fourth extra account (ID 5); other IDs have none.
  EXPECT_EQ(storeBankLabel(store(), 5), QStringLiteral("信金 北 42"));
  EXPECT_EQ(storeBankLabel(store(), 0), QString());
  EXPECT_EQ(storeBankLabel(store(), 6), QString());
}

TEST(CashBookScan, RowsOfEachAccount) {
  const PeriodVouchers v = calendarMonth(june());
  const auto accounts = cashAccounts(store());
  const CashBookScan cash = scanCashBook(v, accounts[0], {}, names(), 1000);
  // Store to store: a payment row, then a receipt row, balance unchanged.
  using Cells = std::array<QString, kCashBookColumns>;
  ASSERT_EQ(cash.rows.size(), 7u);
  EXPECT_EQ(cash.rows[0].cells, (Cells{" 6/ 3", "", "", "¥500", "¥500", "¥500", kStore, "", "", ""}));
  EXPECT_EQ(cash.rows[1].cells, (Cells{" 6/ 3", "¥500", "¥500", "", "", "¥1,000", kStore, "", "", ""}));
  // From the main bank: a receipt of the store's cash naming the bank.
  EXPECT_EQ(cash.rows[2].cells,
            (Cells{" 6/ 10", "¥30,000", "¥30,500", "", "", "¥31,000", "みどり銀行 駅前支店 1234567", "", "", ""}));
  EXPECT_EQ(cash.rows[3].cells, (Cells{" 6/ 12", "", "", "¥2,000", "¥2,500", "¥29,000", "酒屋", "仕入", "", "ビール"}));
  // A cash sale has no paying party; its title is 売上.
  EXPECT_EQ(cash.rows[4].cells[CashColCounterpart], QString());
  EXPECT_EQ(cash.rows[4].cells[CashColTitle], QStringLiteral("売上"));
  EXPECT_EQ(cash.rows[6].balance, 1000 - 500 + 500 + 30000 - 2000 + 5000 + 700 - 300);
  EXPECT_EQ(cash.receipts, 500 + 30000 + 5000 + 700);
  EXPECT_EQ(cash.payments, 500 + 2000 + 300);

  // 本部 to a supplier is 本部's payment only.
  const CashBookScan head = scanCashBook(v, accounts[1], {}, names(), 0);
  ASSERT_EQ(head.rows.size(), 1u);
  EXPECT_FALSE(head.rows[0].receipt);
  EXPECT_EQ(head.rows[0].cells[CashColCounterpart], QStringLiteral("酒屋"));
  EXPECT_EQ(head.rows[0].cells[CashColBalance], QStringLiteral("-¥1,200"));
  // The bank's own book: a payment to the store, named by the store.
  const CashBookScan bank = scanCashBook(v, accounts[2], {}, names(), 0);
  ASSERT_EQ(bank.rows.size(), 1u);
  EXPECT_EQ(bank.rows[0].cells[CashColPayment], QStringLiteral("¥30,000"));
  EXPECT_EQ(bank.rows[0].cells[CashColCounterpart], kStore);
  EXPECT_TRUE(scanCashBook(v, accounts[3], {}, names(), 0).rows.empty());

  // The unfiltered movement is what the rows add up to.
  EXPECT_EQ(cashMovement(v, accounts[0]), cash.net());
  EXPECT_EQ(cashMovement(v, accounts[1]), -1200);
}

TEST(CashBookScan, FiltersAndExclusions) {
  const PeriodVouchers v = calendarMonth(june());
  const CashAccount cash = cashAccounts(store())[0];
  auto days = [&](CashBookFilter f) {
    std::vector<int> out;
    for (const CashBookRow& r : scanCashBook(v, cash, f, names(), 0).rows) out.push_back(r.receipt ? r.day : -r.day);
    return out;
  };
  CashBookFilter f;
  EXPECT_EQ(days(f), (std::vector<int>{-3, 3, 10, -12, 15, 20, -20}));
  f.ioKind = files::Payment;  // IoKind 0 is listed only under 全て
  EXPECT_EQ(days(f), (std::vector<int>{-12, -20}));
  f = {};
  f.ioKind = files::FromBank;
  EXPECT_EQ(days(f), (std::vector<int>{10}));
  f = {};
  f.accountId = 1;
  EXPECT_EQ(days(f), (std::vector<int>{-12}));
  f = {};
  f.excludeReceivables = true;
  EXPECT_EQ(days(f), (std::vector<int>{-3, 3, 10, -12, 15, -20}));
  f.excludePayables = true;
  EXPECT_EQ(days(f), (std::vector<int>{-3, 3, 10, -12, 15}));
  f = {};
  f.accountId = 0;
  f.subAccountId = 0;  // vouchers without title and sub-account
  EXPECT_EQ(days(f), (std::vector<int>{-3, 3, 10}));
  // The totals are those of the rows shown.
  f = {};
  f.ioKind = files::Payment;
  const CashBookScan s = scanCashBook(v, cash, f, names(), 0);
  EXPECT_EQ(s.payments, 2300);
  EXPECT_EQ(s.receipts, 0);
}

TEST(CashBookScan, SplitPeriodAndGrids) {
  // Closing day 20: the last days of May come first, with May's month.
  files::VoucherMonth may, jun;
  may.day(21)->vouchers = {voucher(N, 0, S, 0, 100)};
  may.day(20)->vouchers = {voucher(N, 0, S, 0, 99999)};  // May's own period
  jun.day(20)->vouchers = {voucher(S, 0, U, 7, 40)};
  jun.day(21)->vouchers = {voucher(S, 0, U, 7, 99999)};  // July's
  PeriodVouchers v;
  const CashBookPeriod p = cashBookPeriod(2026, 6, 20);
  v.parts = {{p.parts[0], may}, {p.parts[1], jun}};
  const CashBookScan s = scanCashBook(v, cashAccounts(store())[0], {}, names(), 0);
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].cells[CashColDate], QStringLiteral(" 5/ 21"));
  EXPECT_EQ(s.rows[1].cells[CashColDate], QStringLiteral(" 6/ 20"));

  ui::GridModel grid, totals;
  fillCashBookGrid(grid, s);
  fillCashBookTotals(totals, s);
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(grid.text(0, 5), QStringLiteral("差し引き額"));
  EXPECT_EQ(grid.columnWidthTwips(0), 1000);
  EXPECT_EQ(grid.columnWidthTwips(9), 1450);
  EXPECT_EQ(grid.text(2, 3), QStringLiteral("¥40"));
  EXPECT_EQ(totals.text(0, 2), QStringLiteral("入金額計"));
  EXPECT_EQ(totals.text(1, 2), QStringLiteral("¥100"));
  EXPECT_EQ(totals.text(1, 4), QStringLiteral("¥40"));
  EXPECT_EQ(totals.text(1, 5), QStringLiteral("¥60"));  // without the carried balance

  // An empty month: the header row alone and totals of nothing (the CSV keeps the yen sign alone).
  const CashBookScan none = scanCashBook(calendarMonth({}), cashAccounts(store())[0], {}, names(), 5000);
  fillCashBookGrid(grid, none);
  fillCashBookTotals(totals, none);
  EXPECT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(totals.text(1, 2), QString());
  EXPECT_EQ(totals.text(1, 5), QString());
  EXPECT_EQ(cashBookTotalsValues(none, kotori::FigureUse::File)[2], QStringLiteral("¥"));
}

TEST(CashBookBalance, TypedAndShownBalances) {
  EXPECT_EQ(openingBalanceText(0), QStringLiteral("0"));  // a set 0 is seen
  EXPECT_EQ(openingBalanceText(1234.6), QStringLiteral("1235"));
  EXPECT_EQ(openingBalanceText(-50.4), QStringLiteral("-50"));
  EXPECT_EQ(openingBalanceText(1234567), QStringLiteral("1234567"));
  using K = TypedBalance::Kind;
  struct Case {
    const char* typed;
    const char* text;
    K kind;
    std::int64_t value;
  } cases[] = {{"12,000", "12000", K::Number, 12000},
               {"1，234", "1234", K::Number, 1234},
               {"", "", K::Empty, 0},
               {" 　", " 　", K::Empty, 0},
               {"abc", "abc", K::NotANumber, 0},
               {"12a", "12a", K::NotANumber, 0},
               {"-", "-", K::NotANumber, 0},
               {"1.2.3", "1.2.3", K::NotANumber, 0},
               {"1e3", "1e3", K::NotANumber, 0},
               {"9999999999999999", "9999999999999999", K::NotANumber, 0},
               {"-300円", "-300円", K::Number, -300},
               {"2.5", "2.5", K::Number, 2},
               {"3.5", "3.5", K::Number, 4},
               {" 7 7", " 7 7", K::Number, 77},
               {"１２３", "１２３", K::Number, 123},
               {"－１，０００", "－１０００", K::Number, -1000},
               {"-0", "-0", K::Number, 0}};
  for (const Case& c : cases) {
    const TypedBalance t = readTypedBalance(QString::fromUtf8(c.typed));
    EXPECT_EQ(t.text, QString::fromUtf8(c.text)) << c.typed;
    EXPECT_EQ(t.kind, c.kind) << c.typed;
    EXPECT_EQ(t.value, c.value) << c.typed;
  }
}

TEST(CashBalanceFile, RoundTripAndDamage) {
  files::CashBalanceList list;
  EXPECT_TRUE(list.store(S, 0, 1235));
  EXPECT_TRUE(list.store(B, 1, -20.5));
  EXPECT_TRUE(list.store(S, 1, 0));
  EXPECT_TRUE(list.store(S, 0, 99));  // the first entry is updated, not appended
  const QByteArray bytes = files::kCashBalanceFile.bytes(list);
  EXPECT_EQ(bytes, QByteArray("3\r\n2\r\n0\r\n99\r\n4\r\n1\r\n-20.5\r\n2\r\n1\r\n0\r\n"));
  files::CashBalanceList back;
  ASSERT_TRUE(files::readCashBalances(bytes, back).ok());
  EXPECT_EQ(back, list);
  // Only the first entry of an account counts.
  ASSERT_TRUE(files::readCashBalances("2\r\n2\r\n0\r\n5\r\n2\r\n0\r\n6\r\n", back).ok());
  EXPECT_EQ(back.balanceOf(S, 0), 5.0);
  EXPECT_FALSE(back.balanceOf(B, 1));

  for (const char* damaged : {"", "2\r\n2\r\n0\r\n5\r\n", "802\r\n", "-1\r\n", "1\r\n2\r\nx\r\n5\r\n"}) {
    files::CashBalanceList l;
    l.store(S, 0, 1);
    EXPECT_EQ(files::readCashBalances(QByteArray(damaged), l).status, files::ReadResult::Status::Failed) << damaged;
    EXPECT_TRUE(l.entries.empty()) << damaged;
  }
  // A full list takes no further account, and a longer one is not written.
  files::CashBalanceList full;
  for (int i = 0; i < files::kMaxCashBalances; ++i) ASSERT_TRUE(full.store(1, i, i));
  EXPECT_FALSE(full.store(S, 0, 1));
  EXPECT_TRUE(full.store(1, 0, 5));
  QTemporaryDir dir;
  full.entries.push_back({S, 0, 1});
  EXPECT_FALSE(files::writeCashBalances(dir.filePath("20266v.dat"), full).ok);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("20266v.dat")));
}

TEST(CashBalanceFile, NamesAndDataChecker) {
  QTemporaryDir dir;
  const files::DataFolder folder(dir.path());
  EXPECT_EQ(QFileInfo(files::cashBalancePath(folder, kStore, 2007, 6)).fileName(), QStringLiteral("20076v.dat"));
  EXPECT_EQ(QFileInfo(files::olderCashBalancePath(folder, kStore, 2007, 12)).fileName(), QStringLiteral(" 2007 12v.dat"));
  EXPECT_TRUE(files::cashBalancePath(folder, QStringLiteral("../x"), 2007, 6).isEmpty());
  // The older name is read when the first is missing.
  put(files::olderCashBalancePath(folder, kStore, 2007, 6), "1\r\n2\r\n0\r\n300\r\n");
  files::CashBalanceList l;
  const files::MonthFileLoad load = files::loadCashBalances(folder, kStore, 2007, 6, l);
  EXPECT_EQ(load.source, files::MonthFileLoad::Source::OlderName);
  EXPECT_EQ(l.balanceOf(S, 0), 300.0);

  for (const char* name : {"20076v.dat", "200712v.dat", " 2007 6v.dat"})
    EXPECT_EQ(files::kindOfFile(QString::fromLatin1(name), files::FileKind::Place::Department),
              files::findKind("cashbalance"))
        << name;
  const QString path = files::cashBalancePath(folder, kStore, 2007, 6);
  put(path, "2\r\n2\r\n0\r\n1235\r\n4\r\n1\r\n-20.5\r\n");
  auto tool = [](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
    p.waitForFinished(30000);
    return std::pair{p.exitCode(), p.readAllStandardOutput()};
  };
  const auto [code, dump] = tool({"dump", "cashbalance", path});
  ASSERT_EQ(code, 0);
  const QJsonArray entries = QJsonDocument::fromJson(dump).object().value("content").toObject().value("CashBalances").toArray();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries.at(1).toObject().value("Balance").toDouble(), -20.5);
  const QString copy = dir.filePath("copy.dat");
  EXPECT_EQ(tool({"roundtrip", "cashbalance", path, copy}).first, 0);
  EXPECT_EQ(get(copy), get(path));
  put(path, "900\r\n");
  EXPECT_NE(tool({"dump", "cashbalance", path}).first, 0);
}

// ---------------------------------------------------------------- the carry

namespace {

struct Shop {
  QTemporaryDir dir;
  files::DataFolder folder{dir.path()};
  int closingDay = 31;
  Shop() { QDir().mkpath(folder.deptFolder(kStore)); }

  CashBookSetup setup(int year, int month) const {
    CashBookSetup s;
    s.folder = folder;
    s.store = store();
    s.purchaseClosingDay = closingDay;
    s.suppliers = suppliers();
    s.titles = files::defaultAccountTitles();
    s.subAccounts = files::defaultSubAccounts();
    s.year = year;
    s.month = month;
    return s;
  }
  void vouchers(int year, int month, const files::VoucherMonth& m) const {
    QDir().mkpath(folder.deptFolder(kStore));
    ASSERT_TRUE(files::writeVoucherMonth(files::voucherPath(folder, kStore, year, month), m));
  }
  QString balancePath(int year, int month) const { return files::cashBalancePath(folder, kStore, year, month); }
  void balances(int year, int month, const QByteArray& bytes) const { put(balancePath(year, month), bytes); }
  files::CashBalanceList read(int year, int month) const {
    files::CashBalanceList l;
    files::loadCashBalances(folder, kStore, year, month, l);
    return l;
  }
  std::optional<double> balance(int year, int month, std::int32_t kind = S, std::int32_t id = 0) const {
    return read(year, month).balanceOf(kind, id);
  }
  bool anySetFile() const {
    return !QDir(folder.deptFolder(kStore)).entryList({QStringLiteral("*v.dat")}, QDir::Files).isEmpty();
  }
  // The book stores no balance it worked out: none can go stale.
  bool anyComputedFile() const {
    return !QDir(folder.deptFolder(kStore)).entryList({QStringLiteral("*vk.dat")}, QDir::Files).isEmpty();
  }
};

files::VoucherMonth movements(std::vector<std::pair<int, Voucher>> list) {
  files::VoucherMonth m;
  for (auto& [day, v] : list) m.day(day)->vouchers.push_back(v);
  return m;
}

}  // namespace

TEST(CashBookCarry, FirstUseThenNextMonth) {
  Shop shop;
  shop.vouchers(2026, 6, movements({{2, voucher(N, 0, S, 0, 800, 2)}, {9, voucher(S, 0, U, 7, 300, 1)}}));
  CashBookSession s(shop.setup(2026, 6));
  EXPECT_EQ(s.openingText(), QStringLiteral("0"));  // no entry anywhere
  EXPECT_EQ(s.closing(), 500);
  s.nextMonth();
  // No balance was set, and June's closing is worked out, not stored.
  EXPECT_FALSE(shop.anySetFile());
  EXPECT_FALSE(shop.anyComputedFile());
  EXPECT_EQ(s.year(), 2026);
  EXPECT_EQ(s.month(), 7);
  EXPECT_EQ(s.openingText(), QStringLiteral("500"));
  EXPECT_TRUE(s.takeMessages().isEmpty());
}

// A book opened and closed with nothing typed writes nothing; a closing an
// earlier version recorded is neither read nor written.
TEST(CashBookCarry, OpenedAndClosedWritesNothingNew) {
  Shop shop;
  shop.vouchers(2026, 6, movements({{2, voucher(N, 0, S, 0, 800, 2)}}));
  const QStringList before = QDir(shop.folder.deptFolder(kStore)).entryList(QDir::Files);
  {
    CashBookSession s(shop.setup(2026, 6));
    s.close();
  }
  EXPECT_EQ(QDir(shop.folder.deptFolder(kStore)).entryList(QDir::Files), before);
  {
    CashBookSession s(shop.setup(2026, 6));
    s.typeOpening(QStringLiteral("abc"));  // no number: no change
    s.close();
  }
  EXPECT_EQ(QDir(shop.folder.deptFolder(kStore)).entryList(QDir::Files), before);
  put(files::computedCashBalancePath(shop.folder, kStore, 2026, 6), "1\r\n2\r\n0\r\n1\r\n");
  {
    CashBookSession s(shop.setup(2026, 7));
    EXPECT_EQ(s.opening(), 800);
    s.typeOpening(QStringLiteral("900"));
    s.close();
  }
  EXPECT_EQ(get(files::computedCashBalancePath(shop.folder, kStore, 2026, 6)), QByteArray("1\r\n2\r\n0\r\n1\r\n"));
}

TEST(CashBookCarry, ThreeMonthsWithAFilterInTheMiddle) {
  Shop shop;
  shop.closingDay = 20;
  // April's period is 21 March to 20 April, and so on.
  shop.vouchers(2026, 3, movements({{25, voucher(N, 0, S, 0, 1000, 2)}}));
  shop.vouchers(2026, 4, movements({{10, voucher(S, 0, U, 7, 400, 1)}, {25, voucher(N, 0, S, 0, 3000, 2, 4)}}));
  shop.vouchers(2026, 5, movements({{5, voucher(S, 0, U, 8, 250, 1)}, {15, voucher(N, 0, S, 0, 90, 2)}}));
  CashBookSession s(shop.setup(2026, 4));
  EXPECT_EQ(s.typeOpening(QStringLiteral("10,000")), QStringLiteral("10000"));
  EXPECT_EQ(s.closing(), 10000 + 1000 - 400);
  s.nextMonth();  // May: 21 April to 20 May
  EXPECT_EQ(s.openingText(), QStringLiteral("10600"));
  CashBookFilter payments;
  payments.ioKind = files::Payment;
  payments.excludeReceivables = true;
  s.setFilter(payments);
  ASSERT_EQ(s.scan().rows.size(), 1u);  // the list narrows ...
  EXPECT_EQ(s.scan().rows[0].balance, 10600 - 250);
  EXPECT_EQ(s.closing(), 10600 + 3000 - 250 + 90);  // ... the closing balance does not
  s.nextMonth();
  EXPECT_EQ(s.openingText(), QStringLiteral("13440"));
  s.close();
  EXPECT_EQ(shop.balance(2026, 3), 10000.0);  // the typed carried balance
  EXPECT_EQ(shop.balance(2026, 4), std::nullopt);
  EXPECT_FALSE(shop.anyComputedFile());
}

TEST(CashBookCarry, BackAndForthRecomputesFromTheVouchers) {
  Shop shop;
  shop.vouchers(2026, 5, movements({{2, voucher(N, 0, S, 0, 100, 2)}}));
  shop.balances(2026, 4, "1\r\n2\r\n0\r\n1234.6\r\n");
  CashBookSession s(shop.setup(2026, 6));
  // May has no entry: April's 1234.6 (shown 1235) plus May's movements.
  EXPECT_EQ(s.openingText(), QStringLiteral("1335"));
  EXPECT_EQ(s.opening(), 1335);
  s.typeOpening(QStringLiteral("9999"));
  s.previousMonth();  // June's typed carried balance goes to May's file
  EXPECT_EQ(shop.balance(2026, 5), 9999.0);
  EXPECT_EQ(s.openingText(), QStringLiteral("1235"));  // April's 1234.6, shown rounded
  s.nextMonth();
  // The balance typed in June holds for June; the stored set balances stay
  // as they were.
  EXPECT_EQ(shop.balance(2026, 4), 1234.6);
  EXPECT_EQ(shop.balance(2026, 5), 9999.0);
  EXPECT_EQ(s.openingText(), QStringLiteral("9999"));
}

TEST(CashBookCarry, TypedBalanceKeptOnCloseAndOtherEntriesKept) {
  Shop shop;
  // June's file already holds other accounts; May's file holds 本部 and a bank.
  shop.balances(2026, 6, "2\r\n2\r\n1\r\n777\r\n4\r\n3\r\n5\r\n");
  shop.balances(2026, 5, "2\r\n2\r\n1\r\n100\r\n4\r\n1\r\n200\r\n");
  shop.vouchers(2026, 6, movements({{1, voucher(S, 0, B, 1, 1000, 4)}}));
  CashBookSession s(shop.setup(2026, 6));
  s.setAccount(2);  // the main bank: its carried balance from May
  EXPECT_EQ(s.openingText(), QStringLiteral("200"));
  EXPECT_EQ(s.closing(), 1200);
  s.setAccount(0);
  s.typeOpening(QStringLiteral("5,000"));
  s.close();
  const files::CashBalanceList mayList = shop.read(2026, 5);
  EXPECT_EQ(mayList.entries, (std::vector<files::CashBalance>{{S, 1, 100}, {B, 1, 200}, {S, 0, 5000}}));
  EXPECT_EQ(shop.read(2026, 6).entries, (std::vector<files::CashBalance>{{S, 1, 777}, {B, 3, 5}}));
  EXPECT_FALSE(shop.anyComputedFile());
}

// What a typed 先月残高 stores: a number (full-width digits too, "-0" is 0)
// is the balance set for the month before; an emptied box gives the month
// back to the carry and takes the set balance out; a text that is no
// number stores nothing and is named.
TEST(CashBookCarry, TypedEntriesNumbersEmptyAndNoNumber) {
  struct Case {
    const char* typed;
    std::optional<double> setForMay;  // after the book closes
    std::int64_t opening;             // of June, while the text stands
    bool named;                       // and no change
  };
  const Case cases[] = {{"", std::nullopt, 1100, false},
                        {"abc", 5000.0, 5000, true},
                        {"１２３", 123.0, 123, false},
                        {"-0", 0.0, 0, false}};
  for (const Case& c : cases) {
    Shop shop;
    shop.balances(2026, 4, "1\r\n2\r\n0\r\n1000\r\n");
    shop.vouchers(2026, 5, movements({{2, voucher(N, 0, S, 0, 100, 2)}}));
    shop.vouchers(2026, 6, movements({{2, voucher(N, 0, S, 0, 50, 2)}}));
    shop.balances(2026, 5, "1\r\n2\r\n0\r\n5000\r\n");
    {
      CashBookSession s(shop.setup(2026, 6));
      EXPECT_EQ(s.opening(), 5000) << c.typed;
      s.typeOpening(QString::fromUtf8(c.typed));
      EXPECT_EQ(s.opening(), c.opening) << c.typed;
      EXPECT_EQ(s.closing(), c.opening + 50) << c.typed;
      s.close();
      const QStringList said = s.takeMessages();
      EXPECT_EQ(said, c.named ? QStringList{notANumberMessage(QString::fromUtf8(c.typed))} : QStringList()) << c.typed;
    }
    EXPECT_EQ(shop.balance(2026, 5), c.setForMay) << c.typed;
    EXPECT_EQ(shop.balance(2026, 4), 1000.0) << c.typed;
    // Opened again, June shows what was stored: the carry where the box was emptied.
    CashBookSession again(shop.setup(2026, 6));
    EXPECT_EQ(again.opening(), c.opening) << c.typed;
  }
}

// A set balance shows as its number, 0 included: typed and typed back it
// changes nothing; emptied, it gives the month back to the carry.
TEST(CashBookCarry, ASetZeroShowsAndEmptiedGoesBackToTheCarry) {
  Shop shop;
  shop.vouchers(2026, 4, movements({{2, voucher(N, 0, S, 0, 700, 2)}}));
  shop.vouchers(2026, 6, movements({{2, voucher(N, 0, S, 0, 50, 2)}}));
  shop.balances(2026, 5, "1\r\n2\r\n0\r\n0\r\n");
  const QByteArray may = get(shop.balancePath(2026, 5));
  {
    CashBookSession s(shop.setup(2026, 6));
    EXPECT_EQ(s.openingText(), QStringLiteral("0"));
    s.typeOpening(QStringLiteral("5"));
    s.typeOpening(QStringLiteral("0"));
    s.close();
    EXPECT_TRUE(s.takeMessages().isEmpty());
  }
  EXPECT_EQ(get(shop.balancePath(2026, 5)), may);
  {
    CashBookSession s(shop.setup(2026, 6));
    s.typeOpening(QString());
    EXPECT_EQ(s.opening(), 700);  // the carry from April
    s.close();
  }
  EXPECT_EQ(shop.balance(2026, 5), std::nullopt);
  {
    CashBookSession s(shop.setup(2026, 6));
    EXPECT_EQ(s.openingText(), QStringLiteral("700"));
    s.typeOpening(QString());  // emptied: no set balance to take away
    s.close();
  }
  EXPECT_EQ(shop.balance(2026, 5), std::nullopt);
  EXPECT_FALSE(shop.anyComputedFile());
}

TEST(CashBookCarry, MissingMonthGetsOnlyItsOwnEntry) {
  Shop shop;
  shop.balances(2026, 5, "2\r\n2\r\n0\r\n50\r\n2\r\n1\r\n999\r\n");
  CashBookSession s(shop.setup(2026, 6));
  s.nextMonth();
  // June has no set balance, and its closing is stored nowhere.
  EXPECT_FALSE(QFileInfo::exists(shop.balancePath(2026, 6)));
  EXPECT_FALSE(shop.anyComputedFile());
}

TEST(CashBookCarry, DamagedFilesAreNamedAndLeftAlone) {
  {
    Shop shop;  // the month before cannot be read
    shop.balances(2026, 5, "3\r\n2\r\n0\r\n");
    CashBookSession s(shop.setup(2026, 6));
    EXPECT_EQ(s.openingText(), QString());
    EXPECT_FALSE(s.openingKnown());
    EXPECT_EQ(s.takeMessages(), QStringList{unknownOpeningMessage({shop.balancePath(2026, 5)})});
    // The list is whole: paper with empty balances, but no CSV file.
    EXPECT_EQ(s.outputProblem(BookOutput::Csv), s.openingProblem());
    EXPECT_EQ(s.outputProblem(BookOutput::Print), QString());
    s.nextMonth();
    // Nothing written from a carried balance that is not known.
    EXPECT_EQ(get(shop.balancePath(2026, 5)), QByteArray("3\r\n2\r\n0\r\n"));
    EXPECT_FALSE(QFileInfo::exists(shop.balancePath(2026, 6)));
    // A carried balance typed by the user is known.
    s.previousMonth();
    EXPECT_EQ(s.takeMessages().size(), 1);  // each month shown on it says so
    s.typeOpening(QStringLiteral("10"));
    EXPECT_TRUE(s.openingKnown());
    s.close();
    EXPECT_EQ(get(shop.balancePath(2026, 5)), QByteArray("3\r\n2\r\n0\r\n"));
    // Its file is never written: the typed figure is one that could not be stored.
    EXPECT_EQ(s.takeMessages(), QStringList{unwrittenFilesMessage({shop.balancePath(2026, 5)})});
  }
  {
    Shop shop;  // the month shown's own file cannot be read: June does not need it
    shop.balances(2026, 6, "x\r\n");
    CashBookSession s(shop.setup(2026, 6));
    s.typeOpening(QStringLiteral("300"));
    s.close();
    EXPECT_EQ(get(shop.balancePath(2026, 6)), QByteArray("x\r\n"));
    EXPECT_EQ(shop.balance(2026, 5), 300.0);
    EXPECT_TRUE(s.takeMessages().isEmpty());
    // July stands on it: named, and its carried balance is not worked out.
    CashBookSession july(shop.setup(2026, 7));
    const QStringList m = july.takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QDir::toNativeSeparators(shop.balancePath(2026, 6)))) << m[0].toStdString();
    july.close();
    EXPECT_FALSE(shop.anyComputedFile());
  }
  {
    Shop shop;  // a damaged voucher file: its month's closing is not stored
    shop.vouchers(2026, 6, movements({{2, voucher(N, 0, S, 0, 800, 2)}}));
    put(files::voucherPath(shop.folder, kStore, 2026, 6), "1\r\n");
    shop.balances(2026, 6, "1\r\n2\r\n0\r\n4321\r\n");
    CashBookSession s(shop.setup(2026, 6));
    // Its list is only what could be read: handed on neither as a file nor on paper.
    const QString own = files::voucherPath(shop.folder, kStore, 2026, 6);
    EXPECT_TRUE(s.openingKnown());
    EXPECT_EQ(s.outputProblem(BookOutput::Csv), damagedBookMessage(QStringLiteral("この月の出納帳"), BookOutput::Csv, {own}));
    EXPECT_EQ(s.outputProblem(BookOutput::Print),
              damagedBookMessage(QStringLiteral("この月の出納帳"), BookOutput::Print, {own}));
    EXPECT_TRUE(s.outputProblem(BookOutput::Csv).contains(QDir::toNativeSeparators(own)));
    s.close();
    EXPECT_EQ(shop.balance(2026, 6), 4321.0);
    const QStringList m = s.takeMessages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("20266u.dat")));
  }
  {
    Shop shop;  // a balance that cannot be written is told, not dropped silently
    QDir(shop.folder.deptFolder(kStore)).removeRecursively();
    CashBookSession s(shop.setup(2026, 6));
    s.typeOpening(QStringLiteral("5"));
    // Leaving the month: the write fails, the month and the typed figure stay
    // until the user lets it go.
    EXPECT_FALSE(s.storeTyped());
    EXPECT_EQ(s.takeUnwrittenMessage(), unwrittenFilesMessage({shop.balancePath(2026, 5)}));
    EXPECT_EQ(s.month(), 6);
    EXPECT_EQ(s.openingText(), QStringLiteral("5"));
    EXPECT_EQ(s.opening(), 5);
    EXPECT_FALSE(s.storeTyped());  // tried again
    EXPECT_FALSE(s.takeUnwrittenMessage().isEmpty());
    s.dropTyped();
    s.nextMonth();
    EXPECT_EQ(s.month(), 7);
    EXPECT_TRUE(s.takeMessages().isEmpty());  // let go: not tried again
    s.previousMonth();
    EXPECT_EQ(s.openingText(), QStringLiteral("0"));
    s.typeOpening(QStringLiteral("5"));
    s.close();
    const QStringList m = s.takeMessages();
    ASSERT_EQ(m.size(), 1);
    // Each file named with its folder.
    EXPECT_TRUE(m[0].contains(QStringLiteral("書き込めません")) &&
                m[0].contains(QDir::toNativeSeparators(shop.balancePath(2026, 5))))
        << m[0].toStdString();
  }
}

// Closing day 20: June's book runs from 21 May (May's file) to 20 June (its
// own file). With June's file cut after its first voucher, the list is only
// what could be read: no row shows a running balance, May's rows included,
// and the totals show no 差し引き額.
TEST(CashBookCarry, NoRunningBalanceRestsOnADamagedFile) {
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "June cut" : "June whole");
    Shop shop;
    shop.closingDay = 20;
    shop.vouchers(2026, 5, movements({{25, voucher(N, 0, S, 0, 800, 2)}, {28, voucher(S, 0, N, 0, 100, 1)}}));
    shop.vouchers(2026, 6, movements({{2, voucher(N, 0, S, 0, 900, 2)}, {15, voucher(N, 0, S, 0, 700, 2)}}));
    const QString june = files::voucherPath(shop.folder, kStore, 2026, 6);
    if (cut) {
      QByteArray bytes = get(june);
      bytes.chop(bytes.size() - bytes.indexOf("\r\n", bytes.indexOf("900")) - 2);
      put(june, bytes);
    }
    CashBookSession s(shop.setup(2026, 6));
    ASSERT_TRUE(s.openingKnown());
    const std::vector<CashBookRow>& rows = s.scan().rows;
    ASSERT_GE(rows.size(), 2u);
    for (const CashBookRow& r : rows) {
      const bool shown = !cut;
      EXPECT_EQ(r.cells[CashColBalance].isEmpty(), !shown) << r.month << "/" << r.day;
      EXPECT_EQ(r.fileCells[CashColBalance].isEmpty(), !shown) << r.month << "/" << r.day;
    }
    EXPECT_EQ(rows[1].cells[CashColBalance], cut ? QString() : QStringLiteral("¥700"));
    // Nor is the month's 差し引き額 a figure over a damaged file.
    EXPECT_EQ(cashBookTotalsValues(s.scan())[5].isEmpty(), cut);
  }
}

TEST(CashBookCarry, TheCarryFollowsVouchersChangedSinceAClosing) {
  Shop shop;
  shop.vouchers(2026, 1, movements({{5, voucher(N, 0, S, 0, 301282, 2)}}));
  {
    CashBookSession s(shop.setup(2026, 1));
    s.nextMonth();  // January left
    s.close();
  }
  // A payment of 1,100 on 15 January entered in the voucher book since.
  shop.vouchers(2026, 1, movements({{5, voucher(N, 0, S, 0, 301282, 2)}, {15, voucher(S, 0, U, 7, 1100, 1)}}));
  {
    CashBookSession direct(shop.setup(2026, 2));
    EXPECT_EQ(direct.openingText(), QStringLiteral("300182"));
  }
  CashBookSession stepped(shop.setup(2026, 1));
  stepped.nextMonth();
  EXPECT_EQ(stepped.openingText(), QStringLiteral("300182"));
  EXPECT_FALSE(shop.anySetFile());
  EXPECT_FALSE(shop.anyComputedFile());  // no closing stored that the edit left behind
}

TEST(CashBookCarry, CarriesOverAGapOfFourteenMonths) {
  Shop shop;
  shop.balances(2025, 1, "1\r\n2\r\n0\r\n1000\r\n");
  shop.vouchers(2025, 3, movements({{3, voucher(N, 0, S, 0, 500, 2)}}));
  shop.vouchers(2026, 2, movements({{3, voucher(S, 0, U, 7, 200, 1)}}));
  CashBookSession s(shop.setup(2026, 4));  // no balance stored from February 2025 to March 2026
  EXPECT_EQ(s.openingText(), QStringLiteral("1300"));
  EXPECT_TRUE(s.takeMessages().isEmpty());
}

TEST(CashBookCarry, MonthStepsAcrossTheYear) {
  Shop shop;
  CashBookSession s(shop.setup(2008, 1));
  s.previousMonth();
  EXPECT_EQ(std::pair(s.year(), s.month()), std::pair(2007, 12));
  EXPECT_FALSE(shop.anyComputedFile());
  EXPECT_FALSE(shop.anySetFile());
  s.nextMonth();
  s.nextMonth();
  EXPECT_EQ(std::pair(s.year(), s.month()), std::pair(2008, 2));
}

// Every month's opening the same whichever way the user came to it: opened
// directly, walked to by 次の月 and by 前の月, before and after a carried
// balance typed in a later month, and after a payment entered since. The
// expected openings are summed straight from the vouchers' dates.
TEST(CashBookCarry, OpeningsAgreeOpenedDirectlyByNextAndByPrevious) {
  Shop shop;
  shop.closingDay = 20;  // month M's period: 21st of M - 1 to the 20th of M
  files::DeptList depts;
  depts.records = {store()};
  files::buildSharedLists(depts);
  ASSERT_TRUE(files::writeDeptList(shop.folder, depts).ok);
  ASSERT_TRUE(files::writeClosingDays(shop.folder, kStore, files::ClosingDays{20, 20, 0, 0}).ok);

  struct Dated {
    QDate date;
    Voucher v;
  };
  std::vector<Dated> all;
  // Nine voucher months from August 2019: sales, purchases, money to the
  // bank and from head office, some after the closing day.
  for (int k = 0; k < 9; ++k) {
    const QDate first = QDate(2019, 8, 1).addMonths(k);
    all.push_back({first.addDays(4), voucher(N, 0, S, 0, 10000 + 731 * k, files::Receipt, 2)});
    all.push_back({first.addDays(11), voucher(S, 0, B, 1, 2000 + 11 * k, files::ToBank)});
    all.push_back({first.addDays(24), voucher(S, 0, U, 7, 3000 + 97 * k, files::Payment, 1)});
    all.push_back({first.addDays(27), voucher(S, 1, S, 0, 500 * k, files::Receipt)});
  }
  const auto writeVouchers = [&] {
    std::map<std::pair<int, int>, files::VoucherMonth> months;
    for (const Dated& d : all)
      months[{d.date.year(), d.date.month()}].day(d.date.day())->vouchers.push_back(d.v);
    for (const auto& [ym, m] : months) shop.vouchers(ym.first, ym.second, m);
  };
  writeVouchers();

  const std::vector<CashAccount> accounts = cashAccounts(store());
  const std::vector<int> shown = {0, 1, 2};  // the store's cash, 本部, the main bank
  const auto delta = [](const Voucher& v, const CashAccount& a) {
    std::int64_t d = 0;
    if (v.fromKind == a.partyKind && v.fromId == a.partyId) d -= std::int64_t(v.amount);
    if (v.toKind == a.partyKind && v.toId == a.partyId) d += std::int64_t(v.amount);
    return d;
  };
  // The opening of month M: the movements dated up to the 20th of M - 1,
  // or from a set balance of month T on, those from the 21st of T - 1.
  struct Set {
    QDate month;  // the month whose 先月残高 was typed
    std::int64_t balance = 0;
  };
  const auto expected = [&](QDate month, int account, std::optional<Set> set) {
    const QDate end = month.addMonths(-1).addDays(19);
    QDate start;
    std::int64_t sum = 0;
    if (set && account == 0 && set->month <= month) {
      sum = set->balance;
      start = set->month.addMonths(-1).addDays(20);
    }
    for (const Dated& d : all)
      if (d.date <= end && (start.isNull() || d.date >= start)) sum += delta(d.v, accounts[std::size_t(account)]);
    return sum;
  };

  const std::vector<QDate> months = [] {
    std::vector<QDate> m;
    for (QDate x(2019, 7, 1); x <= QDate(2020, 5, 1); x = x.addMonths(1)) m.push_back(x);
    return m;
  }();
  // One table: month × account × (direct, 次の月, 前の月).
  const auto table = [&] {
    std::map<std::tuple<QDate, int, int>, std::int64_t> t;
    for (int a : shown) {
      for (const QDate& m : months) {
        CashBookSetup setup = shop.setup(m.year(), m.month());
        setup.account = a;
        t[{m, a, 0}] = CashBookSession(setup).opening();
      }
      CashBookSetup up = shop.setup(months.front().year(), months.front().month());
      up.account = a;
      CashBookSession forward(up);
      for (std::size_t i = 0; i < months.size(); ++i) {
        if (i > 0) forward.nextMonth();
        t[{months[i], a, 1}] = forward.opening();
      }
      forward.close();
      CashBookSetup down = shop.setup(months.back().year(), months.back().month());
      down.account = a;
      CashBookSession back(down);
      for (std::size_t i = months.size(); i-- > 0;) {
        if (i + 1 < months.size()) back.previousMonth();
        t[{months[i], a, 2}] = back.opening();
      }
      back.close();
    }
    return t;
  };
  const auto check = [&](const char* stage, std::optional<Set> set) {
    const auto t = table();
    for (int a : shown)
      for (const QDate& m : months)
        for (int way = 0; way < 3; ++way)
          EXPECT_EQ(t.at({m, a, way}), expected(m, a, set))
              << stage << ": " << m.toString("yyyy-MM").toStdString() << " account " << a << " way " << way;
  };

  check("no balance set", std::nullopt);
  EXPECT_EQ(expected(QDate(2019, 8, 1), 0, std::nullopt), 0);
  EXPECT_NE(expected(QDate(2019, 10, 1), 0, std::nullopt), 0);
  EXPECT_FALSE(shop.anySetFile());  // the walks recorded computed balances only

  // 100000 typed in October's 先月残高, then 次の月: November opens with
  // October's closing on the typed balance.
  {
    CashBookSession s(shop.setup(2019, 10));
    s.typeOpening(QStringLiteral("100000"));
    const std::int64_t closing = s.closing();
    s.nextMonth();
    EXPECT_EQ(s.opening(), closing);
  }
  EXPECT_EQ(shop.read(2019, 9).entries, (std::vector<files::CashBalance>{{S, 0, 100000}}));
  const Set typed{QDate(2019, 10, 1), 100000};
  check("typed in October", typed);

  // Payments of 1,100 entered since on 15 August (before the typed month)
  // and 15 December: the months before October follow the first, those
  // from November the second; October keeps the typed balance.
  all.push_back({QDate(2019, 8, 15), voucher(S, 0, U, 8, 1100, files::Payment, 1)});
  all.push_back({QDate(2019, 12, 15), voucher(S, 0, U, 8, 1100, files::Payment, 1)});
  writeVouchers();
  check("payments added", typed);
  EXPECT_EQ(expected(QDate(2019, 10, 1), 0, typed), 100000);

  // The command line gives the window's figures.
  for (const QDate& m : months) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL),
            {"cashbook", shop.dir.path(), kStore, QString::number(m.year()), QString::number(m.month())});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith(QStringLiteral("先月残高 %1\n").arg(expected(m, 0, typed))))
        << m.toString("yyyy-MM").toStdString() << ": " << out.left(40).toStdString();
  }
}

// ---------------------------------------------------------------- outputs

TEST(CashBookCsv, TwoMovementMonthGoldenBytes) {
  files::VoucherMonth m;
  m.day(3)->vouchers = {voucher(N, 0, S, 0, 1234, 2, 2, 0, QStringLiteral("当日分,現金売上"))};
  m.day(15)->vouchers = {voucher(S, 0, U, 7, 5000, 1, 1)};
  const CashBookScan s = scanCashBook(calendarMonth(m), cashAccounts(store())[0], {}, names(), 0);
  const QString text = cashBookCsv(2026, 6, s);
  const QString expected = QStringLiteral(
      " 2026年 6月　出納帳\r\n"
      "日付,入金額,入金額計,出金額,出金額計,差し引き額,勘定相手,勘定科目,補助科目,備考,\r\n"
      " 6/ 3,1234,1234,,,1234,,売上,,当日分現金売上,\r\n"
      " 6/ 15,,,5000,5000,-3766,酒屋,仕入,,,\r\n"
      "\r\n"
      ",,入金額計,,出金額計,差し引き額,,,,\r\n"
      ",,1234,,5000,-3766,,,,\r\n"
      "\r\n");
  EXPECT_EQ(text, expected);
  QTemporaryDir dir;
  const QString path = dir.filePath("out");  // written as named, without extension
  ASSERT_TRUE(writeExportText(path, text));
  const QByteArray bytes = get(path);
  EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("2032303236944e20368c8e81408f6f945b92a00d0a")));
  EXPECT_TRUE(bytes.endsWith(",\r\n\r\n\r\n"));
  EXPECT_EQ(bytes, cp932::encode(expected + QStringLiteral("\r\n")));
}

namespace {

CashBookScan rowsOf(int n) {
  files::VoucherMonth m;
  for (int i = 0; i < n; ++i) m.day(1 + i % 28)->vouchers.push_back(voucher(S, 0, U, 7, 100));
  return scanCashBook(calendarMonth(m), cashAccounts(store())[0], {}, names(), 0);
}

CashBookPrintTitle title() { return {2026, 6, QStringLiteral("全て"), kStore, QStringLiteral("全て"), QString()}; }

}  // namespace

TEST(CashBookPrint, PagesFramesAndTotals) {
  EXPECT_EQ(title().text(), QStringLiteral(" 2026年 6月　種別全て；本店全ての"));
  using print_support::startingWith;
  struct Case {
    int rows;
    int pages;
    QStringList lastPage;  // lines the last page holds
  } cases[] = {
      {0, 1, {"box 80,150 3040x180 4px", "text 110,340 \"合計\"", "box 80,330 3040x100 4px", "line 1660,330-1660,430 1px"}},
      {33, 1, {"line 80,3590-3120,3590 1px", "box 80,150 3040x3440 4px", "text 110,3600 \"合計\"", "box 80,3590 3040x100 4px"}},
      {34, 2, {"line 80,390-3120,390 1px", "box 80,150 3040x240 4px", "text 110,400 \"合計\"", "line 220,150-220,390 1px"}},
  };
  for (const Case& c : cases) {
    ui::RecordingPrinter printer;
    ui::ScriptedDialogs dialogs;
    ASSERT_TRUE(printCashBook(dialogs, printer, title(), rowsOf(c.rows))) << c.rows;
    EXPECT_TRUE(dialogs.log.empty()) << "no reminder";
    EXPECT_EQ(printer.orientation, ui::Orientation::Landscape);
    EXPECT_TRUE(printer.log.contains("units 3200x4000"));
    ASSERT_EQ(printer.pageCount(), c.pages) << c.rows;
    const QStringList& page = printer.pages.back();
    for (const QString& want : c.lastPage) {
      bool found = false;
      for (const QString& l : page) found = found || l.startsWith(want);
      EXPECT_TRUE(found) << c.rows << " rows: " << want.toStdString();
    }
    // Every page starts with the title, the column titles and their rule.
    for (const QStringList& p : printer.pages) {
      ASSERT_FALSE(p.isEmpty());
      EXPECT_EQ(startingWith(p, "text 500,50 \" 2026年 6月　種別全て；本店全ての\" default 12pt").size(), 1);
      EXPECT_EQ(startingWith(p, "text 2430,200 \"備考\"").size(), 1);
      EXPECT_EQ(startingWith(p, "line 80,290-3120,290 1px").size(), 1);
    }
    // The totals row: 合計, then the payments and the difference; receipts of
    // 0 yen (and everything of a month without rows) print nothing.
    const int totalsTexts = 1 + (c.rows > 0 ? 2 : 0);
    EXPECT_EQ(startingWith(printer.pages.front(), "text ").size(),
              1 + 10 + std::min(c.rows, 33) * 5 + (c.pages == 1 ? totalsTexts : 0))
        << c.rows;
  }
  // The two pages of 34 rows: the first framed to its 33rd row.
  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
  printCashBook(dialogs, printer, title(), rowsOf(34));
  EXPECT_EQ(startingWith(printer.pages[0], "box 80,150 3040x3440 4px").size(), 1);
  EXPECT_TRUE(startingWith(printer.pages[0], "text 110,3600").isEmpty());
  // Right-aligned amounts: 14 units a character from the column's edge.
  EXPECT_EQ(startingWith(printer.pages[1], "text 864,300 \"¥100\"").size(), 1);
  EXPECT_EQ(startingWith(printer.pages[1], "text 1076,300 \"¥3,400\"").size(), 1);
  EXPECT_EQ(startingWith(printer.pages[1], "text 1302,300 \"-¥3,400\"").size(), 1);
  EXPECT_EQ(startingWith(printer.pages[1], "text 1430,300 \"酒屋\"").size(), 1);
}

TEST(CashBookPrint, CancelAndFailure) {
  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
  printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  EXPECT_FALSE(printCashBook(dialogs, printer, title(), rowsOf(3)));
  EXPECT_TRUE(dialogs.log.empty());
  EXPECT_EQ(printer.pageCount(), 0);
  printer.simulate(ui::RecordingPrinter::Outcome::FailWhileDrawing);
  EXPECT_FALSE(printCashBook(dialogs, printer, title(), rowsOf(3)));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("プリンターが接続されていません")});
}

TEST(CashBookTool, PrintsWhatTheWindowOpensWith) {
  Shop shop;
  files::DeptList depts;
  depts.records = {store()};
  files::buildSharedLists(depts);
  ASSERT_TRUE(files::writeDeptList(shop.folder, depts).ok);
  shop.vouchers(2026, 6, movements({{2, voucher(N, 0, S, 0, 800, 2)}, {9, voucher(S, 0, B, 1, 300, 4)}}));
  shop.balances(2026, 5, "2\r\n2\r\n0\r\n1000\r\n4\r\n1\r\n50\r\n");
  const QByteArray before = get(shop.balancePath(2026, 5));
  auto tool = [](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
    p.waitForFinished(30000);
    return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
  };
  for (int account : {0, 2}) {
    const auto [code, out] = tool({"cashbook", shop.dir.path(), kStore, "2026", "6", QString::number(account)});
    ASSERT_EQ(code, 0) << out.toStdString();
    CashBookSetup setup = shop.setup(2026, 6);
    setup.account = account;
    CashBookSession s(setup);
    EXPECT_EQ(out, QStringLiteral("先月残高 %1\n").arg(s.opening()) +
                       cashBookCsv(2026, 6, s.scan()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(s.opening(), account == 0 ? 1000 : 50);
  }
  EXPECT_EQ(get(shop.balancePath(2026, 5)), before);  // the tool writes nothing
  EXPECT_FALSE(QFileInfo::exists(shop.balancePath(2026, 6)));
  EXPECT_FALSE(shop.anyComputedFile());
  EXPECT_EQ(tool({"cashbook", shop.dir.path(), kStore, "2026", "13"}).first, 2);
  put(shop.balancePath(2026, 5), "9\r\n");
  {
    // The carried balance rests on it: no figure, as the window's box shows none.
    const auto [code, out] = tool({"cashbook", shop.dir.path(), kStore, "2026", "6"});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(out.startsWith(QStringLiteral("先月残高\n 2026年 6月　出納帳\n"))) << out.toStdString();
  }
  put(shop.balancePath(2026, 5), before);
  ASSERT_EQ(tool({"cashbook", shop.dir.path(), kStore, "2026", "6"}).first, 0);
  // A damaged list of suppliers, titles or sub-accounts would blank the
  // columns it names.
  for (const char* name : {"siire.dat", "tekiyou.dat", "ty.dat"}) {
    const QString path = shop.dir.path() + QStringLiteral("/hnkotori/") + QLatin1String(name);
    const QByteArray kept = get(path);
    put(path, "\"broken\r\n");
    EXPECT_EQ(tool({"cashbook", shop.dir.path(), kStore, "2026", "6"}).first, 1) << name;
    if (kept == "<none>") QFile::remove(path);
    else put(path, kept);
  }
}
