// The sales analyses' period presets and counting over small synthetic months.
#include <gtest/gtest.h>

#include "analysis/aggregation.h"
#include "files/dailyreport.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::analysis;
using files::DailyReportMonth;
using files::DailySlip;

namespace {

// The children come after the lines so that calls without them can stop early. Guest counts and
// times are stored as floats in one value array indexed by field; slots not set here keep what
// DailySlip starts with.
DailySlip slip(int men, int women, int eh, int em, int xh, int xm, std::vector<files::SlipLine> lines = {},
               int boys = 0, int girls = 0) {
  DailySlip s;
  s.values[files::SlipMen] = float(men);
  s.values[files::SlipWomen] = float(women);
  s.values[files::SlipBoys] = float(boys);
  s.values[files::SlipGirls] = float(girls);
  s.values[files::SlipEntryHour] = float(eh);
  s.values[files::SlipEntryMinute] = float(em);
  s.values[files::SlipExitHour] = float(xh);
  s.values[files::SlipExitMinute] = float(xm);
  s.lines = std::move(lines);
  return s;
}

// Every day of a month: one slip ordering `quantity` of menu 5 at 12:00.
DailyReportMonth dailyMenu(int quantity, int slipsPerDay = 1) {
  // All 31 days are filled whatever the month, so the counting itself has to stop at the month's
  // real last day: June must give 30 slips, not 31. Each slip has one man and one woman from 12:00
  // to 13:00, which the traffic analysis sees as 2 guests in hour 12.
  DailyReportMonth m;
  for (int d = 1; d <= 31; ++d)
    for (int i = 0; i < slipsPerDay; ++i)
      m.day(d)->slips.push_back(slip(1, 1, 12, 0, 13, 0, {{5, std::int16_t(quantity)}}));
  return m;
}

// Sets the period alone. Weekday, time band and customer type keep their defaults, which let the
// slips of dailyMenu through.
CountConditions over(const QDate& a, const QDate& b) {
  CountConditions c;
  c.period = periodOf(a, b);
  return c;
}

// Each month of the period gets the same two pointers, so one synthetic month serves a period of
// any length. The caller's month objects have to outlive the counting. A period that walks no
// months gives an empty vector.
std::vector<MonthRecords> recordsOf(const Period& p, const DailyReportMonth* reports,
                                    const files::HourlySalesMonth* sales = nullptr) {
  std::vector<MonthRecords> out;
  for (const ScanMonth& s : monthsOfPeriod(p)) out.push_back({s, reports, sales});
  return out;
}

std::vector<QString> qs(std::initializer_list<const char*> l) {
  std::vector<QString> v;
  for (const char* s : l) v.push_back(QString::fromUtf8(s));
  return v;
}

}  // namespace

TEST(AnalysisPeriod, PresetsAtFixedTodays) {
  // LastMonth covers the whole previous month, while ThisMonth and ThisYear end on today. A today
  // of 1 June 2007 therefore gives a period of one day, and 1 January makes LastMonth step back
  // into the previous year.
  struct Case {
    PeriodOption option;
    QDate today;
    Period expected;
  } cases[] = {
      {PeriodOption::LastMonth, {2008, 3, 15}, {2008, 2, 1, 2008, 2, 29}},  // leap year
      {PeriodOption::LastMonth, {2007, 3, 15}, {2007, 2, 1, 2007, 2, 28}},
      {PeriodOption::LastMonth, {2007, 1, 1}, {2006, 12, 1, 2006, 12, 31}},  // January
      {PeriodOption::ThisMonth, {2007, 6, 1}, {2007, 6, 1, 2007, 6, 1}},     // the 1st
      {PeriodOption::ThisMonth, {2007, 6, 20}, {2007, 6, 1, 2007, 6, 20}},
      {PeriodOption::ThisYear, {2008, 2, 29}, {2008, 1, 1, 2008, 2, 29}},
      {PeriodOption::ThisYear, {2007, 1, 1}, {2007, 1, 1, 2007, 1, 1}},
  };
  for (const Case& c : cases) {
    const auto p = presetPeriod(c.option, c.today);
    // Has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(p) << c.today.toString().toStdString();
    EXPECT_EQ(*p, c.expected) << c.today.toString().toStdString() << " option " << int(c.option);
  }
  // Free has no preset dates, so the result is empty.
  EXPECT_FALSE(presetPeriod(PeriodOption::Free, {2007, 6, 1}));
}

