// The schedule chart printout and the print-method choice: headings, page
// breaks, half periods, the cells' looks and the kind legend.
#include <gtest/gtest.h>

#include "print_support.h"

#include "shift/scheduleprints.h"
#include "ui/recordingprinter.h"
#include "ui/printjob.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QTemporaryDir>

using namespace kotori;
using shift::PrintChoice;
using shift::PrintMethod;
using shift::Schedule;
using ui::RecordingPrinter;

namespace {

// Used both to make the department's folder and to load the schedule, and it comes back as the
// first word of the printed headings.
const QString kDept = QStringLiteral("本店");

// The eight times are four hour and minute pairs: start, end of the first part, return, final end.
// A kind without a break leaves the middle four at zero, as in {9, 0, 0, 0, 0, 0, 17, 0} for 9:00
// to 17:00.
files::WorkKind kind(std::int32_t id, const QString& name, const QString& abbrev, std::array<std::int16_t, 8> t) {
  files::WorkKind k;
  k.id = id;
  k.name = name;
  k.abbrev = abbrev;
  for (int i = 0; i < 8; ++i) k.times[std::size_t(i)] = t[std::size_t(i)];
  return k;
}

// 早番 9:00-17:00, 遅番 13:00-22:00, 分割 9:00-12:00 and 13:00-18:00.
files::WorkKindList threeKinds() {
  files::WorkKindList l;
  // The ids 11 to 13 differ from the positions 0 to 2 on purpose of the checks: putKind() below
  // takes a position, so 1 means 遅番, and an id used in its place would not fit.
  l.kinds = {kind(11, QStringLiteral("早番"), QStringLiteral("早"), {9, 0, 0, 0, 0, 0, 17, 0}),
             kind(12, QStringLiteral("遅番"), QStringLiteral("遅"), {13, 0, 0, 0, 0, 0, 22, 0}),
             kind(13, QStringLiteral("分割"), QStringLiteral("分"), {9, 0, 12, 0, 13, 0, 18, 0})};
  return l;
}

// A temporary data folder with schedules loaded from it. base must stay declared before folder,
// because folder is initialised from base.path() and members are built in declaration order.
struct Fixture {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  Fixture() { QDir().mkpath(folder.deptFolder(kDept)); }

  // Builds a roster with ids 1 to employees, named 社員1, 社員2 and so on, and loads the period for
  // it. The tests rely on one row per employee in that order, so row 0 is 社員1. The defaults give
  // June 2007 as a calendar month of 30 days.
  Schedule load(int employees, int year = 2007, int month = 6, int closingDay = 31,
                const files::WorkKindList& kinds = threeKinds()) {
    files::EmployeeTable roster;
    for (int i = 1; i <= employees; ++i) {
      files::EmployeeRecord e;
      e.id = i;
      e.name = QStringLiteral("社員%1").arg(i);
      roster.employees.push_back(e);
    }
    return Schedule::load(folder, kDept, year, month, closingDay, roster, kinds);
  }
};

// Draws the chart into a recording printer and returns one list of text lines per page, such as
// "text 150,740 ...". The surface is released before the job is ended, and the pages are copied
// out because the printer is local.
std::vector<QStringList> printed(const Schedule& s, const PrintChoice& choice = {}) {
  RecordingPrinter printer;
  auto surface = printer.begin(ui::Orientation::Landscape, QStringLiteral("test"));
  shift::drawScheduleChart(*surface, s, choice);
  surface.reset();
  printer.end();
  return printer.pages;
}

// Keeps the whole line, not just the matching part. Comparing the result with a one-element list
// therefore checks text, font and colour and also that nothing else matches. Search parts such as
// "text 360,260 " end in a space so that a longer coordinate cannot match.
QStringList containing(const QStringList& lines, const QString& part) {
  QStringList out;
  for (const QString& l : lines)
    if (l.contains(part)) out << l;
  return out;
}

}  // namespace

