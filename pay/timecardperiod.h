#pragma once
// The pay period of a department as every window works on it: the one loader
// and the one writer of a period's attendance and holiday month files.
//
// A period is named by its work month M, the month in which it ends. With the
// work closing day N (1 to 30) it runs from day N+1 of month M−1 to day N of M
// and touches the two month files of M−1 and M; with the month end (31, or 0
// for nothing stored) it is the calendar month M and touches M's files only.
// Its days come from the shared pay-period builder (masters/payperiod.h).
//
// The load reads M's attendance month, adds a row for every employee of the
// roster who is not retired and has none yet, reads M−1's month for a
// two-month period, and lays the rows out by period day (column); the day
// after the period's last day comes from M's file, or from the next month's
// file when the period ends with its month (read for that day alone). Rows are
// matched by employee ID in both files; when a file holds several rows of one
// ID, the first of them is the employee's row. The load writes no file.
//
// The save re-reads each month file and puts the period's days back into the
// row of each employee, leaving the days outside the period, the values the
// period does not carry and the rows of other employees as the file holds
// them. A file is written only when something of it changed; a file that
// exists but cannot be read is never written; a failed write leaves the old
// file whole; every file that was not saved is named in the result.
#include "files/attendance.h"
#include "files/datafolder.h"
#include "files/employees.h"
#include "files/holidaymonth.h"
#include "masters/payperiod.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kotori::files {
class LoggedStamps;  // files/loggedstamps.h
}  // namespace kotori::files

namespace kotori::pay {

// What a load carries into the period rows besides each day's work kind,
// planned times and stamps.
struct PeriodLoadOptions {
  bool editedFlags = true;    // the hand-edit marks of each day
  bool stampState = true;     // each month file's open shift (clock-in and stamp state)
  bool offPeriodDays = true;  // the month files' days outside the period
  // Called while the missing employees are added: (roster entries done, roster size).
  std::function<void(int done, int total)> progress;
  // A month without a readable holiday month gets its Sundays and public
  // holidays as well as its Saturdays (masters/holidaymonth.h).
  bool buildMissingHolidays = false;
  // The period carries the reflect flag of M's holiday month (予定表の入力を
  // タイムカードに反映させる); the save stores it into each holiday month.
  bool reflectFlag = false;

  // The timecard: everything, so that the period can be saved.
  static PeriodLoadOptions timecard() { return {}; }
  // The payroll list: only what the pay and its marks need; it saves nothing.
  // The edited marks tell a stamp cleared by hand from the clock's press at 0:00.
  static PeriodLoadOptions payrollList() { return {true, false, false, {}}; }
  // The shift schedule: the plans, stamps, open shift and edited marks (a
  // typed stamp is kept from a plan; one the plan replaces loses its mark);
  // missing holiday months built; the reflect flag.
  static PeriodLoadOptions schedule() {
    PeriodLoadOptions o;
    o.buildMissingHolidays = true;
    o.reflectFlag = true;
    return o;
  }
  // A period only looked at (the schedule's previous period): nothing to save.
  static PeriodLoadOptions readOnly() { return payrollList(); }
};

// One column of the period.
struct PeriodColumn {
  int year = 0;
  int month = 0;
  int day = 0;
  std::int16_t mark = files::kOrdinaryDay;         // 0 ordinary day, 1 holiday, 2 Saturday
  std::int16_t markAsLoaded = files::kOrdinaryDay;  // the mark the load gave it (the save stores changes only)

  QDate date() const { return QDate(year, month, day); }
};

// One of the one or two calendar months the period touches, with its files.
struct PeriodMonth {
  int year = 0;
  int month = 0;
  int days = 0;  // days of the month
  // The attendance month file under its plain name (sif20076.dat), which the
  // save writes, and the file the month was read from: the same, or the
  // older name with blanks (sif 2007 6.dat) when no file has the plain name,
  // so the first save under the plain name carries the older file's rows.
  QString attendancePath;
  QString attendanceReadFrom;
  files::ReadResult::Status attendanceRead = files::ReadResult::Status::Missing;
  std::vector<files::DuplicateAttendanceId> duplicateIds;  // the first row of each is used
  // The holiday month file, the same way.
  QString holidayPath;
  QString holidayReadFrom;
  files::ReadResult::Status holidayRead = files::ReadResult::Status::Missing;
  files::HolidayMonth holidayFile;  // as read: marks without the added Saturdays, the flag

  // The file exists but cannot be read: the period shows what could be read
  // of it and the save leaves it alone.
  bool attendanceDamaged() const { return attendanceRead == files::ReadResult::Status::Failed; }
  bool holidayDamaged() const { return holidayRead == files::ReadResult::Status::Failed; }
  // No readable holiday month: only the Saturdays are marked.
  bool holidayMissing() const { return !ok(holidayRead); }

