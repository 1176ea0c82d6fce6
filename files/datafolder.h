#pragma once
// The data folder and every path into it. Nothing else joins path strings.
//
// The base folder plays the root of the data drive: for a parent machine the
// user's home folder unless the per-user setting Settings/DataBase or the
// environment variable KOTORI_BASE names another; for a child machine the
// mount point of the folder chosen at its start. The data root is
// base/hnkotori, the automatic backup base/hnkotoribu.
#include <QString>
#include <QStringList>

namespace kotori::files {

inline constexpr const char* kDataFolderName = "hnkotori";

class DataFolder {
 public:
  DataFolder() = default;
  explicit DataFolder(QString base);

  // The parent's base: KOTORI_BASE, else the setting Settings/DataBase, else
  // the home folder.
  static QString defaultBase();
  // The base of a child machine: the mount point of the chosen folder (the
  // folder itself where the system lists no mount for it); empty when the
  // medium is not ready (mediumReady).
  static QString baseOfMedium(const QString& chosenFolder);

  const QString& base() const { return base_; }
  QString dataRoot() const;
  QString backupRoot() const;
  bool dataRootExists() const;

  // Creates the data root and, when the root is new, the backup folder; then
  // each fixed sub-folder (data, sift, sift/csv, siire) that is missing.
  // Returns false when a folder could not be made.
  bool ensureTree(bool* createdRoot = nullptr) const;

  // Root files: the path of an existing file whose name differs only in case
  // when there is one, else the path in the given case.
  QString rootFile(const QString& name) const;

  // Department folders. The name must be a valid folder name (see
  // isValidFolderName); an invalid name gives an empty path.
  QString deptFolder(const QString& deptName) const;
  QString deptFile(const QString& deptName, const QString& fileName) const;
  bool ensureDeptFolder(const QString& deptName) const;

 private:
  QString base_;
};

// Whether a chosen medium (a USB stick, a mounted disk, a folder) can be
// used now: a folder that is there, on a mount that is ready. A folder whose
// mount the system does not list (a chroot or a container whose root is no
// mount point) is there when it is a folder: only a listed mount can say it
// is not ready. The one rule of the backup, the recovery and the exchange.
bool mediumReady(const QString& folder);

// One valid folder name: not empty, not "." or "..", not only blanks, no
// "/ \ : * ? \" < > |", no control character, no trailing blank or dot,
// and one the file system can name (folderNameFits).
bool isValidFolderName(const QString& name);
// Whether a file system can hold a folder of this name: at most 255 bytes
// in the encoding names are stored with here (UTF-8: 85 kanji), the limit
// of ext4 and of most others (exFAT and FAT32 count 255 UTF-16 units).
inline constexpr int kMaxFolderNameBytes = 255;
bool folderNameFits(const QString& name);

// prefix + year (four digits) + month without a leading zero + suffix:
// monthFileName("sif", 2007, 6, ".dat") is "sif20076.dat",
// monthFileName("", 2007, 12, "u.dat") is "200712u.dat".
QString monthFileName(const QString& prefix, int year, int month, const QString& suffix);

// Whether name is one of a department's month files, in any case: the
// attendance, shift, holiday and daily files ("sif20076.dat", "mt20076.dat",
// "kkd20076.dat", "20076.dat", "20076.vbdat") and the vouchers' ("20076u.dat",
// "20076v.dat", "20076vk.dat", "20076kt.dat").
bool isMonthFileName(const QString& name);

// In dir, the path of the file named name, or of one whose name differs only
// in case (data copied from Windows); else dir/name.
QString findFile(const QString& dir, const QString& name);
// The name under which dir lists the entry that findFile(dir, name) finds:
// what a walk of the folder (the folder copier's) meets it as. On a file
// system whose names ignore case (FAT32, exFAT) findFile gives name back as
// asked while the folder may hold it in another case. Empty when no entry
// stands there.
QString listedName(const QString& dir, const QString& name);

// Renames the entry from (a folder or a file) to the name newName beside
// it. A name that differs from the entry's own only in case is given
// through a temporary name beside it, since a file system whose names
// ignore case (FAT32, exFAT) takes the new name for the entry itself and
// would keep the old spelling. Refused (false) when another entry already
// stands under newName, in whatever case a folder listing shows it; a
// second step that fails puts the entry back under its old name.
bool renameEntry(const QString& from, const QString& newName);
// Puts back under its old name each entry of dir that renameEntry had
// given its temporary name when it was stopped between its two steps
// (".本店.kotori-rename-0" back to "本店"), where no entry stands under that
// name in any case. How many it put back.
int putBackCutRenames(const QString& dir);

// The program's share folder with KenAll.csv, tax.csv and the bank seed:
// KOTORI_SHARE when set, else <exe>/../share/kotori when it exists, else
// <exe>/share/kotori when it exists, else the executable's folder.
QString programFolder();

}  // namespace kotori::files
