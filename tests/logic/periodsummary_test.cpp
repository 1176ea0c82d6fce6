// The period summary without its window: the default period from the
// accounting closing date, the months of a period (also across a year end
// and with an end before the start), the party-selection truth table and the
// other filters, the rows of a two-month fixture with a zero and a negative
// voucher, the file under either name, the print pages at 33 and 34 rows
// and the CSV bytes.
#include <gtest/gtest.h>

#include "test_support.h"
#include "voucherbook_fixture.h"

#include "books/monthlyexpense.h"
#include "books/periodsummary.h"
#include "files/cp932.h"
#include "files/options.h"
#include "files/vbformat.h"
#include "masters/taxrates.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace kotori;
using namespace kotori::files;
using namespace kotori::books;
using voucherbook_test::Shop;

namespace {

Voucher voucher(int ioKind, std::int16_t fromKind, std::int32_t fromId, std::int16_t toKind, std::int32_t toId,
                double amount, double tax, std::int32_t title = 0, std::int32_t sub = 0) {
  Voucher v;
  v.ioKind = std::int16_t(ioKind);
  v.fromKind = fromKind;
  v.fromId = fromId;
  v.toKind = toKind;
  v.toId = toId;
  v.amount = amount;
  v.tax = tax;
  v.accountId = title;
  v.subAccountId = sub;
  return v;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

PartyChoice party(std::int16_t kind, std::int32_t id) { return {QString(), kind, id}; }

const PartyChoice kStoreEntry = party(StoreParty, kStoreId);
const PartyChoice kHeadOfficeEntry = party(StoreParty, kHeadOfficeId);
const PartyChoice kLiquorEntry = party(SupplierParty, 7);

}  // namespace

TEST(PeriodSummary, DefaultPeriodIsTheFiscalYearContainingToday) {
  struct Case {
    QDate today;
    int closingMonth, closingDay;
    SummaryPeriod expected;
  };
  const Case cases[] = {
      {{2007, 6, 7}, 3, 31, {{2007, 4, 1}, {2008, 3, 31}}},
      {{2007, 2, 10}, 3, 31, {{2006, 4, 1}, {2007, 3, 31}}},
      {{2007, 3, 31}, 3, 31, {{2006, 4, 1}, {2007, 3, 31}}},  // the closing day itself ends the year
      {{2007, 4, 1}, 3, 31, {{2007, 4, 1}, {2008, 3, 31}}},
      {{2007, 6, 7}, 12, 31, {{2007, 1, 1}, {2007, 12, 31}}},
      {{2007, 6, 7}, 0, 0, {{2007, 4, 1}, {2008, 3, 31}}},   // none stored: 31 March, twelve months
      {{2007, 6, 7}, 6, 20, {{2006, 6, 21}, {2007, 6, 20}}},
      {{2008, 3, 1}, 2, 29, {{2008, 3, 1}, {2009, 2, 28}}},  // a day the month lacks is its last day
      {{2007, 6, 7}, 4, 31, {{2007, 5, 1}, {2008, 4, 30}}},  // 31 April is its last day, 30 April
      {{9999, 6, 1}, 3, 31, {{9998, 4, 1}, {9999, 3, 31}}},  // never beyond 9999
  };
  for (const Case& c : cases) {
    FiscalClosing closing{std::int16_t(c.closingMonth), std::int16_t(c.closingDay)};
    const SummaryPeriod p = defaultSummaryPeriod(c.today, closing);
    EXPECT_EQ(p, c.expected) << c.today.toString(Qt::ISODate).toStdString() << " closing " << c.closingMonth
                             << "/" << c.closingDay << " gave " << p.start.year << "-" << p.start.month << "-"
                             << p.start.day << " to " << p.end.year << "-" << p.end.month << "-" << p.end.day;
  }
}

TEST(PeriodSummary, MonthsOfAPeriod) {
  struct Case {
    SummaryPeriod period;
    std::vector<DayRange> months;
  };
  const Case cases[] = {
      {{{2007, 11, 10}, {2008, 2, 5}},
       {{2007, 11, 10, 30}, {2007, 12, 1, 31}, {2008, 1, 1, 31}, {2008, 2, 1, 5}}},
      {{{2007, 12, 10}, {2008, 1, 20}}, {{2007, 12, 10, 31}, {2008, 1, 1, 20}}},
      {{{2007, 6, 7}, {2007, 6, 7}}, {{2007, 6, 7, 7}}},
      {{{2007, 2, 29}, {2007, 3, 2}}, {{2007, 2, 29, 28}, {2007, 3, 1, 2}}},  // February lists nothing
      {{{2008, 2, 1}, {2008, 2, 31}}, {{2008, 2, 1, 29}}},                   // never past the month's end
      {{{2008, 1, 1}, {2007, 12, 31}}, {}},                                   // an end before the start
      {{{2007, 6, 10}, {2007, 5, 20}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(periodMonths(c.period), c.months);

  const auto whole = periodMonths({{2006, 4, 1}, {2008, 3, 31}});
  ASSERT_EQ(whole.size(), 24u);
  EXPECT_EQ(whole[9], (DayRange{2007, 1, 1, 31}));
  // Years beyond the dates' range are not walked.
  EXPECT_EQ(periodMonths({{9999, 12, 1}, {20000, 1, 1}}).size(), 1u);
  EXPECT_TRUE(periodMonths({{-5, 1, 1}, {50, 1, 1}}).empty());
}

TEST(PeriodSummary, PartySelectionTruthTable) {
  // A voucher from the store to the liquor shop (supplier 7).
  const Voucher v = voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, 1050, 50);
  struct Case {
    MatchMode mode;
    std::optional<PartyChoice> from, to;
    bool selected;
  };
  const Case cases[] = {
      {MatchMode::Both, {}, {}, true},
      {MatchMode::Both, {}, kLiquorEntry, true},
      {MatchMode::Both, {}, kStoreEntry, false},
      {MatchMode::Both, kStoreEntry, {}, true},
      {MatchMode::Both, kHeadOfficeEntry, {}, false},  // same kind, another ID
      {MatchMode::Both, kStoreEntry, kLiquorEntry, true},
      {MatchMode::Both, kStoreEntry, kStoreEntry, false},
      {MatchMode::Both, kHeadOfficeEntry, kLiquorEntry, false},
      {MatchMode::Either, {}, {}, true},
      {MatchMode::Either, {}, kStoreEntry, true},  // "全て" on one side lets every voucher pass
      {MatchMode::Either, kHeadOfficeEntry, {}, true},
      {MatchMode::Either, kHeadOfficeEntry, kLiquorEntry, true},
      {MatchMode::Either, kStoreEntry, kStoreEntry, true},
      {MatchMode::Either, kHeadOfficeEntry, kStoreEntry, false},
      {MatchMode::Either, party(BankParty, 0), party(SupplierParty, 0), false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SummaryFilters f;
    f.match = cases[i].mode;
    f.from = cases[i].from;
    f.to = cases[i].to;
    EXPECT_EQ(voucherSelected(v, f), cases[i].selected) << "case " << i;
  }
  // The party test wants the kind too: supplier 1 is not the head office (store ID 1).
  EXPECT_FALSE(partyMatches(party(SupplierParty, 1), StoreParty, kHeadOfficeId));
  EXPECT_TRUE(partyMatches(party(BankParty, 3), BankParty, 3));
  EXPECT_FALSE(partyMatches(party(NoParty, 0), NoParty, 0));
}

TEST(PeriodSummary, KindTitleAndSubAccountFilters) {
  const Voucher v = voucher(ToBank, StoreParty, kStoreId, BankParty, 1, 2000, 0, 3, 21);
  struct Case {
    int ioKind;
    std::optional<std::int32_t> title, sub;
    bool selected;
  };
  const Case cases[] = {
      {0, {}, {}, true},  {ToBank, {}, {}, true}, {FromBank, {}, {}, false}, {0, 3, {}, true},
      {0, 4, {}, false},  {0, 3, 21, true},       {0, 3, 22, false},
      {0, {}, 22, true},  // a sub-account counts only while a title is chosen
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SummaryFilters f;
    f.ioKind = cases[i].ioKind;
    f.accountTitleId = cases[i].title;
    f.subAccountId = cases[i].sub;
    EXPECT_EQ(voucherSelected(v, f), cases[i].selected) << "case " << i;
  }
}

TEST(PeriodSummary, ListsOfferTheStoresPartiesAndATitlesSubAccounts) {
  Shop shop;
  const SummaryLists l = summaryLists(shop.shared, 0);
  EXPECT_EQ(l.ioKinds, (QStringList{"全て", "支払い", "入金", "銀行から出金", "銀行へ入金"}));
  QStringList texts;
  for (const PartyChoice& p : l.parties) texts << p.text;
  // The other store's supplier is absent; every extra account is offered, empty or not.
  EXPECT_EQ(texts, (QStringList{"酒屋", "米屋", "本店", "本部", "ことり銀行 駅前支店 1234567",
                                "みどり信金 本町 7654321", "  ", "  "}));
  EXPECT_EQ(l.parties[5], (PartyChoice{QStringLiteral("みどり信金 本町 7654321"), BankParty, 2}));
  const auto subs = subAccountsOf(shop.shared.subAccounts, 3);
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_EQ(subs[0].id, 21);
  EXPECT_TRUE(subAccountsOf(shop.shared.subAccounts, 1).empty());
}

namespace {

// June and July 2007 of 本店: June under the first name, July only under the
// older name with blanks.
void writeTwoMonths(Shop& shop) {
  VoucherMonth june, july;
  june.day(7)->vouchers = {voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, 1050, 50),
                           voucher(Payment, StoreParty, kStoreId, SupplierParty, 8, 2100, 100)};
  june.day(20)->vouchers = {voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, 0, 0),
                            voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, -525, -25)};
  june.day(30)->vouchers = {voucher(Payment, BankParty, 2, SupplierParty, 7, 10500.5, 500.4)};
  july.day(1)->vouchers = {voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, 3150, 150)};
  july.day(31)->vouchers = {voucher(Payment, StoreParty, kStoreId, SupplierParty, 99, 100, 0)};
  ASSERT_TRUE(writeVoucherMonth(voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 6), june).ok);
  const QString older = olderVoucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 7);
  ASSERT_TRUE(writeVoucherMonth(older, july).ok);
}

}  // namespace

