#include "files/replacerecord.h"

#include "files/datafolder.h"
#include "files/exportfiles.h"
#include "files/fileops.h"
#include "files/fixedfolders.h"
#include "files/sha256.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kotori::files {

namespace {

using Bytes = QByteArray;

constexpr char kHeader[] = "kotori replace record 2";
constexpr qsizetype kMaxComponent = 255;
constexpr qsizetype kMaxPath = 4096;
constexpr char kRecordSuffix[] = ".kotori-replace";

// Of a regular file at path, not following a link, when it is the file st
// describes.
Bytes fileHash(const Bytes& path, const struct stat& st) {
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat opened {};
  Bytes out;
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == st.st_ino &&
      opened.st_dev == st.st_dev)
    out = sha256OfFile(fd);
  ::close(fd);
  return out;
}

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A stage or aside folder name of the replace of folder name: ".NAME.kotori-KIND-XXXXXX".
bool ownFolderName(const Bytes& field, const Bytes& name, const char* kind) {
  const Bytes prefix = '.' + name + ".kotori-" + kind + '-';
  if (field.size() != prefix.size() + 6 || !field.startsWith(prefix)) return false;
  for (qsizetype i = prefix.size(); i < field.size(); ++i)
    if (!isAlnum(field[i])) return false;
  return true;
}

// A relative path's components, when every one is a name (no empty, "." or
// ".." component, no NUL or line end, none too long).
std::optional<QList<Bytes>> components(const Bytes& path) {
  if (path.isEmpty() || path.size() > kMaxPath) return std::nullopt;
  const QList<Bytes> parts = path.split('/');
  for (const Bytes& p : parts)
    if (p.isEmpty() || p == "." || p == ".." || p.size() > kMaxComponent || p.contains('\0') || p.contains('\n') ||
        p.contains('\r'))
      return std::nullopt;
  return parts;
}

// A field as written: printable ASCII without blanks, percent-decoded.
std::optional<Bytes> fieldPath(const Bytes& field) {
  if (field.isEmpty()) return std::nullopt;
  for (const char c : field)
    if (c < '!' || c > '~') return std::nullopt;
  const Bytes path = Bytes::fromPercentEncoding(field);
  if (!components(path)) return std::nullopt;
  return path;
}

Bytes field(const Bytes& path) { return path.toPercentEncoding("/"); }

bool digitsOnly(const Bytes& b) {
  if (b.isEmpty() || b.size() > 20) return false;
  for (const char c : b)
    if (c < '0' || c > '9') return false;
  return true;
}

