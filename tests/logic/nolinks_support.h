#pragma once
// A file system of USB sticks and SD cards (FAT32, exFAT) in place of the
// folder copier's file operations while an object lives: no hard link can
// be made (EPERM), and a file's inode number is where its name stands, so
// it changes with every rename. A test may also set the room free on it.
#include "files/fileops.h"

#include <QByteArray>

#include <cerrno>
#include <functional>
#include <string>

#include <sys/stat.h>

namespace kotori::testing {

class NoLinks : public files::FileOps {
 public:
  NoLinks() { files::setFileOps(this); }
  ~NoLinks() override { files::setFileOps(nullptr); }
  NoLinks(const NoLinks&) = delete;
  NoLinks& operator=(const NoLinks&) = delete;

  int link(const char*, const char*) override {
    ++linksRefused;
    errno = EPERM;
    return -1;
  }
  int lstat(const char* path, struct stat* st) override {
    const int r = ::lstat(path, st);
    if (r == 0) st->st_ino = ino_t(std::hash<std::string>{}(path) ^ (std::size_t(st->st_ino) << 20)) | 1;
    return r;
  }
  bool keepsInodes(const char*) override { return false; }
  bool room(const char* path, qint64& free, qint64& block) override {
    if (freeRoom < 0) return FileOps::room(path, free, block);
    free = freeRoom;
    block = 4096;
    return true;
  }

  qint64 freeRoom = -1;  // the system's when negative
  int linksRefused = 0;
};

}  // namespace kotori::testing
