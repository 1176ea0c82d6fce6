#pragma once
// The shift schedule (勤務表) of a department without its window: the
// working copy of one pay period, loaded from and saved into the
// department's attendance and holiday month files through the one period
// loader and writer (pay/timecardperiod.h, with the schedule's options), and
// the edits the chart makes on it: a work kind put into a day or erased, the
// double-click's walk through the kinds, the fill from the weekday kinds, the
// holiday marks, one level of undo and the redo that empties the period.
//
// Rows follow the period rows: the working month's file order, then the
// employees added in roster order. Every row is tied to its employee by ID,
// in memory and in the files, so no edit can land on another employee.
#include "files/employees.h"
#include "files/idcounters.h"
#include "files/workkinds.h"
#include "pay/stamphistory.h"
#include "pay/timecardperiod.h"
#include "shift/planmarks.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kotori::shift {

// A day planned with times but without a work kind of the department: the
// chart shows "Help". The value is kept out of the kind IDs
// (files/idcounters.h).
inline constexpr std::int32_t kHelpKindId = files::kReservedKindId;

// The eight planned times of a day in the order of a work kind's standard
// times: start hour, start minute, end of the first part (hour, minute),
// return (hour, minute), final end (hour, minute).
using PlanTimes = std::array<std::int16_t, 8>;
PlanTimes planTimesOf(const files::AttendanceDay& day);
void setPlanTimes(files::AttendanceDay& day, const PlanTimes& times);
// The four stamps get the planned times (予定表の入力をタイムカードに反映させる);
// they are then the schedule's own, so their hand-edit marks go.
void setStampsFromPlan(files::AttendanceDay& day);
// A kind's standard times.
PlanTimes standardTimesOf(const files::WorkKind& kind);

// The department's work kinds by ID. A later entry with an ID overwrites an
// earlier one.
class KindIndex {
 public:
  KindIndex() = default;
  explicit KindIndex(const files::WorkKindList& kinds);
  // The list position of the kind with that ID; -1 when no kind has it (0,
  // a deleted kind, Help).
  int positionOf(std::int32_t id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? -1 : it->second;
  }
  int count() const { return count_; }

 private:
  std::unordered_map<std::int32_t, int> byId_;
  int count_ = 0;
};

// Whether the chart shows "Help" for a day: its kind is no kind of the
// department and it holds planned times (the start, the end of the first
// part, the return's minute or the final end; or both the first part's end
// minute and the return's hour). The chart gives such days the help kind
// (Schedule::markHelpDays), so that the files hold what it shows.
bool isHelpDay(const files::AttendanceDay& day, const KindIndex& kinds);
// Whether a day's planned times differ from its kind's standard times (the
// chart shows the abbreviation in brackets).
bool differsFromKind(const files::AttendanceDay& day, const files::WorkKind& kind);

// The colour of a kind in the chart: the number in the 16-colour palette
// for the kind's list position (7 and 15 are never used; 56 and above 0).
int kindColor(int kindPosition);
// The palette's colour as red, green, blue.
std::array<int, 3> paletteColor(int number);
inline constexpr int kHelpColor = 9;  // "Help" days

// What a chart cell shows: the kind's abbreviation in its colour, the
// abbreviation in brackets when the planned times differ from the kind's,
// "Help" (palette 9, small) for planned times without a kind, else nothing.
struct CellLook {
  QString text;
  int color = 0;     // palette number
  bool help = false;
  bool operator==(const CellLook&) const = default;
};
CellLook cellLook(const files::AttendanceDay& day, const files::WorkKindList& kinds, const KindIndex& index);

// The period heading every schedule table title, the hourly CSV and the window caption use, to
// be followed by an ending that starts with " 月": " 2007 年  6", with a
// closing day " 2007 年  5 月～ 6", in January " 2006 年  12 月～ 2007 年  1".
// Closing day 0 or 31 is the month end.
QString periodHeading(int year, int month, int closingDay);

// The window caption: "本店  ：  2007 年  6 月", with a closing day
// "本店  ：  2007 年  5 月～ 6 月", in January "本店  ：  2006 年  12 月～ 2007 年  1 月";
// the months are those of the period's first and last days.
QString scheduleCaption(const QString& dept, int year, int month, int closingDay);

