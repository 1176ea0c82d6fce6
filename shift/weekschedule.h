#pragma once
// 週間スケジュール表 (the weekly schedule) without its window: a calendar week,
// Sunday to Saturday, of a department's planned hours read from the
// attendance month files of its days (two files when the week crosses a
// month end), and the edits of a drag written at once into the month file of
// the edited day.
//
// Each day lists the rows of its own month file (with the employees of the
// roster who are not retired and have no row added, as every window shows a
// month) as whole-hour marks in 31 hour columns, 0:00 to 7:00 of the next
// morning. A drag writes only the rows whose marks it changed, found again
// by employee ID in the freshly read file; every other plan stays exactly as
// stored, minutes, third parts and long night parts included. Marks that
// begin at 24:00 or later are the next day's plan and go into the next day
// (its own month file when that is another month). A month file that exists
// but cannot be read is shown as far as it reads and never written; a failed
// write leaves the old file whole and is reported.
//
//   auto week = WeekSchedule::load(folder, dept, WeekSchedule::weekStartOf(today), roster);
//   const auto result = week.drag(3, 0, 9, 0, 16, true);   // Wednesday, row 0, 9:00..16:00
//   week = WeekSchedule::load(folder, dept, week.start(), roster);
#include "files/attendance.h"
#include "files/datafolder.h"
#include "files/employees.h"
#include "shift/planmarks.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kotori::shift {

namespace weektexts {
inline const QString kCaption = QStringLiteral("週間スケジュール表");
inline const QString kHint = QStringLiteral("左クリックで勤務を追加、右クリックで勤務を消去");
inline const QString kNoDepartments = QStringLiteral("まず部署を登録してください。");
// "%1" the files, one a line.
inline const QString kDamaged = QStringLiteral(
    "次のファイルは途中までしか読み込めませんでした。読み込めた内容を表示していますが、このファイルには保存しません。\n%1");
// The staff list of the department chosen cannot be read ("%1" the file).
inline const QString kStaffDamaged = QStringLiteral(
    "次のファイルが壊れているため読めません。名簿にない人として表示しています。\n%1");
inline const QString kWriteFailed =
    QStringLiteral("次のファイルに保存できませんでした。この変更は保存されていません。\n%1");
// "%1" the employees, one a line.
inline const QString kNotMoved = QStringLiteral(
    "次の従業員の予定は 24時以降に始まるため翌日の予定になりますが、翌日の予定と合わせられないため、変更していません。\n%1");
inline const QString kRowsFull = QStringLiteral(
    "勤務表の人数が上限（1001人）に達したため、次の従業員は表示されません。\n%1");
}  // namespace weektexts

struct WeekRow {
  std::int16_t employeeId = 0;
  QString name;  // "名簿削除" when the employee is no longer in the roster
  DayPlan plan;
  HourMarks marks{};
  QString timesText() const { return hourTimesText(plan); }
};

struct WeekDay {
  QDate date;
  int month = 0;  // index into WeekSchedule::months()
  std::vector<WeekRow> rows;
  // "2007年7月29日(日)"
  QString label() const;
  // Marked rows per hour column.
  std::array<int, kHourCells> totals() const;
};

struct WeekMonth {
  int year = 0, month = 0;
  QString path;           // where the month is written
  QString damagedPath;    // a file of the month that exists but cannot be read
  files::AddedEmployees added;
};

struct WeekWrite {
  int written = 0;        // rows changed in the files
  QStringList damaged;    // files not written because they cannot be read
  QStringList failed;     // files whose write failed
  QStringList notMoved;   // employees whose next-day part could not be stored
  bool ok() const { return damaged.isEmpty() && failed.isEmpty() && notMoved.isEmpty(); }
  // The Japanese messages to show, one per kind of trouble.
  QStringList messages() const;
};

class WeekSchedule {
 public:
  // The Sunday of the week of date.
  static QDate weekStartOf(const QDate& date);
  static WeekSchedule load(const files::DataFolder& folder, const QString& dept, const QDate& sunday,
                           const files::EmployeeTable& roster);

  const QDate& start() const { return start_; }
  const QString& dept() const { return dept_; }
  const std::array<WeekDay, 7>& days() const { return days_; }
  const WeekDay& day(int i) const { return days_[std::size_t(i)]; }
  const std::vector<WeekMonth>& months() const { return months_; }
  // "2007年7月29日 ～ 2007年8月4日"
  QString weekLabel() const;
  // The earliest and latest hour column (0..30) marked on any day; -1 when
  // nothing is marked.
  int firstMarkedHour() const;
  int lastMarkedHour() const;
  // Damaged files and employees who got no row (Japanese); empty when fine.
  QStringList loadMessages() const;

  // A drag on day `day` over rows row1..row2 and hour columns cell1..cell2
  // (any order; cut to the day's rows and the 31 columns): marks them (on)
  // or clears them, and writes the rows whose marks changed into the month
  // files. The schedule itself is not changed: load the week again to show
  // what the files hold.
  WeekWrite drag(int day, int row1, int cell1, int row2, int cell2, bool on) const;

 private:
  files::DataFolder folder_;
  QString dept_;
  files::EmployeeTable roster_;
  QDate start_;
  std::vector<WeekMonth> months_;
  std::array<WeekDay, 7> days_;
};

}  // namespace kotori::shift
