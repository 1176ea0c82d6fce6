#pragma once
// The daily pay list's print (一覧表の印刷) and CSV file (給料一覧). Both read
// the list as buildDailyPayList left it and compute nothing again.
//
// The print: landscape, 1530 by 1000 page units, 27 list rows a page (group
// rows count like employee rows), the title with the day and the page, the
// band and overtime cells in the print's own time text. The 合計 row always
// stands below the last list row on the last page.
#include "pay/dailypaylist.h"
#include "ui/dialogs.h"
#include "ui/print.h"

namespace kotori::pay {

inline const QString kDailyListDocument = QStringLiteral("給料一覧(当日)");
inline constexpr int kDailyRowsPerPage = 27;

// The pages the list takes.
int dailyListPageCount(const DailyPayList& list);
// The title of page `page` (from 1): "本店  ：  2007 年  6 月 7 日    1/ 2".
QString dailyListTitle(const DailyPayList& list, int page);

void drawDailyList(ui::PrintSurface& page, const DailyPayList& list);

// Sets landscape without a reminder; a cancelled printer dialog ends
// silently, a printer failure shows the one message. True when printed.
bool printDailyList(ui::Dialogs& dialogs, ui::Printer& printer, const DailyPayList& list);

// The CSV text (without the one CR LF the writer adds at the end).
QString dailyListCsv(const DailyPayList& list);

// The save dialog, the overwrite question, the file and its message.
bool exportDailyListCsv(ui::Dialogs& dialogs, const QString& startFolder, const DailyPayList& list);

}  // namespace kotori::pay
