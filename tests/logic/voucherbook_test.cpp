// The voucher book's arithmetic: the tax inside an amount under both
// roundings, the closing-day period and its caption, the totals of a period
// that crosses a month and a rate change, and the import of a daily-report
// day counted entry by entry.
#include <gtest/gtest.h>

#include "test_support.h"

#include "books/voucherbook.h"
#include "books/posting.h"
#include "files/vbformat.h"

using namespace kotori;
using namespace kotori::files;
using namespace kotori::books;

namespace {

// Builds one voucher from its parties, account title, amount and tax. The defaults make a taxed
// payment with no tax stored. A tax of 0 on a taxed voucher means "not worked out yet", so tests
// that leave it out have the tax computed from the amount.
Voucher V(std::int16_t fromKind, std::int32_t fromId, std::int16_t toKind, std::int32_t toId, std::int32_t title,
          double amount, double tax = 0, std::int16_t exempt = 0, std::int16_t io = Payment) {
  Voucher v;
  v.fromKind = fromKind;
  v.fromId = fromId;
  v.toKind = toKind;
  v.toId = toId;
  v.accountId = title;
  v.amount = amount;
  v.tax = tax;
  v.taxExempt = exempt;
  v.ioKind = io;
  return v;
}

}  // namespace

// The amounts include their tax, so net and tax must add up to the amount whichever way the tax is
// rounded. 1000 at 5 % holds 47.6 of tax: rounded down that is 953 + 47, rounded up 952 + 48.
TEST(VoucherTax, SplitsExactlyUnderBothRoundings) {
  struct Case {
    std::int64_t amount;
    int rate;
    bool exempt;
    TaxSplit down;  // TaxRounding 0: tax rounded down
    TaxSplit up;    // TaxRounding 1: tax rounded up
  };
  // Negative amounts mirror the positive ones: down means toward zero, so -1000 at 10 % gives a
  // tax of -90, and up gives -91. An amount of 1 rounded up is all tax. The last amount does not
  // fit into 32 bits.
  const Case cases[] = {
      {1000, 5, false, {953, 47}, {952, 48}},
      {1050, 5, false, {1000, 50}, {1000, 50}},
      {1100, 10, false, {1000, 100}, {1000, 100}},  // the double quotient falls just below 1000
      {1080, 8, false, {1000, 80}, {1000, 80}},
      {110, 10, false, {100, 10}, {100, 10}},
      {135, 8, false, {125, 10}, {125, 10}},
      {1000, 10, false, {910, 90}, {909, 91}},
      {1000, 8, false, {926, 74}, {925, 75}},
      {1, 10, false, {1, 0}, {0, 1}},
      {0, 10, false, {0, 0}, {0, 0}},
      {-1000, 10, false, {-910, -90}, {-909, -91}},
      {-1100, 10, false, {-1000, -100}, {-1000, -100}},
      {1000, 10, true, {1000, 0}, {1000, 0}},
      {1000, 0, false, {1000, 0}, {1000, 0}},
      {99999999999, 10, false, {90909090909, 9090909090}, {90909090908, 9090909091}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " at " << c.rate << "% exempt " << c.exempt);
    EXPECT_EQ(splitTax(c.amount, c.rate, 0, c.exempt), c.down);
    EXPECT_EQ(splitTax(c.amount, c.rate, 1, c.exempt), c.up);
  }
}

