#include "backup/exchange.h"

#include "files/attendance.h"
#include "files/childdept.h"
#include "files/exchangemark.h"
#include "files/exportfiles.h"
#include "files/fixedfolders.h"
#include "files/kinds.h"
#include "files/leftovers.h"
#include "files/replacement.h"
#include "files/stamplog.h"
#include "files/writer.h"
#include "masters/employeelist.h"
#include "ui/launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace kotori::backup {

using Answer = ui::Dialogs::Answer;
using Buttons = ui::Dialogs::Buttons;
using Icon = ui::Dialogs::Icon;
namespace T = exchangetexts;

std::vector<YearMonth> exchangeMonths(const QDate& today, int ahead, int count) {
  std::vector<YearMonth> months;
  months.reserve(std::size_t(std::max(0, count)));
  for (int k = 0; k < count; ++k) {
    // Months counted from year 0 keep the carry into the year exact.
    const int index = today.year() * 12 + (today.month() - 1) + ahead - k;
    months.push_back({index / 12, index % 12 + 1});
  }
  return months;
}

QStringList monthFileNames(const YearMonth& m, bool vouchers) {
  const auto name = [&](const char* prefix, const char* suffix) {
    return files::monthFileName(QString::fromLatin1(prefix), m.year, m.month, QString::fromLatin1(suffix));
  };
  QStringList names{name("", ".dat"), name("", ".vbdat")};
  if (vouchers) names << name("", "u.dat");
  names << name("", "v.dat") << name("", "vk.dat") << name("", "kt.dat") << name("sif", ".dat") << name("mt", ".dat") << name("kkd", ".dat");
  return names;
}

const QStringList& deptMasterFileNames() { return files::deptMasterFileNames(); }

const QStringList& exportRootFileNames() { return files::exportRootFileNames(); }

QStringList exportFileList(const QString& deptName, const QDate& today) {
  QStringList paths;
  const auto inDept = [&](const QString& name) { return deptName + QLatin1Char('/') + name; };
  for (const YearMonth& m : exchangeMonths(today, files::kExportMonthsAhead, files::kExportMonthCount))
    for (const QString& name : monthFileNames(m)) paths << inDept(name);
  for (const QString& name : deptMasterFileNames()) paths << inDept(name);
  paths << exportRootFileNames();
  return paths;
}

QStringList importFileList(const QDate& today, bool vouchers) {
  QStringList names;
  for (const YearMonth& m : exchangeMonths(today, 3, 6)) names << monthFileNames(m, vouchers);
  names << deptMasterFileNames();
  return names;
}

QString walkedPath(const QString& root, const QString& rel) {
  QString dir = root;
  QStringList walked;
  for (const QString& part : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const QString listed = files::listedName(dir, part);
    if (listed.isEmpty()) return {};
    walked << listed;
    dir += QLatin1Char('/') + listed;
  }
  return walked.join(QLatin1Char('/'));
}

bool isExportedFile(const QString& fileName) {
  return files::isMonthFileName(fileName) || deptMasterFileNames().contains(fileName, Qt::CaseInsensitive);
}

QString monthOfFile(const QString& fileName) {
  static const QRegularExpression month(QStringLiteral("^(?:sif|mt|kkd)?(\\d{4})(\\d{1,2})(?:\\.|u\\.|v\\.|vk\\.|kt\\.)"),
                                        QRegularExpression::CaseInsensitiveOption);
  if (!isExportedFile(fileName)) return {};
  const QRegularExpressionMatch m = month.match(fileName);
  if (!m.hasMatch()) return {};
  return QStringLiteral("%1年%2月").arg(m.captured(1).toInt()).arg(m.captured(2).toInt());
}

QString ExchangeRecords::whyUnknown() const {
  if (damaged.isEmpty()) return written ? exchangetexts::kHistoryNotWrittenHere : exchangetexts::kHistoryNoMark;
  QStringList shown;
  for (const QString& p : damaged) shown << QDir::toNativeSeparators(p);
  return exchangetexts::kHistoryDamaged.arg(shown.join(QLatin1Char('\n')));
}

QString replaceName(files::FolderCopyOptions::Purpose purpose) {
  using Purpose = files::FolderCopyOptions::Purpose;
  return purpose == Purpose::Export   ? exchangetexts::kReplaceOfExport
         : purpose == Purpose::Import ? exchangetexts::kReplaceOfImport
                                      : exchangetexts::kReplaceOfRecovery;
}

ExchangeRecords readExchangeRecords(const files::DataFolder& parent, const files::DataFolder& medium,
                                    const QString& deptName, const QDateTime& now) {
  ExchangeRecords out;
  QString damagedMark, damagedTaken;
  out.written = files::readMediumMark(medium, &damagedMark);
  if (out.written && out.written->deptName != deptName) out.written.reset();
  out.taken = files::readReadBackMark(parent, deptName, &damagedTaken);
  out.believed = out.written && believedMark(*out.written, deptName, out.taken, medium.deptFolder(deptName), now);
  for (const QString& path : {damagedMark, damagedTaken})
    if (!path.isEmpty()) out.damaged << path;
  return out;
}

bool believedMark(const files::ExchangeMark& mark, const QString& deptName,
                  const std::optional<files::ExchangeMark>& record, const QString& mediumDept,
                  const QDateTime& now) {
  const QDateTime written = mark.written();
  if (mark.deptName != deptName || !written.isValid()) return false;
  const bool remembersAny = record && !files::rememberedExports(*record).empty();
  if (remembersAny ? !files::remembersExport(*record, mark) : written > now) return false;
  // The medium's department folder, listed once: it holds every file the
  // mark lists (a link is none), and no month older than that export sends.
  QSet<QString> held;
  for (const QFileInfo& f : QDir(mediumDept).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (f.isSymLink()) continue;
    if (files::exportNoLongerSends(f.fileName(), written.date())) return false;
    held.insert(files::fileNameKey(f.fileName()));
  }
  for (const files::ExchangeFileHash& f : mark.files)
    if (!held.contains(files::fileNameKey(f.name))) return false;
  return true;
}

