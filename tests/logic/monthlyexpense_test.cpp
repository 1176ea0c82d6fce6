// The monthly expense summary without its window: the closing-day month's
// days and caption, the scan over two files at closing day 20 with running
// sums that run on into the shown month, the filters shared with the period
// summary, the rows of a refund or of zero yen without date, running sums or
// tax, the row limit, the closing-day box, the print's page break at 33 and
// 34 rows with a refund on the page, and the CSV bytes.
#include <gtest/gtest.h>

#include "test_support.h"
#include "voucherbook_fixture.h"

#include "books/monthlyexpense.h"
#include "files/closingdays.h"
#include "files/cp932.h"
#include "files/options.h"
#include "files/vbformat.h"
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

Voucher paid(std::int32_t supplier, double amount, double tax, std::int32_t title = 1, std::int32_t sub = 0) {
  return voucher(Payment, StoreParty, kStoreId, SupplierParty, supplier, amount, tax, title, sub);
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

PartyChoice party(std::int16_t kind, std::int32_t id) { return {QString(), kind, id}; }

// May and June 2007 of 本店: May only under the older name with blanks.
void writeMayAndJune(Shop& shop) {
  VoucherMonth may, june;
  may.day(20)->vouchers = {paid(7, 999, 0)};  // before the closing-day month
  may.day(21)->vouchers = {paid(8, 2100, 100, 3, 21)};
  Voucher toBank = voucher(ToBank, StoreParty, kStoreId, BankParty, 2, 5000, 0, 4);
  toBank.taxExempt = 1;  // money to the bank carries no consumption tax
  may.day(31)->vouchers = {toBank};
  june.day(5)->vouchers = {paid(7, 1080, 80), paid(7, 540, 40)};
  june.day(20)->vouchers = {paid(7, -525, -25), paid(99, 0, 0)};
  june.day(21)->vouchers = {paid(7, 777, 0)};  // after it
  ASSERT_TRUE(writeVoucherMonth(olderVoucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 5), may).ok);
  ASSERT_TRUE(writeVoucherMonth(voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 6), june).ok);
}

}  // namespace

