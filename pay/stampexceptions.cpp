/*
 * Finds the days whose stamps are incomplete, span too long or are no time of day, and words them
 * for cells, marks and a question to the user. Stamps are built with the help of the press log,
 * which tells a press at 0:00 from an empty cell; missingStamps then judges a day against a given
 * moment and the next day's clock-in, and its MissingStamps result supplies the texts. The period
 * and cell functions gather such days into lists, which goOnDespiteExceptions puts to the user.
 * The clock behind presentMoment is shared state.
 */
#include "pay/stampexceptions.h"

#include "files/stamprules.h"
#include "pay/openshift.h"

#include <QTime>

#include <atomic>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr int kListedLines = 20;

// The order must match the indexes ClockIn to ClockOut: k picks the same stamp here, in DayStamps
// and in the cell pair 2k, 2k + 1.
const std::array<files::StampKind, 4> kKinds = {files::StampKind::ClockIn, files::StampKind::GoOut,
                                                files::StampKind::BackIn, files::StampKind::ClockOut};

// "再入の打刻なし", "打刻の間が16時間超", "時刻の範囲外", or those of them
// that hold joined by "、".
QString whatIsWrong(const MissingStamps& m) {
  // With both flags cleared on the copy, captions() names only absent stamps, so "の打刻なし" is not
  // attached to the span or range wording.
  MissingStamps stamps = m;
  stamps.overlong = stamps.outOfRange = false;
  QStringList parts;
  if (stamps.any()) parts << stamps.captions() + QStringLiteral("の打刻なし");
  if (m.overlong) parts << QStringLiteral("打刻の間が") + exceptionTexts::kOverlong;
  if (m.outOfRange) parts << exceptionTexts::kOutOfRange;
  return parts.join(QStringLiteral("、"));
}

}  // namespace

QString MissingStamps::captions() const {
  QStringList names;
  for (int k = 0; k < 4; ++k)
    if (missing[at(k)]) names << files::stampCaption(kKinds[at(k)]);
  if (overlong) names << exceptionTexts::kOverlong;
  if (outOfRange) names << exceptionTexts::kOutOfRange;
  return names.join(QStringLiteral("・"));
}

// Hands the overlong word (1) and the out-of-range word (2) to stamps that are empty but not
// missing, one each from the left. With only clock-in and clock-out present and both flags set,
// go-out gets 1 and back-in 2; with out-of-range alone, go-out gets 2. A word that finds no free
// stamp is not placed, and 0 means no word.
int MissingStamps::wordAt(int stamp) const {
  if (stamp < 0 || stamp > 3) return 0;
  int word = 0;  // the words still to place, in the order of captions()
  const int words[2] = {overlong ? 1 : 0, outOfRange ? 2 : 0};
  for (int k = 0; k <= stamp; ++k) {
    if (!empty[at(k)] || missing[at(k)]) continue;
    while (word < 2 && words[word] == 0) ++word;
    if (word >= 2) return 0;
    if (k == stamp) return words[word];
    ++word;
  }
  return 0;
}

QString MissingStamps::markText() const {
  if (!any()) return {};
  return exceptionTexts::kMark + QLatin1Char('(') + captions() + QLatin1Char(')');
}

QString MissingStamps::stampText(int stamp) const {
  if (stamp < 0 || stamp > 3) return {};
  if (missing[at(stamp)]) return files::stampCaption(kKinds[at(stamp)]) + exceptionTexts::kNoStamp;
  switch (wordAt(stamp)) {
    case 1: return exceptionTexts::kOverlong;
    case 2: return exceptionTexts::kOutOfRange;
    default: return {};
  }
}

QString MissingStamps::cellText(int cell) const {
  if (cell < 0 || cell > 7) return {};
  const int stamp = cell / 2, half = cell % 2;
  // A stamp owns two neighbouring cells, hour and minute, so its wording is split: the caption in
  // the first, the rest in the second.
  if (missing[at(stamp)]) return half == 0 ? files::stampCaption(kKinds[at(stamp)]) : exceptionTexts::kNoStamp;
  switch (wordAt(stamp)) {
    case 1: return exceptionTexts::kOverlongCells[half];
    case 2: return exceptionTexts::kOutOfRangeCells[half];
    default: return {};
  }
}