TEST(AnalysisPeriod, MonthsOfThePeriod) {
  // A ScanMonth is year, month, first day and last day. Only the outer months are cut: November
  // starts on the 15th and March ends on the 10th, with full months between them, February 2008
  // having 29 days.
  EXPECT_EQ(monthsOfPeriod({2007, 11, 15, 2008, 3, 10}),
            (std::vector<ScanMonth>{{2007, 11, 15, 30}, {2007, 12, 1, 31}, {2008, 1, 1, 31},
                                    {2008, 2, 1, 29}, {2008, 3, 1, 10}}));
  EXPECT_TRUE(monthsOfPeriod({2008, 3, 1, 2008, 2, 1}).empty()) << "end month before the start month";
  EXPECT_TRUE(monthsOfPeriod({2008, 3, 1, 2007, 12, 1}).empty()) << "end year before the start year";
  // Within one month a reversed period still gives its month, with first day 20 after last day 10.
  // It holds no days, yet it later produces a month point, which WeekEdges checks.
  EXPECT_EQ(monthsOfPeriod({2007, 6, 20, 2007, 6, 10}), (std::vector<ScanMonth>{{2007, 6, 20, 10}}));
  // Years outside the dates' range walk nothing (no endless walk).
  EXPECT_TRUE(monthsOfPeriod({2007, 1, 1, 10000, 1, 1}).empty());
  // 30 February is not a date, so a period starting there walks nothing, although its end is
  // valid.
  EXPECT_TRUE(monthsOfPeriod({2007, 2, 30, 2007, 3, 1}).empty());
}

TEST(AnalysisPeriod, HeadCountBoxes) {
  struct Case {
    const char* typed;
    const char* shown;
    int value;
  } cases[] = {{"150", "100", 100}, {"-3", "0", 0}, {"1,2", "12", 12}, {"abc", "abc", 0}, {"2.5", "2.5", 2}};
  for (const Case& c : cases) {
    // The function corrects the text in place as well as returning the number, so each case needs
    // its own modifiable string. "150" becomes "100", "-3" becomes "0" and "1,2" loses its comma.
    // "abc" and "2.5" stay as typed but count as 0 and 2.
    QString t = QString::fromUtf8(c.typed);
    EXPECT_EQ(typedHeadCount(t), c.value) << c.typed;
    EXPECT_EQ(t, QString::fromUtf8(c.shown)) << c.typed;
  }
  // Band n covers the hours from 2(n-1) to 2n, so index 1 is 0 to 2 and index 13 is 24 to 26. The
  // list index is the number that timeBand takes.
  EXPECT_EQ(timeBandTexts().size(), 14);
  EXPECT_EQ(timeBandTexts()[1], QStringLiteral(" 0時～ 2時"));
  EXPECT_EQ(timeBandTexts()[13], QStringLiteral(" 24時～ 26時"));
}

