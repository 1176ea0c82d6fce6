#pragma once
// The second-style work summary of the payroll list (給料一覧第2方式): the
// month's worked time per listed row for the accountant, printed (勤務集計表,
// landscape, 26 rows a page) and as CSV. Both write the figures of the
// month table's rows (their list texts and band times); nothing is computed
// again and no data file is read.
#include "pay/payrolllist.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QString>

#include <cstdint>

namespace kotori::pay {

inline const QString kWorkSummaryDocument = QStringLiteral("勤務集計表");
inline constexpr int kWorkSummaryRowsPerPage = 26;
inline constexpr int kWorkSummaryCsvCells = 24;
inline constexpr int kWorkSummaryCsvTotalCells = 16;

// The long time text: hours that do not wrap at 24 with one leading blank (a
// minus sign when negative), ":" and two-digit minutes, of a time in whole
// seconds: 0 is " 0:00", 36 hours " 36:00", 7 h 5 min " 7:05".
QString longTimeText(std::int64_t seconds);

// The period of the month as its first and last days, every number with its
// leading blank: " 2007/ 12/ 21～ 2008/ 1/ 20". The days are those of the
// shared pay-period builder, so a closing day beyond the previous month's
// end never names a day that does not exist.
QString periodDatesText(int workYear, int workMonth, int closingDay);

// The body rows of the summary (employees, groups, deleted employees; not the
// 合計 row) and the pages they take (at least one).
int workSummaryPageCount(const PayrollTable& table);

// The title of page `page` (from 1).
QString workSummaryTitle(const PayrollTable& table, int page);

// Draws every page.
void drawWorkSummary(ui::PrintSurface& page, const PayrollTable& table);

// 印刷 → 給料一覧第2方式. True when printed.
bool printWorkSummary(ui::Dialogs& dialogs, ui::Printer& printer, const PayrollTable& table);

// The CSV text: the title, the 24 headings, a line per body row and the 16
// cells of the 合計 line, every line ending in CR LF (the writer adds one
// more).
QString workSummaryCsv(const PayrollTable& table);

// CSVファイル → 給料一覧第2方式: asks for the file (starting in startFolder)
// and writes workSummaryCsv. True when written.
bool exportWorkSummaryCsv(ui::Dialogs& dialogs, const QString& startFolder, const PayrollTable& table);

}  // namespace kotori::pay
