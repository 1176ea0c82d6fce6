// The period's pay: wage in force, band pay in the four premium cases,
// holiday and Saturday premiums, overtime, wage types, transport, the
// engine's options, and what the timecard shows of the results.
#include "pay/paydecimal.h"
#include "pay/payengine.h"
#include "pay/paytexts.h"
#include "pay/periodpay.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace kotori;
using namespace kotori::pay;

namespace kotori::pay {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// Decimal. With it, a failed comparison prints the amount as decimal text.
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.text().toStdString(); }
}  // namespace kotori::pay

namespace {

int hm(int h, int m) { return h * 60 + m; }
// The minute is passed on as given, so a caller has to keep it in range itself; the third member
// is left empty.
Stamp st(int h, int m) { return Stamp{h, m, {}}; }

// Band b runs from its start hour to the next one: index 2 is 9:00 to 18:00, index 3 is 18:00 to
// 22:00. The times and amounts expected in most tests below depend on these hours, so moving one
// changes them.
files::TimeBandSettings defaultBands() {
  files::TimeBandSettings s;
  const std::int16_t starts[5] = {3, 6, 9, 18, 22};
  for (std::size_t b = 0; b < 5; ++b) s.bandStartHours[b] = starts[b];
  return s;
}

// A pay period of June 2024 for one hourly employee, no stamps yet.
struct Period {
  // Open to the tests, which set directly whatever the chained helpers below do not cover.
  PeriodPayInput in;

  // Day d of the period is stored at index d - 1 and dated by adding days to June 1, so a period
  // of 31 days ends on July 1.
  explicit Period(int days = 30) {
    for (int d = 1; d <= days; ++d) in.days.push_back(PeriodDay{QDate(2024, 6, 1).addDays(d - 1), 0, {}, {}});
    in.bands = defaultBands();
    in.bands.overtimeThreshold = 1.0;  // a whole day: no overtime unless a test sets it
  }
  // Fills the first and last of the four stamp slots and leaves the middle pair empty, so the day
  // has no outing. It replaces the stamps and the mark the day had before: leaving out the mark
  // makes it an ordinary day again, while 1 is a holiday and 2 a Saturday. d counts from 1 and
  // must lie within the period, as the index is not checked.
  Period& work(int d, Stamp from, Stamp to, int mark = 0) {
    PeriodDay& day = in.days[static_cast<std::size_t>(d - 1)];
    day.stamped = {from, Stamp{}, Stamp{}, to};
    day.dayMark = mark;
    return *this;
  }
  // Entries are appended in the order of the calls, and the engine's search depends on that order,
  // so call this with the earliest date first.
  Period& wage(int month, int day, float yen) {
    in.employee.wages.push_back(files::WageEntry{2024, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), yen});
    return *this;
  }
  Period& payType(int t) {
    in.employee.params[files::PayType] = t;
    return *this;
  }
  // The settings hold the threshold as a fraction of a day, so 480 minutes become 480 / 1440 =
  // 1/3, which has no exact binary form. Unit 0 takes the premium as a percentage of the wage,
  // unit 1 as yen per hour.
  Period& overtime(int thresholdMinutes, float premium, int unit) {
    in.bands.overtimeThreshold = thresholdMinutes / 1440.0;
    in.bands.overtimePremium = premium;
    in.bands.overtimePremiumUnit = static_cast<std::int16_t>(unit);
    return *this;
  }
  // Slots 2 and 3 belong to bands 3 and 4 on an ordinary day, 4 is the holiday premium and 5 the
  // Saturday premium. Adding 10 or 20 to a band's slot gives its holiday or Saturday value, as 3,
  // 13 and 23 for band 4.
  Period& premium(int slot, int value) {
    in.bands.bandPremiums[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(value);
    return *this;
  }
  // Leaves the input unchanged, so one Period can be run several times with different options.
  PeriodPayResult run(const PayCalcOptions& o = {}) const { return computePeriodPay(in, o); }
};

}  // namespace

// ---- Exact amounts --------------------------------------------------------------

