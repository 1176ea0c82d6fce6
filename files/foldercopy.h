#pragma once
// The one copy of a whole folder tree into another (the backup beside the
// data folder, the backup on another medium, the recovery from it, and the
// exchange with child machines).
//
//   files::FolderCopier copier(data.dataRoot(), medium + "/hnkotori");
//   const files::CopyResult r = copier.run(&progress);
//   if (!r.ok()) ... r.failedPath, r.status == CopyResult::Status::Cancelled
//
// The copy merges: files and folders of the target that the source lacks
// stay. Each file is written to a temporary name in its target folder and
// renamed over the old one, so a copy that fails or is cancelled midway
// leaves every target file either as it was or whole; the result names the
// file that failed. File contents keep their modification and access times.
//
// Links are never followed: a symbolic link anywhere in the source (to a file
// or to a folder, inside the tree or out of it) is left out and listed in
// `skipped`, and so are FIFOs, devices and sockets. Only the source folder
// itself may be a link (the folder the user chose). The temporaries of the
// one writer (files/leftovers.h) are never copied. A target file or folder
// marked read-only (no write permission bit) is write-protected: the copy
// stops there and reports it, whoever runs the program. Only a regular file
// of the target is replaced: a link, a FIFO or any other thing standing
// where a file goes stops the copy, is named (notAFile) and stays as it is;
// what a link points to is never touched. A target file whose
// name differs from the source's only in case (data copied from Windows) is
// the file that is replaced (the folder lookup's rule, files/datafolder.h).
//
// Before anything is written the copy checks the room free on the target's
// file system against the room it takes at its most, and fails (noRoom)
// when there is too little. The file operations go through files/fileops.h.
//
// A cancelled copy and a failed one are failures, never success.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kotori::files {

// What a long copy tells the user, and how the user stops it.
class CopyProgress {
 public:
  virtual ~CopyProgress() = default;
  // Before the first file: what the copy will write.
  virtual void begin(qint64 totalFiles, qint64 totalBytes) {}
  // During the copy, after each file and each piece of a large one (file is
  // the path inside the tree). False cancels the copy.
  virtual bool advance(qint64 filesDone, qint64 bytesDone, const QString& file) = 0;
  // After the copy, whatever its outcome.
  virtual void end() {}
};

struct CopyResult {
  enum class Status { Copied, Failed, Cancelled };
  Status status = Status::Copied;
  qint64 files = 0;     // files written into the target
  qint64 bytes = 0;     // their bytes
  qint64 folders = 0;   // folders made in the target
  QStringList skipped;  // links and special files left out, by their path inside the tree
  QString failedPath;   // Failed: the file or folder that could not be read or written
  bool notAFile = false;  // Failed: a link or another thing that is no file stands at failedPath
  QString message;      // Failed: why (developer text)
  // Failed before anything was written: the target's file system lacks the
  // room the copy takes (roomNeeded bytes, roomFree free); failedPath is
  // the target folder.
  bool noRoom = false;
  qint64 roomNeeded = 0;
  qint64 roomFree = 0;

  // All or nothing, copied: the SHA-256 (raw bytes) of each new copy moved
  // into place, by its path inside the target ("sif20076.dat"), as the
  // replace's record knows it; a reader of those files need not read them
  // again.
  QHash<QString, QByteArray> placedSha256;

  bool ok() const { return status == Status::Copied; }
  bool cancelled() const { return status == Status::Cancelled; }
};

struct FolderCopyOptions {
  // Which entries to copy, by their path inside the source ("本店/sif20076.dat")
  // and whether they are folders; a folder left out is left out with its
  // contents. Empty: everything.
  std::function<bool(const QString& relativePath, bool isFolder)> filter;
  // After the last file, flush the target's file system to the disk, so that
  // a medium taken out after the success message holds the copy (and, all
  // or nothing, the staged copy before its record is written).
  bool flushToDisk = true;
  // A target file that already holds the source file's bytes (its size,
  // then its contents compared) is left as it is: not written again, its
  // times kept. Not with allOrNothing.
  bool onlyChanged = false;
  // All the files or none (the recovery): the copy goes into a folder made
  // beside the target first, and only when every file has copied are the
  // copies moved into place (files the source lacks stay, as in every copy).
  // A copy that fails or is cancelled, or a move that fails, leaves the
  // target as it was.
  //
  // Before the first move a record of the replace is written beside the
  // data folder (replaceRecordPath): each place, the link that keeps its
  // old file aside (under the file's own name in the aside folder) and its
  // new copy in the stage. Each old file is linked aside and the new copy
  // renamed over it, so no place is ever empty; where the file system makes
  // no links (FAT32, exFAT) the old file is renamed aside just before its
  // new copy is renamed in, so a place is empty only between two steps the
  // record names. The record goes after the
  // last move, then the stage and the aside folder. A run killed midway
  // leaves the record, and the next start (finishInterruptedReplace) brings
  // the folder to one whole state before anything reads it.
  bool allOrNothing = false;
  // All or nothing: what the replace is, for the words of the next start
  // should it be cut short.
  enum class Purpose { Recovery, Import, Export };
  Purpose purpose = Purpose::Recovery;
  // All or nothing: the folder beside which the stage is made, when not the
  // target itself (an import into one department stages beside the data
  // folder, where the start clears what a killed run left).
  QString stageBeside;
  // All or nothing: files the source does not hold that go into the target
  // with the copy, as files of the same replace (the export's record of what
  // it wrote onto the medium): each by its path inside the target and its
  // bytes. A replace that ends, or that the next start finishes, has them;
  // one undone has the target's own again.
  struct ExtraFile {
    QString relativePath;
    QByteArray bytes;
  };
  std::vector<ExtraFile> extraFiles;
  // All or nothing: files of the target that go with the replace (the
  // months an earlier export wrote onto a medium that this one no longer
  // sends), each by its path inside the target. Each is kept aside as a
  // replaced file is and leaves its place only after the record names it:
  // a replace that ends, or that the next start finishes, has them gone;
  // one undone has them back. Only an export removes, and only a month file
  // of a department folder ("本店/sif20076.dat"); any other path, and one that
  // holds no regular file, is passed over. An existing folder is never
  // moved aside or removed.
  QStringList removedFiles;
};

