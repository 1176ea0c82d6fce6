/*
 * Builds the names and the question needed when a print goes into a file. The title functions join
 * a document name with a year, month, day or period; pdfFileName makes a name usable on disk, and
 * proposedPdfPath puts it into a folder. mayWriteFile only asks, and leaves the writing to its
 * caller.
 */
#include "ui/printfile.h"

#include <QDir>
#include <QFileInfo>

namespace kotori::ui {

QString pdfFileName(const QString& documentName) {
  QString name;
  name.reserve(documentName.size());
  for (const QChar c : documentName) {
    const bool forbidden = c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' ||
                           c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|';
    name.append(forbidden ? QChar(u'_') : c);
  }
  // Trimming comes after the replacing: a tab at either end is already "_" and stays, while a name
  // of blanks alone becomes empty and takes the fallback.
  name = name.trimmed();
  if (name.isEmpty()) name = QStringLiteral("印刷");
  return name + QStringLiteral(".pdf");
}

QString proposedPdfPath(const QString& previousPath, const QString& documentName,
                        const QString& defaultFolder) {
  const QString folder = previousPath.isEmpty() ? defaultFolder : QFileInfo(previousPath).absolutePath();
  return QDir(folder).filePath(pdfFileName(documentName));
}

QString monthFileTitle(const QString& documentName, int year, int month) {
  // The name is joined outside arg, so a "%1" within it is not filled in.
  return documentName + QStringLiteral(" %1年%2月").arg(year).arg(month);
}

QString yearFileTitle(const QString& documentName, int year) {
  return documentName + QStringLiteral(" %1年").arg(year);
}

namespace {

QString fileDayText(FileDay d) { return QStringLiteral("%1年%2月%3日").arg(d.year).arg(d.month).arg(d.day); }

}  // namespace

QString dayFileTitle(const QString& documentName, FileDay day) {
  return documentName + QLatin1Char(' ') + fileDayText(day);
}

QString periodFileTitle(const QString& documentName, FileDay first, FileDay last) {
  return documentName + QLatin1Char(' ') + fileDayText(first) + QLatin1Char('-') + fileDayText(last);
}

QString replaceFileQuestion(const QString& path) {
  return QStringLiteral("%1 は既にあります。\n置き換えますか?").arg(QDir::toNativeSeparators(path));
}

bool mayWriteFile(Dialogs& dialogs, const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  // Any answer but Yes keeps the existing file.
  return dialogs.message(replaceFileQuestion(path), {}, Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                         /*defaultButton=*/1) == Dialogs::Answer::Yes;
}

}  // namespace kotori::ui