TEST(PayEngineDecimal, TakesWagesAtTheirWrittenValue) {
  // The nearest Single lies slightly below 1000.1; the conversion has to give back the short
  // decimal that was written, not the binary value.
  EXPECT_EQ(Decimal::ofSingle(1000.1f).text(), QStringLiteral("1000.1"));
  EXPECT_EQ(Decimal::ofSingle(999.5f).text(), QStringLiteral("999.5"));
  EXPECT_EQ(Decimal::ofSingle(1e7f).text(), QStringLiteral("10000000"));
  // Leading blanks and the text after the number are skipped, and the trailing zero is dropped.
  EXPECT_EQ(Decimal::ofText(QStringLiteral("  -12.50円")).text(), QStringLiteral("-12.5"));
  EXPECT_EQ(Decimal::ofText(QStringLiteral("abc")).text(), QStringLiteral("0"));
  // Amounts may carry grouping commas, which is why they have a conversion of their own.
  EXPECT_EQ(Decimal::ofAmountText(QStringLiteral("250,000")).text(), QStringLiteral("250000"));
  EXPECT_EQ(Decimal::ofText(QStringLiteral("0.05")).text(), QStringLiteral("0.05"));
  EXPECT_EQ((Decimal::ofText(QStringLiteral("0.1")) + Decimal::ofText(QStringLiteral("0.2"))).text(), QStringLiteral("0.3"));
  EXPECT_EQ((Decimal::ofText(QStringLiteral("8000.5")) * 12).text(), QStringLiteral("96006"));
  // Rounds towards minus infinity; cutting off the fraction would give -2.
  EXPECT_EQ(Decimal::ofText(QStringLiteral("-2.5")).floor(), -3);
}

// Each band's pay is formed exactly and rounded down once.
TEST(PayEngineMoney, BandPayIsExactAndFlooredOnce) {
  // 21 minutes at 700 yen are exactly 245. In doubles, 0.35 * 700 falls just below that and would
  // be floored to 244. The row with 45 minutes at 999 yen has a true fraction, 749.25, and is paid
  // as 749.
  struct Case {
    int minutes;
    float wage;
    int premiumPercent;  // of band 3 (slot 2); the minutes lie in band 3 when it is set
    std::int64_t expected;
  };
  const Case cases[] = {
      {21, 700, -1, 245},   {69, 700, -1, 805},  {45, 999, -1, 749},
      {69, 800, 10, 1012},  {120, 1000, 25, 2500},
  };
  for (const Case& c : cases) {
    Period p(1);
    p.wage(6, 1, c.wage);
    if (c.premiumPercent >= 0) {
      // The premium raises the rate before the minutes are applied: 69 minutes at 880 yen are
      // 1012.
      p.premium(2, c.premiumPercent).work(1, st(18, 0), Stamp{18, c.minutes, {}});  // 18:69 is 19:09
    } else {
      p.work(1, st(9, 0), Stamp{9, c.minutes, {}});
    }
    EXPECT_EQ(p.run().payTotal, c.expected) << c.minutes << " min at " << c.wage;
  }
}

TEST(PayEngineMoney, FractionalWagePaysItsDecimalValue) {
  // All bands from 0:00: the whole day is band 0 at the plain wage; ten hours
  // at 1000.1 are 10001 yen (the binary Single would give 10000).
  Period p(1);
  for (std::size_t b = 0; b < 5; ++b) p.in.bands.bandStartHours[b] = 0;
  p.wage(6, 1, 1000.1f).work(1, st(8, 0), st(18, 0));
  EXPECT_EQ(p.run().bandPay[0], 10001);
}