TEST(MonthlyExpense, ClosingMonthDaysAndCaption) {
  struct Case {
    int year, month, closing;
    std::vector<DayRange> ranges;
    const char* caption;
  };
  const Case cases[] = {
      {2007, 6, 20, {{2007, 5, 21, 31}, {2007, 6, 1, 20}}, " 5月 21日～ 6月 20日"},
      {2007, 6, 31, {{2007, 6, 1, 30}}, " 6月 1日～ 6月 30日"},
      {2007, 6, 0, {{2007, 6, 1, 30}}, " 6月 1日～ 6月 30日"},
      {2007, 6, 45, {{2007, 6, 1, 30}}, " 6月 1日～ 6月 30日"},
      {2007, 1, 25, {{2006, 12, 26, 31}, {2007, 1, 1, 25}}, " 12月 26日～ 1月 25日"},
      // February lacks a 31st: the period starts on 1 March, and the
      // February file is not read.
      {2007, 3, 30, {{2007, 3, 1, 30}}, " 3月 1日～ 3月 30日"},
      {2008, 3, 28, {{2008, 2, 29, 29}, {2008, 3, 1, 28}}, " 2月 29日～ 3月 28日"},
      {2007, 3, 28, {{2007, 3, 1, 28}}, " 3月 1日～ 3月 28日"},
      // The calendar's first month has no month before it.
      {100, 1, 20, {{100, 1, 1, 20}}, " 1月 1日～ 1月 20日"},
      {2007, 2, 1, {{2007, 1, 2, 31}, {2007, 2, 1, 1}}, " 1月 2日～ 2月 1日"},
      // February lacks a 30th: the period ends on its last day.
      {2007, 2, 30, {{2007, 1, 31, 31}, {2007, 2, 1, 28}}, " 1月 31日～ 2月 28日"},
      {2007, 4, 30, {{2007, 3, 31, 31}, {2007, 4, 1, 30}}, " 3月 31日～ 4月 30日"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(closingMonthRanges(c.year, c.month, c.closing), c.ranges) << c.month << " " << c.closing;
    EXPECT_EQ(closingMonthCaption(c.year, c.month, c.closing), QString::fromUtf8(c.caption));
  }
  int y = 2007, m = 1;
  stepMonth(y, m, -1);
  EXPECT_EQ(std::pair(y, m), std::pair(2006, 12));
  stepMonth(y, m, 1);
  stepMonth(y, m, 11);
  stepMonth(y, m, 1);
  EXPECT_EQ(std::pair(y, m), std::pair(2008, 1));
  y = 9999, m = 12;
  stepMonth(y, m, 1);  // the calendar's end holds
  EXPECT_EQ(std::pair(y, m), std::pair(9999, 12));
}

TEST(MonthlyExpense, TwoFilesAtClosingDay20) {
  Shop shop;
  writeMayAndJune(shop);
  const MonthlyExpense m = summarizeClosingMonth(shop.shared, 0, 2007, 6, 20, SummaryFilters{});
  EXPECT_TRUE(m.summary.message().isEmpty());
  const std::vector<QStringList> expected = {
      {"日付", "税抜き額", "税抜き額計", "消費税", "消費税累計", "金額", "金額計", "どこから", "どこへ"},
      // May 21 to 31 from the May file (found under its older name), dated with month 5.
      {" 5/ 21", "¥2,000", "¥2,000", "¥100", "¥100", "¥2,100", "¥2,100", "本店", "米屋"},
      {" 5/ 31", "¥5,000", "¥7,000", "¥", "¥100", "¥5,000", "¥7,100", "本店", "みどり信金 本町 7654321"},
      // The running sums run on into June.
      {" 6/ 5", "¥1,000", "¥8,000", "¥80", "¥180", "¥1,080", "¥8,180", "本店", "酒屋"},
      {" 6/ 5", "¥500", "¥8,500", "¥40", "¥220", "¥540", "¥8,720", "本店", "酒屋"},
      // A refund and a voucher of zero yen show their amount and their amount
      // less tax alone: no date, no running sums, no tax.
      {"", "-¥500", "", "", "", "-¥525", "", "本店", "酒屋"},
      {"", "¥", "", "", "", "¥", "", "本店", ""},
  };
  // As the CSV writes them; the grid shows 0 yen as nothing.
  EXPECT_EQ(monthlyGridRows(m, kotori::FigureUse::File), expected);
  EXPECT_EQ(monthlyGridRows(m)[6], (QStringList{"", "", "", "", "", "", "", "本店", ""}));
  // The refund still counts in the running sums after it and in the amount
  // totals; the tax total adds only the tax of the rows that show it.
  EXPECT_EQ(m.summary.rows.back().amountRunning, 2100 + 5000 + 1080 + 540 - 525);
  EXPECT_EQ(summaryTotalRows(m.summary)[1], (QStringList{"合計", "¥8,000", "", "¥220", "", "¥8,195", "", "", ""}));

  // At the month's end the June file alone: 1 to 30 June.
  const MonthlyExpense whole = summarizeClosingMonth(shop.shared, 0, 2007, 6, 31, SummaryFilters{});
  ASSERT_EQ(whole.summary.rows.size(), 5u);
  EXPECT_EQ(whole.summary.rows.back().date, (SummaryDate{2007, 6, 21}));
  EXPECT_EQ(whole.summary.rows.back().amountRunning, 1080 + 540 - 525 + 777);

  // An account title narrows the list and its totals.
  SummaryFilters title;
  title.accountTitleId = 1;
  title.titleText = QStringLiteral("仕入");
  const MonthlyExpense bought = summarizeClosingMonth(shop.shared, 0, 2007, 6, 20, title);
  ASSERT_EQ(bought.summary.rows.size(), 4u);
  EXPECT_EQ(bought.summary.amountTotal, 1080 + 540 - 525);
  EXPECT_EQ(bought.summary.rows[0].amountRunning, 1080);

  // A month without files lists nothing.
  const MonthlyExpense none = summarizeClosingMonth(shop.shared, 0, 2007, 9, 20, SummaryFilters{});
  EXPECT_TRUE(none.summary.rows.empty());
  EXPECT_TRUE(none.summary.message().isEmpty());
  EXPECT_EQ(summaryTotalRows(none.summary, kotori::FigureUse::File)[1],
            (QStringList{"合計", "¥", "", "¥", "", "¥", "", "", ""}));
}

TEST(MonthlyExpense, DamagedMonthIsNamedAndNotWritten) {
  Shop shop;
  writeMayAndJune(shop);
  const QString path = voucherPath(shop.shared.folder, voucherbook_test::kStore, 2007, 6);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("1\r\nabc\r\n");
  }
  const QByteArray before = readAll(path);
  const MonthlyExpense m = summarizeClosingMonth(shop.shared, 0, 2007, 6, 20, SummaryFilters{});
  ASSERT_EQ(m.summary.rows.size(), 2u);  // May's days still count
  ASSERT_EQ(m.summary.damagedFiles, QStringList{path});
  EXPECT_TRUE(m.summary.message().contains(path));
  EXPECT_EQ(readAll(path), before);
  // Only what could be read: neither a CSV file nor paper, and the file is named.
  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  EXPECT_FALSE(exportMonthlyCsv(dialogs, shop.base.path(), m));
  EXPECT_FALSE(printMonthlyExpense(dialogs, printer, m));
  EXPECT_EQ(printer.pageCount(), 0);
  EXPECT_EQ(dialogs.messageTexts(),
            (QStringList{damagedBookMessage(QStringLiteral("月間支出集計"), BookOutput::Csv, {path}),
                         damagedBookMessage(QStringLiteral("月間支出集計"), BookOutput::Print, {path})}));
  EXPECT_EQ(dialogs.log.size(), 2u);  // no file dialog, no printer dialog
  EXPECT_TRUE(dialogs.messageTexts()[1].contains(QDir::toNativeSeparators(path)));
}

