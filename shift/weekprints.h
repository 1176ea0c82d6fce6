#pragma once
// The weekly schedule's two printouts, drawn from the week as the month files
// hold it (shift::WeekSchedule):
//
// 印刷(日付別), A4 portrait in 2100 × 2970 units: day by day, Sunday to
// Saturday, the date, a row of hour labels and one line per planned employee
// with name, times and a blue bar in every planned hour, over the hour
// columns from the week's earliest to its latest marked hour. Lines are 45
// units high; a page holds 55 lines and continues under its header and the
// hour labels.
//
// 印刷(一覧), landscape in 2000 × 1000 units: one line per employee with the
// planned hours of the seven days, 17 lines a page. Each day's text is the
// plan of that line's own employee, found by employee ID in the day's month
// (a week across a month end has two month files that may list other
// employees or another order): the lines are the rows of the week's last
// month, then the employees only the earlier month lists.
#include "shift/weekschedule.h"
#include "ui/dialogs.h"
#include "ui/print.h"

namespace kotori::shift {

// The hour columns of the date print: the first printed column, their
// number and width. Without marks there is no column; one or two columns
// (which would leave no width by the usual ⌊1300 / (n − 2)⌋) get the widest
// column, 80.
struct WeekPrintColumns {
  int first = 0;   // hour column 0..30
  int count = 0;
  int width = 80;
  int right() const { return 600 + count * width; }  // the table's right edge
};
WeekPrintColumns weekPrintColumns(const WeekSchedule& week);

void drawWeekByDate(ui::PrintSurface& s, const WeekSchedule& week, const QString& deptName);
void drawWeekList(ui::PrintSurface& s, const WeekSchedule& week);

// The list lines: the employees in print order with, per day, the row index
// of that employee in the day's rows (-1 when the day's month lists him not).
struct WeekListLine {
  std::int16_t employeeId = 0;
  QString name;
  std::array<int, 7> rows{};
};
std::vector<WeekListLine> weekListLines(const WeekSchedule& week);

// The buttons: the date print in portrait without a reminder, the list after
// the landscape reminder; a cancelled printer dialog prints nothing and
// says nothing, a failure "プリンターが接続されていません".
bool printWeekByDate(ui::Dialogs& dialogs, ui::Printer& printer, const WeekSchedule& week, const QString& deptName);
bool printWeekList(ui::Dialogs& dialogs, ui::Printer& printer, const WeekSchedule& week);

}  // namespace kotori::shift