TEST(PayEngineMoney, WageInForceFollowsTheHistoryByIndex) {
  Period p;
  for (int d = 1; d <= 30; ++d) p.work(d, st(9, 0), st(17, 0));
  p.wage(6, 1, 1000).wage(6, 16, 1100);
  PeriodPayResult r = p.run();
  // Index 14 is June 15, the last day at 1,000 yen, and index 15 is June 16, the first at 1,100.
  EXPECT_EQ(r.days[14].dayPay, 8000);
  EXPECT_EQ(r.days[15].dayPay, 8800);
  EXPECT_EQ(r.payTotal, 15 * 8000 + 15 * 8800);
  EXPECT_EQ(r.wageText, QStringLiteral(" 時給 ¥1,100"));

  // Stored in the opposite order, the entry from the 1st is found first.
  Period reversed = p;
  // The search goes by position and does not look for the latest date. Both results fit a scan
  // from the last entry backwards that stops at the first one already in force, so here the raise
  // of the 16th is never reached.
  reversed.in.employee.wages = {{2024, 6, 16, 1100}, {2024, 6, 1, 1000}};
  r = reversed.run();
  EXPECT_EQ(r.payTotal, 30 * 8000);
  EXPECT_EQ(r.wageText, QStringLiteral(" 時給 ¥1,000"));
}

TEST(PayEngineMoney, ADayWithoutWageInForceCountsHoursButPaysNothing) {
  Period p(20);
  p.in.bands.bandPremiumUnit = files::kPremiumYen;
  p.in.bands.holidayPremiumUnit = files::kPremiumYen;
  p.premium(2, 100).premium(3, 250).premium(4, 300).overtime(hm(8, 0), 500, 1);
  // Two equal holidays of 14 hours on either side of the wage's start, so whatever differs between
  // them comes from the wage alone.
  p.work(15, st(9, 0), st(23, 0), 1).work(16, st(9, 0), st(23, 0), 1).wage(6, 16, 1000);
  const PeriodPayResult r = p.run();
  const DayPay& before = r.days[14];
  EXPECT_FALSE(before.wage);
  EXPECT_EQ(before.overtimeMinutes, hm(6, 0));
  EXPECT_EQ(before.overtimePay, 0);
  EXPECT_EQ(before.dayPay, 0);
  // The premiums are in yen and could be worked out without a wage, yet they too must stay zero on
  // such a day.
  EXPECT_EQ(before.bandPay, (std::array<std::int64_t, 7>{}));
  // The day after pays: band 2 9 h, band 3 4 h at +100, band 4 1 h at +250,
  // the holiday premium of 14 h at 300 yen, overtime 6 h at 500 yen.
  const DayPay& after = r.days[15];
  // Entries 0 to 4 are the bands, 5 the holiday premium and 6 the Saturday premium. Here 4 h *
  // 1,100 = 4400, 1 h * 1,250 = 1250 and 14 h * 300 = 4200.
  EXPECT_EQ(after.bandPay, (std::array<std::int64_t, 7>{0, 0, 9000, 4400, 1250, 4200, 0}));
  EXPECT_EQ(after.overtimePay, 3000);
  // The period's hours include the unpaid day, 9 hours from each, while its overtime pay comes
  // from the second day only.
  EXPECT_EQ(r.bandHours[2], hm(18, 0));
  EXPECT_EQ(r.overtimeHours, hm(12, 0));
  EXPECT_EQ(r.overtimePay, 3000);
  EXPECT_EQ(r.daysWorked, 2);
}