TEST(MonthlyExpense, FiltersAreThoseOfThePeriodSummary) {
  Shop shop;
  writeMayAndJune(shop);
  struct Case {
    const char* name;
    SummaryFilters filters;
    int rows;
  };
  const auto filters = [](auto set) {
    SummaryFilters f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"all", {}, 6},
      {"kind 銀行へ入金", filters([](SummaryFilters& f) { f.ioKind = ToBank; }), 1},
      {"to 酒屋", filters([](SummaryFilters& f) { f.to = party(SupplierParty, 7); }), 3},
      {"from 本店 and to 酒屋", filters([](SummaryFilters& f) {
         f.from = party(StoreParty, kStoreId);
         f.to = party(SupplierParty, 7);
       }), 3},
      {"from 本部 and to 酒屋", filters([](SummaryFilters& f) {
         f.from = party(StoreParty, kHeadOfficeId);
         f.to = party(SupplierParty, 7);
       }), 0},
      {"from 本部 or to 酒屋", filters([](SummaryFilters& f) {
         f.from = party(StoreParty, kHeadOfficeId);
         f.to = party(SupplierParty, 7);
         f.match = MatchMode::Either;
       }), 3},
      {"either with 全て", filters([](SummaryFilters& f) {
         f.to = party(SupplierParty, 7);
         f.match = MatchMode::Either;
       }), 6},
      {"title 消耗品費", filters([](SummaryFilters& f) { f.accountTitleId = 3; }), 1},
      {"title and its sub-account", filters([](SummaryFilters& f) {
         f.accountTitleId = 3;
         f.subAccountId = 21;
       }), 1},
      {"title and another sub-account", filters([](SummaryFilters& f) {
         f.accountTitleId = 3;
         f.subAccountId = 22;
       }), 0},
  };
  for (const Case& c : cases) {
    const MonthlyExpense m = summarizeClosingMonth(shop.shared, 0, 2007, 6, 20, c.filters);
    const SummaryResult p = summarizePeriod(shop.shared, 0, {{2007, 5, 21}, {2007, 6, 20}}, c.filters);
    ASSERT_EQ(int(m.summary.rows.size()), c.rows) << c.name;
    // The same vouchers as the period summary of the same days, in the same order.
    ASSERT_EQ(m.summary.rows.size(), p.rows.size()) << c.name;
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
      EXPECT_EQ(m.summary.rows[i].date, p.rows[i].date) << c.name;
      EXPECT_EQ(m.summary.rows[i].amount, p.rows[i].amount) << c.name;
      EXPECT_EQ(m.summary.rows[i].to, p.rows[i].to) << c.name;
    }
    EXPECT_EQ(m.summary.amountTotal, p.amountTotal) << c.name;
    // One tax total for the same vouchers: the tax of the rows that show it.
    std::int64_t shownTax = 0;
    for (const SummaryRow& row : p.rows)
      if (row.net > 0) shownTax += row.tax;
    EXPECT_EQ(m.summary.taxTotal, shownTax) << c.name;
    EXPECT_EQ(p.taxTotal, shownTax) << c.name;
  }
}