namespace scheduletexts {
inline const QString kUnavailableTitle = QStringLiteral("出勤不可");
inline const QString kUnavailableQuestion = QStringLiteral("出勤不可曜日になっていますが、よろしいですか？");
inline const QString kRedoTitle = QStringLiteral("シフトのやりなおし");
inline const QString kRedoQuestion = QStringLiteral(
    "表示されている期間のシフト表とタイムカードの、これまでの変更を全てクリアして個人データからシフトを作り直します。"
    "よろしければ「OK」をクリックして下さい。");
inline const QString kSaveTitle = QStringLiteral("保存確認");
// "%1" the department.
inline const QString kSaveQuestion = QStringLiteral("%1のシフトの内容に変更があります。保存しますか？");
inline const QString kSaveAgainTitle = QStringLiteral("保存再確認");
inline const QString kSaveAgainQuestion =
    QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください");
// "%1" the files, one a line.
inline const QString kDamagedFiles = QStringLiteral(
    "次のファイルは途中までしか読み込めませんでした。読み込めた内容を表示していますが、このファイルには保存しません。\n%1");
inline const QString kSaveFailed = QStringLiteral(
    "次のファイルに保存できませんでした。変更は保存されずに残っています。\n%1");
// After the employee window opened from the chart changed something.
inline const QString kEmployeeSaveTitle = QStringLiteral("確認");
inline const QString kEmployeeSaveQuestion = QStringLiteral("名簿のデータの変更を保存しますか");
// "%1" the employees, one a line.
inline const QString kRowsFull = QStringLiteral(
    "勤務表の人数が上限（1001人）に達したため、次の従業員は表示されません。\n%1");
inline const QString kIdOutOfRange = QStringLiteral(
    "従業員IDが勤務表のファイルに入らないため、次の従業員は表示されません。\n%1");
// A single edit over a day whose stamps are the shop's record of the work.
inline const QString kStampTitle = QStringLiteral("打刻確認");
inline const QString kStampQuestion = QStringLiteral(
    "この日には打刻された時刻があります。予定の時刻で打刻を書き換えますか？");
}  // namespace scheduletexts

class Schedule {
 public:
  Schedule() = default;

  // Loads the period of work month year/month (closing day as simebi.dat
  // stores it) of a department: its employees and work kinds as the
  // department load read them.
  static Schedule load(const files::DataFolder& folder, const QString& dept, int year, int month, int closingDay,
                       const files::EmployeeTable& roster, const files::WorkKindList& kinds);

  bool isValid() const { return period_.isValid(); }
  const pay::TimecardPeriod& period() const { return period_; }
  const files::EmployeeTable& roster() const { return roster_; }
  // For the windows that edit the period in place (the part-timer chart, the
  // second timecard form, which also edits the roster's pay fields). After
  // such a window the caller recounts everything and sets changed() from
  // what the window reports.
  pay::TimecardPeriod& periodForEditing() { return period_; }
  // After such a window changed the period rows: the undo copy is the
  // period as the window left it, and there is nothing to undo (undo never
  // takes back what was typed there).
  void keepOutsideEdits();
  files::EmployeeTable& rosterForEditing() { return roster_; }
  const files::WorkKindList& kinds() const { return kinds_; }
  const KindIndex& kindIndex() const { return kindIndex_; }

  int rowCount() const { return static_cast<int>(period_.rows.size()); }
  int columnCount() const { return period_.columnCount(); }
  // Day column 1..columnCount() of a row.
  const files::AttendanceDay& cell(int row, int column) const { return period_.rows[std::size_t(row)].day(column); }
  const files::AttendanceRow& row(int row) const { return period_.rows[std::size_t(row)]; }
  // The roster entry of a row's employee; nullptr when he is no longer in the
  // roster (名簿削除).
  const files::EmployeeRecord* employeeOf(int row) const;
  // Weekday of a column, 0 Sunday .. 6 Saturday.
  int weekdayOf(int column) const;
  std::int16_t markOf(int column) const { return period_.days[std::size_t(column - 1)].mark; }

  // What the load has to tell: damaged month files (shown as far as read,
  // never saved into) and employees who got no row. Empty when all is well.
  QStringList loadMessages() const;

  // AttendanceChanged: the period holds changes not yet saved.
  bool changed() const { return changed_; }
  void setChanged(bool c) { changed_ = c; }

  // The check box 予定表の入力をタイムカードに反映させる (stored with the
  // working month's holiday month). A change by the user marks the period
  // changed.
  bool reflectsToTimecard() const { return period_.reflectFlag == 1; }
  void setReflectsToTimecard(bool on);

  // The employee of the row cannot work on the weekday of the column
  // (WeekdayKinds 9999): the window asks before it changes the day.
  bool unavailableOn(int row, int column) const;

  // ---- one-cell edits; each takes the undo copy, marks the period changed
  // and returns false (changing nothing) for a cell outside the chart.

  // The day holds a stamp that is the shop's record of the work: one the
  // time clock logged, one typed on a timecard (its hand-edit mark, also
  // over a stamp cleared there, all four then 0), or any that the schedule
  // did not write from the day's plan. Only stamps the
  // schedule wrote from a plan (all four equal to the plan, none logged or
  // typed) may follow a new plan without asking.
  bool holdsRecordedStamps(int row, int column) const;
  // While reflecting, an edit of this day would replace recorded stamps:
  // the window asks before a single edit.
  bool replacesStamps(int row, int column) const;