bool lowerHex(const Bytes& b) {
  for (const char c : b)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

Bytes identityFields(const FileIdentity& id) {
  Bytes out = Bytes::number(id.inode) + ' ';
  if (id.folder()) return out + "- " + (id.sha256.isEmpty() ? Bytes("-") : id.sha256.toHex());
  return out + Bytes::number(id.size) + ' ' + id.sha256.toHex();
}

std::optional<FileIdentity> parseIdentity(const Bytes& inode, const Bytes& size, const Bytes& sha) {
  FileIdentity id;
  if (!digitsOnly(inode)) return std::nullopt;
  bool ok = false;
  id.inode = inode.toULongLong(&ok);
  if (!ok || id.inode == 0) return std::nullopt;
  // A folder: what it holds (folderDigest), or "-" where a record names no
  // contents (it is then never taken for a folder it could remove).
  if (size == "-" && sha == "-") return id;
  if (size == "-") {
    if (sha.size() != 64 || !lowerHex(sha)) return std::nullopt;
    id.sha256 = Bytes::fromHex(sha);
    return id;
  }
  if (!digitsOnly(size) || sha.size() != 64 || !lowerHex(sha)) return std::nullopt;
  id.size = size.toLongLong(&ok);
  if (!ok) return std::nullopt;
  id.sha256 = Bytes::fromHex(sha);
  return id;
}

const char* purposeName(FolderCopyOptions::Purpose p) {
  switch (p) {
    case FolderCopyOptions::Purpose::Import: return "import";
    case FolderCopyOptions::Purpose::Export: return "export";
    case FolderCopyOptions::Purpose::Recovery: break;
  }
  return "recovery";
}

Bytes joinedTo(const Bytes& home, const Bytes& rel) { return home.endsWith('/') ? home + rel : home + '/' + rel; }

// The number the file system gives the entry at path, which st describes,
// as the copier's file operations see it.
quint64 inodeNumber(const QByteArray& path, const struct stat& st) {
  struct stat seen {};
  return quint64(fileOps().lstat(path.constData(), &seen) == 0 ? seen.st_ino : st.st_ino);
}

// The name rule of the folder lookup, for one component.
QString nameKey(const Bytes& component) { return fileNameKey(QFile::decodeName(component)); }

// Whether the components of a and b are the same names by the lookup's rule
// (a new copy's place is found in the target by that rule).
bool sameNames(const QList<Bytes>& a, const QList<Bytes>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (nameKey(a[i]) != nameKey(b[i])) return false;
  return true;
}

// Whether every move of an export's record is one the export writes
// (files/exportfiles.h) as of today: no folder made (the department folder
// is made before the copy), a root file the export sends or its mark
// directly in the medium's data folder, and files directly in one
// department's folder (its names by the lookup's rule): a master, a month
// file of a month the export may send or that month's stamp log, or
// removed, a month file of a month before every month the export sends; no
// file named twice by the lookup's rule. Empty when so; else why not.
QString unwrittenExportMove(const ReplaceRecord& r, const Bytes& name, const QDate& today) {
  const auto among = [](const QString& file, const QStringList& names) {
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return sameFileName(file, n); });
  };
  QString dept;
  QSet<QString> places;  // by the lookup's rule: a medium may tell no case apart
  for (const ReplaceMove& m : r.moves) {
    if (!m.removes() && m.made.folder()) return QStringLiteral("an export's record makes a folder");
    const QList<Bytes> place = m.place.mid(name.size() + 1).split('/');
    QString path;
    for (const Bytes& part : place) path += nameKey(part) + QLatin1Char('/');
    if (places.contains(path)) return QStringLiteral("an export's record names one file twice");
    places.insert(path);
    const QString file = QFile::decodeName(place.last());
    if (place.size() == 1) {
      if (m.removes() || !(among(file, exportRootFileNames()) ||
                           sameFileName(file, QString::fromLatin1(kExportMarkFileName))))
        return QStringLiteral("an export's record names a file of the data folder the export never sends");
      continue;
    }
    if (place.size() != 2) return QStringLiteral("an export's record reaches below a department folder");
    const QString key = nameKey(place[0]);
    if (!dept.isEmpty() && key != dept) return QStringLiteral("an export's record reaches a second department");
    dept = key;
    if (m.removes()) {
      if (!exportNoLongerSends(file, today))
        return QStringLiteral("an export's record removes a month file the export still sends");
    } else if (!among(file, deptMasterFileNames()) && !exportMaySend(file, today) &&
               !exportMayJoinStampLog(file, today)) {
      return QStringLiteral("an export's record brings a department file the export never sends");
    }
  }
  return {};
}

// Whether every move of a record read whole is one the program's copier
// makes for the record's purpose: a regular file replaced by a regular file
// or added where none stood, a folder made where none stood (moved in
// whole: nothing else of the record lies inside it), and, only in an export,
// a month file of a department removed. Each new copy lies in the stage
// under its place's own path inside the target: the data folder (a
// recovery), the medium's data folder (an export), or one department
// folder whose top files alone an import brings. Empty when so; else why not.
QString unwrittenMove(const ReplaceRecord& r, const Bytes& name, const QDate& today) {
  using Purpose = FolderCopyOptions::Purpose;
  if (r.purpose == Purpose::Export)
    if (const QString why = unwrittenExportMove(r, name, today); !why.isEmpty()) return why;
  Bytes importDept;
  std::vector<Bytes> folders;
  for (const ReplaceMove& m : r.moves) {
    if (!m.aside.isEmpty() && m.old.folder()) return QStringLiteral("a move of the record replaces a folder");
    const QList<Bytes> place = m.place.mid(name.size() + 1).split('/');
    if (m.removes()) {
      if (r.purpose != Purpose::Export) return QStringLiteral("a move of the record removes a file outside an export");
      if (place.size() != 2 || !isMonthFileName(QFile::decodeName(place[1])))
        return QStringLiteral("a move of the record removes what is no month file of a department");
      continue;
    }
    if (m.made.folder()) {
      if (!m.aside.isEmpty()) return QStringLiteral("a move of the record puts a folder where a file stood");
      if (r.purpose == Purpose::Import) return QStringLiteral("a move of the record brings a folder into a department");
      folders.push_back(m.place + '/');
    }
    const QList<Bytes> fresh = m.fresh.mid(r.stage.size() + 1).split('/');
    if (r.purpose == Purpose::Import) {
      if (place.size() != 2 || fresh.size() != 1 || (!importDept.isEmpty() && place[0] != importDept))
        return QStringLiteral("a move of the record lies outside the one department an import brings");
      importDept = place[0];
      if (!sameNames({place[1]}, fresh)) return QStringLiteral("a move of the record brings a copy to another place");
    } else if (!sameNames(place, fresh)) {
      return QStringLiteral("a move of the record brings a copy to another place");
    }
  }
  std::sort(folders.begin(), folders.end());
  for (const ReplaceMove& m : r.moves) {
    // The nearest folder made at or before the place in byte order.
    const auto after = std::upper_bound(folders.begin(), folders.end(), m.place);
    if (after != folders.begin() && m.place.startsWith(*std::prev(after)))
      return QStringLiteral("a move of the record lies inside a folder the record makes");
  }
  return {};
}

}  // namespace