TEST(MonthlyExpense, RowsStopAt3001WithAMessage) {
  std::vector<VoucherMonth> data(2);
  for (int d = 1; d <= 20; ++d)
    for (int i = 0; i < 200; ++i) data[1].day(d)->vouchers.push_back(paid(7, 10, 0));
  const MonthlyExpense m = summarizeClosingMonth(2007, 6, 20, data, {}, SummaryFilters{});
  EXPECT_TRUE(m.summary.truncated);
  EXPECT_EQ(int(m.summary.rows.size()), kMaxMonthlyRows);
  EXPECT_EQ(m.summary.amountTotal, 10 * kMaxMonthlyRows);
  EXPECT_TRUE(m.summary.message().contains(QStringLiteral("3001件")));
  EXPECT_FALSE(m.summary.message().contains(QStringLiteral("期間")));
  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
  ASSERT_TRUE(printMonthlyExpense(dialogs, printer, m));
  EXPECT_EQ(printer.pageCount(), (kMaxMonthlyRows + 32) / 33);
}

TEST(MonthlyExpense, ClosingDayBox) {
  struct Case {
    const char* typed;
    const char* shown;
    int closingDay;
  };
  const Case cases[] = {
      {"20", "20", 20}, {"45", "31", 31}, {"0", "0", 31},   {"", "", 31},       {"abc", "abc", 31},
      {"-3", "0", 31},  {"1,5", "15", 15}, {"20.5", "20.5", 20}, {"21.5", "21.5", 22}, {"31", "31", 31},
  };
  for (const Case& c : cases) {
    ClosingDayBox box(25);
    box.typed(QString::fromUtf8(c.typed));
    EXPECT_EQ(box.text(), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(box.closingDay(), c.closingDay) << c.typed;
  }
  ClosingDayBox box(31);
  EXPECT_EQ(box.text(), QStringLiteral("31"));
  box.stepped(1);  // up from 31 gives 1
  EXPECT_EQ(box.closingDay(), 1);
  EXPECT_EQ(box.text(), QStringLiteral("1"));
  box.stepped(-1);  // down from 1 gives 31
  EXPECT_EQ(box.closingDay(), 31);
  box.stepped(-1);
  EXPECT_EQ(box.text(), QStringLiteral("30"));
  box.typed(QStringLiteral("0"));  // the box keeps "0" until the spinner moves
  box.stepped(1);
  EXPECT_EQ(box.text(), QStringLiteral("1"));
  EXPECT_EQ(ClosingDayBox(0).closingDay(), 31);
}

namespace {

// n vouchers of June 2007 at the month's end, the second a refund.
MonthlyExpense monthOf(int n) {
  std::vector<VoucherMonth> data(1);
  for (int i = 0; i < n; ++i)
    data[0].day(5)->vouchers.push_back(i == 1 ? paid(7, -525, -25) : paid(7, 1050, 50));
  PartySources sources;
  static const SupplierList suppliers{{{QStringLiteral("酒屋"), 7, 1, 0, 4, 0, 0}}};
  sources.suppliers = &suppliers;
  sources.storeName = QStringLiteral("本店");
  return summarizeClosingMonth(2007, 6, 31, data, sources, SummaryFilters{});
}

}  // namespace

TEST(MonthlyExpense, PrintPagesOf33RowsWithARefund) {
  const QString title = QStringLiteral(" 2007年 6月　種別全て；全てから全てへ全ての");
  for (const int rows : {0, 33, 34}) {
    const MonthlyExpense m = monthOf(rows);
    ui::RecordingPrinter printer;
    ui::ScriptedDialogs dialogs;
    ASSERT_TRUE(printMonthlyExpense(dialogs, printer, m)) << rows;
    EXPECT_EQ(printer.orientation, ui::Orientation::Landscape);
    ASSERT_EQ(printer.pageCount(), rows > 33 ? 2 : 1) << rows;
    const QStringList& first = printer.pages[0];
    const QStringList& last = printer.pages.back();
    const QString titleLine = QStringLiteral("text 500,50 \"%1\" default 12pt").arg(title);
    EXPECT_TRUE(first.contains(titleLine)) << first.join('\n').toStdString();
    EXPECT_TRUE(last.contains(titleLine));
    EXPECT_TRUE(last.contains(QStringLiteral("text 1770,200 \"金額計\" default 8pt")));
    EXPECT_TRUE(last.contains(QStringLiteral("line 80,290-3120,290 1px")));
    const int used = rows == 0 ? 0 : (rows - 1) % 33 + 1;
    const int y = used == 0 ? 0 : 60 + 100 * (used - 1);
    EXPECT_TRUE(last.contains(QStringLiteral("box 80,150 3040x%1 4px").arg(y + 180))) << last.join('\n').toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("box 80,%1 3040x100 4px").arg(y + 330)));
    EXPECT_TRUE(last.contains(QStringLiteral("text 110,%1 \"合計\" default 8pt").arg(y + 340)));
    const qint64 amount = rows < 2 ? 1050 * rows : 1050 * (rows - 1) - 525;
    // Totals of 0 yen (no rows) print nothing, not the yen sign alone.
    if (rows == 0) {
      for (const QString& l : last) EXPECT_FALSE(l.contains(u'¥')) << l.toStdString();
      continue;
    }
    const QString total = yenText(amount);
    EXPECT_TRUE(last.contains(QStringLiteral("text %1,%2 \"%3\" default 8pt").arg(1940 - 14 * total.size()).arg(y + 340).arg(total)));
    // The tax total stands under 消費税累計 and leaves the refund's tax out.
    const QString tax = yenText(qint64(rows < 2 ? 50 * rows : 50 * (rows - 1)));
    EXPECT_TRUE(last.contains(QStringLiteral("text %1,%2 \"%3\" default 8pt").arg(1360 - 14 * tax.size()).arg(y + 340).arg(tax)));
    // Every row prints its date and all its amounts but the refund in slot
    // 1, which prints its amount and its amount less tax alone.
    EXPECT_EQ(first.filter(QStringLiteral("text 110,")).filter(QStringLiteral("\" 6/ 5\"")).size(), std::min(rows, 33) - 1);
    EXPECT_TRUE(first.contains(QStringLiteral("text 110,300 \" 6/ 5\" default 8pt")));
    EXPECT_FALSE(first.contains(QStringLiteral("text 110,400 \" 6/ 5\" default 8pt")));
    EXPECT_TRUE(first.contains(QStringLiteral("text %1,400 \"-¥500\" default 8pt").arg(490 - 14 * 5)));
    EXPECT_TRUE(first.contains(QStringLiteral("text %1,400 \"-¥525\" default 8pt").arg(1650 - 14 * 5)));
    EXPECT_TRUE(first.filter(QStringLiteral(",400 \"")).filter(QStringLiteral("¥")).size() == 2);
    EXPECT_TRUE(first.contains(QStringLiteral("text 1970,300 \"本店\" default 8pt")));
    EXPECT_TRUE(first.contains(QStringLiteral("text 2550,300 \"酒屋\" default 8pt")));
    EXPECT_TRUE(first.contains(QStringLiteral("line 80,3590-3120,3590 1px")));
    if (rows == 34) {
      // Page 1 closes after 33 rows without the total row; page 2 holds the 34th in slot 0.
      EXPECT_TRUE(first.contains(QStringLiteral("box 80,150 3040x3440 4px")));
      EXPECT_TRUE(first.filter(QStringLiteral("\"合計\"")).isEmpty());
      EXPECT_EQ(last.filter(QStringLiteral("\" 6/ 5\"")).size(), 1);
      EXPECT_TRUE(last.contains(QStringLiteral("text 110,300 \" 6/ 5\" default 8pt")));
    } else {
      EXPECT_TRUE(last.contains(QStringLiteral("text 110,3600 \"合計\" default 8pt")));
    }
  }
}