TEST(AnalysisCounting, MondaysOfJune2007) {
  // 1 June 2007 is a Friday, so the Mondays are the 4th, 11th, 18th and 25th. With 3 portions a
  // day the total is 12. Days filtered out by weekday get no day point at all.
  CountConditions c = over({2007, 6, 1}, {2007, 6, 30});
  c.weekday = 2;  // 月曜日
  const DailyReportMonth m = dailyMenu(3);
  const AnalysisCounts r = countAnalysis(AnalysisKind::Menu, recordsOf(c.period, &m), c);
  EXPECT_EQ(r.days.labels, qs({"4日", "11日", "18日", "25日"}));
  EXPECT_EQ(r.days.valuesOf(5), (std::vector<std::int64_t>{3, 3, 3, 3}));
  EXPECT_EQ(r.totals[5], 12);
  EXPECT_EQ(r.months.labels, qs({"6月"}));
  EXPECT_EQ(r.months.valuesOf(5), (std::vector<std::int64_t>{12}));
  // Weeks still close on Sundays (the days after the last one form a week).
  EXPECT_EQ(r.weeks.labels, qs({"0週", "1週", "2週", "3週", "4週"}));
  // A Sunday starts a new week even though the filter skips it. The weeks are 1–2, 3–9, 10–16,
  // 17–23 and 24–30 June; the first has no Monday and stays as a 0.
  EXPECT_EQ(r.weeks.valuesOf(5), (std::vector<std::int64_t>{0, 3, 3, 3, 3}));
}

TEST(AnalysisCounting, PointsFrom15JuneTo3July) {
  const CountConditions c = over({2007, 6, 15}, {2007, 7, 3});
  const DailyReportMonth m = dailyMenu(1);
  files::HourlySalesMonth sales;
  // Sales are 100 in hour 12 of each day, so a sales figure divided by 100 is the number of days
  // it covers.
  for (int d = 1; d <= 31; ++d) sales.set(d, 12, 100);

  const AnalysisCounts menu = countAnalysis(AnalysisKind::Menu, recordsOf(c.period, &m), c);
  // The month appears in a day label only where the month changes inside the period. The first
  // point is plain "15日", while 1 July becomes "7月1日".
  EXPECT_EQ(menu.days.labels, qs({"15日", "16日", "17日", "18日", "19日", "20日", "21日", "22日", "23日", "24日",
                                  "25日", "26日", "27日", "28日", "29日", "30日", "7月1日", "2日", "3日"}));
  EXPECT_EQ(menu.weeks.labels, qs({"0週", "1週", "2週", "3週"}));
  EXPECT_EQ(menu.weeks.valuesOf(5), (std::vector<std::int64_t>{2, 7, 7, 3})) << "15–16, 17–23, 24–30, 1–3 July";
  EXPECT_EQ(menu.months.labels, qs({"6月", "7月"}));
  EXPECT_EQ(menu.months.valuesOf(5), (std::vector<std::int64_t>{16, 3}));

  const AnalysisCounts traffic = countAnalysis(AnalysisKind::Traffic, recordsOf(c.period, &m, &sales), c);
  // Traffic series are keyed by hour where menu series are keyed by menu id, hence 12 here and 5
  // above. The week borders match the menu's, with each value doubled.
  EXPECT_EQ(traffic.weeks.valuesOf(12), (std::vector<std::int64_t>{4, 14, 14, 6})) << "2 guests a day";
  EXPECT_EQ(traffic.salesWeeks.labels, qs({"0週", "1週", "2週", "3週"}));
  // Sales weeks run Monday to Sunday, unlike the guest weeks, which run Sunday to Saturday. The
  // same period is therefore cut differently: 3, 7, 7 and 2 days instead of 2, 7, 7 and 3.
  EXPECT_EQ(traffic.salesWeeks.valuesOf(12), (std::vector<double>{300, 700, 700, 200}))
      << "15–17, 18–24, 25 June–1 July, 2–3 July";
  EXPECT_EQ(traffic.salesDays.count(), 19);
  EXPECT_EQ(traffic.salesTotals[12], 1900);
  EXPECT_EQ(traffic.salesMonths.valuesOf(12), (std::vector<double>{1600, 300}));
}

