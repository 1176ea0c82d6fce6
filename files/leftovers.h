#pragma once
// What a killed run leaves in and beside the data folder, and how the next
// start clears it.
//
// The one writer writes each file to ".NAME.kotori-XXXXXXXX" beside it and
// renames it into place, and the folder copier does the same for every file
// it copies; a recovery (and an import) stages its copy in
// ".hnkotori.kotori-new-XXXXXX" beside the data folder and keeps the files
// it replaces in
// ".hnkotori.kotori-old-XXXXXX" until the last one is in place, with its
// record ".hnkotori.kotori-replace" beside them. A run killed midway leaves
// these behind: the file it was replacing is whole, the temporary is only a
// copy; a replace cut short while it moved files into place is ended by the
// start from its record (files/foldercopy.h) before anything reads the
// folder.
//
// A running program holds its data folder alone (an exclusive lock on the
// data folder itself, which the system drops with the process), so a second
// start on it is refused and a killed run never blocks the next one. A write
// into a data folder from elsewhere (kotori-data's writing commands, the
// export onto a child's medium) shares the lock while it writes, and is
// refused while a program holds it; reading commands take no lock. A start
// that finds only such writers waits a little for them. Holding the folder
// alone, the start clears the leftovers: no writer is running then, so a
// temporary still being written is never removed. Only
// names of exactly these forms are touched: a temporary is a regular file, a
// stage a folder (no link is followed);
// the stage and the folder of replaced files stay while a record names them
// that could not be ended, and while a record that could not be followed
// lies set aside beside them (".hnkotori.kotori-replace.refused-*"). A
// medium (a child's, the export's) is cleared of the stages beside its data
// folder in the same way, by whoever holds it.
// A department folder that a rename in another case (files/datafolder.h
// renameEntry) left under its temporary name ".本店.kotori-rename-0" is put
// back under its own name, where nothing stands under that name, by every
// start (mendFolder), held or not.
//
// On a file system that keeps no locks (some network shares) no claim can be
// taken: the start is told so (noLocks), to say that another program on the
// folder cannot be detected, and still puts back such a folder and ends a
// replace that a killed run left unfinished before anything reads the
// folder; nothing else is swept there, since a writer may be at work.
//
//   const files::LeftoverSweep s = files::claimDataFolder(folder, true);   // the program's start
//   if (s.inUse) ...                                                       // another program runs on it
//   const files::WriteClaim claim(folder);                                 // kotori-data post --write
//   if (claim.refused()) ...
#include "files/datafolder.h"
#include "files/foldercopy.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kotori::files {

// A temporary file of the one writer or of the folder copier, by its name.
bool isWriterTemporaryName(const QString& fileName);

struct LeftoverSweep {
  bool claimed = false;  // this process holds the data folder alone until it ends
  bool inUse = false;    // another running program holds it: not claimed, nothing swept
  bool noLocks = false;  // its file system keeps no locks: not claimed, another program cannot be detected
  bool unmade = false;   // a start found no data folder and could not make one: not claimed
  bool swept = false;    // its leftovers were looked for
  int removed = 0;       // temporaries and stage folders removed
  ReplaceRepair repair;  // a replace of the data folder that a killed run left unfinished
  // Whether a start may go on on the folder: only with the claim in hand, or
  // on a file system that keeps no locks (once the user is told). That
  // nobody else holds the folder is no claim: a folder that is missing, or
  // that could not be opened, is not gone on with.
  bool mayGoOn() const { return claimed || noLocks; }
};

// Claims the data folder for the rest of the process, as the program's
// start does, and, when sweep is set, clears the leftovers of killed runs:
// the temporaries in the data folder's tree and in the automatic backup's,
// and the recovery's folders beside the data folder, after ending a replace
// that a killed run left unfinished. A folder that another running program
// holds (or that a writer still holds after a few seconds) is not claimed:
// inUse. A folder that does not exist, or that cannot be opened, is neither
// claimed nor in use, and is not swept (no start goes on on it). A folder
// whose file system keeps no locks is neither claimed nor in use (noLocks);
// when sweep is set, the folder is still mended there (mendFolder: a
// department folder under a rename's temporary name put back, a replace left
// unfinished ended, repair), and nothing else is swept. A process claims a
// folder once; a later call only sweeps again.
LeftoverSweep claimDataFolder(const DataFolder& folder, bool sweep);