TEST(PeriodSummary, TwoMonthsWithAZeroAndANegativeVoucher) {
  Shop shop;
  writeTwoMonths(shop);
  SummaryFilters f;
  f.to = kLiquorEntry;
  const SummaryResult r = summarizePeriod(shop.shared, 0, {{2007, 6, 1}, {2007, 7, 31}}, f);
  EXPECT_TRUE(r.message().isEmpty());
  // The rows as the CSV writes them; on screen and paper 0 yen shows nothing.
  const std::vector<QStringList> grid = summaryGridRows(r, kotori::FigureUse::File);
  const std::vector<QStringList> shown = summaryGridRows(r);
  EXPECT_EQ(shown[2], (QStringList{"", "", "", "", "", "", "", "本店", "酒屋"}));
  EXPECT_EQ(shown[3], grid[3]);
  const std::vector<QStringList> expected = {
      {"日付", "税抜き額", "税抜き額計", "消費税", "消費税累計", "金額", "金額計", "出金元", "入金先"},
      {" 2007/ 6/ 7", "¥1,000", "¥1,000", "¥50", "¥50", "¥1,050", "¥1,050", "本店", "酒屋"},
      // A zero and a negative voucher show their amounts alone, no date, tax
      // or running sums, and count in the running sums.
      {"", "¥", "", "", "", "¥", "", "本店", "酒屋"},
      {"", "-¥500", "", "", "", "-¥525", "", "本店", "酒屋"},
      // 10,500.5 and 500.4 yen are taken to 10,501 and 500.
      {" 2007/ 6/ 30", "¥10,001", "¥10,501", "¥500", "¥525", "¥10,501", "¥11,026", "みどり信金 本町 7654321",
       "酒屋"},
      // July (read under its older name) starts its running sums again.
      {" 2007/ 7/ 1", "¥3,000", "¥3,000", "¥150", "¥150", "¥3,150", "¥3,150", "本店", "酒屋"},
  };
  EXPECT_EQ(grid, expected);
  // The tax total adds the tax of the rows that show it, as the month's
  // summary does: a refund's tax is not taken off.
  EXPECT_EQ(r.netTotal, 1000 - 500 + 10001 + 3000);
  EXPECT_EQ(r.taxTotal, 50 + 500 + 150);
  EXPECT_EQ(r.amountTotal, 1050 - 525 + 10501 + 3150);
  EXPECT_EQ(summaryTotalRows(r)[1], (QStringList{"合計", "¥13,501", "", "¥700", "", "¥14,176", "", "", ""}));
  const MonthlyExpense june = summarizeClosingMonth(shop.shared, 0, 2007, 6, 31, f);
  const SummaryResult juneOnly = summarizePeriod(shop.shared, 0, {{2007, 6, 1}, {2007, 6, 30}}, f);
  EXPECT_EQ(june.summary.taxTotal, 50 + 500);
  EXPECT_EQ(juneOnly.taxTotal, june.summary.taxTotal);
  EXPECT_EQ(summaryTotalRows(r, kotori::FigureUse::File), summaryTotalRows(r));

  // Everything: the rice shop's voucher and the unknown supplier (an empty name) too.
  const SummaryResult all = summarizePeriod(shop.shared, 0, {{2007, 6, 1}, {2007, 7, 31}}, SummaryFilters{});
  ASSERT_EQ(all.rows.size(), 7u);
  EXPECT_EQ(all.rows[1].to, QStringLiteral("米屋"));
  EXPECT_EQ(all.rows[6].to, QString());
  EXPECT_EQ(all.rows[6].date, (SummaryDate{2007, 7, 31}));

  // A period within the months lists its own days only; a start after the end nothing.
  EXPECT_EQ(summarizePeriod(shop.shared, 0, {{2007, 6, 8}, {2007, 6, 30}}, f).rows.size(), 3u);
  const SummaryResult none = summarizePeriod(shop.shared, 0, {{2007, 7, 2}, {2007, 6, 1}}, f);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(summaryTotalRows(none, kotori::FigureUse::File)[1], (QStringList{"合計", "¥", "", "¥", "", "¥", "", "", ""}));
  EXPECT_EQ(summaryTotalRows(none)[1], (QStringList{"合計", "", "", "", "", "", "", "", ""}));
}

