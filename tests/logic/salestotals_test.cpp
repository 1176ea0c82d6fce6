// The monthly sales totals: the day rows and summary rows for a few
// synthetic months, suppliers found by any ID, the one-page landscape print,
// the CSV bytes and the year and month boxes.
#include <gtest/gtest.h>

#include "print_support.h"
#include "test_support.h"

#include "daily/salestotals.h"
#include "files/cp932.h"
#include "ui/exportflow.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace kotori;
using daily::SalesTotals;

namespace {

// The IDs have gaps and stand out of order (1001 before 7), so a class looked up by position
// instead of by ID would come out wrong.
files::SupplierList suppliers() {
  files::SupplierList list;
  auto add = [&](int id, int category) {
    files::Supplier s;
    s.name = QStringLiteral("仕入先%1").arg(id);
    s.id = id;
    s.category = category;
    list.suppliers.push_back(s);
  };
  add(1, 0);     // 酒類
  add(3, 1);     // 食品一般
  add(5, 2);     // その他雑費
  add(1001, 0);  // an ID past 1000, as years of added suppliers reach
  add(7, 3);     // a class no window offers
  return list;
}

// Replaces the three stored figures of day d and leaves the others alone. 組単 and 客単 of a day row
// are stored values too, not quotients, so a test that wants them sets SalesPerGroup and
// SalesPerCustomer itself.
void setDay(files::DailyReportMonth& m, int d, double sales, double groups = 0, double customers = 0) {
  auto& day = *m.day(d);
  day.values[files::TotalSales] = sales;
  day.values[files::GroupCount] = groups;
  day.values[files::CustomerCount] = customers;
}
// Keeps the day's two stored totals in step with its purchase list. The amounts add up over
// several calls: 2000, 1000, 500 and 100 on one day give an 出金 of 3600, whether or not the
// supplier has a class.
void addPetty(files::DailyReportMonth& m, int d, int supplier, float amount) {
  files::PurchaseEntry p;
  p.supplierId = supplier;
  p.amount = amount;
  m.day(d)->petty.push_back(p);
  m.day(d)->values[files::PettyPurchaseTotal] += amount;
  m.day(d)->values[files::PayoutTotal] += amount;
}

// A key cell: in the day rows (summary false, row = day) or the summary rows
// (1 合計, 2 上平均, 3 下平均, 4 平均1, 5 平均2).
struct Cell {
  // Chooses the table, which also shifts the columns: 総売上 is column 2 of the day rows but column 1
  // of the summary, which has one label column instead of two.
  bool summary;
  // Row 0 is the heading row in both tables.
  int row;
  int col;
  // UTF-8, decoded for the comparison. An empty text stands for a blank cell, which is a different
  // result from "0".
  const char* text;
};
// Short names for Cell::summary, to keep the tables of expected cells readable.
constexpr bool D = false, S = true;

// Nothing here checks the indexes, so a case may list only rows its month has: up to 30 for June,
// up to 5 for the summary.
QString cellOf(const SalesTotals& t, const Cell& c) {
  return c.summary ? t.summary[std::size_t(c.row)][std::size_t(c.col)]
                   : t.dayRows[std::size_t(c.row)][std::size_t(c.col)];
}

struct MonthCase {
  const char* name;
  int year, month;
  // Receives a month that is still empty, so each case states all of its own data.
  std::function<void(files::DailyReportMonth&)> fill;
  // A day counts as a sales day when its sales are above zero; salesDays is the divisor of 平均2.
  int days, salesDays;
  std::vector<Cell> cells;
};

}  // namespace

