/*
 * Loads the postal-code table from a CSV file into memory. The bytes are decoded as one text, cut
 * into lines and split into values, and a line with the wrong number of values is counted and left
 * out. Rows and their numeric codes are appended together, so one index fits both lists. A file
 * that cannot be read gives an empty table carrying the reason.
 */
#include "files/postalcodes.h"

#include "files/cp932.h"
#include "files/datafolder.h"
#include "files/io.h"

#include <array>

namespace kotori::files {

namespace {

const QString kFileName = QStringLiteral("KenAll.csv");

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Splits one line into its values. A quoted value runs to the next double
// quote (commas inside it belong to it) and whatever follows up to the next
// comma is dropped; an unquoted value runs to the next comma, without the
// blanks around it.
int splitLine(QStringView line, std::array<QString, 4>& out) {
  int n = 0;
  qsizetype i = 0;
  const qsizetype end = line.size();
  while (true) {
    while (i < end && isBlank(line[i])) ++i;
    QStringView value;
    if (i < end && line[i] == QLatin1Char('"')) {
      const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
      // Without a closing quote the value takes the rest of the line, commas included, so such a
      // line usually comes out short of four values.
      const qsizetype stop = close < 0 ? end : close;
      value = line.mid(i + 1, stop - i - 1);
      i = close < 0 ? end : close + 1;
      while (i < end && line[i] != QLatin1Char(',')) ++i;
    } else {
      qsizetype comma = line.indexOf(QLatin1Char(','), i);
      if (comma < 0) comma = end;
      value = line.mid(i, comma - i);
      while (!value.isEmpty() && isBlank(value.back())) value.chop(1);
      i = comma;
    }
    // Values past the fourth are counted but not kept, so the caller can tell five from four. With
    // fewer than four, the later entries of out still hold an earlier line's values; out is valid
    // only when 4 is returned.
    if (n < 4) out[static_cast<std::size_t>(n)] = value.toString();
    ++n;
    // A comma at the line end adds an empty value: "a,b,c," gives 4, "a,b,c" gives 3.
    if (i >= end) break;
    ++i;  // the comma
  }
  return n;
}

}  // namespace

std::int64_t zipNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  std::int64_t v = 0;
  int digits = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') break;
    // Eighteen digits stay below the 64-bit limit of about 9.2e18, so the sum cannot overflow.
    // Leading zeros count as digits too.
    if (++digits > 18) return -1;
    v = v * 10 + (c - u'0');
  }
  return digits == 0 ? -1 : v;
}

PostalCodeTable parsePostalCodes(const QByteArray& bytes) {
  PostalCodeTable table;
  table.loaded = ReadResult{};
  const QString text = cp932::decodeLossy(bytes);
  const QStringView all(text);
  std::array<QString, 4> values;
  qsizetype start = 0;
  // The limit applies to rows kept; skipped and empty lines do not use it up.
  while (start < all.size() && table.count() < kMaxPostalCodeRows) {
    qsizetype nl = all.indexOf(QLatin1Char('\n'), start);
    // A last line without a line feed is still parsed; start then passes the end and the loop
    // stops.
    if (nl < 0) nl = all.size();
    QStringView line = all.mid(start, nl - start);
    start = nl + 1;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    if (splitLine(line, values) != 4) {
      ++table.skippedRows;
      continue;
    }
    // Must stay paired with the push into rows, since a position found in numbers is used as the
    // row's index.
    table.numbers.push_back(zipNumber(values[0]));
    table.rows.push_back({values[0], values[1], values[2], values[3]});
  }
  return table;
}

QString postalCodesPath() { return findFile(programFolder(), kFileName); }

PostalCodeTable readPostalCodes(const QString& path) {
  QByteArray bytes;
  const ReadResult r = readBytes(path, bytes);
  if (!r.ok()) {
    PostalCodeTable empty;
    empty.loaded = r;
    return empty;
  }
  return parsePostalCodes(bytes);
}

PostalCodeTable readPostalCodes() { return readPostalCodes(postalCodesPath()); }

}  // namespace kotori::files
