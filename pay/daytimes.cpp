/*
 * Turns the four stamps of a day into minutes per premium band. computeDayTimes leads the way:
 * dayIntervals pairs and rounds the stamps, splitInterval spreads each interval over the bands,
 * and takeAutomaticBreak then moves minutes from work to outing. The break has to come last,
 * because its length depends on the summed work of the day. Times are minutes after midnight, and
 * an end before its start means the interval runs through midnight. rules.order must always be
 * set, rules.settings only when the break rules are used.
 */
#include "pay/daytimes.h"

#include "files/holidaymonth.h"
#include "masters/timebands.h"

#include <algorithm>

namespace kotori::pay {

namespace {

constexpr int kDay = masters::kMinutesPerDay;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The minute a rounding rule compares: the typed decimal when there is one.
double comparedMinute(const Stamp& s) { return s.typedMinute ? *s.typedMinute : static_cast<double>(s.minute); }

// 23:xx rounded up into the next hour is 0:00, 24:xx is 1:00.
int nextHour(int hour) {
  const int h = hour + 1;
  if (h == 24) return 0;
  if (h == 25) return 1;
  return h;
}

int minutesOf(int hour, int minute) { return std::max(0, hour * 60 + minute); }

void addInto(SevenMinutes& into, const SevenMinutes& from) {
  for (int k = 0; k < kTimeSlots; ++k) into[at(k)] += from[at(k)];
}

}  // namespace

int Stamp::clockMinutes() const { return minutesOf(hour, minute); }

bool Stamp::isTimeOfDay() const { return pay::isTimeOfDay(hour, minute); }

DayStamps stampedTimes(const files::AttendanceDay& d) {
  // The row gives whole minutes only, so typedMinute stays empty and pressedAtMidnight false; a
  // 0:00 taken from here does not count as holding a time.
  return {Stamp{d.clockInHour, d.clockInMinute, {}}, Stamp{d.goOutHour, d.goOutMinute, {}},
          Stamp{d.backInHour, d.backInMinute, {}}, Stamp{d.clockOutHour, d.clockOutMinute, {}}};
}

DayStamps plannedTimes(const files::AttendanceDay& d) {
  return {Stamp{d.planStartHour, d.planStartMinute, {}}, Stamp{d.planEndHour, d.planEndMinute, {}},
          Stamp{d.planBackInHour, d.planBackInMinute, {}}, Stamp{d.planFinalEndHour, d.planFinalEndMinute, {}}};
}

int stampCount(const DayStamps& stamps) {
  return static_cast<int>(std::count_if(stamps.begin(), stamps.end(), [](const Stamp& s) { return s.holdsTime(); }));
}

files::RoundingMode roundingModeOf(int timeRounding) {
  switch (timeRounding) {
    case 1: return files::RoundingMode::QuarterHour;
    case 2: return files::RoundingMode::HalfHour;
    default: return files::RoundingMode::EveryMinute;
  }
}

int roundedClockMinutes(const Stamp& s, files::RoundingMode mode, RoundingDirection direction) {
  // The limits are tested on the typed decimal, while the result starts from the whole minute.
  // With minute 15 and 15.4 typed, rounding up to quarters gives 30, where a plain 15 would stay
  // 15.
  const double x = comparedMinute(s);
  int hour = s.hour;
  int minute = s.minute;  // minutes above 59 are never rounded
  if (mode == files::RoundingMode::QuarterHour) {
    if (direction == RoundingDirection::Down) {
      if (x < 15) minute = 0;
      else if (x < 30) minute = 15;
      else if (x < 45) minute = 30;
      else if (x <= 59) minute = 45;
    } else {
      // A minute already on a quarter stays, so 8:45 is kept while 8:46 becomes 9:00 (540). 23:50
      // becomes 0:00 (0), so a shift from 23:50 to 6:00 runs from 0 to 360.
      if (x == 0) minute = 0;
      else if (x > 0 && x <= 15) minute = 15;
      else if (x > 15 && x <= 30) minute = 30;
      else if (x > 30 && x <= 45) minute = 45;
      else if (x > 45 && x <= 59) hour = nextHour(hour), minute = 0;
    }
  } else if (mode == files::RoundingMode::HalfHour) {
    if (direction == RoundingDirection::Down) {
      if (x < 30) minute = 0;
      else if (x <= 59) minute = 30;
    } else {
      if (x == 0) minute = 0;
      else if (x > 0 && x <= 30) minute = 30;
      else if (x > 30 && x <= 59) hour = nextHour(hour), minute = 0;
    }
  }
  return minutesOf(hour, minute);
}

int DayInterval::length() const {
  // From 22:00 to 6:00 the difference is 360 - 1320 = -960, and adding a day gives 480.
  const int d = end - start;
  return d < 0 ? d + kDay : d;
}

DayInterval roundedInterval(const Stamp& from, RoundingDirection fromDirection, const Stamp& to,
                            RoundingDirection toDirection, files::RoundingMode mode) {
  const int s = from.clockMinutes();
  const int e = to.clockMinutes();
  // Equal stamps are an empty interval whatever the rounding would make of
  // them (rounded apart, 9:05 and 9:05 would otherwise run through midnight).
  if (s == e) return {};
  // The span is measured before rounding. In quarter-hour mode 9:05 to 9:14 would round to 9:15
  // and 9:00, which reads as 1425 minutes through midnight; the 9-minute span empties it instead.
  // An end earlier than the start skips this test.
  if (e > s) {
    // Stored hours of 24 or more can make the span longer than a day, so whole days are taken out
    // first.
    const int span = (e - s) % kDay;
    if (mode == files::RoundingMode::QuarterHour && span < 15) return {};
    if (mode == files::RoundingMode::HalfHour && span < 30) return {};
  }
  return {roundedClockMinutes(from, mode, fromDirection), roundedClockMinutes(to, mode, toDirection)};
}

DayIntervals dayIntervals(const DayStamps& st, files::RoundingMode mode) {
  constexpr auto up = RoundingDirection::Up;
  constexpr auto down = RoundingDirection::Down;
  DayIntervals iv;
  const bool outingEqual = st[GoOut].hour == st[BackIn].hour && st[GoOut].minute == st[BackIn].minute;
  if (outingEqual) {
    iv.workedA = roundedInterval(st[ClockIn], up, st[ClockOut], down, mode);
    return iv;
  }
  iv.hasOuting = true;
  iv.workedA = roundedInterval(st[ClockIn], up, st[GoOut], down, mode);
  iv.workedB = roundedInterval(st[BackIn], up, st[ClockOut], down, mode);
  // The outing rounds the opposite way to work, so that it meets both worked parts. In
  // quarter-hour mode an outing from 12:05 to 12:50 ends A at 12:00, runs from 12:00 to 13:00 and
  // starts B at 13:00.
  iv.outing = roundedInterval(st[GoOut], down, st[BackIn], up, mode);
  return iv;
}

SevenMinutes splitInterval(const BandOrder& order, const DayInterval& iv, int dayMark) {
  SevenMinutes r{};
  if (iv.isEmpty()) return r;
  std::array<int, kBands> shares{};
  if (iv.start < iv.end) {
    addBandShares(order, iv.start, iv.end, shares);
  } else {
    // An interval through midnight is cut in two: 22:00 to 6:00 is shared out as 1320 to 1440 and
    // 0 to 360.
    addBandShares(order, iv.start, kDay, shares);
    addBandShares(order, 0, iv.end, shares);
  }
  std::copy(shares.begin(), shares.end(), r.begin());
  // The mark covers the whole interval, including minutes after midnight. These minutes also stand
  // in the bands, so slots 5 and 6 must not be added to slots 0 to 4.
  if (dayMark == files::kHolidayMark) r[kHolidayTime] = iv.length();
  if (dayMark == files::kSaturdayMark) r[kSaturdayTime] = iv.length();
  return r;
}

void takeAutomaticBreak(const files::TimeBandSettings& settings, DayTimes& day) {
  int work = 0;
  for (int b = 0; b < kBands; ++b) work += day.dayBandHours[at(b)];
  const int brk = masters::automaticBreakMinutes(settings, work);
  if (brk <= 0) return;
  day.breakMinutes = brk;
  // Holiday and Saturday time lose the full break, whatever the bands are able to give below.
  for (int k : {kHolidayTime, kSaturdayTime})
    if (day.dayBandHours[at(k)] > 0) day.dayBandHours[at(k)] = std::max(0, day.dayBandHours[at(k)] - brk);
  // With a break of 60, 45 minutes in the normal band and 120 in band 0, the normal band gives 45
  // and band 0 the other 15. Each minute taken is added to the same band's outing, so work and
  // outing together keep their sum.
  int rest = brk;
  for (int b : {masters::kNormalBand, 0, 1, 3, 4}) {
    const int taken = std::min(rest, day.dayBandHours[at(b)]);
    if (taken <= 0) continue;
    day.dayBandHours[at(b)] -= taken;
    day.dayOutingHours[at(b)] += taken;
    day.breakTaken += taken;
    rest -= taken;
    if (rest == 0) break;
  }
}

DayTimes computeDayTimes(const DayStamps& stamps, int dayMark, const DayRules& rules) {
  DayTimes day;
  const DayIntervals iv = dayIntervals(stamps, rules.rounding);
  day.dayBandHours = splitInterval(*rules.order, iv.workedA, dayMark);
  day.counted = !iv.workedA.isEmpty();
  if (iv.hasOuting) {
    addInto(day.dayBandHours, splitInterval(*rules.order, iv.workedB, dayMark));
    day.dayOutingHours = splitInterval(*rules.order, iv.outing, dayMark);
    // An outing alone is enough to count the day. The flag comes from the intervals, so a break
    // that uses up all the work does not clear it.
    day.counted = day.counted || !iv.workedB.isEmpty() || !iv.outing.isEmpty();
  }
  // This sum must be taken before the break lowers the bands: 480 minutes with a break of 60 keep
  // 480 here and leave 420 in the bands.
  for (int b = 0; b < kBands; ++b) day.workedBeforeBreak += day.dayBandHours[at(b)];
  if (rules.useBreakRules) takeAutomaticBreak(*rules.settings, day);
  return day;
}

DayWorkAndBreak dayWorkAndBreak(const files::AttendanceDay& d, int dayMark, const files::TimeBandSettings& settings,
                                const BandOrder& order, files::RoundingMode rounding) {
  return workAndBreakOf(computeDayTimes(stampedTimes(d), dayMark, DayRules{&settings, &order, rounding, true}));
}

DayWorkAndBreak workAndBreakOf(const DayTimes& times) {
  DayWorkAndBreak r;
  r.times = times;
  for (int b = 0; b < kBands; ++b) {
    r.work += r.times.dayBandHours[at(b)];
    // The break taken already sits in the outing slots and needs no adding. Work of 480, an outing
    // of 30 and a break of 60 give 420 and 90.
    r.breakTime += r.times.dayOutingHours[at(b)];
  }
  return r;
}

}  // namespace kotori::pay
