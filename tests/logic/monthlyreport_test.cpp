// The monthly report: the three ten-day blocks with 合計 and 平均 over the
// sales days, the month's rows, the credit purchases' running total, the
// CSV with every cell quoted, and each day's labour cost from the stamps by
// the pay engine.
#include <gtest/gtest.h>

#include "test_support.h"

#include "daily/monthlyreport.h"
#include "files/attendance.h"
#include "files/cp932.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "pay/daylabourcost.h"
#include "pay/payrollsource.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>

using namespace kotori;
using daily::MonthlyReport;

namespace {

// Captions of columns 14 to 16, in the same order as a day's extraValues.
const std::array<QString, 3> kItems = {QStringLiteral("花代"), QStringLiteral("駐車場"), QStringLiteral("雑収入")};

// Writes just these three figures and leaves the day's other values alone. Omitted counts are
// written as 0, which leaves the unit price cells blank. The day need not exist in the calendar
// month: the February case stores day 29 this way.
void setDay(files::DailyReportMonth& m, int d, double sales, double groups = 0, double customers = 0) {
  auto& day = *m.day(d);
  day.values[files::TotalSales] = sales;
  day.values[files::GroupCount] = groups;
  day.values[files::CustomerCount] = customers;
}

// Grid(i) row r, column c as the window numbers the grids.
QString cell(const MonthlyReport& r, int grid, int row, int col) {
  // The screen rows come with each block followed by its totals, while the grid numbers run
  // through the three day blocks (0-2), then their totals (3-5), then the month (6). Grid 3, the
  // totals of days 1-10, is therefore entry 1.
  static const int screenOf[7] = {0, 2, 4, 1, 3, 5, 6};
  const auto rows = daily::monthlyReportScreenRows(r);
  const auto& g = rows[std::size_t(screenOf[grid])];
  // A row past the grid's end gives a text that matches no expected cell, so a short grid fails
  // the comparison instead of being read out of bounds. The column is not checked.
  return row < int(g.size()) ? g[std::size_t(row)][std::size_t(col)] : QStringLiteral("<none>");
}

// Grid 0 starts with the headings, so there day d is row d. Grids 1 and 2 have no heading row:
// their row 0 is day 11 and day 21. In grids 3 to 6 row 0 holds the totals and row 1 the averages.
struct Cell {
  int grid, row, col;
  const char* text;
};

}  // namespace

