#pragma once
// The frame every printout runs in.
#include "ui/dialogs.h"
#include "ui/print.h"

#include <functional>

namespace kotori::ui {

inline const QString kLandscapeReminder = QStringLiteral("印刷の向きを横に指定してください    ");
inline const QString kPortraitReminder = QStringLiteral("印刷の向きを縦に指定してください    ");
inline const QString kPrinterFailure = QStringLiteral("プリンターが接続されていません");

// 1. When remindOrientation, reminds the user of the orientation (OK only,
//    the application's title).
// 2. Begins the document in that orientation; a cancelled printer dialog
//    ends the print silently.
// 3. Calls draw. Any failure from here on (the document could not be
//    started, an exception from draw, a printer failure while drawing or at
//    the end) drops the document and shows kPrinterFailure (OK only, the
//    application's title).
// Returns true when the document was printed. failureMessage replaces
// kPrinterFailure for printouts whose own text differs.
bool runPrintJob(Dialogs& dialogs, Printer& printer, Orientation orientation,
                 const QString& documentName, const std::function<void(PrintSurface&)>& draw,
                 bool remindOrientation = true, const QString& failureMessage = kPrinterFailure);

// As runPrintJob, for a printout that may find nothing to print (a list of
// no one): draw returns false when it drew nothing, and the document is then
// dropped without a page or a message. Returns true when printed.
bool runPrintJobIfAny(Dialogs& dialogs, Printer& printer, Orientation orientation,
                      const QString& documentName, const std::function<bool(PrintSurface&)>& draw,
                      bool remindOrientation = true,
                      const QString& failureMessage = kPrinterFailure);

}  // namespace kotori::ui
