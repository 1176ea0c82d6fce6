// The daily report's two prints on the recording printer: the day's report
// page (heading, sales and customers, the register checks, the purchase
// tables with その他, the staff table and the monthly values, the staff
// table going on over a next page), the print from a session (the screen
// copied first, also when cancelled), and the detailed report of the slips
// for 0, 43, 44 and 141 slips with its stays and amounts per customer.
#include <gtest/gtest.h>

#include "print_support.h"
#include "test_support.h"

#include "daily/reportprints.h"
#include "daily/slipsession.h"
#include "daily/reportsession.h"
#include "files/accountlists.h"
#include "files/deptlist.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kotori;
using daily::DayReportPage;
using print_support::recorded;

namespace {

// Rebuilds the string the recording printer keeps for one text, so a check compares whole strings
// and not just positions. The first arg call fills three markers in one go, and the points go in
// with a second call. A t holding "%" followed by a digit would therefore lose that marker to the
// points; a share such as "10%" ends in its sign and stays whole.
QString text(double x, double y, const QString& t, int points = 10) {
  return QStringLiteral("text %1,%2 \"%3\" ＭＳ ゴシック %4pt")
      .arg(ui::formatNumber(x), ui::formatNumber(y), t)
      .arg(points);
}
// The ends must be given in the order the report draws them, since the comparison is by string and
// a line drawn backwards is another string.
QString line(double x1, double y1, double x2, double y2, int px = 1) {
  return QStringLiteral("line %1,%2-%3,%4 %5px")
      .arg(ui::formatNumber(x1), ui::formatNumber(y1), ui::formatNumber(x2), ui::formatNumber(y2))
      .arg(px);
}
// Takes two opposite corners like line(), while the recorded form holds a corner and a size:
// box(95, 90, 735, 630, 2) gives "box 95,90 640x540 2px".
QString box(double x1, double y1, double x2, double y2, int px) {
  return QStringLiteral("box %1,%2 %3x%4 %5px")
      .arg(ui::formatNumber(x1), ui::formatNumber(y1), ui::formatNumber(x2 - x1), ui::formatNumber(y2 - y1))
      .arg(px);
}
// A figure right-aligned at edge by its measure, on the report's page of
// 2100 units across (or the slips' of 1020).
QString right(double edge, double y, const QString& t, double across = 2100, int points = 10) {
  // The width depends on the face, the points and the units across the page, so across and points
  // must be those of the page being checked. With a wrong value the computed x moves and the text
  // is not found.
  const double w = print_support::recordedWidth(t, ui::Font{QStringLiteral("ＭＳ ゴシック"), double(points)}, across,
                                                ui::Orientation::Portrait);
  // The recorded text carries its left x, so the right edge is turned into a left start by taking
  // off the measured width.
  return text(edge - w, y, t, points);
}
// Any text drawn at this y.
QStringList textsAt(const QStringList& lines, double y) {
  // The second space-separated field is "x,y" and stands before the quoted text, so spaces or
  // commas inside the text do not disturb the split. The y is compared in its formatted form.
  // Captions and figures across the whole page width are found, so a result of size 1 means that a
  // row shows its caption alone.
  QStringList out;
  for (const QString& l : lines)
    if (l.startsWith(u"text ") && l.section(u' ', 1, 1).section(u',', 1, 1) == ui::formatNumber(y)) out << l;
  return out;
}

// contains() on the list matches a whole entry, not a part of one. The line argument is evaluated
// twice, once for the check and once for the message, so it must have no side effects.
#define EXPECT_DRAWN(lines, line) EXPECT_TRUE((lines).contains(line)) << (line).toStdString()
#define EXPECT_NOT_DRAWN(lines, line) EXPECT_FALSE((lines).contains(line)) << (line).toStdString()

// The base page on which the tests set just what they check: no sales, no purchases, and a staff
// table holding its 合計 row alone. ID 10 stands twice in the supplier list so that the purchase
// test can tell which name is taken.
DayReportPage june7() {
  DayReportPage p;
  p.store = QStringLiteral("本店");
  p.year = 2007;
  p.month = 6;
  p.day = 7;
  p.weather = QStringLiteral("晴れ");
  p.staff = QStringLiteral("山田 花子");
  p.suppliers.suppliers = {{QStringLiteral("酒屋"), 10, 0}, {QStringLiteral("八百屋"), 12, 1},
                           {QStringLiteral("米屋"), 14, 1}, {QStringLiteral("酒屋二号"), 10, 0}};
  p.morningTotal = p.afternoonTotal = QString();  // the window's label of 0 yen
  p.staffRows = {{QStringLiteral("合計"), QStringLiteral("0名"), QString(), QString(), QString()}};
  return p;
}

// An ID missing from june7()'s suppliers, such as 99, is allowed and serves to test a purchase
// without a name.
files::PurchaseEntry bought(std::int32_t supplier, float amount) { return {supplier, amount, 0}; }

// Gives the recorded strings in drawing order, beginning with the "units" entry that states the
// page size.
QStringList drawn(const DayReportPage& p) {
  return recorded([&](ui::PrintSurface& s) { daily::drawDayReport(s, p); });
}

}  // namespace

// ---------------------------------------------------------------- the day's page

