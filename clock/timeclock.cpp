#include "clock/timeclock.h"

#include "files/dates.h"
#include "files/holidaymonth.h"
#include "files/loggedstamps.h"
#include "files/textutil.h"
#include "masters/holidaymonth.h"
#include "ui/exportflow.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace kotori::clock {

using files::AttendanceDay;
using files::AttendanceMonth;
using files::AttendanceRow;
using files::EmployeeRecord;
using files::ReadResult;
using Answer = ui::Dialogs::Answer;
using Buttons = ui::Dialogs::Buttons;
using Icon = ui::Dialogs::Icon;

namespace {

const QString kEmployeeFile = QStringLiteral("meibo.dat");

QString withPath(const QString& text, const QString& path) { return text + QLatin1Char('\n') + path; }

QString dayText(const QDate& d) { return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day()); }

QString clockText(int hour, int minute) {
  return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

// The latest moment of a stamp the clock made into an employee's row of a
// month: a stamp changed by hand is none of the clock's. A 外出, 再入 or 退出
// earlier in the day than the day's clock-in was pressed the next morning
// (the day rule filed it on the day before); a day without a clock-in takes
// its stamps on its own date. Minutes only: the moment's second is 0.
std::optional<QDateTime> lastStampInRow(const AttendanceRow& row, int year, int month) {
  std::optional<QDateTime> last;
  const int days = QDate(year, month, 1).daysInMonth();
  for (int d = 1; d <= days && d <= files::kAttendanceDays; ++d) {
    const AttendanceDay& day = row.day(d);
    const QDate date(year, month, d);
    const bool hasClockIn = day.holdsStamp(files::StampKind::ClockIn);
    const int clockIn = files::minuteOfDay(day.clockInHour, day.clockInMinute);
    for (int k = 0; k < 4; ++k) {
      const auto kind = static_cast<files::StampKind>(k);
      if (!day.holdsStamp(kind) || day.editedFlags[static_cast<std::size_t>(2 * k)] ||
          day.editedFlags[static_cast<std::size_t>(2 * k + 1)])
        continue;
      const int h = day.stampHour(kind), m = day.stampMinute(kind);
      if (h < 0 || h > 23 || m < 0 || m > 59) continue;  // no time of day the clock writes
      const bool nextMorning = k != 0 && hasClockIn && files::belongsToPreviousDay(clockIn, files::minuteOfDay(h, m));
      const QDateTime moment(nextMorning ? date.addDays(1) : date, QTime(h, m));
      if (!last || moment > *last) last = moment;
    }
  }
  return last;
}

}  // namespace

TimeClock::TimeClock(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock)
    : shared_(shared), dialogs_(dialogs), clock_(clock) {}

// ------------------------------------------------------------ working month

void TimeClock::setWorkMonthToToday() {
  const QDate today = clock_.now().date();
  shared_.today = today;
  shared_.workYear = today.year();
  shared_.workMonth = today.month();
}

int TimeClock::prevYear() const { return shared_.workMonth == 1 ? shared_.workYear - 1 : shared_.workYear; }
int TimeClock::prevMonth() const { return shared_.workMonth == 1 ? 12 : shared_.workMonth - 1; }
int TimeClock::prevMonthDays() const { return daysInMonth(prevYear(), prevMonth()); }
int TimeClock::daysInWorkMonth() const { return daysInMonth(shared_.workYear, shared_.workMonth); }

// ------------------------------------------------------------ department

QString TimeClock::deptFile(const QString& name) const {
  return shared_.folder.deptFile(loadedDeptName_, name);
}

QString TimeClock::monthPath() const {
  if (!hasDepartment()) return {};
  return files::attendancePath(shared_.folder, loadedDeptName_, monthYear_, monthMonth_);
}

QString TimeClock::stampLogPath() const {
  if (!hasDepartment()) return {};
  return files::stampLogPath(shared_.folder, loadedDeptName_, monthYear_, monthMonth_);
}

