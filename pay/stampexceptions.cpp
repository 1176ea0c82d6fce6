#include "pay/stampexceptions.h"

#include "files/stamprules.h"
#include "pay/openshift.h"

#include <QTime>

#include <atomic>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr int kListedLines = 20;

const std::array<files::StampKind, 4> kKinds = {files::StampKind::ClockIn, files::StampKind::GoOut,
                                                files::StampKind::BackIn, files::StampKind::ClockOut};

// "再入の打刻なし", "打刻の間が16時間超", or both joined by "、".
QString whatIsWrong(const MissingStamps& m) {
  MissingStamps stamps = m;
  stamps.overlong = false;
  QStringList parts;
  if (stamps.any()) parts << stamps.captions() + QStringLiteral("の打刻なし");
  if (m.overlong) parts << QStringLiteral("打刻の間が") + exceptionTexts::kOverlong;
  return parts.join(QStringLiteral("、"));
}

}  // namespace

QString MissingStamps::captions() const {
  QStringList names;
  for (int k = 0; k < 4; ++k)
    if (missing[at(k)]) names << files::stampCaption(kKinds[at(k)]);
  if (overlong) names << exceptionTexts::kOverlong;
  return names.join(QStringLiteral("・"));
}

QString MissingStamps::markText() const {
  if (!any()) return {};
  return exceptionTexts::kMark + QLatin1Char('(') + captions() + QLatin1Char(')');
}

QString MissingStamps::stampText(int stamp) const {
  if (stamp < 0 || stamp > 3 || !missing[at(stamp)]) return {};
  return files::stampCaption(kKinds[at(stamp)]) + exceptionTexts::kNoStamp;
}

QString MissingStamps::cellText(int cell) const {
  if (cell < 0 || cell > 7 || !missing[at(cell / 2)]) return {};
  return cell % 2 == 0 ? files::stampCaption(kKinds[at(cell / 2)]) : exceptionTexts::kNoStamp;
}

MissingStamps missingStamps(const DayStamps& stamps, const QDate& day, const QDateTime& now,
                            const Stamp& nextClockIn) {
  MissingStamps m;
  std::array<bool, 4> has{};
  for (int k = 0; k < 4; ++k) has[at(k)] = stamps[at(k)].holdsTime();
  if (!has[ClockIn] && !has[GoOut] && !has[BackIn] && !has[ClockOut]) return m;

  // A shift going on at now has no clock-out yet, nor a back-in while its
  // outing goes on; one that has ended without them lacks them.
  const ShiftState shift = stampsUpToNow(stamps, day, now, nextClockIn).state;
  m.missing[ClockIn] = !has[ClockIn];
  m.missing[GoOut] = has[BackIn] && !has[GoOut];
  m.missing[BackIn] = has[GoOut] && !has[BackIn] && shift != ShiftState::OnOuting;
  m.missing[ClockOut] = !has[ClockOut] && shift == ShiftState::Closed;

  // The stamps it has, each taken after the one before as the pay takes
  // them (through midnight when its time of day is earlier).
  int span = 0;
  int last = -1;
  for (int k = 0; k < 4; ++k) {
    if (!has[at(k)]) continue;
    const int t = stamps[at(k)].clockMinutes() % files::kMinutesPerDay;
    if (last >= 0) span += (t - last + files::kMinutesPerDay) % files::kMinutesPerDay;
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
    if (s[at(k)].hour != 0 || s[at(k)].minute != 0 || day.editedFlags[at(2 * k)] || day.editedFlags[at(2 * k + 1)])
      continue;
    s[at(k)].pressedAtMidnight = logged.holds(employeeId, date, kind, 0, 0);
  }
  return s;
}

DayStamps periodDayStamps(const TimecardPeriod& period, int row, int column) {
  const files::AttendanceRow& r = period.rows[at(row)];
  if (!period.logged) return stampedTimes(r.day(column));
  return loggedDayStamps(r.day(column), *period.logged, r.employeeId, period.days[at(column - 1)].date());
}

Stamp dayAfterClockIn(const TimecardPeriod& period, int row) {
  if (row < 0 || at(row) >= period.rows.size() || at(row) >= period.dayAfter.size() || period.days.empty()) return {};
  const files::AttendanceDay& day = period.dayAfter[at(row)];
  if (!period.logged) return stampedTimes(day)[ClockIn];
  const QDate date = period.days.back().date().addDays(1);
  return loggedDayStamps(day, *period.logged, period.rows[at(row)].employeeId, date)[ClockIn];
}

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
  std::vector<DayStamps> days;
  for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
    files::AttendanceDay day;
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
    const Stamp next = c + 1 < days.size() ? days[c + 1][ClockIn] : c + 1 == columns.size() ? dayAfterIn : Stamp{};
    const MissingStamps m = missingStamps(days[c], date, now, next);
    if (m.any()) out.push_back({date, m});
  }
  return out;
}

QStringList exceptionLines(const std::vector<NamedExceptions>& employees) {
  QStringList lines;
  const QString gap = QStringLiteral("　");
  for (const NamedExceptions& e : employees)
    for (const StampException& d : e.days)
      lines << e.name + gap + QStringLiteral("%1月%2日").arg(d.day.month()).arg(d.day.day()) + gap +
                   whatIsWrong(d.missing);
  return lines;
}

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
std::atomic<const files::Clock*> presentClock{nullptr};
}  // namespace

QDateTime presentMoment() {
  const files::Clock* clock = presentClock.load();
  return clock ? clock->now() : QDateTime::currentDateTime();
}

void setPresentClock(const files::Clock* clock) { presentClock.store(clock); }

}  // namespace kotori::pay