TEST(AnalysisCounting, WeekEdges) {
  const DailyReportMonth m = dailyMenu(1);
  // Starting on a Sunday: no empty week first.
  CountConditions c = over({2007, 6, 17}, {2007, 6, 30});
  AnalysisCounts r = countAnalysis(AnalysisKind::Menu, recordsOf(c.period, &m), c);
  EXPECT_EQ(r.weeks.valuesOf(5), (std::vector<std::int64_t>{7, 7}));
  // Shorter than a week without a Sunday: one week.
  c = over({2007, 6, 18}, {2007, 6, 20});
  r = countAnalysis(AnalysisKind::Menu, recordsOf(c.period, &m), c);
  EXPECT_EQ(r.weeks.valuesOf(5), (std::vector<std::int64_t>{3}));
  // End before start: nothing at all.
  c = over({2007, 6, 20}, {2007, 5, 1});
  // No months are walked, so recordsOf is empty and no series gets a point. Reading the total of
  // an id that was never counted must still give 0.
  r = countAnalysis(AnalysisKind::Menu, recordsOf(c.period, &m), c);
  EXPECT_EQ(r.days.count() + r.weeks.count() + r.months.count(), 0);
  EXPECT_EQ(r.totals[5], 0);
  // Same month, end day before the start day: one empty month point.
  c.period = {2007, 6, 20, 2007, 6, 10};
  r = countAnalysis(AnalysisKind::Menu, recordsOf(c.period, &m), c);
  EXPECT_EQ(r.days.count(), 0);
  EXPECT_EQ(r.months.labels, qs({"6月"}));
  EXPECT_EQ(r.months.valuesOf(5), (std::vector<std::int64_t>{0}));
}

TEST(AnalysisCounting, AYearOf120SalesADayDoesNotOverflow) {
  const CountConditions c = over({2007, 1, 1}, {2008, 12, 31});
  const DailyReportMonth m = dailyMenu(1, 120);
  const AnalysisCounts r = countAnalysis(AnalysisKind::Menu, recordsOf(c.period, &m), c);
  // 2007 and 2008 have 365 + 366 = 731 days, so the total is 87,720, more than a 16-bit counter
  // can hold.
  EXPECT_EQ(r.totals[5], 731 * 120);
  EXPECT_EQ(r.months.at(5, 0), 31 * 120);
  // The cap limits the points of a series, not the counting: totals, weeks and months go on past
  // day 300. The 731 days make far fewer than 300 weeks, so the week values still add up to the
  // full total.
  EXPECT_EQ(r.days.count(), kMaxPoints) << "the day series keeps 300 points";
  EXPECT_EQ(r.months.count(), 24);
  std::int64_t weeks = 0;
  for (std::int64_t v : r.weeks.valuesOf(5)) weeks += v;
  EXPECT_EQ(weeks, 731 * 120) << "every day lies in one week";

  // No hourly sales are passed, so the guest counts come from the slips alone: 120 slips of 2
  // guests a day.
  const AnalysisCounts t = countAnalysis(AnalysisKind::Traffic, recordsOf(c.period, &m), c);
  EXPECT_EQ(t.totals[12], 731 * 240);
}

TEST(AnalysisCounting, EveryMenuIdCounts) {
  DailyReportMonth m;
  // Id 3001 stands on two lines of one slip, and both count: 2 + 1 = 3. 32767 is the largest
  // signed 16-bit number. The line with the negative id must not disturb the other counts.
  m.day(2)->slips.push_back(slip(1, 0, 12, 0, 13, 0, {{3001, 2}, {32767, 1}, {-4, 9}, {3001, 1}}));
  const CountConditions c = over({2007, 6, 1}, {2007, 6, 30});
  const AnalysisCounts r = countAnalysis(AnalysisKind::Menu, recordsOf(c.period, &m), c);
  EXPECT_EQ(r.totals[3001], 3);
  EXPECT_EQ(r.totals[32767], 1);
  // Points are indexed from 0, so day index 1 is 2 June. That Saturday still belongs to week 0,
  // which ends before Sunday the 3rd.
  EXPECT_EQ(r.days.at(3001, 1), 3);
  EXPECT_EQ(r.weeks.at(32767, 0), 1);
}