MissingStamps missingStamps(const DayStamps& stamps, const QDate& day, const QDateTime& now,
                            const Stamp& nextClockIn) {
  MissingStamps m;
  std::array<bool, 4> has{};
  for (int k = 0; k < 4; ++k) {
    has[at(k)] = stamps[at(k)].holdsTime();
    m.empty[at(k)] = !has[at(k)];
    if (!stamps[at(k)].isTimeOfDay()) m.outOfRange = true;
  }
  // A day with no stamps lacks nothing, so none is marked missing; the empty and out-of-range
  // flags set above are kept.
  if (!has[ClockIn] && !has[GoOut] && !has[BackIn] && !has[ClockOut]) return m;

  // A shift going on at now has no clock-out yet, nor a back-in while its
  // outing goes on; one that has ended without them lacks them.
  const ShiftState shift = stampsUpToNow(stamps, day, now, nextClockIn).state;
  // The shift state excuses only a back-in while the outing goes on and a clock-out until the
  // shift is closed. Clock-in and go-out are judged by the stamps alone.
  m.missing[ClockIn] = !has[ClockIn];
  m.missing[GoOut] = has[BackIn] && !has[GoOut];
  m.missing[BackIn] = has[GoOut] && !has[BackIn] && shift != ShiftState::OnOuting;
  m.missing[ClockOut] = !has[ClockOut] && shift == ShiftState::Closed;

  // The stamps it has, each taken after the one before as the pay takes
  // them: an interval of the stamps as they stand (through midnight when the
  // later one reads earlier).
  int span = 0;
  int last = -1;
  for (int k = 0; k < 4; ++k) {
    if (!has[at(k)]) continue;
    const int t = stamps[at(k)].clockMinutes();
    // Each step wraps past midnight by itself, so the sum can exceed a day: 9:00, 8:00, 7:00 give
    // 23 + 23 = 46 hours. An absent stamp is skipped and the interval joins its neighbours.
    if (last >= 0) span += DayInterval{last, t}.length();
    last = t;
  }
  m.overlong = span > kLongestShiftMinutes;
  return m;
}

DayStamps loggedDayStamps(const files::AttendanceDay& day, const LoggedStamps& logged, std::int32_t employeeId,
                          const QDate& date) {
  DayStamps s = stampedTimes(day);
  if (logged.empty()) return s;
  for (int k = 0; k < 4; ++k) {
    const files::StampKind kind = kKinds[at(k)];
    // Only an untouched 0:00 is ambiguous. Any other time speaks for itself, and a cell whose hour
    // or minute was changed by hand must not be taken for a logged press.
    if (s[at(k)].hour != 0 || s[at(k)].minute != 0 || day.editedFlags[at(2 * k)] || day.editedFlags[at(2 * k + 1)])
      continue;
    s[at(k)].pressedAtMidnight = logged.holds(employeeId, date, kind, 0, 0);
  }
  return s;
}

// Columns count from 1 while period.days counts from 0, hence column - 1 for the date. Neither
// index is checked here, so callers must pass valid ones, as nextClockIn does.
DayStamps periodDayStamps(const TimecardPeriod& period, int row, int column) {
  const files::AttendanceRow& r = period.rows[at(row)];
  if (!period.logged) return stampedTimes(r.day(column));
  return loggedDayStamps(r.day(column), *period.logged, r.employeeId, period.days[at(column - 1)].date());
}

// The day after lies outside period.days, so its date for the log lookup is the last day plus one.
// A row without such data, or a period without days, gives an empty stamp.
Stamp dayAfterClockIn(const TimecardPeriod& period, int row) {
  if (row < 0 || at(row) >= period.rows.size() || at(row) >= period.dayAfter.size() || period.days.empty()) return {};
  const files::AttendanceDay& day = period.dayAfter[at(row)];
  if (!period.logged) return stampedTimes(day)[ClockIn];
  const QDate date = period.days.back().date().addDays(1);
  return loggedDayStamps(day, *period.logged, period.rows[at(row)].employeeId, date)[ClockIn];
}

// Adds the presses at 0:00 to the engine's count: a count of 1 with a clock-out pressed at
// midnight becomes 2, which stampCellColour paints as an even day.
int coloursStampCount(int engineCount, const DayStamps& stamps) {
  int pressedAtMidnight = 0;
  for (const Stamp& s : stamps)
    if (s.pressedAtMidnight && s.hour == 0 && s.minute == 0) ++pressedAtMidnight;
  return engineCount + pressedAtMidnight;
}

