#pragma once
// What the schedule window decides without a window: the save question asked
// before the loaded period is replaced or left, and the row the employee
// number search scrolls to.
#include "shift/schedule.h"
#include "ui/dialogs.h"

#include <QString>

namespace kotori::shift {

// The save question (保存確認, then 保存再確認 after No). True when the caller
// may go on: nothing was pending, the save succeeded, or the user confirmed
// dropping the changes. False when the caller must stay: Cancel, No to the
// second question, or a save that failed (its files named in a message); the
// changes then stay pending and are asked about again next time. closing: the
// window closes, and a save that failed offers to close without saving
// (true for はい).
bool askToSave(Schedule& schedule, const QString& dept, ui::Dialogs& dialogs, bool closing = false);

// The 保存 button: saves and names the files that could not be written
// (the changes then stay pending). True when everything was written.
bool saveNow(Schedule& schedule, ui::Dialogs& dialogs);

// 社員番号検索: the period row of the employee, not retired, whose employee
// number is the whole text exactly (full-width figures counting as
// half-width); with several the last in the roster.
// -1 for an empty text, no match, or an employee without a row.
int rowOfEmployeeNumber(const Schedule& schedule, const QString& number);

}  // namespace kotori::shift