  // A click with a kind chosen: the kind's ID and standard times (the
  // stamps too while reflecting). A position without a kind gives ID 0 and
  // all times 0.
  bool putKind(int row, int column, int kindPosition);
  // A click in erase mode: the kind and the planned times (the stamps too
  // while reflecting).
  bool erase(int row, int column);
  // The erase button's immediate erase: the kind and the planned times only.
  bool eraseNow(int row, int column);
  // The double-click after its click: the day gets back the kind it had
  // before that click (previousKindId), and then the kind after it in the
  // list; an empty day, or the last kind, gives the first kind, and a kind no
  // longer listed the second one (the first when the second has no
  // abbreviation). Returns the position put, -1 when nothing was. With the
  // click that changed the same day just before it, it is one edit: undo
  // brings back the day as it was before the click, stamps included.
  int cycleKind(int row, int column, std::int32_t previousKindId);

  // ---- edits of many cells

  // 読: the row's days from its employee's weekday kinds; a weekday without
  // a kind, 9999 or a kind since deleted clears the day's plan. While
  // reflecting, a day's stamps follow the plan only where they are empty or
  // the old plan: a recorded stamp is never cleared or replaced. False for a
  // row whose employee is no longer in the roster.
  bool fillFromWeekdays(int row);
  // A click on the weekday row: a holiday becomes an ordinary day, anything
  // else (an ordinary day, a Saturday) a holiday.
  bool toggleHoliday(int column);
  // One level of undo: every day of every row as before the last edit,
  // stamps and hand-edit marks included (the holiday marks stay, but for
  // those シフト表やりなおし cleared). What undo
  // brings back is what the next save writes: it marks the period changed,
  // also when the edit it takes back was saved already. False when there is
  // nothing to undo.
  bool canUndo() const { return undoAvailable_; }
  // Every day the chart shows as "Help" (isHelpDay) gets kHelpKindId in the
  // working copy, which a save then writes; run with every drawing of the
  // whole chart. Whether the period counts as changed stays as it was.
  void markHelpDays();
  bool undo();

  // ---- the part-timer chart (時間出勤表): one visit is one edit, which undo
  // takes back whole (plans and stamps of every day it wrote).
  void beginChartVisit() { chartUndoTaken_ = false; }
  // A day's plan as the chart writes it back; the kind stays. While
  // reflecting the stamps follow, except recorded ones unless overRecorded
  // (the window asked); a day whose plan this does not change is left as it
  // is, stamps included. False for a cell outside the chart.
  bool putChartPlan(int row, int column, const DayPlan& plan, bool overRecorded);

  // シフト表やりなおし: every period day of every row emptied (kind, plan,
  // stamps, the open shift; the hand-edit marks stay) and every holiday mark
  // of the period cleared (each day an ordinary day); the rows stay tied to
  // their employees, the check box stays as it is, and the period counts as
  // changed so that the question comes before it is left. It is one edit:
  // undo brings back the whole period as it was, holiday marks included,
  // until it is saved.
  void redo();

  // 新規名簿登録者の追加: takes the roster again and appends an empty row for
  // every employee in it who is not retired and has no row yet; the rows
  // already there and their edits stay. The result names who got no row.
  files::AddedEmployees addMissingEmployees(const files::EmployeeTable& roster);

  // ---- saving

  // Writes the period into its month files (pay::savePeriod). Success
  // clears changed() (and ends the undo of a redo); any file not saved
  // keeps it, and saveMessage() names the files.
  pay::PeriodSave save();
  static QString saveMessage(const pay::PeriodSave& result);

 private:
  bool inChart(int row, int column) const;
  void mapEmployees();
  void takeUndo();
  void putPosition(int row, int column, int kindPosition, bool overStamps = true);

  pay::TimecardPeriod period_;
  files::EmployeeTable roster_;
  files::WorkKindList kinds_;
  KindIndex kindIndex_;
  std::unordered_map<std::int32_t, int> employeeById_;  // the first roster entry of each ID
  std::vector<files::AttendanceRow> undo_;  // the period rows before the last edit
  bool undoAvailable_ = false;
  std::pair<int, int> clickedCell_{-1, -1};  // the last edit was a click on this cell
  bool undoIsRedo_ = false;                  // the last edit was シフト表やりなおし
  std::vector<std::int16_t> undoDayMarks_;   // its period's holiday marks before it
  bool chartUndoTaken_ = false;
  bool changed_ = false;
  pay::LoggedStamps logged_;  // the time clock's stamps of the period
};

// The previous period (先月の最終出勤状態): the period of the month before,
// loaded to be looked at only, and its last days.
struct PreviousPeriod {
  pay::TimecardPeriod period;
  // The last `count` columns (all when the period is shorter): their day
  // numbers, and per period row the kind IDs of those days.
  std::vector<int> lastDays(int count = 10) const;
  std::vector<std::int32_t> lastKinds(int row, int count = 10) const;
};
PreviousPeriod loadPreviousPeriod(const files::DataFolder& folder, const QString& dept, int year, int month,
                                  int closingDay, const files::EmployeeTable& roster);

}  // namespace kotori::shift