// Closing days 31 and 0 both mean the calendar month. Otherwise the period starts the day after
// the previous month's closing day: 20 in June gives 5/21 to 6/20 and names two months. In leap
// year 2008, closing day 29 starts March's period on 3/1, while 28 starts it on 2/29 and brings
// February into the heading.
TEST(ScheduleChartTexts, HeadingsNameTheMonthsOfThePeriod) {
  struct Case {
    int year, month, closingDay, page, total;
    const char* expected;
  } cases[] = {
      {2007, 6, 31, 1, 1, "本店  ：  2007 年  6 月の出勤表 1/ 1"},
      {2007, 6, 0, 2, 3, "本店  ：  2007 年  6 月の出勤表 2/ 3"},
      {2007, 6, 20, 1, 2, "本店  ：  2007 年  5 月～ 6 月の出勤表 1/ 2"},
      {2007, 1, 20, 2, 2, "本店  ：  2006 年  12 月～ 2007 年  1 月の出勤表 2/ 2"},
      // February has no 31st: closing day 30 makes March's period 3/1 to
      // 3/30, which lies in March alone.
      {2007, 3, 30, 1, 1, "本店  ：  2007 年  3 月の出勤表 1/ 1"},
      {2008, 3, 29, 1, 1, "本店  ：  2008 年  3 月の出勤表 1/ 1"},
      {2008, 3, 28, 1, 1, "本店  ：  2008 年  2 月～ 3 月の出勤表 1/ 1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shift::chartHeading(kDept, c.year, c.month, c.closingDay, c.page, c.total), QString::fromUtf8(c.expected))
        << c.month << " " << c.closingDay;
}

// A plan whose middle times are zero prints as one line from start to final end; with a break it
// prints as two. Hours have no leading zero but minutes do (9:05), and an all-zero plan still
// gives a line, 0:00～0:00, not an empty list.
TEST(ScheduleChartTexts, PlannedTimesInPlainNumbers) {
  struct Case {
    std::array<std::int16_t, 8> t;  // start h m, end h m, back h m, final h m
    QStringList expected;
  } cases[] = {
      {{9, 0, 0, 0, 0, 0, 17, 30}, {QStringLiteral("9:00～17:30")}},
      {{9, 5, 12, 0, 13, 0, 18, 0}, {QStringLiteral("9:05～12:00"), QStringLiteral("13:00～18:00")}},
      {{}, {QStringLiteral("0:00～0:00")}},
  };
  for (const Case& c : cases) {
    files::AttendanceDay d;
    shift::setPlanTimes(d, c.t);
    EXPECT_EQ(shift::planTimeLines(d), c.expected);
  }
}

// Position 0 is left out, so of two kinds only the second is listed. An entry is the abbreviation,
// "：", the name, a full stop and three spaces, and the trailing spaces stay at the end of a line.
TEST(ScheduleChartTexts, LegendListsPositionsOneToThirteenAndWrapsAtSeventyCharacters) {
  files::WorkKindList two;
  two.kinds = {kind(1, QStringLiteral("休み"), QStringLiteral("休"), {}), kind(2, QStringLiteral("早番"), QStringLiteral("早"), {})};
  EXPECT_EQ(shift::kindLegendLines(two), QStringList{QStringLiteral("早：早番.   ")});

  // 16 kinds of 20-character entries: three to a line (60), the fourth would
  // make 80; positions 14 and 15 are not listed.
  files::WorkKindList many;
  // The padding makes the entries equally long: 2 for the abbreviation, 1 for the colon, 13 for
  // the name and 4 for the stop and spaces, 20 in all.
  for (int p = 0; p < 16; ++p)
    many.kinds.push_back(kind(p + 1, QStringLiteral("勤務%1").arg(p, 2, 10, QLatin1Char('0')).leftJustified(13, QLatin1Char('x')),
                              QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')), {}));
  const QStringList lines = shift::kindLegendLines(many);
  // Thirteen entries at three to a line fill four lines and leave entry 13 alone on the fifth,
  // which is why lines[4] is 20 characters long.
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0].size(), 60);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("01：勤務01")));
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("13：勤務13")));
  EXPECT_EQ(lines[4].size(), 20);
}

// The first half is 15 days whatever the month's length, and the second takes the rest: 16 of 31
// days, 13 of 28. Half periods double the column width from 50 to 100.
TEST(ScheduleChartTexts, ColumnsOfWholeAndHalfPeriods) {
  struct Case {
    int days;
    bool half, second;
    int first, count, width;
  } cases[] = {
      {31, false, false, 1, 31, 50}, {31, true, false, 1, 15, 100}, {31, true, true, 16, 16, 100},
      {28, true, true, 16, 13, 100},
  };
  for (const Case& c : cases) {
    PrintChoice choice;
    choice.halfPeriod = c.half;
    choice.secondHalf = c.second;
    const shift::ChartColumns cols = shift::chartColumns(c.days, choice);
    EXPECT_EQ(cols.first, c.first);
    EXPECT_EQ(cols.count, c.count);
    EXPECT_EQ(cols.width, c.width);
  }
}