namespace {

// The deepest a folder of a replace is looked into: the data folder holds
// department folders and a few below them.
constexpr int kMaxFolderDepth = 32;

// The lines of folderDigest for what dir holds, below the path rel inside
// the folder; false when a part cannot be read.
bool listTree(const Bytes& dir, const Bytes& rel, int depth, Bytes& out) {
  if (depth > kMaxFolderDepth) return false;
  DIR* d = ::opendir(dir.constData());
  if (!d) return false;
  std::vector<Bytes> names;
  errno = 0;
  while (dirent* de = ::readdir(d))
    if (std::strcmp(de->d_name, ".") != 0 && std::strcmp(de->d_name, "..") != 0) names.emplace_back(de->d_name);
  const int listError = errno;
  ::closedir(d);
  if (listError != 0) return false;
  std::sort(names.begin(), names.end());
  for (const Bytes& name : names) {
    const Bytes path = joinedTo(dir, name);
    const Bytes inside = rel.isEmpty() ? name : rel + '/' + name;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
      out += "d " + field(inside) + '\n';
      if (!listTree(path, inside, depth + 1, out)) return false;
    } else if (S_ISREG(st.st_mode)) {
      const Bytes sha = fileHash(path, st);
      if (sha.isEmpty()) return false;
      out += "f " + field(inside) + ' ' + Bytes::number(qint64(st.st_size)) + ' ' + sha.toHex() + '\n';
    } else {
      out += "o " + field(inside) + '\n';  // a link or another thing, never followed
    }
  }
  return true;
}

}  // namespace

QByteArray folderDigest(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  Bytes lines;
  if (!listTree(path, {}, 0, lines)) return {};
  return sha256(lines);
}

std::optional<FileIdentity> identityAt(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return std::nullopt;
  FileIdentity id;
  id.inode = inodeNumber(path, st);
  if (S_ISDIR(st.st_mode)) {
    id.sha256 = folderDigest(path);
    if (id.sha256.isEmpty()) return std::nullopt;
    return id;
  }
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  id.size = qint64(st.st_size);
  id.sha256 = fileHash(path, st);
  if (id.sha256.isEmpty()) return std::nullopt;
  return id;
}

bool holds(const QByteArray& path, const FileIdentity& id) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return false;
  // Where the file system numbers a file anew when it is renamed or the
  // medium mounted again (FAT32, exFAT), the number says nothing of the
  // file: its size and contents (and for a folder, the name the record
  // gives and what it holds) do.
  if (fileOps().keepsInodes(path.constData()) && inodeNumber(path, st) != id.inode) return false;
  // A folder is the one recorded only when it holds what was recorded,
  // nothing more and nothing else; one recorded without its contents is
  // never taken for it.
  if (id.folder()) return S_ISDIR(st.st_mode) && !id.sha256.isEmpty() && folderDigest(path) == id.sha256;
  if (!S_ISREG(st.st_mode) || qint64(st.st_size) != id.size) return false;
  return fileHash(path, st) == id.sha256;
}

QByteArray replaceRecordFile(const QByteArray& folderRoot) {
  const qsizetype slash = folderRoot.lastIndexOf('/');
  const Bytes parent = slash <= 0 ? Bytes("/") : folderRoot.left(slash);
  return joinedTo(parent, '.' + folderRoot.mid(slash + 1) + kRecordSuffix);
}

