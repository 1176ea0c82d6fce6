#pragma once
// Small text and date helpers that almost every window calls.
#include <QString>

namespace kotori {

// The number of days of a month (Gregorian calendar); month 1 to 12.
int daysInMonth(int year, int month);

// The text without any "," or "，" (typed text that feeds a file never holds
// a comma).
QString stripCommas(const QString& text);

// A CSV cell without "," and without the yen sign: "\" and, since amounts are
// formatted in Unicode here, "¥" (U+00A5) and "￥" (U+FFE5).
QString csvCellText(const QString& text);

struct SaveResult {
  bool ok = true;
  QString message;  // why it failed (developer text)
  explicit operator bool() const { return ok; }
};

// Writes a prepared export text to path in CP932, followed by one CR LF,
// through a temporary file renamed into place.
SaveResult writeExportText(const QString& path, const QString& exportText);

}  // namespace kotori
