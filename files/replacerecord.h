#pragma once
// The record of a replace of many files (an all-or-nothing copy, see
// files/foldercopy.h): its grammar, written and read here only.
//
// The record ".NAME.kotori-replace" lies beside the folder NAME it was
// written for (the data folder, or the data folder on a medium). Any program
// of the machine, and any machine that wrote a medium, may have written such
// a file, so it is read as outside input: it is followed only where it is
// the program's own record whole, and every path it names lies inside NAME
// or inside that replace's own stage ".NAME.kotori-new-XXXXXX" and aside
// folder ".NAME.kotori-old-XXXXXX" beside it.
//
//   kotori replace record 2
//   purpose recovery
//   stage .hnkotori.kotori-new-Ab12Cd
//   aside .hnkotori.kotori-old-Ab12Cd
//   move PLACE ASIDE FRESH OLD-INODE OLD-SIZE OLD-SHA256 NEW-INODE NEW-SIZE NEW-SHA256
//   moves 1
//   done forward                       (only once the repair has ended it)
//   sum SHA256-OF-EVERY-LINE-ABOVE
//
// Paths are relative to the folder the record lies in, each percent-encoded
// ("/" kept); no absolute path is written or read, and no ".", ".." or empty
// component. A move that replaces nothing has "-" for ASIDE and for the old
// identity; a move that removes its file (the replace brings no new copy for
// it) has "-" for FRESH and for the new identity; a folder has "-" for its
// size and, for its checksum, the digest of what it holds (folderDigest).
#include "files/foldercopy.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kotori::files {

// The largest record read. The program's own records hold a line for each
// file moved, a few hundred bytes each.
constexpr qint64 kReplaceRecordMaxBytes = qint64(1) << 20;

// What a file or folder of a replace is, to know it again: its inode, and
// for a regular file its size and the SHA-256 of its contents, for a folder
// the digest of everything it holds.
struct FileIdentity {
  quint64 inode = 0;
  qint64 size = -1;      // -1: a folder
  QByteArray sha256;     // raw bytes; a folder's digest (empty: its contents not recorded)
  bool folder() const { return size < 0; }
  bool operator==(const FileIdentity&) const = default;
};

// The SHA-256 of what the folder at path holds: each entry below it in
// byte order of its path, its kind, and for a regular file its size and the
// SHA-256 of its contents (a link is named, never followed). Empty when path
// is no folder, or a part of it cannot be read or lies too deep.
QByteArray folderDigest(const QByteArray& path);

// The identity of what stands at path (a link is not followed): nullopt
// when nothing, a link or anything but a regular file or a folder is there,
// or a folder whose contents cannot all be read.
std::optional<FileIdentity> identityAt(const QByteArray& path);

// Whether path holds the file or folder id names: a folder only when it
// holds exactly what was recorded of it. The one place where a replace
// decides that a file or folder is the one it recorded.
bool holds(const QByteArray& path, const FileIdentity& id);

struct ReplaceMove {
  QByteArray place;  // in the folder, relative to the record's folder ("hnkotori/本店/meibo.dat")
  QByteArray aside;  // where the old file is kept; empty when nothing stood at place
  QByteArray fresh;  // the new copy in the stage; empty when the replace removes the file at place
  FileIdentity old;  // the file that stood at place (when aside is set)
  FileIdentity made;  // the new copy (unless the move removes)
  bool removes() const { return fresh.isEmpty(); }
};

struct ReplaceRecord {
  enum class Done { No, Forward, Back };
  FolderCopyOptions::Purpose purpose = FolderCopyOptions::Purpose::Recovery;
  QByteArray stage;  // ".NAME.kotori-new-XXXXXX", beside the record
  QByteArray aside;  // ".NAME.kotori-old-XXXXXX", beside the record
  std::vector<ReplaceMove> moves;
  // Set once the repair has brought the folder to one whole state: the
  // record then only waits until the user has been told.
  Done done = Done::No;
};

// The record's file for the folder whose root is folderRoot (links of the
// path already resolved): ".NAME.kotori-replace" beside it.
QByteArray replaceRecordFile(const QByteArray& folderRoot);

// The record's text. The paths must be relative and pass the record's rules
// (replaceRecordRefusal is empty for them).
QByteArray replaceRecordText(const ReplaceRecord& record);

// Reads the record at path without following a link: a regular file of at
// most kReplaceRecordMaxBytes, whole (its count of moves and its checksum),
// in the grammar above, whose every path keeps the rules for the folder
// the record's name is for. Empty when read; else why not (developer text),
// and record is left unset.
QString readReplaceRecord(const QByteArray& path, ReplaceRecord& record);

// The same read without the rule of the moves' shapes (its grammar, its
// checksum and its paths' rules still hold): what a record that cannot be
// followed says its replace was doing, to name it to the user. Nothing is
// moved for such a record.
QString readReplaceRecordAsNamed(const QByteArray& path, ReplaceRecord& record);

// Parses a record's text for the folder named folderName; empty when good,
// else why not. Only the shapes of the program's own copier are read: each
// move a regular file replaced by one or added where none stood, a folder
// made where none stood (nothing else of the record inside it), a removal
// only in an export and only of a department's month file; each new copy
// in the stage under its place's path inside the replace's target. An
// export's record is read only in the shapes the export writes
// (files/exportfiles.h), as of today (the reader's date, at or after the
// export's): no folder made (the export makes the department folder before
// it copies), the root files it sends and its mark in the medium's data
// folder, and files directly in one department's folder: its masters and
// month files of months it may send, and removed, only month files of
// months before those it sends (never the current month's).
QString parseReplaceRecord(const QByteArray& text, const QByteArray& folderName, ReplaceRecord& record,
                           const QDate& today = QDate::currentDate());

// Whether every path of the record, below the folder home that holds the
// record, is reached without following a link (each existing component a
// folder, not a link), and the stage and aside folders, where they exist,
// are folders. Empty when so; else the first path that is not.
QString unreachedPath(const ReplaceRecord& record, const QByteArray& home);

}  // namespace kotori::files