void TimeClock::clearDepartment() {
  loadedDept_ = -1;
  loadedDeptName_.clear();
  month_ = AttendanceMonth{};
  monthDamaged_ = false;
  damagedMonthPath_.clear();
  shared_.employees = files::EmployeeTable{};
  rowMap_.clear();
  lines_.clear();
}

bool TimeClock::selectDepartment(int index) {
  clearDepartment();
  if (!shared_.depts.contains(index)) return false;
  shared_.currentDept = index;
  const QString name = shared_.depts.records[static_cast<std::size_t>(index)].name;
  if (!shared_.depts.isUsable(index)) {
    dialogs_.message(kBadDeptName.arg(name));
    return false;
  }
  loadedDept_ = index;
  loadedDeptName_ = name;

  // A department without a readable employee file has no staff; a damaged
  // one is named (the time clock never writes it).
  const ReadResult er = files::readEmployees(shared_.folder, name, shared_.employees);
  if (er.status == ReadResult::Status::Failed) tellWithPath(kDamagedFile, deptFile(kEmployeeFile));

  // Showing the department writes no attendance month: the rows added for
  // employees the month lacks stay in memory, and the first stamp stores
  // them with it (a month merely shown would otherwise come back from a
  // child's read-back as a change of the parent's).
  loadMonth(shared_.workYear, shared_.workMonth);
  const QDate today = clock_.now().date();
  const bool currentMonth = today.year() == shared_.workYear && today.month() == shared_.workMonth;
  rebuildLines();
  if (!currentMonth) return true;

  // The holiday month is built and stored when the month has none; only what
  // went wrong with it is of interest here.
  const masters::HolidayMonthLoad holidays =
      masters::loadHolidayMonth(shared_.folder, name, shared_.workYear, shared_.workMonth);
  const QString holidayPath = deptFile(files::holidayMonthFileName(shared_.workYear, shared_.workMonth));
  if (holidays.read.status == ReadResult::Status::Failed) tellWithPath(kDamagedFile, holidayPath);
  else if (holidays.built && holidays.read.status == ReadResult::Status::Missing && !holidays.written) tellWriteFailure(holidayPath);
  return true;
}

bool TimeClock::followCurrentMonth() {
  const QDate today = clock_.now().date();
  if (today.year() == shared_.workYear && today.month() == shared_.workMonth) return false;
  shared_.today = today;
  shared_.workYear = today.year();
  shared_.workMonth = today.month();
  if (hasDepartment()) {
    loadMonth(shared_.workYear, shared_.workMonth);
    rebuildLines();
  }
  return true;
}

void TimeClock::loadMonth(int year, int month) {
  monthYear_ = year;
  monthMonth_ = month;
  // The month as every loader reads it: a month that older versions stored
  // under the older name is read from there, and the writes below put it
  // under the plain name with its rows.
  const files::MonthFileLoad load =
      files::loadAttendanceMonth(shared_.folder, loadedDeptName_, year, month, month_);
  monthDamaged_ = load.damaged();
  damagedMonthPath_ = load.damagedPath;
  if (monthDamaged_) {
    // What could be read stays for showing; nothing is added to a file that
    // is left alone.
    rebuildRowMap();
    tellWithPath(kDamagedFile, load.damagedPath);
    return;
  }
  const Refusals refused = addMissingEmployees(month_);
  rebuildRowMap();
  tellRefusals(refused);
}

TimeClock::Refusals TimeClock::addMissingEmployees(AttendanceMonth& m) const {
  const files::AddedEmployees added = files::appendMissingEmployees(m, shared_.employees);
  return {added.idOutOfRange, added.full};
}