// Each case fills an empty month, builds the totals and compares the two day counts and the listed
// cells. Cells that are not listed go unchecked, so a new rule needs its own entries.
TEST(SalesTotals, KeyCellsOfSyntheticMonths) {
  const daily::SupplierClasses classes(suppliers());
  const std::vector<MonthCase> cases = {
      {"no month file: zeros, no shares, 平均2 only its label", 2007, 6, [](auto&) {}, 30, 0,
       {{D, 0, 2, "総売上"}, {D, 0, 14, "その他比"}, {D, 0, 15, ""}, {D, 1, 0, "1"}, {D, 1, 1, "金"},
        {D, 1, 2, "0"}, {D, 1, 6, "0"}, {D, 1, 11, "0"}, {D, 1, 12, ""}, {D, 30, 1, "土"},
        {S, 0, 1, "総売上"}, {S, 0, 13, "その他比"}, {S, 1, 0, "合計"}, {S, 1, 1, "0"}, {S, 1, 5, ""},
        {S, 1, 6, ""}, {S, 1, 7, "0"}, {S, 1, 11, ""}, {S, 4, 0, "平均1"}, {S, 4, 4, "0"}, {S, 5, 0, "平均2"},
        {S, 5, 1, ""}, {S, 5, 10, ""}}},
      {"one day: classes by supplier ID, shares, ratios of sums", 2007, 6,
       [](files::DailyReportMonth& m) {
         setDay(m, 7, 30000, 4, 10);
         // The day row keeps the half as 12000.5, while 合計 rounds it up to 12001.
         m.day(7)->values[files::VirtualGrossProfit] = 12000.5;
         m.day(7)->values[files::SalesPerGroup] = 7500;
         // The day row rounds this to 3000. The 3000 under 合計 comes another way, from the sums:
         // 30000 / 10 customers.
         m.day(7)->values[files::SalesPerCustomer] = 2999.5;
         addPetty(m, 7, 1001, 2000);  // 酒類, ID past 1000
         addPetty(m, 7, 3, 1000);     // 食品一般
         addPetty(m, 7, 99, 500);     // not listed: only in 出金
         addPetty(m, 7, 7, 100);      // class 3: only in 出金
         // Supplier 5 belongs to その他雑費, so if this entry counted, column 11 would show 9999
         // instead of 0.
         m.day(7)->credit.push_back({5, 9999, 0});  // credit purchases never count
       },
       30, 1,
       {{D, 7, 2, "30000"}, {D, 7, 3, "12000.5"}, {D, 7, 4, "4"}, {D, 7, 5, "10"}, {D, 7, 6, "7500"},
        {D, 7, 7, "3000"}, {D, 7, 8, "3600"}, {D, 7, 9, "2000"}, {D, 7, 10, "1000"}, {D, 7, 11, "0"},
        {D, 7, 12, "6.67%"}, {D, 7, 13, "3.33%"}, {D, 7, 14, ""},
        {S, 1, 1, "30000"}, {S, 1, 2, "12001"}, {S, 1, 5, "7500"}, {S, 1, 6, "3000"}, {S, 1, 7, "3600"},
        {S, 1, 8, "2000"}, {S, 1, 11, "6.67%"}, {S, 1, 13, ""},
        {S, 2, 1, "2000"}, {S, 2, 5, "7500"}, {S, 2, 11, "6.67%"},  // 上平均: 30000 / 15
        {S, 3, 1, "0"}, {S, 3, 5, ""}, {S, 3, 11, ""},              // 下平均: nothing after the 15th
        {S, 4, 1, "1000"}, {S, 4, 5, ""}, {S, 4, 11, ""},           // 平均1: / 30
        {S, 5, 1, "30000"}, {S, 5, 8, "2000"}, {S, 5, 6, ""}}},     // 平均2: / 1 sales day
      {"28 days: 上平均 by 15, 下平均 by 13", 2007, 2,
       [](files::DailyReportMonth& m) {
         // The 1st falls in the first half: 1500 / 15 = 100 for 上平均.
         setDay(m, 1, 1500);
         // The 16th opens the second half: 2600 / 13 = 200 for 下平均. Together 4100 / 28 = 146.4
         // gives 平均1 as 146, and 4100 / 2 sales days gives 平均2 as 2050.
         setDay(m, 16, 2600);
         // The month structure has room for day 29 even in February. If it were read, 合計 would be
         // 104099 and the sales days 3.
         setDay(m, 29, 99999);  // beyond the month: not read
       },
       28, 2,
       {{D, 1, 1, "木"}, {D, 28, 0, "28"}, {D, 28, 1, "水"}, {S, 1, 1, "4100"}, {S, 2, 1, "100"},
        {S, 3, 1, "200"}, {S, 4, 1, "146"}, {S, 5, 1, "2050"}}},
      {"31 days: 下平均 by 16; every day with sales makes 平均1 = 平均2", 2007, 1,
       [](files::DailyReportMonth& m) {
         // The odd 1616 makes the rounding visible: the second half is 16616 / 16 = 1038.5, shown
         // as 1039, and the month 31616 / 31 = 1019.9, shown as 1020. With 62 groups and 124
         // customers the ratios are 510 and 255.
         for (int d = 1; d <= 31; ++d) setDay(m, d, d == 31 ? 1616 : 1000, 2, 4);
       },
       31, 31,
       {{D, 1, 1, "月"}, {D, 31, 2, "1616"}, {S, 1, 1, "31616"}, {S, 1, 5, "510"}, {S, 1, 6, "255"},
        {S, 2, 1, "1000"}, {S, 3, 1, "1039"}, {S, 4, 1, "1020"}, {S, 5, 1, "1020"}}},
      {"a day of negative sales: no day share, no sales day, in the sums", 2007, 6,
       [](files::DailyReportMonth& m) {
         // The negative amount still enters the sums and averages: 下平均 is -500 / 15 = -33. With no
         // sales day left to divide by, 平均2 is blank.
         setDay(m, 20, -500, 1, 2);
         // The day's own share stays blank because its sales are not positive, but 合計 does divide:
         // 200 / -500 gives "-40.%".
         addPetty(m, 20, 1, 200);
       },
       30, 0,
       {{D, 20, 2, "-500"}, {D, 20, 9, "200"}, {D, 20, 12, ""}, {S, 1, 1, "-500"}, {S, 1, 5, "-500"},
        {S, 1, 6, "-250"}, {S, 1, 8, "200"}, {S, 1, 11, "-40.%"}, {S, 3, 1, "-33"}, {S, 5, 1, ""}}},
      {"rounding and large amounts in plain digits", 2007, 6,
       [](files::DailyReportMonth& m) {
         setDay(m, 1, 10000);
         // A half goes up to 2500, while the 2499.4 of the next line goes down to 2499.
         m.day(1)->values[files::SalesPerGroup] = 2499.5;
         m.day(1)->values[files::SalesPerCustomer] = 2499.4;
         addPetty(m, 1, 1, 2500);  // a quarter
         // 50 / 10000 is written ".5%", with no zero before the point, just as the quarter above
         // is "25.%" with nothing after it.
         addPetty(m, 1, 3, 50);    // half a percent
         // Twelve digits must appear in full, without an exponent or grouping, and the sum with
         // day 1 must stay exact: 123456799012.
         setDay(m, 2, 123456789012.0);
         // The amount is a float; 12345678 is below 2^24, so it is held exactly and every digit
         // can be compared. Its share of the day's sales is about 0.0001, written ".01%".
         addPetty(m, 2, 5, 12345678.0f);
       },
       30, 2,
       {{D, 1, 6, "2500"}, {D, 1, 7, "2499"}, {D, 1, 12, "25.%"}, {D, 1, 13, ".5%"},
        {D, 2, 2, "123456789012"}, {D, 2, 11, "12345678"}, {D, 2, 14, ".01%"}, {S, 1, 1, "123456799012"}}},
  };
  for (const MonthCase& c : cases) {
    // Names the case in each failure, since all cases share the same checks.
    SCOPED_TRACE(c.name);
    files::DailyReportMonth month;
    c.fill(month);
    // The texts in the CSV's own forms ("25.%"); the screen's are checked below.
    const SalesTotals t = daily::buildSalesTotals(c.year, c.month, month, classes, kotori::FigureUse::File);
    EXPECT_EQ(t.monthDays, c.days);
    // One row more than the days, for the headings in row 0; a day's number is therefore also its
    // row index.
    EXPECT_EQ(int(t.dayRows.size()), c.days + 1);
    EXPECT_EQ(t.salesDays, c.salesDays);
    for (const Cell& cell : c.cells)
      EXPECT_EQ(cellOf(t, cell), QString::fromUtf8(cell.text))
          << (cell.summary ? "summary " : "day ") << cell.row << "," << cell.col;
  }
}

