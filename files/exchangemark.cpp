/*
 * Reads, checks and writes the marks of the data exchange and keeps a department's record of them.
 * Both mark files share one layout and one strict reader, which accepts a mark only if writing its
 * values again gives the same text. The record stores past exports and the source of the last
 * read-back as ordinary file entries under special names, each with the digest of a mark in place
 * of a file's hash. The functions on records change only the object in memory; the caller has to
 * write it afterwards.
 */
#include "files/exchangemark.h"
#include "files/fixedfolders.h"
#include "files/sha256.h"

#include <QFile>

#include <algorithm>

namespace kotori::files {

namespace {
// Used for writing and for parsing, so changing it would make existing marks unreadable. Fractions
// of a second are lost.
const QString kMomentFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
// The record's entries that name no file of the department folder.
const QString kReadBackSourceEntry = QStringLiteral("kakidasi.dat");
// The hyphen keeps "kakidasi.dat" from matching, so the entry for the read-back's source is not
// taken for an export.
const QString kExportEntryPrefix = QStringLiteral("kakidasi-");
// "2024/03/05 14:07:09" gives "kakidasi-20240305140709.dat". The moment must be valid, which the
// callers check first.
QString exportEntryName(const ExchangeMark& mark) {
  return kExportEntryPrefix + mark.written().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".dat");
}
}  // namespace

QDateTime ExchangeMark::written() const {
  if (writtenAt.isEmpty()) return {};
  return QDateTime::fromString(writtenAt, kMomentFormat);
}

// An invalid moment is formatted as an empty text, which stands for no moment.
void ExchangeMark::setWritten(const QDateTime& moment) { writtenAt = moment.toString(kMomentFormat); }

QString ExchangeMark::hashOf(const QString& fileName) const {
  for (const ExchangeFileHash& f : files)
    if (sameFileName(f.name, fileName)) return f.hash;
  return {};
}

const Layout<ExchangeMark>& exchangeMarkLayout() {
  static const Layout<ExchangeMark> layout = [] {
    Layout<ExchangeFileHash> e;
    e.field("Name", &ExchangeFileHash::name).field("Hash", &ExchangeFileHash::hash);
    Layout<ExchangeMark> l;
    l.field("DeptName", &ExchangeMark::deptName)
        .field("WrittenAt", &ExchangeMark::writtenAt)
        .count("FileCount", ValueType::Long, &ExchangeMark::files, kMaxExchangeMarkFiles)
        .entries("Files", &ExchangeMark::files, e);
    return l;
  }();
  return layout;
}

namespace {

// 32 bytes make 64 hex digits. Upper case is refused because hashes are compared as plain text.
bool isHash(const QString& text) {
  if (text.size() != 64) return false;
  for (const QChar c : text)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
      return false;
  return true;
}

// The line ends a copy through another system may have changed.
QByteArray withPlainLineEnds(QByteArray bytes) { return bytes.replace("\r\n", "\n"); }

// A mark is followed only in the shape the exchange writes it: every value
// parses as what it stands for (a department name, a moment or none, a file name
// and its hash in lower-case hex), and the bytes are those the mark's own
// values write, so that a text with a stray or missing quote, a blank or a
// second value on its line is no mark either.
ReadResult readMark(const QByteArray& bytes, ExchangeMark& target) {
  // Parsed into a local mark, so the target keeps its values unless every check passes.
  ExchangeMark mark;
  ReadResult r = exchangeMarkLayout().read(bytes, mark);
  if (r.status != ReadResult::Status::Ok) return r;
  QString why;
  if (!isValidFolderName(mark.deptName)) why = QStringLiteral("no department name");
  else if (!mark.writtenAt.isEmpty() && !mark.written().isValid()) why = QStringLiteral("WrittenAt is no moment");
  // The first reason found is kept and ends the loop.
  for (const ExchangeFileHash& f : mark.files) {
    if (!why.isEmpty()) break;
    if (!isValidFolderName(f.name)) why = QStringLiteral("a file name that is none: %1").arg(f.name);
    else if (!isHash(f.hash)) why = QStringLiteral("the hash of %1 is not one").arg(f.name);
  }
  // Catches texts that parse to good values but are written differently. Line ends are evened out
  // on both sides, so a change from CR LF to LF alone does not spoil a mark.
  if (why.isEmpty() && withPlainLineEnds(exchangeMarkLayout().write(mark)) != withPlainLineEnds(bytes))
    why = QStringLiteral("not in the form the exchange writes");
  if (!why.isEmpty()) return ReadResult::failed(why);
  target = std::move(mark);
  return r;
}

}  // namespace

// The custom reader applies the shape check to each read of this file; the department's file below
// uses the same one.
constexpr DataFile<ExchangeMark> kMediumMarkFile{
    .name = "kakidasi", .description = "what the last export wrote onto a child's medium",
    .place = FileKind::Place::Root, .fileName = "kakidasi.dat", .layout = exchangeMarkLayout,
    .earlyEnd = EarlyEnd::Damage, .reader = readMark};

