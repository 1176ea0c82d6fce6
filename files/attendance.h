#pragma once
// sif<y><m>.dat: a department's attendance month. One AttendanceRow per
// employee: per day the planned shift (work kind and planned times, set by the
// shift schedule), the four time-clock stamps 出勤, 外出, 再入 and 退出, which
// stamp values were changed by hand on the timecard, and per row the open
// shift of the time clock (its clock-in and the stamp state).
//
// The file is the row count, then six sections, each running over every row
// before the next begins:
//   1. per row: the employee ID, then per day 1..31 the work kind, two spare
//      Longs, planned start hour, planned end hour, planned start minute,
//      planned end minute and eight spare Integers (hour, hour, minute, minute);
//   2. per row, per day: clock-in hour and minute, go-out hour and minute;
//   3. per row, per day: back-in hour and minute, clock-out hour and minute;
//   4. per row, per day: planned back-in hour, planned final end hour, planned
//      back-in minute, planned final end minute (hour, hour, minute, minute);
//   5. per row: the open shift's clock-in hour and minute, the stamp state;
//   6. per row, per day, per stamp value 0..7: the hand-edited flag.
// With n rows the file has 1 + 1089 n lines. Every row carries 31 days, also in
// shorter months. Section 1 came with the first version of the format and must
// read completely; sections 2 to 6 were added later, so a file that ends in
// one of them loads with the rest at zero.
#include "files/datafolder.h"
#include "files/employees.h"
#include "files/filekind.h"
#include "files/monthfile.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxAttendanceRows = 1001;
inline constexpr int kAttendanceDays = 31;
inline constexpr int kAttendanceLinesPerRow = 1089;
// Employee IDs are stored as 16-bit Integers in this file.
inline constexpr std::int32_t kMinAttendanceId = -32768;
inline constexpr std::int32_t kMaxAttendanceId = 32767;

// The four stamp buttons of the time clock, also StampLogEntry.Kind.
enum class StampKind : int { ClockIn = 0, GoOut = 1, BackIn = 2, ClockOut = 3 };

// AttendanceRow.stampState: where the employee's open shift stands.
enum StampState : int { StateOut = 0, StateClockedIn = 1, StateGoneOut = 2, StateBackIn = 3 };

// The eight stamp values in the order of the edited flags.
enum StampValue : int {
  ClockInHourValue = 0, ClockInMinuteValue, GoOutHourValue, GoOutMinuteValue,
  BackInHourValue, BackInMinuteValue, ClockOutHourValue, ClockOutMinuteValue
};

struct AttendanceDay {
  std::int32_t kindId = 0;                  // KindIds: the planned work kind
  std::array<std::int32_t, 2> spareLongs{};  // kept, set by nothing
  std::int16_t planStartHour = 0;
  std::int16_t planEndHour = 0;             // end of the first part of the shift
  std::int16_t planStartMinute = 0;
  std::int16_t planEndMinute = 0;
  std::array<std::int16_t, 8> spareIntegers{};  // kept, set by nothing
  std::int16_t clockInHour = 0, clockInMinute = 0;    // 出勤
  std::int16_t goOutHour = 0, goOutMinute = 0;        // 外出
  std::int16_t backInHour = 0, backInMinute = 0;      // 再入
  std::int16_t clockOutHour = 0, clockOutMinute = 0;  // 退出
  std::int16_t planBackInHour = 0;          // start of the second part (a split shift)
  std::int16_t planFinalEndHour = 0;
  std::int16_t planBackInMinute = 0;
  std::int16_t planFinalEndMinute = 0;
  std::array<bool, 8> editedFlags{};        // by StampValue: changed by hand on the timecard

  // The hour and minute cells of a stamp.
  std::int16_t& stampHour(StampKind k);
  std::int16_t& stampMinute(StampKind k);
  std::int16_t stampHour(StampKind k) const { return const_cast<AttendanceDay*>(this)->stampHour(k); }
  std::int16_t stampMinute(StampKind k) const { return const_cast<AttendanceDay*>(this)->stampMinute(k); }
  // A stamp cell pair holds a time when its hour is above 0 or its minute is
  // not 0; 0 and 0 is empty here: a stamp the clock pressed at 00:00 is
  // stored alike, and only the stamp log tells it (files/loggedstamps.h).
  bool holdsStamp(StampKind k) const;

  bool operator==(const AttendanceDay&) const = default;
};

struct AttendanceRow {
  std::int16_t employeeId = 0;  // AttendanceIds: EmployeeRecord.id of the row's employee
  std::vector<AttendanceDay> days = std::vector<AttendanceDay>(kAttendanceDays);  // day 1 at [0]
  std::int16_t lastClockInHour = 0;  // the clock-in of the open shift
  std::int16_t lastClockInMinute = 0;
  std::int16_t stampState = StateOut;
  // Memory only: the timecard's period view keeps here lastClockInHour,
  // lastClockInMinute and stampState of the first and the second month file.
  std::array<std::array<std::int16_t, 3>, 2> periodStampCopies{};