 private:
  static bool ok(files::ReadResult::Status s) {
    return s == files::ReadResult::Status::Ok || s == files::ReadResult::Status::Partial;
  }
};

struct TimecardPeriod {
  // Set when the period could not be loaded at all (a department name that is
  // not a folder name, a month outside 1..12); everything else is then empty.
  QString error;
  bool isValid() const { return error.isEmpty(); }

  files::DataFolder folder;
  QString dept;
  int year = 0;        // the work month M
  int month = 0;
  int closingDay = 31;  // 1..30, or 31 for the month end
  masters::PayPeriod span;
  // What the rows carry (the options of the load, without the progress).
  bool carriesEditedFlags = true;
  bool carriesStampState = true;
  bool carriesOffPeriodDays = true;
  bool carriesReflectFlag = false;
  // The reflect flag (when carried): as the period holds it, and as loaded
  // from M's holiday month (0 when M has none).
  std::int16_t reflectFlag = 0;
  std::int16_t reflectFlagAsLoaded = 0;

  // months[0] is M−1 in a two-month period; months.back() is always M. A
  // closing day of 1 to 30 always makes a two-month period, also when M−1
  // gives the period no day (closing day 29 or 30 after a short February):
  // then all of M−1's days lie outside the period.
  std::vector<PeriodMonth> months;
  // Columns 1..n at [0..n−1].
  std::vector<PeriodColumn> days;
  // The period rows (PeriodRows): one per employee, in the order of M's file
  // (by each employee's first row there), then the employees added, in roster
  // order. rows[r].days[k − 1] is column k; days past the last column are 0.
  // The open shift (when carried): lastClockInHour, lastClockInMinute and
  // stampState hold M's values in a calendar-month period;
  // periodStampCopies[0] holds M−1's and periodStampCopies[1] M's in a
  // two-month period, where the first three stay 0.
  std::vector<files::AttendanceRow> rows;
  // For each period row, the days of the month files outside the period, by
  // day of month: days 1..N of M−1 and N+1.. of M (when carried; otherwise
  // empty). The save uses them for an employee whose row has gone from a file.
  std::vector<files::AttendanceRow> offPeriodRows;
  // For each period row, the day after the period's last day as its month
  // file holds it (the employee's first row there; an empty day when he has
  // none or the file cannot be read): its clock-in ends a shift left open on
  // the last day. Only read: the save never writes it.
  std::vector<files::AttendanceDay> dayAfter;
  // The marks of the holiday month days outside the period, by day of month
  // ([day − 1]), Saturdays added.
  std::array<std::int16_t, files::kHolidayMarkDays> holidayFileMarks{};
  // Employees of the roster who could not be given a row.
  files::AddedEmployees added;
  // The time clock's presses of the period's days as its stamp logs hold
  // them (files/loggedstamps.h), as loaded: a stamp at 0:00 the clock pressed
  // is told from an empty one by it. None for a period not loaded.
  std::shared_ptr<const files::LoggedStamps> logged;

