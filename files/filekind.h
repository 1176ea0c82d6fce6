#pragma once
// One small description of a data file, from which its reading, writing,
// dump and check come. A new kind is its layout and one line:
//
//   // files/timecardsettings.h
//   extern const DataFile<TimecardSettings> kTimecardSettingsFile;
//   // files/timecardsettings.cpp
//   constexpr DataFile<TimecardSettings> kTimecardSettingsFile{
//       .name = "tcdt", .description = "timecard settings", .place = FileKind::Place::Root,
//       .fileName = "tcdt.dat", .layout = timecardSettingsLayout, .earlyEnd = EarlyEnd::Damage};
//
// and `k.push_back(kTimecardSettingsFile.kind());` in its area's list
// (files/kinds*.cpp), so that the data checker knows it. Its readers are then
// kTimecardSettingsFile.read(folder, settings), .write(folder, settings),
// .parse(bytes, settings) and .bytes(settings); a department's file takes the
// department after the folder, a file named by month its whole path.
//
// What belongs to the one file stays in its module: defaults, derived values,
// capacity checks before a write, the learned files' write-only-after-change
// rule. Where reading is more than the layout (a stop within the first values
// is damage, a list kept to its complete entries, a second form of the file),
// the module's own reader goes in `reader`, and the checker reads exactly as
// the program does.
#include "files/datafolder.h"
#include "files/io.h"
#include "files/kinds.h"
#include "files/rootfile.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace kotori::files {

// What a read that ends early means for the file.
enum class EarlyEnd {
  OlderFile,  // an end inside a tolerant block is an older file (Partial)
  Damage,     // the file is whole or not usable; the values read before the
              // stop stay in place (the layout is tolerant throughout)
};

template <class R>
struct DataFile {
  const char* name = "";         // the checker's short name: "ttid", "meibo", "sif", ...
  const char* description = "";  // one line, for the checker's help
  FileKind::Place place = FileKind::Place::Root;
  const char* fileName = nullptr;     // its name in its folder; nullptr for files named by month
  const char* namePattern = nullptr;  // the names of this kind (a regular expression); nullptr: fileName
  const Layout<R>& (*layout)() = nullptr;
  EarlyEnd earlyEnd = EarlyEnd::OlderFile;
  // The module's reading of the bytes, where it is more than the layout's.
  ReadResult (*reader)(const QByteArray&, R&) = nullptr;
  // The module's bytes of a record, where not the layout's.
  QByteArray (*writer)(const R&) = nullptr;
  // For the checker only: what it shows of a file (where not every value)
  // and what it counts as damage beyond the program's reading.
  QJsonObject (*shown)(const R&) = nullptr;
  ReadResult (*checked)(ReadResult, const R&) = nullptr;
  // And what it warns of in a file that reads: values the program passes over.
  QStringList (*warnings)(const R&) = nullptr;

  // Reads bytes into target.
  ReadResult parse(const QByteArray& bytes, R& target) const {
    ReadResult r = reader ? reader(bytes, target) : layout().read(bytes, target);
    return earlyEnd == EarlyEnd::Damage ? strictKeepingRead(std::move(r)) : r;
  }
  QByteArray bytes(const R& source) const { return writer ? writer(source) : layout().write(source); }

  // Reads the file at path. A file that is missing or cannot be read leaves
  // target as it was, or empty where the layout empties its target.
  ReadResult read(const QString& path, R& target) const {
    QByteArray content;
    ReadResult r = readBytes(path, content);
    if (!r.ok()) {
      if (layout().empties()) target = R{};
      return r;
    }
    return parse(content, target);
  }
  WriteResult write(const QString& path, const R& source) const { return writeBytes(path, bytes(source)); }

  // The file in the data root, or in a department's folder.
  QString path(const DataFolder& folder) const { return folder.rootFile(QString::fromUtf8(fileName)); }
  QString path(const DataFolder& folder, const QString& dept) const {
    return folder.deptFile(dept, QString::fromUtf8(fileName));
  }
  ReadResult read(const DataFolder& folder, R& target) const { return read(path(folder), target); }
  ReadResult read(const DataFolder& folder, const QString& dept, R& target) const {
    return read(path(folder, dept), target);
  }
  WriteResult write(const DataFolder& folder, const R& source) const { return write(path(folder), source); }
  WriteResult write(const DataFolder& folder, const QString& dept, const R& source) const {
    return write(path(folder, dept), source);
  }

  // The data checker's kind: reads as parse() does.
  FileKind kind() const {
    FileKind k;
    k.name = QString::fromUtf8(name);
    k.description = QString::fromUtf8(description);
    k.place = place;
    const QString pattern =
        namePattern ? QString::fromUtf8(namePattern) : QRegularExpression::escape(QString::fromUtf8(fileName));
    k.fileName = QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'),
                                    QRegularExpression::CaseInsensitiveOption);
    const DataFile file = *this;
    k.dump = [file](const QByteArray& content, QJsonObject* out) {
      R value{};
      const ReadResult r = file.checkedParse(content, value);
      if (r.ok() && out) *out = file.shown ? file.shown(value) : file.layout().dump(value);
      return r;
    };
    k.check = [file](const QByteArray& content, QStringList* warnings) {
      R value{};
      const ReadResult r = file.checkedParse(content, value);
      if (r.ok() && warnings && file.warnings) *warnings = file.warnings(value);
      return r;
    };
    k.rewrite = [file](const QByteArray& content, QByteArray* out) {
      R value{};
      const ReadResult r = file.checkedParse(content, value);
      if (r.ok() && out) *out = file.bytes(value);
      return r;
    };
    return k;
  }

 private:
  ReadResult checkedParse(const QByteArray& content, R& value) const {
    ReadResult r = parse(content, value);
    return checked ? checked(std::move(r), value) : r;
  }
};

}  // namespace kotori::files
