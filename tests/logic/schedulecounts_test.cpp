// The schedule's head counts and its planned hours and pay estimate: the
// counting rules, the hours a plan covers, the estimate's figures, and that a
// recount of one edited cell always equals a full recount.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/attendance.h"
#include "shift/schedule.h"
#include "shift/schedulecounts.h"
#include "shift/scheduleestimate.h"

#include <QDir>
#include <QTemporaryDir>

#include <random>

using namespace kotori;
using files::AttendanceDay;
using files::AttendanceRow;
using shift::Schedule;
using shift::ScheduleCounts;
using shift::ScheduleEstimate;

namespace {

const QString kDept = QStringLiteral("本店");

// The eight times are hour and minute pairs: start, leaving for an outing, return, end. A plan
// without an outing leaves the middle four at 0, so {9, 0, 0, 0, 0, 0, 17, 0} is 9:00-17:00. An
// empty abbreviation still gives a non-empty name, because the suffix is always added.
files::WorkKind kind(std::int32_t id, const char* abbrev, std::array<std::int16_t, 8> t) {
  files::WorkKind k;
  k.id = id;
  k.name = QString::fromUtf8(abbrev) + QStringLiteral("番");
  k.abbrev = QString::fromUtf8(abbrev);
  for (int i = 0; i < 8; ++i) k.times[std::size_t(i)] = t[std::size_t(i)];
  return k;
}

// The times go in through setPlanTimes and not through the kind, so a test can pair any id, even 0
// or one missing from the kind list, with any times.
AttendanceDay plan(std::int32_t kindId, std::array<std::int16_t, 8> t) {
  AttendanceDay d;
  d.kindId = kindId;
  shift::setPlanTimes(d, t);
  return d;
}

// Bit h stands for the hour from h:00 to h:59, so bits 22 and 23 give {22, 23}. Bits 24 and up are
// not looked at. The result is ascending, which the expected lists must match.
std::vector<int> hoursOf(std::uint32_t bits) {
  std::vector<int> out;
  for (int h = 0; h < 24; ++h)
    if (bits & (1u << h)) out.push_back(h);
  return out;
}
// Gives an empty list when `to` is below `from`.
std::vector<int> range(int from, int to) {  // from..to inclusive
  std::vector<int> out;
  for (int h = from; h <= to; ++h) out.push_back(h);
  return out;
}
// Appends without sorting or removing duplicates, so pass the earlier range first and keep the two
// apart; otherwise the result cannot equal what hoursOf returns.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A period of `columns` days of June 2007 with `rows` empty rows.
pay::TimecardPeriod period(int rows, int columns) {
  // Days are pushed in order from the 1st, so column c, counted from 1, is c June. The dates are
  // not checked, so `columns` must stay within 30.
  pay::TimecardPeriod p;
  for (int d = 1; d <= columns; ++d) p.days.push_back({2007, 6, d});
  p.rows.assign(std::size_t(rows), AttendanceRow{});
  return p;
}

// PayType keeps its default, which the estimate treats as hourly. The wage holds from the start of
// 2000, well before the months tested, and allowance 0 is the transport money.
files::EmployeeRecord hourly(std::int32_t id, float wage) {
  files::EmployeeRecord e;
  e.id = id;
  e.name = QStringLiteral("青木");
  e.wages.push_back({2000, 1, 1, wage});
  e.allowances[0] = QStringLiteral("500");
  return e;
}

// The bands start at 3, 6, 9, 18 and 22 o'clock. The last one runs past midnight until 3:00, so a
// 22:00-6:00 shift has five hours in band 4 and three in band 0.
files::TimeBandSettings defaultBands() {
  files::TimeBandSettings s;
  const std::int16_t starts[5] = {3, 6, 9, 18, 22};
  for (std::size_t b = 0; b < 5; ++b) s.bandStartHours[b] = starts[b];
  return s;
}

}  // namespace

// ---- counting ---------------------------------------------------------------------

