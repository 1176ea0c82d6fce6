#pragma once
// The pieces of the one file writer (writeBytes in files/io.h) that other
// writers of whole files share.
//
// Every file the program writes (data files, CSV exports, the transfer file)
// goes through writeBytes or writeBytesAt: a temporary file beside the
// target, every write checked, the file synced, renamed into place and its
// folder synced, so that a failed write leaves the previous file whole and
// any failure on the way (a full disk, a file size limit, a failed sync) is
// the write's failure. It replaces only a regular file at the path itself: a
// symbolic link, a folder, a FIFO or any other thing standing at the path is
// refused, and a link is never followed. The old file's permissions stay.
#include "files/io.h"

#include <QByteArray>
#include <QString>

namespace kotori::files {

// The file at exactly path (an export the user named), without looking for
// a name that differs only in case.
WriteResult writeBytesAt(const QString& path, const QByteArray& bytes);

// A fresh temporary file beside a target named name in dir, created
// exclusively with mode (under the umask); its path in tempPath. -1 with
// errno on failure.
int openTemporary(const QByteArray& dir, const QByteArray& name, unsigned mode, QByteArray& tempPath);
// fsync of a folder, so that the names in it are on the disk; false with
// errno on failure.
bool syncFolder(const QByteArray& dir);
// syncfs of the file system that holds the folder dir, so that every file
// written there is on the disk; false with errno on failure.
bool syncFileSystem(const QByteArray& dir);

// Whether two open files hold the same bytes: their sizes first, then their
// contents read from the start. False when either cannot be read.
bool sameBytes(int fdA, int fdB);
// The same for two regular files by their paths (links not followed).
bool sameBytes(const QString& a, const QString& b);

// A write past the file size limit (ulimit -f) then fails like a full disk
// instead of killing the program. Every program calls it at its start.
void ignoreFileSizeLimitSignal();

}  // namespace kotori::files
