/*
 * Answers what one press of a time-clock button means: its caption, the state it leads to, whether
 * the state before it fits, and which fixed break a clock-out brings. The functions keep no state
 * and depend only on their arguments. A kind outside the four buttons falls past each switch to
 * the return below it.
 */
#include "files/stamprules.h"

#include "files/dates.h"

namespace kotori::files {

QString stampCaption(StampKind kind) {
  switch (kind) {
    case StampKind::ClockIn: return QStringLiteral("出勤");
    case StampKind::GoOut: return QStringLiteral("外出");
    case StampKind::BackIn: return QStringLiteral("再入");
    case StampKind::ClockOut: return QStringLiteral("退出");
  }
  return {};
}

int stateAfter(StampKind kind) {
  switch (kind) {
    case StampKind::ClockIn: return files::StateClockedIn;
    case StampKind::GoOut: return files::StateGoneOut;
    case StampKind::BackIn: return files::StateBackIn;
    case StampKind::ClockOut: return files::StateOut;
  }
  return files::StateOut;
}

bool isExpectedState(StampKind kind, int readState) {
  switch (kind) {
    case StampKind::ClockIn: return true;
    case StampKind::GoOut: return readState == files::StateClockedIn;
    case StampKind::BackIn: return readState == files::StateGoneOut;
    case StampKind::ClockOut: return readState == files::StateClockedIn || readState == files::StateBackIn;
  }
  return true;
}

QString forgottenStampQuestion(StampKind kind) {
  switch (kind) {
    case StampKind::ClockIn: return {};
    case StampKind::GoOut:
      return QStringLiteral("出勤の打刻忘れです。タイムカードの日付に注意してください。このまま処理を続けますか？");
    case StampKind::BackIn: return QStringLiteral("退出の打刻忘れです。このまま処理を続けますか？");
    case StampKind::ClockOut:
      return QStringLiteral(
          "出勤または再入の打刻忘れです。タイムカードの日付に注意してください。このまま処理を続けますか？");
  }
  return {};
}

std::optional<FixedBreak> fixedBreak(int shiftStart, int clockOut, bool overnight,
                                     const std::array<double, 2>& breakStarts,
                                     const std::array<double, 2>& breakEnds) {
  const auto inside = [&](int t) {
    // Midnight itself is 0 and therefore counts as not set.
    if (t <= 0 || t >= kMinutesPerDay) return false;  // not set, or no time of day
    // For an overnight shift from 22:00 (1320) to 5:00 (300), a break at 1:00 (60) lies inside
    // because 60 < 300.
    return overnight ? (t > shiftStart || t < clockOut) : (shiftStart < t && t < clockOut);
  };
  for (std::size_t k = 0; k < 2; ++k) {
    const int b = minutesOfDayFraction(breakStarts[k]);
    const int e = minutesOfDayFraction(breakEnds[k]);
    if (b <= 0 && e <= 0) continue;
    const bool bInside = inside(b);
    const bool eInside = inside(e);
    if (!bInside && !eInside) continue;
    // A shift from 9:00 to 12:30 (540 to 750) with a break from 12:00 to 13:00 (720 to 780) gives
    // 720 and 750.
    return FixedBreak{bInside ? b : shiftStart, eInside ? e : clockOut};
  }
  return std::nullopt;
}

}  // namespace kotori::files