TEST(MonthlyExpense, CsvBytes) {
  MonthlyExpense m = monthOf(2);
  m.summary.rows[0].to = QStringLiteral("酒屋,本店\\");
  const QString expected = QStringLiteral(
      " 2007年 6月　月間集計表\r\n"
      "日付,税抜き額,税抜き額計,消費税,消費税累計,金額,金額計,どこから,どこへ,\r\n"
      " 6/ 5,1000,1000,50,50,1050,1050,本店,酒屋本店,\r\n"
      ",-500,,,,-525,,本店,酒屋,\r\n"
      "\r\n"
      ",税抜き額合計,,消費税合計,,金額合計,,,,\r\n"
      "合計,500,,50,,525,,,,\r\n"
      "\r\n");
  EXPECT_EQ(monthlyCsvText(m), expected);

  Shop shop;
  ui::ScriptedDialogs dialogs;
  const QString file = shop.base.filePath("gekkan.csv");
  dialogs.choose(file);
  ASSERT_TRUE(exportMonthlyCsv(dialogs, shop.base.path(), m));
  // The file ends with three line ends in a row.
  EXPECT_EQ(readAll(file), cp932::encode(expected + QStringLiteral("\r\n")));
  EXPECT_TRUE(readAll(file).startsWith(" 2007\x94\x4e 6\x8c\x8e\x81\x40\x8c\x8e"));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("ﾌｧｲﾙ処理に成功しました")});

  // A month without rows: the title, the heads, the empty line and the totals.
  EXPECT_EQ(monthlyCsvText(monthOf(0)), QStringLiteral(" 2007年 6月　月間集計表\r\n"
                                                        "日付,税抜き額,税抜き額計,消費税,消費税累計,金額,金額計,どこから,どこへ,\r\n"
                                                        "\r\n"
                                                        ",税抜き額合計,,消費税合計,,金額合計,,,,\r\n"
                                                        "合計,,,,,,,,,\r\n"
                                                        "\r\n"));
}

