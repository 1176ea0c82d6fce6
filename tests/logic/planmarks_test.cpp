// Plans as half-hour marks (the part-timer chart) and hour marks (the weekly
// schedule), and back; the chart's write-back of edited rows only.
#include <gtest/gtest.h>

#include "test_support.h"

#include "shift/parttimechart.h"
#include "shift/schedule.h"
#include "shift/planmarks.h"
#include "ui/recordingprinter.h"

#include <QRegularExpression>

#include <string>
#include <tuple>

using namespace kotori;
using shift::DayPlan;
using shift::HalfHourMarks;
using shift::HourMarks;

namespace {

// Cells first..last (0-based, inclusive) of a half-hour row; "cell of h:m"
// is 2h + m/30.
template <class M>
M cells(std::initializer_list<std::pair<int, int>> runs) {
  M m{};
  for (auto [a, b] : runs)
    for (int c = a; c <= b; ++c) m[std::size_t(c)] = true;
  return m;
}

DayPlan onePart(int sh, int sm, int eh, int em) { return {sh, sm, 0, 0, 0, 0, eh, em}; }

}  // namespace

// Plan → half-hour marks, as the chart shows a day (1-based column c is cell
// c − 1 here).
TEST(HalfHourMarks, ShowsPlansAsHalfHours) {
  struct Case {
    const char* what;
    DayPlan plan;
    HalfHourMarks marks;
  };
  const Case cases[] = {
      {"no plan", {}, {}},
      {"9:15-17:45: the 9:00 cell to the 17:00 cell", onePart(9, 15, 17, 45), cells<HalfHourMarks>({{18, 34}})},
      {"two parts 9-12 and 13-17", {9, 0, 12, 0, 13, 0, 17, 0}, cells<HalfHourMarks>({{18, 23}, {26, 33}})},
      {"night 22:00-6:00: columns 45 to 60", onePart(22, 0, 6, 0), cells<HalfHourMarks>({{44, 59}})},
      {"exactly 24 hours shows nothing", onePart(9, 0, 9, 0), {}},
      {"past 12:00 of the next day is cut", onePart(20, 0, 14, 0), cells<HalfHourMarks>({{40, 71}})},
      {"end half an hour before the start: runs into the next day", onePart(9, 30, 9, 0), cells<HalfHourMarks>({{19, 65}})},
      {"a one-part plan with end and return at 12:00", {9, 0, 12, 0, 12, 0, 17, 0}, cells<HalfHourMarks>({{18, 33}})},
  };
  for (const Case& c : cases) EXPECT_EQ(shift::halfHourMarksOf(c.plan), c.marks) << c.what;
}