TEST(DayReportPrint, HeadingAndDateLine) {
  // The weekday is worked out from the date: 7 June 2007 was a Thursday (木), 1 January 2007 a
  // Monday (月). Months and days of one digit are padded with a space, and a full-width space
  // stands between month and day.
  EXPECT_EQ(daily::dayReportDateLine(2007, 6, 7, QStringLiteral("晴れ")), QStringLiteral(" 2007年 6月\u3000 7日 (木)晴れ"));
  EXPECT_EQ(daily::dayReportDateLine(2007, 1, 1, QStringLiteral("雪")), QStringLiteral(" 2007年 1月\u3000 1日 (月)雪"));

  const QStringList l = drawn(june7());
  EXPECT_EQ(l.front(), QStringLiteral("units 2100x2970"));
  EXPECT_DRAWN(l, text(100, 20, QStringLiteral("本店"), 12));
  EXPECT_DRAWN(l, text(550, 20, QStringLiteral("営業日報"), 12));
  EXPECT_DRAWN(l, text(1140, 20, QStringLiteral(" 2007年 6月\u3000 7日 (木)晴れ"), 12));
  EXPECT_DRAWN(l, text(1500, 80, QStringLiteral("担当者; 山田 花子"), 12));

  // Without a staff name the caption still prints, up to and including the space after its
  // semicolon.
  DayReportPage none = june7();
  none.staff.clear();
  EXPECT_DRAWN(drawn(none), text(1500, 80, QStringLiteral("担当者; "), 12));
}

TEST(DayReportPrint, SalesAndCustomerBlocks) {
  // Nothing entered: no money row and no count prints a figure, and nowhere
  // on the page stands a yen sign alone (消費税, 値引き, 割引き, 掛売り, …).
  QStringList l = drawn(june7());
  // The texts drawn at y that start between from and to (a figure column).
  auto textsWithin = [](const QStringList& lines, double y, double from, double to) {
    int n = 0;
    for (const QString& t : textsAt(lines, y)) {
      // The x is read back as a number because right-aligned figures start at a measured position,
      // which can have a fraction.
      const double x = t.section(u' ', 1, 1).section(u',', 0, 0).toDouble();
      // Both bounds are exclusive and the bool counts as 0 or 1. Captions at x 100 or 777 lie left
      // of their figure columns and are not counted.
      n += x > from && x < to;
    }
    return n;
  };
  // Nine money rows stand 60 apart, from y 100 to 580. The upper bound 735 is the block's right
  // border, which keeps the customer block beside it out of the count.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(textsWithin(l, 100 + 60 * k, 400, 735), 0) << k;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(textsWithin(l, 100 + 60 * k, 960, 1150), 0) << k;
  EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("¥"))) << l.join(u'\n').toStdString();
  EXPECT_DRAWN(l, text(100, 100, QStringLiteral("本日総売上げ")));
  EXPECT_DRAWN(l, text(100, 580, QStringLiteral("累計総売上")));
  EXPECT_DRAWN(l, text(777, 100, QStringLiteral("客数")));
  // Nine rows of 60 from 90 end at 90 + 540 = 630, so eight rules separate them. The customer
  // block has four such rows and ends at 330.
  EXPECT_DRAWN(l, box(95, 90, 735, 630, 2));
  for (int g = 1; g <= 8; ++g) EXPECT_DRAWN(l, line(95, 90 + 60 * g, 735, 90 + 60 * g));
  EXPECT_DRAWN(l, line(400, 90, 400, 630));
  EXPECT_DRAWN(l, box(770, 90, 1150, 330, 2));
  EXPECT_DRAWN(l, line(770, 270, 1150, 270));
  EXPECT_DRAWN(l, line(960, 90, 960, 330));

  DayReportPage p = june7();
  // A reference into p's record, so the values set below reach the page drawn from p.
  auto& v = p.record.values;
  v[files::TotalSales] = 1234567;
  // A negative amount has its minus sign before the yen sign.
  v[files::RegisterCashSales] = -500;
  // The two values lie on either side of the rounding step: 1234.5 goes up to 1,235 although 1,234
  // is the even neighbour, and 1234.49 goes down to 1,234.
  v[files::SalesPerCustomer] = 1234.5;
  v[files::SalesPerGroup] = 1234.49;
  v[files::CustomerCount] = 25;
  v[files::CumulativeSales] = 2000000;
  l = drawn(p);
  EXPECT_DRAWN(l, right(720, 100, QStringLiteral("¥1,234,567")));
  EXPECT_DRAWN(l, right(720, 400, QStringLiteral("-¥500")));
  EXPECT_DRAWN(l, right(1140, 220, QStringLiteral("¥1,235")));
  EXPECT_DRAWN(l, right(1140, 280, QStringLiteral("¥1,234")));
  EXPECT_DRAWN(l, right(1140, 100, QStringLiteral("25")));
  EXPECT_DRAWN(l, right(720, 580, QStringLiteral("¥2,000,000")));
}