TEST(ScheduleCounts, HoursAPlanCovers) {
  // An hour counts once any planned minute falls in it: an end at 17:30 adds hour 17, an end at
  // 17:00 does not, and a start at 9:45 still counts hour 9.
  const struct {
    const char* what;
    std::array<std::int16_t, 8> times;
    std::vector<int> hours;
  } cases[] = {
      {"9:00-17:00", {9, 0, 0, 0, 0, 0, 17, 0}, range(9, 16)},
      {"9:00-17:30", {9, 0, 0, 0, 0, 0, 17, 30}, range(9, 17)},
      {"start 9:45", {9, 45, 0, 0, 0, 0, 12, 0}, range(9, 11)},
      {"22:00-2:00 stops at midnight", {22, 0, 0, 0, 0, 0, 2, 0}, {22, 23}},
      {"0:30-3:00", {0, 30, 0, 0, 0, 0, 3, 0}, range(0, 2)},
      {"9:00-9:00", {9, 0, 0, 0, 0, 0, 9, 0}, {}},
      {"9-12 and 13-18", {9, 0, 12, 0, 13, 0, 18, 0}, join(range(9, 11), range(13, 17))},
      {"12:00 end with 12:00 return: one piece", {9, 0, 12, 0, 12, 0, 18, 0}, range(9, 17)},
      {"pieces sharing an hour count it once", {9, 0, 12, 30, 12, 45, 17, 0}, range(9, 16)},
      {"nothing planned", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(hoursOf(shift::coveredHours(plan(0, c.times))), c.hours) << c.what;
}

TEST(ScheduleCounts, CountingRules) {
  files::WorkKindList list;
  // Ids 11 to 14 sit at positions 0 to 3. Cells store ids, while the choices and count lookups
  // below use positions, so reordering this list changes the expected tables.
  list.kinds = {kind(11, "早", {9, 0, 0, 0, 0, 0, 17, 0}), kind(12, "遅", {13, 0, 0, 0, 0, 0, 22, 0}),
                kind(13, "中", {}), kind(14, "休", {})};
  const shift::KindIndex kinds(list);
  pay::TimecardPeriod p = period(3, 3);
  const AttendanceDay early = plan(11, {9, 0, 0, 0, 0, 0, 17, 0});
  const AttendanceDay late = plan(12, {13, 0, 0, 0, 0, 0, 22, 0});
  const AttendanceDay off = plan(14, {});
  const AttendanceDay help = plan(0, {10, 0, 0, 0, 0, 0, 12, 0});
  // Id 77 is not in the list, so this stands for a plan whose kind was deleted after it was
  // entered.
  const AttendanceDay deleted = plan(77, {10, 0, 0, 0, 0, 0, 11, 0});
  p.rows[0].day(1) = early, p.rows[0].day(2) = early, p.rows[0].day(3) = off;
  p.rows[1].day(1) = late, p.rows[1].day(2) = help, p.rows[1].day(3) = deleted;
  p.rows[2].day(2) = early, p.rows[2].day(3) = late;
  // A Help day is one with planned times whose kind id is not found in the list. That covers id 0
  // and a deleted id alike.
  EXPECT_TRUE(shift::isHelpDay(help, kinds));
  EXPECT_TRUE(shift::isHelpDay(deleted, kinds));
  EXPECT_FALSE(shift::isHelpDay(early, kinds));
  EXPECT_FALSE(shift::isHelpDay(plan(0, {0, 0, 0, 30, 0, 0, 0, 0}), kinds)) << "the first part's end minute alone";

  ScheduleCounts counts;
  // The choices must be set before recountAll, which counts for the kinds chosen at that moment.
  // Choosing the same kind twice is allowed, and both columns then show the same figure.
  counts.choices.personKinds = {0, 0};           // both columns 早
  counts.choices.summaryKinds = {0, 1, 3, 0};    // 早, 遅, 休, 早
  counts.recountAll(p, kinds);
  // The last figure of each row is the total of days with a listed kind. Row 0 gives 3 because the
  // day off counts too; row 1 gives 1 because its Help day and deleted kind do not.
  const int person[3][3] = {{2, 2, 3}, {0, 0, 1}, {1, 1, 2}};
  // One line per day: the four chosen kinds, then the total. Day 2 has two early plans and a Help
  // day, so its total is 2, not 3.
  const int day[3][5] = {{1, 1, 0, 1, 2}, {2, 0, 0, 2, 2}, {0, 1, 1, 0, 2}};
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 3; ++s) EXPECT_EQ(counts.personCount(r, s), person[r][s]) << r << " " << s;
  for (int c = 1; c <= 3; ++c)
    for (int s = 0; s < 5; ++s) EXPECT_EQ(counts.dayCount(c, s), day[c - 1][s]) << c << " " << s;
  // 日別集計表 and 従業員別集計表.
  const int kindDay[4][3] = {{1, 2, 0}, {1, 0, 1}, {0, 0, 0}, {0, 0, 1}};
  // These tables cover every kind in the list whatever the choices are, so the kind nobody has
  // been given shows zeros.
  for (int k = 0; k < 4; ++k)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(counts.kindDayCount(k, c), kindDay[k][c - 1]) << k << " " << c;
  const int kindPerson[3][4] = {{2, 0, 0, 1}, {0, 1, 0, 0}, {1, 1, 0, 0}};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(counts.kindPersonCount(r, k), kindPerson[r][k]) << r << " " << k;
  // Hours count every plan, Help and deleted kinds included.
  EXPECT_EQ(counts.hourCount(10, 2), 3);  // early twice and the Help day
  // The Help day ends at 12:00 sharp, so only the two early plans are left in hour 12.
  EXPECT_EQ(counts.hourCount(12, 2), 2);
  EXPECT_EQ(counts.hourCount(10, 3), 1);  // the deleted kind
  EXPECT_EQ(counts.hourCount(13, 3), 1);
  EXPECT_EQ(counts.hourCount(21, 1), 1);
  // The total of an hour is its sum over all columns of the period.
  for (int h = 0; h < 24; ++h) {
    int sum = 0;
    for (int c = 1; c <= 3; ++c) sum += counts.hourCount(h, c);
    EXPECT_EQ(counts.hourTotal(h), sum) << h;
  }

  // A new choice for a column or a row recounts it alone.
  counts.choices.personKinds[1] = 1;
  counts.recountPersonColumn(p, kinds, 1);
  counts.choices.summaryKinds[3] = 1;
  counts.recountSummaryRow(p, kinds, 3);
  // The fresh object needs the same choices, since equal counts can only be expected for equal
  // choices.
  ScheduleCounts fresh;
  fresh.choices = counts.choices;
  fresh.recountAll(p, kinds);
  EXPECT_EQ(counts, fresh);
  // Column 1 now counts position 1, the late kind, which row 1 has on day 1 only.
  EXPECT_EQ(counts.personCount(1, 1), 1);
  EXPECT_EQ(counts.dayCount(3, 3), 1);
}

TEST(ScheduleCounts, NextCountedKindAndTitles) {
  files::WorkKindList list;
  // Position 2 has no abbreviation and is there to be skipped. The list is longer than 50 to show
  // that the cycle ends at position 49.
  for (int i = 0; i < 52; ++i) list.kinds.push_back(kind(100 + i, i == 2 ? "" : "x", {}));
  // From 1 the next is 3, past the kind without an abbreviation. From 49 it wraps to 0, and a
  // current position beyond that, such as 51, also goes to 0.
  const struct {
    int current, next;
  } cases[] = {{0, 1}, {1, 3}, {48, 49}, {49, 0}, {51, 0}};
  for (const auto& c : cases) EXPECT_EQ(shift::nextCountedKind(list, c.current), c.next) << c.current;

  files::EmploymentFormList forms;
  forms.forms = {{5, QStringLiteral("パート"), QStringLiteral("パ")}};
  files::EmployeeRecord e = hourly(1, 1000);
  // The title shows the abbreviation of the employment form with this id. An id not in the list,
  // like 6 below, leaves the brackets empty, and a null employee gives the text for someone
  // deleted from the roster.
  e.choices[files::EmploymentFormId] = 5;
  EXPECT_EQ(shift::personTitle(&e, forms), QStringLiteral("青木(パ)"));
  e.choices[files::EmploymentFormId] = 6;
  EXPECT_EQ(shift::personTitle(&e, forms), QStringLiteral("青木()"));
  EXPECT_EQ(shift::personTitle(nullptr, forms), QStringLiteral("名簿削除"));
}

// Random one-cell edits, each followed by a one-cell refresh, leave exactly
// what a full recount and a full estimate give.
TEST(ScheduleCounts, OneCellRefreshEqualsFullRecount) {
  QTemporaryDir base;
  const files::DataFolder folder(base.path());
  QDir().mkpath(folder.deptFolder(kDept));
  files::EmployeeTable roster;
  for (int i = 1; i <= 40; ++i) {
    files::EmployeeRecord e = hourly(i, 900 + 10 * i);
    // Spreads the employees over the three pay types: 0 hourly, 1 monthly, 2 daily. Wage texts for
    // all of them are filled in so that each type has something to compute from.
    e.params[files::PayType] = i % 3;
    e.text(files::MonthlyWage) = QStringLiteral("200000");
    e.text(files::DailyWage) = QStringLiteral("8000");
    e.allowances[2] = QStringLiteral("1,000");
    roster.employees.push_back(e);
  }
  files::WorkKindList list;
  // The kinds are picked for their edges: a split shift, one that crosses midnight, one without
  // times, and one without an abbreviation whose pieces begin and end within an hour.
  list.kinds = {kind(11, "早", {9, 0, 0, 0, 0, 0, 17, 0}),    kind(12, "遅", {13, 0, 0, 0, 0, 0, 22, 30}),
                kind(13, "分", {9, 0, 12, 0, 13, 0, 18, 0}),   kind(14, "夜", {22, 0, 0, 0, 0, 0, 6, 0}),
                kind(15, "休", {}),                            kind(16, "", {10, 15, 11, 0, 11, 45, 15, 5})};
  Schedule s = Schedule::load(folder, kDept, 2007, 6, 20, roster, list);
  ASSERT_EQ(s.rowCount(), 40);
  ScheduleEstimate::Settings settings;
  settings.bands = defaultBands();
  settings.bands.bandPremiums[3] = 25;
  settings.timeRounding = 1;

  ScheduleCounts counts;
  counts.choices.personKinds = {1, 3};
  // The one-cell refreshes below only adjust existing figures, so both objects must start from a
  // full computation of the same schedule.
  counts.recountAll(s.period(), s.kindIndex());
  ScheduleEstimate estimate;
  estimate.recomputeAll(s, settings);

  // The fixed seed makes mt19937 repeat the same edits on each run, so a failing step number can
  // be reproduced. Adding or moving an rng() call changes every edit after it.
  std::mt19937 rng(20070621);
  for (int step = 0; step < 400; ++step) {
    // Rows start at 0 and columns at 1, hence the added 1.
    const int r = int(rng() % 40), c = 1 + int(rng() % std::uint32_t(s.columnCount()));
    switch (rng() % 4) {
      case 0: s.putKind(r, c, int(rng() % 8)); break;  // 6 and 7: positions without a kind
      case 1: s.erase(r, c); break;
      case 2: s.eraseNow(r, c); break;
      case 3: s.cycleKind(r, c, s.cell(r, c).kindId); break;
    }
    // The refresh must follow each edit before the next one, because it is told only this cell and
    // would miss a change made elsewhere.
    counts.recountCell(s.period(), s.kindIndex(), r, c);
    // An edit can change only the pay of its own row, so recomputing that row has to be enough for
    // the whole estimate to match at the end.
    estimate.recomputeRow(s, settings, r);
    // A full recount every 50 steps narrows down where the counts first went wrong. The last of
    // these is at step 350, so the comparison after the loop covers the remaining edits.
    if (step % 50 == 0) {
      ScheduleCounts full;
      full.choices = counts.choices;
      full.recountAll(s.period(), s.kindIndex());
      ASSERT_EQ(counts, full) << "after step " << step;
    }
  }
  ScheduleCounts full;
  full.choices = counts.choices;
  full.recountAll(s.period(), s.kindIndex());
  EXPECT_EQ(counts, full);
  // The estimate is compared only here, after all 400 edits, so a mismatch does not tell which
  // step caused it.
  ScheduleEstimate fullEstimate;
  fullEstimate.recomputeAll(s, settings);
  EXPECT_EQ(estimate, fullEstimate);
}

// ---- the estimate -------------------------------------------------------------------

TEST(ScheduleEstimate, HoursText) {
  // Minutes become hours rounded to two decimals, with trailing zeros dropped: 10 / 60 = 0.1667
  // gives "0.17", and 90 gives "1.5".
  const struct {
    int minutes;
    const char* text;
  } cases[] = {{0, "0"}, {420, "7"}, {525, "8.75"}, {10, "0.17"}, {20, "0.33"}, {90, "1.5"}, {1, "0.02"}, {-90, "-1.5"}};
  for (const auto& c : cases) EXPECT_EQ(shift::hoursText(c.minutes), QString::fromLatin1(c.text)) << c.minutes;
  // The derived wage is pay divided by hours: 8500 / 8.75 = 971.4, shown as 971. No pay leaves the
  // text empty, while pay without any hours gives a dash instead of a division by zero.
  EXPECT_EQ(shift::derivedWageText(pay::Decimal::whole(8500), 525), QStringLiteral("971"));
  EXPECT_EQ(shift::derivedWageText(pay::Decimal::whole(0), 525), QString());
  EXPECT_EQ(shift::derivedWageText(pay::Decimal::whole(250000), 0), QStringLiteral("-"));
}

// One hourly employee (1,000 yen, transport 500), one kind put into Monday
// 4 June 2007 (an ordinary day).
TEST(ScheduleEstimate, HourlyEstimateOracles) {
  // Worked for the first case: 5 h at 1250 plus 3 h at 1000 is 9250, and 9250 / 8 = 1156.25 shows
  // as 1156. With quarter hours the start moves up and the end down for pay only; the work column
  // keeps the real 8.75 h. A day whose paid time rounds to nothing still counts as a day but earns
  // no transport.
  const struct {
    const char* what;
    std::array<std::int16_t, 8> times;
    int roundingMode;
    int premiumSlot, premium;  // a band premium (mode B, percent)
    const char *work, *outing, *net, *days, *wage, *base, *transport;
  } cases[] = {
      {"22:00-6:00: 5 h in band 4 (25 %), 3 h in band 0", {22, 0, 0, 0, 0, 0, 6, 0}, 0, 3, 25,
       "8", "0", "8", "1", "1156", "9250", "500"},
      {"17:00-20:00, band 3 at 25 %", {17, 0, 0, 0, 0, 0, 20, 0}, 0, 2, 25, "3", "0", "3", "1", "1167", "3500", "500"},
      {"9-12 and 13-17: the outing is not paid", {9, 0, 12, 0, 13, 0, 17, 0}, 0, 0, 0,
       "7", "1", "6", "1", "1000", "7000", "500"},
      {"quarter hours: 9:05-17:50 paid as 9:15-17:45", {9, 5, 0, 0, 0, 0, 17, 50}, 1, 0, 0,
       "8.75", "0", "8.75", "1", "971", "8500", "500"},
      {"quarter hours: 10:00-10:10 is not paid", {10, 0, 0, 0, 0, 0, 10, 10}, 1, 0, 0,
       "0.17", "0", "0.17", "1", "", "0", "0"},
  };
  QTemporaryDir base;
  const files::DataFolder folder(base.path());
  files::EmployeeTable roster;
  roster.employees = {hourly(1, 1000)};
  for (const auto& c : cases) {
    files::WorkKindList list;
    list.kinds = {kind(11, "早", c.times)};
    Schedule s = Schedule::load(folder, kDept, 2007, 6, 31, roster, list);
    // The expected pay holds for an ordinary day only, so stop here if the 4th carries a mark.
    ASSERT_EQ(s.markOf(4), 0);
    s.putKind(0, 4, 0);
    ScheduleEstimate::Settings settings;
    settings.bands = defaultBands();
    // Slot 0 belongs to band 1, so slot 3 is the band from 22:00 and slot 2 the one from 18:00.
    // Cases without a premium just write 0 to slot 0.
    settings.bands.bandPremiums[std::size_t(c.premiumSlot)] = std::int16_t(c.premium);
    settings.timeRounding = std::int16_t(c.roundingMode);
    ScheduleEstimate e;
    e.recomputeAll(s, settings);
    const char* expected[] = {c.work, c.outing, c.net, c.days, c.wage, c.base, c.transport, "0"};
    // Column 0 is the person's title and is not checked here. The title list starts at column 1,
    // hence the shifted index.
    for (int col = 1; col <= 8; ++col)
      EXPECT_EQ(e.cellText(0, col), QString::fromUtf8(expected[col - 1])) << c.what << ", " << shift::estimateTitles()[std::size_t(col - 1)].toStdString();
  }
}

TEST(ScheduleEstimate, WageTypesWageChangesDeletedEmployeesAndTotals) {
  QTemporaryDir base;
  const files::DataFolder folder(base.path());
  // The department folder has to exist before the month file can be written into it.
  QDir().mkpath(folder.deptFolder(kDept));
  // Row of employee 99, who is no longer in the roster, planned 9-17 on the 4th.
  files::AttendanceMonth june;
  june.rows.resize(1);
  june.rows[0].employeeId = 99;
  shift::setPlanTimes(june.rows[0].day(4), {9, 0, 0, 0, 0, 0, 17, 0});
  // The month in the file name has no leading zero. Load must find this file, or the row of
  // employee 99 would be missing and the row count below would fail.
  ASSERT_TRUE(files::writeAttendanceMonth(folder.deptFile(kDept, QStringLiteral("sif20076.dat")), june).ok);

  files::EmployeeRecord raised = hourly(1, 1000);
  // The raise falls between the two planned days, the 4th and the 18th, so each is paid at its own
  // wage.
  raised.wages.push_back({2007, 6, 15, 1200});
  files::EmployeeRecord monthly = hourly(2, 0);
  monthly.params[files::PayType] = 1;
  monthly.text(files::MonthlyWage) = QStringLiteral("250,000");
  // Allowances 1 and 3 add up to the 5000 expected under others; allowance 0, set by hourly(),
  // stays separate as transport.
  monthly.allowances[1] = QStringLiteral("3000");
  monthly.allowances[3] = QStringLiteral("2000");
  files::EmployeeRecord daily = hourly(3, 0);
  daily.params[files::PayType] = 2;
  daily.text(files::DailyWage) = QStringLiteral("8000");
  // Same pay as the monthly employee but with no planned days, to show that monthly pay and
  // allowances do not depend on the plan.
  files::EmployeeRecord idle = monthly;
  idle.id = 4;
  files::EmployeeTable roster;
  roster.employees = {raised, monthly, daily, idle};
  files::WorkKindList list;
  list.kinds = {kind(11, "早", {9, 0, 0, 0, 0, 0, 17, 0})};
  Schedule s = Schedule::load(folder, kDept, 2007, 6, 31, roster, list);
  ASSERT_EQ(s.rowCount(), 5);  // 99, then 1, 2, 3, 4
  // Row 0 keeps the single day read from the file, and row 4 is left empty on purpose.
  for (int r : {1, 2, 3}) {
    s.putKind(r, 4, 0);
    s.putKind(r, 18, 0);
  }
  ScheduleEstimate::Settings settings;
  settings.bands = defaultBands();
  ScheduleEstimate e;
  e.recomputeAll(s, settings);
  // Transport is paid per day for hourly and daily staff (2 x 500 = 1000) but once for monthly
  // staff. The wage is base over hours: 250000 / 16 = 15625. The deleted employee keeps hours and
  // days but has no pay.
  const struct {
    int row;
    const char *title, *work, *days, *wage, *base, *transport, *others;
  } rows[] = {
      {0, "名簿削除", "8", "1", "", "0", "0", "0"},
      {1, "青木()", "16", "2", "1100", "17600", "1000", "0"},  // 8000 before the 15th, 9600 after
      {2, "青木()", "16", "2", "15625", "250000", "500", "5000"},
      {3, "青木()", "16", "2", "1000", "16000", "1000", "0"},
      {4, "青木()", "0", "0", "-", "250000", "500", "5000"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(e.cellText(r.row, 0), QString::fromUtf8(r.title)) << r.row;
    EXPECT_EQ(e.cellText(r.row, 1), QString::fromUtf8(r.work)) << r.row;
    EXPECT_EQ(e.cellText(r.row, 4), QString::fromUtf8(r.days)) << r.row;
    EXPECT_EQ(e.cellText(r.row, 5), QString::fromUtf8(r.wage)) << r.row;
    EXPECT_EQ(e.cellText(r.row, 6), QString::fromUtf8(r.base)) << r.row;
    EXPECT_EQ(e.cellText(r.row, 7), QString::fromUtf8(r.transport)) << r.row;
    EXPECT_EQ(e.cellText(r.row, 8), QString::fromUtf8(r.others)) << r.row;
  }
  // The row after the last person holds the sums, for example 8 + 3 x 16 = 56 hours and 17600 +
  // 250000 + 16000 + 250000 = 533600. Wages are not summed, so that cell stays empty.
  const char* totals[] = {"合計", "56", "0", "56", "7", "", "533600", "3000", "10000"};
  for (int col = 0; col <= 8; ++col) EXPECT_EQ(e.cellText(5, col), QString::fromUtf8(totals[col])) << col;
  // A row beyond the totals gives an empty text.
  EXPECT_EQ(e.cellText(6, 0), QString());
}
