#pragma once
// The holiday calendar without its window.
//
// HolidayCalendar lays one holiday month out as the calendar grid shows it
// (13 rows by 7 columns: row 0 the weekday names, rows 1, 3, …, 11 the day
// numbers of weeks 1 to 6, and under each day row its mark row, where
// "休日" stands under every day marked 1) and changes the marks the way the
// grid does: a click on a mark row toggles that day, a weekday can be marked
// in bulk.
//
// HolidayCalendarEditor is the window's behaviour: it shows the current
// department's holiday month of the working month, moves through the months
// and departments with the save question "日程に変更があります。保存しますか？"
// first, and saves the month into the department's holiday month file.
// Choosing a department here makes it the current department.
#include "files/holidaymonth.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace kotori::masters {

class HolidayCalendar {
 public:
  static constexpr int kRows = 13;
  static constexpr int kColumns = 7;

  // No month: every cell is empty and clicks change nothing.
  HolidayCalendar() = default;
  HolidayCalendar(int year, int month, const files::HolidayMonth& hm);

  bool hasMonth() const { return month_ >= 1; }
  int year() const { return year_; }
  int month() const { return month_; }
  int dayCount() const { return days_; }
  const files::HolidayMonth& holidayMonth() const { return hm_; }

  // The day shown in a day cell (row 1, 3, …, 11), 0 for an empty cell or
  // any other row.
  int dayAt(int row, int column) const;
  // The grid cell of a day's number: {row, column}; {-1, -1} outside the month.
  std::pair<int, int> cellOf(int day) const;
  // What a cell shows: the long weekday name in row 0 (日曜日 … 土曜日), " 3日"
  // in a day cell, "休日" under a day marked 1, else nothing.
  QString cellText(int row, int column) const;
  // 休日カレンダー：  2007年 6月
  QString caption() const;

  // A click on a cell. Only a mark row under a day counts: an empty mark
  // becomes "休日" (mark 1), "休日" becomes empty (mark 0); a Saturday mark 2,
  // which shows nothing, becomes 1. True when a mark changed.
  bool click(int row, int column);
  // Every day of the weekday (0 Sunday … 6 Saturday) gets mark 1; marks are
  // only set, never cleared. False for a weekday outside 0..6.
  bool markWeekday(int weekday);

 private:
  int year_ = 0, month_ = 0, days_ = 0;
  int firstColumn_ = 0;  // the weekday of the 1st
  files::HolidayMonth hm_;
};

// The long weekday names of row 0 and the short ones of the bulk choice,
// Sunday first.
QString longWeekdayName(int weekday);

class HolidayCalendarEditor {
 public:
  HolidayCalendarEditor(files::SharedState& shared, ui::Dialogs& dialogs);

  // Opening: the working month becomes today's month; the department list
  // is read again as every window reads it (readDepartmentsOrSetUp): when
  // there is none firstRun runs (the first-run set-up), after which opening
  // goes on with the list it left, and a damaged one is named and kept as
  // far as it reads, with no set-up over it; then the
  // current department's month is loaded. A current department that the
  // list does not hold leaves the calendar empty.
  void open(const std::function<void()>& firstRun);

  const HolidayCalendar& calendar() const { return calendar_; }
  bool changed() const { return changed_; }     // CalendarChanged
  bool saveCancelled() const { return saveCancelled_; }  // SaveCancelled of the last question
  int shownDept() const { return shownDept_; }  // -1: none

  // A click on the grid; a changed mark makes the month changed.
  bool click(int row, int column);
  // 曜日一括: weekday -1 (none chosen) shows "曜日を選んでください" and changes
  // nothing. The month counts as changed even when every day was marked.
  bool markWeekday(int weekday);

  // 保存: writes the month shown into its file; no message when it worked.
  // A failed write is reported and the month stays changed.
  bool save();
  // Kakunin before leaving the month, the department or the window: true
  // to go on. Yes saves; No asks again, and Yes to that drops the changes;
  // Cancel, the second No, or a failed save holds the action back and keeps
  // the edits changed.
  // closing: as the window closes, where a failed save offers to close
  // without saving (true for はい).
  bool askSave(bool closing = false);

  // 前の月 and 次の月: the working month moves (over the year's end) and the
  // department's month is loaded. False when the question held it back.
  bool previousMonth();
  bool nextMonth();
  // The department choice: after the question, the chosen department
  // becomes the current department and its month of the same working month
  // is shown. False when held back; the choice goes back to shownDept().
  bool chooseDepartment(int index);
  // メイン画面に戻る (and any other close): true when the window may close.
  bool close() { return askSave(true); }

  // Loads the current department's month of the working month.
  void load();

 private:
  bool moveMonth(int delta);
  // save without telling: the message naming the file when it failed.
  std::optional<QString> write();

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  HolidayCalendar calendar_;
  int shownDept_ = -1;
  bool changed_ = false;
  bool saveCancelled_ = false;
};

}  // namespace kotori::masters
