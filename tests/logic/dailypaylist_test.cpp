// The daily pay list: each employee's day is the pay engine's day, open
// shifts count up to the clock's present moment, the list is grouped by
// employment form, the print breaks its pages at 27 list rows and the CSV
// has the list's texts.
#include "files/cp932.h"
#include "files/textutil.h"
#include "pay/dailypaylist.h"
#include "pay/dailypayprints.h"
#include "test_support.h"
#include "ui/grid.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"
#include "print_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::pay;

namespace {

// Casts the signed loop counters and day numbers for use as array indexes. The argument must not
// be negative, or it becomes a huge index.
constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr std::int32_t kFullTime = 10;  // 正社員
constexpr std::int32_t kPartTime = 11;  // アルバイト

// Five bands by start hour, each running to the next start. The last begins at 22:00 and goes on
// past midnight, so 22:00 to 2:00 lies wholly in band 4.
files::TimeBandSettings presetBands() {
  files::TimeBandSettings s;
  const std::int16_t starts[5] = {3, 6, 9, 18, 22};
  for (int b = 0; b < 5; ++b) {
    s.bandStartHours[at(b)] = starts[b];
    s.bandNames[at(b)] = files::defaultBandName(b);
  }
  // The threshold is a fraction of a day: 8 hours is 8.0 / 24 and 1.0 is 24 hours, which no shift
  // here exceeds.
  s.overtimeThreshold = 1.0;  // no overtime unless a case sets it
  return s;
}

// An empty number becomes 100 + id, while a single blank is not empty and is kept, which the CSV
// test relies on. The hourly wage of 1000 lets pay be read off the hours: 8:30 gives 8500.
files::EmployeeRecord employee(std::int32_t id, const QString& name, std::int32_t form, const QString& number = {}) {
  files::EmployeeRecord e;
  e.id = id;
  e.name = name;
  e.choices[files::EmploymentFormId] = form;
  e.text(files::EmployeeNumber) = number.isEmpty() ? QString::number(100 + id) : number;
  e.wages = {files::WageEntry{2007, 1, 1, 1000}};
  return e;
}

// The arguments come as in, out, go-out, back-in, but the array holds them as in, go-out, back-in,
// out. A stamp of 0:00 stands for one that was not made, so stamps(9, 0, 0, 0) is a clock-in
// without a clock-out.
DayStamps stamps(int inH, int inM, int outH, int outM, int goH = 0, int goM = 0, int backH = 0, int backM = 0) {
  return {Stamp{inH, inM, {}}, Stamp{goH, goM, {}}, Stamp{backH, backM, {}}, Stamp{outH, outM, {}}};
}

// Writes all eight fields, so a second call for the same day leaves nothing of the first, not even
// an outing.
void setDay(files::AttendanceDay& d, const DayStamps& s) {
  d.clockInHour = std::int16_t(s[ClockIn].hour);
  d.clockInMinute = std::int16_t(s[ClockIn].minute);
  d.goOutHour = std::int16_t(s[GoOut].hour);
  d.goOutMinute = std::int16_t(s[GoOut].minute);
  d.backInHour = std::int16_t(s[BackIn].hour);
  d.backInMinute = std::int16_t(s[BackIn].minute);
  d.clockOutHour = std::int16_t(s[ClockOut].hour);
  d.clockOutMinute = std::int16_t(s[ClockOut].minute);
}

// A department in memory: its pay settings, forms and June 2007 as the
// period loader lays a calendar month out (the 17th marked a holiday, the
// Saturdays marked 2).
struct Shop {
  PayDepartment dept;
  files::EmploymentFormList forms;
  TimecardPeriod period;

  Shop() {
    dept.dept = QStringLiteral("本店");
    dept.bands = presetBands();
    forms.forms = {{kFullTime, QStringLiteral("正社員"), {}}, {kPartTime, QStringLiteral("アルバイト"), {}}};
    period.year = 2007;
    period.month = 6;
    // The columns must be added in date order without gaps, since the engine comparison below
    // finds day d at index d - 1.
    for (int d = 1; d <= 30; ++d) {
      PeriodColumn c{2007, 6, d, files::kOrdinaryDay, files::kOrdinaryDay};
      // Qt counts the week from Monday as 1, so 6 is Saturday: 2, 9, 16, 23 and 30 June. The 17th
      // is a Sunday, so the two marks do not meet.
      if (QDate(2007, 6, d).dayOfWeek() == 6) c.mark = files::kSaturdayMark;
      if (d == 17) c.mark = files::kHolidayMark;
      period.days.push_back(c);
    }
  }
  // Hands back the stored record for further changes. Use the reference before the next add,
  // because a growing roster can move its records.
  files::EmployeeRecord& add(const files::EmployeeRecord& e) {
    dept.roster.employees.push_back(e);
    return dept.roster.employees.back();
  }
  // Finds the employee's row or appends an empty one, so a test can stamp several days in whatever
  // order it likes. As with add, the reference is good until another row is appended.
  files::AttendanceRow& row(std::int32_t id) {
    for (files::AttendanceRow& r : period.rows)
      if (r.employeeId == id) return r;
    files::AttendanceRow r;
    // The id is cast to 16 bits here, so test ids must stay at or below 32767. The largest used in
    // this shop is 21000.
    r.employeeId = std::int16_t(id);
    period.rows.push_back(r);
    return period.rows.back();
  }
  void stamp(std::int32_t id, int day, const DayStamps& s) { setDay(row(id).day(day), s); }

