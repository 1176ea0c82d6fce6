/*
 * Leads a CSV export from the save dialog through the overwrite question to the write and its
 * outcome message, and picks the folder that dialog starts in. The short exportCsv puts its name
 * into ExportOptions and hands over to the longer one, which turns to writeFailureText when a
 * write fails. Nothing is kept between calls.
 */
#include "ui/exportflow.h"

#include "files/textutil.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kotori::ui {

bool exportCsv(Dialogs& dialogs, const QString& startFolder, const QString& text,
               const QString& suggestedName) {
  ExportOptions options;
  options.suggestedName = suggestedName;
  return exportCsv(dialogs, startFolder, text, options);
}

bool exportCsv(Dialogs& dialogs, const QString& startFolder, const QString& text, const ExportOptions& options) {
  QString path;
  for (;;) {
    path = dialogs.saveFile({}, kCsvFilter, startFolder, options.suggestedName);
    if (path.isEmpty()) return false;
    // A folder at the path is no file, so it leaves the loop without a question and the write
    // below decides.
    if (!QFileInfo(path).isFile()) break;
    const auto answer = dialogs.message(kOverwriteQuestion, kOverwriteTitle,
                                        Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::Yes) break;
  }

  if (!kotori::writeExportText(path, text)) {
    dialogs.message(writeFailureText(options.failureMessage, path));
    return false;
  }
  dialogs.message(kExportDone);
  return true;
}

QString writeFailureText(const QString& fallback, const QString& path) {
  const QFileInfo at(path);
  // The link test comes first because exists() and isFile() look at a link's target: a link to a
  // folder would otherwise be reported as a folder.
  if (at.isSymLink()) return kWriteRefusedLink;
  if (at.exists() && !at.isFile()) return kWriteRefusedNotAFile;
  if (at.isFile() && !at.isWritable()) return kWriteRefusedProtected;
  return fallback;
}

ExportOptions analysisExportOptions() {
  ExportOptions options;
  options.failureMessage = kAnalysisWriteFailure;
  return options;
}

QString analysisExportStartFolder(const QString& base) {
  const QString myDocument = base + QStringLiteral("/my document");
  if (QFileInfo(myDocument).isDir()) return myDocument;
  return exportStartFolder(base);
}

QString exportStartFolder(const QString& base) {
  const QString myDocuments = base + QStringLiteral("/My Documents");
  if (QFileInfo(myDocuments).isDir()) return myDocuments;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return base;
}

}  // namespace kotori::ui