TEST(PeriodSummary, DamagedMonthIsNamedAndNotWritten) {
  Shop shop;
  const QString path = voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 6);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\r\nabc\r\n");
  }
  const QByteArray before = readAll(path);
  const SummaryResult r = summarizePeriod(shop.shared, 0, {{2007, 6, 1}, {2007, 6, 30}}, SummaryFilters{});
  EXPECT_TRUE(r.rows.empty());
  ASSERT_EQ(r.damagedFiles.size(), 1);
  EXPECT_TRUE(r.message().contains(path));
  EXPECT_EQ(readAll(path), before);
  // Only what could be read: neither a CSV file nor paper, and the file is named.
  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  EXPECT_FALSE(exportSummaryCsv(dialogs, shop.base.path(), r));
  EXPECT_FALSE(printSummary(dialogs, printer, r));
  EXPECT_EQ(printer.pageCount(), 0);
  EXPECT_EQ(dialogs.messageTexts(),
            (QStringList{damagedBookMessage(QStringLiteral("期間集計表"), BookOutput::Csv, {path}),
                         damagedBookMessage(QStringLiteral("期間集計表"), BookOutput::Print, {path})}));
  EXPECT_EQ(dialogs.log.size(), 2u);  // no file dialog, no printer dialog
  EXPECT_TRUE(dialogs.messageTexts()[0].contains(QDir::toNativeSeparators(path)));
  EXPECT_EQ(QDir(shop.base.path()).entryList({QStringLiteral("*.csv")}, QDir::Files), QStringList());
  // A window refreshing again (another filter) names the file only once.
  std::set<QString> named;
  EXPECT_TRUE(r.message(named).contains(path));
  EXPECT_TRUE(r.message(named).isEmpty());
}