// voucherTax returns a stored tax as it is and computes one only where 0 is stored. The setters
// work on one voucher at a time and write its tax anew.
TEST(VoucherTax, AStoredTaxIsKeptAndOnlyTheTypedRowRecomputes) {
  VoucherDay day;
  day.vouchers = {V(StoreParty, 0, SupplierParty, 7, 5, 1000, 40), V(StoreParty, 0, SupplierParty, 8, 5, 2000, 0)};
  EXPECT_EQ(voucherTax(day.vouchers[0], 5, 0), 40);  // typed or saved earlier
  EXPECT_EQ(voucherTax(day.vouchers[1], 5, 0), 95);  // none stored: computed from 1904.76... net
  EXPECT_EQ(voucherTax(day.vouchers[1], 5, 1), 96);

  // 1100 at 10 % holds exactly 100, so rounding up must add nothing. The other row keeps its 40,
  // which a recomputation of the whole day would lose.
  setVoucherAmount(day.vouchers[1], 1100, 10, 1);
  EXPECT_EQ(day.vouchers[1].tax, 100);
  EXPECT_EQ(day.vouchers[0].tax, 40);

  // An exempt voucher also stores 0, yet voucherTax must not take that for "none stored" and
  // compute 47; the exempt mark decides.
  setVoucherExempt(day.vouchers[0], true, 5, 0);
  EXPECT_EQ(day.vouchers[0].tax, 0);
  EXPECT_EQ(voucherTax(day.vouchers[0], 5, 0), 0);
  // Taking the mark off works the tax out again from 1000 at 5 %. The earlier 40 was overwritten
  // and does not come back.
  setVoucherExempt(day.vouchers[0], false, 5, 0);
  EXPECT_EQ(day.vouchers[0].tax, 47);
}

// A period is held as two day ranges, one in the month before and one in the shown month. The
// second ends on the day before the shown one, because the shown day is not part of either range.
TEST(VoucherTotalsPeriod, RunsFromTheDayAfterTheClosingDay) {
  struct Case {
    int year, month, day, closing;
    // Each range is year, month, first day, last day. An empty range is written as days 1 to 0, so
    // a loop from first to last runs zero times.
    DayRange previous, before;
    const char* caption;
  };
  // With closing day 20, 25 June starts on the 21st of the same month, while 20 June, the closing
  // day itself, still belongs to the period from 21 May. In January the month before lies in the
  // previous year. The caption leaves out the second month where the period starts on the 1st.
  const Case cases[] = {
      {2026, 6, 1, 0, {2026, 5, 1, 0}, {2026, 6, 1, 0}, " 6月 1日～ 1日までの合計"},
      {2026, 6, 15, 31, {2026, 5, 1, 0}, {2026, 6, 1, 14}, " 6月 1日～ 15日までの合計"},
      {2026, 6, 25, 20, {2026, 5, 1, 0}, {2026, 6, 21, 24}, " 6月 21日～ 6月 25日までの合計"},
      {2026, 6, 20, 20, {2026, 5, 21, 31}, {2026, 6, 1, 19}, " 5月 21日～ 6月 20日までの合計"},
      {2026, 1, 10, 20, {2025, 12, 21, 31}, {2026, 1, 1, 9}, " 12月 21日～ 1月 10日までの合計"},
      // closing day 30 and a February of 28 days: the period starts on 1 March
      {2026, 3, 5, 30, {2026, 2, 1, 0}, {2026, 3, 1, 4}, " 3月 1日～ 5日までの合計"},
      {2024, 3, 5, 28, {2024, 2, 29, 29}, {2024, 3, 1, 4}, " 2月 29日～ 3月 5日までの合計"},
      {2026, 3, 31, 30, {2026, 2, 1, 0}, {2026, 3, 31, 30}, " 3月 31日～ 3月 31日までの合計"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " closing " << c.closing);
    const TotalsPeriod p = totalsPeriod(c.year, c.month, c.day, std::int16_t(c.closing));
    EXPECT_EQ(p.previous, c.previous);
    EXPECT_EQ(p.before, c.before);
    EXPECT_EQ(p.caption(), QString::fromUtf8(c.caption));
  }
}