TEST(PayEngineMoney, OvertimeStartsOneMinuteAboveTheThreshold) {
  struct Case {
    Stamp out;
    float premium;
    int unit;
    int overtime;
    std::int64_t pay;
  };
  // At 1,200 yen, one minute at 25 % is 1200 / 60 * 0.25 = 5 yen, the same as at 300 yen per hour.
  // Exactly eight hours give no overtime, so the inexact threshold of 1/3 day must not let a
  // minute through. The last row needs a fractional percentage: 2.5 h * 1,200 * 12.5 % = 375.
  const Case cases[] = {
      {st(17, 0), 25, 0, 0, 0},    {st(17, 1), 25, 0, 1, 5},  {st(17, 1), 300, 1, 1, 5},
      {st(19, 0), 25, 0, 120, 600}, {st(19, 30), 12.5f, 0, 150, 375},
  };
  for (const Case& c : cases) {
    Period p(1);
    p.wage(6, 1, 1200).overtime(hm(8, 0), c.premium, c.unit).work(1, st(9, 0), c.out);
    const PeriodPayResult r = p.run();
    EXPECT_EQ(r.overtimeHours, c.overtime) << c.out.hour << ":" << c.out.minute;
    EXPECT_EQ(r.overtimePay, c.pay) << c.out.hour << ":" << c.out.minute;
  }
  // The overtime is only the premium: the hours are paid in their bands as well.
  Period p(1);
  p.wage(6, 1, 1200).overtime(hm(8, 0), 25, 0).work(1, st(9, 0), st(19, 0));
  const PeriodPayResult r = p.run();
  // Nine hours lie in band 2 and one in band 3, which has no premium here. The two hours of
  // overtime add 2 * 300 = 600 to the wage total but not to payTotal.
  EXPECT_EQ(r.payTotal, 9 * 1200 + 1200);
  EXPECT_EQ(r.wageTotal, Decimal::whole(r.payTotal + 600));
  // Overtime off: neither time nor pay.
  PayCalcOptions noOvertime;
  noOvertime.useOvertime = false;
  EXPECT_EQ(p.run(noOvertime).overtimeHours, 0);
  EXPECT_EQ(p.run(noOvertime).overtimePay, 0);
}

// Two hours in band 4 (22:00 to midnight) at 1,000 yen on each kind of day.
TEST(PayEngineMoney, BandPremiumCasesAtoD) {
  struct Case {
    const char* name;
    int bandUnit;          // 0 percent, 1 yen
    // When set, the band premium is taken from the slot for the kind of day (cases A and B), and
    // no separate holiday or Saturday premium is paid. When 0, the ordinary slot applies on all
    // days and the day's premium comes separately (C and D).
    int perDayKind;        // BandOptions[1]
    // In case D this puts the holiday premium into the hourly rate. A yen premium goes onto the
    // wage before the band's percentage: (1000 + 35) * 1.25 * 2 h = 2587.5, paid as 2587. In
    // percent it is 1000 * 1.35 * 1.25 * 2 h = 3375.
    int raiseWithDay;      // BandOptions[0]
    int holidayUnit;
    int dayMark;
    // The two flags act separately. The first drops the band premium but keeps the holiday
    // premium; the second drops the holiday premium, whether added on top or raised into the rate.
    bool fixedBands, fixedWeekdays;
    std::array<std::int64_t, 7> pay;
  };
  // Slots: band 4 ordinary 3, holiday 13, Saturday 23; holiday premium 4,
  // Saturday premium 5.
  const Case cases[] = {
      {"D ordinary", 0, 0, 0, 0, 0, false, false, {0, 0, 0, 0, 2500, 0, 0}},
      {"C ordinary", 1, 0, 0, 0, 0, false, false, {0, 0, 0, 0, 2500, 0, 0}},
      {"B holiday", 0, 1, 0, 0, 1, false, false, {0, 0, 0, 0, 3000, 0, 0}},
      {"B Saturday", 0, 1, 0, 0, 2, false, false, {0, 0, 0, 0, 2800, 0, 0}},
      {"B ordinary", 0, 1, 0, 0, 0, false, false, {0, 0, 0, 0, 2500, 0, 0}},
      {"A holiday", 1, 1, 0, 0, 1, false, false, {0, 0, 0, 0, 2000 + 2 * 50, 0, 0}},
      {"A fixed bands", 1, 1, 0, 0, 1, true, false, {0, 0, 0, 0, 2000, 0, 0}},
      {"C holiday adds the premium", 1, 0, 0, 0, 1, false, false, {0, 0, 0, 0, 2500, 700, 0}},
      {"C Saturday adds the premium", 1, 0, 0, 0, 2, false, false, {0, 0, 0, 0, 2500, 0, 400}},
      {"C holiday in yen", 1, 0, 0, 1, 1, false, false, {0, 0, 0, 0, 2500, 70, 0}},
      {"D holiday on top", 0, 0, 0, 0, 1, false, false, {0, 0, 0, 0, 2500, 700, 0}},
      {"D holiday in the rate", 0, 0, 1, 0, 1, false, false, {0, 0, 0, 0, 3375, 0, 0}},
      {"D holiday in yen in the rate", 0, 0, 1, 1, 1, false, false, {0, 0, 0, 0, 2587, 0, 0}},
      {"D fixed bands keeps the premium", 0, 0, 0, 0, 1, true, false, {0, 0, 0, 0, 2000, 700, 0}},
      {"D fixed bands and weekdays", 0, 0, 0, 0, 1, true, true, {0, 0, 0, 0, 2000, 0, 0}},
      {"D fixed weekdays, rate not raised", 0, 0, 1, 0, 1, false, true, {0, 0, 0, 0, 2500, 0, 0}},
  };
  for (const Case& c : cases) {
    Period p(1);
    // The last stamp is left empty, and the day is then counted up to midnight.
    p.wage(6, 1, 1000).work(1, st(22, 0), Stamp{}, c.dayMark);
    // The premiums in the unit of the case.
    p.in.bands.bandPremiumUnit = static_cast<std::int16_t>(c.bandUnit);
    p.in.bands.holidayPremiumUnit = static_cast<std::int16_t>(c.holidayUnit);
    // The order here is the reverse of the Case members: the raise comes first, then the choice by
    // kind of day.
    p.in.bands.bandOptions = {static_cast<std::int16_t>(c.raiseWithDay), static_cast<std::int16_t>(c.perDayKind)};
    // 25 % of 1,000 yen and 250 yen give the same rate of 1,250, so ordinary days come to 2500 in
    // both units. The holiday and Saturday slots keep their numbers, and 50 means 1,500 per hour
    // in percent but 1,050 in yen.
    if (c.bandUnit == 0) p.premium(3, 25).premium(13, 50).premium(23, 40);
    else p.premium(3, 250).premium(13, 50).premium(23, 40);
    // Both are set in every case, so a premium paid on the wrong kind of day would show up in the
    // result.
    p.premium(4, 35).premium(5, 20);
    p.in.employee.fixedWageAllBands = c.fixedBands;
    p.in.employee.fixedWageAllWeekdays = c.fixedWeekdays;
    const PeriodPayResult r = p.run();
    EXPECT_EQ(r.bandPay, c.pay) << c.name;
    std::int64_t sum = 0;
    for (auto v : c.pay) sum += v;
    // payTotal takes in the two day premiums as well as the five bands.
    EXPECT_EQ(r.payTotal, sum) << c.name;
  }
}

