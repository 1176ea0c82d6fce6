#include "files/leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kotori::files {

namespace {

// How deep the sweep goes below a root: the data folder holds department
// folders and data/sift/csv, never more than a few levels.
constexpr int kSweepDepth = 6;

// The claims of this process: one open folder per data folder, held until
// the process ends.
QMutex claimsLock;
QHash<QString, int>& claims() {
  static QHash<QString, int> held;
  return held;
}

// What taking a data folder alone found.
enum class Alone { Taken, Held, NoLocks };

bool& locksMissing() {
  static bool missing = false;
  return missing;
}

// Takes the folder's lock alone. A program holds it alone for its whole run:
// then the folder is held at once. Writers share it for a moment: they are
// waited for a few seconds.
Alone takeAlone(int fd) {
  if (locksMissing()) return Alone::NoLocks;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Alone::Taken;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Alone::NoLocks;
    // Shared by writers only when this process can share it too.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return Alone::Held;
      if (errno != EINTR) return Alone::NoLocks;
    }
    ::flock(fd, LOCK_UN);
    QThread::msleep(50);
  }
  return Alone::Held;
}

int openFolder(const QString& root) {
  return ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Removes the writer's temporaries below dir (regular files only; folders
// that are links are not entered).
void sweepTemporaries(const QByteArray& dir, int depth, LeftoverSweep& out) {
  DIR* d = ::opendir(dir.constData());
  if (!d) return;
  std::vector<QByteArray> names;
  while (dirent* de = ::readdir(d))
    if (std::strcmp(de->d_name, ".") != 0 && std::strcmp(de->d_name, "..") != 0) names.emplace_back(de->d_name);
  ::closedir(d);
  for (const QByteArray& name : names) {
    const QByteArray path = dir + '/' + name;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (depth > 0) sweepTemporaries(path, depth - 1, out);
    } else if (S_ISREG(st.st_mode) && isWriterTemporaryName(QFile::decodeName(name))) {
      if (::unlink(path.constData()) == 0) ++out.removed;
    }
  }
}

// The recovery's stage folders beside the data folder (its real place, links
// resolved, as the recovery makes them there).
void sweepStages(const QString& dataRoot, int& removed) {
  const QString real = QFileInfo(dataRoot).canonicalFilePath();
  if (real.isEmpty()) return;
  const QFileInfo info(real);
  const QString name = QRegularExpression::escape(info.fileName());
  const QRegularExpression stage(QStringLiteral("^\\.%1\\.kotori-(new|old)-[A-Za-z0-9]{6}$").arg(name));
  // The one writer's temporary of a record it was writing.
  const QRegularExpression record(QStringLiteral("^\\.\\.%1\\.kotori-replace\\.kotori-[a-z0-9]{8}$").arg(name));
  const QDir parent(info.absolutePath());
  // A record set aside because it could not be followed keeps the folders
  // it may name until it is looked at and removed.
  const bool refusedRecord =
      !parent.entryList({QStringLiteral(".%1.kotori-replace.refused-*").arg(info.fileName())},
                        QDir::AllEntries | QDir::Hidden | QDir::System)
           .isEmpty();
  for (const QFileInfo& f : parent.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (f.isSymLink()) continue;
    // A stage is a copy of a backup still on its medium; with no record
    // left, a folder of replaced files holds only what a finished replace
    // (or one that never moved a file) no longer needs.
    if ((f.isDir() && !refusedRecord && stage.match(f.fileName()).hasMatch()) || (f.isFile() && record.match(f.fileName()).hasMatch()))
      if (f.isDir() ? QDir(f.filePath()).removeRecursively() : QFile::remove(f.filePath())) ++removed;
  }
}

}  // namespace

bool isWriterTemporaryName(const QString& fileName) {
  static const QRegularExpression temporary(QStringLiteral("^\\..+\\.kotori-[a-z0-9]{8}$"));
  return temporary.match(fileName).hasMatch();
}

LeftoverSweep claimDataFolder(const DataFolder& folder, bool sweep) {
  LeftoverSweep out;
  const QString root = QFileInfo(folder.dataRoot()).canonicalFilePath();
  if (root.isEmpty()) return out;
  QMutexLocker locker(&claimsLock);
  int fd = claims().value(root, -1);
  if (fd < 0) {
    fd = openFolder(root);
    if (fd < 0) return out;
    switch (takeAlone(fd)) {
      case Alone::Taken:
        break;
      case Alone::Held:
        ::close(fd);
        out.inUse = true;
        return out;
      case Alone::NoLocks:
        ::close(fd);
        out.noLocks = true;
        // Nobody can be seen working here; a folder left half replaced or
        // half renamed is still made whole before anything reads it.
        if (sweep) out.repair = mendFolder(root, false);
        return out;
    }
    claims().insert(root, fd);
  }
  out.claimed = true;
  // Alone on the folder: nobody's temporary is in use.
  if (sweep) {
    out.swept = true;
    sweepTemporaries(QFile::encodeName(root), kSweepDepth, out);
    sweepTemporaries(QFile::encodeName(folder.backupRoot()), kSweepDepth, out);
    // The data folder whole again before anything reads it; a record that
    // cannot be ended keeps the folders it names.
    out.repair = mendFolder(root, true, &out.removed);
  }
  return out;
}

