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
// Every process that uses a data folder claims it (a shared lock on the data
// folder itself) for as long as it runs. Leftovers are cleared only by a
// start that finds no other claim (it gets the lock alone), so a temporary
// that a running writer still holds is never removed. Only names of exactly
// these forms are touched: a temporary is a regular file, a stage a folder
// (no link is followed). The stage and the folder of replaced files stay
// while a record names them that could not be ended.
//
//   const files::LeftoverSweep s = files::claimDataFolder(folder, true);   // the program's start
//   files::claimDataFolder(folder, false);                                 // kotori-data
#include "files/datafolder.h"
#include "files/foldercopy.h"

#include <QString>
#include <QStringList>

namespace kotori::files {

// A temporary file of the one writer or of the folder copier, by its name.
bool isWriterTemporaryName(const QString& fileName);

struct LeftoverSweep {
  bool claimed = false;  // this process holds the data folder until it ends
  bool swept = false;    // no other process held it: its leftovers were looked for
  int removed = 0;       // temporaries and stage folders removed
  ReplaceRepair repair;  // a replace of the data folder that a killed run left unfinished
};

// Claims the data folder for the rest of the process and, when sweep is set
// and no other process claims it, clears the leftovers of killed runs: the
// temporaries in the data folder's tree and in the automatic backup's, and
// the recovery's folders beside the data folder, after ending a replace
// that a killed run left unfinished. A process claims a folder
// once; a later call only sweeps again.
LeftoverSweep claimDataFolder(const DataFolder& folder, bool sweep);

}  // namespace kotori::files
