/*
 * Forwards file operations to the system and sorts file systems and link errors for the folder
 * copier. Callers go through fileOps(), which looks up the substitute from setFileOps at each
 * call, so a change takes effect with the next one.
 */
#include "files/fileops.h"

#include "files/writer.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kotori::files {

int FileOps::link(const char* from, const char* to) { return ::link(from, to); }
int FileOps::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOps::unlink(const char* path) { return ::unlink(path); }
int FileOps::lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
bool FileOps::mkpath(const QByteArray& dir) { return QDir().mkpath(QFile::decodeName(dir)); }
// The qualified name reaches the free function; unqualified, the member would call itself.
bool FileOps::syncFolder(const QByteArray& dir) { return files::syncFolder(dir); }

bool FileOps::keepsInodes(const char* path) {
  struct statfs fs {};
  if (::statfs(path, &fs) != 0) return true;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x4d44UL:      // FAT12/16/32 (vfat, msdos)
    case 0x2011BAB0UL:  // exFAT
    case 0x65735546UL:  // FUSE (exfat-fuse, ntfs-3g, network file systems)
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
      return false;
    default:
      return true;
  }
}

bool FileOps::room(const char* path, qint64& free, qint64& block) {
  struct statvfs fs {};
  // A zero block size is refused because Copy::checkRoom divides by it.
  if (::statvfs(path, &fs) != 0 || fs.f_frsize == 0) return false;
  free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
  block = qint64(fs.f_frsize);
  return true;
}

namespace {
FileOps*& current() {
  static FileOps* ops = nullptr;
  return ops;
}
}  // namespace

FileOps& fileOps() {
  static FileOps system;
  FileOps* ops = current();
  return ops ? *ops : system;
}

void setFileOps(FileOps* ops) { current() = ops; }

// After a refused link the copier renames the old file aside; another error, such as ENOSPC, ends
// the replace instead.
bool linkRefused(int err) {
  // ENOTSUP is EOPNOTSUPP on Linux.
  return err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK;
}

}  // namespace kotori::files