TEST(PayEngineMoney, BandTwoIsPaidAtTheDaysRate) {
  // A holiday of 9:00 to 17:00 with the holiday premium of 35 % in the rate.
  Period p(1);
  p.wage(6, 1, 1000).work(1, st(9, 0), st(17, 0), 1).premium(4, 35);
  p.in.bands.bandOptions = {1, 0};
  EXPECT_EQ(p.run().bandPay[2], 8 * 1350);
  // Without it, the premium comes on top of the base band pay.
  p.in.bands.bandOptions = {0, 0};
  const PeriodPayResult r = p.run();
  EXPECT_EQ(r.bandPay[2], 8000);
  EXPECT_EQ(r.bandPay[5], 2800);
}

TEST(PayEngineMoney, HolidayPremiumUsesTheTimeAfterTheBreak) {
  Period p(1);
  p.wage(6, 1, 1000).work(1, st(9, 0), st(17, 0), 1).premium(4, 40);
  // The threshold is a fraction of a day but the break itself is in minutes. Eight hours pass the
  // six, so 45 minutes come off; without that the premium would be 8 h * 400 = 3200.
  p.in.bands.breakThresholds[0] = 6 / 24.0;
  p.in.bands.breakMinutes[0] = 45;
  const PeriodPayResult r = p.run();
  EXPECT_EQ(r.bandHours[5], hm(7, 15));
  EXPECT_EQ(r.bandPay[5], 2900);  // 7:15 at 40 % of 1,000
  // The deducted break is reported as outing time of the band it was taken from.
  EXPECT_EQ(r.outingHours[2], 45);
}

