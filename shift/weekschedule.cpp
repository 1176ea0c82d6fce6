/*
 * Turns the monthly attendance files into a week of hour marks, and turns a dragged span of marks
 * back into stored plans. A loaded object is a snapshot: the labels, hour limits and messages are
 * worked out from it, while a drag takes the old marks and employee IDs from it and edits freshly
 * read month files. The drag goes in a fixed order: cut the span, collect the rows that change,
 * place their next-day parts, then store the edited day. A row whose next-day part could not be
 * placed is left out of that last step.
 */
#include "shift/weekschedule.h"

#include "files/dates.h"
#include "files/monthfile.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace kotori::shift {

namespace {

// One month file as read for the week or for a write.
struct LoadedMonth {
  files::AttendanceMonth data;
  files::MonthFileLoad load;
  files::AddedEmployees added;
};

// A department without a path for the month gives an empty result, which shows as a day without
// rows. Employees missing from the file are added in memory only; they reach the disk when a drag
// later writes this same month data.
LoadedMonth readMonth(const files::DataFolder& folder, const QString& dept, int year, int month,
                      const files::EmployeeTable& roster) {
  LoadedMonth m;
  if (files::attendancePath(folder, dept, year, month).isEmpty()) return m;
  m.load = files::loadAttendanceMonth(folder, dept, year, month, m.data);
  m.added = files::appendMissingEmployees(m.data, roster);
  return m;
}

using MonthKey = std::pair<int, int>;
MonthKey keyOf(const QDate& d) { return {d.year(), d.month()}; }

QString dateText(const QDate& d) { return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day()); }

// The row of an employee in a month file, appended when he has none (false
// when the file is full).
files::AttendanceRow* rowFor(files::AttendanceMonth& month, std::int16_t id) {
  // The pointer leads into the rows vector, so it holds only until the next row is appended.
  // Callers ask for it again for each employee.
  if (const auto r = month.rowOf(id)) return &month.rows[std::size_t(*r)];
  if (month.count() >= files::kMaxAttendanceRows) return nullptr;
  files::AttendanceRow row;
  row.employeeId = id;
  month.rows.push_back(row);
  return &month.rows.back();
}

}  // namespace

QString WeekDay::label() const {
  return dateText(date) + QLatin1Char('(') + weekdayShort(weekdaySundayZero(date)) + QLatin1Char(')');
}

std::array<int, kHourCells> WeekDay::totals() const {
  std::array<int, kHourCells> t{};
  for (const WeekRow& r : rows)
    for (int c = 0; c < kHourCells; ++c) t[std::size_t(c)] += r.marks[std::size_t(c)] ? 1 : 0;
  return t;
}

QStringList WeekWrite::messages() const {
  QStringList out;
  if (!damaged.isEmpty()) out << weektexts::kDamaged.arg(damaged.join(QLatin1Char('\n')));
  if (!failed.isEmpty()) out << weektexts::kWriteFailed.arg(failed.join(QLatin1Char('\n')));
  if (!notMoved.isEmpty()) out << weektexts::kNotMoved.arg(notMoved.join(QLatin1Char('\n')));
  return out;
}

// Qt numbers Monday 1 to Sunday 7, and the remainder by 7 makes Sunday 0. A Wednesday (3) goes
// back three days; a Sunday (7 % 7 = 0) stays where it is.
QDate WeekSchedule::weekStartOf(const QDate& date) { return date.addDays(-(date.dayOfWeek() % 7)); }

