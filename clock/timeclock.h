#pragma once
// The time clock without its window: the current department's employees and
// the attendance month of the working month, the staff list, the clock's
// change of month, and the four stamps with their questions, the day rule for
// shifts past midnight, the previous month on the 1st, the fixed break on
// clock-out, the saving of the month and the stamp log.
//
// The main window shows what this holds and calls it; every question and
// message goes through the Dialogs it was given, the time comes from its
// Clock.
#include "files/attendance.h"
#include "files/sharedstate.h"
#include "files/stamplog.h"
#include "files/clock.h"
#include "files/stamprules.h"
#include "ui/dialogs.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kotori::clock {

// The program's own texts of the time clock.
inline const QString kNoSelection = QStringLiteral("人が選択されていません");
// Followed by a line with the day and the stamp it would replace
// ("2008年1月14日 退出 17:00").
inline const QString kOverwriteQuestion = QStringLiteral("既に時間が登録されています。書き換えますか？");
// "%1" the moment of the employee's last logged stamp, "%2" the day the
// stamp would go to, "%3" the stamp's caption.
inline const QString kClockWentBack = QStringLiteral(
    "コンピュータの時計が前回の打刻（%1）より前に戻っているようです。\n"
    "このまま打刻すると、%2の%3として登録されます。登録しますか？");
inline const QString kOverwriteTitle = QStringLiteral("タイムカード");
inline const QString kStampDone = QStringLiteral("処理を実行しました。");
// Followed by a line with the file.
inline const QString kDamagedFile =
    QStringLiteral("ファイルが壊れているため読み込めません。このファイルは書き換えずにそのまま残します。");
inline const QString kDamagedMonthNoStamp =
    QStringLiteral("勤務データのファイルが壊れているため打刻できません。このファイルは書き換えずにそのまま残します。");
inline const QString kStampLogDamaged = QStringLiteral(
    "打刻記録のファイルが壊れているため、この打刻を記録に追加できません。打刻は勤務データに保存されています。");
inline const QString kStampLogFull = QStringLiteral(
    "今月の打刻記録は10001件で一杯のため、この打刻を記録に追加できません。打刻は勤務データに保存されています。");
// Followed by the employees' names, one a line.
inline const QString kIdOutOfRange = QStringLiteral(
    "次の従業員は社員IDが勤務データに記録できる範囲（-32768〜32767）を超えているため、打刻できません。");
inline const QString kRowsFull =
    QStringLiteral("勤務データの行が一杯（1001行）のため、次の従業員を追加できません。");
inline const QString kBadDeptName =
    QStringLiteral("部署名「%1」はフォルダ名に使えない文字を含むため、この部署は開けません。");

class TimeClock {
 public:
  TimeClock(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock);

  // ---- working month
  // Today's date and the working month from the clock.
  void setWorkMonthToToday();
  // The month before the working month (December of the year before for
  // January) and its length.
  int prevYear() const;
  int prevMonth() const;
  int prevMonthDays() const;
  int daysInWorkMonth() const;

  // ---- department
  // Makes department index current and loads it: its employees, the
  // attendance month of the working month, a row for every employee who is
  // not retired and has none yet (in memory: the attendance month is
  // written by the first stamp, never by the showing), and, when the
  // working month is the clock's month, makes sure the department's holiday
  // month exists; another working month is loaded without making any file.
  // Damaged files, a failed write and employees that
  // cannot be given a row are told through the dialogs. An index outside the list, or
  // a department whose name is not a folder name, leaves no department
  // loaded; returns whether one is.
  bool selectDepartment(int index);
  // No department: no staff, no month, nothing to stamp into.
  void clearDepartment();
  bool hasDepartment() const { return loadedDept_ >= 0; }
  int loadedDepartment() const { return loadedDept_; }

  // Called every second: when the current calendar month differs from the
  // working month, sets today and the working month to now and loads that
  // month (rows added, not written). Returns whether it did.
  bool followCurrentMonth();

