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

// Takes the folder's lock alone. A program holds it alone for its whole run:
// then the folder is held at once. Writers share it for a moment: they are
// waited for a few seconds.
Alone takeAlone(int fd) {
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
void sweepStages(const QString& dataRoot, LeftoverSweep& out) {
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
      if (f.isDir() ? QDir(f.filePath()).removeRecursively() : QFile::remove(f.filePath())) ++out.removed;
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
    out.repair = finishInterruptedReplace(root);
    if (out.repair.outcome != ReplaceRepair::Outcome::Failed && out.repair.outcome != ReplaceRepair::Outcome::Refused)
      sweepStages(root, out);
  }
  return out;
}

WriteClaim::WriteClaim(const DataFolder& folder) : root_(folder.dataRoot()) {
  const QString root = QFileInfo(root_).canonicalFilePath();
  if (root.isEmpty()) return;
  fd_ = openFolder(root);
  if (fd_ < 0) return;
  for (;;) {
    if (::flock(fd_, LOCK_SH | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    // A program holds it alone, or the file system keeps no locks.
    refused_ = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

WriteClaim::~WriteClaim() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kotori::files