TEST(PayEngineMoney, WageTotalByWageType) {
  Period hourly(12);
  for (int d = 1; d <= 12; ++d) hourly.work(d, st(9, 0), st(17, 0));
  // The threshold of seven hours leaves one hour of overtime on each of the 12 days, worth 200 yen
  // at 20 %.
  hourly.wage(6, 1, 1000).overtime(hm(7, 0), 20, 0);

  Period monthly = hourly;
  // Changes the copy only; hourly is used again further down and must stay as it is.
  monthly.payType(1).in.employee.text(files::MonthlyWage) = QStringLiteral("250,000");
  PeriodPayResult r = monthly.run();
  EXPECT_EQ(r.wageTotal, Decimal::whole(250000));
  EXPECT_EQ(r.payTotal, 12 * 8000);  // still computed, only shown
  EXPECT_EQ(r.overtimePay, 12 * 200);  // shown, not part of 合計
  EXPECT_EQ(r.wageText, QStringLiteral(" 月給 ¥250,000"));
  EXPECT_EQ(wageUnitText(r.payKind), QStringLiteral("円(月給)"));

  Period daily = hourly;
  daily.payType(2).in.employee.text(files::DailyWage) = QStringLiteral("8000");
  r = daily.run();
  // The daily wage is multiplied by the days worked, 8000 * 12, and neither band pay nor overtime
  // is added.
  EXPECT_EQ(r.wageTotal, Decimal::whole(96000));
  EXPECT_EQ(r.wageText, QStringLiteral(" 日給 ¥8,000"));
  EXPECT_EQ(wageUnitText(r.payKind), QStringLiteral("円(日給)"));
  daily.payType(5);
  EXPECT_EQ(daily.run().payKind, files::PayKind::Daily);

  r = hourly.run();
  EXPECT_EQ(r.wageTotal, Decimal::whole(12 * 8000 + 12 * 200));
  EXPECT_EQ(wageUnitText(r.payKind), QStringLiteral("円"));

  // A stored wage that is not a number is shown as it is stored.
  monthly.in.employee.text(files::MonthlyWage) = QStringLiteral("未定");
  r = monthly.run();
  EXPECT_EQ(r.wageText, QStringLiteral(" 月給 未定"));
  EXPECT_EQ(r.wageTotal, Decimal::whole(0));
}

TEST(PayEngineMoney, TransportPerDayOrAsEnteredAndTheAllowanceTotal) {
  Period hourly(20);
  for (int d = 1; d <= 20; ++d) hourly.work(d, st(9, 0), st(12, 0));
  // Only the first box is transport and is paid per day worked: 500 * 20 = 10000. The others count
  // once, an empty one as zero, which gives 10000 + 1000 + 250.5.
  hourly.in.allowances = {QStringLiteral("500"), QStringLiteral("1,000"), QString(), QStringLiteral("250.5")};
  PeriodPayResult r = hourly.run();
  EXPECT_EQ(r.transportAmount, Decimal::whole(10000));
  EXPECT_EQ(r.allowanceTotal.text(), QStringLiteral("11250.5"));

  Period monthly = hourly;
  // With a monthly wage, transport is taken as entered and not multiplied by the 20 days.
  monthly.payType(1).in.allowances = {QStringLiteral("10000"), {}, {}, {}};
  EXPECT_EQ(monthly.run().transportAmount, Decimal::whole(10000));

  Period daily = hourly;
  daily.payType(2).in.allowances[0] = QStringLiteral("300");
  EXPECT_EQ(daily.run().transportAmount, Decimal::whole(6000));

  // By default the boxes hold the employee's allowances.
  files::EmployeeRecord e;
  e.allowances[0] = QStringLiteral("700");
  e.allowances[3] = QStringLiteral("5");
  const PeriodPayInput in = periodPayInput({}, defaultBands(), e, 0);
  EXPECT_EQ(in.allowances[0], QStringLiteral("700"));
  EXPECT_EQ(in.allowances[3], QStringLiteral("5"));
}