  // Without a clock the moment is an invalid QDateTime, and a missing clock-out then counts to
  // midnight instead of to the present. The builder gets pointers to this shop's own data, so the
  // shop must live through the call.
  DailyPayList build(const QDate& day, const QDateTime& now = {}) const {
    return buildDailyPayList({QStringLiteral("本店"), &dept, &forms, &period, day, now});
  }
};

// Skips the group and total rows. The pointer leads into the list passed in, so that list must be
// a named variable that outlives it. A null result means the employee is not listed on that day.
const DailyRow* rowOf(const DailyPayList& list, std::int32_t id) {
  for (const DailyRow& r : list.rows)
    if (r.kind == DailyRowKind::Employee && r.employeeId == id) return &r;
  return nullptr;
}

}  // namespace

// ---- one employee's day is the engine's day

TEST(DailyPay, EveryListedDayIsTheEnginesDayOfTheMonth) {
  // Computes a whole month with the engine in one run, then builds the list separately for each of
  // the 30 days and compares the two figure by figure. Breaks, overtime, premiums, rounding and a
  // change of wage are all switched on, so a rule the list applied differently would show.
  Shop shop;
  shop.dept.bands.breakThresholds[0] = 6.0 / 24;  // 6 hours: 45 minutes
  shop.dept.bands.breakMinutes[0] = 45;
  shop.dept.bands.overtimeThreshold = 8.0 / 24;
  shop.dept.bands.overtimePremium = 25;
  shop.dept.bands.bandPremiums[3] = 25;  // 深夜 +25 %
  shop.dept.bands.bandPremiums[4] = 35;  // holiday +35 %
  shop.dept.timecard.timeRounding = 1;   // quarter hours
  shop.add(employee(1, QStringLiteral("青木"), kPartTime));
  files::EmployeeRecord& daily = shop.add(employee(2, QStringLiteral("井上"), kFullTime));
  daily.params[files::PayType] = 2;
  // The comma in the wage text must be accepted: the expected day pay below is 8000.
  daily.text(files::DailyWage) = QStringLiteral("8,000");
  // The raise takes effect within the month: 1000 an hour up to 9 June and 1100 from the 10th. The
  // list must therefore pick the wage by the listed day.
  shop.add(employee(3, QStringLiteral("上田"), kFullTime)).wages.push_back(files::WageEntry{2007, 6, 10, 1100});
  // Seven patterns, among them a shift over midnight, one with no clock-out, a go-out without a
  // return and an outing of zero length.
  const DayStamps days[] = {stamps(9, 0, 17, 30),         stamps(22, 0, 2, 0),  stamps(8, 53, 19, 7, 12, 7, 12, 52),
                            stamps(9, 0, 0, 0),           stamps(13, 0, 23, 40), stamps(9, 0, 0, 0, 12, 0),
                            stamps(7, 10, 16, 20, 11, 0, 11, 0)};
  // The index shifts with the employee, so on 1 June the three get patterns 2, 3 and 4 and do not
  // share a pattern on one date.
  for (int id = 1; id <= 3; ++id)
    for (int d = 1; d <= 30; ++d) shop.stamp(id, d, days[(d + id) % 7]);

  for (const files::EmployeeRecord& e : shop.dept.roster.employees) {
    // The month as the timecard computes it, day by day.
    const files::AttendanceRow& row = shop.row(e.id);
    std::vector<PeriodDay> month;
    for (int d = 1; d <= 30; ++d)
      month.push_back(periodDayOf(QDate(2007, 6, d), shop.period.days[at(d - 1)].mark, row.day(d)));
    // The last argument must equal the timeRounding set above, which the list gets through the
    // department. With different values the two sides would round the stamps differently.
    const PeriodPayResult engine = computePeriodPay(periodPayInput(month, shop.dept.bands, e, 1));
    for (int d = 1; d <= 30; ++d) {
      const DailyPayList list = shop.build(QDate(2007, 6, d));
      const DailyRow* r = rowOf(list, e.id);
      const DayPay& day = engine.days[at(d - 1)];
      int work = 0, outing = 0;
      // The engine keeps its minutes by band, while the list shows one sum for work and one for
      // outings.
      for (int b = 0; b < kBands; ++b) {
        work += day.times.dayBandHours[at(b)];
        outing += day.times.dayOutingHours[at(b)];
      }
      // An employee is listed exactly when the day has work time. The assertion comes before the
      // null check, so a row missing by mistake fails instead of being skipped.
      ASSERT_EQ(r != nullptr, work > 0) << e.id << " day " << d;
      if (!r) continue;
      EXPECT_EQ(r->figures.work, work);
      EXPECT_EQ(r->figures.outing, outing);
      EXPECT_EQ(r->figures.overtime, day.overtimeMinutes);
      for (int b = 0; b < kBands; ++b) EXPECT_EQ(r->figures.bands[at(b)], day.times.dayBandHours[at(b)]);
      // Pay type 2 shows the fixed daily wage whatever the hours or overtime. The two hourly
      // employees get the band pay plus the overtime premium.
      const Decimal pay = e.payType() == 2 ? Decimal::whole(8000) : Decimal::whole(day.dayPay + day.overtimePay);
      EXPECT_EQ(r->figures.basePay, pay) << e.id << " day " << d;
      // No clock was passed, so even the pattern without a clock-out is not an open shift.
      EXPECT_EQ(r->shift, ShiftState::Closed);
    }
  }
}