WeekSchedule WeekSchedule::load(const files::DataFolder& folder, const QString& dept, const QDate& sunday,
                                const files::EmployeeTable& roster) {
  WeekSchedule w;
  w.folder_ = folder;
  w.dept_ = dept;
  w.roster_ = roster;
  // Any date of the week will do here, since it is brought back to its Sunday first.
  w.start_ = weekStartOf(sunday);
  std::unordered_map<std::int32_t, int> byId;
  // With a repeated ID the first roster entry wins, because emplace does not replace an existing
  // key.
  for (int i = 0; i < roster.count(); ++i) byId.emplace(roster.employees[std::size_t(i)].id, i);

  LoadedMonth current;
  for (int i = 0; i < 7; ++i) {
    WeekDay& day = w.days_[std::size_t(i)];
    day.date = w.start_.addDays(i);
    // The days run forward, so comparing with the last month read is enough. A week from 29 July
    // reads July once for three days and August once for four; current keeps the rows between
    // those days.
    if (w.months_.empty() || w.months_.back().year != day.date.year() || w.months_.back().month != day.date.month()) {
      current = readMonth(folder, dept, day.date.year(), day.date.month(), roster);
      WeekMonth m;
      m.year = day.date.year();
      m.month = day.date.month();
      m.path = current.load.path;
      m.damagedPath = current.load.damagedPath;
      m.added = current.added;
      w.months_.push_back(m);
    }
    day.month = int(w.months_.size()) - 1;
    day.rows.reserve(current.data.rows.size());
    for (const files::AttendanceRow& row : current.data.rows) {
      WeekRow r;
      r.employeeId = row.employeeId;
      const auto it = byId.find(row.employeeId);
      // A row whose employee has left the roster is kept, so its planned hours still count in the
      // totals and the day's rows stay in the file's order.
      r.name = it == byId.end() ? QStringLiteral("名簿削除") : roster.employees[std::size_t(it->second)].name;
      r.plan = planOf(row.day(day.date.day()));
      r.marks = hourMarksOf(r.plan);
      day.rows.push_back(r);
    }
  }
  return w;
}

QString WeekSchedule::weekLabel() const {
  return QStringLiteral("%1年%2月%3日 ～ %4").arg(start_.year()).arg(start_.month()).arg(start_.day()).arg(
      dateText(start_.addDays(6)));
}

int WeekSchedule::firstMarkedHour() const {
  int first = -1;
  // The marks are compared across all seven days, so the result is the smallest column of the week
  // and not that of the first day with a mark.
  for (const WeekDay& d : days_)
    for (const WeekRow& r : d.rows)
      for (int c = 0; c < kHourCells; ++c)
        if (r.marks[std::size_t(c)] && (first < 0 || c < first)) first = c;
  return first;
}

int WeekSchedule::lastMarkedHour() const {
  int last = -1;
  for (const WeekDay& d : days_)
    for (const WeekRow& r : d.rows)
      for (int c = 0; c < kHourCells; ++c)
        if (r.marks[std::size_t(c)]) last = std::max(last, c);
  return last;
}

QStringList WeekSchedule::loadMessages() const {
  QStringList damaged, full;
  for (const WeekMonth& m : months_) {
    if (!m.damagedPath.isEmpty()) damaged << m.damagedPath;
    full << m.added.full;
  }
  // In a week over a month end the same employee can be left out of both files, but is to be named
  // once.
  full.removeDuplicates();
  QStringList out;
  if (!damaged.isEmpty()) out << weektexts::kDamaged.arg(damaged.join(QLatin1Char('\n')));
  if (!full.isEmpty()) out << weektexts::kRowsFull.arg(full.join(QLatin1Char('\n')));
  return out;
}