  int columnCount() const { return static_cast<int>(days.size()); }
  bool spansTwoMonths() const { return months.size() == 2; }
  const PeriodMonth& workMonth() const { return months.back(); }
  // The period row of an employee; -1 when he has none.
  int rowOf(std::int32_t employeeId) const;
  // The search by employee number (社員番号検索): the roster index of the
  // employee with that number, taken in period-row order; -1 for none.
  int rosterIndexOfNumber(const files::EmployeeTable& roster, const QString& number) const;
  // The month file (index into months) and the day of month of column k.
  int monthOfColumn(int column) const;
  int dayOfColumn(int column) const;
};

// Loads the period of work month year/month of a department for the closing
// day as simebi.dat stores it (0 and 31 are the month end). roster is the
// department's employee table. Never fails on the files: a month file that
// is missing or cannot be read loads as a month without rows (what could be
// read of a damaged file is kept and it is marked damaged), a holiday month
// that cannot be read as a month with only its Saturdays marked.
TimecardPeriod loadPeriod(const files::DataFolder& folder, const QString& dept, int year, int month,
                          int closingDay, const files::EmployeeTable& roster,
                          const PeriodLoadOptions& options = PeriodLoadOptions::timecard());

// The employees of the roster the load could not give a row (their pay is
// not computed and nothing typed for them can be stored), one message per
// reason, each followed by the names; empty when everyone has a row. The
// timecard, the payroll, daily and annual lists and their commands show them.
namespace periodTexts {
inline const QString kIdOutOfRange = QStringLiteral(
    "次の従業員は社員IDが勤務データに記録できる範囲（-32768〜32767）を超えているため、勤務データに行を作れません。"
    "この従業員の給料は計算されず、タイムカードに入力しても保存できません。\n%1");
inline const QString kRowsFull = QStringLiteral(
    "勤務データの行が一杯（1001行）のため、次の従業員は勤務データに行を作れません。"
    "この従業員の給料は計算されず、タイムカードに入力しても保存できません。\n%1");
// Typing into the card of an employee without a row of the period.
inline const QString kNoRowToType = QStringLiteral(
    "この従業員にはこの期間の勤務データの行がないため、タイムカードに入力しても保存できません。");
}  // namespace periodTexts
QStringList leftOutEmployeeTexts(const files::AddedEmployees& added);
namespace periodTexts {
// A month file with several rows of one employee ID: "%1" the file, "%2" one
// line per ID: "ID 5（2行）".
inline const QString kDuplicateIds = QStringLiteral(
    "勤務表のファイル %1 には同じ従業員IDの行が複数あります。それぞれ最初の行を使います。\n%2");
}  // namespace periodTexts
// One message per month file of the period that holds an employee ID in
// several rows (every reader takes the first of them); empty when none does.
QStringList duplicateIdTexts(const TimecardPeriod& period);
// What every window and command that loads a period tells about it: the
// employees left out, then the duplicated IDs.
QStringList periodLoadTexts(const TimecardPeriod& period);

// ---- the card of one employee

// A stamp cell's text as a stamp value: the number at the start of the text,
// rounded to a whole number with halves to the even neighbour ("7.5" is 8,
// "6.5" is 6, "1 2" is 12, "7a" is 7, "1E2" is 100, no number is 0), held to
// the 16-bit range.
std::int16_t stampCellValue(const QString& text);

// The open shift of a row after its stamps changed: the last column that
// holds any stamp (a stamp counts when its hour or its minute is above 0)
// decides. A clock-out there gives state 0 (out); else a back-in state 3; else
// a go-out state 2, the clock-in times of the shift left as they were; else a
// clock-in gives state 1 with that day's clock-in time. The state goes into
// all three triplets of the row (the file's and the two month copies). A row
// without any stamp keeps its state.
void deriveStampState(files::AttendanceRow& row, int columnCount);

// The eight stamp cells of one day as the card shows them, in the order
// clock-in hour, minute, go-out hour, minute, back-in hour, minute, clock-out
// hour, minute.
using CardDayCells = std::array<QString, 8>;

// The eight stamps of one day from its cells, by stampCellValue.
void putCardStamps(const CardDayCells& cells, files::AttendanceDay& day);

// Takes the card of one employee into period row `row`: the stamps of each
// column from the cells (one entry per column, by stampCellValue), then the
// derived open shift, into the triplet (or the two month copies) that the
// period keeps it in. The edited marks are the card's business and do not
// change here. Cells for fewer columns than the period has leave the other
// columns alone; an empty card changes nothing. Returns false for a row that
// does not exist.
bool takeCardStamps(TimecardPeriod& period, int row, const std::vector<CardDayCells>& cells);

// ---- saving

struct PeriodFileSave {
  enum class Outcome {
    Written,    // the file was written
    Unchanged,  // nothing of it changed: not written
    Damaged,    // it exists but cannot be read: left as it is, not saved
    Failed      // writing it failed: the old file is whole, not saved
  };
  QString path;
  Outcome outcome = Outcome::Unchanged;
  QString reason;  // for Damaged and Failed (developer text)
};

struct PeriodSave {
  // In the order handled: M−1's attendance and holiday file, then M's.
  std::vector<PeriodFileSave> files;
  bool ok() const;
  // The files that were not saved (Damaged or Failed), to name in a message.
  QStringList notSaved() const;
  bool wrote(const QString& path) const;
};

// Writes the period back into its one or two attendance month files and
// holiday month files. Each file is read again and the period's days are put
// into the row of each period employee (his first row when the file holds
// several); an employee without a row in a file gets one appended when the
// period holds anything of his for that month, so no edited day is lost. The
// values the load did not carry (the spare values, and the edited marks or
// the open shift when not carried) stay as the file holds them, as do the days
// outside the period, other employees' rows and the days past a month's end.
// A holiday mark is stored only where the period's mark differs from the one
// it loaded. The period itself is not changed, except that a written holiday
// month becomes the marks' new starting point, so an edit stays in memory
// whatever the outcome.
PeriodSave savePeriod(TimecardPeriod& period);

}  // namespace kotori::pay
