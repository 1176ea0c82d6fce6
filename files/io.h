#pragma once
// Reading and writing whole data files through their layouts.
//
// A writer writes a temporary file beside the target and renames it into
// place, so a failed write leaves the previous file whole. It replaces only a
// regular file (a missing target is created; a folder, FIFO or other thing
// standing at the path is refused), and it writes nothing when the file
// already holds exactly the bytes to be written, so that its modification
// time stays.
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