TEST(PeriodSummary, RowsStopAtTheLimitWithAMessage) {
  std::vector<VoucherMonth> data(2);
  for (int d = 1; d <= 31; ++d)
    for (int i = 0; i < 300; ++i) data[0].day(d)->vouchers.push_back(voucher(Payment, 2, 0, 1, 7, 10, 0));
  data[1] = data[0];
  const std::vector<DayRange> months = {{2007, 6, 1, 31}, {2007, 7, 1, 31}};
  const SummaryResult r = summarizeMonths(months, data, {}, SummaryFilters{});
  EXPECT_TRUE(r.truncated);
  EXPECT_EQ(int(r.rows.size()), kMaxSummaryRows);
  EXPECT_EQ(r.amountTotal, 10 * kMaxSummaryRows);  // the total row adds the listed rows
  EXPECT_TRUE(r.message().contains(QStringLiteral("15001")));
}

namespace {

SummaryResult resultOf(int rows) {
  SummaryResult r;
  r.period = {{2007, 4, 1}, {2008, 3, 31}};
  for (int i = 0; i < rows; ++i) {
    SummaryRow row;
    row.date = {2007, 6, 7};
    row.amount = row.amountRunning = 1050;
    row.tax = row.taxRunning = 50;
    row.net = row.netRunning = 1000;
    row.from = QStringLiteral("本店");
    row.to = QStringLiteral("酒屋");
    r.rows.push_back(row);
    r.amountTotal += 1050;
    r.taxTotal += 50;
    r.netTotal += 1000;
  }
  return r;
}

}  // namespace

