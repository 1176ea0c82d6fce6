#pragma once
// One day's time: the four stamps rounded, the worked intervals and the
// outing formed, their minutes split over the five premium bands with the
// holiday and Saturday time set apart, and the automatic break taken off.
// Every value is whole minutes. The period calculation runs this for each of
// its days; the second-style timecard runs it for one stored day at a time.
#include "files/attendance.h"
#include "files/timebands.h"
#include "files/timecardsettings.h"
#include "pay/bandorder.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kotori::pay {

// Elements of a day's (and the period's) seven time values.
inline constexpr int kHolidayTime = 5;
inline constexpr int kSaturdayTime = 6;
inline constexpr int kTimeSlots = 7;
using SevenMinutes = std::array<int, kTimeSlots>;

// The four stamps of a day, in this order.
enum StampIndex : int { ClockIn = 0, GoOut = 1, BackIn = 2, ClockOut = 3 };

// One stamp: hour and minute as whole numbers. An hour and minute of 0 and 0
// is no stamp unless the stamp log holds it as a press (the month file keeps
// a press at 00:00 and an empty stamp alike); for the intervals it is the
// clock time 0:00 either way. Minutes of 60 or more carry into the hour (9:75
// is 10:15).
struct Stamp {
  int hour = 0;
  int minute = 0;
  // The minute as typed into the timecard grid when it was not a whole
  // number ("14.6" counts as 15 but compares below 15 when it is rounded).
  std::optional<double> typedMinute;
  // The time clock pressed this stamp at 0:00 and it stands unchanged
  // (pay/stampexceptions.h loggedDayStamps).
  bool pressedAtMidnight = false;

  // The time clock's rule (files/attendance.h AttendanceDay::holdsStamp): a
  // time when the hour is above 0 or the minute is not 0; and a press at 0:00.
  bool holdsTime() const { return hour > 0 || minute != 0 || pressedAtMidnight; }
  // Minutes after midnight of the stamp as it stands. A stamp whose hour
  // and minute give a time before midnight cannot be a time of day and
  // counts as 0:00. The pay and the marks of a day read a stamp by this
  // alone (an hour of 24 or more reads as it stands, as the pay reads it).
  int clockMinutes() const;
  // Whether it is a time of day (isTimeOfDay).
  bool isTimeOfDay() const;
  bool operator==(const Stamp&) const = default;
};

using DayStamps = std::array<Stamp, 4>;

// A time of day, 0:00 to 23:59: an hour 0..23 and a minute 0..59. A stamp
// typed into a timecard is one (pay/timecardsession.h cardTyping); a stored
// stamp that is not one is paid as it stands and its day is named
// (pay/stampexceptions.h).
inline constexpr bool isTimeOfDay(int hour, int minute) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// The stamped and the planned times of a day of an attendance row. The plan
// pairs its start with 出勤, the end of its first part with 外出, the start
// of its second part with 再入 and its final end with 退出.
DayStamps stampedTimes(const files::AttendanceDay& day);
DayStamps plannedTimes(const files::AttendanceDay& day);

// Stamps of the day that hold a time (0 to 4): the day row's colour.
int stampCount(const DayStamps& stamps);

// How stamps are rounded. Values other than quarter and half hours count
// every minute.
files::RoundingMode roundingModeOf(int timeRounding);

enum class RoundingDirection { Down, Up };  // 外出 and 退出 down, 出勤 and 再入 up

// A stamp rounded in the mode, in minutes after midnight. Rounding up past
// the last quarter or half of 23:xx gives 0:00 (and of 24:xx 1:00).
int roundedClockMinutes(const Stamp& stamp, files::RoundingMode mode, RoundingDirection direction);

// An interval of rounded clock times; start == end is empty, end < start runs
// through midnight.
struct DayInterval {
  int start = 0;
  int end = 0;
  bool isEmpty() const { return start == end; }
  // Its length in minutes (through midnight when the end is earlier).
  int length() const;
  bool operator==(const DayInterval&) const = default;
};

// The interval from stamp `from` (rounded up) to stamp `to` (rounded down)
// — or for the outing from 外出 (down) to 再入 (up) — with the short-interval
// rule: equal stamps give an empty interval in every mode; in quarter-hour
// mode a span under 15 minutes (under 30 in half-hour mode) of unrounded
// stamps is emptied when the end is later than the start.
DayInterval roundedInterval(const Stamp& from, RoundingDirection fromDirection, const Stamp& to,
                            RoundingDirection toDirection, files::RoundingMode mode);

// The intervals of a day. With 外出 equal to 再入 (also both empty) the day has
// one worked interval from 出勤 to 退出; otherwise worked interval A from
// 出勤 to 外出, B from 再入 to 退出 and the outing from 外出 to 再入.
struct DayIntervals {
  bool hasOuting = false;
  DayInterval workedA;  // the only worked interval when hasOuting is false
  DayInterval workedB;
  DayInterval outing;
};
DayIntervals dayIntervals(const DayStamps& stamps, files::RoundingMode mode);

// The seven values of one interval: minutes per band, and its whole length as
// holiday time on a day marked 1 or as Saturday time on a day marked 2.
SevenMinutes splitInterval(const BandOrder& order, const DayInterval& interval, int dayMark);

// One day's time.
struct DayTimes {
  SevenMinutes dayBandHours{};    // worked minutes per band after the break; [5] holiday, [6] Saturday time
  SevenMinutes dayOutingHours{};  // outing minutes per band plus the break taken from it; [5], [6] of the outing
  int workedBeforeBreak = 0;      // minutes of bands 0..4 before the automatic break
  int breakMinutes = 0;           // the automatic break of the rules
  int breakTaken = 0;             // the part of it the bands could give
  bool counted = false;           // a non-empty interval: the day counts as worked
  bool operator==(const DayTimes&) const = default;
};

// The automatic break of the settings on a day's time: the rule with the
// highest index whose threshold is above 0 and below the work of bands 0..4
// (both strictly); the break comes off the holiday and Saturday time (never
// below 0) and out of band 2, then bands 0, 1, 3 and 4, each giving at most
// its work, which moves to its outing minutes; a rest is dropped.
void takeAutomaticBreak(const files::TimeBandSettings& settings, DayTimes& day);

struct DayRules {
  const files::TimeBandSettings* settings = nullptr;  // the break rules
  const BandOrder* order = nullptr;
  files::RoundingMode rounding = files::RoundingMode::EveryMinute;
  bool useBreakRules = true;
};

// A day's time from its stamps: intervals, split, and the automatic break
// when the rules are used. dayMark: 1 holiday, 2 Saturday, anything else an
// ordinary day.
DayTimes computeDayTimes(const DayStamps& stamps, int dayMark, const DayRules& rules);

// The second-style timecard's line of a stored day: 実労 (the work of bands
// 0..4 after the break) and 休憩 (the outing in bands 0..4 plus the break), per
// band and in sum, with the rounding and the break rules of the period
// calculation.
struct DayWorkAndBreak {
  DayTimes times;
  int work = 0;       // 実労, minutes
  int breakTime = 0;  // 休憩, minutes
};
DayWorkAndBreak dayWorkAndBreak(const files::AttendanceDay& day, int dayMark, const files::TimeBandSettings& settings,
                                const BandOrder& order, files::RoundingMode rounding);
// The same line of a day the period calculation has split.
DayWorkAndBreak workAndBreakOf(const DayTimes& times);

}  // namespace kotori::pay