// With no days the sum is still "0", but an average without a divisor is blank.
TEST(SalesTotals, YearBeyondTheCalendarHasNoDaysAndNoAverages) {
  const SalesTotals t = daily::buildSalesTotals(10000, 6, {}, {});
  EXPECT_EQ(t.monthDays, 0);
  EXPECT_EQ(t.dayRows.size(), 1u);
  EXPECT_EQ(t.summary[1][1], QStringLiteral("0"));
  // Rows 3 to 5 are 下平均, 平均1 and 平均2, whose divisors depend on the days of the month or its sales
  // days and are all zero here.
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(t.summary[std::size_t(r)][1], QString()) << r;
}

// Fills two grids, one of which still holds a larger month, and checks that sizes, fixed cells,
// widths and texts all come from the new totals.
TEST(SalesTotals, GridsShowTheTexts) {
  files::DailyReportMonth month;
  setDay(month, 3, 4321);
  const SalesTotals t = daily::buildSalesTotals(2007, 6, month, {});
  ui::GridModel g1, g2;
  g1.setColumnCount(16);
  g1.setRowCount(40);  // an earlier, longer month leaves nothing behind
  // Row 35 lies beyond June's 31 rows, so this text must be gone after the fill.
  g1.setText(35, 2, QStringLiteral("old"));
  daily::fillSalesGrids(t, g1, g2);
  // The heading row and June's 30 days.
  EXPECT_EQ(g1.rowCount(), 31);
  EXPECT_EQ(g1.text(35, 2), QString());
  EXPECT_EQ(g1.columnCount(), 16);
  EXPECT_EQ(g1.fixedRows(), 1);
  EXPECT_EQ(g1.fixedColumns(), 2);
  EXPECT_EQ(g1.columnWidthTwips(1), 300);
  EXPECT_EQ(g1.columnWidthTwips(15), 1000);
  EXPECT_EQ(g1.text(3, 2), QStringLiteral("4321"));
  EXPECT_EQ(g2.rowCount(), 6);
  // One column fewer than the day grid: a single label replaces the day number and the weekday.
  EXPECT_EQ(g2.columnCount(), 15);
  EXPECT_EQ(g2.fixedColumns(), 1);
  EXPECT_EQ(g2.columnWidthTwips(0), 600);
  EXPECT_EQ(g2.text(5, 0), QStringLiteral("平均2"));
  // With one sales day 平均2 equals that day's sales.
  EXPECT_EQ(g2.text(5, 1), QStringLiteral("4321"));
}

