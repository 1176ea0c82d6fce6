#pragma once
// Every data file kind the program knows, for the data checker
// (kotori-data dump / check / roundtrip). Each file module describes its file
// once (files/filekind.h, DataFile) and its area's list adds that
// description's kind(); allKinds() lists them.
#include "files/layout.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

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
  // Parse bytes, once, as the checker reads them; warnings (when given) gets
  // one line for each thing a file that reads holds and the program passes over.
  std::function<ReadResult(const QByteArray&, QStringList*)> check;
  // Parse bytes and write them again from what was read.
  std::function<ReadResult(const QByteArray&, QByteArray*)> rewrite;
};

const std::vector<FileKind>& allKinds();
// Each area adds its own kinds (files/kinds_<area>.cpp).
void addWorkRuleKinds(std::vector<FileKind>& kinds);
void addStaffKinds(std::vector<FileKind>& kinds);
void addTimeClockKinds(std::vector<FileKind>& kinds);
void addPayKinds(std::vector<FileKind>& kinds);
void addStoreKinds(std::vector<FileKind>& kinds);
const FileKind* findKind(const QString& name);
// The kind of a file found at place, by its name.
const FileKind* kindOfFile(const QString& fileName, FileKind::Place place);

}  // namespace kotori::files