// Amounts per denomination are worked out from the counts in the record, while the totals and the
// cash check print the label texts handed over in the page. The two sources are set separately
// here.
TEST(DayReportPrint, RegisterChecksPrintTheCountsAndTheWindowsLabels) {
  DayReportPage p = june7();
  p.record.morningCash = {1, 0, 0, 2, 0, 3, 0, 0, 0, 45};  // 10,000 + 2,000 + 300 + 45
  // A negative count is carried through to the amount: -2 notes of 10,000 print as -20,000.
  p.record.afternoonCash[0] = -2;
  p.morningTotal = QStringLiteral("¥12,345");
  p.countedTotal = QStringLiteral("20,000");
  p.startCash = QStringLiteral("30,000");
  p.difference = QStringLiteral("-10,000");
  const QStringList l = drawn(p);

  // Morning: heading at base 300 + 340, rows of 45 from 695.
  EXPECT_DRAWN(l, text(95, 640, QStringLiteral("午前レジ確認")));
  EXPECT_DRAWN(l, text(95, 695, QStringLiteral("金種")));
  // The denomination ends at 420 and its amount at 720, so with one note of 10,000 the same figure
  // stands twice in the row.
  EXPECT_DRAWN(l, right(420, 695, QStringLiteral("10,000")));
  EXPECT_DRAWN(l, right(720, 695, QStringLiteral("10,000")));
  EXPECT_DRAWN(l, right(720, 695 + 45 * 3, QStringLiteral("2,000")));
  EXPECT_DRAWN(l, right(720, 695 + 45 * 9, QStringLiteral("45")));
  EXPECT_EQ(textsAt(l, 695 + 45 * 1).size(), 1);  // 5,000 with no notes: the denomination alone
  EXPECT_DRAWN(l, right(720, 695 + 45 * 10, QStringLiteral("¥12,345")));
  EXPECT_EQ(textsAt(l, 695 + 45 * 11).size(), 1);  // つり銭 carries its caption only
  // Fourteen rows of 45 from 690 give the bottom edge 690 + 630 = 1320. The afternoon box repeats
  // this height from 1365 to 1995.
  EXPECT_DRAWN(l, box(95, 690, 735, 1320, 2));
  EXPECT_DRAWN(l, line(300, 690 + 45, 735, 690 + 45));
  EXPECT_DRAWN(l, line(95, 690 + 450, 735, 690 + 450));
  EXPECT_DRAWN(l, line(300, 690, 300, 1320));

  // Afternoon: heading on the morning box's bottom, rows from 1375.
  EXPECT_DRAWN(l, text(95, 1320, QStringLiteral("午後レジ確認")));
  EXPECT_DRAWN(l, right(720, 1375, QStringLiteral("-20,000")));
  // The afternoon count is -2 notes, yet no figure stands here: the total comes from
  // afternoonTotal, which june7() leaves empty, and is not added up from the counts.
  EXPECT_EQ(textsAt(l, 1375 + 450).size(), 1);  // 現金合計 of 0 yen: its label alone
  EXPECT_DRAWN(l, box(95, 1365, 735, 1995, 2));

  // The day's cash check: labels as the window shows them; an empty one prints nothing.
  EXPECT_DRAWN(l, text(95, 2115, QStringLiteral("レジ現金売上合計")));
  EXPECT_DRAWN(l, right(720, 2025, QStringLiteral("20,000")));
  EXPECT_DRAWN(l, right(720, 2070, QStringLiteral("30,000")));
  // The label for this row was left unset above, so the caption is the one text at this height.
  EXPECT_EQ(textsAt(l, 2115).size(), 1);
  EXPECT_DRAWN(l, right(720, 2160, QStringLiteral("-10,000")));
  // Four rows of 45 from 2015 end at 2195, with the texts 10 below the top of their row.
  EXPECT_DRAWN(l, box(95, 2015, 735, 2195, 2));
  EXPECT_DRAWN(l, line(500, 2015, 500, 2195));
}

TEST(DayReportPrint, PurchaseTables) {
  // rowY gives the text height of row n and ruleY the rule below that row, 10 above the next row's
  // text: rowY(34) is 2250, ruleY(33) is 2240. The row numbers run on through both tables, so an
  // added row in the first moves the second down by 45.
  auto rowY = [](int n) { return 300 + 420 + 45 * n; };
  auto ruleY = [](int n) { return 300 + 410 + 45 * (n + 1); };

  // No purchases: 合計 on row 35, 対売上 on 36, 小口現金 on row 37.
  QStringList l = drawn(june7());
  EXPECT_DRAWN(l, text(95, 2205, QStringLiteral("仕入れ")));
  EXPECT_DRAWN(l, text(600, rowY(34), QStringLiteral("金額")));
  EXPECT_DRAWN(l, text(100, rowY(35), QStringLiteral("合計")));
  EXPECT_EQ(textsAt(l, rowY(35)).size(), 1);
  EXPECT_EQ(textsAt(l, rowY(36)).size(), 1);  // no share of no sales: 対売上 alone, no "%"
  // The frame holds rows 34 to 36: the column headings, 合計 and 対売上. The "仕入れ" heading on row 33
  // stays above it.
  EXPECT_DRAWN(l, box(95, ruleY(33), 735, ruleY(36), 1));
  EXPECT_DRAWN(l, text(95, 2385, QStringLiteral("小口現金")));

  // Five credit purchases: three rows, その他 900, 合計 6,900; 小口現金 on row 41.
  DayReportPage p = june7();
  // The first three entries get rows 35 to 37 and the rest are summed: 400 + 500 = 900 on row 38.
  // 合計 on row 39 covers all five, 6,900. ID 10 belongs to two suppliers and ID 99 to none.
  p.record.credit = {bought(10, 1000), bought(12, 2000), bought(99, 3000), bought(14, 400), bought(14, 500)};
  p.record.petty = {bought(12, 1234.5)};
  // This share is given without its sign and the page adds the "%". With an empty share, as in the
  // first part, neither figure nor sign is printed.
  p.creditShare = QStringLiteral("12.34");
  l = drawn(p);
  EXPECT_DRAWN(l, text(100, rowY(35), QStringLiteral("酒屋")));  // the first supplier of the ID
  EXPECT_DRAWN(l, right(720, rowY(35), QStringLiteral("1,000")));
  EXPECT_EQ(textsAt(l, rowY(37)).size(), 1);  // a supplier not in the list: the amount alone
  EXPECT_DRAWN(l, text(100, rowY(38), QStringLiteral("その他")));
  EXPECT_DRAWN(l, right(720, rowY(38), QStringLiteral("900")));
  EXPECT_DRAWN(l, right(720, rowY(39), QStringLiteral("6,900")));
  EXPECT_DRAWN(l, right(720, rowY(40), QStringLiteral("12.34%")));
  EXPECT_DRAWN(l, line(95, ruleY(38), 735, ruleY(38)));
  EXPECT_DRAWN(l, box(95, ruleY(33), 735, ruleY(40), 1));
  EXPECT_DRAWN(l, line(300, ruleY(33), 300, ruleY(40)));
  EXPECT_DRAWN(l, text(95, rowY(41), QStringLiteral("小口現金")));
  // 1234.5: the row rounds halves away from zero, the total halves to even.
  EXPECT_DRAWN(l, right(720, rowY(43), QStringLiteral("1,235")));
  EXPECT_DRAWN(l, right(720, rowY(44), QStringLiteral("1,234")));
  // The petty cash frame starts below its heading on row 41 and reaches one row past the total on
  // row 44.
  EXPECT_DRAWN(l, box(95, ruleY(41), 735, ruleY(45), 1));

  // Hidden amounts that add up to less than 0, or to 0, have no その他 row;
  // they stay in 合計, which follows the shown rows.
  p = june7();
  // The two hidden entries give 500 - 1000 = -500, so there is no その他 row, and the total is 3000 -
  // 500 = 2,500.
  p.record.credit = {bought(10, 1000), bought(10, 1000), bought(10, 1000), bought(10, 500), bought(10, -1000)};
  // Petty cash shows two entries where credit shows three, so 500 and -500 are hidden here. They
  // add up to 0 and the total stays 300.
  p.record.petty = {bought(12, 100), bought(12, 200), bought(12, 500), bought(12, -500)};
  l = drawn(p);
  EXPECT_DRAWN(l, text(100, rowY(38), QStringLiteral("合計")));  // credit: rows 35 to 37, no その他
  EXPECT_DRAWN(l, right(720, rowY(38), QStringLiteral("2,500")));
  // The quotes are part of the pattern, so an amount is found as a whole text and not inside a
  // longer one. The next check covers both the hidden credit sum and the hidden petty entry, which
  // are -500 alike.
  EXPECT_TRUE(l.filter(QStringLiteral("\"-1,000\"")).isEmpty());
  EXPECT_TRUE(l.filter(QStringLiteral("\"-500\"")).isEmpty());
  EXPECT_DRAWN(l, text(95, rowY(40), QStringLiteral("小口現金")));
  EXPECT_DRAWN(l, text(100, rowY(44), QStringLiteral("合計")));  // petty: heading 40, rows 42 and 43, no その他
  EXPECT_DRAWN(l, right(720, rowY(44), QStringLiteral("300")));
  EXPECT_TRUE(l.filter(QStringLiteral("\"その他\"")).isEmpty());
}