// The halves count days of the period, not of the month. With closing day 20 the January period
// starts on 12/21; 11 days of December and 4 of January make the first 15, so the second half
// starts on 1/5.
TEST(ScheduleChartTexts, HalfTooltipsNameTheRealDaysOfAClosingDayPeriod) {
  Fixture f;
  const auto calendar = shift::halfPeriodTooltips(f.load(1).period());
  EXPECT_EQ(calendar.first, QStringLiteral("1～15日までを印刷します"));
  EXPECT_EQ(calendar.second, QStringLiteral("16日から月末までを印刷します"));
  const auto closing = shift::halfPeriodTooltips(f.load(1, 2007, 1, 20).period());
  EXPECT_EQ(closing.first, QStringLiteral("12月21日～1月4日までを印刷します"));
  EXPECT_EQ(closing.second, QStringLiteral("1月5日から1月20日までを印刷します"));
}

// The dialog state works on the caller's PrintChoice, so the test reads results from choice
// itself. Times need the wide columns of a half period, so the half-period tick is set and locked
// while times are on.
TEST(PrintChoiceDialog, TimesForceHalfPeriodAndUntickingKeepsIt) {
  PrintChoice choice;
  choice.times = true;
  shift::PrintChoiceDialogState dialog(choice);
  EXPECT_TRUE(dialog.halfPeriodTicked());
  EXPECT_FALSE(dialog.halfPeriodEnabled());
  // Turning times off only unlocks the tick; halfPeriod stays true until it is cleared separately
  // below.
  dialog.setTimes(false);
  EXPECT_TRUE(dialog.halfPeriodEnabled());
  EXPECT_TRUE(choice.halfPeriod);
  EXPECT_TRUE(dialog.asksHalf());
  dialog.setHalfPeriod(false);
  dialog.choose(PrintMethod::Both);
  EXPECT_EQ(choice, (PrintChoice{PrintMethod::Both, false, false, false}));
}

// Row n of a page has its text at 260 + 30 × (n - 1), so row 17 is at 740. Row 18 starts again at
// 260 on the second page. The total in the heading has to be known before the first page is drawn.
TEST(ScheduleChart, SeventeenRowsAPageThenABreak) {
  Fixture f;
  for (int rows : {17, 18}) {
    const auto pages = printed(f.load(rows));
    const int total = rows == 17 ? 1 : 2;
    ASSERT_EQ(int(pages.size()), total) << rows;
    for (int p = 0; p < total; ++p) {
      const QString heading = QStringLiteral("本店  ：  2007 年  6 月の出勤表 %1/ %2").arg(p + 1).arg(total);
      EXPECT_EQ(containing(pages[std::size_t(p)], heading).size(), 1) << rows;
    }
    // Row 17 ends the first page (its top line at 255 + 30 × 16); the frame
    // closes 30 units below it.
    EXPECT_EQ(containing(pages[0], QStringLiteral("\"社員17\"")),
              QStringList{QStringLiteral("text 150,740 \"社員17\" default 12pt")});
    EXPECT_EQ(containing(pages[0], QStringLiteral("line 130,765-1865,765 6px")).size(), 1);
    if (rows == 18) {
      EXPECT_EQ(containing(pages[1], QStringLiteral("\"社員18\"")),
                QStringList{QStringLiteral("text 150,260 \"社員18\" default 12pt")});
      EXPECT_EQ(containing(pages[1], QStringLiteral("line 130,285-1865,285 6px")).size(), 1);
    }
  }
}

// An empty roster still prints one page, numbered 1/ 1. The closing frame line falls at 255, where
// the first row would have begun, and the legend follows 5 units below it.
TEST(ScheduleChart, NoRowsGiveAnEmptyFrame) {
  Fixture f;
  const auto pages = printed(f.load(0));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(containing(pages[0], QStringLiteral("1/ 1")).size(), 1);
  EXPECT_EQ(containing(pages[0], QStringLiteral("line 130,255-1865,255 6px")).size(), 1);
  EXPECT_EQ(containing(pages[0], QStringLiteral("text 100,260 \"遅：遅番.   分：分割.   \"")).size(), 1);
}