TEST(AnalysisCounting, TimeBands) {
  // A band includes its start and excludes its end: 1:59 is in band 1, 2:00 is already in band 2,
  // and 26:00 is outside band 13. Times after midnight run on as 24 and up.
  struct Case {
    int hour, minute, band;
    bool holds;
  } cases[] = {
      {0, 0, 1, true},    {1, 59, 1, true},  {2, 0, 1, false}, {2, 0, 2, true},
      {3, 59, 2, true},   {24, 30, 13, true}, {24, 30, 12, false}, {26, 0, 13, false},
  };
  for (const Case& k : cases) {
    CountConditions c;
    c.timeBand = k.band;
    // The exit time is 0:00 throughout, so the entry time alone decides. The last argument
    // switches the time band check on.
    EXPECT_EQ(slipMeets(slip(1, 0, k.hour, k.minute, 0, 0), c, true), k.holds)
        << k.hour << ":" << k.minute << " band " << k.band;
  }
  CountConditions c;
  c.timeBand = 1;
  EXPECT_TRUE(slipMeets(slip(1, 0, 5, 0, 0, 0), c, false)) << "the traffic analysis has no time band";
}

TEST(AnalysisCounting, CustomerTypes) {
  // Types 1 and 5 to 8 have a row on each side of their rule. Type 6 takes two men and a woman but
  // not one of each, while 7 and 8 fail once the other sex joins in.
  struct Case {
    int type, men, women, boys, girls;
    bool holds;
  } cases[] = {
      {1, 1, 0, 0, 0, true},  {1, 0, 2, 0, 0, false}, {2, 0, 1, 0, 0, true}, {3, 0, 0, 1, 0, true},
      {4, 0, 0, 0, 0, false}, {5, 1, 1, 2, 0, true},  {5, 2, 1, 0, 0, false}, {6, 2, 1, 0, 0, true},
      {6, 1, 1, 0, 0, false}, {7, 2, 0, 0, 0, true},  {7, 2, 1, 0, 0, false}, {8, 0, 3, 0, 0, true},
      {8, 1, 3, 0, 0, false},
  };
  for (const Case& k : cases) {
    CountConditions c;
    c.customerType = k.type;
    EXPECT_EQ(slipMeets(slip(k.men, k.women, 12, 0, 13, 0, {}, k.boys, k.girls), c, true), k.holds)
        << "type " << k.type << " " << k.men << k.women << k.boys << k.girls;
  }
  // 詳細設定: 男性 ピタ 0 and the others 以上 0 keeps the slips without men.
  CountConditions c;
  c.customerType = kDetailedCustomerType;
  c.headCountModes = {Exactly, AtLeast, AtLeast, AtLeast};
  EXPECT_TRUE(slipMeets(slip(0, 3, 12, 0, 13, 0, {}, 1), c, true));
  EXPECT_FALSE(slipMeets(slip(1, 3, 12, 0, 13, 0), c, true));
  // Counts and modes go by position: men, women, boys, girls. This asks for at least 2 men,
  // exactly 0 women, fewer than 1 boy and any number of girls. A slip must meet all four.
  c.headCounts = {2, 0, 1, 0};
  c.headCountModes = {AtLeast, Exactly, Below, AtLeast};
  EXPECT_TRUE(slipMeets(slip(3, 0, 12, 0, 13, 0), c, true));
  EXPECT_FALSE(slipMeets(slip(3, 0, 12, 0, 13, 0, {}, 1), c, true)) << "boys must be below 1";
  // With the defaults (each ピタ 0) only slips without guests pass.
  c = CountConditions{};
  c.customerType = kDetailedCustomerType;
  EXPECT_FALSE(slipMeets(slip(1, 0, 12, 0, 13, 0), c, true));
  EXPECT_TRUE(slipMeets(slip(0, 0, 12, 0, 13, 0), c, true));
}