constexpr DataFile<ExchangeMark> kReadBackMarkFile{
    .name = "yomitori", .description = "what the last read-back from a child's medium took",
    .place = FileKind::Place::Department, .fileName = "yomitori.dat", .layout = exchangeMarkLayout,
    .earlyEnd = EarlyEnd::Damage, .reader = readMark};

// Taken over the mark's values written anew, not over the file's bytes, so a copy with changed
// line ends has the same digest.
QString markDigest(const ExchangeMark& mark) {
  return QString::fromLatin1(sha256(exchangeMarkLayout().write(mark)).toHex());
}

// The new export goes first and the older ones follow in their order until 32 are held; with 32
// already there, the last drops out. An identical entry is not repeated, but a different mark of
// the same second stays. Entries that are no exports are kept in front. A mark without a valid
// moment leaves the record unchanged.
void rememberExport(ExchangeMark& record, const ExchangeMark& mark) {
  if (!mark.written().isValid()) return;
  std::vector<ExchangeFileHash> exports;
  exports.push_back({exportEntryName(mark), markDigest(mark)});
  std::vector<ExchangeFileHash> others;
  for (const ExchangeFileHash& f : record.files) {
    if (!f.name.startsWith(kExportEntryPrefix, Qt::CaseInsensitive)) others.push_back(f);
    else if (exports.size() < std::size_t(kMaxRememberedExports) && f != exports.front()) exports.push_back(f);
  }
  others.insert(others.end(), exports.begin(), exports.end());
  record.files = std::move(others);
}

bool remembersExport(const ExchangeMark& record, const ExchangeMark& mark) {
  if (!mark.written().isValid()) return false;
  // Name and digest must both match, so a mark altered after its export is not recognised.
  const ExchangeFileHash entry{exportEntryName(mark), markDigest(mark)};
  return std::find(record.files.begin(), record.files.end(), entry) != record.files.end();
}

void setReadBackSource(ExchangeMark& record, const ExchangeMark& mark) {
  // The old source goes first, since hashOf returns the first match and would otherwise still find
  // it.
  std::erase_if(record.files, [](const ExchangeFileHash& f) { return sameFileName(f.name, kReadBackSourceEntry); });
  record.files.push_back({kReadBackSourceEntry, markDigest(mark)});
}

bool readBackCameFrom(const ExchangeMark& record, const ExchangeMark& mark) {
  const QString source = record.hashOf(kReadBackSourceEntry);
  // A record without a source entry matches no mark.
  return !source.isEmpty() && source == markDigest(mark);
}

std::vector<ExchangeFileHash> rememberedExports(const ExchangeMark& record) {
  std::vector<ExchangeFileHash> out;
  for (const ExchangeFileHash& f : record.files)
    if (f.name.startsWith(kExportEntryPrefix, Qt::CaseInsensitive)) out.push_back(f);
  return out;
}

QString exchangeFileHash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Failing to open and failing to hash both give an empty text, so callers must test for it
  // before comparing hashes.
  const QByteArray hash = sha256OfFile(f.handle());
  if (hash.isEmpty()) return {};
  return QString::fromLatin1(hash.toHex());
}

namespace {
// The mark at path when it reads whole. One that is missing is none; one
// that is there and reads only partly, or not at all, is damaged.
std::optional<ExchangeMark> whole(const DataFile<ExchangeMark>& file, const QString& path, QString* damaged) {
  ExchangeMark mark;
  const ReadResult r = file.read(path, mark);
  if (r.status == ReadResult::Status::Ok) return mark;
  // A missing file is not reported as damage, and damaged may be null when the caller does not
  // ask.
  if (r.status != ReadResult::Status::Missing && damaged) *damaged = path;
  return std::nullopt;
}
}  // namespace

std::optional<ExchangeMark> readMediumMark(const DataFolder& medium, QString* damaged) {
  // The path is looked up here so that it can be reported as damaged; the name must stay the same
  // as in kMediumMarkFile.
  return whole(kMediumMarkFile, findFile(medium.dataRoot(), QStringLiteral("kakidasi.dat")), damaged);
}

WriteResult writeMediumMark(const DataFolder& medium, const ExchangeMark& mark) {
  return kMediumMarkFile.write(medium, mark);
}

std::optional<ExchangeMark> readReadBackMark(const DataFolder& folder, const QString& dept, QString* damaged) {
  return whole(kReadBackMarkFile, findFile(folder.deptFolder(dept), QStringLiteral("yomitori.dat")), damaged);
}

WriteResult writeReadBackMark(const DataFolder& folder, const QString& dept, const ExchangeMark& mark) {
  return kReadBackMarkFile.write(folder, dept, mark);
}

}  // namespace kotori::files
