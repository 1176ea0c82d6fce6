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

// Whether a folder holds any file (at any depth); a folder that cannot be
// read counts as holding one.
bool holdsAnyFile(const QString& folder) {
  QDir d(folder);
  if (!d.isReadable()) return true;
  for (const QFileInfo& f : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (f.isDir() && !f.isSymLink()) {
      if (holdsAnyFile(f.filePath())) return true;
    } else {
      return true;
    }
  }
  return false;
}

// The recovery's stage folders beside the data folder (its real place, links
// resolved, as the recovery makes them there).
void sweepStages(const QString& dataRoot, LeftoverSweep& out) {
  const QString real = QFileInfo(dataRoot).canonicalFilePath();
  if (real.isEmpty()) return;
  const QFileInfo info(real);
  const QRegularExpression stage(QStringLiteral("^\\.%1\\.kotori-(new|old)-[A-Za-z0-9]{6}$")
                                     .arg(QRegularExpression::escape(info.fileName())));
  const QDir parent(info.absolutePath());
  for (const QFileInfo& f : parent.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QRegularExpressionMatch m = stage.match(f.fileName());
    if (!m.hasMatch() || f.isSymLink()) continue;
    if (m.captured(1) == QLatin1String("new")) {
      // A copy of a backup that is still on its medium.
      if (QDir(f.filePath()).removeRecursively()) ++out.removed;
    } else if (!holdsAnyFile(f.filePath())) {
      if (QDir(f.filePath()).removeRecursively()) ++out.removed;
    } else {
      out.kept << f.filePath();
    }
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
