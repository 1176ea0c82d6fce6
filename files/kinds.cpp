#include "files/kinds.h"

#include "files/io.h"
#include "files/replacement.h"

#include "files/accountlists.h"
#include "files/bankaccounts.h"
#include "files/breaktable.h"
#include "files/childdept.h"
#include "files/deptlist.h"
#include "files/exchangemark.h"
#include "files/exchangesettings.h"
#include "files/fixedfolders.h"
#include "files/idcounters.h"
#include "files/installinfo.h"
#include "files/options.h"
#include "files/password.h"
#include "files/timecardsettings.h"
#include "files/transferfees.h"

#include <QDir>

namespace kotori::files {

const std::vector<FileKind>& allKinds() {
  static const std::vector<FileKind> kinds = [] {
    std::vector<FileKind> k;
    // Root files.
    k.push_back(kIdCountersFile.kind());
    k.push_back(kDeptListFile.kind());
    k.push_back(kOptionsFile.kind());
    k.push_back(kTimecardSettingsFile.kind());
    k.push_back(kAccountTitlesFile.kind());
    k.push_back(kSubAccountsFile.kind());
    k.push_back(kSuppliersFile.kind());
    k.push_back(kManagersFile.kind());
    k.push_back(kTransferFeesFile.kind());
    k.push_back(kExchangeSettingsFile.kind());
    k.push_back(kInstallInfoFile.kind());
    k.push_back(kPasswordFile.kind());
    k.push_back(kChildDeptIndexFile.kind());
    k.push_back(kMediumMarkFile.kind());
    k.push_back(kBreakTableFile.kind());
    // Department files.
    k.push_back(kBankAccountsFile.kind());
    addWorkRuleKinds(k);
    addStaffKinds(k);
    addTimeClockKinds(k);
    addPayKinds(k);
    addStoreKinds(k);
    k.push_back(kReadBackMarkFile.kind());
    return k;
  }();
  return kinds;
}

const FileKind* findKind(const QString& name) {
  for (const FileKind& k : allKinds())
    if (k.name.compare(name, Qt::CaseInsensitive) == 0) return &k;
  return nullptr;
}

namespace {

// For each kind of allKinds() named by one file name, that name ("tcdt.dat"
// of the expression ^tcdt\.dat$); empty for a kind named by a pattern.
const std::vector<QString>& literalNames() {
  static const std::vector<QString> names = [] {
    std::vector<QString> out;
    for (const FileKind& k : allKinds()) {
      const QString pattern = k.fileName.pattern();
      QString name;
      if (pattern.size() > 2 && pattern.startsWith(QLatin1Char('^')) && pattern.endsWith(QLatin1Char('$'))) {
        const QString body = pattern.mid(1, pattern.size() - 2);
        for (qsizetype i = 0; i < body.size(); ++i) {
          if (body[i] == QLatin1Char('\\') && i + 1 < body.size()) ++i;
          name += body[i];
        }
        if (QRegularExpression::escape(name) != body) name.clear();
      }
      out.push_back(name);
    }
    return out;
  }();
  return names;
}

}  // namespace

// Compiling an expression costs far more than one match (its machine code is
// made at its first use), and a folder's every entry is tried against the
// kinds in turn. A kind named by one file name takes a name of that length
// that is that name, letter case aside, without its expression; the
// expression decides only a name one character longer that begins so (its $
// also takes a final line feed).
const FileKind* kindOfFile(const QString& fileName, FileKind::Place place) {
  const std::vector<FileKind>& kinds = allKinds();
  const std::vector<QString>& names = literalNames();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const FileKind& k = kinds[i];
    if (k.place != place) continue;
    const QString& name = names[i];
    if (name.isEmpty()) {
      if (k.fileName.match(fileName).hasMatch()) return &k;
    } else if (fileName.size() == name.size()) {
      if (fileName.compare(name, Qt::CaseInsensitive) == 0) return &k;
    } else if (fileName.size() == name.size() + 1 && fileName.startsWith(name, Qt::CaseInsensitive)) {
      if (k.fileName.match(fileName).hasMatch()) return &k;
    }
  }
  return nullptr;
}

void walkDataRoot(const QString& dataRoot, const std::function<void(const QFileInfo&, const FileKind*)>& visit) {
  // The departments of the root's own list are walked whatever their names,
  // also one named like a folder of the program's own: a data folder
  // brought from elsewhere may hold one, and its files are to be read.
  QStringList listed;
  DeptList depts;
  if (kDeptListFile.read(findFile(dataRoot, QStringLiteral("misena.dat")), depts).usable())
    for (const DeptRecord& d : depts.records) listed << d.name;
  const QDir::Filters entries = QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot;
  for (const QFileInfo& fi : QDir(dataRoot).entryInfoList(entries, QDir::Name)) {
    if (const FileKind* k = kindOfFile(fi.fileName(), FileKind::Place::Root)) {
      visit(fi, k);
    } else if (!fi.isDir()) {
      visit(fi, nullptr);
    } else if (!isFixedDataFolderName(fi.fileName()) || listed.contains(fi.fileName(), Qt::CaseInsensitive)) {
      for (const QFileInfo& f : QDir(fi.filePath()).entryInfoList(entries, QDir::Name))
        visit(f, kindOfFile(f.fileName(), FileKind::Place::Department));
    }
  }
}

Replacement replacementOf(const FileKind& kind, const QString& newcomer, const QString& stored) {
  QByteArray incomingBytes;
  ReadResult incoming = readBytes(newcomer, incomingBytes);
  if (!incoming.ok()) return Replacement::Damaged;
  incoming = kind.dump(incomingBytes, nullptr);
  const bool linesLeft = incoming.linesLeft > 0;
  const bool cut = !endsWhole(incomingBytes);
  if (!incoming.ok()) {
    // Damaged either way; one that ends where no version ends a file (cut
    // inside a block or its last line, or counting fewer than it holds)
    // reads only partly.
    const bool endsEarly = incoming.line > RecordReader(incomingBytes).lineCount();
    return cut || linesLeft || endsEarly ? Replacement::Shorter : Replacement::Damaged;
  }
  const bool partial = incoming.status == ReadResult::Status::Partial;
  if (!partial) return Replacement::Accepted;
  // The newcomer is an older file; it is worse only where the stored file
  // reads to its end.
  QByteArray storedBytes;
  ReadResult current = readBytes(stored, storedBytes);
  if (current.ok()) current = kind.dump(storedBytes, nullptr);
  if (!current.ok()) return Replacement::Accepted;
  if (current.status == ReadResult::Status::Ok) return Replacement::Shorter;
  return Replacement::Accepted;
}

}  // namespace kotori::files