void TimeClock::rebuildRowMap() {
  // The first row carrying an ID is the employee's row, the one the
  // timecards and the pay read.
  std::unordered_map<std::int32_t, int> rows;
  for (int j = 0; j < month_.count(); ++j) rows.try_emplace(month_.rows[static_cast<std::size_t>(j)].employeeId, j);
  const auto& employees = shared_.employees.employees;
  rowMap_.assign(employees.size(), -1);
  for (std::size_t i = 0; i < employees.size(); ++i) {
    if (!files::fitsAttendanceId(employees[i].id)) continue;
    const auto it = rows.find(employees[i].id);
    if (it != rows.end()) rowMap_[i] = it->second;
  }
}

void TimeClock::rebuildLines() {
  lines_.clear();
  const auto& employees = shared_.employees.employees;
  for (std::size_t i = 0; i < employees.size(); ++i)
    if (employees[i].retired == 0) lines_.push_back(static_cast<int>(i));
}

std::optional<int> TimeClock::rowOfEmployee(int employeeIndex) const {
  if (employeeIndex < 0 || employeeIndex >= static_cast<int>(rowMap_.size())) return std::nullopt;
  const int row = rowMap_[static_cast<std::size_t>(employeeIndex)];
  if (row < 0) return std::nullopt;
  return row;
}

QStringList TimeClock::listedNames() const {
  QStringList out;
  for (int i : lines_) out << shared_.employees.employees[static_cast<std::size_t>(i)].name;
  return out;
}

int TimeClock::lineOfEmployeeNumber(const QString& text) const {
  if (text.isEmpty()) return -1;
  int found = -1;
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    const EmployeeRecord& e = shared_.employees.employees[static_cast<std::size_t>(lines_[line])];
    // Typed with the input method on, the digits come full width.
    if (sameNumberText(e.text(files::EmployeeNumber), text)) found = static_cast<int>(line);
  }
  return found;
}

// ------------------------------------------------------------ messages

void TimeClock::tellRefusals(const Refusals& r) {
  if (!r.idOutOfRange.isEmpty())
    dialogs_.message(kIdOutOfRange + QLatin1Char('\n') + r.idOutOfRange.join(QLatin1Char('\n')), {},
                     Buttons::Ok, Icon::Warning);
  if (!r.full.isEmpty())
    dialogs_.message(kRowsFull + QLatin1Char('\n') + r.full.join(QLatin1Char('\n')), {}, Buttons::Ok,
                     Icon::Warning);
}

void TimeClock::tellWriteFailure(const QString& path) {
  dialogs_.message(withPath(ui::kWriteFailure, path), {}, Buttons::Ok, Icon::Critical);
}

void TimeClock::tellWithPath(const QString& text, const QString& path) {
  dialogs_.message(withPath(text, path), {}, Buttons::Ok, Icon::Warning);
}

std::optional<files::StampLogEntry> TimeClock::lastLoggedStamp(std::int32_t employeeId,
                                                               const files::StampLog& own) const {
  // What a damaged log could be read of still counts. A log of a later
  // month holds presses made later than any moment of this one: the latest
  // such month with one of his is where his last press lies (a clock that
  // ran into the next month, or one set back by years, is found there).
  files::StampLog log;
  const std::vector<int> later = files::stampLogMonthsAfter(shared_.folder, loadedDeptName_, monthYear_, monthMonth_);
  for (auto it = later.rbegin(); it != later.rend(); ++it) {
    files::readStampLog(files::stampLogPath(shared_.folder, loadedDeptName_, *it / 12, *it % 12 + 1), log);
    if (auto e = files::lastEntryOf(log, employeeId)) return e;
  }
  if (auto e = files::lastEntryOf(own, employeeId)) return e;
  files::readStampLog(files::stampLogPath(shared_.folder, loadedDeptName_, prevYear(), prevMonth()), log);
  return files::lastEntryOf(log, employeeId);
}

