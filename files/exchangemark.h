#pragma once
// What the exchange with a child machine remembers of a medium.
//
// kakidasi.dat, in the data root of a child's medium: written by the export
// after its copy, it names the department exported, when the medium was
// written, and each department file the export left there with the hash of
// its bytes. yomitori.dat, in the parent's department folder: written by
// the import (データ読み取り), it names when the medium it read back was
// written and each file it took with the hash of the bytes taken. The export
// compares the medium's files with both before it replaces any: a file that
// matches neither (nor the parent's own copy) holds the child's work that
// was never read back.
//
// yomitori.dat is also the parent's own memory of the exchange: besides the
// files its last read-back took, it names which medium's mark that read-back
// came from, and the marks of the department's latest exports, each by the
// digest of the mark (entries that name no file of the department folder:
// "kakidasi.dat" for the read-back's medium, "kakidasi-yyyyMMddHHmmss.dat"
// for an export written at that moment). A medium's mark is believed only
// when it is one of those exports, or, while the record remembers none (an
// earlier version's), when its moment is no later than the exchange's own
// (backup::believedMark).
#include "files/datafolder.h"
#include "files/filekind.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kotori::files {

struct ExchangeFileHash {
  QString name;  // the file's name in the department folder
  QString hash;  // SHA-256 of its bytes, in lower-case hex
  bool operator==(const ExchangeFileHash&) const = default;
};

struct ExchangeMark {
  QString deptName;
  QString writtenAt;  // when the medium was written, "yyyy/MM/dd HH:mm:ss"
  std::vector<ExchangeFileHash> files;
  bool operator==(const ExchangeMark&) const = default;

  // writtenAt as a moment; invalid when it is empty or no moment.
  QDateTime written() const;
  void setWritten(const QDateTime& moment);
  // The hash recorded for a file (names compared ignoring case), or empty.
  QString hashOf(const QString& fileName) const;
};

inline constexpr int kMaxExchangeMarkFiles = 10000;
// The exports of a department its record remembers, the newest.
inline constexpr int kMaxRememberedExports = 32;

// SHA-256 of the mark's bytes as the exchange writes them, in lower-case hex.
QString markDigest(const ExchangeMark& mark);
// Adds the export that wrote mark to the department's record (the oldest
// remembered goes once there are more than kMaxRememberedExports).
void rememberExport(ExchangeMark& record, const ExchangeMark& mark);
// Whether the record remembers the export that wrote exactly this mark.
bool remembersExport(const ExchangeMark& record, const ExchangeMark& mark);
// Names, in a read-back's record, the mark of the medium it took.
void setReadBackSource(ExchangeMark& record, const ExchangeMark& mark);
// Whether the read-back the record tells of took the medium of this mark.
bool readBackCameFrom(const ExchangeMark& record, const ExchangeMark& mark);
// The record's entries of the exports it remembers, newest first: a new
// record of the department carries them over.
std::vector<ExchangeFileHash> rememberedExports(const ExchangeMark& record);

const Layout<ExchangeMark>& exchangeMarkLayout();
extern const DataFile<ExchangeMark> kMediumMarkFile;    // kakidasi.dat, in a medium's data root
extern const DataFile<ExchangeMark> kReadBackMarkFile;  // yomitori.dat, in a department folder

// The hash a mark records of a file's bytes; empty when it cannot be read.
QString exchangeFileHash(const QString& path);

// The medium's mark, or nothing when it is missing or does not read whole.
// A mark that is there but does not read whole, or is not in the shape the
// exchange writes (a value that does not parse: a hash that is no
// lower-case hex, a moment that is none, a text with a quote lost or one
// too many), is damaged, as every data file: its path goes to damaged
// (which stays as it was otherwise).
std::optional<ExchangeMark> readMediumMark(const DataFolder& medium, QString* damaged = nullptr);
WriteResult writeMediumMark(const DataFolder& medium, const ExchangeMark& mark);
// The department's record of its last read-back, or nothing; damaged as above.
std::optional<ExchangeMark> readReadBackMark(const DataFolder& folder, const QString& dept, QString* damaged = nullptr);
WriteResult writeReadBackMark(const DataFolder& folder, const QString& dept, const ExchangeMark& mark);

}  // namespace kotori::files