  // Day d of the month, 1 to 31.
  AttendanceDay& day(int d) { return days[static_cast<std::size_t>(d - 1)]; }
  const AttendanceDay& day(int d) const { return days[static_cast<std::size_t>(d - 1)]; }

  bool operator==(const AttendanceRow&) const = default;
};

// A loaded attendance month (AttendanceRows with AttendanceRowCount its size),
// rows in the order they were added; nothing sorts them.
struct AttendanceMonth {
  std::vector<AttendanceRow> rows;

  int count() const { return static_cast<int>(rows.size()); }
  // The row of an employee: the first row carrying the ID (an ID outside the
  // 16-bit range has none).
  std::optional<int> rowOf(std::int32_t employeeId) const;
  bool operator==(const AttendanceMonth&) const = default;
};

// Whether the month holds nothing but rows as a department's load appends
// them: every row its ID with all values zero.
bool holdsNoStamps(const AttendanceMonth& month);

// Whether an employee ID can be stored in the file.
inline bool fitsAttendanceId(std::int32_t id) { return id >= kMinAttendanceId && id <= kMaxAttendanceId; }

// What adding the missing employees to a month did.
struct AddedEmployees {
  int added = 0;             // rows appended
  QStringList idOutOfRange;  // names of employees whose ID the file cannot hold
  QStringList full;          // names of employees left out because the month has 1001 rows
};

// Appends an empty row for every employee of the roster who is not retired
// and has no row in the month yet, in roster order (every window that loads a
// month does this before showing it). Rows of retired employees, and rows
// whose ID belongs to nobody in the roster, stay as they are; nothing is
// removed. An employee whose ID does not fit the file's 16 bits, or who would
// be row 1002, gets no row and is named in the result. progress, when given,
// is called after each roster entry with (entries done, roster size).
AddedEmployees appendMissingEmployees(AttendanceMonth& month, const EmployeeTable& roster,
                                      const std::function<void(int done, int total)>& progress = {});

// An employee ID carried by more than one row of a month. Every reader takes
// the first of those rows as the employee's row, and writers write there.
struct DuplicateAttendanceId {
  std::int16_t id = 0;
  int rows = 0;  // how many rows carry it
  bool operator==(const DuplicateAttendanceId&) const = default;
};
// The duplicated IDs in order of their first row.
std::vector<DuplicateAttendanceId> duplicateAttendanceIds(const AttendanceMonth& month);
// One line per duplicated ID, for the data checker.
QStringList attendanceWarnings(const AttendanceMonth& month);

// "sif" + year + month + ".dat": sif20076.dat for June 2007.
QString attendanceFileName(int year, int month);
// The file of a department's month; empty when the department name is not a
// valid folder name.
QString attendancePath(const DataFolder& folder, const QString& deptName, int year, int month);
// The name older versions gave the file, a blank before the year and before
// the month: "sif 2007 6.dat"; empty like attendancePath.
QString olderAttendancePath(const DataFolder& folder, const QString& deptName, int year, int month);

// The count (an Integer, at most 1001), section 1 strict, sections 2 to 6
// tolerant; the reader empties the month first.
const Layout<AttendanceMonth>& attendanceLayout();
extern const DataFile<AttendanceMonth> kAttendanceFile;
inline FileKind attendanceKind() { return kAttendanceFile.kind(); }

// Reads a month file; month is emptied first.
//   Ok: the whole file was read.
//   Partial: the file ends inside sections 2 to 6 (a file of an earlier
//     version, which ends after a section, or one cut short there): what was
//     read is in place, the rest is zero. Such a file may be written back.
//   Missing: no file; an empty month.
//   Failed: the file is damaged: it cannot be read, the count or section 1 is
//     short or wrong (month empty), or a value of sections 2 to 6 is not a
//     number of its type (what was read before it stays). A damaged file is
//     never written over without the user asking.
ReadResult readAttendanceMonth(const QString& path, AttendanceMonth& month);
ReadResult readAttendanceMonth(const QByteArray& bytes, AttendanceMonth& month);

// Reads a department's month as every loader of it does (loadMonthFile): the
// plain name, and when no file has that name the older one. Writers write
// the plain name (load.path), so the first write there carries the older
// file's rows. A department name that is no folder name reads nothing and
// fails.
MonthFileLoad loadAttendanceMonth(const DataFolder& folder, const QString& deptName, int year, int month,
                                  AttendanceMonth& target);

// Writes the whole month. Refused (nothing written) for more than 1001 rows
// (or a row that does not hold 31 days).
WriteResult writeAttendanceMonth(const QString& path, const AttendanceMonth& month);
QByteArray attendanceBytes(const AttendanceMonth& month);

// The same as readAttendanceMonth / attendanceBytes: both go through
// attendanceLayout(), as the data checker does.
ReadResult readAttendanceMonthByLayout(const QByteArray& bytes, AttendanceMonth& month);
QByteArray attendanceBytesByLayout(const AttendanceMonth& month);

// The number of lines a reader sees in a file's bytes (a last line without
// its line end counts).
int recordLineCount(const QByteArray& bytes);

}  // namespace kotori::files
