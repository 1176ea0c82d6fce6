#pragma once
// The annual pay list's print (印刷) and CSV (CSVファイル): the all-employee
// table and one employee's year, each from the texts the window shows.
#include "pay/annualpay.h"
#include "ui/dialogs.h"
#include "ui/print.h"

namespace kotori::pay {

inline const QString kAnnualListDocument = QStringLiteral("年間給料");
inline constexpr int kAnnualRowsPerPage = 27;

// ---- all employees

// Pages of 27 employee rows, landscape 1330 × 1000 units: the title with
// " p/ n", 12 columns, the page frame, the 合計 row after the last employee.
int annualListPageCount(const AnnualTable& table);
void drawAnnualList(ui::PrintSurface& page, const AnnualTable& table);
bool printAnnualList(ui::Dialogs& dialogs, ui::Printer& printer, const AnnualTable& table);

// The CSV text: the title, the 26 captions (the department's pay-item names
// without commas), a line per employee and the 合計 line, each cell followed
// by a comma. Every line ends in CR LF (the writer adds one more).
QString annualListCsv(const AnnualTable& table);

// ---- one employee

// The title of the one-employee page: the list's title with the employee's
// name, then " 1/ 1".
QString annualEmployeeTitle(const AnnualEmployeeTable& table);
// One landscape page, 1330 × 1000 units: the twelve months and 合計.
void drawAnnualEmployee(ui::PrintSurface& page, const AnnualEmployeeTable& table);
bool printAnnualEmployee(ui::Dialogs& dialogs, ui::Printer& printer, const AnnualEmployeeTable& table);
// The CSV text: the title, 26 captions, the twelve month lines and 合計.
QString annualEmployeeCsv(const AnnualEmployeeTable& table);

}  // namespace kotori::pay