TEST(AnalysisCounting, VisitorHours) {
  // Hours touched only briefly at either end are dropped. 18:30 to 20:03 leaves out hour 20, and
  // 18:57 to 19:03 leaves nothing, but the 10 minutes after 25:00 are enough to count. An exit
  // before the entry gives no hours.
  struct Case {
    int eh, em, xh, xm;
    std::vector<int> hours;
  } cases[] = {
      {18, 30, 20, 3, {18, 19}}, {18, 57, 20, 30, {19, 20}}, {18, 57, 19, 3, {}},
      {18, 10, 18, 40, {18}},    {23, 30, 25, 10, {23, 24, 25}}, {20, 0, 18, 0, {}},
      {0, 0, 0, 0, {}},          // no time typed: not a visitor of hour 0
      {0, 10, 1, 30, {0, 1}},    {29, 0, 35, 0, {29, 30}},  // hours beyond 30 are not kept
  };
  for (const Case& k : cases)
    EXPECT_EQ(hoursPresent(slip(1, 0, k.eh, k.em, k.xh, k.xm)), k.hours) << k.eh << ":" << k.em << "-" << k.xh << ":" << k.xm;

  // In a run: the untimed slip adds nothing; 23:30–25:10 keeps hours 24, 25.
  DailyReportMonth m;
  m.day(4)->slips = {slip(2, 1, 23, 30, 25, 10), slip(1, 1, 0, 0, 0, 0)};
  const CountConditions c = over({2007, 6, 1}, {2007, 6, 30});
  const AnalysisCounts r = countAnalysis(AnalysisKind::Traffic, recordsOf(c.period, &m), c);
  // Hour 0 stays at 0 for two reasons: the untimed slip is no visitor, and hour 24 is kept as 24
  // instead of wrapping round.
  EXPECT_EQ(r.totals[0], 0);
  EXPECT_EQ(r.totals[23], 3);
  EXPECT_EQ(r.totals[25], 3);
  EXPECT_EQ(r.days.at(25, 3), 3);
}

TEST(AnalysisCounting, MonthFilesUnderBothNamesAndMissing) {
  QTemporaryDir dir;
  files::DataFolder folder(dir.path());
  const QString store = QStringLiteral("駅前店");
  ASSERT_TRUE(folder.ensureDeptFolder(store));
  // May under the first name, June under the older name, July missing,
  // August damaged.
  ASSERT_TRUE(files::writeDailyReportMonth(files::dailyReportPath(folder, store, 2007, 5), dailyMenu(1)));
  ASSERT_TRUE(files::writeDailyReportMonth(files::olderDailyReportPath(folder, store, 2007, 6), dailyMenu(2)));
  {
    // The inner block closes the file at its end, so the damaged content is on disk before
    // countPeriod reads it.
    QFile f(files::dailyReportPath(folder, store, 2007, 8));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\r\n");
  }
  files::HourlySalesMonth sales;
  sales.set(3, 9, 1500);
  ASSERT_TRUE(files::writeHourlySales(files::hourlySalesPath(folder, store, 2007, 6), sales));

  const CountConditions c = over({2007, 5, 1}, {2007, 8, 31});
  PeriodRead read;
  const AnalysisCounts r = countPeriod(folder, store, AnalysisKind::Menu, c, &read);
  // All four months count as read, including the one without a file and the damaged one. Both
  // contribute zeros, but only August is listed as damaged.
  EXPECT_EQ(read.monthsRead, 4);
  // May has 31 days of 1 portion and June 30 days of 2, although the files hold 31 days each.
  EXPECT_EQ(r.months.valuesOf(5), (std::vector<std::int64_t>{31, 60, 0, 0}));
  EXPECT_EQ(r.days.count(), 123) << "a missing month still has its day points";
  EXPECT_EQ(read.damagedFiles.size(), 1);

  const AnalysisCounts t = countPeriod(folder, store, AnalysisKind::Traffic, c);
  EXPECT_EQ(t.salesTotals[9], 1500);
  EXPECT_EQ(t.salesDays.count(), 123);
  // The 31 days of May come first, and 3 June is index 2 within its month, so the sale lands at
  // index 33. Months without a sales file still take up their day points.
  EXPECT_EQ(t.salesDays.at(9, 31 + 2), 1500);
}