TEST(PeriodSummary, PrintPagesOf33Rows) {
  const QString title = QStringLiteral("2007年4月1日～2008年3月31日　　種別全て；全てから全てへ全ての");
  for (const int rows : {0, 33, 34}) {
    ui::RecordingPrinter printer;
    ui::ScriptedDialogs dialogs;
    ASSERT_TRUE(printSummary(dialogs, printer, resultOf(rows))) << rows;
    EXPECT_EQ(printer.orientation, ui::Orientation::Landscape);
    const int pages = rows > 33 ? 2 : 1;
    ASSERT_EQ(printer.pageCount(), pages) << rows;
    const QStringList& first = printer.pages[0];
    EXPECT_TRUE(first.contains("units 3200x4000"));
    EXPECT_TRUE(first.contains(QStringLiteral("text 500,50 \"%1\" default 12pt").arg(title))) << first.join('\n').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("text 2640,200 \"どこへ\" default 8pt")));
    const QStringList& last = printer.pages.back();
    // Every page begins with the title and the heads.
    const QString titleLine = QStringLiteral("text 500,50 \"%1\" default 12pt").arg(title);
    EXPECT_EQ(last.indexOf(titleLine), last.front() == first.front() && pages == 1 ? 1 : 0);
    EXPECT_TRUE(last.contains(QStringLiteral("text 110,200 \"日付\" default 8pt")));
    const int used = rows == 0 ? 0 : (rows - 1) % 33 + 1;
    const int y = used == 0 ? 0 : 60 + 100 * (used - 1);
    // The frame closes on the page's last row, the total row follows it.
    EXPECT_TRUE(last.contains(QStringLiteral("box 60,150 3060x%1 4px").arg(y + 180)));
    EXPECT_TRUE(last.contains(QStringLiteral("text 110,%1 \"合計\" default 8pt").arg(y + 340)));
    // No rows: the total prints nothing, not a yen sign alone.
    if (rows == 0) {
      EXPECT_FALSE(last.join('\n').contains(QStringLiteral("¥"))) << last.join('\n').toStdString();
    } else {
      const QString total = yenText(qint64(1050) * rows);
      EXPECT_TRUE(last.contains(QStringLiteral("text %1,%2 \"%3\" default 8pt").arg(1940 - 14 * total.size()).arg(y + 340).arg(total)))
          << last.join('\n').toStdString();
    }
    if (rows == 0) continue;
    // A row: the date without the century, the amounts right-aligned on their column's edge.
    EXPECT_TRUE(first.contains(QStringLiteral("text 70,300 \"07/ 6/ 7\" default 8pt")));
    EXPECT_TRUE(first.contains(QStringLiteral("text %1,300 \"¥1,050\" default 8pt").arg(1650 - 14 * 6)));
    EXPECT_TRUE(first.contains(QStringLiteral("text 2550,300 \"酒屋\" default 8pt")));
    EXPECT_EQ(first.filter(QStringLiteral("\"07/ 6/ 7\"")).size(), 33 < rows ? 33 : rows);
    if (rows == 34) {
      EXPECT_EQ(last.filter(QStringLiteral("\"07/ 6/ 7\"")).size(), 1);
      EXPECT_TRUE(first.contains(QStringLiteral("box 60,150 3060x%1 4px").arg(3260 + 180)));
      EXPECT_FALSE(first.contains(QStringLiteral("text 110,3600 \"合計\" default 8pt")));
    }
  }
}

