#pragma once
// The payroll list's printouts: the pay slips of every listed employee in
// one document (給料明細の一括印刷) and the salary list (給料一覧表の印刷).
// Both write their texts from the figures of the month table's rows; they
// compute no pay and read no file.
//
// The draw functions place everything on a print surface; the print
// functions run them in the print frame (no orientation reminder, a
// cancelled printer dialog ends silently, a printer failure shows the one
// message and drops the document).
#include "pay/payrolllist.h"
#include "pay/payslipsheet.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <functional>

namespace kotori::pay {

// ---- pay slips: a portrait page, x from 70 to 1070 and y from 0 to 2000

inline const QString kSlipsDocument = QStringLiteral("給料明細");
// Said when the pay-slip batch finds no one to print.
inline const QString kNoSlipsToPrint = QStringLiteral("印刷する給料明細がありません。");
inline const QString kSalaryListDocument = QStringLiteral("給料一覧表");

// A slip's time (the plain text of a duration in days) in hours and
// minutes: 0.3541667 is "8時間30分", 1.5 "36時間00分", an empty cell
// "0時間00分". Within half a second of a whole day counts as the day.
QString slipTimeText(const QString& days);

// The heading line of the slip of an employee row: the employee number and
// name, then the pay month (both months, and the wage description, when a
// closing day is set).
QString slipHeading(const PayrollTable& table, const PayrollRow& row);

// The texts of the slip of an employee row of the table.
PaySlipSheet payslipSheetOf(const PayrollTable& table, const PayrollRow& row);

// The slip of an employee row of the table on the current page.
void drawPayslip(ui::PrintSurface& page, const PayrollTable& table, const PayrollRow& row);

// Every slip, one page each, in list order. stop is asked after each slip;
// when it says true the batch ends there (the printer has failed). False,
// drawing nothing, when the list holds no one.
bool drawPayslips(ui::PrintSurface& page, const PayrollTable& table, const std::function<bool()>& stop = {});

// What a printer failure in the batch says: "プリンターが接続されていません"
// and, after it, every slip of the batch by employee number and name, for
// the batch is one document and a failed document is dropped whole: none of
// its slips was printed, and the shop reprints exactly those.
QString unprintedSlipsMessage(const PayrollTable& table);

// 給料明細の一括印刷: the slips in portrait. A printer failure shows
// unprintedSlipsMessage once and ends the batch. A list of no one
// prints nothing (no page, no message). True when printed.
bool printPayslips(ui::Dialogs& dialogs, ui::Printer& printer, const PayrollTable& table);

// ---- the salary list: landscape, 1630 by 1000

inline constexpr int kSalaryListRowsPerPage = 27;

// The list rows (employees, groups; not the 合計 row) and the pages they take.
int salaryListRowCount(const PayrollTable& table);
int salaryListPageCount(const PayrollTable& table);

// The title of page `page` (from 1).
QString salaryListTitle(const PayrollTable& table, int page);

void drawSalaryList(ui::PrintSurface& page, const PayrollTable& table);

// 給料一覧表の印刷. True when printed.
bool printSalaryList(ui::Dialogs& dialogs, ui::Printer& printer, const PayrollTable& table);

}  // namespace kotori::pay