// The staff rows arrive as finished texts and are just placed, while the labour cost and the extra
// values are numbers which the page formats itself.
TEST(DayReportPrint, RightColumnNoteStaffTableAndMonthlyValues) {
  DayReportPage p = june7();
  p.itemNames = {QStringLiteral("酒"), QStringLiteral("料理"), QString()};
  p.record.labourCost = 12500;
  p.record.extraValues = {1234.5, 0, 300};
  // Unlike creditShare, these shares bring their own "%" and are printed as they are.
  p.labourShare = QStringLiteral("18.25%");
  p.extraShares = {QStringLiteral("1.8%"), QString(), QString()};
  p.staffRows = {{QStringLiteral("山田 花子"), QStringLiteral("1000"), QStringLiteral(" 7: 30"), QStringLiteral(" 0: 00"),
                  QStringLiteral("7500")},
                 {QStringLiteral("鈴木 一郎"), QString(), QStringLiteral(" 8: 00"), QStringLiteral(" 0: 00"),
                  QStringLiteral("(月) 5000")},
                 {QStringLiteral("合計"), QStringLiteral("2名"), QStringLiteral(" 15: 30"), QString(),
                  QStringLiteral("12500")}};
  const QStringList l = drawn(p);
  // The divisor 20 is the page's own default, as june7() does not set it. The end of this test
  // sets 25 to show that the sentence follows the field.
  EXPECT_DRAWN(l, text(777, 340, QStringLiteral("人件費  (月)は日割りです。月給額を 20で割っています")));
  EXPECT_DRAWN(l, text(820, 395, QStringLiteral("氏名")));
  EXPECT_DRAWN(l, text(1800, 395, QStringLiteral("支給金額")));
  EXPECT_DRAWN(l, text(777, 440, QStringLiteral("山田 花子")));
  EXPECT_DRAWN(l, right(1230, 440, QStringLiteral("1000")));
  EXPECT_DRAWN(l, right(1490, 440, QStringLiteral(" 7: 30")));
  // A pay text with its "(月)" ends on its edge, measured in its face.
  EXPECT_DRAWN(l, right(1990, 485, QStringLiteral("(月) 5000")));
  // Name, start, end and pay make the four texts; the empty wage cell draws nothing.
  EXPECT_EQ(textsAt(l, 485).size(), 4);  // no wage for a monthly salary
  EXPECT_DRAWN(l, right(1230, 530, QStringLiteral("2名")));
  // This rule lies on the top edge of the 合計 row. The heading row and three staff rows of 45 from
  // 395 end at 575.
  EXPECT_DRAWN(l, line(765, 530, 2000, 530));
  EXPECT_DRAWN(l, box(765, 395, 2000, 575, 2));
  EXPECT_DRAWN(l, line(1750, 395, 1750, 575));

  EXPECT_DRAWN(l, text(1290, 160, QStringLiteral("人件費")));
  EXPECT_DRAWN(l, text(1650, 160, QStringLiteral("料理")));
  EXPECT_DRAWN(l, right(1450, 220, QStringLiteral("12,500")));
  EXPECT_DRAWN(l, right(1630, 220, QStringLiteral("1,235")));
  EXPECT_DRAWN(l, right(1990, 220, QStringLiteral("300")));
  // The pattern takes texts that start at x 1200 to 1999 on this row, with an optional fraction
  // from right alignment. That leaves out the customer block, whose figures end at 1140. The three
  // hits are the labour cost, 1,235 and 300.
  EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^text 1[2-9]\\d\\d(\\.\\d+)?,220 "))).size(), 3);  // 0 prints nothing
  EXPECT_DRAWN(l, right(1450, 280, QStringLiteral("18.25%")));
  EXPECT_DRAWN(l, right(1630, 280, QStringLiteral("1.8%")));
  EXPECT_DRAWN(l, box(1280, 150, 2000, 330, 2));
  EXPECT_DRAWN(l, line(1280, 270, 2000, 270));
  EXPECT_DRAWN(l, line(1820, 150, 1820, 330));

  // Only the 合計 row: the box frames the heading row and that row.
  p = june7();
  p.wageDivisorDays = 25;
  const QStringList small = drawn(p);
  EXPECT_DRAWN(small, box(765, 395, 2000, 485, 2));
  EXPECT_DRAWN(small, right(1230, 440, QStringLiteral("0名")));
  EXPECT_DRAWN(small, text(777, 340, QStringLiteral("人件費  (月)は日割りです。月給額を 25で割っています")));
  EXPECT_TRUE(small.filter(QRegularExpression(QStringLiteral("^text 1[2-9]\\d\\d(\\.\\d+)?,220 "))).isEmpty());  // a labour cost of 0 prints nothing
}