// Averages divide by the days with sales, not by calendar days: in January days 1-10 sell 300 and
// 100, so 400 / 2 gives "200.". The unit prices in the average row are total over total instead:
// 400 yen / 4 groups is "100.", not the mean of 300 and 33.33.
TEST(MonthlyReport, BlocksAverageOverTheirSalesDays) {
  struct Case {
    const char* name;
    int year, month;
    std::function<void(files::DailyReportMonth&)> fill;
    // Yen per day, with day 1 at index 0. An empty list is allowed and counts as no labour cost.
    std::vector<std::int64_t> labour;
    // Day rows per block without the heading row, so the first block is 10 although grid 0 shows
    // 11 rows.
    std::array<int, 3> blockRows;
    std::vector<Cell> cells;
  };
  // Only days 1 and 31 cost anything: 20500 for the month, which over four sales days averages
  // 5125.
  std::vector<std::int64_t> labour31(31, 0);
  labour31[0] = 8000;
  labour31[30] = 12500;
  const std::vector<Case> cases = {
      {"31 days, days without sales in every block", 2007, 1,
       [](files::DailyReportMonth& m) {
         setDay(m, 1, 300, 1, 2);
         m.day(1)->values[files::CashSales] = 250;
         m.day(1)->extraValues = {12.5, 0, 3};
         // Three groups but no customers: 100 / 3 shows as 33.33, and the price per customer stays
         // blank rather than dividing by zero.
         setDay(m, 2, 100, 3, 0);
         // Zero sales keep day 5 out of the divisor, yet its 500 yen of purchases stay in the sum:
         // 500 / 2 sales days gives "250.".
         setDay(m, 5, 0);
         m.day(5)->values[files::PettyPurchaseTotal] = 500;  // purchases on a day without sales
         setDay(m, 12, 1000);
         setDay(m, 31, 620, 0, 4);
         // The two purchases show as 20, not 21, because the running total is rounded after each
         // one.
         m.day(31)->credit = {{1, 10.5f, 0}, {3, 10.5f, 0}};
       },
       labour31,
       {10, 10, 11},
       {{0, 0, 0, "日付"}, {0, 0, 13, "人件費"}, {0, 0, 14, "花代"}, {0, 0, 16, "雑収入"},
        {0, 1, 0, "1"}, {0, 1, 1, "300"}, {0, 1, 2, "250"}, {0, 1, 9, "300."}, {0, 1, 10, "150."},
        {0, 1, 13, "8000"}, {0, 1, 14, "12.5"}, {0, 2, 9, "33.33"}, {0, 2, 10, ""}, {0, 5, 12, "500"},
        {0, 5, 9, ""}, {0, 10, 0, "10"},
        // days 1-10: two sales days
        {3, 0, 0, "合計"}, {3, 0, 1, "400"}, {3, 0, 7, "4"}, {3, 0, 9, ""}, {3, 0, 12, "500"}, {3, 0, 13, "8000"},
        {3, 1, 0, "平均"}, {3, 1, 1, "200."}, {3, 1, 9, "100."}, {3, 1, 10, "200."}, {3, 1, 11, "."},
        {3, 1, 12, "250."}, {3, 1, 13, "4000."}, {3, 1, 14, "6.25"}, {3, 1, 16, "1.5"},
        // days 11-20: one sales day without groups
        {1, 0, 0, "11"}, {1, 1, 1, "1000"}, {1, 1, 9, ""}, {4, 1, 1, "1000."}, {4, 1, 9, ""}, {4, 1, 13, "."},
        // days 21-31
        {2, 10, 0, "31"}, {2, 10, 11, "20"}, {2, 10, 13, "12500"}, {2, 10, 10, "155."}, {5, 0, 11, "20"},
        {5, 1, 11, "20."}, {5, 1, 10, "155."}, {5, 1, 9, ""},
        // the month: four sales days
        {6, 0, 0, "月間合計"}, {6, 0, 1, "2020"}, {6, 0, 9, ""}, {6, 0, 13, "20500"}, {6, 1, 0, "月間平均"},
        {6, 1, 1, "505."}, {6, 1, 9, "505."}, {6, 1, 10, "336.67"}, {6, 1, 12, "125."}, {6, 1, 13, "5125."}}},
      {"28 days, a block without sales and days beyond the month", 2007, 2,
       [](files::DailyReportMonth& m) {
         setDay(m, 3, 999.5, 2, 3);
         // Days 11-20 have a total of 40 but no sales day to divide by, so their averages are
         // blank. That differs from ".", which is an average of 0 over at least one sales day.
         m.day(15)->values[files::PettyPurchaseTotal] = 40;
         // The second sales day of the month: (999.5 + 1) / 2 gives 500.25, and the 40 yen of
         // purchases average 20. The 5000 stored on day 29 must not reach either figure.
         setDay(m, 22, 1);
         setDay(m, 29, 5000);  // not a day of February 2007
       },
       {},
       {10, 10, 8},
       {{0, 3, 1, "999.5"}, {0, 3, 9, "499.75"}, {0, 3, 10, "333.17"}, {3, 1, 1, "999.5"},
        {4, 0, 12, "40"}, {4, 0, 1, "0"}, {4, 1, 1, ""}, {4, 1, 12, ""}, {4, 1, 0, "平均"},
        {2, 7, 0, "28"}, {2, 7, 1, "0"}, {5, 0, 1, "1"}, {5, 1, 1, "1."},
        {6, 0, 1, "1000.5"}, {6, 0, 12, "40"}, {6, 1, 1, "500.25"}, {6, 1, 12, "20."}, {6, 1, 13, "."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files::DailyReportMonth month;
    c.fill(month);
    // The cells in the CSV's own forms ("300.", "."); the grids' forms below.
    const MonthlyReport r = daily::buildMonthlyReport(c.year, c.month, month, c.labour, kItems, kotori::FigureUse::File);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(int(r.days[std::size_t(b)].size()), c.blockRows[std::size_t(b)]) << b;
    for (const Cell& k : c.cells)
      EXPECT_EQ(cell(r, k.grid, k.row, k.col), QString::fromUtf8(k.text)) << "Grid(" << k.grid << ") " << k.row << "," << k.col;
  }
}

// The grids show the averages and unit prices as a number or nothing; the
// CSV keeps "300." and ".".
TEST(MonthlyReport, GridsShowANumberOrNothing) {
  files::DailyReportMonth month;
  setDay(month, 1, 300, 1, 2);
  setDay(month, 2, 0);
  month.day(2)->values[files::PettyPurchaseTotal] = 0;
  month.day(1)->extraValues = {12.5, 0, 3};
  const MonthlyReport shown = daily::buildMonthlyReport(2007, 1, month, {}, kItems);
  const MonthlyReport file = daily::buildMonthlyReport(2007, 1, month, {}, kItems, kotori::FigureUse::File);
  // In each pair the first cell is the file form and the second the grid form of the same
  // position.
  const Cell cells[][2] = {
      {{0, 1, 9, "300."}, {0, 1, 9, "300"}},        // 組単価
      {{0, 1, 10, "150."}, {0, 1, 10, "150"}},      // 客単価
      {{3, 1, 1, "300."}, {3, 1, 1, "300"}},        // 平均 総売上
      {{3, 1, 11, "."}, {3, 1, 11, ""}},            // 平均 仕入 of none
      {{3, 1, 14, "12.5"}, {3, 1, 14, "12.5"}},     // decimals stay
      {{6, 1, 15, "."}, {6, 1, 15, ""}},
  };
  for (const auto& pair : cells) {
    const Cell& f = pair[0];
    const Cell& s = pair[1];
    EXPECT_EQ(cell(file, f.grid, f.row, f.col), QString::fromUtf8(f.text)) << f.grid << " " << f.col;
    EXPECT_EQ(cell(shown, s.grid, s.row, s.col), QString::fromUtf8(s.text)) << s.grid << " " << s.col;
  }
  EXPECT_TRUE(daily::monthlyReportCsv(file).contains(QStringLiteral("\"300.\",\"150.\"")));
  // The CSV writer puts out the cells as the report holds them, so the form is settled when the
  // report is built. A report meant for a file has to be built with FigureUse::File.
  EXPECT_FALSE(daily::monthlyReportCsv(shown).contains(QStringLiteral("\".\"")));
}

// An empty month still lists all 30 days with zeros. With no sales day there is no divisor, so
// columns 1 to 16 of the average rows are blank, not 0.
TEST(MonthlyReport, NoFileShowsZerosAndBlankAverages) {
  const MonthlyReport r = daily::buildMonthlyReport(2007, 6, {}, {}, kItems);
  EXPECT_EQ(cell(r, 0, 1, 1), QStringLiteral("0"));
  EXPECT_EQ(cell(r, 0, 1, 9), QString());
  EXPECT_EQ(cell(r, 0, 1, 13), QStringLiteral("0"));
  EXPECT_EQ(cell(r, 2, 9, 0), QStringLiteral("30"));
  for (int g : {3, 4, 5, 6}) {
    EXPECT_EQ(cell(r, g, 0, 1), QStringLiteral("0")) << g;
    EXPECT_EQ(cell(r, g, 0, 10), QString()) << g;
    for (int c = 1; c < 17; ++c) EXPECT_EQ(cell(r, g, 1, c), QString()) << g << "," << c;
  }
}

// Rounding happens after each addition, not once at the end. 10.5 becomes 10, then 20.5 becomes
// 20, where a single rounding would give 21. Three times 0.4 stays 0 at each step although the
// plain sum is 1.2.
TEST(MonthlyReport, CreditPurchasesRoundTheRunningTotalToEven) {
  struct Case {
    std::vector<float> amounts;
    std::int32_t total;
  } cases[] = {{{}, 0}, {{10.5f, 10.5f}, 20}, {{11.5f}, 12}, {{1234.5f}, 1234}, {{0.4f, 0.4f, 0.4f}, 0}, {{-2.5f}, -2}};
  for (const Case& c : cases) {
    files::DailyReportDay day;
    for (float a : c.amounts) day.credit.push_back({1, a, 0});
    EXPECT_EQ(daily::creditPurchaseTotal(day), c.total) << c.amounts.size();
  }
}

// The three captions cover the awkward cells: quotes inside the text, an empty text and a comma.
TEST(MonthlyReport, CsvQuotesEveryCellAndDoublesQuotes) {
  const std::array<QString, 3> items = {QStringLiteral("お花\"代\""), QString(), QStringLiteral("a,b")};
  files::DailyReportMonth month;
  setDay(month, 1, 300, 1, 2);
  const MonthlyReport r = daily::buildMonthlyReport(2007, 2, month, {}, items, kotori::FigureUse::File);
  const QString csv = daily::monthlyReportCsv(r);
  const QStringList lines = csv.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 37 + 1);  // February of a common year; the text ends with a line end
  EXPECT_EQ(lines[0], QStringLiteral("\"日付\",\"総売上\",\"現金売上\",\"カード売上\",\"現金消費税\",\"値引き\",\"割引き\","
                                     "\"組数\",\"客数\",\"組単価\",\"客単価\",\"仕入\",\"小口現金\",\"人件費\","
                                     "\"お花\"\"代\"\"\",\"\",\"a,b\","));
  EXPECT_EQ(lines[1], QStringLiteral("\"1\",\"300\",\"0\",\"0\",\"0\",\"0\",\"0\",\"1\",\"2\",\"300.\",\"150.\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","));
  // The total row leaves both unit prices blank; they appear in the average row.
  EXPECT_EQ(lines[11], QStringLiteral("\"合計\",\"300\",\"0\",\"0\",\"0\",\"0\",\"0\",\"1\",\"2\",\"\",\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","));
  EXPECT_EQ(lines[24].left(9), QStringLiteral("\"平均\",\"\",\""));
  EXPECT_EQ(lines[25], QStringLiteral("\"21\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"\",\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","));
  EXPECT_TRUE(lines[35].startsWith(QStringLiteral("\"月間合計\",\"300\",")));
  EXPECT_TRUE(lines[37].isEmpty());
  // A spreadsheet reads 17 cells (and the empty one after the last comma) on every line.
  for (int i = 0; i < 37; ++i) {
    // A doubled quote flips the flag twice and so leaves it unchanged, which keeps the comma
    // inside "a,b" from being counted. Each cell is followed by a comma, hence 17.
    int cells = 0;
    bool quoted = false;
    for (int k = 0; k < lines[i].size(); ++k) {
      if (lines[i][k] == u'"') quoted = !quoted;
      else if (lines[i][k] == u',' && !quoted) ++cells;
    }
    EXPECT_EQ(cells, 17) << i;
  }
  // Before a store is chosen: the headings and labels, 40 lines.
  EXPECT_EQ(daily::monthlyReportCsv(daily::emptyMonthlyReport(items)).count(QStringLiteral("\r\n")), 40);
}

TEST(MonthlyReport, MonthLabels) {
  // The flag pads the month to two digits.
  EXPECT_EQ(daily::reportMonthLabel(2007, 6, true), QStringLiteral("2007年06月"));
  EXPECT_EQ(daily::reportMonthLabel(2007, 5, false), QStringLiteral("2007年5月"));
}

// ---- Labour cost of a day ---------------------------------------------------

namespace {

void stamp(files::AttendanceDay& d, int inH, int inM, int outH, int outM) {
  d.clockInHour = std::int16_t(inH);
  d.clockInMinute = std::int16_t(inM);
  d.clockOutHour = std::int16_t(outH);
  d.clockOutMinute = std::int16_t(outM);
}

// 本店 with the usual bands; 青木 paid 1000 yen an hour works 9:00-17:00 on
// 7 June 2007, 井上 with a monthly wage of 250000 works 10:00-19:00, 上田 with
// a daily wage of 8000.5 works 12:00-15:00 (the day's total rounds half to
// even); 江藤 (monthly) does not work.
struct LabourOffice {
  // Must stay declared before folder, which is initialised from its path. The directory and the
  // files in it go away with the fixture.
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  files::DeptList depts;
  LabourOffice() {
    folder.ensureTree();
    const QString dept = QStringLiteral("本店");
    folder.ensureDeptFolder(dept);
    files::DeptRecord rec;
    rec.name = dept;
    rec.id = 2;
    depts.records.push_back(rec);
    files::buildSharedLists(depts);
    files::writeDeptList(folder, depts);
    files::TimeBandSettings bands;
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) {
      bands.bandStartHours[b] = starts[b];
      bands.bandNames[b] = files::defaultBandName(int(b));
    }
    bands.overtimeThreshold = 1.0;
    files::writeTimeBands(folder, dept, bands);
    files::EmployeeTable roster;
    // Pay type 0 is paid by the hour from the wage entry, 1 by the monthly wage and 2 by the daily
    // wage; the wage is kept as text.
    struct P {
      const char* name;
      int payType;
      const char* wage;
    } people[] = {{"青木", 0, ""}, {"井上", 1, "250000"}, {"上田", 2, "8000.5"}, {"江藤", 1, "300000"}};
    for (int i = 0; i < 4; ++i) {
      files::EmployeeRecord e;
      // The ids 2, 4, 6 and 8 must follow the same formula as the attendance rows below, since the
      // id is what ties stamps to a person.
      e.id = 2 + 2 * i;
      e.name = QString::fromUtf8(people[i].name);
      e.params[files::PayType] = people[i].payType;
      if (people[i].payType == 1) e.text(files::MonthlyWage) = QString::fromUtf8(people[i].wage);
      if (people[i].payType == 2) e.text(files::DailyWage) = QString::fromUtf8(people[i].wage);
      e.wages.push_back(files::WageEntry{2007, 1, 1, 1000});
      roster.employees.push_back(e);
    }
    files::writeEmployees(folder, dept, roster);
    files::AttendanceMonth june;
    // Three rows for four employees: 江藤 has no stamps at all, and the 300000 must not show up in a
    // day's cost.
    june.rows.resize(3);
    for (int i = 0; i < 3; ++i) june.rows[std::size_t(i)].employeeId = 2 + 2 * i;
    stamp(june.rows[0].day(7), 9, 0, 17, 0);
    stamp(june.rows[1].day(7), 10, 0, 19, 0);
    stamp(june.rows[2].day(7), 12, 0, 15, 0);
    stamp(june.rows[0].day(8), 9, 0, 13, 30);
    files::writeAttendanceMonth(files::attendancePath(folder, dept, 2007, 6), june);
  }
};

}  // namespace

TEST(DayLabourCost, BasePayOfEveryoneWhoWorked) {
  LabourOffice office;
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(office.folder, office.depts, 0);
  ASSERT_TRUE(dept.error.isEmpty());
  const pay::TimecardPeriod june = pay::loadDailyMonth(office.folder, dept, QDate(2007, 6, 1));
  const QDateTime later(QDate(2007, 7, 1), QTime(12, 0));

  // 青木's share is the daily pay list's base pay of the day.
  const pay::DailyPayList list = pay::buildDailyPayList({dept.name, &dept.pay, &dept.forms, &june, QDate(2007, 6, 7), later});
  // Starts at -1 so that a missing row fails the check instead of passing for a pay of 0.
  std::int64_t aoki = -1;
  for (const pay::DailyRow& row : list.rows)
    if (row.kind == pay::DailyRowKind::Employee && row.name == QStringLiteral("青木")) aoki = row.figures.basePay.floor();
  EXPECT_EQ(aoki, 8000);

  struct Case {
    int divisor;
    std::int64_t day7;
  } cases[] = {{20, 8000 + 12500 + 8000}, {25, 8000 + 10000 + 8000}, {0, 8000 + 250000 + 8000}, {7, 8000 + 35714 + 8000}};
  // The monthly wage is divided by the divisor: 250000 / 20 adds 12500, and 250000 / 7 adds 35714.
  // Divisor 0 does not divide, so the whole 250000 counts for the day. With 20 the sum is 28500.5,
  // which goes to the even 28500.
  for (const Case& c : cases) {
    const std::vector<std::int64_t> costs = pay::monthLabourCosts({&dept, &june, c.divisor, later}, 2007, 6);
    // One entry for each day of June, with day d at index d - 1, so costs[6] is the 7th.
    ASSERT_EQ(costs.size(), 30u);
    EXPECT_EQ(costs[6], c.day7) << c.divisor;
    EXPECT_EQ(costs[7], 4500) << c.divisor;  // 青木 alone, 4.5 hours
    EXPECT_EQ(costs[0], 0) << c.divisor;
    // The single-day call has to agree with the month's list.
    EXPECT_EQ(pay::dayLabourCost({&dept, &june, c.divisor, later}, QDate(2007, 6, 7)), c.day7);
  }
}

TEST(DayLabourCost, TheDataToolShowsTheWindowsReports) {
  LabourOffice office;
  files::DailyReportMonth month;
  setDay(month, 7, 30000, 4, 10);
  // Stored under the older file name, so the tool must find the month there too.
  ASSERT_TRUE(files::writeDailyReportMonth(
      files::olderDailyReportPath(office.folder, QStringLiteral("本店"), 2007, 6), month));
  auto run = [&](const QString& command) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), {command, office.folder.dataRoot(), QStringLiteral("本店"),
                                               QStringLiteral("2007"), QStringLiteral("6")});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
  };
  const QStringList geppou = run(QStringLiteral("geppou"));
  ASSERT_GT(geppou.size(), 8);
  EXPECT_EQ(geppou[7], QStringLiteral("\"7\",\"30000\",\"0\",\"0\",\"0\",\"0\",\"0\",\"4\",\"10\",\"7500.\",\"3000.\","
                                      "\"0\",\"0\",\"28500\",\"0\",\"0\",\"0\","));
  const QStringList uriage = run(QStringLiteral("uriage"));
  ASSERT_GT(uriage.size(), 9);
  EXPECT_EQ(uriage[0], QStringLiteral(" 2007年 6月\u3000本店"));
  EXPECT_TRUE(uriage[8].startsWith(QStringLiteral("7,木,30000,"))) << uriage[8].toStdString();
}