// ---- Print ------------------------------------------------------------------

TEST(SalesTotalsPrint, OnePageTheMonthFillsWithRuledColumns) {
  // The expected height is 70 × (days + 4) + 300: for 28 days 2240 + 300 = 2540, and with no days
  // at all 580.
  struct Case {
    int year, month, days;
    double height;
  } cases[] = {{2007, 2, 28, 2540}, {2008, 2, 29, 2610}, {2007, 6, 30, 2680}, {2007, 1, 31, 2750}, {10000, 1, 0, 580}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    files::DailyReportMonth month;
    // The year 10000 case has no days, so it is drawn from an empty month.
    if (c.days) setDay(month, 1, 30000, 4, 10);
    const SalesTotals t = daily::buildSalesTotals(c.year, c.month, month, {});
    // The recorder turns each drawing call into a line of text, so the checks below compare
    // positions as strings.
    const QStringList lines = print_support::recorded([&](ui::PrintSurface& s) { daily::drawSalesTotals(s, t, QStringLiteral("本店")); });
    const int d = c.days;
    // The lower edge of the frame, 50 units above the end of the page: 2490 of 2540 for 28 days.
    const double bottom = 70.0 * (d + 4) + 250;
    EXPECT_EQ(lines.front(), QStringLiteral("units 4450x%1").arg(c.height));
    EXPECT_EQ(daily::salesPrintHeight(d), c.height);
    EXPECT_TRUE(lines.contains(QStringLiteral("text 1500,50 \"%1\" default 12pt").arg(daily::salesTotalsTitle(c.year, c.month, QStringLiteral("本店")))));
    // Row rules at the top of every day and summary line, thin.
    for (int n = 1; n <= d + 4; ++n)
      EXPECT_TRUE(lines.contains(QStringLiteral("line 60,%1-4430,%1 1px").arg(70 * n + 170))) << n;
    // 14 column rules down to the frame's bottom, the frame and the thick separator.
    for (int col = 1; col <= 14; ++col)
      EXPECT_TRUE(lines.contains(QStringLiteral("line %1,170-%1,%2 1px").arg(220 + 300 * (col - 1)).arg(bottom))) << col;
    // The position in the list matters too: the frame and the separator are drawn last, after the
    // thin rules.
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("box 60,170 4370x%1 4px").arg(bottom - 170));
    // The separator lies on the top of the 合計 line, the same height as thin rule number d + 1: 70
    // × (d + 1) + 170.
    EXPECT_EQ(lines.last(), QStringLiteral("line 60,%1-4430,%1 4px").arg(70 * d + 240));
    // The summary labels follow the last day; 平均2 is not printed.
    EXPECT_TRUE(lines.contains(QStringLiteral("text 70,%1 \"合計\" default 8pt").arg(70 * d + 250)));
    // Three lines of 70 below 合計, which leaves room for 上平均 and 下平均 between them.
    EXPECT_TRUE(lines.contains(QStringLiteral("text 70,%1 \"平均\" default 8pt").arg(70 * d + 460)));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("平均2")));
  }
}