bool markOfAnotherShop(const ExchangeRecords& records, const files::DataFolder& parent, const QString& deptName) {
  if (!records.written || records.written->files.empty()) return false;
  const QString parentDept = parent.deptFolder(deptName);
  for (const files::ExchangeFileHash& f : records.written->files) {
    if (records.taken && records.taken->hashOf(f.name) == f.hash) return false;
    if (files::exchangeFileHash(files::findFile(parentDept, f.name)) == f.hash) return false;
  }
  return true;
}

MediumHistory mediumHistory(const files::DataFolder& parent, const files::DataFolder& medium,
                            const QString& deptName, const QDateTime& now) {
  MediumHistory out;
  out.records = readExchangeRecords(parent, medium, deptName, now);
  const std::optional<files::ExchangeMark>& written = out.records.written;
  const std::optional<files::ExchangeMark>& taken = out.records.taken;
  const QString mediumDept = medium.deptFolder(deptName);
  const QString parentDept = parent.deptFolder(deptName);
  for (const QFileInfo& f : QDir(mediumDept).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    if (!isExportedFile(f.fileName()) || f.isSymLink() || !f.isFile()) continue;
    const QString hash = files::exchangeFileHash(f.absoluteFilePath());
    if (!hash.isEmpty()) {
      if (written && out.records.believed && written->hashOf(f.fileName()) == hash) continue;
      if (taken && taken->hashOf(f.fileName()) == hash) continue;
      if (files::sameBytes(f.absoluteFilePath(), files::findFile(parentDept, f.fileName()))) continue;
    }
    out.files << f.fileName();
  }
  return out;
}

