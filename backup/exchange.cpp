#include "backup/exchange.h"

#include "files/childdept.h"
#include "files/kinds.h"
#include "files/replacement.h"
#include "masters/employeelist.h"
#include "ui/launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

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

const QStringList& deptMasterFileNames() {
  static const QStringList names{QStringLiteral("jpt.dat"),    QStringLiteral("kinmu.dat"), QStringLiteral("kyday.dat"),
                                 QStringLiteral("meibo.dat"),  QStringLiteral("simebi.dat"), QStringLiteral("jikan.dat"),
                                 QStringLiteral("mbun.dat"),   QStringLiteral("menud.dat"), QStringLiteral("kesan.dat")};
  return names;
}

const QStringList& exportRootFileNames() {
  static const QStringList names{QStringLiteral("GKitem.dat"), QStringLiteral("kkjikan.dat"),
                                 QStringLiteral("opt.dat"),    QStringLiteral("Sitem.dat"),
                                 QStringLiteral("misena.dat"), QStringLiteral("ttid.dat")};
  return names;
}

QStringList exportFileList(const QString& deptName, const QDate& today) {
  QStringList paths;
  const auto inDept = [&](const QString& name) { return deptName + QLatin1Char('/') + name; };
  for (const YearMonth& m : exchangeMonths(today, 1, 4))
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

bool isExportedFile(const QString& fileName) {
  static const QRegularExpression monthFile(
      QStringLiteral("^(?:(?:sif|mt|kkd)\\d{5,6}\\.dat|\\d{5,6}(?:\\.dat|\\.vbdat|u\\.dat|v\\.dat|vk\\.dat|kt\\.dat))$"),
      QRegularExpression::CaseInsensitiveOption);
  return monthFile.match(fileName).hasMatch() || deptMasterFileNames().contains(fileName, Qt::CaseInsensitive);
}

namespace {

// A mounted medium, or any folder that is there.
bool mediumReady(const QString& folder) {
  return QFileInfo(folder).isDir() && QStorageInfo(folder).isReady();
}

// Runs write until it succeeds; after each failure the medium message with
// OK (try again, perhaps on another disk) and Cancel (false).
bool writeOrRetry(ui::Dialogs& dialogs, const std::function<bool()>& write) {
  while (!write())
    if (dialogs.message(T::kMediumFull, {}, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return false;
  return true;
}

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
int indexedDeptOnMedium(const files::DeptList& depts, const files::DataFolder& medium, ui::Dialogs& dialogs) {
  files::DeptList mediumDepts;
  files::ChildDeptIndex index;
  if (!files::readDeptList(medium, mediumDepts).usable() ||
      !files::readChildDeptIndex(medium, mediumDepts, index).ok()) {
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

QSet<QString> lowered(const QStringList& names) {
  QSet<QString> set;
  for (const QString& n : names) set.insert(n.toLower());
  return set;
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

  if (request.newSubFolder.isEmpty() || QFileInfo::exists(target)) {
    if (dialogs.message(T::kFolderExists, T::kFolderExistsTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
      return ExchangeOutcome::Ended;
  } else if (!QDir().mkpath(target)) {
    dialogs.message(T::kFolderNotMade + QDir::toNativeSeparators(target));
    return ExchangeOutcome::Failed;
  }

  while (!mediumReady(target))
    if (dialogs.message(T::kExportNoDisk, {}, Buttons::OkCancel) != Answer::Ok) return ExchangeOutcome::Ended;

  const QString mediumRoot = medium.dataRoot();
  if (!writeOrRetry(dialogs, [&] { return QDir().mkpath(mediumRoot); })) return ExchangeOutcome::Failed;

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
  const QString mediumDept = medium.deptFolder(deptName);
  if (QFileInfo(mediumDept).isSymLink()) {
    // Emptying a link would empty whatever folder it names.
    dialogs.message(T::kMediumDeptIsLink.arg(QDir::toNativeSeparators(mediumDept)), {}, Buttons::Ok, Icon::Warning);
    return ExchangeOutcome::Ended;
  }
  if (!writeOrRetry(dialogs, [&] { return QDir().mkpath(mediumDept); })) return ExchangeOutcome::Failed;

  // Empty the medium's department folder of what an earlier export wrote
  // (older months included); anything else in it stays.
  const QFileInfoList old = QDir(mediumDept).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& f : old)
    if (isExportedFile(f.fileName())) QFile::remove(f.absoluteFilePath());

  if (!writeOrRetry(dialogs, [&] { return files::writeChildDeptIndex(medium, {std::int32_t(dept)}).ok; }))
    return ExchangeOutcome::Failed;

  // The copy: only the table's files, those the parent has.
  const QStringList wanted = exportFileList(deptName, request.today);
  const QSet<QString> wantedSet = lowered(wanted);
  const QString deptLower = deptName.toLower();
  files::FolderCopyOptions options;
  options.filter = [&](const QString& rel, bool isFolder) {
    return isFolder ? rel.toLower() == deptLower : wantedSet.contains(rel.toLower());
  };
  const files::FolderCopier copier(shared.folder.dataRoot(), mediumRoot, options);
  for (;;) {
    const files::CopyResult r = copier.run(progress);
    if (r.ok()) break;
    if (r.cancelled()) {
      dialogs.message(backuptexts::kCopyCancelled, {}, Buttons::Ok, Icon::Warning);
      return ExchangeOutcome::Failed;
    }
    const QString text = T::kMediumFull + QLatin1Char('\n') + copyStoppedAtText(r);
    if (dialogs.message(text, {}, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return ExchangeOutcome::Failed;
  }

  if (report) {
    report->mediumDataFolder = mediumRoot;
    report->deptIndex = dept;
    report->copied.clear();
    for (const QString& rel : wanted) {
      const int slash = rel.lastIndexOf(QLatin1Char('/'));
      const QString dir = slash < 0 ? shared.folder.dataRoot() : shared.folder.deptFolder(rel.left(slash));
      if (QFileInfo(files::findFile(dir, rel.mid(slash + 1))).isFile()) report->copied << rel;
    }
  }
  dialogs.message(T::kExportDone);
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

  while (!mediumReady(request.chosenFolder))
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
  const int dept = indexedDeptOnMedium(shared.depts, medium, dialogs);
  if (dept < 0) return ExchangeOutcome::Ended;
  const QString deptName = shared.depts.names[dept];
  if (dialogs.message(T::kImportQuestion.arg(deptName), {}, Buttons::YesNo) != Answer::Yes)
    return ExchangeOutcome::Ended;
  if (report) report->deptIndex = dept;

  const auto writeFailed = [&](const QString& path) {
    dialogs.message(T::kImportWriteFailed.arg(QDir::toNativeSeparators(path)), {}, Buttons::Ok, Icon::Critical);
    return ExchangeOutcome::Failed;
  };
  const QString ttid = shared.folder.rootFile(QStringLiteral("ttid.dat"));
  if (!files::writeIdCounters(shared.folder, shared.idCounters).ok) return writeFailed(ttid);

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
  if (!shared.folder.ensureDeptFolder(deptName)) return writeFailed(parentDept);
  const QSet<QString> acceptedSet = lowered(accepted);
  // The department's files are replaced all together or not at all, as by
  // the recovery: the copy is staged beside the data folder and moved into
  // place only when every file has copied. A link or a FIFO standing at a
  // file's place in the department folder stops it before anything moves.
  files::FolderCopyOptions options;
  options.filter = [&](const QString& rel, bool isFolder) { return !isFolder && acceptedSet.contains(rel.toLower()); };
  options.allOrNothing = true;
  options.purpose = files::FolderCopyOptions::Purpose::Import;
  options.stageBeside = shared.folder.dataRoot();
  const files::CopyResult copied = files::FolderCopier(mediumDept, parentDept, options).run(progress);
  if (copied.cancelled()) {
    dialogs.message(T::kImportCancelled, {}, Buttons::Ok, Icon::Warning);
    return ExchangeOutcome::Failed;
  }
  if (!copied.ok()) {
    const QString file = QDir::toNativeSeparators(copied.failedPath) +
                         (copied.notAFile ? backuptexts::kFileNotAFile : QString());
    dialogs.message(T::kImportWriteFailed.arg(file) + QLatin1Char('\n') + T::kImportNothingReplaced, {}, Buttons::Ok,
                    Icon::Critical);
    return ExchangeOutcome::Failed;
  }
  if (report) {
    report->copied = accepted;
    report->unreadable = unreadable;
    report->leftOut = leftOut;
  }
  if (!unreadable.isEmpty())
    dialogs.message(T::kUnreadableSkipped.arg(unreadable.join(QLatin1Char('\n'))), {}, Buttons::Ok, Icon::Warning);

  // The ID counters: the larger of each pair. A medium file that ends early
  // leaves the parent's values for the counters it does not reach.
  files::IdCounters fromMedium = shared.idCounters;
  files::IdCounters fromParent = shared.idCounters;
  if (!files::readIdCounters(medium, fromMedium).ok() || !files::readIdCounters(shared.folder, fromParent).ok()) {
    dialogs.message(T::kIdFileBroken);
  } else {
    QStringList refused;
    const files::IdCounters merged = mergeCounters(fromParent, fromMedium, &refused);
    if (!refused.isEmpty())
      dialogs.message(T::kCountersRefused.arg(refused.join(QLatin1Char('\n'))), {}, Buttons::Ok, Icon::Warning);
    if (!files::writeIdCounters(shared.folder, merged).ok) return writeFailed(ttid);
    shared.idCounters = merged;
    if (report) {
      report->refusedCounters = refused;
      report->countersMerged = true;
    }
  }

  files::CopyResult shown;
  shown.skipped = leftOut;
  dialogs.message(copyDoneText(T::kImportDone, shown), T::kImportDoneTitle);
  return ExchangeOutcome::Done;
}

}  // namespace kotori::backup