// Half-hour marks → plan, as the chart writes a row back.
TEST(HalfHourMarks, WritesMarksBackAsPlan) {
  struct Case {
    const char* what;
    HalfHourMarks marks;
    DayPlan plan;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"9:00 to 17:30", cells<HalfHourMarks>({{18, 34}}), onePart(9, 0, 17, 30)},
      {"two parts", cells<HalfHourMarks>({{18, 23}, {26, 33}}), {9, 0, 12, 0, 13, 0, 17, 0}},
      {"no empty cell between the parts merges them", cells<HalfHourMarks>({{18, 23}, {24, 33}}), onePart(9, 0, 17, 0)},
      {"night part: ends as clock time", cells<HalfHourMarks>({{44, 59}}), onePart(22, 0, 6, 0)},
      {"a run reaching column 72 ends at 12:00", cells<HalfHourMarks>({{40, 71}}), onePart(20, 0, 12, 0)},
      {"from the first cell", cells<HalfHourMarks>({{0, 3}}), onePart(0, 0, 2, 0)},
      {"a third run is dropped", cells<HalfHourMarks>({{2, 3}, {10, 11}, {20, 21}}), {1, 0, 2, 0, 5, 0, 6, 0}},
      {"second part after midnight", cells<HalfHourMarks>({{40, 45}, {50, 53}}), {20, 0, 23, 0, 1, 0, 3, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(shift::planOfHalfHourMarks(c.marks), c.plan) << c.what;
}

// A row whose first mark lies at 24:00 or later is the next day's plan.
TEST(HalfHourMarks, MarksFromMidnightOnGoToTheNextDay) {
  const auto stored = shift::storeHalfHourMarks(cells<HalfHourMarks>({{50, 55}}));  // 1:00-4:00 next day
  EXPECT_TRUE(stored.today.empty());
  ASSERT_TRUE(stored.nextDay.has_value());
  EXPECT_EQ(shift::planOfHalfHourMarks(*stored.nextDay), onePart(1, 0, 4, 0));

  // Into a day that already has a plan the marks are added to its own ...
  files::AttendanceDay next;
  shift::putPlan(next, onePart(9, 0, 17, 0));
  EXPECT_TRUE(shift::mergeHalfHourMarksInto(next, *stored.nextDay));
  EXPECT_EQ(shift::planOf(next), (DayPlan{1, 0, 4, 0, 9, 0, 17, 0}));
  // ... unless its plan is not what its marks show: then it stays.
  files::AttendanceDay odd;
  shift::putPlan(odd, onePart(9, 15, 17, 0));
  EXPECT_FALSE(shift::mergeHalfHourMarksInto(odd, *stored.nextDay));
  EXPECT_EQ(shift::planOf(odd), onePart(9, 15, 17, 0));
  // ... or when the two together would make a third part.
  files::AttendanceDay full;
  shift::putPlan(full, {9, 0, 12, 0, 13, 0, 17, 0});
  EXPECT_FALSE(shift::mergeHalfHourMarksInto(full, *stored.nextDay));
  EXPECT_EQ(shift::planOf(full), (DayPlan{9, 0, 12, 0, 13, 0, 17, 0}));
}

// Not only a row's first part: every part that begins at 24:00 or later goes
// to the next day; a part running over midnight stays on its own day.
TEST(HalfHourMarks, SecondPartFromMidnightOnGoesToTheNextDay) {
  struct Case {
    const char* what;
    HalfHourMarks marks;
    DayPlan today, next;
  };
  const Case cases[] = {
      {"19:30-20:30 and 25:30-26:30", cells<HalfHourMarks>({{39, 40}, {51, 52}}), onePart(19, 30, 20, 30),
       onePart(1, 30, 2, 30)},
      {"13:00-21:30 and 24:00-25:00", cells<HalfHourMarks>({{26, 42}, {48, 49}}), onePart(13, 0, 21, 30),
       onePart(0, 0, 1, 0)},
      {"22:00-2:00 and 3:00-4:00", cells<HalfHourMarks>({{44, 51}, {54, 55}}), onePart(22, 0, 2, 0),
       onePart(3, 0, 4, 0)},
      {"a third run stays dropped", cells<HalfHourMarks>({{18, 23}, {50, 51}, {60, 61}}), onePart(9, 0, 12, 0),
       onePart(1, 0, 2, 0)},
  };
  for (const Case& c : cases) {
    const auto stored = shift::storeHalfHourMarks(c.marks);
    EXPECT_EQ(stored.today, c.today) << c.what;
    ASSERT_TRUE(stored.nextDay.has_value()) << c.what;
    EXPECT_EQ(shift::planOfHalfHourMarks(*stored.nextDay), c.next) << c.what;
  }
  EXPECT_FALSE(shift::storeHalfHourMarks(cells<HalfHourMarks>({{44, 51}})).nextDay.has_value());
}

TEST(HourMarks, ShowsAndWritesWholeHours) {
  struct Case {
    const char* what;
    DayPlan plan;
    HourMarks marks;
    QString text;
  };
  // Hour column h is grid column h + 2.
  const Case cases[] = {
      {"9:30-17:30 shows 9..16", onePart(9, 30, 17, 30), cells<HourMarks>({{9, 16}}), QStringLiteral("9～17")},
      {"two parts", {9, 0, 12, 0, 13, 0, 17, 0}, cells<HourMarks>({{9, 11}, {13, 16}}), QStringLiteral("9～12 13～17")},
      {"night 20:00-4:00: columns 22 to 29", onePart(20, 0, 4, 0), cells<HourMarks>({{20, 27}}), QStringLiteral("20～4")},
      {"10 to 9 shows nothing", onePart(10, 0, 9, 0), {}, QStringLiteral("10～9")},
      {"no plan", {}, {}, QStringLiteral("0～0")},
      {"beyond 7:00 is cut", onePart(22, 0, 9, 0), cells<HourMarks>({{22, 30}}), QStringLiteral("22～9")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shift::hourMarksOf(c.plan), c.marks) << c.what;
    EXPECT_EQ(shift::hourTimesText(c.plan), c.text) << c.what;
  }
  struct Back {
    const char* what;
    HourMarks marks;
    DayPlan plan;
  };
  const Back backs[] = {
      {"9..16 is 9-17", cells<HourMarks>({{9, 16}}), onePart(9, 0, 17, 0)},
      {"filling the gap makes one part", cells<HourMarks>({{9, 16}}), onePart(9, 0, 17, 0)},
      {"night 20..27 is 20-4", cells<HourMarks>({{20, 27}}), onePart(20, 0, 4, 0)},
      {"from the first column", cells<HourMarks>({{0, 2}}), onePart(0, 0, 3, 0)},
      {"reaching the last column ends at 7", cells<HourMarks>({{22, 30}}), onePart(22, 0, 7, 0)},
      {"a third run is dropped", cells<HourMarks>({{1, 1}, {3, 3}, {5, 5}}), {1, 0, 2, 0, 3, 0, 4, 0}},
  };
  for (const Back& b : backs) EXPECT_EQ(shift::planOfHourMarks(b.marks), b.plan) << b.what;

  // Marks only in the next morning's 1:00 and 2:00 columns: Tuesday 1-3.
  const auto stored = shift::storeHourMarks(cells<HourMarks>({{25, 26}}));
  ASSERT_TRUE(stored.nextDay.has_value());
  EXPECT_EQ(shift::planOfHourMarks(*stored.nextDay), onePart(1, 0, 3, 0));
}

// ---- the chart over a period in memory

namespace {

struct ChartFixture : ::testing::Test {
  shift::Schedule schedule;
  pay::TimecardPeriod& period = schedule.periodForEditing();
  files::EmployeeTable& roster = schedule.rosterForEditing();

  void SetUp() override {
    // A period of three days, 1 to 3 June 2007, and three rows: 青木 with
    // stamps and a 9:15-17:45 plan on day 2, 井上 with a two-part day, and a
    // row of an employee no longer in the roster.
    for (int d = 1; d <= 3; ++d) period.days.push_back({2007, 6, d});
    for (const auto& [id, name] : {std::pair{1, "青木"}, std::pair{2, "井上"}}) {
      files::EmployeeRecord e;
      e.id = id;
      e.name = QString::fromUtf8(name);
      roster.employees.push_back(e);
    }
    for (std::int16_t id : {1, 2, 9}) {
      files::AttendanceRow r;
      r.employeeId = id;
      period.rows.push_back(r);
    }
    auto& a = period.rows[0].day(2);
    shift::putPlan(a, onePart(9, 15, 17, 45));
    a.clockInHour = 9;
    a.clockInMinute = 12;
    a.clockOutHour = 17;
    a.clockOutMinute = 51;
    shift::putPlan(period.rows[1].day(2), {9, 0, 12, 0, 13, 0, 17, 0});
    period.rows[2].day(2).clockInHour = 8;
  }
};

}  // namespace

TEST_F(ChartFixture, ViewingAndMovingChangesNothing) {
  schedule.setReflectsToTimecard(true);
  const auto before = period.rows;
  shift::PartTimeChart chart(schedule, 2);
  EXPECT_EQ(chart.caption(), QStringLiteral("時間出勤表 2007年 6月 2日"));
  EXPECT_EQ(chart.nameOf(2), QStringLiteral("名簿削除"));
  EXPECT_EQ(chart.totals()[18], 2);
  chart.moveTo(3, true);
  chart.moveTo(2, true);
  chart.moveTo(1, true);
  EXPECT_TRUE(chart.writeBack(true).ok());
  EXPECT_FALSE(chart.changed());
  EXPECT_EQ(period.rows, before);
}

TEST_F(ChartFixture, WritesBackOnlyEditedRows) {
  schedule.setReflectsToTimecard(true);
  shift::PartTimeChart chart(schedule, 2);
  // 井上: fill 12:00-13:00, so the two parts become one; a drag from the
  // lower right corner covers the same cells.
  chart.mark(1, 25, 1, 24, true);
  // A drag that changes nothing (青木's cells already marked) is no edit.
  chart.mark(0, 20, 0, 22, true);
  EXPECT_FALSE(chart.writeBackReplacesStamps());  // 井上's day holds no stamp
  const auto result = chart.writeBack(false);
  EXPECT_EQ(result.written, 1);
  EXPECT_TRUE(chart.changed());
  EXPECT_EQ(shift::planOf(period.rows[1].day(2)), onePart(9, 0, 17, 0));
  EXPECT_EQ(period.rows[1].day(2).clockInHour, 9);  // reflected into the stamps
  EXPECT_EQ(period.rows[1].day(2).clockOutHour, 17);
  // 青木 keeps minutes and stamps; the deleted employee's stamp stays.
  EXPECT_EQ(shift::planOf(period.rows[0].day(2)), onePart(9, 15, 17, 45));
  EXPECT_EQ(period.rows[0].day(2).clockInMinute, 12);
  EXPECT_EQ(period.rows[2].day(2).clockInHour, 8);
}

TEST_F(ChartFixture, ClearingARowAndNextDayParts) {
  shift::PartTimeChart chart(schedule, 2);
  chart.mark(0, 0, 0, 71, false);  // 青木 cleared (a right-button drag)
  chart.mark(2, 50, 2, 53, true);  // the deleted employee's row: 1:00-3:00 of day 3
  EXPECT_EQ(chart.moveTo(3, false).written, 2);
  EXPECT_TRUE(shift::planOf(period.rows[0].day(2)).empty());
  EXPECT_EQ(period.rows[0].day(2).clockInMinute, 12);  // not reflecting: stamps stay
  EXPECT_TRUE(shift::planOf(period.rows[2].day(2)).empty());
  EXPECT_EQ(shift::planOf(period.rows[2].day(3)), onePart(1, 0, 3, 0));
  // The chart now shows day 3 with that plan.
  EXPECT_EQ(chart.column(), 3);
  EXPECT_TRUE(chart.marks(2)[2]);

  // On the period's last day a next-day part has nowhere to go: refused.
  chart.mark(1, 60, 1, 61, true);
  const auto refused = chart.writeBack(false);
  EXPECT_EQ(refused.notMoved, QStringList{QStringLiteral("井上")});
  EXPECT_TRUE(shift::planOf(period.rows[1].day(3)).empty());
}

// One OK replaces stamps only on the days whose plan the visit changed: a
// day planned 9:00-18:00 and stamped 8:55/18:07 that gets only 25:30-26:30
// marked keeps its stamps, while the next day (also across the month end)
// takes the new plan's. Undo brings both days back.
TEST(ChartStamps, OnlyTheDaysWhosePlanChangedTakeNewStamps) {
  const struct {
    const char* what;
    pay::PeriodColumn shown, next;
  } cases[] = {{"3/10 to 3/11", {2008, 3, 10}, {2008, 3, 11}}, {"12/31 to 1/1", {2007, 12, 31}, {2008, 1, 1}}};
  for (const auto& c : cases) {
    for (const bool nextStamped : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (nextStamped ? ", next day stamped" : ", next day empty"));
      shift::Schedule schedule;
      pay::TimecardPeriod& period = schedule.periodForEditing();
      period.days = {c.shown, c.next};
      files::AttendanceRow row;
      row.employeeId = 1;
      files::AttendanceDay& shown = row.day(1);
      shown.kindId = 11;
      shift::putPlan(shown, onePart(9, 0, 18, 0));
      shown.clockInHour = 8;
      shown.clockInMinute = 55;
      shown.clockOutHour = 18;
      shown.clockOutMinute = 7;
      if (nextStamped) {
        row.day(2).clockInHour = 1;
        row.day(2).clockInMinute = 25;
      }
      period.rows = {row};
      schedule.setReflectsToTimecard(true);

      shift::PartTimeChart chart(schedule, 1);
      chart.mark(0, 51, 0, 52, true);  // 25:30-26:30
      EXPECT_EQ(chart.writeBackReplacesStamps(), nextStamped);
      EXPECT_EQ(chart.writeBack(true).written, 1);
      EXPECT_EQ(period.rows[0].day(1), row.day(1)) << "the shown day keeps its plan and stamps";
      const files::AttendanceDay& next = period.rows[0].day(2);
      EXPECT_EQ(shift::planOf(next), onePart(1, 30, 2, 30));
      EXPECT_EQ(std::make_tuple(next.clockInHour, next.clockInMinute, next.clockOutHour, next.clockOutMinute),
                std::make_tuple(1, 30, 2, 30));
      ASSERT_TRUE(schedule.undo());
      EXPECT_EQ(period.rows[0], row);
    }
  }
}

TEST_F(ChartFixture, OpensInsideThePeriod) {
  EXPECT_EQ(shift::PartTimeChart(schedule, 31).column(), 3);
  EXPECT_EQ(shift::PartTimeChart(schedule, 0).column(), 1);
  shift::PartTimeChart chart(schedule, 1);
  EXPECT_FALSE(chart.canGoBack());
  chart.moveTo(0, false);  // refused
  EXPECT_EQ(chart.column(), 1);
}

TEST(ChartScale, LabelsOfTheScale) {
  std::array<int, shift::kHalfHourCells> t{};
  auto s = shift::chartScale(t);
  EXPECT_EQ(s.peak, 0);
  EXPECT_EQ(s.floorText + s.middleText + s.peakText, QStringLiteral(" 0 0 0"));
  t[10] = 3;
  s = shift::chartScale(t);
  EXPECT_EQ(s.middleText, QStringLiteral(" 1.5"));
  t[11] = 4;
  EXPECT_EQ(shift::chartScale(t).middleText, QStringLiteral(" 2"));
}

// The head-count chart in its own upward scale: a bar per half hour with
// people, as high as its share of the peak, and the scale numbers beside it.
TEST(ChartScale, HeadCountChartDrawing) {
  std::array<int, shift::kHalfHourCells> t{};
  t[18] = 2;
  t[24] = 1;
  ui::RecordingPrinter printer;
  auto surface = printer.begin(ui::Orientation::Landscape, QStringLiteral("chart"));
  ASSERT_TRUE(surface);
  shift::drawHeadCountChart(*surface, t);
  ASSERT_EQ(printer.pageCount(), 1);
  const QStringList& l = printer.pages[0];
  EXPECT_TRUE(l.contains(QStringLiteral("units 2800x-1400")));
  EXPECT_TRUE(l.contains(QStringLiteral("origin -450,1100")));
  EXPECT_TRUE(l.filter(QRegularExpression(QStringLiteral("^fillBox 500,0 [0-9.]+x1000 #0000ff$"))).size() == 1);
  EXPECT_TRUE(l.filter(QRegularExpression(QStringLiteral("^fillBox 666\\.[0-9]+,0 [0-9.]+x500 #0000ff$"))).size() == 1);
  EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^fillBox .* #0000ff$"))).size(), shift::kHalfHourCells);
  EXPECT_FALSE(l.filter(QStringLiteral("\" 2\"")).isEmpty());
  EXPECT_FALSE(l.filter(QStringLiteral("\" 1\"")).isEmpty());
}