namespace {

std::function<void(StartLook)>& startHold() {
  static std::function<void(StartLook)> hold;
  return hold;
}

void holdAt(StartLook look) {
  if (const auto& hold = startHold()) hold(look);
}

// The nearest folder of path that exists, path itself first.
QString nearestExisting(const QString& path) {
  QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  while (!QFileInfo(at).isDir()) {
    const QString up = QFileInfo(at).absolutePath();
    if (up == at) break;
    at = up;
  }
  return at;
}

// The base claimed alone for as long as it lives; a start that holds it a
// moment (to make and claim its data folder) is waited for a few seconds.
// Where the base does not stand yet the claim is on the nearest folder
// above it; once the base is made, holdBaseItself claims the base as well,
// so that a start coming later, which finds the base standing and claims
// it alone, still waits for the one making the data folder in it. Claims
// are taken from the outer folder inwards, never the other way.
class BaseClaim {
 public:
  explicit BaseClaim(const QString& base) : base_(base) { hold(nearestExisting(base)); }
  ~BaseClaim() {
    for (const int fd : fds_) ::close(fd);  // the lock goes with the open folder
  }
  BaseClaim(const BaseClaim&) = delete;
  BaseClaim& operator=(const BaseClaim&) = delete;

  // Makes the base's folders where they do not stand yet and claims the
  // base itself, when the claim so far is on a folder above it.
  void holdBaseItself() {
    if (!QFileInfo(base_).isDir() && !QDir().mkpath(base_)) return;
    const QString own = QFileInfo(base_).canonicalFilePath();
    if (!own.isEmpty() && own != QFileInfo(held_).canonicalFilePath()) hold(base_);
  }

 private:
  void hold(const QString& path) {
    const int fd = openFolder(path);
    if (fd < 0) return;
    fds_.push_back(fd);
    held_ = path;
    if (locksMissing()) return;
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      QThread::msleep(50);
    }
  }

  QString base_, held_;
  std::vector<int> fds_;
};

// A claim that says what the start does: go on, or end on a folder in use.
bool settled(const LeftoverSweep& s) { return s.mayGoOn() || s.inUse; }

}  // namespace

LeftoverSweep claimDataFolderAtStart(const DataFolder& folder, bool* createdRoot) {
  if (createdRoot) *createdRoot = false;
  holdAt(StartLook::FirstClaim);
  LeftoverSweep out = claimDataFolder(folder, true);
  if (settled(out)) return out;
  // No folder to claim a moment ago, or one that could not be opened. That
  // nobody held it then is no claim: whatever stands now is claimed before
  // anything else is done with it.
  holdAt(StartLook::FolderExists);
  const bool stood = folder.dataRootExists();
  holdAt(StartLook::BaseClaim);
  // Another first start that is making the folder holds the base until it
  // has claimed the folder: once the base is ours, a folder made meanwhile
  // is found in use below, and one not yet made is made here alone.
  BaseClaim base(folder.base());
  if (!stood) {
    holdAt(StartLook::TreeMaking);
    base.holdBaseItself();
    if (!folder.dataRootExists() && !folder.ensureTree(createdRoot)) {
      out.unmade = true;
      return out;
    }
  }
  out = claimDataFolder(folder, true);
  // Gone again before it could be claimed: nothing stands to go on with.
  if (!settled(out) && !folder.dataRootExists()) out.unmade = true;
  return out;
}

void setStartHoldForTests(std::function<void(StartLook)> hold) { startHold() = std::move(hold); }

ReplaceRepair finishReplaceAndClearStages(const QString& dataRoot, int* removed) {
  const ReplaceRepair repair = finishInterruptedReplace(dataRoot);
  int count = 0;
  if (repair.outcome != ReplaceRepair::Outcome::Failed && repair.outcome != ReplaceRepair::Outcome::Refused)
    sweepStages(dataRoot, count);
  if (removed) *removed += count;
  return repair;
}

ReplaceRepair mendFolder(const QString& dataRoot, bool held, int* removed) {
  // A department folder a rename in another case left under its temporary
  // name is back under its own first: the replace's record names it so.
  putBackCutRenames(dataRoot);
  return held ? finishReplaceAndClearStages(dataRoot, removed) : finishInterruptedReplace(dataRoot);
}

void setLocksMissingForTests(bool missing) { locksMissing() = missing; }

WriteClaim::WriteClaim(const DataFolder& folder) : root_(folder.dataRoot()) {
  const QString root = QFileInfo(root_).canonicalFilePath();
  if (root.isEmpty()) {
    absent_ = true;
    return;
  }
  if (locksMissing()) {
    noLocks_ = true;
    return;
  }
  fd_ = openFolder(root);
  if (fd_ < 0) {
    // Standing but not to be opened: nobody's claim can be seen, none taken.
    refused_ = true;
    return;
  }
  for (;;) {
    if (::flock(fd_, LOCK_SH | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    // A program holds it alone, or the file system keeps no locks.
    if (errno == EWOULDBLOCK) refused_ = inUse_ = true;
    else noLocks_ = true;
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

WriteClaim::~WriteClaim() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kotori::files
