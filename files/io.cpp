#include "files/io.h"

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

WriteResult writeBytes(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return {false, QStringLiteral("no path")};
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
    if (existing.size() == bytes.size()) {
      QFile old(target);
      if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes && old.error() == QFileDevice::NoError) return {};
    }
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