// Takes the staff table to the edge of the page and one row over it, and then over a second edge,
// to fix both the number of rows per page and what a following page repeats.
TEST(DayReportPrint, StaffTableBeyondFiftySixRowsGoesOnOverANextPage) {
  auto withRows = [](int n) {
    DayReportPage p = june7();
    // The 合計 row of june7() is removed first, so n is the exact number of rows in the table.
    p.staffRows.clear();
    for (int g = 1; g <= n; ++g)
      p.staffRows.push_back({QStringLiteral("社員%1").arg(g), QStringLiteral("1000"), QStringLiteral(" 1: 00"),
                             QString(), QStringLiteral("1000")});
    return p;
  };
  auto print = [](const DayReportPage& p, ui::RecordingPrinter& printer) {
    auto surface = printer.begin(ui::Orientation::Portrait, QStringLiteral("営業日報"));
    daily::drawDayReport(*surface, p);
    // The surface is released before end() closes the job; SlipPrint below keeps the same order.
    surface.reset();
    printer.end();
  };

  // 56 rows fill the page: the last at 350 + 45 × 57, the box's bottom at 2960.
  ui::RecordingPrinter full;
  print(withRows(56), full);
  // The page count is asserted, not just expected, because the lines below index into pages and
  // must not run when a page is absent.
  ASSERT_EQ(full.pageCount(), 1);
  EXPECT_DRAWN(full.pages[0], text(777, 350 + 45 * 57, QStringLiteral("社員56")));
  EXPECT_DRAWN(full.pages[0], box(765, 395, 2000, 2960, 2));

  // 57 rows: the 57th opens a next page with the report's heading and the
  // table's heading row; the monthly values stay on the first page.
  ui::RecordingPrinter more;
  print(withRows(57), more);
  ASSERT_EQ(more.pageCount(), 2);
  EXPECT_DRAWN(more.pages[0], box(765, 395, 2000, 2960, 2));
  // 350 + 45 × 58 = 2960 is where row 57 would stand if the table ran on past the box's bottom
  // edge.
  EXPECT_NOT_DRAWN(more.pages[0], text(777, 2960, QStringLiteral("社員57")));
  EXPECT_DRAWN(more.pages[0], box(1280, 150, 2000, 330, 2));
  const QStringList& next = more.pages[1];
  EXPECT_DRAWN(next, text(550, 20, QStringLiteral("営業日報"), 12));
  EXPECT_DRAWN(next, text(820, 395, QStringLiteral("氏名")));
  EXPECT_DRAWN(next, text(777, 440, QStringLiteral("社員57")));
  EXPECT_DRAWN(next, box(765, 395, 2000, 485, 2));
  EXPECT_NOT_DRAWN(next, box(1280, 150, 2000, 330, 2));
  EXPECT_TRUE(next.filter(QStringLiteral("本日総売上げ")).isEmpty());

  ui::RecordingPrinter three;
  // 113 = 56 + 56 + 1, so following pages take 56 rows as well and the third page opens with the
  // last one.
  print(withRows(113), three);
  ASSERT_EQ(three.pageCount(), 3);
  EXPECT_DRAWN(three.pages[1], text(777, 350 + 45 * 57, QStringLiteral("社員112")));
  EXPECT_DRAWN(three.pages[2], text(777, 440, QStringLiteral("社員113")));
}

// ---------------------------------------------------------------- from the session

namespace {

// A shop on disk in a temporary folder, with one department and one supplier, for tests that go
// through a session. base is declared first and so destroyed last, which keeps the directory in
// place while the other members still exist.
struct Shop {
  QTemporaryDir base;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;
  Shop() {
    shared.folder = files::DataFolder(base.path());
    shared.folder.ensureTree();
    files::DeptList list;
    files::DeptRecord r;
    r.name = QStringLiteral("本店");
    r.id = 1;
    list.records.push_back(r);
    shared.folder.ensureDeptFolder(r.name);
    files::writeDeptList(shared.folder, list);
    files::buildSharedLists(list);
    // The department list is kept in the shared state as well as written to disk; the suppliers go
    // to their file alone.
    shared.depts = list;
    files::SupplierList suppliers;
    suppliers.suppliers = {{QStringLiteral("酒屋"), 10, 0}};
    files::writeSuppliers(shared.folder, suppliers);
    // A fixed day, so that the heading and the file title checked below do not depend on the
    // clock.
    shared.today = QDate(2007, 6, 7);
  }
};

}  // namespace