TEST(DailyPay, DayCasesAndTheirTexts) {
  struct Case {
    const char* what;
    DayStamps stamps;
    int mark;
    int payType;
    const char* work;
    const char* outing;
    const char* pay;
    const char* band2;
    const char* band4;
  };
  // Pay type 0 is hourly, 1 monthly and 2 daily. The missing clock-out counts 9:00 to midnight:
  // 9:00 in band 2, 4:00 in band 3 and 2:00 in band 4, together 15:00 and 15000 yen.
  const Case cases[] = {
      {"9:00 to 17:30", stamps(9, 0, 17, 30), 0, 0, " 8:30", " 0:00", "8500", " 8:30", " 0:00"},
      {"22:00 to 2:00 in the same row", stamps(22, 0, 2, 0), 0, 0, " 4:00", " 0:00", "4000", " 0:00", " 4:00"},
      {"a past day's clock-in without clock-out", stamps(9, 0, 0, 0), 0, 0, " 15:00", " 0:00", "15000", " 9:00",
       " 2:00"},
      {"an outing", stamps(9, 0, 18, 0, 12, 0, 13, 0), 0, 0, " 8:00", " 1:00", "8000", " 8:00", " 0:00"},
      {"monthly wage", stamps(9, 0, 17, 0), 0, 1, " 8:00", " 0:00", "(月) 0", " 8:00", " 0:00"},
      {"daily wage", stamps(9, 0, 17, 0), 0, 2, " 8:00", " 0:00", "(日) 8000", " 8:00", " 0:00"},
      {"a holiday at +25 %", stamps(9, 0, 17, 0), 1, 0, " 8:00", " 0:00", "10000", " 8:00", " 0:00"},
  };
  files::TimeBandSettings bands = presetBands();
  // Slot 4 of the premiums belongs to holidays, not to band 4. The shift from 22:00 to 2:00 lies
  // wholly in band 4 and still pays a plain 4000, while the holiday pays 8 × 1000 × 1.25 = 10000.
  bands.bandPremiums[4] = 25;
  for (const Case& c : cases) {
    files::EmployeeRecord e = employee(1, QStringLiteral("青木"), kPartTime);
    // Each case carries a daily and a monthly wage besides the hourly one, so the pay type alone
    // decides which of them counts.
    e.params[files::PayType] = c.payType;
    e.text(files::DailyWage) = QStringLiteral("8000");
    e.text(files::MonthlyWage) = QStringLiteral("250000");
    const DailyPay p = dailyPayOf(e, bands, 0, QDate(2007, 6, 15), c.mark, c.stamps, {});
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dailyTimeText(p.figures.work), QString::fromUtf8(c.work));
    EXPECT_EQ(dailyTimeText(p.figures.outing), QString::fromUtf8(c.outing));
    // The prefix tells a monthly or daily wage from hourly pay. A monthly wage shows 0, because no
    // part of it is assigned to the day.
    EXPECT_EQ(basePayText(p.payKind, p.figures.basePay), QString::fromUtf8(c.pay));
    EXPECT_EQ(dailyTimeText(p.figures.bands[2]), QString::fromUtf8(c.band2));
    EXPECT_EQ(dailyTimeText(p.figures.bands[4]), QString::fromUtf8(c.band4));
  }
  // Overtime above 8 hours at 25 %: 1 h 15 gives Int(1.25 × 1000 × 25 / 100) on top of the band pay.
  bands.overtimeThreshold = 8.0 / 24;
  bands.overtimePremium = 25;
  const DailyPay p =
      dailyPayOf(employee(1, QStringLiteral("青木"), kPartTime), bands, 0, QDate(2007, 6, 15), 0, stamps(8, 0, 17, 15), {});
  // 8:00 to 17:15 is 555 minutes, 75 more than the threshold of 480.
  EXPECT_EQ(p.figures.overtime, 75);
  // The whole 9:15 is paid at the plain wage, 9250, and overtime adds just its premium: 312.5, cut
  // to 312.
  EXPECT_EQ(p.figures.basePay, Decimal::whole(9250 + 312));
  EXPECT_EQ(dailyTimeText(0), QStringLiteral(" 0:00"));
  // Hours run on past 24 instead of wrapping, which the sums of groups and totals need.
  EXPECT_EQ(dailyTimeText(25 * 60 + 5), QStringLiteral(" 25:05"));
  EXPECT_EQ(dailyPrintTimeText(36 * 60), QStringLiteral(" 36:00"));
  EXPECT_EQ(dailyPrintTimeText(7 * 60 + 30), QStringLiteral(" 7:30"));
  EXPECT_EQ(dailyPrintTimeText(0), QStringLiteral(" 0:00"));
}