Stamp nextClockIn(const TimecardPeriod& period, int row, int column) {
  if (column < 1 || column > period.columnCount() || row < 0 || at(row) >= period.rows.size()) return {};
  if (column == period.columnCount()) return dayAfterClockIn(period, row);
  return periodDayStamps(period, row, column + 1)[ClockIn];
}

// Judges stamps already held in each PeriodDay and passes no next clock-in, unlike cellExceptions;
// the result keeps the order of the days.
std::vector<StampException> periodExceptions(const std::vector<PeriodDay>& days, const QDateTime& now) {
  std::vector<StampException> out;
  for (const PeriodDay& d : days) {
    const MissingStamps m = missingStamps(d.stamped, d.date, now);
    if (m.any()) out.push_back({d.date, m});
  }
  return out;
}

std::vector<StampException> cellExceptions(const std::vector<std::array<std::int16_t, 8>>& cells,
                                           const std::vector<PeriodColumn>& columns, const QDateTime& now,
                                           const LoggedStamps* logged, std::int32_t employeeId,
                                           const Stamp& dayAfterIn, const files::AttendanceRow* handEdits) {
  // All days are converted before any is judged, because each one needs the clock-in of the day
  // after it.
  std::vector<DayStamps> days;
  for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
    files::AttendanceDay day;
    // Without these flags a 0:00 typed by hand could be matched with a logged press in
    // loggedDayStamps.
    if (handEdits && c < handEdits->days.size()) day.editedFlags = handEdits->days[c].editedFlags;
    for (int k = 0; k < 4; ++k) {
      day.stampHour(kKinds[at(k)]) = cells[c][at(2 * k)];
      day.stampMinute(kKinds[at(k)]) = cells[c][at(2 * k + 1)];
    }
    const QDate date = columns[c].date();
    days.push_back(logged ? loggedDayStamps(day, *logged, employeeId, date) : stampedTimes(day));
  }
  std::vector<StampException> out;
  for (std::size_t c = 0; c < days.size(); ++c) {
    const QDate date = columns[c].date();
    // dayAfterIn belongs to the day after the last column, so it is used only there. If the cells
    // end before the columns do, the last day gets an empty stamp.
    const Stamp next = c + 1 < days.size() ? days[c + 1][ClockIn] : c + 1 == columns.size() ? dayAfterIn : Stamp{};
    const MissingStamps m = missingStamps(days[c], date, now, next);
    if (m.any()) out.push_back({date, m});
  }
  return out;
}

QStringList exceptionLines(const std::vector<NamedExceptions>& employees) {
  QStringList lines;
  const QString gap = QStringLiteral("　");
  // One line per day, such as the name, "5月3日" and "再入の打刻なし" with wide blanks between; an employee
  // without exceptions adds none.
  for (const NamedExceptions& e : employees)
    for (const StampException& d : e.days)
      lines << e.name + gap + QStringLiteral("%1月%2日").arg(d.day.month()).arg(d.day.day()) + gap +
                   whatIsWrong(d.missing);
  return lines;
}

// Returns true without asking when there is nothing to report. The list is cut to keep the dialog
// short: 25 lines show 20 and then "ほか 5 日". Any answer but Yes returns false.
bool goOnDespiteExceptions(const std::vector<NamedExceptions>& employees, ui::Dialogs& dialogs) {
  QStringList lines = exceptionLines(employees);
  if (lines.isEmpty()) return true;
  const auto count = lines.size();
  if (count > kListedLines) {
    lines = lines.mid(0, kListedLines);
    lines << QStringLiteral("ほか %1 日").arg(count - kListedLines);
  }
  const QString text = exceptionTexts::kQuestionHead + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')) +
                       QStringLiteral("\n\n") + exceptionTexts::kQuestionTail;
  using D = ui::Dialogs;
  return dialogs.message(text, exceptionTexts::kQuestionTitle, D::Buttons::YesNo, D::Icon::Warning, 1) ==
         D::Answer::Yes;
}

namespace {
// Not owned: a clock set here must outlive its use by presentMoment. The atomic covers the
// pointer, not the clock's own state.
std::atomic<const files::Clock*> presentClock{nullptr};
}  // namespace

QDateTime presentMoment() {
  const files::Clock* clock = presentClock.load();
  return clock ? clock->now() : QDateTime::currentDateTime();
}

// Passing null brings back the system time.
void setPresentClock(const files::Clock* clock) { presentClock.store(clock); }

}  // namespace kotori::pay
