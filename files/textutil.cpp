#include "files/textutil.h"

#include "files/cp932.h"
#include "files/writer.h"


namespace kotori {

int daysInMonth(int year, int month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 4: case 6: case 9: case 11:
      return 30;
    case 2: {
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      return leap ? 29 : 28;
    }
    default:
      return 0;
  }
}

QString stripCommas(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u',' || c == u'\uFF0C') continue;
    out.append(c);
  }
  return out;
}

QString csvCellText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u',' || c == u'\\' || c == u'\u00A5' || c == u'\uFFE5') continue;
    out.append(c);
  }
  return out;
}

SaveResult writeExportText(const QString& path, const QString& exportText) {
  if (path.isEmpty()) return {false, QStringLiteral("no path")};
  QByteArray bytes = cp932::encode(exportText);
  bytes.append("\r\n", 2);
  const files::WriteResult w = files::writeBytesAt(path, bytes);
  return {w.ok, w.message};
}

}  // namespace kotori
