#pragma once
// Printing into a file: the name the print dialog proposes and the question
// before an existing file is replaced.
#include "ui/dialogs.h"

#include <QString>

namespace kotori::ui {

// The file name a print proposes for its PDF: the document name with the
// characters a file name cannot hold (/ \ : * ? " < > | and control
// characters) as "_", blanks at either end dropped, and ".pdf"; "印刷.pdf"
// for an empty name.
QString pdfFileName(const QString& documentName);

// Where the print dialog proposes to write: the proposed name in the folder
// of the previous file (so a file just written is never offered again for
// another print), or in defaultFolder when there was none.
QString proposedPdfPath(const QString& previousPath, const QString& documentName,
                        const QString& defaultFolder);

// The file title of a print that covers one month: its document name, then
// the month ("給料明細 2008年1月"). The month is the work month the print is
// for (a closing-day period 12/21 to 1/20 is January's).
QString monthFileTitle(const QString& documentName, int year, int month);

// The file title of a print that covers one year ("年間給料 2008年").
QString yearFileTitle(const QString& documentName, int year);

// A day of a file title, as the user reads it.
struct FileDay {
  int year = 0, month = 0, day = 0;
};

// The file title of a print of one day ("詳細日報 2007年12月31日").
QString dayFileTitle(const QString& documentName, FileDay day);

// The file title of a print that covers a period of days, both ends
// included ("期間集計表 2007年12月21日-2008年1月20日").
QString periodFileTitle(const QString& documentName, FileDay first, FileDay last);

// The question before printing replaces a file.
QString replaceFileQuestion(const QString& path);

// True when the print may write path: it does not exist, or the user agreed
// to replace it (はい/いいえ, いいえ the default).
bool mayWriteFile(Dialogs& dialogs, const QString& path);

}  // namespace kotori::ui
