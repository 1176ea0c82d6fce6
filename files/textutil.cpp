/*
 * Converts between text as users type or see it and the forms that calculations and exports take.
 * Durations go out through minutesText() and come back through shownMinutes(). Typed figures pass
 * through halfWidthFigures(), on which typedNumberText() and sameNumberText() build. The CSV
 * helpers prepare single cells, and writeExportText() encodes and stores a finished text.
 */
#include "files/textutil.h"

#include "files/cp932.h"
#include "files/writer.h"

#include <QDir>

#include <algorithm>
#include <cstring>


namespace kotori {

int daysInMonth(int year, int month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 4: case 6: case 9: case 11:
      return 30;
    case 2: {
      // 1900 has 28 days in February, 2000 has 29.
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      return leap ? 29 : 28;
    }
    default:
      // Any month outside 1 to 12 has 0 days.
      return 0;
  }
}

QString hoursMinutesText(long long minutes) {
  const bool negative = minutes < 0;
  // Through unsigned, so that the smallest value has a magnitude too.
  const unsigned long long m = negative ? 0ULL - static_cast<unsigned long long>(minutes)
                                        : static_cast<unsigned long long>(minutes);
  return minutesText(negative ? "-" : "", m);
}

QString minutesText(const char* prefix, unsigned long long minutes) {
  // Written backwards into one buffer: a list writes thousands of these.
  char buf[32];
  // The largest value has 18 hour digits, which with the colon and two minute digits makes 21
  // characters; a prefix must fit in the remaining 11.
  char* end = buf + sizeof buf;
  char* p = end;
  const unsigned long long mm = minutes % 60;
  *--p = static_cast<char>('0' + mm % 10);
  *--p = static_cast<char>('0' + mm / 10);
  *--p = ':';
  unsigned long long h = minutes / 60;
  // Runs at least once, so that 5 minutes give "0:05" and not ":05".
  do {
    *--p = static_cast<char>('0' + h % 10);
    h /= 10;
  } while (h != 0);
  for (std::size_t n = std::strlen(prefix); n > 0; --n) *--p = prefix[n - 1];
  return QString::fromLatin1(p, static_cast<qsizetype>(end - p));
}

std::optional<long long> shownMinutes(const QString& text) {
  QStringView t(text);
  if (t.startsWith(u' ')) t = t.mid(1);
  const bool negative = t.startsWith(u'-');
  if (negative) t = t.mid(1);
  const qsizetype colon = t.indexOf(u':');
  // Asks for at least one hour digit and exactly two characters after the colon. "-0:05" without
  // its sign has the colon at 1 and size 4, and 4 - 1 = 3.
  if (colon < 1 || t.size() - colon != 3) return std::nullopt;
  // toLongLong() alone would also take a sign or blanks, as in "1:+5". A second colon fails here
  // too.
  for (qsizetype i = 0; i < t.size(); ++i)
    if (i != colon && !t[i].isDigit()) return std::nullopt;
  bool ok = false;
  const long long hours = t.left(colon).toLongLong(&ok);
  const long long minutes = t.mid(colon + 1).toLongLong();
  // ok is false when the hours do not fit a long long.
  if (!ok || minutes > 59) return std::nullopt;
  const long long total = hours * 60 + minutes;
  return negative ? -total : total;
}

QString pathLines(const QStringList& paths) {
  QStringList shown;
  for (const QString& p : paths) shown << QDir::toNativeSeparators(p);
  return shown.join(QLatin1Char('\n'));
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

QString halfWidthFigures(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= u'\uFF10' && c <= u'\uFF19') {
      out.append(QChar(char16_t(u'0' + (c - u'\uFF10'))));
      continue;
    }
    switch (c) {
      case u'\uFF0B': out.append(u'+'); continue;
      case u'\uFF0D':
      case u'\u2212': out.append(u'-'); continue;
      case u'\uFF0C': out.append(u','); continue;
      case u'\uFF0E': out.append(u'.'); continue;
      case u'\uFF1A': out.append(u':'); continue;
      case u'\u30FC': {
        // Looks ahead in the unconverted text, so the next figure may still be full width. At the
        // end of the text next is 0 and the mark stays.
        const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
        const bool sign = (next >= u'0' && next <= u'9') || (next >= u'\uFF10' && next <= u'\uFF19') ||
                          next == u'.' || next == u'\uFF0E';
        out.append(sign ? QChar(u'-') : text[i]);
        continue;
      }
      default: out.append(text[i]);
    }
  }
  return out;
}

QString typedNumberText(const QString& text) { return stripCommas(halfWidthFigures(text)); }

QString csvCellText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u',' || c == u'\\' || c == u'\u00A5' || c == u'\uFFE5') continue;
    out.append(c);
  }
  return out;
}

QString csvField(const QString& text) {
  const bool quote = std::any_of(text.begin(), text.end(), [](QChar c) {
    return c == u',' || c == u'"' || c == u'\r' || c == u'\n';
  });
  // Otherwise a"b becomes "a""b".
  if (!quote) return text;
  return QLatin1Char('"') + QString(text).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
}

SaveResult writeExportText(const QString& path, const QString& exportText) {
  if (path.isEmpty()) return {false, QStringLiteral("no path")};
  QByteArray bytes = cp932::encode(exportText);
  bytes.append("\r\n", 2);
  const files::WriteResult w = files::writeBytesAt(path, bytes);
  return {w.ok, w.message};
}

// Compares text, not values: "1" and "001" differ, and so do "1,000" and "1000".
bool sameNumberText(const QString& a, const QString& b) { return halfWidthFigures(a) == halfWidthFigures(b); }

}  // namespace kotori
