#pragma once
// The time-record list of the payroll list (タイムレコード一覧): for every
// employee of the department with a row in the loaded period, each day that
// holds a stamp with its four stamps and the day's break, work and overtime,
// and the period's sums. It is printed (one portrait page per employee) and
// exported as CSV (one block per employee).
//
// The employees come grouped by employment form in the order of the forms,
// each group in period-row order, then the employees of no listed form; a
// period row whose employee is no longer in the roster is left out. A
// confirmed employee's days are the confirmed record's stamps. The day's
// figures are the pay engine's own per-day results for those stamps, so they
// add up as the timecard and the payroll list count them.
#include "pay/daytimes.h"
#include "pay/payrolllist.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::pay {

inline const QString kTimeRecordDocument = QStringLiteral("タイムレコード一覧");

// The stamp text of an hour and minute: the hour with its leading blank, ":"
// and the minute with a 0 before a single digit: 9 and 5 give " 9:05".
QString stampText(int hour, int minute);

// The Japanese short weekday of a date ("金"); empty for an invalid date.
QString shortWeekday(const QDate& date);

struct TimeRecordDay {
  int column = 0;                  // period column, from 1
  QDate date;                      // the column's date
  DayStamps stamps{};              // 出勤, 外出, 再入 and 退出 (by StampIndex)
  int breakMinutes = 0;            // 休憩: outing plus the automatic break, bands 0..4
  int workMinutes = 0;             // 実労: bands 0..4 after the break
  int overtimeMinutes = 0;         // 残業: work above the overtime threshold
};

struct TimeRecordEmployee {
  int periodRow = -1;
  std::int32_t employeeId = 0;
  QString nameText;   // employee number, a blank, the name
  QString wageText;   // the list's 給料設定 of the employee; empty without a list row
  bool hasListRow = false;
  bool confirmed = false;  // the days are the confirmed record's
  std::vector<TimeRecordDay> days;  // the days that hold a stamp
  int breakTotal = 0;     // minutes
  int workTotal = 0;
  int overtimeTotal = 0;
};

struct TimeRecordList {
  QString deptName;
  int workYear = 0;
  int workMonth = 0;
  int closingDay = 31;
  std::vector<TimeRecordEmployee> employees;
};

// The list from what the payroll list was built from and the table it gave
// (the wage setting of each employee's list row).
TimeRecordList buildTimeRecordList(const PayrollInputs& inputs, const PayrollTable& table);

// " 2007 年  6 月度　タイムレコード一覧　対象期間 2007/ 6/ 1～ 2007/ 6/ 30":
// the title without the department (the CSV's); the print puts the
// department and "  ： " before it.
QString timeRecordTitle(const TimeRecordList& list);

// The date cell of a day: month and day (" 6月 1日") and weekday (" (金)").
QString dayLabelText(const QDate& date);
QString weekdayLabelText(const QDate& date);

// One page per employee; false (no page) when the list has no one.
bool drawTimeRecordList(ui::PrintSurface& page, const TimeRecordList& list);

// 印刷 → タイムカード一覧印刷. True when printed; a list of no one prints
// nothing and shows nothing after the printer dialog.
bool printTimeRecordList(ui::Dialogs& dialogs, ui::Printer& printer, const TimeRecordList& list);

// The CSV text: a block per employee, then one more CR LF (the writer adds
// another, so the file ends in two empty lines).
QString timeRecordCsv(const TimeRecordList& list);

// CSVファイル → タイムカード一覧: asks for the file (startFolder may be empty:
// the dialog's own default) and writes timeRecordCsv. True when written.
bool exportTimeRecordCsv(ui::Dialogs& dialogs, const QString& startFolder, const TimeRecordList& list);

}  // namespace kotori::pay
