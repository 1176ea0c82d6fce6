// A day's time: rounding, intervals, the band order and split, holidays,
// outings and the automatic breaks, and the second-style per-day work.
#include "pay/bandorder.h"
#include "pay/daytimes.h"

#include <gtest/gtest.h>

#include <random>

using namespace kotori;
using namespace kotori::pay;
using files::RoundingMode;

namespace {

constexpr RoundingMode kMinute = RoundingMode::EveryMinute;
constexpr RoundingMode kQuarter = RoundingMode::QuarterHour;
constexpr RoundingMode kHalf = RoundingMode::HalfHour;

// Gives minutes, both for a clock time counted from midnight and for a length of time: hm(9, 7) is
// 547. The results of the day calculation are in minutes too, even in fields with Hours in their
// names.
int hm(int h, int m) { return h * 60 + m; }

// Sets only the starts, as pairs of hour and minute indexed by band number. The other settings
// keep their defaults, under which no automatic break is taken; tests add break rules with
// addRule.
files::TimeBandSettings bandsStarting(std::array<std::array<int, 2>, 5> starts) {
  files::TimeBandSettings s;
  for (int b = 0; b < 5; ++b) {
    s.bandStartHours[static_cast<std::size_t>(b)] = static_cast<std::int16_t>(starts[static_cast<std::size_t>(b)][0]);
    s.bandStartMinutes[static_cast<std::size_t>(b)] = static_cast<std::int16_t>(starts[static_cast<std::size_t>(b)][1]);
  }
  return s;
}

// Each band runs to the start of the next one, and band 4 runs from 22:00 through midnight to
// 3:00. Most expected splits below rest on these limits.
files::TimeBandSettings defaultBands() { return bandsStarting({{{3, 0}, {6, 0}, {9, 0}, {18, 0}, {22, 0}}}); }

// The threshold is stored as a fraction of a day and the break as whole minutes. 6:00 becomes 360
// / 1440 = 0.25, but 8:00 becomes one third, which a double cannot hold exactly, so thresholds
// have to be compared in whole minutes.
void addRule(files::TimeBandSettings& s, int index, int thresholdHours, int thresholdMinutes, int breakMinutes) {
  s.breakThresholds[static_cast<std::size_t>(index)] = (thresholdHours * 60 + thresholdMinutes) / 1440.0;
  s.breakMinutes[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(breakMinutes);
}

// Leaves the typed decimal minute empty, so the whole minute is what gets rounded.
Stamp st(int h, int m) { return Stamp{h, m, {}}; }
const Stamp kNone{};

// The four stamps stand in the order clock-in, going out, coming back, clock-out. This short form
// leaves the middle two missing, which means a day without an outing.
DayStamps day(Stamp in, Stamp out) { return {in, kNone, kNone, out}; }
DayStamps day(Stamp in, Stamp goOut, Stamp backIn, Stamp out) { return {in, goOut, backIn, out}; }

// Builds the band order from the same settings it passes on; an order from other settings would
// not fit the starts. DayRules holds only pointers, so order has to live until computeDayTimes
// returns. A dayMark of 0 is an ordinary day, 1 a holiday and 2 a Saturday.
DayTimes timesOf(const DayStamps& stamps, const files::TimeBandSettings& s, RoundingMode mode = kMinute,
                 int dayMark = 0, bool breaks = true) {
  const BandOrder order = bandOrderOf(s);
  return computeDayTimes(stamps, dayMark, DayRules{&s, &order, mode, breaks});
}

// Expected minutes: the five bands by band number, then holiday and Saturday time. Those last two
// count the same work again and are not added to the bands.
SevenMinutes bands(int b0, int b1, int b2, int b3, int b4, int holiday = 0, int saturday = 0) {
  return {b0, b1, b2, b3, b4, holiday, saturday};
}

}  // namespace

// ---- Rounding of one stamp --------------------------------------------------

TEST(PayEngineRounding, RoundsEachStampByItsModeAndDirection) {
  // expected is in minutes from midnight. A stamp already on a step stays there in both
  // directions, while one minute past it goes a whole step up: 9:15 stays, 9:16 becomes 9:30.
  // Rounding down takes 17:59 to 17:45 by quarters and to 17:30 by halves.
  struct Case {
    RoundingMode mode;
    RoundingDirection dir;
    int h, m;
    int expected;
  };
  using D = RoundingDirection;
  const Case cases[] = {
      {kMinute, D::Up, 9, 7, hm(9, 7)},        {kMinute, D::Down, 17, 53, hm(17, 53)},
      {kQuarter, D::Up, 8, 50, hm(9, 0)},      {kQuarter, D::Up, 9, 0, hm(9, 0)},
      {kQuarter, D::Up, 9, 1, hm(9, 15)},      {kQuarter, D::Up, 9, 15, hm(9, 15)},
      {kQuarter, D::Up, 9, 16, hm(9, 30)},     {kQuarter, D::Down, 17, 14, hm(17, 0)},
      {kQuarter, D::Down, 17, 15, hm(17, 15)}, {kQuarter, D::Down, 17, 59, hm(17, 45)},
      {kHalf, D::Up, 9, 31, hm(10, 0)},        {kHalf, D::Up, 9, 30, hm(9, 30)},
      {kHalf, D::Down, 17, 29, hm(17, 0)},     {kHalf, D::Down, 17, 59, hm(17, 30)},
      // Past the last quarter of the day the hour turns over: 24 is 0, 25 is 1.
      {kQuarter, D::Up, 23, 50, hm(0, 0)},     {kHalf, D::Up, 24, 40, hm(1, 0)},
      // Minutes above 59 are never rounded and carry into the hour.
      {kQuarter, D::Up, 9, 75, hm(10, 15)},    {kQuarter, D::Down, 9, 75, hm(10, 15)},
      {kMinute, D::Up, 9, 75, hm(10, 15)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(roundedClockMinutes(st(c.h, c.m), c.mode, c.dir), c.expected)
        << "mode " << static_cast<int>(c.mode) << " " << c.h << ":" << c.m;
}

TEST(PayEngineRounding, TypedDecimalMinuteComparesAsTypedAndCountsAsWhole) {
  // "14.6" is 15 as a whole minute, but below 15 when rounded down.
  const Stamp typed{17, 15, 14.6};
  // The comparison uses 14.6, which has not reached the quarter, so the stamp falls to 17:00.
  // Using the whole minute 15 would have kept 17:15.
  EXPECT_EQ(roundedClockMinutes(typed, kQuarter, RoundingDirection::Down), hm(17, 0));
  EXPECT_EQ(roundedClockMinutes(typed, kQuarter, RoundingDirection::Up), hm(17, 15));
  EXPECT_EQ(roundedClockMinutes(typed, kMinute, RoundingDirection::Down), hm(17, 15));
}

TEST(PayEngineRounding, ModesOtherThanQuarterAndHalfCountEveryMinute) {
  EXPECT_EQ(roundingModeOf(0), kMinute);
  EXPECT_EQ(roundingModeOf(1), kQuarter);
  EXPECT_EQ(roundingModeOf(2), kHalf);
  // A stored value outside the known modes, negative ones included, falls back to every minute
  // instead of failing.
  EXPECT_EQ(roundingModeOf(7), kMinute);
  EXPECT_EQ(roundingModeOf(-1), kMinute);
}

// ---- Intervals -----------------------------------------------------------------

TEST(PayEngineIntervals, WorkedTimeOfOneIntervalPerMode) {
  // worked is the time before any automatic break. counted tells whether the day has work after
  // rounding, and is false in each row with 0 minutes.
  struct Case {
    RoundingMode mode;
    Stamp in, out;
    int worked;
    bool counted;
  };
  // Too short an interval has to be emptied, not just rounded. By quarters 9:05 to 9:12 would
  // become 9:15 to 9:00, and an end before its start reads as work through midnight, here 23:45.
  const Case cases[] = {
      {kMinute, st(9, 7), st(17, 53), hm(8, 46), true},
      {kQuarter, st(23, 50), st(8, 0), hm(8, 0), true},   // clock-in rounds to 0:00
      {kQuarter, st(9, 5), st(9, 12), 0, false},          // 7 minutes: emptied
      {kQuarter, st(9, 5), st(9, 20), 0, false},          // not emptied, but 9:15 to 9:15
      {kHalf, st(10, 0), st(10, 29), 0, false},
      {kHalf, st(10, 0), st(10, 30), 30, true},
      {kMinute, st(22, 0), st(6, 0), hm(8, 0), true},     // through midnight
      {kMinute, st(9, 0), kNone, hm(15, 0), true},        // a missing clock-out is 0:00
      {kQuarter, st(9, 1), st(9, 14), 0, false},          // emptied: rounded it would run 9:15 to 9:00
      {kHalf, st(9, 1), st(9, 29), 0, false},
  };
  for (const Case& c : cases) {
    const DayTimes t = timesOf(day(c.in, c.out), defaultBands(), c.mode);
    EXPECT_EQ(t.workedBeforeBreak, c.worked) << c.in.hour << ":" << c.in.minute << " to " << c.out.hour << ":" << c.out.minute;
    EXPECT_EQ(t.counted, c.counted) << c.in.hour << ":" << c.in.minute;
  }
}

// Equal clock-in and clock-out stamps are an empty interval in every mode;
// rounded apart (up to 9:15, down to 9:00) they would have paid 23:45.
TEST(PayEngineIntervals, EqualStampsAreEmptyInEveryMode) {
  for (RoundingMode mode : {kMinute, kQuarter, kHalf}) {
    const DayTimes t = timesOf(day(st(9, 5), st(9, 5)), defaultBands(), mode);
    EXPECT_EQ(t.workedBeforeBreak, 0) << static_cast<int>(mode);
    EXPECT_FALSE(t.counted);
  }
  // Looks at the intervals themselves, to show that the day is already empty at this step and not
  // only after the split over the bands.
  const DayIntervals iv = dayIntervals(day(st(9, 5), st(9, 5)), kQuarter);
  EXPECT_TRUE(iv.workedA.isEmpty());
}

TEST(PayEngineIntervals, OutingSplitsTheDayIntoTwoWorkedIntervals) {
  // Going out and coming back at the same minute is no outing.
  DayIntervals same = dayIntervals(day(st(9, 0), st(12, 0), st(12, 0), st(18, 0)), kMinute);
  // Without an outing the whole day is in workedA, and workedB is not to be read.
  EXPECT_FALSE(same.hasOuting);
  EXPECT_EQ(same.workedA, (DayInterval{hm(9, 0), hm(18, 0)}));

  // 外出 rounds down and 再入 up, in the worked intervals and in the outing.
  DayIntervals iv = dayIntervals(day(st(9, 0), st(12, 7), st(12, 52), st(18, 0)), kQuarter);
  ASSERT_TRUE(iv.hasOuting);
  // Leaving ends work, so it rounds down like a clock-out; coming back starts work, so it rounds
  // up like a clock-in. The outing of 45 minutes, 12:07 to 12:52, therefore counts as 60, and the
  // 15 minutes are lost to the work.
  EXPECT_EQ(iv.workedA, (DayInterval{hm(9, 0), hm(12, 0)}));
  EXPECT_EQ(iv.workedB, (DayInterval{hm(13, 0), hm(18, 0)}));
  EXPECT_EQ(iv.outing, (DayInterval{hm(12, 0), hm(13, 0)}));
}

TEST(PayEngineIntervals, MissingStampsReadAsMidnight) {
  // 9:00 / 12:00 / — / —: B is 0:00 to 0:00, the outing runs to midnight.
  const DayTimes open = timesOf(day(st(9, 0), st(12, 0), kNone, kNone), defaultBands());
  EXPECT_EQ(open.dayBandHours, bands(0, 0, hm(3, 0), 0, 0));
  // The outing from 12:00 to 24:00 gives 6 hours to band 2, 4 to band 3 and the last 2 before
  // midnight to band 4.
  EXPECT_EQ(open.dayOutingHours, bands(0, 0, hm(6, 0), hm(4, 0), hm(2, 0)));

  // 9:00 / 12:00 / — / 18:00: work 9–12 and 0–18 (21 h), outing 12–24 (12 h).
  const DayTimes t = timesOf(day(st(9, 0), st(12, 0), kNone, st(18, 0)), defaultBands());
  // The interval from 0:00 to 18:00 gives 3 hours each to bands 4, 0 and 1 and 9 to band 2, where
  // the 3 hours of the morning are added. The time from 9:00 to 12:00 is thus in both intervals
  // and counted twice.
  EXPECT_EQ(t.dayBandHours, bands(hm(3, 0), hm(3, 0), hm(12, 0), 0, hm(3, 0)));
  EXPECT_EQ(t.dayOutingHours, bands(0, 0, hm(6, 0), hm(4, 0), hm(2, 0)));
  EXPECT_TRUE(t.counted);
}

TEST(PayEngineIntervals, StampCountsTreatMidnightAsNoStamp) {
  EXPECT_EQ(stampCount(day(st(9, 0), st(18, 0))), 2);
  EXPECT_EQ(stampCount(day(st(9, 0), st(12, 0), st(13, 0), st(18, 0))), 4);
  // A real clock-in at 0:00 looks the same as a missing stamp, so this day of two stamps counts
  // one.
  EXPECT_EQ(stampCount(day(st(0, 0), st(8, 0))), 1);
  EXPECT_EQ(stampCount(day(st(9, 0), kNone)), 1);
}

TEST(PayEngineIntervals, PlannedTimesPairWithTheFourStamps) {
  files::AttendanceDay d;
  d.planStartHour = 9, d.planEndHour = 12, d.planBackInHour = 13, d.planFinalEndHour = 17;
  d.planFinalEndMinute = 30;
  d.clockInHour = 8;
  // The end of the first planned part stands where going out does, and the final end where
  // clock-out does. The clock-in hour of 8 must show up only in stampedTimes, which keeps plan and
  // record apart.
  EXPECT_EQ(plannedTimes(d), (DayStamps{st(9, 0), st(12, 0), st(13, 0), st(17, 30)}));
  EXPECT_EQ(stampedTimes(d), (DayStamps{st(8, 0), kNone, kNone, kNone}));
}

// ---- Band order ----------------------------------------------------------------

TEST(PayEngineBandOrder, RotationsAndEqualStarts) {
  // order lists band numbers from the earliest start onwards. effective and lastEffective are
  // positions in that order, not band numbers: with starts 22, 3, 6, 9, 18 the order is 1, 2, 3,
  // 4, 0, so position 0 is band 1.
  struct Case {
    std::array<std::array<int, 2>, 5> starts;
    int earliest;
    std::array<int, 5> order;
    // Positions that hold some time. With bands 0 and 1 both starting at 6:00, position 0 has no
    // length and drops out; with all five at 9:00 only position 4 is left, and with all five at
    // 0:00 none is.
    std::vector<int> effective;
    int lastEffective, wrap;
  };
  const Case cases[] = {
      {{{{3, 0}, {6, 0}, {9, 0}, {18, 0}, {22, 0}}}, 0, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, 4, 0},
      {{{{22, 0}, {3, 0}, {6, 0}, {9, 0}, {18, 0}}}, 1, {1, 2, 3, 4, 0}, {0, 1, 2, 3, 4}, 4, 0},
      {{{{6, 0}, {6, 0}, {9, 0}, {18, 0}, {22, 0}}}, 0, {0, 1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0},
      {{{{9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}}}, 0, {0, 1, 2, 3, 4}, {4}, 4, 0},
      {{{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 0, {0, 1, 2, 3, 4}, {}, 0, 1},
  };
  for (const Case& c : cases) {
    const BandOrder o = bandOrderOf(bandsStarting(c.starts));
    EXPECT_EQ(o.earliestBand, c.earliest);
    EXPECT_EQ(o.bandOrder, c.order);
    // Only the first effectiveCount entries have a meaning, so the rest of the array is left out
    // of the comparison.
    EXPECT_EQ(std::vector<int>(o.effectivePositions.begin(), o.effectivePositions.begin() + o.effectiveCount), c.effective);
    EXPECT_EQ(o.lastEffective, c.lastEffective);
    EXPECT_EQ(o.wrapPosition, c.wrap);
  }
}

TEST(PayEngineBandOrder, SplitOverTheBands) {
  // starts is indexed by band number, and expected is too, whatever the clock order of the starts.
  // An end before the beginning runs through midnight.
  struct Case {
    std::array<std::array<int, 2>, 5> starts;
    Stamp in, out;
    SevenMinutes expected;
  };
  const std::array<std::array<int, 2>, 5> normal = {{{3, 0}, {6, 0}, {9, 0}, {18, 0}, {22, 0}}};
  const Case cases[] = {
      {normal, st(9, 0), st(17, 0), bands(0, 0, hm(8, 0), 0, 0)},
      {normal, st(17, 0), st(23, 0), bands(0, 0, hm(1, 0), hm(4, 0), hm(1, 0))},
      {normal, st(22, 0), st(6, 0), bands(hm(3, 0), 0, 0, 0, hm(5, 0))},
      {normal, st(1, 0), st(5, 0), bands(hm(2, 0), 0, 0, 0, hm(2, 0))},
      {normal, st(18, 0), st(18, 0), bands(0, 0, 0, 0, 0)},
      // Band 1 starting with band 2 covers nothing.
      {{{{3, 0}, {9, 0}, {9, 0}, {18, 0}, {22, 0}}}, st(6, 0), st(10, 0), bands(hm(3, 0), 0, hm(1, 0), 0, 0)},
      // Band 2 starting with band 3: band 3 runs from 9:00 to 22:00.
      {{{{3, 0}, {6, 0}, {9, 0}, {9, 0}, {22, 0}}}, st(20, 0), st(7, 0), bands(hm(3, 0), hm(1, 0), 0, hm(2, 0), hm(5, 0))},
      // Bands rotated: band 0 runs from 22:00 to 3:00.
      {{{{22, 0}, {3, 0}, {6, 0}, {9, 0}, {18, 0}}}, st(21, 0), st(4, 0), bands(hm(5, 0), hm(1, 0), 0, 0, hm(1, 0))},
      // Band 0 and band 4 share the earliest start: band 4 holds nothing.
      {{{{3, 0}, {6, 0}, {9, 0}, {18, 0}, {3, 0}}}, st(17, 0), st(5, 0), bands(hm(2, 0), 0, hm(1, 0), hm(9, 0), 0)},
      // All five at one start: the whole day in one band.
      {{{{9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}}}, st(8, 0), st(10, 0), bands(0, 0, 0, 0, hm(2, 0))},
      // Starts out of clock order are taken in clock order: 3, 6, 9, 18, 22
      // held by bands 0, 4, 2, 3, 1.
      {{{{3, 0}, {22, 0}, {9, 0}, {18, 0}, {6, 0}}}, st(5, 0), st(23, 0), bands(hm(1, 0), hm(1, 0), hm(9, 0), hm(4, 0), hm(3, 0))},
  };
  // The row with bands 2 and 3 both at 9:00 works from 20:00 to 7:00: 2 hours to 22:00 in band 3,
  // 5 to 3:00 in band 4, 3 to 6:00 in band 0 and 1 in band 1, together the 11 hours worked.
  for (const Case& c : cases) {
    const files::TimeBandSettings s = bandsStarting(c.starts);
    EXPECT_EQ(timesOf(day(c.in, c.out), s).dayBandHours, c.expected)
        << c.starts[0][0] << "," << c.starts[1][0] << "," << c.starts[2][0] << "," << c.starts[3][0] << ","
        << c.starts[4][0] << " " << c.in.hour << "-" << c.out.hour;
  }
}

// ---- Holidays, Saturdays and breaks ---------------------------------------------

TEST(PayEngineBreaks, HolidayAndSaturdayTimeFollowTheWorkedIntervals) {
  const DayTimes holiday = timesOf(day(st(22, 0), st(6, 0)), defaultBands(), kMinute, 1);
  // The mark belongs to the whole shift: all 8 hours are holiday time, including the 6 after
  // midnight.
  EXPECT_EQ(holiday.dayBandHours, bands(hm(3, 0), 0, 0, 0, hm(5, 0), hm(8, 0), 0));
  const DayTimes saturday = timesOf(day(st(9, 0), st(12, 0), st(13, 0), st(17, 0)), defaultBands(), kMinute, 2);
  EXPECT_EQ(saturday.dayBandHours, bands(0, 0, hm(7, 0), 0, 0, 0, hm(7, 0)));
  // An outing on a marked day is entered under Saturday as well as under its band, just as the
  // work is.
  EXPECT_EQ(saturday.dayOutingHours, bands(0, 0, hm(1, 0), 0, 0, 0, hm(1, 0)));
  const DayTimes ordinary = timesOf(day(st(9, 0), st(17, 0)), defaultBands(), kMinute, 0);
  EXPECT_EQ(ordinary.dayBandHours[kHolidayTime] + ordinary.dayBandHours[kSaturdayTime], 0);
}

TEST(PayEngineBreaks, RulesApplyStrictlyAboveTheirThresholdInWholeMinutes) {
  // The rules do not add up. Work of 8:01 is above both thresholds and gets 60 minutes, not 105,
  // while exactly 8:00 is above the first only and gets 45.
  files::TimeBandSettings s = defaultBands();
  addRule(s, 0, 6, 0, 45);
  addRule(s, 1, 8, 0, 60);
  struct Case {
    Stamp in, out;
    int expectedBreak;
  };
  // Exactly 6 and 8 hours from any start time, one minute over each.
  const Case cases[] = {
      {st(9, 0), st(15, 0), 0},   {st(10, 0), st(16, 0), 0},  {st(9, 0), st(15, 1), 45},
      {st(9, 0), st(17, 0), 45},  {st(10, 0), st(18, 0), 45}, {st(8, 0), st(16, 0), 45},
      {st(9, 0), st(17, 1), 60},  {st(13, 37), st(21, 37), 45},
  };
  for (const Case& c : cases) {
    const DayTimes t = timesOf(day(c.in, c.out), s);
    EXPECT_EQ(t.breakMinutes, c.expectedBreak) << c.in.hour << ":" << c.in.minute << " to " << c.out.hour << ":" << c.out.minute;
    // The rule's minutes and the minutes really taken agree here because there is enough work to
    // take them from; they part when the break is longer than the work.
    EXPECT_EQ(t.breakTaken, c.expectedBreak);
  }
}

TEST(PayEngineBreaks, TheBreakComesFromBandTwoThenZeroOneThreeFour) {
  files::TimeBandSettings s = defaultBands();
  addRule(s, 0, 6, 0, 60);
  // Night shift: band 2 is empty, the hour comes out of band 0.
  const DayTimes night = timesOf(day(st(22, 0), st(6, 0)), s);
  EXPECT_EQ(night.dayBandHours, bands(hm(2, 0), 0, 0, 0, hm(5, 0)));
  // The break does not vanish: the minutes taken from a band's work are entered as outing time of
  // the same band.
  EXPECT_EQ(night.dayOutingHours, bands(hm(1, 0), 0, 0, 0, 0));

  // 2:00 to 9:20 (1:00 in band 4, 3:00 in bands 0 and 1, 0:20 in band 2)
  // with a 90-minute break: band 2 gives its 20 minutes, band 0 the rest.
  files::TimeBandSettings big = defaultBands();
  addRule(big, 0, 6, 0, 90);
  const DayTimes early = timesOf(day(st(2, 0), st(9, 20)), big);
  // Of the 90 minutes band 2 can give 20, and band 0 gives the other 70: 180 - 70 = 110, which is
  // 1:50. Band 1 would be touched only once band 0 was empty.
  EXPECT_EQ(early.dayBandHours, bands(hm(1, 50), hm(3, 0), 0, 0, hm(1, 0)));
  EXPECT_EQ(early.dayOutingHours, bands(hm(1, 10), 0, hm(0, 20), 0, 0));
}

TEST(PayEngineBreaks, OutingAndBreakAddUpAndHolidayTimeShrinks) {
  files::TimeBandSettings s = defaultBands();
  addRule(s, 0, 6, 0, 45);
  const DayTimes holiday = timesOf(day(st(9, 0), st(17, 0)), s, kMinute, 1);
  // The 45 minutes leave both band 2 and the holiday time, so the two stay equal at 7:15.
  EXPECT_EQ(holiday.dayBandHours, bands(0, 0, hm(7, 15), 0, 0, hm(7, 15), 0));
  // The automatic break is entered under its band only; the holiday entry of the outings stays 0,
  // unlike with a stamped outing on a marked day.
  EXPECT_EQ(holiday.dayOutingHours, bands(0, 0, hm(0, 45), 0, 0));

  const DayTimes outing = timesOf(day(st(9, 0), st(12, 0), st(13, 0), st(18, 0)), s);
  EXPECT_EQ(outing.dayBandHours, bands(0, 0, hm(7, 15), 0, 0));
  // 60 minutes of stamped outing and 45 of break make 1:45. The rule looks at the 8 hours worked
  // without the outing, 3 before it and 5 after.
  EXPECT_EQ(outing.dayOutingHours, bands(0, 0, hm(1, 45), 0, 0));
}

// A break longer than the work takes all of it and never leaves holiday or
// Saturday time below zero.
TEST(PayEngineBreaks, ABreakLongerThanTheWorkTakesItAll) {
  files::TimeBandSettings s = defaultBands();
  // The rule asks for 60 minutes from 30 minutes of work upwards, and the day below has only 45 to
  // give.
  addRule(s, 0, 0, 30, 60);
  for (int mark : {1, 2}) {
    const DayTimes t = timesOf(day(st(9, 0), st(9, 45)), s, kMinute, mark);
    EXPECT_EQ(t.dayBandHours, bands(0, 0, 0, 0, 0)) << mark;
    EXPECT_EQ(t.dayOutingHours[2], 45);
    // Reports the 45 minutes really taken, not the 60 of the rule.
    EXPECT_EQ(t.breakTaken, 45);
  }
}

TEST(PayEngineBreaks, SwitchedOffRulesLeaveTheDayAsWorked) {
  files::TimeBandSettings s = defaultBands();
  addRule(s, 0, 6, 0, 45);
  const DayTimes t = timesOf(day(st(9, 0), st(18, 0)), s, kMinute, 0, false);
  EXPECT_EQ(t.dayBandHours, bands(0, 0, hm(9, 0), 0, 0));
  // The 9 hours are above the threshold of 6, so a zero here shows that the rule was not applied,
  // rather than that it did not fit.
  EXPECT_EQ(t.breakMinutes, 0);
}

// For any stamps, the minutes left in the bands plus the break taken are the
// minutes of the worked intervals, and on a holiday the holiday time is the
// work left in the bands.
TEST(PayEngineBreaks, BandMinutesPlusBreakEqualWorkedMinutesForRandomStamps) {
  // The fixed seed gives the same cases at each run of the same build, so the case number in a
  // failure message is enough to find it again.
  std::mt19937 random(20240614);
  std::uniform_int_distribution<int> hour(0, 23), minute(0, 59), chance(0, 3);
  // The usual bands, bands rotated so that band 0 runs through midnight with starts off the hour,
  // and bands that share a start so that some have no length.
  const std::array<std::array<std::array<int, 2>, 5>, 3> layouts = {{
      {{{3, 0}, {6, 0}, {9, 0}, {18, 0}, {22, 0}}},
      {{{22, 30}, {4, 15}, {6, 0}, {9, 45}, {17, 0}}},
      {{{5, 0}, {5, 0}, {12, 0}, {20, 0}, {20, 0}}},
  }};
  for (int i = 0; i < 3000; ++i) {
    files::TimeBandSettings s = bandsStarting(layouts[static_cast<std::size_t>(i % 3)]);
    addRule(s, 0, 4, 0, 30);
    addRule(s, 1, 6, 0, 45);
    // Ten hours of break for work above nine hours empties the bands on many of these days, so the
    // sums below are also checked where the break cannot be taken in full.
    addRule(s, 2, 9, 0, 600);
    auto maybe = [&] { return chance(random) == 0 ? kNone : st(hour(random), minute(random)); };
    // Clock-in is drawn each time; each of the other three is missing about one time in four.
    const DayStamps stamps = {st(hour(random), minute(random)), maybe(), maybe(), maybe()};
    const RoundingMode mode = static_cast<RoundingMode>(i % 3);
    const DayIntervals iv = dayIntervals(stamps, mode);
    // The expected work comes from the intervals alone, without the band split, so that the two
    // ways of counting check each other.
    const int worked = iv.workedA.length() + (iv.hasOuting ? iv.workedB.length() : 0);

    const DayTimes t = timesOf(stamps, s, mode, 1);
    int left = 0;
    for (int b = 0; b < 5; ++b) left += t.dayBandHours[static_cast<std::size_t>(b)];
    // The split and the break may only move minutes, so a minute lost or counted twice at a band
    // limit or at midnight shows up here. ASSERT ends the loop at the first bad case.
    ASSERT_EQ(left + t.breakTaken, worked) << "case " << i;
    // The days are marked as holidays, so the break has to reduce the holiday total by the same
    // minutes as the bands.
    ASSERT_EQ(t.dayBandHours[kHolidayTime], left) << "case " << i;
    const int outing = iv.hasOuting ? iv.outing.length() : 0;
    int outingLeft = 0;
    for (int b = 0; b < 5; ++b) outingLeft += t.dayOutingHours[static_cast<std::size_t>(b)];
    // The other side of the same account: each minute of break that leaves the work arrives in the
    // outing bands, on top of the stamped outing.
    ASSERT_EQ(outingLeft, outing + t.breakTaken) << "case " << i;
  }
}

// ---- The second-style per-day work and break --------------------------------------

TEST(PayEngineDayWork, WorkAndBreakOfStoredDays) {
  files::TimeBandSettings ruled = defaultBands();
  addRule(ruled, 0, 6, 0, 60);
  const files::TimeBandSettings plain = defaultBands();
  // Builds a day from whole hours, where 0 stands for a missing stamp and the minutes stay 0.
  auto stored = [](int in, int goOut, int backIn, int out) {
    files::AttendanceDay d;
    d.clockInHour = static_cast<std::int16_t>(in), d.goOutHour = static_cast<std::int16_t>(goOut);
    d.backInHour = static_cast<std::int16_t>(backIn), d.clockOutHour = static_cast<std::int16_t>(out);
    return d;
  };
  struct Case {
    files::AttendanceDay day;
    // Points to ruled or plain above, which have to outlive the table.
    const files::TimeBandSettings* settings;
    int work, breakTime;
  };
  // The break is the outing and the automatic break together. The first day works 9 hours and
  // gives one up under the rule; the second has the same result from its outing alone, without a
  // rule. In the third the missing return reads as 0:00, giving 3 + 18 hours of work and an outing
  // from 12:00 to 24:00.
  const Case cases[] = {
      {stored(9, 0, 0, 18), &ruled, hm(8, 0), hm(1, 0)},
      {stored(9, 12, 13, 18), &plain, hm(8, 0), hm(1, 0)},
      {stored(9, 12, 0, 18), &plain, hm(21, 0), hm(12, 0)},
      {stored(9, 0, 0, 0), &plain, hm(15, 0), 0},
  };
  for (const Case& c : cases) {
    const BandOrder order = bandOrderOf(*c.settings);
    // Settings and order are passed separately here, so they have to belong together: the order is
    // made from the settings of the same row.
    const DayWorkAndBreak r = dayWorkAndBreak(c.day, 0, *c.settings, order, kMinute);
    EXPECT_EQ(r.work, c.work) << c.day.clockInHour << "/" << c.day.goOutHour << "/" << c.day.backInHour;
    EXPECT_EQ(r.breakTime, c.breakTime);
  }

  // A threshold equal to the work does not apply.
  files::TimeBandSettings eight = defaultBands();
  addRule(eight, 0, 8, 0, 60);
  const BandOrder order = bandOrderOf(eight);
  // 9:00 to 17:00 is exactly the 8 hours of the rule, and a break needs at least one minute more.
  EXPECT_EQ(dayWorkAndBreak(stored(9, 0, 0, 17), 0, eight, order, kMinute).breakTime, 0);
  // Equal quarter-hour stamps off the quarter are no work.
  files::AttendanceDay same;
  same.clockInHour = 9, same.clockInMinute = 5, same.clockOutHour = 9, same.clockOutMinute = 5;
  // Rounded apart, 9:05 would begin at 9:15 and end at 9:00, so this day has to be recognised as
  // empty here as well as in computeDayTimes.
  EXPECT_EQ(dayWorkAndBreak(same, 0, eight, order, kQuarter).work, 0);
}