QByteArray replaceRecordText(const ReplaceRecord& r) {
  Bytes out = Bytes(kHeader) + '\n';
  out += Bytes("purpose ") + purposeName(r.purpose) + '\n';
  out += "stage " + field(r.stage) + '\n';
  out += "aside " + field(r.aside) + '\n';
  for (const ReplaceMove& m : r.moves) {
    out += "move " + field(m.place) + ' ' + (m.aside.isEmpty() ? Bytes("-") : field(m.aside)) + ' ' +
           (m.removes() ? Bytes("-") : field(m.fresh)) + ' ' + (m.aside.isEmpty() ? Bytes("- - -") : identityFields(m.old)) +
           ' ' + (m.removes() ? Bytes("- - -") : identityFields(m.made)) + '\n';
  }
  out += "moves " + Bytes::number(qulonglong(r.moves.size())) + '\n';
  if (r.done != ReplaceRecord::Done::No)
    out += r.done == ReplaceRecord::Done::Forward ? "done forward\n" : "done back\n";
  const Bytes sum = sha256(out).toHex();
  return out + "sum " + sum + '\n';
}

namespace {

// The record's grammar and the rules of its paths; its moves' shapes too
// when shapes is set.
QString parseRecord(const QByteArray& text, const QByteArray& name, ReplaceRecord& record, bool shapes,
                    const QDate& today) {
  if (text.size() > kReplaceRecordMaxBytes) return QStringLiteral("the record is larger than any the program writes");
  if (text.size() < 2 || !text.endsWith('\n')) return QStringLiteral("the record is cut short");
  const qsizetype sumAt = text.lastIndexOf('\n', text.size() - 2) + 1;
  const Bytes sumLine = text.mid(sumAt, text.size() - 1 - sumAt);
  if (!sumLine.startsWith("sum ") ||
      sumLine.mid(4) != sha256(text.left(sumAt)).toHex())
    return QStringLiteral("the record's checksum does not match its text");
  const QList<Bytes> lines = text.left(sumAt).split('\n');  // the last one empty
  if (lines.size() < 7 || lines[0] != kHeader) return QStringLiteral("not a replace record of this version");
  if (name.isEmpty() || !components(name) || name.contains('/')) return QStringLiteral("the record's name names no folder");

  ReplaceRecord r;
  qsizetype i = 1;
  const auto line = [&](const char* key) -> std::optional<QList<Bytes>> {
    if (i >= lines.size() - 1) return std::nullopt;
    QList<Bytes> f = lines[i].split(' ');
    if (f[0] != key) return std::nullopt;
    ++i;
    return f;
  };
  const auto purpose = line("purpose");
  if (!purpose || purpose->size() != 2) return QStringLiteral("the record names no purpose");
  if ((*purpose)[1] == "import")
    r.purpose = FolderCopyOptions::Purpose::Import;
  else if ((*purpose)[1] == "export")
    r.purpose = FolderCopyOptions::Purpose::Export;
  else if ((*purpose)[1] == "recovery")
    r.purpose = FolderCopyOptions::Purpose::Recovery;
  else
    return QStringLiteral("the record names an unknown purpose");
  const auto stage = line("stage");
  const auto aside = line("aside");
  if (!stage || stage->size() != 2 || !aside || aside->size() != 2)
    return QStringLiteral("the record names no stage or aside folder");
  r.stage = (*stage)[1];
  r.aside = (*aside)[1];
  if (!ownFolderName(r.stage, name, "new") || !ownFolderName(r.aside, name, "old"))
    return QStringLiteral("the record's stage or aside folder is not the replace's own");

  QSet<Bytes> places;
  for (auto f = line("move"); f; f = line("move")) {
    if (f->size() != 10) return QStringLiteral("a move of the record is damaged");
    ReplaceMove m;
    const bool removes = (*f)[3] == "-";
    const auto place = fieldPath((*f)[1]);
    const auto fresh = removes ? std::optional<Bytes>(Bytes()) : fieldPath((*f)[3]);
    if (!place || !fresh) return QStringLiteral("a move of the record names a path that is no name inside the folder");
    m.place = *place;
    m.fresh = *fresh;
    // The place inside the folder, the new copy inside the stage, the old
    // file kept under its own path inside the aside folder; a file removed
    // is kept aside and has no new copy.
    if (!m.place.startsWith(name + '/')) return QStringLiteral("a move of the record names a place outside the folder");
    if (!removes && !m.fresh.startsWith(r.stage + '/'))
      return QStringLiteral("a move of the record names a copy outside the stage");
    if (removes && ((*f)[2] == "-" || (*f)[7] != "-" || (*f)[8] != "-" || (*f)[9] != "-"))
      return QStringLiteral("a move of the record is damaged");
    if ((*f)[2] != "-") {
      const auto kept = fieldPath((*f)[2]);
      if (!kept || *kept != r.aside + m.place.mid(name.size()))
        return QStringLiteral("a move of the record keeps its old file elsewhere than the aside folder");
      m.aside = *kept;
      const auto old = parseIdentity((*f)[4], (*f)[5], (*f)[6]);
      if (!old) return QStringLiteral("a move of the record is damaged");
      m.old = *old;
    } else if ((*f)[4] != "-" || (*f)[5] != "-" || (*f)[6] != "-") {
      return QStringLiteral("a move of the record is damaged");
    }
    if (removes && m.old.folder()) return QStringLiteral("a move of the record removes a folder");
    if (!removes) {
      const auto made = parseIdentity((*f)[7], (*f)[8], (*f)[9]);
      if (!made) return QStringLiteral("a move of the record is damaged");
      m.made = *made;
    }
    if (places.contains(m.place)) return QStringLiteral("the record names a place twice");
    places.insert(m.place);
    r.moves.push_back(std::move(m));
  }
  const auto count = line("moves");
  if (!count || count->size() != 2 || !digitsOnly((*count)[1]) || r.moves.empty() ||
      (*count)[1] != Bytes::number(qulonglong(r.moves.size())))
    return QStringLiteral("the record's count of moves does not match its moves");
  if (const auto done = line("done")) {
    if (done->size() != 2 || ((*done)[1] != "forward" && (*done)[1] != "back"))
      return QStringLiteral("the record's end is damaged");
    r.done = (*done)[1] == "forward" ? ReplaceRecord::Done::Forward : ReplaceRecord::Done::Back;
  }
  if (i != lines.size() - 1) return QStringLiteral("the record holds lines the program does not write");
  if (shapes) {
    if (const QString why = unwrittenMove(r, name, today); !why.isEmpty()) return why;
  }
  record = std::move(r);
  return {};
}

QString readRecord(const QByteArray& path, ReplaceRecord& record, bool shapes) {
  const qsizetype slash = path.lastIndexOf('/');
  const Bytes fileName = path.mid(slash + 1);
  if (!fileName.startsWith('.') || !fileName.endsWith(kRecordSuffix))
    return QStringLiteral("not the name of a replace record");
  const Bytes name = fileName.mid(1, fileName.size() - 1 - qsizetype(sizeof kRecordSuffix - 1));

  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) return QStringLiteral("the record is a link");
    return QStringLiteral("the record cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return QStringLiteral("the record is no regular file");
  }
  if (st.st_size > kReplaceRecordMaxBytes) {
    ::close(fd);
    return QStringLiteral("the record is larger than any the program writes");
  }
  Bytes text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return QStringLiteral("the record cannot be read");
    }
    if (n == 0) break;
    text.append(buffer, n);
    if (text.size() > kReplaceRecordMaxBytes) {
      ::close(fd);
      return QStringLiteral("the record is larger than any the program writes");
    }
  }
  ::close(fd);
  return parseRecord(text, name, record, shapes, QDate::currentDate());
}

}  // namespace