// The figures stand at 20 units a character from their column's rule; in
// the print face a digit takes 21.1 on the landscape page, so a figure ends
// 5 units before the rule instead of running over it.
TEST(SalesTotalsPrint, FiguresRightAlignedInsideTheirColumns) {
  files::DailyReportMonth month;
  setDay(month, 1, 30000, 4, 10);
  // A second, small day makes 合計 30005, different from every day figure, so the summary text can't
  // be confused with a day's.
  setDay(month, 10, 5);
  addPetty(month, 1, 1, 2000);
  const SalesTotals t = daily::buildSalesTotals(2007, 6, month, daily::SupplierClasses(suppliers()));
  // Recorded in landscape, because the character width that decides where a right-aligned figure
  // starts depends on the page's orientation.
  const QStringList lines = print_support::recorded(
      [&](ui::PrintSurface& s) { daily::drawSalesTotals(s, t, QStringLiteral("本店")); }, ui::Orientation::Landscape);
  // A column's right end is 5 units before the next rule: 520 - 5 = 515 for 総売上 and 3520 - 5 =
  // 3515 for the first share. Each character moves the start left by about 21.14, so the four
  // digits of "1000" start at 430.43.
  const QStringList expected = {
      "text 70,250 \" 1金\" default 8pt",            // day labels: a blank, the day, its weekday
      "text 70,880 \" 10日\" default 8pt",
      "text 220,180 \"総売上\" default 8pt",         // headings at the columns' left edges
      "text 2920,180 \"その他雑費\" default 8pt",
      "text 409.285447063,250 \"30000\" default 8pt",  // 515 - 5 × 21.14
      "text 3409.28544706,250 \"6.67%\" default 8pt",  // the ratio column under a blank heading
      "text 409.285447063,2350 \"30005\" default 8pt",  // 合計 on line 31
      "text 430.428357651,2560 \"1000\" default 8pt",  // 平均 is the screen's 平均1 (30005 / 30)
  };
  for (const QString& e : expected) EXPECT_TRUE(lines.contains(e)) << e.toStdString();
  // Empty cells and the four blank headings draw nothing.
  EXPECT_FALSE(lines.contains(QStringLiteral("text 3220,180 \"\" default 8pt")));
  // Looks at every text drawn, so an empty cell anywhere on the page is caught, not just the
  // heading tested above.
  for (const QString& l : print_support::startingWith(lines, QStringLiteral("text ")))
    EXPECT_FALSE(l.contains(QStringLiteral("\"\""))) << l.toStdString();
}

// One printer and one dialog log serve all three outcomes. The silent ones come first, so the log
// is still empty when the failure has to add exactly one message.
TEST(SalesTotalsPrint, LandscapeWithoutReminderAndCancelSilent) {
  const SalesTotals t = daily::buildSalesTotals(2007, 6, {}, {});
  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
  EXPECT_TRUE(daily::printSalesTotals(dialogs, printer, t, QStringLiteral("本店")));
  EXPECT_EQ(printer.orientation, ui::Orientation::Landscape);
  EXPECT_EQ(printer.pageCount(), 1);
  EXPECT_TRUE(dialogs.log.empty()) << dialogs.transcript().toStdString();

  // Sets how the next print ends. A cancelled print returns false like a failed one, but shows no
  // message.
  printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  EXPECT_FALSE(daily::printSalesTotals(dialogs, printer, t, QStringLiteral("本店")));
  EXPECT_TRUE(dialogs.log.empty());

  printer.simulate(ui::RecordingPrinter::Outcome::FailAtEnd);
  EXPECT_FALSE(daily::printSalesTotals(dialogs, printer, t, QStringLiteral("本店")));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("プリンターが接続されていません")});
}

// ---- CSV --------------------------------------------------------------------

