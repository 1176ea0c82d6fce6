#pragma once
// Every data file kind the program knows, for the data checker
// (kotori-data dump / check / roundtrip). Each file module offers a kind made
// with makeKind() from its layout; allKinds() lists them.
#include "files/layout.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <functional>
#include <optional>
#include <vector>

namespace kotori::files {

struct FileKind {
  enum class Place { Root, Department };
  QString name;         // the reader's short name: "ttid", "misena", "meibo", "sif", ...
  QString description;  // one line, for the checker's help
  Place place = Place::Root;
  QRegularExpression fileName;  // matches the file names of this kind (case-insensitive)

  // Parse bytes; the dump is the file's values by field name.
  std::function<ReadResult(const QByteArray&, QJsonObject*)> dump;
  // Parse bytes and write them again from what was read.
  std::function<ReadResult(const QByteArray&, QByteArray*)> rewrite;
};

template <class R>
FileKind makeKind(QString name, QString description, FileKind::Place place, const QString& namePattern,
                  std::function<const Layout<R>&()> layout) {
  FileKind k;
  k.name = std::move(name);
  k.description = std::move(description);
  k.place = place;
  k.fileName = QRegularExpression(QLatin1Char('^') + namePattern + QLatin1Char('$'),
                                  QRegularExpression::CaseInsensitiveOption);
  k.dump = [layout](const QByteArray& bytes, QJsonObject* out) {
    R value{};
    ReadResult r = layout().read(bytes, value);
    if (r.ok() && out) *out = layout().dump(value);
    return r;
  };
  k.rewrite = [layout](const QByteArray& bytes, QByteArray* out) {
    R value{};
    ReadResult r = layout().read(bytes, value);
    if (r.ok() && out) *out = layout().write(value);
    return r;
  };
  return k;
}

const std::vector<FileKind>& allKinds();
// Each area adds its own kinds (files/kinds_<area>.cpp).
void addWorkRuleKinds(std::vector<FileKind>& kinds);
void addStaffKinds(std::vector<FileKind>& kinds);
void addTimeClockKinds(std::vector<FileKind>& kinds);
void addPayKinds(std::vector<FileKind>& kinds);
const FileKind* findKind(const QString& name);
// The kind of a file found at place, by its name.
const FileKind* kindOfFile(const QString& fileName, FileKind::Place place);

}  // namespace kotori::files