// Rows count from 0 but days from 1. In the abbreviation chart, the text of day d starts at 310 +
// 50 × d: 360 for day 1, 460 for day 3, 560 for day 5. The bracketed text of day 2 starts 10 units
// further left, at 400.
TEST(ScheduleChart, CellsShowKindsBracketsHelpAndTimes) {
  Fixture f;
  Schedule s = f.load(2);
  ASSERT_TRUE(s.putKind(0, 1, 1));  // 遅番 as standard
  ASSERT_TRUE(s.putKind(0, 2, 0));  // 早番, then changed
  // The cell keeps the kind 早番 but now ends at 18 where the kind ends at 17. That difference from
  // the standard times is what prints it as (早) in smaller type.
  s.periodForEditing().rows[0].day(2).planFinalEndHour = 18;
  files::AttendanceDay& help = s.periodForEditing().rows[0].day(3);
  help.kindId = shift::kHelpKindId;
  help.planStartHour = 10;
  help.planFinalEndHour = 15;
  // A day with no kind and just this one minute set must print nothing in its column; the check at
  // x 510 below covers it.
  files::AttendanceDay& empty = s.periodForEditing().rows[0].day(4);  // only the end-of-first-part minute
  empty.planEndMinute = 30;
  ASSERT_TRUE(s.putKind(1, 5, 2));  // 分割
  // With no roster entry for id 99 the row stays on the chart, and 名簿削除 stands in the name column.
  s.periodForEditing().rows[1].employeeId = 99;  // gone from the roster

  const QStringList abbrev = printed(s)[0];
  EXPECT_EQ(containing(abbrev, QStringLiteral("text 360,260 ")),
            QStringList{QStringLiteral("text 360,260 \"遅\" default 12pt #000080")});
  EXPECT_EQ(containing(abbrev, QStringLiteral("text 400,260 ")),
            QStringList{QStringLiteral("text 400,260 \"(早)\" default 8pt")});
  EXPECT_EQ(containing(abbrev, QStringLiteral("text 460,260 ")),
            QStringList{QStringLiteral("text 460,260 \"Help\" default 7pt #0000ff")});
  EXPECT_TRUE(containing(abbrev, QStringLiteral(",260 ")).filter(QStringLiteral("text 510,")).isEmpty());
  EXPECT_EQ(containing(abbrev, QStringLiteral("\"名簿削除\"")).size(), 1);
  EXPECT_EQ(containing(abbrev, QStringLiteral("text 560,290 ")),
            QStringList{QStringLiteral("text 560,290 \"分\" default 12pt #008000")});

  // The dialog is bypassed here, so halfPeriod has to be set along with times by hand.
  PrintChoice times;
  times.times = times.halfPeriod = true;
  // With columns 100 wide, day d starts at 228 + 100 × d: 328, 528 and 728 for days 1, 3 and 5.
  // The help day now shows its hours in place of the word Help, and without the blue.
  const QStringList timed = printed(s, times)[0];
  // The times keep their place, set smaller to stay inside their column.
  EXPECT_EQ(containing(timed, QStringLiteral("text 328,260 ")),
            QStringList{QStringLiteral("text 328,260 \"13:00～22:00\" default 6.75pt #000080")});
  EXPECT_EQ(containing(timed, QStringLiteral("text 528,260 ")),
            QStringList{QStringLiteral("text 528,260 \"10:00～15:00\" default 6.75pt")});
  EXPECT_EQ(containing(timed, QStringLiteral("text 728,")).size(), 2);  // 分割: two lines
  EXPECT_TRUE(containing(timed, QStringLiteral("text 100,")).isEmpty());  // no legend on half pages
}