// ---- a shift still open

TEST(OpenShift, CountedUpToTheClockOnTheDayItIsOpen) {
  const QDate today(2007, 6, 15);
  // The 40 seconds are dropped: the counted stamps below end at 19:30.
  const QDateTime evening(today, QTime(19, 30, 40));
  struct Case {
    const char* what;
    DayStamps stamps;
    QDate day;
    QDateTime now;
    ShiftState state;
    DayStamps counted;
  };
  // Closed here means that nothing is counted up to now, not that a clock-out exists. For someone
  // gone out, both the back-in and the clock-out become the present moment, so 12:00 to 19:30
  // stays outing and not work. Yesterday's shift is still open if the clock has not yet reached
  // its clock-in time again: 22:00 at 1:30 is, 9:00 at 19:30 is not.
  const Case cases[] = {
      {"at work", stamps(9, 0, 0, 0), today, evening, ShiftState::AtWork, stamps(9, 0, 19, 30)},
      {"back from an outing", stamps(9, 0, 0, 0, 12, 0, 13, 0), today, evening, ShiftState::AtWork,
       stamps(9, 0, 19, 30, 12, 0, 13, 0)},
      {"gone out", stamps(9, 0, 0, 0, 12, 0), today, evening, ShiftState::OnOuting,
       stamps(9, 0, 19, 30, 12, 0, 19, 30)},
      {"clocked out", stamps(9, 0, 17, 0), today, evening, ShiftState::Closed, stamps(9, 0, 17, 0)},
      {"no stamp", stamps(0, 0, 0, 0), today, evening, ShiftState::Closed, stamps(0, 0, 0, 0)},
      {"a clock-in later than now", stamps(20, 0, 0, 0), today, evening, ShiftState::Closed, stamps(20, 0, 0, 0)},
      {"a go-out later than now", stamps(9, 0, 0, 0, 20, 0), today, evening, ShiftState::Closed,
       stamps(9, 0, 0, 0, 20, 0)},
      {"yesterday, over midnight", stamps(22, 0, 0, 0), today.addDays(-1), QDateTime(today, QTime(1, 30)),
       ShiftState::AtWork, stamps(22, 0, 1, 30)},
      {"yesterday, not over midnight", stamps(9, 0, 0, 0), today.addDays(-1), evening, ShiftState::Closed,
       stamps(9, 0, 0, 0)},
      {"two days ago", stamps(22, 0, 0, 0), today.addDays(-2), QDateTime(today, QTime(1, 30)), ShiftState::Closed,
       stamps(22, 0, 0, 0)},
      {"a later day", stamps(9, 0, 0, 0), today.addDays(1), evening, ShiftState::Closed, stamps(9, 0, 0, 0)},
      {"no clock", stamps(9, 0, 0, 0), today, QDateTime(), ShiftState::Closed, stamps(9, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    const StampsUpToNow s = stampsUpToNow(c.stamps, c.day, c.now);
    EXPECT_EQ(s.state, c.state) << c.what;
    // In the Closed cases the stamps must come back unchanged, so that the engine's own rule for a
    // missing clock-out still applies.
    EXPECT_EQ(s.stamps, c.counted) << c.what;
  }
}

TEST(OpenShift, TheListShowsOpenShiftsUpToNowAndMarksThem) {
  Shop shop;
  shop.add(employee(1, QStringLiteral("青木"), kPartTime));
  shop.add(employee(2, QStringLiteral("井上"), kPartTime));
  shop.add(employee(3, QStringLiteral("上田"), kPartTime));
  shop.stamp(1, 15, stamps(9, 0, 0, 0));         // still at work
  shop.stamp(2, 15, stamps(9, 0, 0, 0, 12, 0));  // gone out at 12:00
  shop.stamp(3, 15, stamps(9, 0, 17, 0));        // gone home
  const QDateTime now(QDate(2007, 6, 15), QTime(19, 30));

  const DailyPayList list = shop.build(QDate(2007, 6, 15), now);
  // 青木 at work and 井上 on an outing both count as open.
  EXPECT_EQ(list.openCount, 2);
  // The texts run work, outing, pay, then the five bands from index 3, then overtime at index 8.
  // Band 2 is therefore texts[5].
  const DailyRow* aoki = rowOf(list, 1);
  ASSERT_TRUE(aoki);
  EXPECT_EQ(aoki->shift, ShiftState::AtWork);
  EXPECT_EQ(aoki->texts[0], QStringLiteral(" 10:30"));  // 9:00 to 19:30
  EXPECT_EQ(aoki->texts[2], QStringLiteral("10500"));
  EXPECT_EQ(aoki->texts[5], QStringLiteral(" 9:00"));   // 普通
  EXPECT_EQ(aoki->texts[6], QStringLiteral(" 1:30"));   // 夜間
  const DailyRow* inoue = rowOf(list, 2);
  ASSERT_TRUE(inoue);
  EXPECT_EQ(inoue->shift, ShiftState::OnOuting);
  // The work stops at the go-out: 9:00 to 12:00.
  EXPECT_EQ(inoue->texts[0], QStringLiteral(" 3:00"));
  EXPECT_EQ(inoue->texts[1], QStringLiteral(" 7:30"));  // 12:00 to now
  EXPECT_EQ(rowOf(list, 3)->shift, ShiftState::Closed);
  EXPECT_EQ(rowOf(list, 3)->texts[0], QStringLiteral(" 8:00"));

  // Row 0 of the grid is the heading, so list row i stands at grid row i + 1. The group row of
  // 正社員, which has no employees here, comes first and pushes 青木 to row 2.
  ui::GridModel grid;
  fillDailyGrid(list, grid);
  EXPECT_EQ(grid.text(0, 2), QStringLiteral("データ種別"));
  EXPECT_EQ(grid.text(1, 0), QStringLiteral("正社員計"));
  EXPECT_EQ(grid.text(2, 2), QStringLiteral("勤務中"));
  EXPECT_EQ(grid.text(3, 2), QStringLiteral("外出中"));
  EXPECT_EQ(grid.text(4, 2), QString());

  // The next morning the same day is a past day: the engine's rule, up to midnight.
  const DailyPayList later = shop.build(QDate(2007, 6, 15), QDateTime(QDate(2007, 6, 16), QTime(10, 0)));
  // At 10:00 the next day the 9:00 shift can no longer be running. 青木 now counts 9:00 to midnight,
  // and 井上 has an outing from 12:00 to midnight.
  EXPECT_EQ(later.openCount, 0);
  EXPECT_EQ(rowOf(later, 1)->texts[0], QStringLiteral(" 15:00"));
  EXPECT_EQ(rowOf(later, 2)->texts[1], QStringLiteral(" 12:00"));
}

// ---- grouping

TEST(DailyPayList, GroupsByFormThenTheOthersThenTheTotal) {
  Shop shop;
  shop.add(employee(1, QStringLiteral("青木"), kPartTime, QStringLiteral("A-7")));
  shop.add(employee(2, QStringLiteral("井上"), 99));           // a form the department does not list
  shop.add(employee(3, QStringLiteral("上田"), kPartTime));     // no work on the day
  // Taken after the last add, so the reference stays good for the change of pay type.
  files::EmployeeRecord& monthly = shop.add(employee(4, QStringLiteral("江藤"), kPartTime));
  monthly.params[files::PayType] = 1;
  shop.stamp(2, 15, stamps(10, 0, 12, 30));
  shop.stamp(1, 15, stamps(9, 0, 17, 30));
  shop.stamp(4, 15, stamps(9, 0, 17, 0));
  // 上田 has an attendance row, but with work on the 14th only, and must not appear on the 15th.
  shop.stamp(3, 14, stamps(9, 0, 17, 0));
  shop.stamp(77, 15, stamps(9, 0, 17, 0));  // a row whose employee has gone from the roster

  const DailyPayList list = shop.build(QDate(2007, 6, 15));
  // The six rows are 正社員計, 青木, 江藤, アルバイト計, 井上 and the total. listRowCount leaves the total out,
  // and shownCount takes just the three employees.
  ASSERT_EQ(list.rows.size(), 6u);
  EXPECT_EQ(list.shownCount, 3);
  EXPECT_EQ(list.listRowCount(), 5);
  const auto& g0 = list.rows[0];
  EXPECT_EQ(g0.kind, DailyRowKind::Group);
  // A form nobody worked under keeps its group row, with a count of 0 and blank sums.
  EXPECT_EQ(g0.code, QStringLiteral("正社員計"));
  EXPECT_EQ(g0.form, QStringLiteral(" 0名"));
  for (const QString& t : g0.texts) EXPECT_TRUE(t.isEmpty());
  EXPECT_EQ(list.rows[1].name, QStringLiteral("青木"));
  EXPECT_EQ(list.rows[1].code, QStringLiteral("A-7"));
  EXPECT_EQ(list.rows[1].form, QStringLiteral("アルバイト"));
  EXPECT_EQ(list.rows[2].name, QStringLiteral("江藤"));
  EXPECT_EQ(list.rows[2].texts[2], QStringLiteral("(月) 0"));
  const auto& g1 = list.rows[3];
  EXPECT_EQ(g1.code, QStringLiteral("アルバイト計"));
  EXPECT_EQ(g1.form, QStringLiteral(" 2名"));
  // 8:30 of 青木 and 8:00 of 江藤.
  EXPECT_EQ(g1.texts[0], QStringLiteral(" 16:30"));
  EXPECT_EQ(g1.texts[2], QStringLiteral("8500"));  // the monthly wage adds 0
  EXPECT_EQ(g1.texts[3], QString());               // no time in 早朝1
  // The employee outside every listed form: after the groups, no form, no group.
  EXPECT_EQ(list.rows[4].name, QStringLiteral("井上"));
  EXPECT_EQ(list.rows[4].form, QString());
  const auto& total = list.rows[5];
  EXPECT_EQ(total.kind, DailyRowKind::Total);
  EXPECT_EQ(total.countText, QStringLiteral(" 3名"));
  // The total also takes in 井上, who is in no group: 16:30 + 2:30 = 19:00 and 8500 + 2500 = 11000.
  EXPECT_EQ(total.texts[0], QStringLiteral(" 19:00"));
  EXPECT_EQ(total.texts[2], QStringLiteral("11000"));
  EXPECT_EQ(list.caption, QStringLiteral("本店  ：  2007 年  6 月 15 日"));

  ui::GridModel grid;
  fillDailyGrid(list, grid);
  ASSERT_EQ(grid.rowCount(), 7);
  // The texts start at grid column 3, so texts[3] is column 6 and the overtime text is column 11.
  EXPECT_EQ(grid.text(0, 6), QStringLiteral("早朝1"));
  EXPECT_EQ(grid.text(0, 11), QStringLiteral("残業対象"));
  EXPECT_EQ(grid.text(1, 0), QStringLiteral("正社員計"));
  EXPECT_EQ(grid.text(2, 0), QStringLiteral("青木"));
  EXPECT_EQ(grid.cell(2, 0).pointSize, 8);
  EXPECT_EQ(grid.text(6, 0), QStringLiteral("合計"));
  EXPECT_EQ(grid.text(6, 1), QStringLiteral(" 3名"));
  EXPECT_EQ(grid.columnWidthTwips(0), 1800);
  EXPECT_EQ(grid.columnWidthTwips(4), 1200);
}

TEST(DailyPayList, AnyNumberOfEmployeesFormsAndIds) {
  Shop shop;
  shop.forms.forms.clear();
  // The form ids begin at 30000, far above the number of forms, so an id cannot serve as an index
  // into the list.
  for (int f = 0; f < 101; ++f) shop.forms.forms.push_back({30000 + f, QStringLiteral("形態%1").arg(f), {}});
  for (int i = 0; i < 1001; ++i) {
    const std::int32_t id = 20000 + i;
    // 1001 employees over 101 forms: the first 92 forms get ten each and the other nine get nine.
    shop.add(employee(id, QStringLiteral("社員%1").arg(i), 30000 + i % 101));
    shop.stamp(id, 15, stamps(9, 0, 17, 0));
  }
  const DailyPayList list = shop.build(QDate(2007, 6, 15));
  EXPECT_EQ(list.shownCount, 1001);
  // One row per employee, one per form and the total.
  EXPECT_EQ(list.rows.size(), 1001u + 101u + 1u);
  // 1001 × 8 hours, in a text whose hours have four digits.
  EXPECT_EQ(list.totalRow()->texts[0], QStringLiteral(" 8008:00"));
  EXPECT_EQ(list.totalRow()->texts[2], QStringLiteral("8008000"));
  // 40 full pages hold 1080 rows and the remaining 22 take one more.
  EXPECT_EQ(dailyListPageCount(list), 41);  // 1102 list rows
}

// ---- the print

namespace {

// Builds the line the recording printer logs for one piece of text. The numbers go through the
// printer's own formatting so that 190 and 330.6 read the same on both sides.
QString textLine(double x, double y, const QString& text, int points = 8) {
  return QStringLiteral("text %1,%2 \"%3\" default %4pt").arg(ui::formatNumber(x), ui::formatNumber(y), text).arg(points);
}
// A figure right-aligned by its measure on the page of 1530 units.
double listWidth(const QString& text) { return print_support::recordedWidth(text, ui::Font{QString(), 8}, 1530); }

// A shop with `employees` part-timers who worked on the 7th, over `forms` forms.
DailyPayList printShop(int employees, int forms) {
  Shop shop;
  shop.forms.forms.clear();
  for (int f = 0; f < forms; ++f) shop.forms.forms.push_back({50 + f, QStringLiteral("F%1").arg(f), {}});
  for (int i = 0; i < employees; ++i) {
    // Deals the employees out to the forms in turn. The max keeps the remainder from dividing by
    // zero when there are no forms.
    shop.add(employee(i + 1, QStringLiteral("N%1").arg(i + 1), 50 + i % std::max(1, forms)));
    // 9:00 to 16:30 gives each employee 7:30 and 7500 yen.
    shop.stamp(i + 1, 7, stamps(9, 0, 16, 30));
  }
  // The shop ends with this function and the list lives on in the caller, so the list must hold
  // its own texts.
  return shop.build(QDate(2007, 6, 7));
}

}  // namespace

TEST(DailyListPrint, PageBreaksAtTwentySevenRowsWithGroupRowsCounted) {
  // 20 employees in 9 forms: 29 list rows, two pages.
  const DailyPayList list = printShop(20, 9);
  // One group row for each form on top of the 20 employees.
  ASSERT_EQ(list.listRowCount(), 29);
  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  ASSERT_TRUE(printDailyList(dialogs, printer, list));
  EXPECT_TRUE(dialogs.log.empty());  // no orientation reminder
  EXPECT_EQ(printer.log.front(), QStringLiteral("begin Landscape \"給料一覧(当日)\""));
  ASSERT_EQ(printer.pageCount(), 2);
  const QStringList& first = printer.pages[0];
  const QStringList& second = printer.pages[1];
  // Origin and units are set again on each page before anything is drawn.
  EXPECT_EQ(first.mid(0, 2), (QStringList{"origin 0,0", "units 1530x1000"}));
  // The page number and the page count are padded to two places.
  EXPECT_TRUE(first.contains(textLine(200, 50, "本店  ：  2007 年  6 月 7 日    1/ 2", 12)));
  EXPECT_TRUE(second.contains(textLine(200, 50, "本店  ：  2007 年  6 月 7 日    2/ 2", 12)));
  EXPECT_TRUE(first.contains(textLine(675, 100, "早朝1")));
  // Row 27 is the last of page 1; its frame closes one empty line below it.
  EXPECT_TRUE(first.contains(QStringLiteral("line 25,935-1480,935 4px")));
  // Row n of a page stands at y = 130 + 30 × (n - 1), so row 27 is at 910 and the next line would
  // be 940. The frame takes 5 above and 25 below that line: 935 and 965.
  EXPECT_TRUE(first.contains(QStringLiteral("line 25,965-1480,965 4px")));
  EXPECT_TRUE(first.contains(QStringLiteral("line 25,935-1480,935 1px")));  // the rule under row 27 at y 910
  EXPECT_EQ(first.back(), QStringLiteral("newPage"));
  // The first list row: N1 of the form F0.
  EXPECT_TRUE(first.contains(textLine(50, 130, "101")));
  EXPECT_TRUE(first.contains(textLine(145, 130, "N1")));
  EXPECT_TRUE(first.contains(textLine(280, 130, "F0")));
  // The right edges are 465 for work and 665 for pay, then 765 to 1165 in steps of 100 for the
  // bands and 1265 for overtime. The text starts at the edge less its measured width.
  EXPECT_TRUE(first.contains(textLine(465 - listWidth(" 7:30"), 130, " 7:30")));
  EXPECT_TRUE(first.contains(textLine(665 - listWidth("7500"), 130, "7500")));
  EXPECT_TRUE(first.contains(textLine(965 - listWidth(" 7:30"), 130, " 7:30")));  // band 3 (普通) in the print's own text
  EXPECT_TRUE(first.contains(textLine(765 - listWidth(" 0:00"), 130, " 0:00")));
  EXPECT_TRUE(first.contains(textLine(1265 - listWidth(" 0:00"), 130, " 0:00")));
  // Page 2: rows 28 and 29, then 合計 on the next line.
  const DailyRow& row28 = list.rows[27];
  EXPECT_TRUE(second.contains(textLine(50, 130, row28.code)));
  // Two list rows on this page put the total at 130 + 2 × 30.
  EXPECT_TRUE(second.contains(textLine(40, 190, "合計")));
  // The count moves left by 7.2 for each digit and not by its measured width: two digits here, one
  // for 0名 in the next test.
  EXPECT_TRUE(second.contains(textLine(345 - 7.2 * 2, 190, "20名")));
  // 20 × 7:30, and 20 × 7500 for the pay.
  EXPECT_TRUE(second.contains(textLine(465 - listWidth(" 150:00"), 190, " 150:00")));
  EXPECT_TRUE(second.contains(textLine(665 - listWidth("150000"), 190, "150000")));
  EXPECT_TRUE(second.contains(textLine(965 - listWidth(" 150:00"), 190, " 150:00")));
  EXPECT_TRUE(second.contains(QStringLiteral("line 25,185-1480,185 4px")));
  EXPECT_TRUE(second.contains(QStringLiteral("line 25,215-1480,215 4px")));
  EXPECT_EQ(printer.log.back(), QStringLiteral("end"));
}

TEST(DailyListPrint, PagesByListRows) {
  struct Case {
    int employees;
    int pages;
    double totalY;
    double bottom;
  };
  // One form: n employees make n + 1 list rows.
  const Case cases[] = {{0, 1, 160, 185}, {26, 1, 940, 965}, {27, 2, 160, 185}, {53, 2, 940, 965}, {54, 3, 160, 185}};
  for (const Case& c : cases) {
    const DailyPayList list = printShop(c.employees, 1);
    ui::ScriptedDialogs dialogs;
    ui::RecordingPrinter printer;
    ASSERT_TRUE(printDailyList(dialogs, printer, list));
    EXPECT_EQ(printer.pageCount(), c.pages) << c.employees;
    EXPECT_EQ(dailyListPageCount(list), c.pages) << c.employees;
    const QStringList& last = printer.pages.back();
    EXPECT_TRUE(last.contains(textLine(40, c.totalY, "合計"))) << c.employees;
    EXPECT_TRUE(last.contains(QStringLiteral("line 25,%1-1480,%1 4px").arg(c.bottom))) << c.employees;
  }
  // No list rows at all: 合計 at 130, the frame on the heading rule.
  Shop empty;
  empty.forms.forms.clear();
  const DailyPayList none = empty.build(QDate(2007, 6, 7));
  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  ASSERT_TRUE(printDailyList(dialogs, printer, none));
  // Even without rows a page is printed, since the total needs one.
  ASSERT_EQ(printer.pageCount(), 1);
  const QStringList& page = printer.pages[0];
  EXPECT_TRUE(page.contains(textLine(200, 50, "本店  ：  2007 年  6 月 7 日    1/ 1", 12)));
  EXPECT_TRUE(page.contains(textLine(40, 130, "合計")));
  EXPECT_TRUE(page.contains(textLine(345 - 7.2, 130, "0名")));
  EXPECT_TRUE(page.contains(textLine(1265 - listWidth(" 0:00"), 130, " 0:00")));
  EXPECT_TRUE(page.contains(QStringLiteral("line 25,125-1480,125 4px")));
  EXPECT_TRUE(page.contains(QStringLiteral("line 25,155-1480,155 4px")));
  // The column rules stretch from the heading at 95 down to the bottom of the total.
  EXPECT_TRUE(page.contains(QStringLiteral("line 1370,95-1370,155 1px")));
  EXPECT_TRUE(page.contains(QStringLiteral("line 137,95-137,155 1px")));

  // A cancelled printer dialog prints nothing and says nothing.
  ui::RecordingPrinter cancelled;
  cancelled.simulate(ui::RecordingPrinter::Outcome::Cancel);
  EXPECT_FALSE(printDailyList(dialogs, cancelled, none));
  EXPECT_TRUE(dialogs.log.empty());
}

// ---- the CSV

TEST(DailyListCsv, TheFilesBytes) {
  Shop shop;
  shop.add(employee(1, QStringLiteral("青木"), kPartTime, QStringLiteral("A1")));
  // The form 99 is not listed, the number is a single blank and the name holds a comma. The comma
  // is dropped from the output, as it would otherwise split the name into two columns.
  shop.add(employee(2, QStringLiteral("井上,次郎"), 99, QStringLiteral(" ")));
  shop.stamp(1, 15, stamps(9, 0, 17, 30));
  // 22:00 to 1:15 is 3:15, less the outing of 0:15: 3:00 and 3000 yen, all in 深夜.
  shop.stamp(2, 15, stamps(22, 0, 1, 15, 23, 0, 23, 15));
  const DailyPayList list = shop.build(QDate(2007, 6, 15));
  // The CSV writes a blank after the colon, " 8: 30" where the window has " 8:30". Sums of zero
  // are blank in the group and total rows, but an employee's zero is written out. The total's
  // count has no leading blank, unlike a group's.
  const QString expected = QStringLiteral(
      "本店  ：  2007 年  6 月 15日の労働一覧\r\n"
      "コード,氏名,従業形態,労働時間,外出時間,支給金額,早朝1,早朝2,普通,夜間,深夜,残業対象\r\n"
      "正社員計,, 0名,,,,,,,,,\r\n"
      "A1,青木,アルバイト, 8: 30, 0: 00,8500, 0: 00, 0: 00, 8: 30, 0: 00, 0: 00, 0: 00\r\n"
      "アルバイト計,, 1名, 8: 30,,8500,,, 8: 30,,,\r\n"
      " ,井上次郎,, 3: 00, 0: 15,3000, 0: 00, 0: 00, 0: 00, 0: 00, 3: 00, 0: 00\r\n"
      "合計,,2名, 11: 30, 0: 15,11500,,, 8: 30,, 3: 00,\r\n");
  EXPECT_EQ(dailyListCsv(list), expected);

  // Written through the export: CP932 and one more CR LF at the end.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("day.csv"));
  ui::ScriptedDialogs dialogs;
  // The path and the answer must be queued before the export runs, because it asks for them while
  // working.
  dialogs.choose(path);
  dialogs.answer(ui::Dialogs::Answer::Ok);
  ASSERT_TRUE(exportDailyListCsv(dialogs, dir.path(), list));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), cp932::encode(expected + QStringLiteral("\r\n")));
  // Exactly one message may appear.
  EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("ﾌｧｲﾙ処理に成功しました")});

  // A day nobody worked: a line per form and the total, sums empty.
  Shop quiet;
  const QString none = dailyListCsv(quiet.build(QDate(2007, 6, 15)));
  EXPECT_TRUE(none.endsWith(QStringLiteral("正社員計,, 0名,,,,,,,,,\r\nアルバイト計,, 0名,,,,,,,,,\r\n合計,,0名,,,,,,,,,\r\n")));
}
