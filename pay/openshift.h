#pragma once
// A shift that is still open: the lists of one day's labour (the daily pay
// list, the daily report's labour cost) are looked at while staff are at
// work. A stamp never made reads 0:00, and the pay engine counts a clock-in
// without a clock-out up to midnight (and an outing without a return as an
// outing up to midnight). For a shift that is open at the present moment
// that overstates the day, so these lists count such a shift up to now and
// mark it as open; on every other day the engine's rule holds as it is.
//
// A shift is open at `now` when
//  - a clock-out pressed now would be filed on its day by the time clock's
//    day rule: its day is today, or it is yesterday and the present time of
//    day is earlier than its clock-in (files/stamprules.h);
//  - it has run at most 16 hours from its clock-in to now;
//  - it has a clock-in and no clock-out;
//  - the next day holds no clock-in made by now (the clock's open shift is
//    then that one, and a clock-out goes onto it);
//  - and every stamp it has lies between its clock-in and now.
// An outing is open when the shift is and its go-out has no back-in (a
// go-out pressed at 0:00 as one at any other time): the work then ends at
// the go-out and the outing runs up to now. Otherwise the
// work runs up to now. Now is taken in whole minutes (seconds dropped).
#include "pay/daytimes.h"

#include <QDate>
#include <QDateTime>

namespace kotori::pay {

// The longest shift: one open longer, or a day whose stamps span longer
// (pay/stampexceptions.h), is no shift a shop plans.
inline constexpr int kLongestShiftMinutes = 16 * 60;

enum class ShiftState {
  Closed,      // not open at now: the stamps are used as they are
  AtWork,      // clocked in (or back in), not yet clocked out
  OnOuting,    // gone out and not back yet
};

struct StampsUpToNow {
  DayStamps stamps;                    // with the missing stamps put at now when open
  ShiftState state = ShiftState::Closed;
  bool isOpen() const { return state != ShiftState::Closed; }
};

// The stamps of `day` as they are counted at `now` (an invalid now counts
// every shift as closed); nextClockIn is the next day's clock-in (none when
// not known).
StampsUpToNow stampsUpToNow(const DayStamps& stamps, const QDate& day, const QDateTime& now,
                            const Stamp& nextClockIn = {});

}  // namespace kotori::pay
