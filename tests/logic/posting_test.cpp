// Posting a saved day of the daily report into the store's voucher month:
// the mapping of each entry to its voucher under both sales recognitions,
// the suppliers' payment terms, what is never posted, a day that already
// holds vouchers, and the voucher file around it (missing, older name,
// damaged).
#include <gtest/gtest.h>

#include "test_support.h"

#include "books/voucherbook.h"
#include "books/posting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::files;
using books::PostingResult;
using PStatus = PostingResult::Status;

namespace {

Voucher V(std::int16_t fromKind, std::int32_t fromId, std::int16_t toKind, std::int32_t toId, std::int16_t io,
          std::int32_t title, std::int32_t sub, double amount, std::int16_t exempt, const char* memo = "") {
  Voucher v;
  v.fromKind = fromKind;
  v.fromId = fromId;
  v.toKind = toKind;
  v.toId = toId;
  v.ioKind = io;
  v.accountId = title;
  v.subAccountId = sub;
  v.amount = amount;
  v.tax = 0;
  v.taxExempt = exempt;
  v.memo = QString::fromUtf8(memo);
  return v;
}

SupplierList suppliers() {
  SupplierList s;
  s.suppliers = {{QStringLiteral("酒屋"), 10, 0}, {QStringLiteral("八百屋"), 11, 1},
                 {QStringLiteral("二重A"), 12, 1}, {QStringLiteral("二重B"), 12, 0}};
  return s;
}

// One entry of every kind, and the four single figures.
DailyReportDay fullDay() {
  DailyReportDay d;
  d.petty = {{10, 1500.5f, 0}, {11, 800, 1}, {-1, 300, 0}, {99, 0, 0}, {12, 250, 1}};
  d.deposits = {{2, 50000}};
  d.withdrawals = {{1, 20000}};
  d.receivables = {{41, 3000}, {42, 0}};
  d.credit = {{10, 999, 0}};        // 掛け仕入れ: never posted
  d.spareList = {{1, 2}};
  d.values[ReceivedFromHeadOffice] = 10000;
  d.values[PaidToHeadOffice] = 40000;
  d.values[ReceivableCollections] = 5000;
  d.values[CashSales] = 50000;
  d.values[CardSales] = 7000;       // not posted
  d.values[CreditSalesTotal] = 3000;
  return d;
}

QByteArray get(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}
void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(Posting, EachEntryBecomesItsVoucherUnderBothRecognitions) {
  const std::vector<Voucher> common = {
      V(StoreParty, 0, SupplierParty, 10, Payment, 5, 0, 1500.5, 0),  // 買い掛け supplier: 買掛金
      V(StoreParty, 0, SupplierParty, 11, Payment, 0, 0, 800, 1),     // 現金仕入れ supplier
      V(StoreParty, 0, SupplierParty, -1, Payment, 0, 0, 300, 0),     // その他
      V(StoreParty, 0, SupplierParty, 99, Payment, 0, 0, 0, 0),       // not on the list; amount 0 is posted
      V(StoreParty, 0, SupplierParty, 12, Payment, 0, 0, 250, 1),     // the first supplier with the ID decides
      V(StoreParty, 0, BankParty, 2, ToBank, 0, 0, 50000, 1),
      V(BankParty, 1, StoreParty, 0, FromBank, 0, 0, 20000, 1),
  };
  struct Case {
    std::int16_t recognition;
    std::vector<Voucher> tail;
  };
  const Case cases[] = {
      {0,
       {V(NoParty, 0, StoreParty, 0, Receipt, 2, 41, 3000, 0, "売掛金"),
        V(NoParty, 0, StoreParty, 0, Receipt, 2, 42, 0, 0, "売掛金"),
        V(StoreParty, 1, StoreParty, 0, NoIo, 0, 0, 10000, 1),  // 本部から入金
        V(StoreParty, 0, StoreParty, 1, NoIo, 0, 0, 40000, 1),  // 本部へ入金
        V(NoParty, 0, StoreParty, 0, NoIo, 4, 0, 5000, 0, "売掛金入金"),
        V(NoParty, 0, StoreParty, 0, NoIo, 2, 0, 50000, 0, "当日分現金売上")}},
      {1,
       {V(NoParty, 0, StoreParty, 0, Receipt, 4, 41, 3000, 0),
        V(NoParty, 0, StoreParty, 0, Receipt, 4, 42, 0, 0),
        V(StoreParty, 1, StoreParty, 0, NoIo, 0, 0, 10000, 1),
        V(StoreParty, 0, StoreParty, 1, NoIo, 0, 0, 40000, 1),
        V(NoParty, 0, StoreParty, 0, NoIo, 2, 0, 5000, 0, "売掛金入金"),
        V(NoParty, 0, StoreParty, 0, NoIo, 2, 0, 50000, 0, "当日分現金売上")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recognition);
    std::vector<Voucher> want = common;
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    const std::vector<Voucher> got = books::dayVouchers(fullDay(), c.recognition, suppliers());
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "voucher " << i;
  }
}

TEST(Posting, SingleFiguresPostOnlyAboveZero) {
  // A day whose only entry is 現金売上 of 50,000 makes exactly one voucher.
  DailyReportDay cash;
  cash.values[CashSales] = 50000;
  EXPECT_EQ(books::dayVouchers(cash, 0, {}),
            std::vector<Voucher>{V(NoParty, 0, StoreParty, 0, NoIo, 2, 0, 50000, 0, "当日分現金売上")});

  struct Case {
    DailyFigure figure;
    double value;
    std::size_t vouchers;
  };
  const Case cases[] = {
      {ReceivedFromHeadOffice, 0, 0}, {ReceivedFromHeadOffice, -100, 0}, {ReceivedFromHeadOffice, 0.5, 1},
      {PaidToHeadOffice, 0, 0},       {PaidToHeadOffice, 1, 1},          {ReceivableCollections, -1, 0},
      {ReceivableCollections, 1, 1},  {CashSales, -50000, 0},            {CashSales, 0, 0},
      {CardSales, 9000, 0},           {TotalSales, 9000, 0},             {CreditSalesTotal, 9000, 0},
  };
  for (const Case& c : cases) {
    DailyReportDay d;
    d.values[std::size_t(c.figure)] = c.value;
    d.credit = {{10, 500, 0}};  // credit purchases never become vouchers
    EXPECT_EQ(books::dayVouchers(d, 0, suppliers()).size(), c.vouchers) << dailyFigureName(c.figure).toStdString()
                                                                         << " " << c.value;
  }
  EXPECT_TRUE(books::dayVouchers(DailyReportDay{}, 1, suppliers()).empty());
}

TEST(Posting, OnlyAnEmptyDayIsFilled) {
  // The largest day: 51 entries in each of the four lists and the four figures.
  DailyReportDay big = fullDay();
  big.petty.assign(kMaxDailyListEntries, {10, 1, 0});
  big.deposits.assign(kMaxDailyListEntries, {1, 2});
  big.withdrawals.assign(kMaxDailyListEntries, {3, 4});
  big.receivables.assign(kMaxDailyListEntries, {5, 6});
  big.credit.assign(kMaxDailyListEntries, {10, 7, 0});
  VoucherDay day;
  EXPECT_EQ(books::postDay(big, 0, suppliers(), day), 208);
  EXPECT_EQ(day.count(), 208);

  // A day that holds a voucher typed in the voucher book is left as it is.
  VoucherDay typed;
  typed.vouchers = {V(StoreParty, 0, SupplierParty, 11, Payment, 7, 3, 1234, 0, "手入力")};
  const VoucherDay before = typed;
  EXPECT_EQ(books::postDay(fullDay(), 0, suppliers(), typed), 0);
  EXPECT_EQ(typed, before);

  // A day record beyond what one voucher day holds is refused, never cut.
  DailyReportDay huge;
  huge.petty.resize(kMaxVouchersPerDay + 1);
  VoucherDay none;
  EXPECT_EQ(books::postDay(huge, 0, suppliers(), none), -1);
  EXPECT_EQ(none.count(), 0);
}

// The voucher file around a posting: read by the first name, else the older
// name, else an empty month; always written back under the first name; a
// file that exists but cannot be read is never replaced.
TEST(Posting, TheVoucherFileOfTheMonth) {
  VoucherMonth typedMonth;  // a voucher typed on day 10, others on day 3
  typedMonth.day(10)->vouchers = {V(StoreParty, 0, SupplierParty, 11, Payment, 7, 3, 1234, 0, "手入力")};
  typedMonth.day(3)->vouchers = {V(NoParty, 0, StoreParty, 0, NoIo, 2, 0, 800, 0, "当日分現金売上")};
  VoucherMonth otherDays;
  otherDays.day(3)->vouchers = typedMonth.day(3)->vouchers;
  const QByteArray damagedLater = [&] {
    QByteArrayList lines = voucherBytes(typedMonth).split('\n');
    lines[31 + 8 + 2 + 2] = "x\r";  // block 4's first mark: blocks 1 to 3 read, the rest not
    return lines.join('\n');
  }();

  struct Case {
    const char* name;
    QByteArray first, older;  // the files there beforehand (empty: none)
    PStatus status;
    int posted;
  };
  const Case cases[] = {
      {"no voucher file", {}, {}, PStatus::Posted, 13},
      {"vouchers on other days", voucherBytes(otherDays), {}, PStatus::Posted, 13},
      {"the day holds a typed voucher", voucherBytes(typedMonth), {}, PStatus::AlreadyHeld, 0},
      {"only the older name", {}, voucherBytes(otherDays), PStatus::Posted, 13},
      {"day count 402", QByteArray("0\r\n402\r\n"), {}, PStatus::Damaged, 0},
      {"damaged after block 1", damagedLater, {}, PStatus::Damaged, 0},
      {"older name damaged", {}, QByteArray("1\r\n"), PStatus::Damaged, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    DataFolder folder(dir.path());
    const QString store = QStringLiteral("本店");
    ASSERT_TRUE(folder.ensureDeptFolder(store));
    const QString first = folder.deptFolder(store) + QStringLiteral("/20076u.dat");
    const QString older = folder.deptFolder(store) + QStringLiteral("/ 2007 6u.dat");
    if (!c.first.isEmpty()) put(first, c.first);
    if (!c.older.isEmpty()) put(older, c.older);
    OptionSet options;
    options.salesRecognition = 0;

    const PostingResult r = books::postDayToVoucherFile(folder, store, 2007, 6, 10, fullDay(), options, suppliers());
    EXPECT_EQ(r.status, c.status) << r.message.toStdString();
    EXPECT_EQ(r.posted, c.posted);
    EXPECT_EQ(get(older), c.older.isEmpty() ? QByteArray("<none>") : c.older) << "the older file stays";
    if (c.status == PStatus::Damaged) {
      EXPECT_EQ(get(first), c.first.isEmpty() ? QByteArray("<none>") : c.first) << "nothing written";
      EXPECT_TRUE(r.message.startsWith(QStringLiteral("次の伝票ファイルが壊れているため読めません。")));
      EXPECT_TRUE(r.message.contains(c.first.isEmpty() ? " 2007 6u.dat" : "20076u.dat"));
      continue;
    }
    VoucherMonth written;
    ASSERT_EQ(readVoucherMonth(first, written).status, ReadResult::Status::Ok);
    EXPECT_EQ(written, r.vouchers);
    if (c.status == PStatus::AlreadyHeld) {
      EXPECT_EQ(written, typedMonth);
      EXPECT_EQ(get(first), c.first) << "written back as it was";
      continue;
    }
    EXPECT_EQ(written.day(10)->vouchers, books::dayVouchers(fullDay(), 0, suppliers()));
    EXPECT_EQ(written.day(3)->vouchers, c.first.isEmpty() && c.older.isEmpty()
                                            ? std::vector<Voucher>{}
                                            : otherDays.day(3)->vouchers);
    EXPECT_EQ(written.voucherCount(), written.day(10)->count() + written.day(3)->count()) << "other days empty";
  }
}

TEST(Posting, SavingAgainNeverDoublesAndADeletedDayIsPostedAfresh) {
  QTemporaryDir dir;
  DataFolder folder(dir.path());
  const QString store = QStringLiteral("本店");
  ASSERT_TRUE(folder.ensureDeptFolder(store));
  OptionSet options;
  options.salesRecognition = 1;
  const QString path = voucherPath(folder, store, 2026, 12);

  PostingResult r = books::postDayToVoucherFile(folder, store, 2026, 12, 31, fullDay(), options, suppliers());
  ASSERT_EQ(r.status, PStatus::Posted);
  // The voucher book edits a posted voucher; the next save keeps it.
  VoucherMonth m;
  ASSERT_TRUE(readVoucherMonth(path, m).ok());
  m.day(31)->vouchers[0].memo = QStringLiteral("直した");
  m.day(31)->vouchers.pop_back();
  ASSERT_TRUE(writeVoucherMonth(path, m));
  DailyReportDay changed = fullDay();
  changed.values[CashSales] = 99999;
  r = books::postDayToVoucherFile(folder, store, 2026, 12, 31, changed, options, suppliers());
  EXPECT_EQ(r.status, PStatus::AlreadyHeld);
  VoucherMonth again;
  ASSERT_TRUE(readVoucherMonth(path, again).ok());
  EXPECT_EQ(again, m);

  // Every voucher of the day deleted: the next save posts it afresh.
  again.day(31)->vouchers.clear();
  ASSERT_TRUE(writeVoucherMonth(path, again));
  r = books::postDayToVoucherFile(folder, store, 2026, 12, 31, changed, options, suppliers());
  EXPECT_EQ(r.status, PStatus::Posted);
  ASSERT_TRUE(readVoucherMonth(path, again).ok());
  EXPECT_EQ(again.day(31)->vouchers, books::dayVouchers(changed, 1, suppliers()));

  // Outside names and days nothing is read or written.
  for (auto [name, day] : {std::pair{QStringLiteral("../本店"), 1}, std::pair{store, 0}, std::pair{store, 32}}) {
    r = books::postDayToVoucherFile(folder, name, 2026, 11, day, fullDay(), options, suppliers());
    EXPECT_EQ(r.status, PStatus::BadStore);
    EXPECT_FALSE(r.message.isEmpty());
  }
  EXPECT_FALSE(QFile::exists(voucherPath(folder, store, 2026, 11)));
}

TEST(Posting, VouchersAreStoredWithTheTaxTheVoucherBookShows) {
  QTemporaryDir dir;
  DataFolder folder(dir.path());
  const QString store = QStringLiteral("本店");
  ASSERT_TRUE(folder.ensureDeptFolder(store));
  OptionSet options;
  options.taxPeriods = files::lawTaxPeriods();
  DailyReportDay day;
  day.values[CashSales] = 50000;
  day.petty = {{7, 1080, 0}, {7, 300, 1}};
  day.deposits = {{1, 20000}};
  const PostingResult r = books::postDayToVoucherFile(folder, store, 2026, 6, 10, day, options, suppliers());
  ASSERT_EQ(r.status, PStatus::Posted);
  VoucherMonth m;
  ASSERT_TRUE(readVoucherMonth(voucherPath(folder, store, 2026, 6), m).ok());
  const std::vector<Voucher>& v = m.day(10)->vouchers;
  ASSERT_EQ(v.size(), 4u);
  // 10 %: the cash sale of 50,000 holds 4,545, a purchase of 1,080 holds 98;
  // the exempt purchase and the deposit none.
  EXPECT_EQ(v[0].tax, 98);
  EXPECT_EQ(v[1].tax, 0);
  EXPECT_EQ(v[2].tax, 0);
  EXPECT_EQ(v[3].tax, 4545);
  for (const Voucher& x : v) EXPECT_EQ(books::wholeYen(x.tax), books::voucherTax(x, 10, options.taxRounding));

  // A day that already holds vouchers keeps their stored or typed tax.
  VoucherMonth typed;
  Voucher t;
  t.toKind = SupplierParty;
  t.amount = 1100;
  t.tax = 99;
  typed.day(11)->vouchers = {t};
  ASSERT_TRUE(writeVoucherMonth(voucherPath(folder, store, 2026, 6), typed));
  EXPECT_EQ(books::postDayToVoucherFile(folder, store, 2026, 6, 11, day, options, suppliers()).status,
            PStatus::AlreadyHeld);
  ASSERT_TRUE(readVoucherMonth(voucherPath(folder, store, 2026, 6), m).ok());
  EXPECT_EQ(m.day(11)->vouchers[0].tax, 99);
}