TEST(PeriodSummary, PrintCancelledOrFailing) {
  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
  printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  EXPECT_FALSE(printSummary(dialogs, printer, resultOf(1)));
  EXPECT_TRUE(dialogs.log.empty());
  printer.simulate(ui::RecordingPrinter::Outcome::FailAtEnd);
  EXPECT_FALSE(printSummary(dialogs, printer, resultOf(1)));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("プリンターが接続されていません")});
}

TEST(PeriodSummary, CsvBytes) {
  SummaryResult r = resultOf(1);
  r.rows[0].to = QStringLiteral("酒屋,本店");
  r.rows.push_back(r.rows[0]);
  r.rows[1].amount = -1234;
  r.rows[1].to = QStringLiteral("米屋");
  r.amountTotal = 1050 - 1234;
  const QString expected = QStringLiteral(
      " 2007年 4月 1日～ 2008年 3月 31日　期間集計表\r\n"
      "日付,税抜き額,税抜き額計,消費税,消費税累計,金額,金額計,出金元,入金先,\r\n"
      " 2007/ 6/ 7,1000,1000,50,50,1050,1050,本店,酒屋本店,\r\n"
      ",1000,1000,50,50,-1234,,本店,米屋,\r\n"  // no date or 金額計 for an amount below 0
      "\r\n"
      ",税抜き額合計,,消費税合計,,金額合計,,,,\r\n"
      "合計,1000,,50,,-184,,,,\r\n"
      "\r\n");
  EXPECT_EQ(summaryCsvText(r), expected);

  Shop shop;
  ui::ScriptedDialogs dialogs;
  const QString file = shop.base.filePath("kikan.csv");
  dialogs.choose(file);
  ASSERT_TRUE(exportSummaryCsv(dialogs, shop.base.path(), r));
  EXPECT_EQ(readAll(file), cp932::encode(expected + QStringLiteral("\r\n")));
}

TEST(PeriodSummary, DataToolPrintsTheCsvOfThePeriod) {
  Shop shop;
  writeTwoMonths(shop);
  ASSERT_TRUE(writeSuppliers(shop.shared.folder, shop.shared.suppliers).ok);
  ASSERT_TRUE(writeOptions(shop.shared.folder, shop.shared.options).ok);
  const auto run = [&](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), QStringList{QStringLiteral("kikan"), shop.base.path()} + args);
    p.waitForFinished(60000);
    return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
  };
  const auto [code, out] = run({voucherbook_test::kStore, "2007-06-01", "2007-07-31"});
  EXPECT_EQ(code, 0);
  const SummaryResult r =
      summarizePeriod(shop.shared, 0, {{2007, 6, 1}, {2007, 7, 31}}, SummaryFilters{});
  EXPECT_EQ(out, summaryCsvText(r));
  // The voucher of 100 yen stored with tax 0 counts the 4 yen the voucher
  // book shows for it (5 %, the tax rounded down); the refund's -25 is not
  // taken off.
  EXPECT_TRUE(out.contains(QStringLiteral("合計,15597,,804,,16376,"))) << out.toStdString();
  EXPECT_EQ(run({voucherbook_test::kStore, "2007-06-01", "2007-13-01"}).first, 2);
  EXPECT_EQ(run({QStringLiteral("無い店"), "2007-06-01", "2007-07-31"}).first, 2);
  // A department list damaged after its names.
  voucherbook_test::damageDeptListAfterItsFirstBlock(shop);
  EXPECT_EQ(run({voucherbook_test::kStore, "2007-06-01", "2007-07-31"}).first, 1);
}

