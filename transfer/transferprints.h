#pragma once
// The two printouts of a salary transfer run: the transfer statement
// "振込み明細票" (one row per data record of the file just written, then the
// totals) and the cover sheet "フロッピーディスク添付書" that goes with the
// file to the department's own bank.
//
// The draw functions place everything on a surface in the reports' own page
// units; the print functions run them as a print job (portrait, a cancelled
// printer dialog ends silently, any failure after it shows
// "プリンターが接続されていません") and return true when the document was
// printed. Neither changes the run's values.
#include "files/deptlist.h"
#include "transfer/transferrun.h"
#include "ui/dialogs.h"
#include "ui/print.h"

namespace kotori::transfer {

inline const QString kStatementTitle = QStringLiteral("振込み明細票");
inline const QString kCoverSheetTitle = QStringLiteral("フロッピーディスク添付書");

// The statement on 1000 by 5000 units: the pay month and the title on the
// first page, the table heading on every page, 42 rows on the first page and
// 45 on each further one, each page's table framed, and the totals row under
// the last row on the last page.
void printTransferStatement(ui::PrintSurface& surface, const TransferRunSummary& run, int workYear, int workMonth);
bool printTransferStatement(ui::Dialogs& dialogs, ui::Printer& printer, const TransferRunSummary& run,
                            int workYear, int workMonth);

// The cover sheet on 1000 by 2000 units, one page: addressee (the
// department's bank and branch), consignor, kind of transfer, the transfer
// date with its weekday and the number and total of the transfers. The
// weekday is that of the transfer date in its own year (run.date.year; a run
// without one takes the year transferYear gives from the list's month).
void printCoverSheet(ui::PrintSurface& surface, const files::DeptRecord& dept, const TransferRunSummary& run,
                     int workYear, int workMonth);
bool printCoverSheet(ui::Dialogs& dialogs, ui::Printer& printer, const files::DeptRecord& dept,
                     const TransferRunSummary& run, int workYear, int workMonth);

// The texts both reports build, for the window and the tests.
// " 2007年 6月　": each number after one blank, ending in a full-width blank.
QString payMonthText(int workYear, int workMonth);
// "\\###,###" of a yen amount: the yen sign, then the amount with commas;
// zero prints nothing (no yen sign alone).
QString moneyText(std::int64_t yen);
// 1 "給与振込", 2 "賞与振込", 3 "総合振込", anything else empty.
QString transferKindText(int kind);
// " 6月 25日(月)": the weekday is empty for a month and day that are no date
// in that year.
QString transferDateText(const TransferDate& date);

}  // namespace kotori::transfer