// ---- The options of the one engine --------------------------------------------

TEST(PayEngineOptions, OneDayPlannedTimesRoundingAndRepeatability) {
  Period p(31);
  p.wage(5, 1, 1000);
  for (int d = 1; d <= 31; ++d) {
    // Off the quarter hour at both ends, so that each rounding below gives a different total. The
    // unrounded day is 8:46 and lies wholly in band 2.
    p.work(d, st(9, 7), st(17, 53));
    p.in.days[static_cast<std::size_t>(d - 1)].planned = {st(10, 0), st(12, 0), st(13, 0), st(15, 0)};
  }
  const PeriodPayResult all = p.run();
  EXPECT_EQ(all.daysWorked, 31);  // a period of 31 days computes every day
  EXPECT_EQ(all.bandHours[2], 31 * hm(8, 46));
  EXPECT_EQ(p.run().payTotal, all.payTotal);  // nothing carries over between runs
  EXPECT_EQ(p.run().bandHours, all.bandHours);

  PayCalcOptions planned;
  planned.timesSource = PayCalcOptions::Times::Planned;
  const PeriodPayResult plan = p.run(planned);
  EXPECT_EQ(plan.bandHours[2], 31 * hm(4, 0));
  EXPECT_EQ(plan.outingHours[2], 31 * hm(1, 0));
  // The count follows the chosen source: four planned times, against two stamps on the same day.
  EXPECT_EQ(plan.stampCounts[0], 4);

  PayCalcOptions oneDay;
  // The option counts days from 1, while the results are indexed from 0, so day 5 is found at
  // index 4.
  oneDay.oneDay = 5;
  const PeriodPayResult day = p.run(oneDay);
  EXPECT_EQ(day.daysWorked, 1);
  EXPECT_EQ(day.bandHours[2], hm(8, 46));
  EXPECT_EQ(day.stampCounts[4], 2);
  EXPECT_EQ(day.stampCounts[5], 0);

  PayCalcOptions quarter;
  quarter.rounding = files::RoundingMode::QuarterHour;
  // The start is rounded up and the end down, so rounding never adds working time.
  EXPECT_EQ(p.run(quarter).bandHours[2], 31 * hm(8, 30));  // 9:15 to 17:45
  // This changes the input itself and so affects all later runs of p; it therefore comes last.
  p.in.timeRounding = 2;
  EXPECT_EQ(p.run().bandHours[2], 31 * hm(8, 0));  // 9:30 to 17:30
}

TEST(PayEngineOptions, APeriodWithoutStampsIsAllZero) {
  Period p;
  p.wage(6, 1, 1000);
  const PeriodPayResult r = p.run();
  EXPECT_EQ(r.daysWorked, 0);
  EXPECT_EQ(r.payTotal, 0);
  EXPECT_EQ(r.workMinutes(), 0);
  const TimecardFigures f = timecardFigures(r);
  EXPECT_EQ(f.workHours, QStringLiteral("0:00"));
  EXPECT_EQ(f.wageTotal, QStringLiteral("0"));
  EXPECT_EQ(f.daysWorked, QStringLiteral("0"));
}

// ---- What the timecard shows ------------------------------------------------------

