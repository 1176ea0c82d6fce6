#include "files/io.h"

#include "files/writer.h"

#include <cstring>

#include "files/childdept.h"
#include "files/datafolder.h"
#include "files/folderlisting.h"
#include "files/prefault.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <vector>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kotori::files {

ReadResult readBytes(const QString& path, QByteArray& bytes) {
  if (path.isEmpty()) return ReadResult::failed(QStringLiteral("no path"));
  QFileInfo info(path);
  QString actual = path;
  if (!info.exists()) actual = findFile(info.absolutePath(), info.fileName());
  QFile f(actual);
  if (!f.exists()) return ReadResult::missing();
  if (!QFileInfo(actual).isFile()) return ReadResult::failed(QStringLiteral("not a file"));
  if (!f.open(QIODevice::ReadOnly)) return ReadResult::failed(f.errorString());
  // Read into a buffer of the file's size whose pages are taken at once,
  // then on to the end (a file that grew since its size was asked).
  const qint64 size = f.size();
  if (size <= 0 || size >= qint64{1} << 31) {
    bytes = f.readAll();
  } else {
    bytes = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
    prefault(bytes.data(), static_cast<std::size_t>(bytes.size()));
    qsizetype got = 0;
    while (got < bytes.size()) {
      const qint64 n = f.read(bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<qsizetype>(n);
    }
    if (got < bytes.size()) bytes.truncate(got);  // the file shrank while it was read
    else bytes += f.readAll();                    // nothing, unless it grew
  }
  if (f.error() != QFileDevice::NoError) return ReadResult::failed(f.errorString());
  return {};
}

namespace {

// Whether the file at path holds exactly bytes. Compared piece by piece, so
// that a large file is not held in memory twice.
bool holdsBytes(const QString& path, const QByteArray& bytes) {
  QFile old(path);
  if (!old.open(QIODevice::ReadOnly)) return false;
  char piece[64 * 1024];
  qsizetype at = 0;
  for (;;) {
    const qint64 n = old.read(piece, sizeof piece);
    if (n < 0) return false;
    if (n == 0) return at == bytes.size();
    if (at + n > bytes.size() || std::memcmp(piece, bytes.constData() + at, static_cast<std::size_t>(n)) != 0)
      return false;
    at += n;
  }
}

WriteResult failure(const QString& path, const char* what, int err) {
  return {false, QStringLiteral("%1: %2: %3").arg(path, QLatin1String(what), QString::fromLocal8Bit(std::strerror(err)))};
}

}  // namespace

int openTemporary(const QByteArray& dir, const QByteArray& name, unsigned mode, QByteArray& tempPath) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  const QByteArray stem = '.' + name.left(180) + ".kotori-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    QByteArray candidate = stem;
    for (int i = 0; i < 8; ++i) candidate += kLetters[QRandomGenerator::global()->bounded(36)];
    tempPath = dir.endsWith('/') ? dir + candidate : dir + '/' + candidate;
    const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool syncFolder(const QByteArray& dir) {
  const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

bool syncFileSystem(const QByteArray& dir) {
  const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::syncfs(fd) == 0;
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

bool sameBytes(int fdA, int fdB) {
  struct stat a {}, b {};
  if (::fstat(fdA, &a) != 0 || ::fstat(fdB, &b) != 0) return false;
  if (!S_ISREG(a.st_mode) || !S_ISREG(b.st_mode) || a.st_size != b.st_size) return false;
  constexpr std::size_t kPiece = 64 * 1024;
  std::vector<char> pieceA(kPiece), pieceB(kPiece);
  // Read on to the end of either, whatever the sizes said: a file that grew
  // or shrank since differs.
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fdA, pieceA.data(), kPiece, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    ssize_t got = 0;
    while (got < n) {
      const ssize_t m = ::pread(fdB, pieceB.data() + got, std::size_t(n - got), at + got);
      if (m < 0 && errno == EINTR) continue;
      if (m <= 0) return false;
      got += m;
    }
    if (n == 0) {
      char extra;
      ssize_t m;
      do m = ::pread(fdB, &extra, 1, at);
      while (m < 0 && errno == EINTR);
      return m == 0;
    }
    if (std::memcmp(pieceA.data(), pieceB.data(), std::size_t(n)) != 0) return false;
    at += n;
  }
}

bool sameBytes(const QString& a, const QString& b) {
  const int fdA = ::open(QFile::encodeName(a).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fdA < 0) return false;
  const int fdB = ::open(QFile::encodeName(b).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  const bool same = fdB >= 0 && sameBytes(fdA, fdB);
  if (fdB >= 0) ::close(fdB);
  ::close(fdA);
  return same;
}

void ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

WriteResult writeBytes(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return {false, QStringLiteral("no path")};
  // Write over the file of another case when one exists, so that a folder
  // copied from Windows keeps one file of each name.
  QFileInfo info(path);
  const QString target = info.exists() || info.isSymLink() ? path : findFile(info.absolutePath(), info.fileName());
  if (isFenced(path)) {
    // Another department's file that already holds these bytes is left as
    // it is, and nothing needed writing.
    const QFileInfo at(target);
    if (at.isFile() && !at.isSymLink() && at.size() == bytes.size() && holdsBytes(target, bytes)) return {};
    return {false, QStringLiteral("%1 lies in another department's folder").arg(path)};
  }
  return writeBytesAt(target, bytes);
}

WriteResult writeBytesAt(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return {false, QStringLiteral("no path")};
  const QByteArray target = QFile::encodeName(path);
  struct stat old {};
  const bool exists = ::lstat(target.constData(), &old) == 0;
  if (!exists && errno != ENOENT) return failure(path, "stat", errno);
  if (exists) {
    // Only a regular file is ever replaced: a link (whatever it points to),
    // a folder, a FIFO or a device standing at the path stays as it is.
    if (S_ISLNK(old.st_mode)) return {false, QStringLiteral("%1 is a symbolic link").arg(path)};
    if (!S_ISREG(old.st_mode)) return {false, QStringLiteral("%1 is not a regular file").arg(path)};
    // Nothing changed: the file keeps its bytes and its modification time,
    // and the save succeeds, in a folder that refuses writes too.
    if (old.st_size == bytes.size() && holdsBytes(path, bytes)) return {};
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.constData(), W_OK) != 0)
      return {false, QStringLiteral("%1 is write-protected").arg(path)};
  }

  const QFileInfo info(path);
  const QByteArray dir = QFile::encodeName(info.absolutePath());
  QByteArray temp;
  const int fd = openTemporary(dir, QFile::encodeName(info.fileName()), 0666, temp);
  if (fd < 0) return failure(path, "create", errno);
  const auto abandon = [&](const char* what, int err) {
    ::close(fd);
    ::unlink(temp.constData());
    return failure(path, what, err);
  };
  // The old file's permissions stay (the new one is made under the umask).
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) return abandon("permissions", errno);
  // Every write is checked, the last one too: a disk that fills up, or a
  // file size limit, shows as a short write or an error here.
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("write", errno);
    }
    if (n == 0) return abandon("write", ENOSPC);
    done += n;
  }
  if (::fsync(fd) != 0) return abandon("write", errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    return failure(path, "write", err);
  }
  if (::rename(temp.constData(), target.constData()) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    return failure(path, "replace", err);
  }
  if (!exists) forgetFolderListings();
  // The new name is on the disk only when its folder is: until then a power
  // loss may bring back the old file.
  return syncFolder(dir) ? WriteResult{} : failure(path, "sync folder", errno);
}

}  // namespace kotori::files