bool TimeClock::pressedAtMidnight(const AttendanceDay& day, files::StampKind kind, std::int32_t employeeId,
                                  const QDate& date, const files::StampLog& own) const {
  const int k = static_cast<int>(kind);
  if (day.stampHour(kind) != 0 || day.stampMinute(kind) != 0 || day.editedFlags[static_cast<std::size_t>(2 * k)] ||
      day.editedFlags[static_cast<std::size_t>(2 * k + 1)])
    return false;
  const auto pressAtZero = [&](const files::StampLog& log) {
    return std::any_of(log.entries.begin(), log.entries.end(), [&](const files::StampLogEntry& e) {
      return e.employeeId == employeeId && e.kind == k && e.hour == 0 && e.minute == 0;
    });
  };
  // A press is filed on its own day or the day before, never later: a day of
  // the loaded month has its press in the loaded month's log. The common
  // case, no press at 0:00, needs no more reading.
  const bool inLoadedMonth = date.year() == monthYear_ && date.month() == monthMonth_;
  if (inLoadedMonth && !pressAtZero(own)) return false;
  files::StampLog before;  // also for the clock-in the day rule carries into the month
  files::readStampLog(files::stampLogPath(shared_.folder, loadedDeptName_, prevYear(), prevMonth()), before);
  if (!pressAtZero(own) && !pressAtZero(before)) return false;
  // The logs sorted onto card days by the clock's own day rule.
  const files::LoggedStamps logged =
      files::LoggedStamps::build({{prevYear(), prevMonth(), before}, {monthYear_, monthMonth_, own}});
  return logged.holds(employeeId, date, kind, 0, 0);
}

QString TimeClock::noRowMessage(int employeeIndex) const {
  const EmployeeRecord& e = shared_.employees.employees[static_cast<std::size_t>(employeeIndex)];
  if (!files::fitsAttendanceId(e.id)) return kIdOutOfRange + QLatin1Char('\n') + e.name;
  return kRowsFull + QLatin1Char('\n') + e.name;
}

// ------------------------------------------------------------ stamps