TEST(SalesTotalsCsv, BytesOfAMonthWithTwoDays) {
  // Day 1 has all its stored figures; day 2 lacks 組単 and 客単 on purpose, so its row shows 0 there
  // while the summary still works them out from the sums.
  files::DailyReportMonth month;
  setDay(month, 1, 1000, 1, 2);
  month.day(1)->values[files::SalesPerGroup] = 1000;
  month.day(1)->values[files::SalesPerCustomer] = 500;
  addPetty(month, 1, 1, 250);
  setDay(month, 2, 3000, 2, 4);
  month.day(2)->values[files::VirtualGrossProfit] = 1200.5;
  const SalesTotals t = daily::buildSalesTotals(2007, 2, month, daily::SupplierClasses(suppliers()), kotori::FigureUse::File);
  // On screen and paper the share shows no point without decimals.
  const SalesTotals shown = daily::buildSalesTotals(2007, 2, month, daily::SupplierClasses(suppliers()));
  EXPECT_EQ(t.dayRows[1][12], QStringLiteral("25.%"));
  EXPECT_EQ(shown.dayRows[1][12], QStringLiteral("25%"));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("uriage.csv"));
  ui::ScriptedDialogs dialogs;
  // Scripts the answer to the file dialog that the export opens.
  dialogs.choose(path);
  ASSERT_TRUE(ui::exportCsv(dialogs, dir.path(), daily::salesTotalsCsv(t, QStringLiteral("本店"))));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file is opened without text mode, so the line ends arrive as they were written.
  const QByteArray bytes = f.readAll();

  QString expected = QStringLiteral(" 2007年 2月\u3000本店\r\n");
  expected += QStringLiteral(",,総売上,仮想粗利,組数,客数,組単,客単,出金,酒類,食品一般,その他雑費,酒類比,食品比,その他比,,\r\n");
  // Each line has 17 fields, one more than the 16 columns of the day grid, hence the extra comma
  // at the end.
  expected += QStringLiteral("1,木,1000,0,1,2,1000,500,250,250,0,0,25.%,,,,\r\n");
  expected += QStringLiteral("2,金,3000,1200.5,2,4,0,0,0,0,0,0,,,,,\r\n");
  // Starts with 土 because 3 February 2007, the first day of the loop, is a Saturday; day 9 gives
  // index 6, 金.
  const QString weekdays = QStringLiteral("土日月火水木金");
  for (int d = 3; d <= 28; ++d)
    expected += QStringLiteral("%1,%2,0,0,0,0,0,0,0,0,0,0,,,,,\r\n").arg(d).arg(weekdays[(d - 3) % 7]);
  expected += QStringLiteral("\r\n");
  expected += QStringLiteral(",,総売上,仮想粗利,組数,客数,組単,客単,出金,酒類,食品一般,その他雑費,酒類比,食品比,その他比,,\r\n");
  // The empty first field puts the summary figures under the same columns as the day rows. 組単 is
  // 4000 / 3 = 1333 and the share 250 / 4000 = 6.25%.
  expected += QStringLiteral(",合計,4000,1201,3,6,1333,667,250,250,0,0,6.25%,,,,\r\n");
  // Amounts are divided by 15 (4000 / 15 = 267), but the ratios come from the sums of the first
  // half and are not divided again.
  expected += QStringLiteral(",上平均,267,80,0,0,1333,667,17,17,0,0,6.25%,,,,\r\n");
  expected += QStringLiteral(",下平均,0,0,0,0,,,0,0,0,0,,,,,\r\n");
  expected += QStringLiteral(",平均1,143,43,0,0,,,9,9,0,0,,,,,\r\n");
  // Divided by the 2 sales days: 3 groups give 1.5, rounded to 2, and 1200.5 gives 600.
  expected += QStringLiteral(",平均2,2000,600,2,3,,,125,125,0,0,,,,,\r\n");
  expected += QStringLiteral("\r\n\r\n");
  EXPECT_EQ(bytes, cp932::encode(expected));
  // Besides the 28 days there are a title, two heading lines, a blank line, five summary lines and
  // two closing blank lines. Latin-1 maps each byte to one character, so the pairs can be counted
  // without decoding.
  EXPECT_EQ(QString::fromLatin1(bytes).count(QStringLiteral("\r\n")), 28 + 10 + 1);
}

// ---- Year and month boxes ---------------------------------------------------

