#include "files/io.h"

#include <cstring>

#include "files/childdept.h"
#include "files/datafolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
  bytes = f.readAll();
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

}  // namespace

WriteResult writeBytes(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return {false, QStringLiteral("no path")};
  if (isFenced(path)) return {false, QStringLiteral("%1 lies in another department's folder").arg(path)};
  // Write over the file of another case when one exists, so that a folder
  // copied from Windows keeps one file of each name.
  QFileInfo info(path);
  const QString target = info.exists() ? path : findFile(info.absolutePath(), info.fileName());
  const QFileInfo existing(target);
  if (existing.exists() || existing.isSymLink()) {
    // Only a data file is ever replaced: a folder, a FIFO, a device or a
    // dangling link standing at the path stays as it is.
    if (!existing.isFile()) return {false, QStringLiteral("%1 is not a regular file").arg(target)};
    // Nothing changed: the file keeps its bytes and its modification time.
    if (existing.size() == bytes.size() && holdsBytes(target, bytes)) return {};
  }
  QSaveFile f(target);
  if (!f.open(QIODevice::WriteOnly)) return {false, f.errorString()};
  // The bytes go out in flush(): a disk that fills up (or a file size limit)
  // shows there. commit() does not notice such a short write and would put
  // the cut file in place of the old one.
  if (f.write(bytes) != bytes.size() || !f.flush()) {
    const QString why = f.errorString();
    f.cancelWriting();
    return {false, why};
  }
  if (!f.commit()) return {false, f.errorString()};
  return {};
}

}  // namespace kotori::files
