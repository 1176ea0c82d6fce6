#pragma once
// The file operations of the one folder copier (files/foldercopy.h): its
// copy, the moves of an all-or-nothing replace and the repair of one cut
// short all go through them, so that a test can stand for the file systems
// of USB sticks and SD cards (FAT32, exFAT: no hard links, inode numbers
// that do not stay with a file) without mounting one.
//
// Each call answers as the system call of its name: 0, or -1 with errno.
#include <QByteArray>

#include <sys/stat.h>
#include <sys/types.h>

namespace kotori::files {

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int link(const char* from, const char* to);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int lstat(const char* path, struct stat* st);
  // The folder and its missing parents; false with errno on failure.
  virtual bool mkpath(const QByteArray& dir);
  // fsync of a folder (files/writer.h syncFolder).
  virtual bool syncFolder(const QByteArray& dir);
  // Whether the file system that holds path keeps a file's inode number
  // across a rename and from one mount to the next. FAT32 and exFAT (and a
  // file system in user space, which may number files as it likes) do not.
  virtual bool keepsInodes(const char* path);
  // The room free for this user on the file system that holds path, and
  // the size of its blocks, in bytes; false when the system cannot tell.
  virtual bool room(const char* path, qint64& free, qint64& block);
};

// The operations in use: the system's, unless a test set others.
FileOps& fileOps();
// For tests: ops in place of the system's (nullptr: the system's again).
// The caller keeps ops alive while it is set.
void setFileOps(FileOps* ops);

// Whether a link that failed with err failed because the file system (or
// the medium's driver) makes no hard links there, so that the old file is
// kept aside by a rename instead.
bool linkRefused(int err);

}  // namespace kotori::files