// Day 16 of this period is 1/5, the first column of the second half. The holiday colours its
// weekday red, the Saturday beside it is blue, and the day number above stays uncoloured.
TEST(ScheduleChart, SecondHalfOfAClosingDayPeriodAndWeekdayColours) {
  Fixture f;
  Schedule s = f.load(1, 2007, 1, 20);  // 2006-12-21 .. 2007-01-20
  s.toggleHoliday(16);                  // 1/5 (Friday) a holiday
  PrintChoice second;
  second.halfPeriod = second.secondHalf = true;
  const QStringList page = printed(s, second)[0];
  EXPECT_EQ(containing(page, QStringLiteral("text 330,200 ")), QStringList{QStringLiteral("text 330,200 \" 5\" default 12pt")});
  EXPECT_EQ(containing(page, QStringLiteral("text 335,230 ")),
            QStringList{QStringLiteral("text 335,230 \"金\" default 12pt #ff0000")});
  EXPECT_EQ(containing(page, QStringLiteral("text 435,230 ")),
            QStringList{QStringLiteral("text 435,230 \"土\" default 12pt #0000ff")});
  // Day numbers are the only text at y 200, so the count of matches is the number of day columns.
  EXPECT_EQ(containing(page, QStringLiteral(",200 \"")).size(), 16);  // 1/5 .. 1/20
}

// Goes through the full print entry, not the drawing function, to check what surrounds the
// drawing: the landscape orientation, the reminder shown to the user and the true result.
TEST(ScheduleChart, PrintEntryRemindsOfLandscape) {
  Fixture f;
  const Schedule s = f.load(1);
  ui::ScriptedDialogs dialogs;
  RecordingPrinter printer;
  EXPECT_TRUE(shift::printScheduleChart(dialogs, printer, s, {}));
  EXPECT_EQ(printer.orientation, ui::Orientation::Landscape);
  EXPECT_TRUE(dialogs.transcript().contains(ui::kLandscapeReminder));
}

// Hour h is printed at y 260 + 30 × h, so 23:00 is at 950 and the frame ends at 255 + 24 × 30 =
// 975. Its right edge follows the number of days at 50 units each: 1765 for these 28 days, 1865
// for June's 30.
TEST(HourlyTable, OnePageOfTwentyFourHoursAcrossThePeriod) {
  Fixture f;
  Schedule s = f.load(2, 2007, 2, 31);  // 28 days
  ASSERT_TRUE(s.putKind(0, 1, 0));      // 早番 9:00-17:00 on the 1st
  ASSERT_TRUE(s.putKind(1, 1, 0));
  shift::ScheduleCounts counts;
  // The table is drawn from counts, not from the schedule's cells, so the recount must come after
  // the putKind() calls and before the drawing.
  counts.recountAll(s.period(), s.kindIndex());
  RecordingPrinter printer;
  auto surface = printer.begin(ui::Orientation::Landscape, QStringLiteral("test"));
  shift::drawHourlyTable(*surface, s, counts);
  surface.reset();
  printer.end();
  ASSERT_EQ(printer.pageCount(), 1);
  const QStringList& page = printer.pages[0];
  EXPECT_EQ(containing(page, QStringLiteral("text 200,100 ")),
            QStringList{QStringLiteral("text 200,100 \"本店  ：  2007 年  2 月の時間別集計表 1/ 1\" default 12pt")});
  EXPECT_EQ(containing(page, QStringLiteral("text 350,200 ")), QStringList{QStringLiteral("text 350,200 \" 1 \" default 12pt")});
  EXPECT_EQ(containing(page, QStringLiteral("text 150,950 ")),
            QStringList{QStringLiteral("text 150,950 \" 23:00～ 24:00\" default 9pt")});
  // Nobody works from 0:00, so the first row shows a zero, not a blank. The next check is nine
  // rows down, 260 + 9 × 30 = 530, where both early shifts count.
  EXPECT_EQ(containing(page, QStringLiteral("text 381,260 ")), QStringList{QStringLiteral("text 381,260 \"0\" default 8pt")});
  EXPECT_EQ(containing(page, QStringLiteral("text 381,530 ")), QStringList{QStringLiteral("text 381,530 \"2\" default 8pt")});
  EXPECT_EQ(containing(page, QStringLiteral("line 130,255-1765,255 4px")).size(), 1);
  EXPECT_EQ(containing(page, QStringLiteral("line 1765,195-1765,975 6px")).size(), 1);
}

// A page holds 37 chart rows, or up to 8 rows with the whole hourly table below. So 9 rows need a
// second page, 45 (37 + 8) still fit on two, and 46 (37 + 9) need a third. At 74 the chart fills
// two pages and the table takes another.
TEST(DenseChartWithTable, PageCounts) {
  struct Case {
    int rows, pages;
  } cases[] = {{0, 1}, {8, 1}, {9, 2}, {22, 2}, {37, 2}, {38, 2}, {45, 2}, {46, 3}, {74, 3}};
  for (const Case& c : cases) EXPECT_EQ(shift::denseChartPageCount(c.rows), c.pages) << c.rows;
}