// The period runs from 21 May to 12 June, and the rate goes from 8 to 10 % on 10 June. Each
// voucher is therefore split at the rate of its own day, not at that of the shown day.
TEST(VoucherTotals, SumsThePeriodAtEachDaysRateWithStoredTaxes) {
  OptionSet options;
  options.taxPeriods = {{2026, 1, 1, 8}, {2026, 6, 10, 10}};
  VoucherMonth may, june;
  may.day(25)->vouchers = {V(StoreParty, 0, SupplierParty, 7, 5, 1080)};
  may.day(20)->vouchers = {V(StoreParty, 0, SupplierParty, 7, 5, 5000)};  // before the period
  // An exempt bank movement: its net equals its amount, and as it does not leave the store it
  // stays out of the store sum. It has no title and is totalled under title 0.
  june.day(3)->vouchers = {V(BankParty, 1, StoreParty, 0, 0, 2000, 0, 1, FromBank)};
  june.day(10)->vouchers = {V(StoreParty, kHeadOfficeId, SupplierParty, 9, 5, 1100)};  // 9: not on the list
  // The stored tax of 50 wins over the 90 that 10 % would give, so this voucher adds 950 to the
  // net of title 2.
  june.day(11)->vouchers = {V(NoParty, 0, StoreParty, 0, 2, 1000, 50, 0, NoIo)};
  june.day(12)->vouchers = {V(StoreParty, 0, SupplierParty, 7, 5, 1000),
                            V(NoParty, 0, StoreParty, 0, 2, -500, 0, 1, Receipt)};
  june.day(13)->vouchers = {V(NoParty, 0, StoreParty, 0, 2, 9999)};  // after the shown day

  // The shown month comes first, the month before second. The store sum is 1080 + 1100 + 1000 =
  // 3180, with nets 1000 + 1000 + 910 = 2910; the payment from the head office counts in it. The
  // day total is 1000 - 500.
  const VoucherTotals t = voucherTotals(totalsPeriod(2026, 6, 12, 20), june, may, options);
  EXPECT_EQ(t.dayTotal, 500);
  EXPECT_EQ(t.shownDayRate, 10);
  EXPECT_EQ(t.store, (AmountPair{3180, 2910}));
  EXPECT_EQ(t.customerDeposits, AmountPair{});
  EXPECT_EQ(t.bySupplier, (std::map<std::int32_t, AmountPair>{{7, {2080, 1910}}, {9, {1100, 1000}}}));
  EXPECT_EQ(t.byTitle,
            (std::map<std::int32_t, AmountPair>{{0, {2000, 2000}}, {2, {500, 450}}, {5, {3180, 2910}}}));

  SupplierList suppliers;
  suppliers.suppliers = {{QStringLiteral("酒屋"), 7}, {QStringLiteral("米屋"), 8}};
  AccountTitleList titles;
  titles.titles = {{QStringLiteral("売上"), 2}, {QStringLiteral("買掛金"), 5}, {QStringLiteral("雑費"), 6}};
  // The rows follow the supplier list, not the totals: a listed supplier without vouchers gets a
  // row of zeros, and supplier 9, who has a total but is not on the list, gets none.
  const auto sRows = supplierRows(t, suppliers);
  ASSERT_EQ(sRows.size(), 2u);
  EXPECT_EQ(sRows[0].sums, (AmountPair{2080, 1910}));
  EXPECT_EQ(sRows[1].name, QStringLiteral("米屋"));
  EXPECT_EQ(sRows[1].sums, AmountPair{});
  // Likewise for titles: the 2000 under title 0 appears in no row.
  const auto tRows = titleRows(t, titles);
  ASSERT_EQ(tRows.size(), 3u);
  EXPECT_EQ(tRows[0].sums, (AmountPair{500, 450}));
  EXPECT_EQ(tRows[1].sums, (AmountPair{3180, 2910}));
  EXPECT_EQ(tRows[2].sums, AmountPair{});
}

TEST(VoucherTotals, AmountTexts) {
  const std::pair<std::int64_t, const char*> yen[] = {
      {0, ""}, {5, "¥5"}, {1000, "¥1,000"}, {123456789, "¥123,456,789"}, {-1500, "-¥1,500"}};
  for (const auto& [a, text] : yen) EXPECT_EQ(kotori::yenText(a), QString::fromUtf8(text)) << a;
  EXPECT_EQ(plainAmountText(0), QString());
  EXPECT_EQ(plainAmountText(123456), QStringLiteral("123456"));
}

namespace {

// Gives nine vouchers when posted: three petty entries, one deposit, one withdrawal, one
// receivable and the three values. The repeated amounts are there so that an import that merely
// looks for an equal voucher would drop some.
DailyReportDay reportDay() {
  DailyReportDay r;
  r.petty = {{7, 1000, 0}, {7, 1000, 0}, {-1, 300, 1}};
  r.deposits = {{1, 50000}};
  r.withdrawals = {{2, 20000}};
  r.receivables = {{12, 3000}};
  r.values[ReceivedFromHeadOffice] = 10000;
  r.values[ReceivableCollections] = 3000;
  r.values[CashSales] = 3000;
  return r;
}

}  // namespace