// Types into the session without saving, then prints three times with the same printer: cancelled,
// printed and failed. The screen must be copied into the day before the printer is asked, or the
// cancelled print would leave the day without the typed figures.
TEST(DayReportPrint, FromTheSessionTheScreenGoesIntoTheDayFirst) {
  Shop shop;
  daily::ReportSession s(shop.shared, shop.dialogs);
  s.open();
  s.chooseWeather(2);
  s.typeFigure(files::CashSales, QStringLiteral("120000"));
  s.typeCount(daily::CashCounts::Morning, 0, QStringLiteral("3"));
  s.choosePick(daily::DayList::Credit, 0, 0);
  s.typeAmount(daily::DayList::Credit, 0, QStringLiteral("12000"));
  // Drops whatever opening and typing logged, so the checks below see just the messages of the
  // print.
  shop.dialogs.log.clear();

  ui::RecordingPrinter printer;
  printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  EXPECT_FALSE(daily::printDayReport(shop.dialogs, printer, s, shop.shared));
  EXPECT_TRUE(shop.dialogs.log.empty());  // cancelled silently
  EXPECT_EQ(s.shownDay()->figure(files::CashSales), 120000);  // yet the screen is in the day
  EXPECT_EQ(s.shownDay()->weather, 2);

  printer.simulate(ui::RecordingPrinter::Outcome::Print);
  ASSERT_TRUE(daily::printDayReport(shop.dialogs, printer, s, shop.shared));
  EXPECT_TRUE(shop.dialogs.log.empty());  // no orientation reminder
  EXPECT_EQ(printer.orientation, ui::Orientation::Portrait);
  EXPECT_EQ(printer.documentName, QStringLiteral("営業日報"));
  EXPECT_EQ(printer.fileTitle, QStringLiteral("営業日報 2007年6月7日"));  // the PDF named after its day
  ASSERT_EQ(printer.pageCount(), 1);
  const QStringList& l = printer.pages[0];
  EXPECT_DRAWN(l, text(1140, 20, QStringLiteral(" 2007年 6月\u3000 7日 (木)雨"), 12));
  EXPECT_DRAWN(l, right(720, 100, QStringLiteral("¥120,000")));
  // Cash is the one sale typed, so the total sales in the first row and this second row show the
  // same amount.
  EXPECT_DRAWN(l, right(720, 160, QStringLiteral("¥120,000")));
  EXPECT_DRAWN(l, right(720, 695, QStringLiteral("30,000")));
  EXPECT_DRAWN(l, right(720, 695 + 450, QStringLiteral("¥30,000")));
  EXPECT_DRAWN(l, text(100, 300 + 420 + 45 * 35, QStringLiteral("酒屋")));
  // One purchase takes row 35, which puts 合計 on row 36 and 対売上 on row 37. The share is 12,000 of
  // 120,000, that is 10%.
  EXPECT_DRAWN(l, right(720, 300 + 420 + 45 * 36, QStringLiteral("12,000")));  // 合計
  EXPECT_DRAWN(l, right(720, 300 + 420 + 45 * 37, QStringLiteral("10%")));  // 対売上 as the window shows it
  ASSERT_FALSE(s.labour().rows.empty());  // the staff table is the 勤務 grid
  EXPECT_DRAWN(l, text(777, 440, s.labour().rows[0].cells[0]));

  printer.simulate(ui::RecordingPrinter::Outcome::FailWhileDrawing);
  EXPECT_FALSE(daily::printDayReport(shop.dialogs, printer, s, shop.shared));
  // A failed print returns false like a cancelled one, and the message in the log is what tells
  // them apart. The size is asserted because back() on an empty log is undefined.
  ASSERT_EQ(shop.dialogs.log.size(), std::size_t(1));
  EXPECT_EQ(shop.dialogs.log.back().text, QStringLiteral("プリンターが接続されていません"));
}

// ---------------------------------------------------------------- the slips

namespace {

// The arguments fill the record's values in their stored order, so this order must not change. The
// last two values are the same for all slips made here.
files::DailySlip slip(float men, float women, float boys, float girls, float inH, float inM, float outH, float outM,
                      float settled) {
  files::DailySlip s;
  s.values = {men, women, boys, girls, inH, inM, outH, outM, settled, 1, 0};
  return s;
}

// A slip cell right-aligned by its measure, font size 8.
QString cell(double edge, double y, const QString& t) { return right(edge, y, t, 1020, 8); }

// Draws the whole report while being constructed and keeps the printer with its pages. The
// references given by page() point into that printer, so the SlipPrint must be a named object that
// outlives them.
struct SlipPrint {
  ui::RecordingPrinter printer;
  explicit SlipPrint(const std::vector<files::DailySlip>& slips) {
    auto surface = printer.begin(ui::Orientation::Portrait, QStringLiteral("詳細日報"));
    daily::drawSlipDetails(*surface, QStringLiteral("本店"), 2007, 6, 7, slips);
    surface.reset();
    printer.end();
  }
  const QStringList& page(int n) const { return printer.pages[std::size_t(n)]; }
};

QString title(int page, int pages) {
  return text(200, 60, QStringLiteral("本店  ： 2007 年 6 月7 日の詳細日報%1/%2").arg(page).arg(pages), 12);
}

}  // namespace

TEST(SlipDetailsPrint, NoSlipsOnePageWithTheTotalsRow) {
  const SlipPrint print({});
  ASSERT_EQ(print.printer.pageCount(), 1);
  const QStringList& l = print.page(0);
  EXPECT_EQ(l.front(), QStringLiteral("units 1020x4800"));
  EXPECT_DRAWN(l, title(1, 1));
  EXPECT_DRAWN(l, text(100, 220, QStringLiteral("男性"), 8));
  EXPECT_DRAWN(l, text(560, 280, QStringLiteral("分"), 8));
  EXPECT_DRAWN(l, box(40, 170, 980, 370, 4));
  EXPECT_DRAWN(l, line(40, 370, 980, 370, 4));
  EXPECT_DRAWN(l, line(500, 270, 700, 270));
  EXPECT_DRAWN(l, line(90, 170, 90, 370));
  EXPECT_DRAWN(l, line(550, 270, 550, 370));
  // The totals on row 1: seven 0, the stay 0:0, no amount of 0 yen, no 客単価.
  EXPECT_DRAWN(l, text(50, 380, QStringLiteral("合計"), 8));
  for (double edge : {130, 180, 230, 280, 350, 420, 490}) EXPECT_DRAWN(l, cell(edge, 380, QStringLiteral("0")));
  EXPECT_DRAWN(l, cell(760, 380, QStringLiteral("0:00")));
  // Nine texts are the caption, the seven zeros and the stay. An amount or a 客単価 would make it ten
  // or more.
  EXPECT_EQ(textsAt(l, 380).size(), 9);
  // With no slip rows the totals box starts at the heading's bottom edge, 370.
  EXPECT_DRAWN(l, box(40, 370, 980, 470, 4));
  EXPECT_DRAWN(l, line(550, 370, 550, 470));
  EXPECT_DRAWN(l, line(870, 370, 870, 470));
}