// The table title moves down 30 units per chart row, from 180 with none to 450 with nine, and the
// last hour lies 770 below the title. With nine rows that would be 1220, so the hour goes to the
// second page under a repeated title. On a page without chart rows the title sits at 30.
TEST(DenseChartWithTable, TableFollowsTheChartOrTakesAPageOfItsOwn) {
  Fixture f;
  struct Case {
    int rows;
    int pages;
    std::vector<QString> tableTitles;  // per page: the table's title line, empty for none
    QString lastHour;                  // the page and line of 23:00～24:00
  } cases[] = {
      {0, 1, {QStringLiteral("text 200,180 \" 時間別集計表 1/ 1\" default 12pt")},
       QStringLiteral("text 150,950 \" 23:00～ 24:00\" default 8pt")},
      {9, 2,
       {QStringLiteral("text 200,450 \" 時間別集計表 1/ 2\" default 12pt"),
        QStringLiteral("text 200,30 \" 時間別集計表 2/ 2\" default 12pt")},
       QStringLiteral("text 150,110 \" 23:00～ 24:00\" default 8pt")},
      {37, 2, {QString(), QStringLiteral("text 200,30 \" 時間別集計表 2/ 2\" default 12pt")},
       QStringLiteral("text 150,800 \" 23:00～ 24:00\" default 8pt")},
      {38, 2, {QString(), QStringLiteral("text 200,210 \" 時間別集計表 2/ 2\" default 12pt")},
       QStringLiteral("text 150,980 \" 23:00～ 24:00\" default 8pt")},
  };
  for (const Case& c : cases) {
    const Schedule s = f.load(c.rows);
    shift::ScheduleCounts counts;
    counts.recountAll(s.period(), s.kindIndex());
    RecordingPrinter printer;
    auto surface = printer.begin(ui::Orientation::Landscape, QStringLiteral("test"));
    shift::drawDenseChartWithTable(*surface, s, counts);
    surface.reset();
    printer.end();
    ASSERT_EQ(printer.pageCount(), c.pages) << c.rows;
    for (int p = 0; p < c.pages; ++p) {
      const QStringList titles = containing(printer.pages[std::size_t(p)], QStringLiteral("時間別集計表"));
      EXPECT_EQ(titles, c.tableTitles[std::size_t(p)].isEmpty() ? QStringList{} : QStringList{c.tableTitles[std::size_t(p)]})
          << c.rows << " page " << p + 1;
    }
    // The opening quote in the search part matters: it finds the row that starts at 23:00 and not
    // the one from 22:00, which ends with the same hour.
    EXPECT_EQ(containing(printer.pages.back(), QStringLiteral("\" 23:00")), QStringList{c.lastHour}) << c.rows;
  }
  // 38 rows: the second page's chart header and its one row.
  const Schedule s = f.load(38);
  shift::ScheduleCounts counts;
  counts.recountAll(s.period(), s.kindIndex());
  RecordingPrinter printer;
  auto surface = printer.begin(ui::Orientation::Landscape, QStringLiteral("test"));
  shift::drawDenseChartWithTable(*surface, s, counts);
  surface.reset();
  EXPECT_EQ(containing(printer.pages[1], QStringLiteral("text 200,40 ")),
            QStringList{QStringLiteral("text 200,40 \"本店  ：  2007 年  6 月の出勤表 2/ 2\" default 9pt")});
  EXPECT_EQ(containing(printer.pages[1], QStringLiteral("\"社員38\"")),
            QStringList{QStringLiteral("text 150,160 \"社員38\" default 9pt")});
}