class FolderCopier {
 public:
  FolderCopier(QString source, QString target, FolderCopyOptions options = {});

  // Copies source into target (made when missing). The two must be folders
  // that do not lie one inside the other.
  CopyResult run(CopyProgress* progress = nullptr) const;

  const QString& source() const { return source_; }
  const QString& target() const { return target_; }

 private:
  QString source_;
  QString target_;
  FolderCopyOptions options_;
};

// Whether a and b are the same folder or one lies inside the other (links
// resolved; a path that does not exist yet is taken from its nearest
// existing parent). Folders are the same when their device and inode are,
// so the data folder reached by another path (a bind mount) is the data
// folder.
bool foldersOverlap(const QString& a, const QString& b);

// The record an all-or-nothing copy keeps while it moves files into the
// data folder whose root is dataRoot (beside it, in its parent).
QString replaceRecordPath(const QString& dataRoot);
// Whether such a record is there, not yet ended: a replace of the data
// folder was cut short and the folder may hold old and new files mixed until
// the next start. A record marked ended counts as ended only where the
// folder shows that end.
bool replacePending(const QString& dataRoot);

struct ReplaceRepair {
  enum class Outcome {
    None,         // no record: nothing was cut short
    RolledBack,   // every place holds its file as before the replace
    RolledForward,  // every place holds its new copy, as the finished replace leaves it
    Failed,       // the repair could not be carried out: the record and both folders stay
    // The record cannot be followed (not the program's own record whole, a
    // path outside the folder or through a link, a place that holds neither
    // its file nor its new copy, a file kept aside that it does not name, a
    // place it calls added whose copy the stage still holds): nothing was
    // moved or removed for it.
    Refused,
  };
  Outcome outcome = Outcome::None;
  FolderCopyOptions::Purpose purpose = FolderCopyOptions::Purpose::Recovery;
  QString record;   // the record's path
  QString message;  // Failed, Refused: why (developer text)
};

// Brings the data folder back to one whole state after a replace that was
// cut short: on to the end when every new copy is still there (in the stage
// or already in its place), else back as before from the files kept aside.
// The record (files/replacerecord.h) is outside input: it is followed only
// when it is whole and every place holds its recorded old file or its new
// copy; else Refused, with nothing touched. Everything is looked at before
// anything moves: the way back removes a file or folder the replace added
// only when it holds exactly the new copy the record names (a folder: all
// it holds) and the stage no longer holds it, and the aside folder must
// hold nothing but the old files the record names; a rename that fails
// removes nothing. A record marked ended is believed only when every place
// shows that end; else the replace is taken up as one cut short. Once the
// folder is whole the record is marked so and the stage and the aside
// folder go; the record itself stays until dismissReplaceRecord, so that a
// start stopped before it told the user tells it next time. Only a process
// that holds the data folder alone may call it.
ReplaceRepair finishInterruptedReplace(const QString& dataRoot);

// After the user has been told what the repair did: its record goes. True
// when there was nothing to dismiss or it went.
bool dismissReplaceRecord(const ReplaceRepair& repair);

// What a replace whose record was refused had done, as its record says and
// the folder now holds: each place by its path inside the folder
// ("本店/meibo.dat"), in placed where it holds its new copy (a file the
// replace removes: gone), else in notPlaced. A place reached only through a
// link is not looked at. known is false where the record cannot be read as
// a record of this program at all (damaged, cut short, no regular file);
// the account is then told from the replace's stage and aside folders
// beside it (fromFolders; the ones the record's text still names, else the
// only ones there): a place whose old file is kept aside holds its new copy
// unless the stage still holds that copy or the place its old file (a
// place left empty: removed), and a copy still in the stage is not in
// place. A file the replace added and had moved in leaves no trace there.
// Neither known nor fromFolders: nothing can be told.
struct ReplaceAccount {
  bool known = false;
  bool fromFolders = false;
  FolderCopyOptions::Purpose purpose = FolderCopyOptions::Purpose::Recovery;
  QStringList placed;
  QStringList notPlaced;
  QStringList removed;  // of placed, those the replace removes
};
ReplaceAccount replaceAccount(const ReplaceRepair& repair);

// A refused record set aside under a name of its own beside it
// (".hnkotori.kotori-replace.refused-YYYYMMDD-HHMMSS"), so that the folder
// is used as it stands; the stage and aside folders stay beside it while
// it is there. The new path, or empty when it could not be renamed.
QString setReplaceRecordAside(const ReplaceRepair& repair);

// For tests: called after each step of moving files into place (the record
// written, each old file linked aside, each new copy renamed in, the record
// removed), numbered from 0. A test ends the process there to stand for a
// crash.
void setPlacementStepHook(std::function<void(int step)> hook);

}  // namespace kotori::files