TEST(SlipDetailsPrint, RowsStaysAndAmountsPerCustomer) {
  const std::vector<files::DailySlip> slips = {
      slip(2, 1, 0, 0, 18, 5, 19, 30, 5000),    // 3 persons, 1:25, @1,667
      slip(1, 1, 0, 0, 23, 30, 25, 10, 0),      // past midnight: 1:40; 0 yen: no amount, no 客単価
      slip(1.5, 1, 0, 0, 12, 0, 13, 5, 5000),   // 2.5 persons count as 2: @2,500; 1:5
      slip(0, 0, 0, 0, 20, 0, 19, 0, 1200),     // no customers: no 客単価; out the next day
      slip(1, 0, 0, 0, 40000, 0, 1, 0, 100),    // an hour the window refuses: no stay
  };
  const SlipPrint print(slips);
  const QStringList& l = print.page(0);
  const double y1 = 380, y2 = 480, y3 = 580, y4 = 680, y5 = 780;
  EXPECT_DRAWN(l, cell(80, y1, QStringLiteral("1")));
  EXPECT_DRAWN(l, cell(130, y1, QStringLiteral("2")));
  EXPECT_DRAWN(l, cell(350, y1, QStringLiteral("3")));
  EXPECT_DRAWN(l, cell(420, y1, QStringLiteral("0")));
  EXPECT_DRAWN(l, cell(490, y1, QStringLiteral("3")));
  EXPECT_DRAWN(l, cell(540, y1, QStringLiteral("18")));
  EXPECT_DRAWN(l, cell(590, y1, QStringLiteral("5")));
  EXPECT_DRAWN(l, cell(760, y1, QStringLiteral("1:25")));
  EXPECT_DRAWN(l, cell(860, y1, QStringLiteral("¥5,000")));
  EXPECT_DRAWN(l, cell(960, y1, QStringLiteral("@1,667")));
  EXPECT_DRAWN(l, line(40, 370, 980, 370));

  EXPECT_DRAWN(l, cell(760, y2, QStringLiteral("1:40")));
  // Guards against a sign left standing without its figure; the loop below widens this to the
  // whole row, wherever a text may start.
  EXPECT_NOT_DRAWN(l, cell(860, y2, QStringLiteral("¥")));
  EXPECT_NOT_DRAWN(l, cell(960, y2, QStringLiteral("@")));
  for (const QString& t : textsAt(l, y2)) EXPECT_FALSE(t.contains(u'¥') || t.contains(u'@')) << t.toStdString();

  EXPECT_DRAWN(l, cell(130, y3, QStringLiteral("1.5")));
  EXPECT_DRAWN(l, cell(490, y3, QStringLiteral("2.5")));
  EXPECT_DRAWN(l, cell(760, y3, QStringLiteral("1:05")));
  EXPECT_DRAWN(l, cell(960, y3, QStringLiteral("@2,500")));

  EXPECT_DRAWN(l, cell(760, y4, QStringLiteral("23:00")));
  EXPECT_DRAWN(l, cell(860, y4, QStringLiteral("¥1,200")));
  // The x of an unwanted text cannot be known beforehand, so the pattern accepts any x on the row
  // at 680.
  EXPECT_TRUE(l.filter(QRegularExpression(QStringLiteral("^text [0-9.]+,680 \"@"))).isEmpty());

  EXPECT_EQ(textsAt(l, y5).filter(QStringLiteral(":")).size(), 0);  // no stay
  // The refused hour is still printed as entered; it is the stay alone that is left out. The
  // slip's customer and its 100 yen count in the totals all the same.
  EXPECT_DRAWN(l, cell(540, y5, QStringLiteral("40000")));

  // Totals on row 6: counts 5.5 + 3 + 0 + 0, stays 1:25 + 1:40 + 1:5 + 23:0 = 27:10.
  const double yt = 880;
  EXPECT_DRAWN(l, cell(130, yt, QStringLiteral("5.5")));
  EXPECT_DRAWN(l, cell(180, yt, QStringLiteral("3")));
  EXPECT_DRAWN(l, cell(490, yt, QStringLiteral("8.5")));
  EXPECT_DRAWN(l, cell(760, yt, QStringLiteral("27:10")));
  EXPECT_DRAWN(l, cell(860, yt, QStringLiteral("¥11,300")));
  // The total divides by the unrounded 8.5 persons, giving 1,329.4, whereas a single row first
  // brings 2.5 persons to 2.
  EXPECT_DRAWN(l, cell(960, yt, QStringLiteral("@1,329")));  // 11300 / 8.5
  // The heading takes 200 units and the five slips 100 each: 170 + 200 + 500 = 870, where the
  // totals box begins.
  EXPECT_DRAWN(l, box(40, 170, 980, 870, 4));
  EXPECT_DRAWN(l, box(40, 870, 980, 970, 4));
}

