#pragma once
// KenAll.csv: the postal-code table beside the program, read-only. CP932, CR
// LF lines, four values a line (postal code, prefecture, city, town),
// separated by commas; a value may stand in double quotes, which are removed.
#include "files/layout.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace kotori::files {

// Rows beyond this many are ignored.
inline constexpr int kMaxPostalCodeRows = 130001;

struct PostalCodeRow {
  QString zip;  // as stored: seven digits, with or without the leading zero
  QString prefecture;
  QString city;
  QString town;
  bool operator==(const PostalCodeRow&) const = default;
};

struct PostalCodeTable {
  std::vector<PostalCodeRow> rows;  // file order; its size is PostalCodeCount
  // The code of each row read as a number (see zipNumber), for the lookup.
  std::vector<std::int64_t> numbers;
  int skippedRows = 0;  // lines that did not hold four values
  ReadResult loaded = ReadResult::missing();  // how the last read went

  int count() const { return static_cast<int>(rows.size()); }
  void clear() { *this = PostalCodeTable{}; }
};

// A stored postal code as a number: leading blanks skipped, then the decimal
// digits as far as they go ("0600000" is 600000, "060-0000" is 60). No digit,
// or more digits than a number holds, gives -1, which matches nothing.
std::int64_t zipNumber(QStringView text);

// Parses the table. A line that does not hold exactly four values (a cut or
// damaged line, also the last line when the file ends inside it) is skipped
// and counted, so that the rows after it keep their values; empty lines are
// skipped silently. Reading stops after 130,001 rows.
PostalCodeTable parsePostalCodes(const QByteArray& bytes);

// KenAll.csv in the program folder, or the given file. Missing or Failed: an
// empty table with loaded saying why.
PostalCodeTable readPostalCodes(const QString& path);
PostalCodeTable readPostalCodes();
QString postalCodesPath();  // programFolder()/KenAll.csv

}  // namespace kotori::files
