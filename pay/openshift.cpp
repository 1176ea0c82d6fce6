#include "pay/openshift.h"

#include "files/stamprules.h"

namespace kotori::pay {

namespace {

constexpr int kDayMinutes = 24 * 60;

// Minutes after the clock-in along the shift (a stamp after midnight is
// stored with its small hour on the clock-in day). Every stamp is read as
// the pay and the marks read it (Stamp::clockMinutes, an hour of 24 or more
// as it stands: such a day is named "時刻の範囲外" whatever its shift).
int sinceClockIn(const Stamp& s, int clockIn) {
  return ((s.clockMinutes() - clockIn) % kDayMinutes + kDayMinutes) % kDayMinutes;
}

}  // namespace

StampsUpToNow stampsUpToNow(const DayStamps& stamps, const QDate& day, const QDateTime& now,
                            const Stamp& nextClockIn) {
  StampsUpToNow out{stamps, ShiftState::Closed};
  if (!now.isValid() || !day.isValid()) return out;
  const Stamp& in = stamps[ClockIn];
  const Stamp& goOut = stamps[GoOut];
  const Stamp& backIn = stamps[BackIn];
  if (!in.holdsTime() || stamps[ClockOut].holdsTime()) return out;

  const qint64 daysAgo = day.daysTo(now.date());
  if (daysAgo < 0 || daysAgo > 1) return out;
  const QTime t = now.time();
  const int nowMinutes = t.hour() * 60 + t.minute();
  const int clockIn = in.clockMinutes();
  // How long the shift has run: today from the clock-in, yesterday only
  // across midnight.
  const int elapsed = static_cast<int>(daysAgo) * kDayMinutes + nowMinutes - clockIn;
  if (elapsed < 0 || elapsed > kLongestShiftMinutes) return out;
  // A clock-out pressed now goes onto the day: today at or after the
  // clock-in, yesterday's shift only earlier in the day than its clock-in.
  if (files::belongsToPreviousDay(clockIn, nowMinutes) != (daysAgo == 1)) return out;
  // A clock-in the next day made by now opened the clock's shift of that day.
  if (nextClockIn.holdsTime() && daysAgo == 1 && nextClockIn.clockMinutes() <= nowMinutes) return out;

  const Stamp nowStamp{nowMinutes / 60, nowMinutes % 60, {}};
  // The day has an outing when its go-out and back-in differ (the engine's
  // rule), and when one of them is a press and the other none: a go-out the
  // clock pressed at 0:00 is an outing going on, as one at 0:01 is.
  const bool outing =
      goOut.hour != backIn.hour || goOut.minute != backIn.minute || goOut.holdsTime() != backIn.holdsTime();
  if (outing && goOut.holdsTime() && sinceClockIn(goOut, clockIn) > elapsed) return out;
  if (outing && goOut.holdsTime() && !backIn.holdsTime()) {
    out.stamps[BackIn] = nowStamp;
    out.stamps[ClockOut] = nowStamp;
    out.state = ShiftState::OnOuting;
    return out;
  }
  if (outing && backIn.holdsTime() && sinceClockIn(backIn, clockIn) > elapsed) return out;
  out.stamps[ClockOut] = nowStamp;
  out.state = ShiftState::AtWork;
  return out;
}

}  // namespace kotori::pay