TimeClock::StampResult TimeClock::stamp(files::StampKind kind, int employeeIndex) {
  if (!hasDepartment() || employeeIndex < 0 || employeeIndex >= shared_.employees.count()) {
    dialogs_.message(kNoSelection);
    return StampResult::Refused;
  }

  // The moment of the stamp; the cells take its hour and minute.
  const QDateTime moment = clock_.now();
  const QDate date = moment.date();
  const int hour = moment.time().hour();
  const int minute = moment.time().minute();
  const int stampTime = files::minuteOfDay(hour, minute);
  const int today = date.day();

  // A stamp lands in the month it is made in: when another window left the
  // working month elsewhere, or the month turned since the last tick, the
  // current month is loaded first.
  if (date.year() != shared_.workYear || date.month() != shared_.workMonth || date.year() != monthYear_ ||
      date.month() != monthMonth_) {
    shared_.today = date;
    shared_.workYear = date.year();
    shared_.workMonth = date.month();
    loadMonth(shared_.workYear, shared_.workMonth);
  }
  if (monthDamaged_) {
    tellWithPath(kDamagedMonthNoStamp, damagedMonthPath_);
    return StampResult::Refused;
  }
  const std::optional<int> ownRow = rowOfEmployee(employeeIndex);
  if (!ownRow) {
    dialogs_.message(noRowMessage(employeeIndex), {}, Buttons::Ok, Icon::Warning);
    return StampResult::Refused;
  }
  const EmployeeRecord& employee = shared_.employees.employees[static_cast<std::size_t>(employeeIndex)];
  AttendanceRow& row = month_.rows[static_cast<std::size_t>(*ownRow)];
  const AttendanceRow rowBefore = row;

  // The previous month, read only when the 1st needs it.
  AttendanceMonth prev;
  bool prevRead = false;
  const QString prevPath = files::attendancePath(shared_.folder, loadedDeptName_, prevYear(), prevMonth());
  const auto readPrev = [&]() -> bool {
    if (!prevRead) {
      prevRead = true;
      const files::MonthFileLoad load =
          files::loadAttendanceMonth(shared_.folder, loadedDeptName_, prevYear(), prevMonth(), prev);
      if (load.damaged()) {
        tellWithPath(kDamagedMonthNoStamp, load.damagedPath);
        return false;
      }
    }
    return true;
  };

  AttendanceMonth* target = &month_;
  int targetRow = *ownRow;
  int targetDay = today;
  int shiftStart = 0;
  bool overnight = false;
  const auto targetDate = [&] {
    return target == &prev ? QDate(prevYear(), prevMonth(), targetDay) : QDate(monthYear_, monthMonth_, targetDay);
  };

  int readState = files::StateOut;
  if (kind != files::StampKind::ClockIn) {
    shiftStart = files::minuteOfDay(row.lastClockInHour, row.lastClockInMinute);
    readState = row.stampState;
    // On the 1st a row without an open shift may continue a shift of the
    // month before.
    if (today == 1 && readState == files::StateOut) {
      if (!readPrev()) return StampResult::Refused;
      if (const auto p = prev.rowOf(employee.id)) {
        const AttendanceRow& pr = prev.rows[static_cast<std::size_t>(*p)];
        shiftStart = files::minuteOfDay(pr.lastClockInHour, pr.lastClockInMinute);
        readState = pr.stampState;
      } else {
        shiftStart = 0;
        readState = files::StateOut;
      }
    }
    overnight = files::belongsToPreviousDay(shiftStart, stampTime);
    if (overnight && today >= 2) {
      targetDay = today - 1;
    } else if (overnight) {
      // The last day of the previous month, in its own file.
      if (!readPrev()) return StampResult::Refused;
      std::optional<int> p = prev.rowOf(employee.id);
      if (!p) {
        // The employee has no row there: one is added, never another's used.
        if (prev.count() >= files::kMaxAttendanceRows) {
          dialogs_.message(kRowsFull + QLatin1Char('\n') + employee.name, {}, Buttons::Ok, Icon::Warning);
          return StampResult::Refused;
        }
        AttendanceRow added;
        added.employeeId = static_cast<std::int16_t>(employee.id);
        prev.rows.push_back(std::move(added));
        p = prev.count() - 1;
      }
      target = &prev;
      targetRow = *p;
      targetDay = prevMonthDays();
    }
  }

  // Earlier than the employee's last press by a second or more: the
  // computer's clock went back (it was put right after running fast, or set
  // back), and neither the day the stamp would go to nor the day rule's
  // reading of it is to be taken for granted, whichever button it is.
  files::StampLog own;  // this month's log, as far as it can be read
  const files::ReadResult ownRead = files::readStampLog(stampLogPath(), own);
  {
    const double now = files::stampLogEntry(employee.id, moment, kind).stampedAt;
    std::optional<files::StampLogEntry> last = lastLoggedStamp(employee.id, own);
    // A stamp this month's log could not take (it is damaged, cut short or
    // full) is only in the month: the latest of the clock's stamps there
    // counts as well. With a whole log the log alone speaks (the month may
    // hold times the shift schedule wrote from its plans).
    const bool logMissesPresses = ownRead.status == ReadResult::Status::Failed ||
                                  ownRead.status == ReadResult::Status::Partial ||
                                  own.count() >= files::kMaxStampLogEntries;
    const auto considerRow = [&](const AttendanceRow& r, int year, int month) {
      const std::optional<QDateTime> stamped = lastStampInRow(r, year, month);
      if (!stamped) return;
      const files::StampLogEntry fromMonth = files::stampLogEntry(employee.id, *stamped, kind);
      if (!last || fromMonth.stampedAt > last->stampedAt) last = fromMonth;
    };
    if (logMissesPresses) {
      considerRow(row, monthYear_, monthMonth_);
      if (prevRead)
        if (const auto p = prev.rowOf(employee.id)) considerRow(prev.rows[static_cast<std::size_t>(*p)], prevYear(), prevMonth());
    }
    if (last && now < last->stampedAt - 0.5 / 86400.0) {
      const QDate lastDay = dateFromOle(last->stampedAt);
      const QString text = kClockWentBack.arg(dayText(lastDay) + QLatin1Char(' ') + clockText(last->hour, last->minute),
                                              dayText(targetDate()), files::stampCaption(kind));
      if (dialogs_.message(text, kOverwriteTitle, Buttons::YesNo, Icon::Warning, 1) != Answer::Yes)
        return StampResult::Declined;
    }
  }

  if (kind != files::StampKind::ClockIn && !files::isExpectedState(kind, readState) &&
      dialogs_.message(files::forgottenStampQuestion(kind), {}, Buttons::YesNo, Icon::Question) != Answer::Yes)
    return StampResult::Declined;

  AttendanceRow& out = target->rows[static_cast<std::size_t>(targetRow)];
  AttendanceDay& day = out.day(targetDay);
  if (day.holdsStamp(kind) || pressedAtMidnight(day, kind, employee.id, targetDate(), own)) {
    const QString stored = dayText(targetDate()) + QLatin1Char(' ') + files::stampCaption(kind) + QLatin1Char(' ') +
                           clockText(day.stampHour(kind), day.stampMinute(kind));
    // A stored stamp is replaced only by a choice: いいえ the default.
    if (dialogs_.message(kOverwriteQuestion + QLatin1Char('\n') + stored, kOverwriteTitle, Buttons::YesNo,
                         Icon::Question, 1) != Answer::Yes)
      return StampResult::Declined;
  }

  day.stampHour(kind) = static_cast<std::int16_t>(hour);
  day.stampMinute(kind) = static_cast<std::int16_t>(minute);
  if (kind == files::StampKind::ClockIn) {
    out.lastClockInHour = static_cast<std::int16_t>(hour);
    out.lastClockInMinute = static_cast<std::int16_t>(minute);
  }
  out.stampState = static_cast<std::int16_t>(files::stateAfter(kind));
  if (kind == files::StampKind::ClockOut) {
    if (const auto b = files::fixedBreak(shiftStart, stampTime, overnight, employee.breakStarts, employee.breakEnds)) {
      day.goOutHour = static_cast<std::int16_t>(b->goOut / 60);
      day.goOutMinute = static_cast<std::int16_t>(b->goOut % 60);
      day.backInHour = static_cast<std::int16_t>(b->backIn / 60);
      day.backInMinute = static_cast<std::int16_t>(b->backIn % 60);
    }
  }

  // Save: the previous month first when the stamp went there, then the
  // working month, then the log.
  if (target == &prev) {
    if (!files::writeAttendanceMonth(prevPath, prev).ok) {
      tellWriteFailure(prevPath);
      return StampResult::Failed;
    }
  }
  if (!files::writeAttendanceMonth(monthPath(), month_).ok) {
    tellWriteFailure(monthPath());
    if (target == &month_) {
      // The stamp is not stored: the month in memory stays as the file is.
      row = rowBefore;
      return StampResult::Failed;
    }
    // The stamp itself is stored in the previous month; the log records it.
  }

  const files::StampLogAppend logged =
      files::appendToStampLog(stampLogPath(), files::stampLogEntry(employee.id, moment, kind));
  switch (logged.outcome) {
    case files::StampLogAppend::Outcome::Appended: break;
    case files::StampLogAppend::Outcome::Full:
      tellWithPath(kStampLogFull, stampLogPath());
      break;
    case files::StampLogAppend::Outcome::Damaged:
      tellWithPath(kStampLogDamaged, stampLogPath());
      break;
    case files::StampLogAppend::Outcome::WriteFailed:
      tellWriteFailure(stampLogPath());
      break;
  }
  dialogs_.message(kStampDone);
  return StampResult::Done;
}

}  // namespace kotori::clock
