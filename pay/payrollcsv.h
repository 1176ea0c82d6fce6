#pragma once
// The salary list as CSV (CSVファイル → 給料一覧): a title line, a header of 29
// names (eleven of them the department's pay-item names), one line per list
// row and the 合計 line, every cell the list's own text. Cells are separated
// by commas and never quoted; the list and 合計 lines end with a comma. A
// row with days whose stamps do not pair names them after that comma:
// "打刻漏れ:1月21日再入 1月22日退出".
#include "pay/payrolllist.h"
#include "ui/dialogs.h"

namespace kotori::pay {

inline constexpr int kSalaryCsvCells = 29;

// The whole text, every line ending in CR LF (the writer adds one more).
QString salaryListCsv(const PayrollTable& table);

// Asks for the file (starting in startFolder), writes salaryListCsv in CP932
// and tells the outcome. True when the file was written.
bool exportSalaryListCsv(ui::Dialogs& dialogs, const QString& startFolder, const PayrollTable& table);

}  // namespace kotori::pay