WeekWrite WeekSchedule::drag(int dayIndex, int row1, int cell1, int row2, int cell2, bool on) const {
  WeekWrite out;
  if (dayIndex < 0 || dayIndex > 6) return out;
  const WeekDay& day = days_[std::size_t(dayIndex)];
  const int rows = int(day.rows.size());
  // A span wholly outside the grid does nothing, while one partly inside is cut to it. With 5
  // rows, rows 3 to 9 become 3 to 4, but rows 5 to 9 are refused; cutting those first would
  // wrongly pull them onto row 4.
  if (rows == 0 || std::max(row1, row2) < 0 || std::min(row1, row2) >= rows) return out;
  if (std::max(cell1, cell2) < 0 || std::min(cell1, cell2) >= kHourCells) return out;
  const int r0 = std::max(0, std::min(row1, row2)), r1 = std::min(rows - 1, std::max(row1, row2));
  const int c0 = std::max(0, std::min(cell1, cell2)), c1 = std::min(kHourCells - 1, std::max(cell1, cell2));

  // The rows whose marks the drag changes, and what they become.
  struct Change {
    std::int16_t id;
    QString name;
    StoredMarks<kHourCells> stored;
  };
  std::vector<Change> changes;
  for (int r = r0; r <= r1; ++r) {
    const WeekRow& row = day.rows[std::size_t(r)];
    HourMarks marks = row.marks;
    for (int c = c0; c <= c1; ++c) marks[std::size_t(c)] = on;
    // Marking hours already marked, or clearing empty ones, must not store the row: rebuilding a
    // plan from whole-hour marks would lose its minutes.
    if (marks == row.marks) continue;
    changes.push_back({row.employeeId, row.name, storeHourMarks(marks)});
  }
  if (changes.empty()) return out;

  const QDate date = day.date, next = date.addDays(1);
  // Every month file touched, read afresh.
  std::map<MonthKey, LoadedMonth> files;
  // Each month is read at most once per drag. References into a std::map survive later insertions,
  // so the next day's month stays valid when the edited day's month is added.
  const auto monthOf = [&](const QDate& d) -> LoadedMonth& {
    auto it = files.find(keyOf(d));
    if (it == files.end())
      it = files.emplace(keyOf(d), readMonth(folder_, dept_, d.year(), d.month(), roster_)).first;
    return it->second;
  };
  const auto writable = [&](LoadedMonth& m) {
    if (m.load.damaged()) {
      // The check can run twice on one month, when both days lie in it, so the path is listed only
      // once.
      if (!out.damaged.contains(m.load.damagedPath)) out.damaged << m.load.damagedPath;
      return false;
    }
    return !m.load.path.isEmpty();
  };
  const auto write = [&](LoadedMonth& m) {
    const files::WriteResult w = files::writeAttendanceMonth(m.load.path, m.data);
    if (!w.ok) out.failed << m.load.path;
    return w.ok;
  };

  // Parts that begin at 24:00 or later go into the next day first, so that
  // the shown day is cleared only once they are stored. This is meant: marks
  // at 25:00-27:00 on a Thursday are Friday's 1:00-3:00, the real time of the
  // work, never a Thursday part whose end lies before its start; a Friday
  // whose own plan they cannot join without losing a stored minute
  // (mergeHourMarksInto) refuses them, named in notMoved, and keeps its plan.
  std::vector<bool> moved(changes.size(), true);
  const bool anyMove = std::any_of(changes.begin(), changes.end(), [](const Change& c) { return bool(c.stored.nextDay); });
  // From 30 July the next day is in the same file and one write serves both days; from 31 July the
  // next day is in August's file, which needs a write of its own.
  const bool sameMonth = keyOf(next) == keyOf(date);
  if (anyMove) {
    LoadedMonth& nm = monthOf(next);
    const bool canWrite = writable(nm);
    for (std::size_t i = 0; i < changes.size(); ++i) {
      if (!changes[i].stored.nextDay) continue;
      files::AttendanceRow* row = canWrite ? rowFor(nm.data, changes[i].id) : nullptr;
      // The merge works on a copy, so a refused merge leaves the next day's stored plan untouched.
      files::AttendanceDay merged = row ? row->day(next.day()) : files::AttendanceDay{};
      if (!row || !mergeHourMarksInto(merged, *changes[i].stored.nextDay)) {
        moved[i] = false;
        // When the file itself cannot be written, the employees are not listed one by one as plans
        // that would not fit.
        if (canWrite) out.notMoved << changes[i].name;
        continue;
      }
      row->day(next.day()) = merged;
    }
    if (!sameMonth && canWrite && std::find(moved.begin(), moved.end(), true) != moved.end()) {
      // Changes without a next-day part also count as moved, so finding a true value there does
      // not prove that anything was merged. This loop looks for a real next-day part before the
      // file is written.
      bool anyStored = false;
      for (std::size_t i = 0; i < changes.size(); ++i) anyStored |= changes[i].stored.nextDay && moved[i];
      // If the next month's file was not stored, the rows that needed it keep their old plan on
      // the edited day too. Rows without a next-day part still go ahead.
      if (anyStored && !write(nm))
        for (std::size_t i = 0; i < changes.size(); ++i)
          if (changes[i].stored.nextDay) moved[i] = false;
    }
  }

  // When both days share a month this is the same object as above, already holding the merged
  // next-day plans, so the write below stores both days together.
  LoadedMonth& tm = monthOf(date);
  if (!writable(tm)) return out;
  int written = 0;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (!moved[i]) continue;
    files::AttendanceRow* row = rowFor(tm.data, changes[i].id);
    if (!row) continue;
    putPlan(row->day(date.day()), changes[i].stored.today);
    ++written;
  }
  if (written > 0 || (anyMove && sameMonth)) {
    // The count is handed out only after a successful write; on failure it stays 0 and the path is
    // in failed.
    if (write(tm)) out.written = written;
  }
  return out;
}

}  // namespace kotori::shift