// The import pairs each entry of the report with at most one held voucher and appends those left
// without a partner. Held vouchers are neither changed nor reordered.
TEST(VoucherImport, AddsEachEntryBeyondThoseTheDayHolds) {
  const DailyReportDay report = reportDay();
  const SupplierList suppliers;
  const std::vector<Voucher> posted0 = books::dayVouchers(report, 0, suppliers);
  ASSERT_EQ(posted0.size(), 9u);  // two equal purchases, collections equal to cash sales and a credit sale

  // Stands for one of the two equal purchases although its memo and tax are its own, so only the
  // second purchase is added.
  Voucher typed = V(StoreParty, 0, SupplierParty, 7, 5, 1000, 80);
  typed.memo = QStringLiteral("手入力");
  Voucher edited = posted0[2];
  edited.amount = 330;

  struct Case {
    const char* name;
    std::vector<Voucher> held;
    std::int16_t recognition;
    std::vector<Voucher> expected;
  };
  std::vector<Voucher> afterTyped = {typed};
  afterTyped.insert(afterTyped.end(), posted0.begin() + 1, posted0.end());
  // The voucher changed from 300 to 330 no longer matches its entry. It stays in its place and the
  // original 300 is appended as a tenth voucher.
  std::vector<Voucher> afterEdited = posted0;
  afterEdited[2] = edited;
  afterEdited.push_back(posted0[2]);
  const Case cases[] = {
      {"empty day", {}, 0, posted0},
      {"imported before", posted0, 0, posted0},
      {"imported before, option switched", posted0, 1, posted0},
      {"one purchase typed by hand", {typed}, 0, afterTyped},
      {"an imported amount changed", [&] { auto v = posted0; v[2] = edited; return v; }(), 0, afterEdited},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VoucherDay day;
    day.vouchers = c.held;
    // The rate of 0 keeps the imported taxes at 0, so the result can be compared with the posted
    // vouchers directly. The day is extended in place.
    const ImportResult r = importDailyReport(report, c.recognition, 0, 0, day);
    EXPECT_EQ(day.vouchers, c.expected);
    EXPECT_EQ(r.added, int(c.expected.size() - c.held.size()));
    EXPECT_EQ(r.notAdded, 0);
  }
}

TEST(VoucherImport, CashAndCreditPurchasesOfBothKindsOfSupplier) {
  // 酒屋 buys on account (買い掛け), 八百屋 for cash.
  SupplierList suppliers;
  suppliers.suppliers = {{QStringLiteral("酒屋"), 7, 0, 0, 0}, {QStringLiteral("八百屋"), 8, 1, 0, 0}};
  DailyReportDay report;
  report.petty = {{7, 1100, 0}, {8, 550, 0}};
  report.credit = {{7, 33000, 0}, {8, 2200, 1}};
  // The daily report's posting gives the cash purchase from 酒屋 the title
  // 買掛金 and leaves the credit purchases out; the import gives no cash
  // purchase a title and every credit purchase 買掛金, the purchase on
  // account it is.
  const std::vector<Voucher> posted = books::dayVouchers(report, 0, suppliers);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].accountId, books::kPayablesTitleId);

  // The same report gives four vouchers here, cash purchases before credit ones, each with its tax
  // at 10 %; the exempt 2200 keeps a tax of 0.
  VoucherDay day;
  const ImportResult r = importDailyReport(report, 0, 10, 0, day);
  EXPECT_EQ(r.added, 4);
  const std::vector<Voucher> expected = {
      V(StoreParty, 0, SupplierParty, 7, 0, 1100, 100), V(StoreParty, 0, SupplierParty, 8, 0, 550, 50),
      V(StoreParty, 0, SupplierParty, 7, 5, 33000, 3000), V(StoreParty, 0, SupplierParty, 8, 5, 2200, 0, 1)};
  EXPECT_EQ(day.vouchers, expected);

  // The supplier totals hold the credit purchases, the title totals them under 買掛金.
  files::OptionSet options;
  options.taxPeriods = {{2000, 1, 1, 10}};
  files::VoucherMonth month;
  month.day(5)->vouchers = day.vouchers;
  // Closing day 31 starts the period on 1 June, so an empty month before is enough. Supplier 7
  // adds up to 1100 + 33000 = 34100 with a net of 1000 + 30000.
  const VoucherTotals t = voucherTotals(totalsPeriod(2026, 6, 5, 31), month, {}, options);
  EXPECT_EQ(t.bySupplier.at(7), (AmountPair{34100, 31000}));
  EXPECT_EQ(t.bySupplier.at(8), (AmountPair{2750, 2700}));
  EXPECT_EQ(t.byTitle.at(books::kPayablesTitleId), (AmountPair{35200, 32200}));
  EXPECT_EQ(t.byTitle.at(0), (AmountPair{1650, 1500}));

  // Importing again adds nothing; a purchase typed since is the only newcomer.
  EXPECT_EQ(importDailyReport(report, 0, 10, 0, day).added, 0);
  report.credit.push_back({8, 440, 0});
  EXPECT_EQ(importDailyReport(report, 0, 10, 0, day).added, 1);
  EXPECT_EQ(day.vouchers.back(), V(StoreParty, 0, SupplierParty, 8, 5, 440, 40));
}

