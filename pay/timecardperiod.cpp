#include "pay/timecardperiod.h"

#include "files/parallel.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/holidaymonth.h"
#include "pay/stamphistory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <QFileInfo>

namespace kotori::pay {

using files::AttendanceDay;
using files::AttendanceMonth;
using files::AttendanceRow;
using files::HolidayMonth;
using files::ReadResult;
using Status = files::ReadResult::Status;

namespace {

bool readable(Status s) { return s == Status::Ok || s == Status::Partial; }

// ---- the month files of a department

// The plain name and the name of older versions, with a blank before the
// year and before the month ("sif 2007 6.dat").
QString plainName(const QString& prefix, int year, int month) {
  return files::monthFileName(prefix, year, month, QStringLiteral(".dat"));
}
QString blankName(const QString& prefix, int year, int month) {
  return QStringLiteral("%1 %2 %3.dat").arg(prefix).arg(year).arg(month);
}

// Reads a month file under its plain name and, only when no file has that
// name, under the blank name. path is always the plain name, where the save
// writes; readFrom is the file the values came from. A file under the plain
// name that cannot be read is the one named: the older file is not read in
// its place.
template <class Month, class Reader>
Status readMonthFile(const files::DataFolder& folder, const QString& dept, const QString& prefix, int year,
                     int month, Month& target, QString& path, QString& readFrom, Reader read) {
  path = folder.deptFile(dept, plainName(prefix, year, month));
  readFrom = path;
  const Status plain = read(path, target).status;
  if (readable(plain) || QFileInfo::exists(path)) return plain;
  Month other;
  const QString otherPath = folder.deptFile(dept, blankName(prefix, year, month));
  const Status blank = read(otherPath, other).status;
  if (readable(blank)) {
    target = std::move(other);
    readFrom = otherPath;
    return blank;
  }
  if (QFileInfo::exists(otherPath)) {
    // The older file is all there is of the month and cannot be read: it is
    // the one named, and the save leaves the month alone.
    readFrom = otherPath;
    return blank;
  }
  return plain;
}

// The file a save merges into: the plain name once it exists (the first save
// wrote it), else the file the month was read from.
QString mergeSource(const QString& path, const QString& readFrom) {
  return readFrom.isEmpty() || QFileInfo::exists(path) ? path : readFrom;
}

Status readAttendance(const files::DataFolder& folder, const QString& dept, int year, int month,
                      AttendanceMonth& target, QString& path, QString& readFrom) {
  return readMonthFile(folder, dept, QStringLiteral("sif"), year, month, target, path, readFrom,
                       [](const QString& p, AttendanceMonth& m) { return files::readAttendanceMonth(p, m); });
}

files::ReadResult readHolidayFile(const QString& path, HolidayMonth& hm) {
  return files::kHolidayMonthFile.read(path, hm);
}

Status readHoliday(const files::DataFolder& folder, const QString& dept, int year, int month, HolidayMonth& target,
                   QString& path, QString& readFrom) {
  return readMonthFile(folder, dept, QStringLiteral("mt"), year, month, target, path, readFrom, readHolidayFile);
}

// The marks as the period shows them: every Saturday of the month that is
// stored as an ordinary day is a Saturday (2); a holiday stays a holiday.
HolidayMonth withSaturdays(HolidayMonth hm, int year, int month) {
  const int days = daysInMonth(year, month);
  for (int d = 1; d <= days; ++d)
    if (hm.mark(d) == files::kOrdinaryDay && QDate(year, month, d).dayOfWeek() == Qt::Saturday)
      hm.setMark(d, files::kSaturdayMark);
  return hm;
}

// ---- rows

// The per-day values a period carries: the work kind, the eight planned
// times, the eight stamps and, when carried, the edited marks.
void copyDay(const AttendanceDay& from, AttendanceDay& to, bool editedFlags) {
  to.kindId = from.kindId;
  to.planStartHour = from.planStartHour;
  to.planStartMinute = from.planStartMinute;
  to.planEndHour = from.planEndHour;
  to.planEndMinute = from.planEndMinute;
  to.planBackInHour = from.planBackInHour;
  to.planBackInMinute = from.planBackInMinute;
  to.planFinalEndHour = from.planFinalEndHour;
  to.planFinalEndMinute = from.planFinalEndMinute;
  to.clockInHour = from.clockInHour;
  to.clockInMinute = from.clockInMinute;
  to.goOutHour = from.goOutHour;
  to.goOutMinute = from.goOutMinute;
  to.backInHour = from.backInHour;
  to.backInMinute = from.backInMinute;
  to.clockOutHour = from.clockOutHour;
  to.clockOutMinute = from.clockOutMinute;
  if (editedFlags) to.editedFlags = from.editedFlags;
}

using Triplet = std::array<std::int16_t, 3>;
Triplet tripletOf(const AttendanceRow& r) { return {r.lastClockInHour, r.lastClockInMinute, r.stampState}; }
void setTriplet(AttendanceRow& r, const Triplet& t) {
  r.lastClockInHour = t[0];
  r.lastClockInMinute = t[1];
  r.stampState = t[2];
}

// Per employee ID, the first row carrying it: the employee's row, which the
// load reads and the save writes.
std::unordered_map<std::int16_t, int> firstRows(const AttendanceMonth& m) {
  std::unordered_map<std::int16_t, int> out;
  out.reserve(static_cast<std::size_t>(m.count()) * 2);
  for (int i = 0; i < m.count(); ++i) out.try_emplace(m.rows[static_cast<std::size_t>(i)].employeeId, i);
  return out;
}

// Where a month's days go: the columns it gives the period (its days
// firstDay..lastDay are columns firstColumn..), the rest lies outside.
struct MonthPlacement {
  int firstDay = 1;
  int lastDay = 0;  // lastDay < firstDay: the month gives no column
  int firstColumn = 1;
  bool inPeriod(int day) const { return day >= firstDay && day <= lastDay; }
  int columnOf(int day) const { return firstColumn + day - firstDay; }
};

MonthPlacement placementOf(const TimecardPeriod& p, int monthIndex) {
  const PeriodMonth& m = p.months[static_cast<std::size_t>(monthIndex)];
  MonthPlacement out;
  out.lastDay = 0;
  int column = 1;
  for (const PeriodColumn& d : p.days) {
    if (d.year == m.year && d.month == m.month) {
      if (out.lastDay < out.firstDay) {
        out.firstDay = d.day;
        out.firstColumn = column;
      }
      out.lastDay = d.day;
    }
    ++column;
  }
  return out;
}

// The triplet of a month file inside a period row.
Triplet periodTriplet(const TimecardPeriod& p, const AttendanceRow& row, int monthIndex) {
  if (!p.spansTwoMonths()) return tripletOf(row);
  return row.periodStampCopies[static_cast<std::size_t>(monthIndex)];
}

}  // namespace

// ------------------------------------------------------------ the period

QStringList leftOutEmployeeTexts(const files::AddedEmployees& added) {
  QStringList out;
  if (!added.idOutOfRange.isEmpty()) out << periodTexts::kIdOutOfRange.arg(added.idOutOfRange.join(QLatin1Char('\n')));
  if (!added.full.isEmpty()) out << periodTexts::kRowsFull.arg(added.full.join(QLatin1Char('\n')));
  return out;
}

QStringList duplicateIdTexts(const TimecardPeriod& period) {
  QStringList out;
  for (const PeriodMonth& m : period.months) {
    QStringList ids;
    for (const files::DuplicateAttendanceId& d : m.duplicateIds)
      ids << QStringLiteral("ID %1（%2行）").arg(d.id).arg(d.rows);
    if (!ids.isEmpty()) out << periodTexts::kDuplicateIds.arg(m.attendancePath, ids.join(QLatin1Char('\n')));
  }
  return out;
}

QStringList periodLoadTexts(const TimecardPeriod& period) {
  return leftOutEmployeeTexts(period.added) + duplicateIdTexts(period);
}

int TimecardPeriod::rowOf(std::int32_t employeeId) const {
  if (!files::fitsAttendanceId(employeeId)) return -1;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    if (rows[static_cast<std::size_t>(r)].employeeId == employeeId) return r;
  return -1;
}

int TimecardPeriod::monthOfColumn(int column) const {
  if (column < 1 || column > columnCount()) return -1;
  const PeriodColumn& d = days[static_cast<std::size_t>(column - 1)];
  for (int i = 0; i < static_cast<int>(months.size()); ++i)
    if (months[static_cast<std::size_t>(i)].year == d.year && months[static_cast<std::size_t>(i)].month == d.month)
      return i;
  return -1;
}

int TimecardPeriod::dayOfColumn(int column) const {
  if (column < 1 || column > columnCount()) return 0;
  return days[static_cast<std::size_t>(column - 1)].day;
}

// ------------------------------------------------------------ loading

TimecardPeriod loadPeriod(const files::DataFolder& folder, const QString& dept, int year, int month, int closingDay,
                          const files::EmployeeTable& roster, const PeriodLoadOptions& options) {
  TimecardPeriod p;
  p.folder = folder;
  p.dept = dept;
  p.year = year;
  p.month = month;
  p.closingDay = masters::effectiveClosingDay(closingDay);
  p.carriesEditedFlags = options.editedFlags;
  p.carriesStampState = options.stampState;
  p.carriesOffPeriodDays = options.offPeriodDays;
  p.carriesReflectFlag = options.reflectFlag;
  p.span = masters::payPeriod(year, month, closingDay);
  if (!p.span.isValid()) {
    p.error = QStringLiteral("no such month: %1-%2").arg(year).arg(month);
    return p;
  }
  if (folder.deptFolder(dept).isEmpty()) {
    p.error = QStringLiteral("not a folder name: %1").arg(dept);
    return p;
  }

  // The months: M−1 first when the closing day is a day of the month.
  auto addMonth = [&p](int y, int m) {
    PeriodMonth pm;
    pm.year = y;
    pm.month = m;
    pm.days = daysInMonth(y, m);
    p.months.push_back(std::move(pm));
  };
  if (p.closingDay != 31) addMonth(month == 1 ? year - 1 : year, month == 1 ? 12 : month - 1);
  addMonth(year, month);
  const bool two = p.spansTwoMonths();
  const int work = static_cast<int>(p.months.size()) - 1;

  for (QDate d = p.span.first; d <= p.span.last; d = d.addDays(1)) p.days.push_back({d.year(), d.month(), d.day()});

  // The attendance files of the period's months, read side by side: m of
  // month M, prev of M−1.
  AttendanceMonth m;
  AttendanceMonth prev;
  // The day after the period lies in M's file, or on the first of the month
  // after M, whose file is read for it alone.
  const QDate after = p.span.last.addDays(1);
  const bool afterInM = after.year() == year && after.month() == month;
  AttendanceMonth next;
  parallelFor(p.months.size() + (afterInM ? 0 : 1), [&](std::size_t i) {
    if (i == p.months.size()) {
      QString path, readFrom;
      readAttendance(folder, dept, after.year(), after.month(), next, path, readFrom);  // whatever could be read
      return;
    }
    PeriodMonth& pm = p.months[i];
    AttendanceMonth& into = static_cast<int>(i) == work ? m : prev;
    pm.attendanceRead = readAttendance(folder, dept, pm.year, pm.month, into, pm.attendancePath, pm.attendanceReadFrom);
    pm.duplicateIds = files::duplicateAttendanceIds(into);
  });

  // Month M: its rows, then the employees who have none.
  p.added = files::appendMissingEmployees(m, roster, options.progress);

  // One period row per employee, from his first row; the later rows of an
  // ID are passed over.
  std::vector<int> sourceRows;
  {
    std::unordered_map<std::int16_t, bool> seen;
    for (int i = 0; i < m.count(); ++i) {
      const std::int16_t id = m.rows[static_cast<std::size_t>(i)].employeeId;
      if (seen[id]) continue;
      seen[id] = true;
      sourceRows.push_back(i);
    }
  }
  const std::size_t rowCount = sourceRows.size();
  p.rows.assign(rowCount, AttendanceRow{});
  if (options.offPeriodDays) p.offPeriodRows.assign(rowCount, AttendanceRow{});

  auto place = [&](int monthIndex, const AttendanceRow& from, std::size_t r) {
    const PeriodMonth& pm = p.months[static_cast<std::size_t>(monthIndex)];
    const MonthPlacement at = placementOf(p, monthIndex);
    AttendanceRow& to = p.rows[r];
    for (int d = 1; d <= pm.days; ++d) {
      if (at.inPeriod(d)) copyDay(from.day(d), to.day(at.columnOf(d)), options.editedFlags);
      else if (options.offPeriodDays) copyDay(from.day(d), p.offPeriodRows[r].day(d), options.editedFlags);
    }
    if (!options.stampState) return;
    if (two) to.periodStampCopies[static_cast<std::size_t>(monthIndex)] = tripletOf(from);
    else setTriplet(to, tripletOf(from));
  };

  for (std::size_t r = 0; r < rowCount; ++r) {
    const AttendanceRow& src = m.rows[static_cast<std::size_t>(sourceRows[r])];
    p.rows[r].employeeId = src.employeeId;
    if (options.offPeriodDays) p.offPeriodRows[r].employeeId = src.employeeId;
    place(work, src, r);
  }

  // The day after the period, by ID as well.
  {
    const AttendanceMonth& from = afterInM ? m : next;
    const std::unordered_map<std::int16_t, int> firstInFile = firstRows(from);
    p.dayAfter.assign(rowCount, AttendanceDay{});
    for (std::size_t r = 0; r < rowCount; ++r) {
      const auto it = firstInFile.find(p.rows[r].employeeId);
      if (it == firstInFile.end()) continue;
      const AttendanceRow& row = from.rows[static_cast<std::size_t>(it->second)];
      if (after.day() <= static_cast<int>(row.days.size())) copyDay(row.day(after.day()), p.dayAfter[r], true);
    }
  }

  // Month M−1: the rows of the period's employees, by ID.
  if (two) {
    const std::unordered_map<std::int16_t, int> firstInPrev = firstRows(prev);
    for (std::size_t r = 0; r < rowCount; ++r) {
      const auto it = firstInPrev.find(p.rows[r].employeeId);
      if (it != firstInPrev.end()) place(0, prev.rows[static_cast<std::size_t>(it->second)], r);
    }
  }

  // Day marks.
  for (int i = 0; i <= work; ++i) {
    PeriodMonth& pm = p.months[static_cast<std::size_t>(i)];
    pm.holidayRead = readHoliday(folder, dept, pm.year, pm.month, pm.holidayFile, pm.holidayPath, pm.holidayReadFrom);
    HolidayMonth base = pm.holidayFile;
    // Built over the marks a damaged file gave, as the holiday month loader does.
    if (options.buildMissingHolidays && !readable(pm.holidayRead)) masters::buildHolidayMonth(pm.year, pm.month, base);
    const HolidayMonth shown = withSaturdays(base, pm.year, pm.month);
    if (i == work && options.reflectFlag && readable(pm.holidayRead))
      p.reflectFlag = p.reflectFlagAsLoaded = pm.holidayFile.reflectFlag;
    const MonthPlacement at = placementOf(p, i);
    for (int d = 1; d <= pm.days; ++d) {
      if (at.inPeriod(d)) {
        PeriodColumn& day = p.days[static_cast<std::size_t>(at.columnOf(d) - 1)];
        day.mark = day.markAsLoaded = shown.mark(d);
      } else {
        p.holidayFileMarks[static_cast<std::size_t>(d - 1)] = shown.mark(d);
      }
    }
  }
  p.logged = std::make_shared<const LoggedStamps>(loadLoggedStamps(p));
  return p;
}

// ------------------------------------------------------------ the card

std::int16_t stampCellValue(const QString& text) {
  const double v = roundHalfEven(leadingNumber(text));
  if (std::isnan(v)) return 0;
  if (v <= std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  if (v >= std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(v);
}

void deriveStampState(AttendanceRow& row, int columnCount) {
  const int n = std::min(columnCount, static_cast<int>(row.days.size()));
  auto set = [&row](std::int16_t state, const std::int16_t* hour, const std::int16_t* minute) {
    row.stampState = state;
    for (auto& t : row.periodStampCopies) t[2] = state;
    if (!hour) return;
    row.lastClockInHour = *hour;
    row.lastClockInMinute = *minute;
    for (auto& t : row.periodStampCopies) {
      t[0] = *hour;
      t[1] = *minute;
    }
  };
  auto stamped = [](std::int16_t h, std::int16_t m) { return h > 0 || m > 0; };
  for (int k = 1; k <= n; ++k) {
    const AttendanceDay& d = row.day(k);
    if (stamped(d.clockOutHour, d.clockOutMinute)) set(files::StateOut, nullptr, nullptr);
    else if (stamped(d.backInHour, d.backInMinute)) set(files::StateBackIn, nullptr, nullptr);
    else if (stamped(d.goOutHour, d.goOutMinute)) set(files::StateGoneOut, nullptr, nullptr);
    else if (stamped(d.clockInHour, d.clockInMinute)) set(files::StateClockedIn, &d.clockInHour, &d.clockInMinute);
  }
}

void putCardStamps(const CardDayCells& c, AttendanceDay& d) {
  d.clockInHour = stampCellValue(c[0]);
  d.clockInMinute = stampCellValue(c[1]);
  d.goOutHour = stampCellValue(c[2]);
  d.goOutMinute = stampCellValue(c[3]);
  d.backInHour = stampCellValue(c[4]);
  d.backInMinute = stampCellValue(c[5]);
  d.clockOutHour = stampCellValue(c[6]);
  d.clockOutMinute = stampCellValue(c[7]);
}

bool takeCardStamps(TimecardPeriod& period, int row, const std::vector<CardDayCells>& cells) {
  if (row < 0 || row >= static_cast<int>(period.rows.size())) return false;
  AttendanceRow& r = period.rows[static_cast<std::size_t>(row)];
  const int n = std::min(static_cast<int>(cells.size()), period.columnCount());
  if (n == 0) return true;
  for (int k = 1; k <= n; ++k) {
    putCardStamps(cells[static_cast<std::size_t>(k - 1)], r.day(k));
  }
  // The state goes where this period keeps it; the triplets it does not use
  // stay as loaded.
  const Triplet first = tripletOf(r);
  const auto copies = r.periodStampCopies;
  deriveStampState(r, period.columnCount());
  if (!period.carriesStampState) {
    setTriplet(r, first);
    r.periodStampCopies = copies;
  } else if (period.spansTwoMonths()) {
    setTriplet(r, first);
  } else {
    r.periodStampCopies = copies;
  }
  return true;
}

// ------------------------------------------------------------ saving

bool PeriodSave::ok() const {
  for (const PeriodFileSave& f : files)
    if (f.outcome == PeriodFileSave::Outcome::Damaged || f.outcome == PeriodFileSave::Outcome::Failed) return false;
  return true;
}

QStringList PeriodSave::notSaved() const {
  QStringList out;
  for (const PeriodFileSave& f : files)
    if (f.outcome == PeriodFileSave::Outcome::Damaged || f.outcome == PeriodFileSave::Outcome::Failed) out << f.path;
  return out;
}

bool PeriodSave::wrote(const QString& path) const {
  for (const PeriodFileSave& f : files)
    if (f.path == path && f.outcome == PeriodFileSave::Outcome::Written) return true;
  return false;
}

namespace {

using Outcome = PeriodFileSave::Outcome;

// Month monthIndex of the period as the file row of period row r should hold
// it: into `row`, which holds the file's row (or a new empty one).
void putBack(const TimecardPeriod& p, int monthIndex, std::size_t r, AttendanceRow& row, bool newRow) {
  const PeriodMonth& pm = p.months[static_cast<std::size_t>(monthIndex)];
  const MonthPlacement at = placementOf(p, monthIndex);
  const AttendanceRow& from = p.rows[r];
  for (int d = 1; d <= pm.days; ++d) {
    if (at.inPeriod(d)) copyDay(from.day(at.columnOf(d)), row.day(d), p.carriesEditedFlags);
    else if (newRow && p.carriesOffPeriodDays && r < p.offPeriodRows.size())
      copyDay(p.offPeriodRows[r].day(d), row.day(d), p.carriesEditedFlags);
  }
  if (p.carriesStampState) setTriplet(row, periodTriplet(p, from, monthIndex));
}

// Whether period row r holds anything for the month, so that an employee
// without a row in that file needs one.
bool holdsSomethingFor(const TimecardPeriod& p, int monthIndex, std::size_t r) {
  AttendanceRow probe;
  putBack(p, monthIndex, r, probe, true);
  return probe != AttendanceRow{};
}

PeriodFileSave saveAttendance(const TimecardPeriod& p, int monthIndex) {
  const PeriodMonth& pm = p.months[static_cast<std::size_t>(monthIndex)];
  PeriodFileSave out;
  out.path = pm.attendancePath;
  if (pm.attendanceDamaged()) {
    out.outcome = Outcome::Damaged;
    out.reason = QStringLiteral("could not be read when the period was loaded");
    return out;
  }
  AttendanceMonth onDisk;
  const ReadResult r = files::readAttendanceMonth(mergeSource(pm.attendancePath, pm.attendanceReadFrom), onDisk);
  if (r.status == Status::Failed) {
    out.outcome = Outcome::Damaged;
    out.reason = r.message;
    return out;
  }
  AttendanceMonth merged = onDisk;
  std::unordered_map<std::int16_t, int> rowOf = firstRows(merged);
  for (std::size_t i = 0; i < p.rows.size(); ++i) {
    const std::int16_t id = p.rows[i].employeeId;
    const auto it = rowOf.find(id);
    if (it != rowOf.end()) {
      putBack(p, monthIndex, i, merged.rows[static_cast<std::size_t>(it->second)], false);
    } else if (holdsSomethingFor(p, monthIndex, i)) {
      AttendanceRow added;
      added.employeeId = id;
      putBack(p, monthIndex, i, added, true);
      merged.rows.push_back(std::move(added));
      rowOf[id] = merged.count() - 1;
    }
  }
  if (merged == onDisk) return out;  // Unchanged (also: no file, and nothing to put in one)
  const files::WriteResult w = files::writeAttendanceMonth(pm.attendancePath, merged);
  out.outcome = w.ok ? Outcome::Written : Outcome::Failed;
  out.reason = w.message;
  return out;
}

PeriodFileSave saveHoliday(TimecardPeriod& p, int monthIndex) {
  PeriodMonth& pm = p.months[static_cast<std::size_t>(monthIndex)];
  PeriodFileSave out;
  out.path = pm.holidayPath;
  const MonthPlacement at = placementOf(p, monthIndex);
  bool changed = false;
  for (int d = at.firstDay; d <= at.lastDay; ++d) {
    const PeriodColumn& day = p.days[static_cast<std::size_t>(at.columnOf(d) - 1)];
    if (day.mark != day.markAsLoaded) changed = true;
  }
  if (p.carriesReflectFlag && p.reflectFlag != p.reflectFlagAsLoaded) changed = true;
  if (!changed) return out;  // Unchanged
  if (pm.holidayDamaged()) {
    out.outcome = Outcome::Damaged;
    out.reason = QStringLiteral("could not be read when the period was loaded");
    return out;
  }
  HolidayMonth onDisk;
  const ReadResult r = readHolidayFile(mergeSource(pm.holidayPath, pm.holidayReadFrom), onDisk);
  if (r.status == Status::Failed) {
    out.outcome = Outcome::Damaged;
    out.reason = r.message;
    return out;
  }
  HolidayMonth merged = onDisk;
  if (p.carriesReflectFlag) merged.reflectFlag = p.reflectFlag;
  if (r.status == Status::Missing) {
    // A new file holds the marks as the period shows them.
    for (int d = 1; d <= pm.days; ++d)
      merged.setMark(d, at.inPeriod(d) ? p.days[static_cast<std::size_t>(at.columnOf(d) - 1)].mark
                                       : p.holidayFileMarks[static_cast<std::size_t>(d - 1)]);
  } else {
    for (int d = at.firstDay; d <= at.lastDay; ++d) {
      const PeriodColumn& day = p.days[static_cast<std::size_t>(at.columnOf(d) - 1)];
      if (day.mark != day.markAsLoaded) merged.setMark(d, day.mark);
    }
  }
  if (merged == onDisk && r.status != Status::Missing) return out;
  const files::WriteResult w = files::kHolidayMonthFile.write(pm.holidayPath, merged);
  if (!w.ok) {
    out.outcome = Outcome::Failed;
    out.reason = w.message;
    return out;
  }
  out.outcome = Outcome::Written;
  pm.holidayRead = Status::Ok;
  pm.holidayFile = merged;
  for (int d = at.firstDay; d <= at.lastDay; ++d) {
    PeriodColumn& day = p.days[static_cast<std::size_t>(at.columnOf(d) - 1)];
    day.markAsLoaded = day.mark;
  }
  return out;
}

}  // namespace

int TimecardPeriod::rosterIndexOfNumber(const files::EmployeeTable& roster, const QString& number) const {
  if (number.isEmpty()) return -1;
  for (const files::AttendanceRow& row : rows)
    for (int i = 0; i < roster.count(); ++i) {
      const files::EmployeeRecord& e = roster.employees[static_cast<std::size_t>(i)];
      if (e.id != row.employeeId) continue;
      if (sameNumberText(e.text(files::EmployeeNumber), number)) return i;
      break;
    }
  return -1;
}

PeriodSave savePeriod(TimecardPeriod& period) {
  PeriodSave out;
  if (!period.isValid()) return out;
  for (int i = 0; i < static_cast<int>(period.months.size()); ++i) {
    out.files.push_back(saveAttendance(period, i));
    out.files.push_back(saveHoliday(period, i));
  }
  // The flag is stored once every holiday month of the period holds it.
  bool flagStored = true;
  for (std::size_t i = 1; i < out.files.size(); i += 2)
    if (out.files[i].outcome == PeriodFileSave::Outcome::Damaged || out.files[i].outcome == PeriodFileSave::Outcome::Failed)
      flagStored = false;
  if (period.carriesReflectFlag && flagStored) period.reflectFlagAsLoaded = period.reflectFlag;
  return out;
}

}  // namespace kotori::pay
