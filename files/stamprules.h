#pragma once
// The rules of one time-clock stamp that need no file and no window: the
// captions, the state each button leads to, the forgotten-stamp questions,
// the day rule for shifts past midnight and the employee's fixed break on
// clock-out. Times of day are whole minutes from midnight (0 to 1439).
#include "files/attendance.h"

#include <QString>

#include <array>
#include <optional>

namespace kotori::files {


inline constexpr int kMinutesPerDay = 1440;

// "出勤", "外出", "再入", "退出".
QString stampCaption(StampKind kind);

// The stamp state after a stamp: 出勤 1, 外出 2, 再入 3, 退出 0, whatever the
// state was before.
int stateAfter(StampKind kind);

// Whether the state read before a stamp is the one its button expects (外出:
// clocked in; 再入: gone out; 退出: clocked in or back in). 出勤 expects
// nothing.
bool isExpectedState(StampKind kind, int readState);

// The question asked when the state is not the expected one (Yes goes on);
// empty for 出勤.
QString forgottenStampQuestion(StampKind kind);

// A 外出, 再入 or 退出 whose time of day is earlier than the open shift's
// clock-in belongs to the day before; the same minute belongs to today.
inline bool belongsToPreviousDay(int shiftStart, int stampTime) { return shiftStart > stampTime; }

// The minute of day of an hour and minute cell pair.
inline int minuteOfDay(int hour, int minute) { return hour * 60 + minute; }

// The go-out and back-in written on clock-out: the employee's first fixed
// break that overlaps the shift, with an end outside the shift replaced by
// the shift start or the clock-out.
struct FixedBreak {
  int goOut = 0;   // minute of day
  int backIn = 0;
  bool operator==(const FixedBreak&) const = default;
};

// shiftStart is the open shift's clock-in, clockOut the stamp; overnight when
// the stamp went to the previous day. A time t lies inside the shift when
// shiftStart < t < clockOut, or for an overnight shift when t > shiftStart or
// t < clockOut. breakStarts and breakEnds are the employee's stored
// fractions of a day, compared in whole minutes; a value of 0 or less is not
// set, and a side that is not set (or not a time of day, 24:00 or later)
// never lies inside the shift. Break 0 is
// tried first; a break both of whose sides are unset or outside is passed
// over. None when no break applies.
std::optional<FixedBreak> fixedBreak(int shiftStart, int clockOut, bool overnight,
                                     const std::array<double, 2>& breakStarts,
                                     const std::array<double, 2>& breakEnds);

}  // namespace kotori::files