TEST(PeriodSummary, ASupplierNotOnTheListShowsAnEmptyCell) {
  Shop shop;
  VoucherMonth m;
  m.day(3)->vouchers = {voucher(Payment, SupplierParty, kOtherSupplierId, SupplierParty, kOtherSupplierId, 100, 5),
                        voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, 210, 10)};
  ASSERT_TRUE(writeVoucherMonth(voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 6), m));
  const SummaryResult r = summarizePeriod(shop.shared, 0, {{2007, 6, 1}, {2007, 6, 30}}, SummaryFilters{});
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].from, QString());
  EXPECT_EQ(r.rows[0].to, QString());
  EXPECT_EQ(r.rows[1].to, QStringLiteral("酒屋"));
}

// Vouchers stored with tax 0 (posted by an earlier version, or brought from
// elsewhere) show in the period summary and in the closing-month summary the
// tax the voucher book shows for them: that of their day's rate; an exempt
// voucher none, a stored tax as it stands.
TEST(PeriodSummary, AVoucherStoredWithTaxZeroShowsTheVoucherBooksTax) {
  Shop shop;
  shop.shared.options.taxPeriods = {{2014, 4, 1, 8}, {2019, 10, 1, 10}};
  shop.shared.options.taxRounding = 0;
  VoucherMonth september, october;
  september.day(30)->vouchers = {voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, 1080, 0)};
  Voucher exempt = voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, 500, 0);
  exempt.taxExempt = 1;
  october.day(1)->vouchers = {voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, 1100, 0), exempt,
                              voucher(Payment, StoreParty, kStoreId, SupplierParty, 7, 990, 30)};
  ASSERT_TRUE(writeVoucherMonth(voucherPath(shop.shared.folder, voucherbook_test::kStore, 2019, 9), september).ok);
  ASSERT_TRUE(writeVoucherMonth(voucherPath(shop.shared.folder, voucherbook_test::kStore, 2019, 10), october).ok);

  // What the voucher book shows for each of them.
  const auto bookTax = [&](const Voucher& v, int year, int month, int day) {
    return voucherTax(v, masters::taxRateOn(shop.shared.options.taxPeriods, year, month, day).value_or(0),
                      shop.shared.options.taxRounding);
  };
  const std::vector<std::int64_t> expected = {bookTax(september.day(30)->vouchers[0], 2019, 9, 30),
                                              bookTax(october.day(1)->vouchers[0], 2019, 10, 1),
                                              bookTax(exempt, 2019, 10, 1),
                                              bookTax(october.day(1)->vouchers[2], 2019, 10, 1)};
  EXPECT_EQ(expected, (std::vector<std::int64_t>{80, 100, 0, 30}));

  const SummaryResult period = summarizePeriod(shop.shared, 0, {{2019, 9, 1}, {2019, 10, 31}}, SummaryFilters{});
  ASSERT_EQ(period.rows.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(period.rows[i].tax, expected[i]) << i;
    EXPECT_EQ(period.rows[i].net, period.rows[i].amount - expected[i]) << i;
  }
  EXPECT_EQ(period.taxTotal, 80 + 100 + 0 + 30);
  EXPECT_EQ(period.amountTotal, period.netTotal + period.taxTotal);

  const MonthlyExpense month = summarizeClosingMonth(shop.shared, 0, 2019, 10, 31, SummaryFilters{});
  ASSERT_EQ(month.summary.rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(month.summary.rows[i].tax, expected[i + 1]) << i;
  EXPECT_EQ(month.summary.taxTotal, 130);
}