// The rows are kinds here, not employees, so the page break depends on the length of the kind
// list: 17 fill a page and the 18th goes to a second one.
TEST(DailyTable, SeventeenKindsAPage) {
  Fixture f;
  for (int kindCount : {17, 18}) {
    files::WorkKindList kinds;
    for (int i = 0; i < kindCount; ++i)
      kinds.kinds.push_back(kind(i + 1, QStringLiteral("勤務%1").arg(i + 1), QStringLiteral("%1").arg(i + 1), {9, 0, 0, 0, 0, 0, 17, 0}));
    Schedule s = f.load(2, 2008, 1, 20, kinds);
    // Position 16 is the seventeenth kind, in the last row of the first page at 260 + 30 × 16 =
    // 740. Two employees on it make the count 2 expected there.
    ASSERT_TRUE(s.putKind(0, 1, 16));  // 勤務17 on 12/21
    ASSERT_TRUE(s.putKind(1, 1, 16));
    shift::ScheduleCounts counts;
    counts.recountAll(s.period(), s.kindIndex());
    RecordingPrinter printer;
    auto surface = printer.begin(ui::Orientation::Landscape, QStringLiteral("test"));
    shift::drawDailyTable(*surface, s, counts);
    surface.reset();
    const int total = kindCount == 17 ? 1 : 2;
    ASSERT_EQ(printer.pageCount(), total) << kindCount;
    EXPECT_EQ(containing(printer.pages[0], QStringLiteral("text 200,100 ")),
              QStringList{QStringLiteral("text 200,100 \"本店  ：  2007 年  12 月～ 2008 年  1 月の日別出勤集計表 1/ %1\" default 12pt")
                              .arg(total)});
    EXPECT_EQ(containing(printer.pages[0], QStringLiteral("text 150,740 ")),
              QStringList{QStringLiteral("text 150,740 \"勤務17\" default 9pt")});
    EXPECT_EQ(containing(printer.pages[0], QStringLiteral("text 381,740 ")), QStringList{QStringLiteral("text 381,740 \"2\" default 8pt")});
    EXPECT_EQ(containing(printer.pages[0], QStringLiteral("text 350,200 ")), QStringList{QStringLiteral("text 350,200 \" 21 \" default 12pt")});
    // The January period has 31 days, which puts the right edge at 1915, 50 units beyond that of a
    // 30-day month.
    EXPECT_EQ(containing(printer.pages[0], QStringLiteral("line 130,765-1915,765 6px")).size(), 1);
    if (total == 2) {
      EXPECT_EQ(containing(printer.pages[1], QStringLiteral("text 150,260 ")),
                QStringList{QStringLiteral("text 150,260 \"勤務18\" default 9pt")});
      EXPECT_EQ(containing(printer.pages[1], QStringLiteral("line 130,285-1915,285 6px")).size(), 1);
    }
  }
}

// The 25 rows include the heading row and the total, so 23 persons fill a page exactly. With 24
// the total alone moves to the second page.
TEST(EstimateTable, TwentyFiveGridRowsAPage) {
  Fixture f;
  for (int persons : {23, 24}) {
    const Schedule s = f.load(persons);
    shift::ScheduleEstimate estimate;
    // The drawing takes its figures from estimate, so this has to run first.
    estimate.recomputeAll(s, {});
    RecordingPrinter printer;
    auto surface = printer.begin(ui::Orientation::Landscape, QStringLiteral("test"));
    shift::drawEstimateTable(*surface, s, estimate);
    surface.reset();
    const int total = persons == 23 ? 1 : 2;
    ASSERT_EQ(printer.pageCount(), total) << persons;
    const QStringList& first = printer.pages[0];
    EXPECT_EQ(containing(first, QStringLiteral("text 200,100 ")),
              QStringList{QStringLiteral("text 200,100 \"本店  ：  2007 年  6 月の出勤時間と単純給料 1/ %1\" default 12pt").arg(total)});
    // The heading is aligned right against x 542, so its start is 542 less the measured width of
    // the text at 9pt.
    EXPECT_EQ(containing(first, QStringLiteral("\"労働時間\"")),
              QStringList{QStringLiteral("text %1,160 \"労働時間\" default 9pt")
                              .arg(ui::formatNumber(542 - print_support::recordedWidth(QStringLiteral("労働時間"),
                                                                                       ui::Font{QString(), 9}, 2000)))});
    const QStringList& last = printer.pages.back();
    // Rows start at 160 and are 30 apart. After the heading and 23 persons the total is at 160 +
    // 24 × 30 = 880; on a second page it takes the first row at 160, with no heading row repeated
    // above. The frame closes 25 below it.
    const QString totalY = persons == 23 ? QStringLiteral("880") : QStringLiteral("160");
    const QString bottom = persons == 23 ? QStringLiteral("905") : QStringLiteral("185");
    EXPECT_EQ(containing(last, QStringLiteral("\"合計\"")), QStringList{QStringLiteral("text 150,%1 \"合計\" default 9pt").arg(totalY)});
    EXPECT_EQ(containing(last, QStringLiteral("line 130,%1-1950,%1 6px").arg(bottom)).size(), 1) << persons;
  }
}