namespace {

// Runs write until it succeeds; after each failure the medium message with
// OK (try again, perhaps on another disk) and Cancel (false).
bool writeOrRetry(ui::Dialogs& dialogs, const std::function<bool()>& write) {
  while (!write())
    if (dialogs.message(T::kMediumFull, {}, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return false;
  return true;
}

// The folders an export makes on the medium, each with the missing folders
// above it: unless the export is done, those still empty go again when it
// ends, so that a refused, failed or cancelled export leaves the medium as
// it was. Only an empty folder is ever removed.
class MadeFolders {
 public:
  MadeFolders() = default;
  MadeFolders(const MadeFolders&) = delete;
  MadeFolders& operator=(const MadeFolders&) = delete;
  ~MadeFolders() {
    for (auto it = made_.crbegin(); it != made_.crend(); ++it) QDir().rmdir(*it);
  }
  bool make(const QString& path) {
    QStringList missing;
    for (QString p = QDir::cleanPath(path); !QFileInfo::exists(p) && !QFileInfo(p).isSymLink();) {
      missing.prepend(p);
      const QString up = QFileInfo(p).path();
      if (up == p) break;
      p = up;
    }
    const bool made = QDir().mkpath(path);
    for (const QString& p : missing)
      if (QFileInfo(p).isDir() && !made_.contains(p)) made_ << p;
    return made;
  }
  void keep() { made_.clear(); }

 private:
  QStringList made_;
};

// The first department of the list, in list order, whose folder the medium
// holds; -1 for none. Names that are no valid folder names never become paths.
int firstDeptOnMedium(const files::DeptList& depts, const files::DataFolder& medium) {
  for (int i = 0; i < depts.names.size(); ++i) {
    const QString& name = depts.names[i];
    if (files::isValidFolderName(name) && QFileInfo(medium.deptFolder(name)).isDir()) return i;
  }
  return -1;
}

// The department the medium was made for: the one its kore.dat names in its
// own department list, as the parent lists it. -1 after the message saying
// why there is none.
int indexedDeptOnMedium(const files::DeptList& depts, const files::DataFolder& medium, const QString& parentRoot,
                        ui::Dialogs& dialogs) {
  files::DeptList mediumDepts;
  files::ChildDeptIndex index;
  const files::ReadResult list = files::readDeptList(medium, mediumDepts);
  if (list.usable() && list.status != files::ReadResult::Status::Ok) {
    // A damaged list is named, as every damaged file; what it read stays
    // the only list there is of the medium's departments.
    const QString path = files::findFile(medium.dataRoot(), QStringLiteral("misena.dat"));
    const files::FileKind* kind = files::kindOfFile(QStringLiteral("misena.dat"), files::FileKind::Place::Root);
    const files::Replacement r = kind ? files::replacementOf(*kind, path, files::findFile(parentRoot, QStringLiteral("misena.dat")))
                                      : files::Replacement::Damaged;
    if (r != files::Replacement::Accepted)
      dialogs.message(T::kMediumDeptListDamaged.arg(QDir::toNativeSeparators(path) +
                                                    (r == files::Replacement::Shorter ? backuptexts::kFileCut
                                                                                      : backuptexts::kFileDamaged)),
                      {}, Buttons::Ok, Icon::Warning);
  }
  if (!list.usable() || !files::readChildDeptIndex(medium, mediumDepts, index).ok()) {
    dialogs.message(T::kNoChildDeptIndex, {}, Buttons::Ok, Icon::Warning);
    return -1;
  }
  const QString name = mediumDepts.names[index.deptIndex];
  const QFileInfo folder(medium.deptFolder(name));
  if (!folder.isDir() || folder.isSymLink()) {
    dialogs.message(T::kChildDeptNotOnMedium.arg(name), {}, Buttons::Ok, Icon::Warning);
    return -1;
  }
  const int dept = int(depts.names.indexOf(name));
  if (!depts.isUsable(dept)) {
    dialogs.message(T::kChildDeptNotHere.arg(name), {}, Buttons::Ok, Icon::Warning);
    return -1;
  }
  return dept;
}

// A parent file whose replacing loses nothing: an empty file, or an
// attendance month whose rows carry no stamp or plan (the rows a showing
// of the department appended in an earlier version).
bool holdsNoWork(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  if (info.size() == 0) return true;
  static const QRegularExpression attendance = files::kAttendanceFile.kind().fileName;
  if (!attendance.match(info.fileName()).hasMatch()) return false;
  files::AttendanceMonth month;
  return files::readAttendanceMonth(path, month).status == files::ReadResult::Status::Ok &&
         files::holdsNoStamps(month);
}

// Files one a line, each with the month it holds.
QString withMonths(const QStringList& names) {
  QStringList lines;
  for (const QString& name : names) {
    const QString month = monthOfFile(name);
    lines << (month.isEmpty() ? name : name + QStringLiteral("（") + month + QStringLiteral("）"));
  }
  return lines.join(QLatin1Char('\n'));
}

// The counters in file order with the names the user reads.
struct CounterField {
  std::int32_t files::IdCounters::*member;
  const char16_t* name;
};
constexpr CounterField kCounterFields[] = {
    {&files::IdCounters::employee, u"社員"},
    {&files::IdCounters::storeMode, u"店舗モード"},
    {&files::IdCounters::manager, u"管理者"},
    {&files::IdCounters::kind, u"雇用形態・勤務種類"},
    {&files::IdCounters::supplier, u"仕入先"},
    {&files::IdCounters::accountTitle, u"勘定科目"},
    {&files::IdCounters::subAccount, u"補助科目"},
    {&files::IdCounters::spare, u"予備"},
    {&files::IdCounters::bankAccount, u"店舗の口座"},
    {&files::IdCounters::deptMenu, u"部署・メニュー"},
};

// What follows a stamp log the exchange could not join (files/stamplog.h).
QString joinRefusalText(files::StampLogJoin::Refusal why) {
  using Refusal = files::StampLogJoin::Refusal;
  switch (why) {
    case Refusal::NotAFile: return backuptexts::kFileNotAFile;
    case Refusal::TooMany: return T::kStampLogsTooMany;
    case Refusal::Damaged:
    case Refusal::None: break;
  }
  return backuptexts::kFileDamaged;
}

// The stamp logs of the months that travel, from the department folder
// `from` into `into`: each that brings a press `into` lacks, as a file of
// the copy's replace (by its name inside the department folder); each that
// cannot be joined, named (the log at `into` stays).
struct StampLogsJoined {
  std::vector<files::FolderCopyOptions::ExtraFile> files;
  QStringList names;
  QStringList refused;
};
StampLogsJoined joinedStampLogs(const std::vector<YearMonth>& months, const QString& into, const QString& from) {
  StampLogsJoined out;
  for (const YearMonth& m : months) {
    const QString name = files::stampLogFileName(m.year, m.month);
    const files::StampLogJoin j = files::joinStampLogs(files::findFile(into, name), files::findFile(from, name));
    if (j.outcome == files::StampLogJoin::Outcome::Write) {
      out.files.push_back({name, j.bytes});
      out.names << name;
    } else if (j.outcome == files::StampLogJoin::Outcome::Refused) {
      // By its whole path: the log of either machine may be the one.
      out.refused << QDir::toNativeSeparators(j.refusedPath) + joinRefusalText(j.refusal);
    }
  }
  return out;
}

}  // namespace

bool exchangeRefusedHere(const files::SharedState& shared, ui::Dialogs& dialogs) {
  if (!shared.isChildMachine) return false;
  dialogs.message(ui::childRefusalMessage());
  return true;
}

// ------------------------------------------------------------ the export

ExchangeOutcome exportForChild(const files::SharedState& shared, ui::Dialogs& dialogs, const ExportRequest& request,
                               const DeptChoice& chooseDept, files::CopyProgress* progress, ExportReport* report) {
  if (exchangeRefusedHere(shared, dialogs)) return ExchangeOutcome::Ended;
  QString target = request.chosenFolder;
  if (!request.newSubFolder.isEmpty()) {
    if (!files::isValidFolderName(request.newSubFolder)) return ExchangeOutcome::Ended;  // frmDS refuses it first
    target = QDir(target).filePath(request.newSubFolder);
  }
  const files::DataFolder medium(target);
  // The export empties the medium's department folder: the parent's own data
  // folder is no medium.
  if (files::foldersOverlap(medium.dataRoot(), shared.folder.dataRoot())) {
    dialogs.message(backuptexts::kSameDriveBackup);
    return ExchangeOutcome::Ended;
  }
  // A medium that a running program works on (a child's) is left to it; held
  // from here on, it is not taken by a start meanwhile. A medium without a
  // data folder yet is claimed once the folder is made, below.
  // Refused, it is left as it is: in use by a running program, or a folder
  // that cannot be opened to be held.
  const auto refusedMedium = [&](const files::WriteClaim& c) {
    if (c.inUse()) {
      dialogs.message(T::kMediumInUse.arg(QDir::toNativeSeparators(medium.dataRoot())), {}, Buttons::Ok, Icon::Warning);
      return ExchangeOutcome::Ended;
    }
    dialogs.message(T::kFolderNotMade + QDir::toNativeSeparators(medium.dataRoot()));
    return ExchangeOutcome::Failed;
  };
  std::optional<files::WriteClaim> claim;
  claim.emplace(medium);
  if (claim->refused()) return refusedMedium(*claim);
  // An export cut short while it moved files onto the medium is ended first
  // (no program works on the medium now), so that what follows reads one
  // whole medium; the export then writes it anew.
  // The stages and aside folders that killed exports left beside it go too.
  // A department folder an earlier export was renaming in another case
  // when it was stopped is back under its name first, as every start puts it.
  const files::ReplaceRepair repair = files::mendFolder(medium.dataRoot(), true);
  if (repair.outcome == files::ReplaceRepair::Outcome::Failed) {
    dialogs.message(T::kMediumReplaceUnfinished.arg(QDir::toNativeSeparators(medium.dataRoot())), {}, Buttons::Ok,
                    Icon::Critical);
    return ExchangeOutcome::Failed;
  }
  if (repair.outcome == files::ReplaceRepair::Outcome::Refused) {
    // A record that cannot be followed is not followed: it is set aside when
    // the user says so, and the export writes the medium as it stands.
    const QString record = QDir::toNativeSeparators(repair.record);
    if (dialogs.message(T::kMediumRecordRefused.arg(record, QDir::toNativeSeparators(medium.dataRoot())), {},
                        Buttons::YesNo, Icon::Warning, 1) != Answer::Yes)
      return ExchangeOutcome::Ended;
    if (files::setReplaceRecordAside(repair).isEmpty()) {
      dialogs.message(T::kMediumRecordNotSetAside.arg(record), {}, Buttons::Ok, Icon::Critical);
      return ExchangeOutcome::Failed;
    }
  }
  if (repair.outcome == files::ReplaceRepair::Outcome::RolledBack ||
      repair.outcome == files::ReplaceRepair::Outcome::RolledForward) {
    // Said as the start says it of its data folder: the medium changed
    // before anything was asked.
    const QString what = replaceName(repair.purpose);
    dialogs.message((repair.outcome == files::ReplaceRepair::Outcome::RolledBack ? T::kMediumReplaceRolledBack
                                                                                : T::kMediumReplaceRolledForward)
                        .arg(what, QDir::toNativeSeparators(medium.dataRoot())),
                    {}, Buttons::Ok, Icon::Warning);
  }
  files::dismissReplaceRecord(repair);

  MadeFolders made;
  if (request.newSubFolder.isEmpty() || QFileInfo::exists(target)) {
    if (dialogs.message(T::kFolderExists, T::kFolderExistsTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
      return ExchangeOutcome::Ended;
  } else if (!made.make(target)) {
    dialogs.message(T::kFolderNotMade + QDir::toNativeSeparators(target));
    return ExchangeOutcome::Failed;
  }

  while (!files::mediumReady(target))
    if (dialogs.message(T::kExportNoDisk, {}, Buttons::OkCancel) != Answer::Ok) return ExchangeOutcome::Ended;

  const QString mediumRoot = medium.dataRoot();
  if (!writeOrRetry(dialogs, [&] { return made.make(mediumRoot); })) return ExchangeOutcome::Failed;
  if (claim->absent()) {
    // Made just now: nothing is written into it before it is held (a child's
    // start may have taken it since).
    claim.emplace(medium);
    if (!claim->mayWrite()) {
      made.keep();  // what another program holds is not taken away
      return refusedMedium(*claim);
    }
  }

  // The department: the first of the list whose folder the medium holds, or
  // the one the user picks.
  int dept = firstDeptOnMedium(shared.depts, medium);
  if (dept >= 0) {
    if (dialogs.message(T::kExportOverwrite.arg(shared.depts.names[dept]), T::kExportOverwriteTitle,
                        Buttons::OkCancel) != Answer::Ok)
      return ExchangeOutcome::Ended;
  } else {
    const std::optional<int> chosen = chooseDept ? chooseDept(shared.depts) : std::nullopt;
    if (!chosen || *chosen < 0 || *chosen >= shared.depts.names.size()) return ExchangeOutcome::Ended;
    dept = *chosen;
    if (!files::isValidFolderName(shared.depts.names[dept])) {
      dialogs.message(masters::busyoTexts::kUnusableDept.arg(shared.depts.names[dept]), {}, Buttons::Ok, Icon::Warning);
      return ExchangeOutcome::Ended;
    }
  }
  const QString deptName = shared.depts.names[dept];
  QString mediumDept = medium.deptFolder(deptName);
  if (QFileInfo(mediumDept).isSymLink()) {
    // Emptying a link would empty whatever folder it names.
    dialogs.message(T::kMediumDeptIsLink.arg(QDir::toNativeSeparators(mediumDept)), {}, Buttons::Ok, Icon::Warning);
    return ExchangeOutcome::Ended;
  }
  if (!writeOrRetry(dialogs, [&] { return made.make(mediumDept); })) return ExchangeOutcome::Failed;

  // What the parent sends is read first, as the backup reads it: a damaged
  // file, or one that reads only partly where the medium's copy reads
  // whole, is left out and named, and the medium's copy stays.
  const QStringList wanted = exportFileList(deptName, request.today);
  const QString parentRoot = shared.folder.dataRoot();
  QStringList kept;
  // sent and keptSet by the lookup's key of the path; sentSource by the
  // path the copier meets each file sent under (walkedPath), so that of two
  // files differing only in case (the parent's folder tells them apart, a
  // medium may not) only the one the lookup finds is sent, and a folder or
  // a file the parent holds in another case than the list's is sent all
  // the same.
  QSet<QString> keptSet, sent, sentSource;
  QHash<QString, QString> walkedOf;  // by the export's path
  const auto key = [](const QString& rel) { return files::fileNameKey(rel); };
  for (const QString& rel : wanted) {
    const int slash = rel.lastIndexOf(QLatin1Char('/'));
    const QString name = rel.mid(slash + 1);
    const QString source = files::findFile(slash < 0 ? parentRoot : shared.folder.deptFolder(deptName), name);
    const QFileInfo info(source);
    if (!info.isFile() || info.isSymLink()) continue;  // the copy leaves it out
    const auto place = slash < 0 ? files::FileKind::Place::Root : files::FileKind::Place::Department;
    if (const files::FileKind* kind = files::kindOfFile(name, place)) {
      const QString stored = files::findFile(slash < 0 ? mediumRoot : mediumDept, name);
      const files::Replacement r = files::replacementOf(*kind, source, stored);
      if (r != files::Replacement::Accepted) {
        kept << QDir::toNativeSeparators(rel) +
                    (r == files::Replacement::Shorter ? backuptexts::kFileCut : backuptexts::kFileDamaged);
        keptSet.insert(key(rel));
        continue;
      }
    }
    const QString walked = walkedPath(parentRoot, rel);
    if (walked.isEmpty()) continue;  // gone since it was looked at
    sent.insert(key(rel));
    sentSource.insert(walked);
    walkedOf.insert(rel, walked);
  }

  // The child's work that was never read back is replaced only when the
  // user says so. Where the records cannot tell (no mark of an export for
  // the department, a damaged record), every file that differs from the
  // parent's is asked about as possibly the child's.
  const MediumHistory history = mediumHistory(shared.folder, medium, deptName, QDateTime(request.today, request.now));
  if (!history.files.isEmpty()) {
    const QString text = history.records.known()
                             ? T::kChildWorkOnMedium.arg(withMonths(history.files))
                             : T::kMediumHistoryUnknown.arg(history.records.whyUnknown(), withMonths(history.files));
    if (dialogs.message(text, T::kExportOverwriteTitle, Buttons::YesNo, Icon::Warning, 1) != Answer::Yes)
      return ExchangeOutcome::Ended;
  }
  const std::optional<files::ExchangeMark>& oldMark = history.records.written;

  // The mark: when, for which department, and what the medium holds once
  // the export has replaced its files (a kept file keeps what the last mark
  // said of it, when that mark is believed). It goes onto the medium as a file of the replace, so a
  // medium holds the mark of the very files it holds.
  const QString deptPrefix = deptName + QLatin1Char('/');
  // notSent: files meant to be sent that the copy did not carry (by the
  // lookup's key of the path); the medium's copy of each stays, as of a
  // file kept out.
  const auto markOf = [&](const QSet<QString>& notSent) {
    files::ExchangeMark mark;
    mark.deptName = deptName;
    mark.setWritten(QDateTime(request.today, request.now));
    std::map<QString, files::ExchangeFileHash> marked;  // by the lookup's key of the name
    const QString parentDept = shared.folder.deptFolder(deptName);
    for (const QString& rel : wanted) {
      if (!rel.startsWith(deptPrefix) || !sent.contains(key(rel)) || notSent.contains(key(rel))) continue;
      const QString name = rel.mid(deptName.size() + 1);
      const QString hash = files::exchangeFileHash(files::findFile(parentDept, name));
      if (isExportedFile(name) && !hash.isEmpty()) marked[key(name)] = {name, hash};
    }
    if (oldMark && history.records.believed)
      for (const QFileInfo& f : QDir(mediumDept).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString rel = key(deptPrefix + f.fileName());
        if (!isExportedFile(f.fileName()) || f.isSymLink() || (!keptSet.contains(rel) && !notSent.contains(rel)))
          continue;
        const QString hash = oldMark->hashOf(f.fileName());
        if (!hash.isEmpty()) marked[key(f.fileName())] = {f.fileName(), hash};
      }
    for (const auto& [name, entry] : marked) mark.files.push_back(entry);
    std::sort(mark.files.begin(), mark.files.end(),
              [](const files::ExchangeFileHash& a, const files::ExchangeFileHash& b) { return a.name < b.name; });
    return mark;
  };
  const files::ExchangeMark mark = markOf({});

  // The parent remembers each mark before the medium holds it (an export
  // stopped midway may leave it there): only such a mark is followed at the
  // read-back. A damaged record is not written over.
  const QString recordPath = files::kReadBackMarkFile.path(shared.folder, deptName);
  const bool recordDamaged = history.records.damaged.contains(recordPath);
  files::ExchangeMark record = history.records.taken.value_or(files::ExchangeMark{});
  record.deptName = deptName;
  const auto remember = [&](const files::ExchangeMark& written) {
    files::rememberExport(record, written);
    if (recordDamaged || !files::writeReadBackMark(shared.folder, deptName, record).ok)
      dialogs.message(T::kExportNotRecorded.arg(QDir::toNativeSeparators(recordPath)), {}, Buttons::Ok, Icon::Warning);
  };
  remember(mark);

  // The copy: only the table's files that the parent has and that read, all
  // of them or none; the medium is as it was until every one has copied.
  // Matched by the names the copier meets: the department folder and each
  // file as the parent's folders list them. What the copy met is noted, so
  // that a file it did not carry is named, never passed over.
  const QString parentDeptName = walkedPath(parentRoot, deptName);
  QSet<QString> carried;
  files::FolderCopyOptions options;
  options.filter = [&](const QString& rel, bool isFolder) {
    if (isFolder) return !parentDeptName.isEmpty() && rel == parentDeptName;
    if (!sentSource.contains(rel)) return false;
    carried.insert(rel);
    return true;
  };
  options.allOrNothing = true;
  options.purpose = files::FolderCopyOptions::Purpose::Export;
  options.extraFiles.push_back({QString::fromLatin1(files::kExportMarkFileName), files::kMediumMarkFile.bytes(mark)});
  // The department folder takes the department's spelling before the copy
  // writes into it: a medium whose names ignore case keeps the folder of an
  // earlier export otherwise, in the case the department was named then.
  // (Renamed after the copy, a folder whose files the copy had just replaced
  // shows their old bytes again to the exFAT driver of some systems until
  // the medium is mounted anew.) A copy that fails gives it its old
  // spelling back.
  const QDir mediumRootDir(mediumRoot);
  QString respelledFrom;
  for (const QString& entry : QDir(mediumRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
    if (entry != deptName && files::sameFileName(entry, deptName) &&
        !QFileInfo(mediumRootDir.filePath(entry)).isSymLink() &&
        files::renameEntry(mediumRootDir.filePath(entry), deptName)) {
      respelledFrom = entry;
      break;
    }
  const auto spellBack = [&] {
    if (!respelledFrom.isEmpty()) files::renameEntry(mediumRootDir.filePath(deptName), respelledFrom);
  };
  mediumDept = medium.deptFolder(deptName);

  // The stamp logs of the months sent take the parent's presses into the
  // child's, never dropping one the child made (a 0:00 press reads as a
  // press only beside its log).
  const StampLogsJoined logs =
      joinedStampLogs(exchangeMonths(request.today, files::kExportMonthsAhead, files::kExportMonthCount), mediumDept,
                      shared.folder.deptFolder(deptName));
  for (const files::FolderCopyOptions::ExtraFile& log : logs.files)
    options.extraFiles.push_back({parentDeptName + QLatin1Char('/') + log.relativePath, log.bytes});
  kept << logs.refused;
  // The months an earlier export wrote that this one no longer sends (those
  // before its months) go with the replace, so that a medium whose export
  // was cut short and then finished holds what its mark says; anything else
  // in the folder stays: the months it sends that the parent lacks (the
  // child's own work of this month among them), the masters, and the
  // medium's copy of a file kept out above.
  const auto leftByEarlierExport = [&](const QFileInfo& f) {
    const QString rel = key(deptPrefix + f.fileName());
    return files::exportNoLongerSends(f.fileName(), request.today) && !sent.contains(rel) && !keptSet.contains(rel);
  };
  for (const QFileInfo& f : QDir(mediumDept).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    if (!f.isSymLink() && leftByEarlierExport(f))
      options.removedFiles << mediumRootDir.relativeFilePath(f.absoluteFilePath());
  const files::FolderCopier copier(parentRoot, mediumRoot, options);
  for (;;) {
    carried.clear();
    const files::CopyResult r = copier.run(progress);
    if (r.ok()) break;
    if (r.cancelled()) {
      spellBack();
      dialogs.message(backuptexts::kCopyCancelled, {}, Buttons::Ok, Icon::Warning);
      return ExchangeOutcome::Failed;
    }
    const QString text = T::kMediumFull + QLatin1Char('\n') + copyStoppedAtText(r);
    if (dialogs.message(text, {}, Buttons::OkCancel, Icon::Warning) != Answer::Ok) {
      spellBack();
      return ExchangeOutcome::Failed;
    }
  }

  // Every file meant to be sent went, or it is named: the medium's copy of
  // it stays, and the mark says what the medium holds of it (what the last
  // mark said), so that the read-back never takes it for the parent's.
  QStringList notSent;
  QSet<QString> notSentKeys;
  for (const QString& rel : wanted)
    if (walkedOf.contains(rel) && !carried.contains(walkedOf.value(rel))) {
      notSent << QDir::toNativeSeparators(rel);
      notSentKeys.insert(key(rel));
    }
  if (!notSent.isEmpty()) {
    const files::ExchangeMark remarked = markOf(notSentKeys);
    if (!recordDamaged) remember(remarked);
    if (!files::writeMediumMark(medium, remarked).ok)
      QFile::remove(files::findFile(mediumRoot, QString::fromLatin1(files::kExportMarkFileName)));  // no mark: unknown history
  }

  // A link standing under such a name is no file of the replace: it goes
  // now (what it points to is never touched).
  for (const QFileInfo& f : QDir(mediumDept).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    if (f.isSymLink() && leftByEarlierExport(f)) QFile::remove(f.absoluteFilePath());

  if (!writeOrRetry(dialogs, [&] { return files::writeChildDeptIndex(medium, {std::int32_t(dept)}).ok; }))
    return ExchangeOutcome::Failed;

  if (report) {
    report->mediumDataFolder = mediumRoot;
    report->deptIndex = dept;
    report->copied.clear();
    for (const QString& rel : wanted)
      if (sent.contains(key(rel)) && !notSentKeys.contains(key(rel))) report->copied << rel;
    report->kept = kept;
    report->childWork = history.files;
    report->stampLogs.clear();
    for (const QString& name : logs.names) report->stampLogs << deptPrefix + name;
  }
  made.keep();
  if (!notSent.isEmpty()) {
    dialogs.message(T::kExportNotSent.arg(notSent.join(QLatin1Char('\n'))), {}, Buttons::Ok, Icon::Critical);
    return ExchangeOutcome::Failed;
  }
  if (kept.isEmpty()) dialogs.message(T::kExportDone);
  else dialogs.message(T::kExportDoneExcept.arg(kept.join(QLatin1Char('\n'))), {}, Buttons::Ok, Icon::Warning);
  return ExchangeOutcome::Done;
}

// ------------------------------------------------------------ the import

files::IdCounters mergeCounters(const files::IdCounters& parent, const files::IdCounters& medium, QStringList* refused) {
  files::IdCounters merged = parent;
  for (const CounterField& f : kCounterFields) {
    const std::int32_t mine = parent.*f.member;
    const std::int32_t theirs = medium.*f.member;
    const bool sound = theirs >= 0 && std::int64_t(theirs) - std::max<std::int64_t>(mine, 0) <= kMaxCounterLead;
    if (!sound) {
      if (refused)
        refused->append(QStringLiteral("%1 (子機 %2、本体 %3)").arg(QString::fromUtf16(f.name)).arg(theirs).arg(mine));
    } else if (theirs > mine) {
      merged.*f.member = theirs;
    }
  }
  return merged;
}

ExchangeOutcome importFromChild(files::SharedState& shared, ui::Dialogs& dialogs, const ImportRequest& request,
                                const PasswordCheck& check, files::CopyProgress* progress, ImportReport* report) {
  if (exchangeRefusedHere(shared, dialogs)) return ExchangeOutcome::Ended;
  if (!passwordAccepted(shared, dialogs, check)) return ExchangeOutcome::Ended;

  while (!files::mediumReady(request.chosenFolder))
    if (dialogs.message(T::kImportNoDisk, {}, Buttons::OkCancel) != Answer::Ok) return ExchangeOutcome::Ended;
  const files::DataFolder medium(request.chosenFolder);
  if (!medium.dataRootExists()) {
    dialogs.message(T::kNoMediumData);
    return ExchangeOutcome::Ended;
  }
  if (files::foldersOverlap(medium.dataRoot(), shared.folder.dataRoot())) {
    dialogs.message(backuptexts::kSameDriveRecovery);
    return ExchangeOutcome::Ended;
  }
  const int dept = indexedDeptOnMedium(shared.depts, medium, shared.folder.dataRoot(), dialogs);
  if (dept < 0) return ExchangeOutcome::Ended;
  const QString deptName = shared.depts.names[dept];
  // A medium written before the one last read back would put older work
  // over newer; where the records cannot tell, the files the medium would
  // change are asked about below.
  const ExchangeRecords records =
      readExchangeRecords(shared.folder, medium, deptName, QDateTime(request.today, request.now));
  const std::optional<files::ExchangeMark>& mediumMark = records.written;
  const std::optional<files::ExchangeMark>& lastRead = records.taken;
  if (records.known() && lastRead && mediumMark->written().isValid() && lastRead->written().isValid() &&
      mediumMark->written() < lastRead->written()) {
    if (dialogs.message(T::kOlderMedium.arg(mediumMark->written().toString(T::kMomentShown),
                                            lastRead->written().toString(T::kMomentShown)),
                        {}, Buttons::YesNo, Icon::Warning, 1) != Answer::Yes)
      return ExchangeOutcome::Ended;
  }
  if (dialogs.message(T::kImportQuestion.arg(deptName), {}, Buttons::YesNo) != Answer::Yes)
    return ExchangeOutcome::Ended;
  if (report) report->deptIndex = dept;

  const auto writeFailed = [&](const QString& path) {
    dialogs.message(T::kImportWriteFailed.arg(QDir::toNativeSeparators(path)), {}, Buttons::Ok, Icon::Critical);
    return ExchangeOutcome::Failed;
  };
  const QString ttid = shared.folder.rootFile(QStringLiteral("ttid.dat"));

  // Each medium file is read with its layout before it may replace the
  // parent's: a damaged one, or one that reads only partly where the
  // parent's reads whole (a file cut short), is named and left out.
  const QString mediumDept = medium.deptFolder(deptName);
  const QString parentDept = shared.folder.deptFolder(deptName);
  QStringList accepted, unreadable, leftOut;
  for (const QString& name : importFileList(request.today, request.receiveVouchers)) {
    const QString path = files::findFile(mediumDept, name);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) continue;  // a month the child has no file of
    if (!info.isFile() || info.isSymLink()) {
      // A link (never followed), a FIFO or a folder: not taken, and said so.
      leftOut << info.fileName();
      continue;
    }
    if (const files::FileKind* kind = files::kindOfFile(info.fileName(), files::FileKind::Place::Department)) {
      if (files::replacementOf(*kind, path, files::findFile(parentDept, name)) != files::Replacement::Accepted) {
        unreadable << info.fileName();
        continue;
      }
    }
    accepted << info.fileName();
  }
  // The parent's own changes since the export that wrote the medium (the
  // mark says what it sent): each file whose bytes the parent has changed
  // since, and not by the last read-back, and that the medium's copy would
  // replace, is named first (いいえ the default, writing nothing). Where the
  // records cannot tell, every file of the parent's that the medium's copy
  // would replace with other bytes is named.
  // What the last read-back brought is the parent's data as well: it goes
  // without a word only under a read-back of the same medium, and is asked
  // about when another medium of the department would replace it.
  QStringList parentChanged, fromAnotherMedium;
  const bool lastReadFromHere = records.known() && lastRead && files::readBackCameFrom(*lastRead, *mediumMark);
  for (const QString& name : accepted) {
    const QString mine = files::findFile(parentDept, name);
    if (!QFileInfo(mine).isFile()) continue;
    // The records first: a file the parent has not changed since is read
    // once, for its hash, and never beside the medium's copy.
    bool broughtByLastRead = false;
    if (records.known()) {
      const QString hash = files::exchangeFileHash(mine);
      if (hash.isEmpty() || hash == mediumMark->hashOf(name)) continue;
      if (lastRead && hash == lastRead->hashOf(name)) {
        if (lastReadFromHere) continue;
        broughtByLastRead = true;
      }
    }
    if (files::sameBytes(files::findFile(mediumDept, name), mine)) continue;
    // A file that holds nothing (an attendance month of rows without a
    // stamp, as an earlier version made on merely showing the department)
    // loses nothing when replaced.
    if (holdsNoWork(mine)) continue;
    (broughtByLastRead ? fromAnotherMedium : parentChanged) << name;
  }
  if (!parentChanged.isEmpty()) {
    const QString text = !records.known() && markOfAnotherShop(records, shared.folder, deptName)
                             ? T::kMediumOfAnotherShop.arg(withMonths(parentChanged))
                         : records.known()
                             ? T::kParentChangedSinceExport.arg(withMonths(parentChanged))
                             : T::kReadBackHistoryUnknown.arg(records.whyUnknown(), withMonths(parentChanged));
    if (dialogs.message(text, {}, Buttons::YesNo, Icon::Warning, 1) != Answer::Yes) return ExchangeOutcome::Ended;
  }
  if (!fromAnotherMedium.isEmpty()) {
    const QDateTime other = lastRead->written();
    const QString when = other.isValid() ? T::kWrittenAtShown.arg(other.toString(T::kMomentShown)) : T::kWrittenAtUnknown;
    const QString text = T::kBroughtFromAnotherMedium.arg(when, withMonths(fromAnotherMedium));
    if (dialogs.message(text, {}, Buttons::YesNo, Icon::Warning, 1) != Answer::Yes) return ExchangeOutcome::Ended;
  }
  if (report) report->parentChanged = parentChanged + fromAnotherMedium;

  // The parent's ID counters as the read-back starts.
  const files::IdCounters parentIds = files::largerCounters(shared.idCounters, files::idsInUse(shared.folder));
  if (!shared.folder.ensureDeptFolder(deptName)) return writeFailed(parentDept);
  // By the names the copier meets on the medium (walkedPath): of two files
  // there differing only in case, only the one the lookup found is taken,
  // and one in another case than the file table's is taken all the same.
  // What the copy met is noted, so that a file it did not carry is named.
  QHash<QString, QString> walkedOf;  // by the accepted name
  for (const QString& name : accepted) walkedOf.insert(name, walkedPath(mediumDept, name));
  const QSet<QString> acceptedSet(walkedOf.cbegin(), walkedOf.cend());
  QSet<QString> carried;
  // The department's files are replaced all together or not at all, as by
  // the recovery: the copy is staged beside the data folder and moved into
  // place only when every file has copied. A link or a FIFO standing at a
  // file's place in the department folder stops it before anything moves.
  files::FolderCopyOptions options;
  options.filter = [&](const QString& rel, bool isFolder) {
    if (isFolder || rel.isEmpty() || !acceptedSet.contains(rel)) return false;
    carried.insert(rel);
    return true;
  };
  options.allOrNothing = true;
  options.purpose = files::FolderCopyOptions::Purpose::Import;
  options.stageBeside = shared.folder.dataRoot();
  // The child's stamp logs: the parent's log of each month takes the
  // child's presses and keeps its own (a 0:00 press reads as a press only
  // beside its log).
  const StampLogsJoined logs =
      joinedStampLogs(exchangeMonths(request.today, 3, 6), parentDept, mediumDept);
  options.extraFiles = logs.files;
  unreadable << logs.refused;
  const files::CopyResult copied = files::FolderCopier(mediumDept, parentDept, options).run(progress);
  if (copied.cancelled()) {
    dialogs.message(T::kImportCancelled, {}, Buttons::Ok, Icon::Warning);
    return ExchangeOutcome::Failed;
  }
  if (copied.noRoom) {
    dialogs.message(copyStoppedAtText(copied), {}, Buttons::Ok, Icon::Critical);
    return ExchangeOutcome::Failed;
  }
  if (!copied.ok()) {
    const QString file = QDir::toNativeSeparators(copied.failedPath) +
                         (copied.notAFile ? backuptexts::kFileNotAFile : QString());
    dialogs.message(T::kImportWriteFailed.arg(file) + QLatin1Char('\n') + T::kImportNothingReplaced, {}, Buttons::Ok,
                    Icon::Critical);
    return ExchangeOutcome::Failed;
  }
  // Every file meant to be taken came, or it is named, is not recorded as
  // taken and the read-back does not say it is done.
  QStringList notTaken;
  for (const QString& name : accepted)
    if (!carried.contains(walkedOf.value(name))) notTaken << name;
  for (const QString& name : notTaken) accepted.removeAll(name);
  if (report) {
    report->copied = accepted;
    report->unreadable = unreadable;
    report->leftOut = leftOut;
    report->stampLogs = logs.names;
  }
  if (!unreadable.isEmpty())
    dialogs.message(T::kUnreadableSkipped.arg(unreadable.join(QLatin1Char('\n'))), {}, Buttons::Ok, Icon::Warning);

  // The vouchers left on the medium that the parent does not hold: the
  // next export would remove them.
  QStringList vouchersLeft;
  if (!request.receiveVouchers) {
    for (const YearMonth& m : exchangeMonths(request.today, 3, 6)) {
      const QString name = files::monthFileName(QString(), m.year, m.month, QStringLiteral("u.dat"));
      const QFileInfo theirs(files::findFile(mediumDept, name));
      if (!theirs.isFile() || theirs.isSymLink()) continue;
      if (files::sameBytes(theirs.filePath(), files::findFile(parentDept, name))) continue;
      vouchersLeft << monthOfFile(name);
    }
    if (!vouchersLeft.isEmpty())
      dialogs.message(T::kVouchersNotTaken.arg(vouchersLeft.join(QLatin1Char('\n'))), {}, Buttons::Ok, Icon::Warning);
  }
  if (report) report->vouchersLeft = vouchersLeft;

  // What was taken, for the next export and the next read-back.
  files::ExchangeMark taken;
  taken.deptName = deptName;
  // The moment of a mark that is not believed is not followed later
  // either (the older-medium question).
  if (records.known()) taken.writtenAt = mediumMark->writtenAt;
  else if (lastRead) taken.writtenAt = lastRead->writtenAt;
  for (const QString& name : accepted) {
    // The copy read each file it put in place once; a file it did not
    // place is read here.
    const QString placed = QFileInfo(files::findFile(parentDept, name)).fileName();
    const QByteArray known = copied.placedSha256.value(placed);
    const QString hash = known.isEmpty() ? files::exchangeFileHash(files::findFile(parentDept, name))
                                         : QString::fromLatin1(known.toHex());
    if (!hash.isEmpty()) taken.files.push_back({name, hash});
  }
  // Which medium it came from (only a believed mark names one), and the
  // exports remembered so far.
  if (lastRead)
    for (const files::ExchangeFileHash& f : files::rememberedExports(*lastRead)) taken.files.push_back(f);
  if (records.known()) files::setReadBackSource(taken, *mediumMark);
  if (!files::writeReadBackMark(shared.folder, deptName, taken).ok)
    dialogs.message(T::kReadBackNotRecorded.arg(QDir::toNativeSeparators(
                        files::kReadBackMarkFile.path(shared.folder, deptName))),
                    {}, Buttons::Ok, Icon::Warning);

  // The ID counters: the larger of each pair. A medium file that ends early
  // leaves the parent's values for the counters it does not reach. The
  // parent's are those in memory, never below an ID its files use (read
  // before the copy: nothing is written for a read-back that fails).
  files::IdCounters fromMedium = parentIds;
  if (!files::readIdCounters(medium, fromMedium).ok()) {
    dialogs.message(T::kIdFileBroken);
    if (!files::writeIdCounters(shared.folder, parentIds).ok) return writeFailed(ttid);
  } else {
    QStringList refused;
    const files::IdCounters merged = mergeCounters(parentIds, fromMedium, &refused);
    if (!refused.isEmpty())
      dialogs.message(T::kCountersRefused.arg(refused.join(QLatin1Char('\n'))), {}, Buttons::Ok, Icon::Warning);
    if (!files::writeIdCounters(shared.folder, merged).ok) return writeFailed(ttid);
    shared.idCounters = merged;
    if (report) {
      report->refusedCounters = refused;
      report->countersMerged = true;
    }
  }

  if (!notTaken.isEmpty()) {
    dialogs.message(T::kImportNotTaken.arg(notTaken.join(QLatin1Char('\n'))), {}, Buttons::Ok, Icon::Critical);
    return ExchangeOutcome::Failed;
  }
  files::CopyResult shown;
  shown.skipped = leftOut;
  dialogs.message(copyDoneText(T::kImportDone, shown), T::kImportDoneTitle);
  return ExchangeOutcome::Done;
}

}  // namespace kotori::backup