TEST(PayEngineTexts, HoursTexts) {
  // Totals run past 24 hours without wrapping into days.
  const std::pair<int, const char*> minutes[] = {
      {0, "0:00"}, {425, "7:05"}, {510, "8:30"}, {1800, "30:00"}, {2160, "36:00"}, {720, "12:00"}};
  for (const auto& [m, text] : minutes) EXPECT_EQ(hoursText(m), QString::fromLatin1(text)) << m;
  // The sign must survive even though the hour part is zero.
  EXPECT_EQ(hoursText(-5), "-0:05");
  // The CSV form drops the leading zero of the minutes.
  EXPECT_EQ(csvHoursText(hoursText(425)), "7:5");
  EXPECT_EQ(csvHoursText(hoursText(-65)), "-1:5");
  EXPECT_EQ(csvHoursText(QStringLiteral("12:0")), "12:0");  // not a shown text: as it is

  // The argument's type decides its unit: an int is minutes, a float is days. Floats are rounded
  // to the nearest minute, so 0.4 seconds short of two days still reads 48:00 and not 47:59.
  const std::pair<float, const char*> days[] = {
      {0.0f, "0:00"},
      {1.5f, "36:00"},
      {0.5f, "12:00"},
      {1.25f, "30:00"},
      {static_cast<float>(2.0 - 0.4 / 86400), "48:00"},
      {static_cast<float>(1.0 - 0.1 / 86400), "24:00"},
      {static_cast<float>(425 / 1440.0), "7:05"},
      {static_cast<float>(510 / 1440.0), "8:30"},
  };
  for (const auto& [v, text] : days) EXPECT_EQ(hoursText(v), QString::fromLatin1(text)) << v;
}

TEST(PayEngineTexts, FiguresOfTheResultLabels) {
  Period p(2);
  p.wage(6, 1, 1000).overtime(hm(8, 0), 25, 0).premium(4, 35);
  p.work(1, st(9, 0), st(18, 5), 1);
  // An outing from 12:00 to 12:30 leaves 3:00 + 4:30 = 7:30, which is under the overtime
  // threshold.
  p.in.days[1].stamped = {st(9, 0), st(12, 0), st(12, 30), st(17, 0)};
  p.in.allowances = {QStringLiteral("400"), QStringLiteral("1000"), {}, {}};
  const PeriodPayResult r = p.run();
  const TimecardFigures f = timecardFigures(r);
  EXPECT_EQ(f.hours[2], QStringLiteral("16:30"));
  EXPECT_EQ(f.hours[3], QStringLiteral("0:05"));
  EXPECT_EQ(f.hours[5], QStringLiteral("9:05"));
  // Entry 7 is overtime, and it comes from the first day alone: 9:05 - 8:00.
  EXPECT_EQ(f.hours[7], QStringLiteral("1:05"));
  EXPECT_EQ(f.outings[2], QStringLiteral("0:30"));
  // Adds up the bands only, 16:30 + 0:05; the holiday hours are the same time seen again and must
  // not be counted twice.
  EXPECT_EQ(f.workHours, QStringLiteral("16:35"));
  EXPECT_EQ(f.amounts[2], QStringLiteral("16500"));  // 9 h and 7:30 at 1,000
  EXPECT_EQ(f.amounts[3], QStringLiteral("83"));     // 5 minutes, rounded down
  EXPECT_EQ(f.amounts[5], QStringLiteral("3179"));   // 9:05 at 35 %
  EXPECT_EQ(f.overtimePay, QStringLiteral("270"));   // 1:05 at 25 %
  EXPECT_EQ(f.daysWorked, QStringLiteral("2"));
  // Transport for two days, 2 * 400, plus 1000.
  EXPECT_EQ(f.allowanceTotal, QStringLiteral("1800"));
  // 16500 + 83 + 3179 + 270 = 20032; the allowances are shown apart and are not included.
  EXPECT_EQ(f.wageTotal, QString::number(r.payTotal + 270));
  EXPECT_EQ(f.wageUnit, QStringLiteral("円"));
}

TEST(PayEngineTexts, DayRowColours) {
  EXPECT_EQ(stampCellColour(0, false), kNoStampsColour);
  EXPECT_EQ(stampCellColour(1, false), kOddStampsColour);
  EXPECT_EQ(stampCellColour(3, false), kOddStampsColour);
  EXPECT_EQ(stampCellColour(2, false), kEvenStampsColour);
  EXPECT_EQ(stampCellColour(4, false), kEvenStampsColour);
  // An edited cell keeps its own colour whatever the number of stamps, from none to all four
  // slots.
  for (int n = 0; n <= 4; ++n) EXPECT_EQ(stampCellColour(n, true), kEditedCellColour);
}