// Exactly eight characters stay in one piece, and a ninth starts a second. Empty text gives one
// empty piece, not an empty list.
TEST(PerEmployeeTable, TextPiecesOfEightCharacters) {
  struct Case {
    const char* text;
    QStringList pieces;
  } cases[] = {
      {"", {QString()}},
      {"あいうえおかきく", {QStringLiteral("あいうえおかきく")}},
      {"あいうえおかきくけ", {QStringLiteral("あいうえおかきく"), QStringLiteral("け")}},
  };
  for (const Case& c : cases) EXPECT_EQ(shift::textPieces(QString::fromUtf8(c.text)), c.pieces) << c.text;
}

// Lines are 100 units apart here, starting at 300, so the 37th is at 300 + 36 × 100 = 3900. A
// label is the name followed by brackets, empty for these employees, and the brackets count
// towards its length. The kind headings are repeated on the second page.
TEST(PerEmployeeTable, ThirtySevenLinesAPageAndLongLabelsTakeTwo) {
  Fixture f;
  for (int persons : {37, 38}) {
    const Schedule s = f.load(persons);
    shift::ScheduleCounts counts;
    counts.recountAll(s.period(), s.kindIndex());
    RecordingPrinter printer;
    auto surface = printer.begin(ui::Orientation::Landscape, QStringLiteral("test"));
    shift::drawPerEmployeeTable(*surface, s, counts, {});
    surface.reset();
    const int total = persons == 37 ? 1 : 2;
    ASSERT_EQ(printer.pageCount(), total);
    EXPECT_EQ(containing(printer.pages[0], QStringLiteral("text 300,40 ")),
              QStringList{QStringLiteral("text 300,40 \"本店  ：  2007 年  6 月の人別出勤集計表 1/ %1\" default 11pt").arg(total)});
    EXPECT_EQ(containing(printer.pages[0], QStringLiteral("\"社員37()\"")),
              QStringList{QStringLiteral("text 40,3900 \"社員37()\" default 8pt")});
    EXPECT_EQ(containing(printer.pages[0], QStringLiteral("line 30,3980-3400,3980 4px")).size(), 1);
    if (total == 2) {
      EXPECT_EQ(containing(printer.pages[1], QStringLiteral("\"社員38()\"")),
                QStringList{QStringLiteral("text 40,300 \"社員38()\" default 8pt")});
      EXPECT_EQ(containing(printer.pages[1], QStringLiteral("text 400,150 ")), QStringList{QStringLiteral("text 400,150 \"早\" default 8pt")});
    }
  }

  // A nine-character label: two lines, the counts on the second.
  files::EmployeeTable roster;
  // The roster is built by hand because the fixture's names are too short to wrap. Seven
  // characters and the two brackets make nine, so the closing bracket alone goes to the second
  // line at 400.
  files::EmployeeRecord e;
  e.id = 1;
  e.name = QStringLiteral("あいうえおかき");
  roster.employees.push_back(e);
  Schedule s = Schedule::load(f.folder, kDept, 2007, 6, 31, roster, threeKinds());
  ASSERT_TRUE(s.putKind(0, 1, 0));
  shift::ScheduleCounts counts;
  counts.recountAll(s.period(), s.kindIndex());
  RecordingPrinter printer;
  auto surface = printer.begin(ui::Orientation::Landscape, QStringLiteral("test"));
  shift::drawPerEmployeeTable(*surface, s, counts, {});
  surface.reset();
  const QStringList& page = printer.pages[0];
  EXPECT_EQ(containing(page, QStringLiteral("text 40,")),
            (QStringList{QStringLiteral("text 40,300 \"あいうえおかき(\" default 8pt"), QStringLiteral("text 40,400 \")\" default 8pt")}));
  EXPECT_EQ(containing(page, QStringLiteral("text 644,400 ")), QStringList{QStringLiteral("text 644,400 \"1\" default 8pt")});
}