  // ---- staff list
  // The employees shown, as indexes into shared.employees: those not retired,
  // in table order. Line i of the list is employee listedEmployees()[i].
  const std::vector<int>& listedEmployees() const { return lines_; }
  QStringList listedNames() const;
  // The line of the last listed employee whose employee number is exactly
  // text, full-width figures counting as half-width ("１２" finds "12");
  // -1 for none (also for an empty text).
  int lineOfEmployeeNumber(const QString& text) const;

  // ---- loaded month
  const files::AttendanceMonth& month() const { return month_; }
  int monthYear() const { return monthYear_; }
  int monthMonth() const { return monthMonth_; }
  // The employee's row in the loaded month; none when the employee has no row.
  std::optional<int> rowOfEmployee(int employeeIndex) const;
  // The loaded month's file could not be read (damaged): nothing writes it.
  bool monthDamaged() const { return monthDamaged_; }
  QString monthPath() const;
  QString stampLogPath() const;

  // ---- stamps
  enum class StampResult {
    Done,      // written, logged, "処理を実行しました。" shown
    Declined,  // No to a forgotten-stamp or overwrite question: nothing written
    Refused,   // could not be made (damaged file, no row for the employee); told
    Failed     // a file could not be written; told, nothing already stored lost
  };
  // One stamp of the employee (an index into shared.employees), after the
  // user confirmed it: from the time of the clock, into the month it is made
  // in (the current month is loaded first when the working month is another).
  // A stamp of any button made at a moment earlier than the employee's last
  // press in the stamp log (of a later month when one holds a press of his,
  // else of this month, or of the month before when this one has none) is a
  // clock that went back; so is one earlier than the latest stamp the clock
  // made into his rows of the month (and of the month before when the stamp
  // reads it) while this month's log is damaged, cut short or full, for the
  // log then misses presses. Whatever day the stamp would go to, the user is
  // told that day, the stamp and the last press and asked, No the default;
  // No files nothing. The question comes before the forgotten-stamp and
  // overwrite questions. A stamp already stored is replaced only when the
  // overwrite question is answered Yes (No the default).
  StampResult stamp(files::StampKind kind, int employeeIndex);

 private:
  struct Refusals {
    QStringList idOutOfRange;
    QStringList full;
  };
  // Reads the month of the loaded department into month_, adds the missing
  // employees and rebuilds the row map. Tells damage and refusals.
  void loadMonth(int year, int month);
  Refusals addMissingEmployees(files::AttendanceMonth& m) const;
  void rebuildRowMap();
  void rebuildLines();
  void tellRefusals(const Refusals& r);
  void tellWriteFailure(const QString& path);
  void tellWithPath(const QString& text, const QString& path);
  QString deptFile(const QString& name) const;
  // The employee's last press in the stamp logs: of the latest later month
  // that holds one of his, else of the loaded month, or of the month before
  // when that one holds none of his; own is the loaded month's log as read.
  std::optional<files::StampLogEntry> lastLoggedStamp(std::int32_t employeeId, const files::StampLog& own) const;
  // Whether the day's stamp of that kind is a press at 0:00 (the month file
  // holds it as it holds an empty stamp): 0:00, not changed by hand, and the
  // clock's last press of that kind for the day in the logs of the loaded
  // month (own, as read) and the month before.
  bool pressedAtMidnight(const files::AttendanceDay& day, files::StampKind kind, std::int32_t employeeId,
                         const QDate& date, const files::StampLog& own) const;
  // Why an employee has no row, for the message.
  QString noRowMessage(int employeeIndex) const;

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  const files::Clock& clock_;

  int loadedDept_ = -1;
  QString loadedDeptName_;
  files::AttendanceMonth month_;
  int monthYear_ = 0;
  int monthMonth_ = 0;
  bool monthDamaged_ = false;
  QString damagedMonthPath_;  // the file of the month that could not be read
  std::vector<int> rowMap_;  // per employee index: its row, -1 for none
  std::vector<int> lines_;
};

}  // namespace kotori::clock