TEST(SlipDetailsPrint, FortyThreeSlipsAPage) {
  auto slips = [](int n) {
    std::vector<files::DailySlip> v;
    // All slips are alike, one hour, two persons and 2,000 yen, so the totals are plain multiples
    // of n.
    for (int k = 0; k < n; ++k) v.push_back(slip(1, 1, 0, 0, 18, 0, 19, 0, 2000));
    return v;
  };
  {
    const SlipPrint print(slips(43));
    ASSERT_EQ(print.printer.pageCount(), 1);
    EXPECT_DRAWN(print.page(0), title(1, 1));
    // Slip k stands at 380 + 100 × (k - 1), so the 43rd is at 4580. The totals row after it ends
    // at 4770, within the page's 4800 units.
    EXPECT_DRAWN(print.page(0), cell(80, 4580, QStringLiteral("43")));
    EXPECT_DRAWN(print.page(0), box(40, 170, 980, 4670, 4));
    EXPECT_DRAWN(print.page(0), text(50, 4680, QStringLiteral("合計"), 8));
    EXPECT_DRAWN(print.page(0), box(40, 4670, 980, 4770, 4));
    EXPECT_DRAWN(print.page(0), cell(760, 4680, QStringLiteral("43:00")));
  }
  {
    const SlipPrint print(slips(44));
    ASSERT_EQ(print.printer.pageCount(), 2);
    EXPECT_DRAWN(print.page(0), title(1, 2));
    EXPECT_DRAWN(print.page(0), box(40, 170, 980, 4670, 4));
    // The totals stand on the last page alone, below its slips, and cover the slips of all pages:
    // 88 persons and ¥88,000 for 44 slips.
    EXPECT_TRUE(print.page(0).filter(QStringLiteral("\"合計\"")).isEmpty());
    EXPECT_DRAWN(print.page(1), title(2, 2));
    EXPECT_DRAWN(print.page(1), text(100, 220, QStringLiteral("男性"), 8));
    // The numbering runs on over the page break, while the row position starts again at 380.
    EXPECT_DRAWN(print.page(1), cell(80, 380, QStringLiteral("44")));
    EXPECT_DRAWN(print.page(1), box(40, 170, 980, 470, 4));
    EXPECT_DRAWN(print.page(1), text(50, 480, QStringLiteral("合計"), 8));
    EXPECT_DRAWN(print.page(1), cell(490, 480, QStringLiteral("88")));
    EXPECT_DRAWN(print.page(1), cell(860, 480, QStringLiteral("¥88,000")));
    EXPECT_DRAWN(print.page(1), cell(960, 480, QStringLiteral("@1,000")));
  }
  {
    const SlipPrint print(slips(141));
    // 141 = 3 × 43 + 12. The twelfth row of page 4 stands at 380 + 1100 = 1480, and the totals
    // follow at 1580.
    ASSERT_EQ(print.printer.pageCount(), 4);
    for (int k = 0; k < 3; ++k) EXPECT_DRAWN(print.page(k), box(40, 170, 980, 4670, 4));
    EXPECT_DRAWN(print.page(3), title(4, 4));
    EXPECT_DRAWN(print.page(3), cell(80, 1480, QStringLiteral("141")));
    EXPECT_DRAWN(print.page(3), box(40, 170, 980, 1570, 4));
    EXPECT_DRAWN(print.page(3), text(50, 1580, QStringLiteral("合計"), 8));
    EXPECT_DRAWN(print.page(3), cell(760, 1580, QStringLiteral("141:00")));  // hours are not folded into days
  }
}

// Runs the whole job with its dialogs: a cancelled print returns false without a message, a
// finished one returns true, and a failure at the end of the job returns false with one message.
TEST(SlipDetailsPrint, PrintJob) {
  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
  const std::vector<files::DailySlip> slips = {slip(1, 0, 0, 0, 18, 0, 19, 0, 1000)};
  printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  EXPECT_FALSE(daily::printSlipDetails(printer, dialogs, QStringLiteral("本店"), 2007, 6, 7, slips));
  EXPECT_TRUE(dialogs.log.empty());
  printer.simulate(ui::RecordingPrinter::Outcome::Print);
  EXPECT_TRUE(daily::printSlipDetails(printer, dialogs, QStringLiteral("本店"), 2007, 6, 7, slips));
  EXPECT_TRUE(dialogs.log.empty());
  EXPECT_EQ(printer.orientation, ui::Orientation::Portrait);
  EXPECT_EQ(printer.documentName, QStringLiteral("詳細日報"));
  printer.simulate(ui::RecordingPrinter::Outcome::FailAtEnd);
  EXPECT_FALSE(daily::printSlipDetails(printer, dialogs, QStringLiteral("本店"), 2007, 6, 7, slips));
  ASSERT_EQ(dialogs.log.size(), std::size_t(1));
  EXPECT_EQ(dialogs.log.back().text, QStringLiteral("プリンターが接続されていません"));
}

// The print takes the slip window's stay: past midnight is the next day, a
// day or more is refused.
TEST(SlipDetailsPrint, StayRule) {
  struct Case {
    float inH, inM, outH, outM;
    // Empty stands for a refused stay and is not the same as 0, which is a valid stay of no
    // length.
    std::optional<int> minutes;
  };
  const Case cases[] = {
      {18, 5, 19, 30, 85},   {23, 30, 25, 10, 100}, {22, 0, 25, 30, 210}, {9, 50, 11, 5, 75},
      {23, 0, 1, 0, 120},    {10, 0, 35, 0, std::nullopt},    {10, 70, 12, 0, 50},  {2.5, 0, 3.5, 0, 120},
      {0, 0, 0, 0, 0},       {32768, 0, 1, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const files::DailySlip s = slip(1, 0, 0, 0, c.inH, c.inM, c.outH, c.outM, 0);
    EXPECT_EQ(daily::slipStayMinutes(s), c.minutes) << c.inH << ":" << c.inM << "-" << c.outH << ":" << c.outM;
  }
  EXPECT_EQ(daily::stayText(85), QStringLiteral("1:25"));
  // Minutes below ten are padded to two digits, and hours are not.
  EXPECT_EQ(daily::stayText(65), QStringLiteral("1:05"));
  EXPECT_EQ(daily::stayText(0), QStringLiteral("0:00"));
  EXPECT_EQ(daily::stayText(25 * 60 + 3), QStringLiteral("25:03"));
}