// The program's start on its own base: claimDataFolder with its sweep and,
// where no data folder stood to claim, a claim of the base first (a lock on
// the base, or on the nearest folder above it that exists, held only until
// the data folder is claimed), then the data folder claimed before anything
// else is done with it: one that stands by then (another start made it
// meanwhile) as it stands, else one made here (a new installation). Of two
// first starts at once, one makes and holds the folder; the other finds it
// in use, having written nothing. createdRoot: the data root was made here. The start goes
// on only where the result allows it (mayGoOn); else it says why and ends:
// the folder in use, one that could not be made (unmade), or one that
// stands but cannot be opened to be claimed (none of the three set).
LeftoverSweep claimDataFolderAtStart(const DataFolder& folder, bool* createdRoot);

// The looks of claimDataFolderAtStart, in their order: the first claim, the
// data folder's existence, the base's claim and the making of the tree.
enum class StartLook { FirstClaim, FolderExists, BaseClaim, TreeMaking };

// For tests: called by claimDataFolderAtStart just before each of its looks,
// so that a test can hold a start there while another one runs. Empty: none.
void setStartHoldForTests(std::function<void(StartLook)> hold);

// Ends a replace of the folder whose root is dataRoot that a killed run left
// unfinished (files/foldercopy.h), then, unless it could not be ended,
// removes the stages and the aside folders that killed replaces left beside
// it (removed counts them). The caller holds the folder (a claim, or the
// export's write on a medium).
ReplaceRepair finishReplaceAndClearStages(const QString& dataRoot, int* removed = nullptr);

// What every start does to the folder it runs on before anything reads it
// (the parent's data folder with or without locks, a child's medium, the
// export's medium): a department folder that a rename in another case left
// under its temporary name is put back under its own (putBackCutRenames),
// then a replace that a killed run left unfinished is ended. Where the
// caller holds the folder (held), the stages and aside folders beside it go
// too, as finishReplaceAndClearStages clears them (removed counts them).
ReplaceRepair mendFolder(const QString& dataRoot, bool held, int* removed = nullptr);

// For tests: every lock is refused as by a file system that keeps none.
void setLocksMissingForTests(bool missing);

// A write into a data folder that a program may be using: shares the
// folder's lock from construction to destruction. It writes only with that
// lock in hand, or on a file system that keeps no locks (noLocks: nobody's
// claim can be seen there, which the writer says or knows). Refused when a
// running program holds the folder (this process's own claim included) or
// when the folder stands but cannot be opened to be locked. A folder that
// does not exist yet is neither held nor refused (absent): nothing may be
// written into it until a writer that makes it (the export onto a new
// medium) has made it and claimed it again.
class WriteClaim {
 public:
  explicit WriteClaim(const DataFolder& folder);
  ~WriteClaim();
  WriteClaim(const WriteClaim&) = delete;
  WriteClaim& operator=(const WriteClaim&) = delete;

  bool refused() const { return refused_; }  // nothing may be written: in use, or not to be opened
  bool inUse() const { return inUse_; }      // refused: a running program holds the folder
  bool noLocks() const { return noLocks_; }  // its file system keeps no locks: nothing held
  bool absent() const { return absent_; }    // no folder stands there yet: nothing held
  bool mayWrite() const { return fd_ >= 0 || noLocks_; }
  const QString& dataRoot() const { return root_; }  // the folder, as named

 private:
  int fd_ = -1;
  bool refused_ = false;
  bool inUse_ = false;
  bool noLocks_ = false;
  bool absent_ = false;
  QString root_;
};

}  // namespace kotori::files