TEST(SalesMonthBoxes, TypingAndArrowsMoveTheMonthShown) {
  enum Action { Open, TypeMonth, TypeYear, MonthArrow, YearArrow };
  struct Step {
    Action action;
    // An arrow step uses a alone; b stays 0.
    int a, b;          // Open: year, month; arrows: delta
    const char* text;  // typed
    // Whether the call reports that another month has to be loaded.
    bool loads;
    int year, month;
    // The texts are expected apart from the numbers because they can differ: after "13" is typed
    // the box shows 13 while the month stays 7.
    const char* yearText;
    const char* monthText;
  };
  // The steps of a script build on one another, so their order matters. An arrow rewrites a
  // changed value with a leading blank (" 2008"), whereas opening writes it without one. At the
  // bounds 0 and 20000 the year and its text stay, though the month still wraps.
  const std::vector<std::pair<const char*, std::vector<Step>>> scripts = {
      {"December carries into January of the next year, both boxes rewritten",
       {{Open, 2007, 12, "", false, 2007, 12, "2007", "12"},
        {MonthArrow, 1, 0, "", true, 2008, 1, " 2008", " 1"},
        {MonthArrow, -1, 0, "", true, 2007, 12, " 2007", " 12"}}},
      {"January back to December of the year before", {{Open, 2007, 1, "", false, 2007, 1, "2007", "1"},
                                                       {MonthArrow, -1, 0, "", true, 2006, 12, " 2006", " 12"}}},
      {"the spinner's bounds keep the year", {{Open, 20000, 12, "", false, 20000, 12, "20000", "12"},
                                              {MonthArrow, 1, 0, "", true, 20000, 1, "20000", " 1"},
                                              {YearArrow, 1, 0, "", false, 20000, 1, "20000", " 1"},
                                              {YearArrow, -1, 0, "", true, 19999, 1, " 19999", " 1"}}},
      {"year 0 stays at December", {{Open, 0, 1, "", false, 0, 1, "0", "1"},
                                    {MonthArrow, -1, 0, "", true, 0, 12, "0", " 12"}}},
      {"typed months: out of range or unchanged loads nothing; the box keeps its text",
       {{Open, 2007, 7, "", false, 2007, 7, "2007", "7"},
        {TypeMonth, 0, 0, "13", false, 2007, 7, "2007", "13"},
        {TypeMonth, 0, 0, "0", false, 2007, 7, "2007", "0"},
        {TypeMonth, 0, 0, "", false, 2007, 7, "2007", ""},
        {TypeMonth, 0, 0, "7", false, 2007, 7, "2007", "7"},
        {TypeMonth, 0, 0, "1", true, 2007, 1, "2007", "1"},
        {TypeMonth, 0, 0, "1,2", true, 2007, 12, "2007", "12"},
        {TypeMonth, 0, 0, "10.5", true, 2007, 10, "2007", "10.5"}}},
      {"typing a year loads each valid prefix, an emptied box year 0",
       {{Open, 2007, 6, "", false, 2007, 6, "2007", "6"},
        {TypeYear, 0, 0, "2", true, 2, 6, "2", "6"},
        {TypeYear, 0, 0, "20", true, 20, 6, "20", "6"},
        {TypeYear, 0, 0, "200", true, 200, 6, "200", "6"},
        {TypeYear, 0, 0, "2008", true, 2008, 6, "2008", "6"},
        {TypeYear, 0, 0, "20081", false, 2008, 6, "20081", "6"},
        {TypeYear, 0, 0, "", true, 0, 6, "", "6"},
        {YearArrow, 1, 0, "", true, 1, 6, " 1", "6"}}},
  };
  for (const auto& [name, steps] : scripts) {
    SCOPED_TRACE(name);
    // Fresh boxes for each script; its first step opens them on a month.
    daily::SalesMonthBoxes boxes;
    int n = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE(n++);
      // Stays false for Open, which reports nothing, so those steps expect false.
      bool loads = false;
      switch (s.action) {
        case Open: boxes.open(s.a, s.b); break;
        case TypeMonth: loads = boxes.monthTyped(QString::fromUtf8(s.text)); break;
        case TypeYear: loads = boxes.yearTyped(QString::fromUtf8(s.text)); break;
        case MonthArrow: loads = boxes.monthStepped(s.a); break;
        case YearArrow: loads = boxes.yearStepped(s.a); break;
      }
      EXPECT_EQ(loads, s.loads);
      EXPECT_EQ(boxes.year(), s.year);
      EXPECT_EQ(boxes.month(), s.month);
      EXPECT_EQ(boxes.yearText(), QString::fromUtf8(s.yearText));
      EXPECT_EQ(boxes.monthText(), QString::fromUtf8(s.monthText));
    }
  }
}