QString parseReplaceRecord(const QByteArray& text, const QByteArray& name, ReplaceRecord& record, const QDate& today) {
  return parseRecord(text, name, record, true, today);
}

QString readReplaceRecord(const QByteArray& path, ReplaceRecord& record) { return readRecord(path, record, true); }

QString readReplaceRecordAsNamed(const QByteArray& path, ReplaceRecord& record) {
  return readRecord(path, record, false);
}

QString unreachedPath(const ReplaceRecord& record, const QByteArray& home) {
  // Each existing component below home a folder, never a link; a component
  // that does not exist ends the walk (nothing below it exists either).
  const auto reached = [&](const Bytes& rel, bool lastMayBeFile) {
    const auto parts = components(rel);
    if (!parts) return false;
    Bytes at = home;
    for (qsizetype i = 0; i < parts->size(); ++i) {
      at = joinedTo(at, (*parts)[i]);
      struct stat st {};
      if (::lstat(at.constData(), &st) != 0) return errno == ENOENT;
      if (i + 1 == parts->size() && lastMayBeFile) return true;
      if (!S_ISDIR(st.st_mode)) return false;
    }
    return true;
  };
  for (const Bytes& folder : {record.stage, record.aside})
    if (!reached(folder, false)) return QString::fromUtf8(folder);
  for (const ReplaceMove& m : record.moves)
    for (const Bytes* p : {&m.place, &m.aside, &m.fresh})
      if (!p->isEmpty() && !reached(*p, true)) return QString::fromUtf8(*p);
  return {};
}

}  // namespace kotori::files