TEST(MonthlyExpense, DataToolPrintsTheCsvOfTheMonth) {
  Shop shop;
  writeMayAndJune(shop);
  ASSERT_TRUE(writeSuppliers(shop.shared.folder, shop.shared.suppliers).ok);
  ASSERT_TRUE(writeOptions(shop.shared.folder, shop.shared.options).ok);
  ClosingDays days;
  days.purchaseClosingDay = 20;
  ASSERT_TRUE(writeClosingDays(shop.shared.folder, voucherbook_test::kStore, days).ok);
  const auto run = [&](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), QStringList{QStringLiteral("gekkan"), shop.base.path()} + args);
    p.waitForFinished(60000);
    return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
  };
  // The store's own closing day (20) unless one is given.
  const auto [code, out] = run({voucherbook_test::kStore, "2007", "6"});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, monthlyCsvText(summarizeClosingMonth(shop.shared, 0, 2007, 6, 20, SummaryFilters{})));
  EXPECT_TRUE(out.contains(QStringLiteral("合計,8000,,220,,8195,")));
  const auto [code31, out31] = run({voucherbook_test::kStore, "2007", "6", "31"});
  EXPECT_EQ(code31, 0);
  EXPECT_TRUE(out31.contains(QStringLiteral(" 6/ 21,")));
  EXPECT_EQ(run({voucherbook_test::kStore, "2007", "13"}).first, 2);
  EXPECT_EQ(run({voucherbook_test::kStore, "2007", "6", "x"}).first, 2);
  EXPECT_EQ(run({QStringLiteral("無い店"), "2007", "6"}).first, 2);
  // A department list damaged after its names.
  voucherbook_test::damageDeptListAfterItsFirstBlock(shop);
  EXPECT_EQ(run({voucherbook_test::kStore, "2007", "6"}).first, 1);
}
