#pragma once
// Reading and writing whole data files through their layouts.
//
// writeBytes is the program's one file writer; data files, CSV exports and
// the transfer file all go through it (or through writeBytesAt of
// files/writer.h, the same writer for a path the user named exactly). It
// writes a temporary file beside the target, checks every write, syncs the
// file, renames it into place and syncs the folder, so that a failed write
// (a full disk, a file size limit, a failed sync) leaves the previous file
// whole and is reported as the write's failure. It replaces only a regular
// file at the path itself: a missing target is created; a symbolic link
// (never followed), a folder, a FIFO or any other thing standing at the path
// is refused, and so is a write-protected file. The old file's permissions
// stay. When the file already holds exactly the bytes to be written nothing
// is written, so that its modification time stays. writeBytes also writes
// over a file whose name differs only in case (a folder copied from
// Windows keeps one file of each name) and, on a child machine, refuses a
// path inside another department's folder (files/childdept.h).
#include "files/layout.h"

#include <QByteArray>
#include <QString>

namespace kotori::files {

struct WriteResult {
  bool ok = true;
  QString message;  // why it failed (developer text)
  explicit operator bool() const { return ok; }
};

// Whole-file bytes; Missing when the file does not exist, Failed when it
// cannot be read.
ReadResult readBytes(const QString& path, QByteArray& bytes);
WriteResult writeBytes(const QString& path, const QByteArray& bytes);

template <class R>
ReadResult readFile(const QString& path, const Layout<R>& layout, R& target) {
  QByteArray bytes;
  ReadResult r = readBytes(path, bytes);
  if (!r.ok()) {
    if (layout.empties()) target = R{};
    return r;
  }
  return layout.read(bytes, target);
}

template <class R>
WriteResult writeFile(const QString& path, const Layout<R>& layout, const R& source) {
  return writeBytes(path, layout.write(source));
}

}  // namespace kotori::files