// One place is left for nine entries, so one is added and eight are reported as not added.
TEST(VoucherImport, StopsAtAFullDay) {
  VoucherDay day;
  // The filler vouchers must match no entry of the report; a match would count as already held and
  // lower the number not added.
  day.vouchers.assign(kMaxVouchersPerDay - 1, V(StoreParty, 0, SupplierParty, 3, 0, 1));
  const ImportResult r = importDailyReport(reportDay(), 0, 0, 0, day);
  EXPECT_EQ(day.count(), kMaxVouchersPerDay);
  EXPECT_EQ(r.added, 1);
  EXPECT_EQ(r.notAdded, 8);
}

// The in/out kind decides which parties each side offers. The third supplier number that matters
// here is the last one: 99 names another store and is left out, while 0 and the store's own 3 are
// offered.
TEST(VoucherParties, ListsFollowTheInOutKind) {
  SupplierList suppliers;
  suppliers.suppliers = {{QStringLiteral("酒屋"), 7, 0, 0, 0}, {QStringLiteral("他店"), 8, 0, 0, 99},
                         {QStringLiteral("米屋"), 9, 1, 0, 3}};
  PartySources s;
  // Only a pointer is kept, so the supplier list has to outlive the sources.
  s.suppliers = &suppliers;
  s.storeId = 3;
  s.storeName = QStringLiteral("本店");
  s.mainAccount = QStringLiteral("A銀行 本店 111");
  s.extraAccounts = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
  const PartyChoice sup7{QStringLiteral("酒屋"), SupplierParty, 7}, sup9{QStringLiteral("米屋"), SupplierParty, 9};
  // The store is party 0 whatever its storeId, and the head office is party 1. Bank accounts count
  // from 1, the main account first and the extra ones after it.
  const PartyChoice store{QStringLiteral("本店"), StoreParty, 0}, head{QStringLiteral("本部"), StoreParty, 1};
  const PartyChoice main{QStringLiteral("A銀行 本店 111"), BankParty, 1}, b{QStringLiteral("B"), BankParty, 2},
      c{QStringLiteral("C"), BankParty, 3}, d{QStringLiteral("D"), BankParty, 4};
  using L = std::vector<PartyChoice>;
  struct Case {
    std::int16_t io;
    L from, to;
  };
  // Expected lists are in display order: suppliers, store, head office, accounts. A receipt offers
  // nobody on the from side, and without a kind both sides offer everyone.
  const Case cases[] = {
      {NoIo, {sup7, sup9, store, head, main, b, c, d}, {sup7, sup9, store, head, main, b, c, d}},
      {Payment, {store, head, main, b, c, d}, {sup7, sup9}},
      {Receipt, {}, {store, head, main, b, c, d}},
      {FromBank, {main, b, c, d}, {sup7, sup9, store, head}},
      {ToBank, {store, head}, {main, b, c, d}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.io);
    EXPECT_EQ(fromParties(k.io, s), k.from);
    EXPECT_EQ(toParties(k.io, s), k.to);
  }
}
