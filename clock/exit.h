#pragma once
// The orderly exit when the main window closes (however it is closed): the
// shared root files kept in memory are written, the other windows closed,
// the main window's place kept in the per-user settings, and on the parent
// machine the automatic backup offered (a merging copy of the whole data
// folder into the backup folder beside it).
//
// In this order:
//   1. ttid.dat and misena.dat from memory; abc.dat as well on the parent
//      (before the backup, so that the backup holds it, and whatever the
//      backup's outcome);
//   2. the other windows closed;
//   3. the place "MainLeft", "MainTop", "MainWidth", "MainHeight" (twips) in
//      group "Settings", unless the window is minimised;
//   4. a child machine stops here;
//   5. the bank database closed;
//   6. the question "バックアップの確認"; on Yes the copy, then its success or
//      failure message (a cancelled copy is a failure). A file of the data
//      folder that is damaged or reads only partly where the backup's copy
//      reads whole is left out and named, and the success message says so.
// The exit after a completed recovery writes none of the three files, so
// the restored ones stay. A root file that exists but cannot be read is
// never written over; a file that cannot be written is named in a message
// and the exit goes on.
#include "files/foldercopy.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"

#include <QStringList>

#include <functional>
#include <optional>

class QSettings;

namespace kotori::clock {

// The main window's place and size in twips (1/1440 inch).
struct WindowPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

struct ExitOptions {
  bool afterRecovery = false;                 // the recovery closed the main window
  std::optional<WindowPlacement> placement;   // none: the window is minimised
  // Where the place is kept; null: the per-user settings of ことり帳.
  QSettings* settings = nullptr;
};

struct ExitSteps {
  std::function<void()> closeOtherWindows;
  std::function<void()> closeBankDatabase;
  // Shows the automatic backup's progress; null: none.
  files::CopyProgress* progress = nullptr;
};

// What the exit did.
struct ExitReport {
  QStringList written;       // root file names written ("ttid.dat", ...)
  QStringList unwritable;    // paths that could not be written
  QStringList keptDamaged;   // paths left alone because they cannot be read
  bool placementSaved = false;
  bool askedBackup = false;
  std::optional<files::CopyResult> backup;  // the automatic backup, when made
  // Files of the data folder the backup left out, keeping the backup's
  // copies: each path inside the data folder with its reason.
  QStringList keptInBackup;
};

inline const char* const kPlacementKeys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};

ExitReport runExit(const files::SharedState& shared, ui::Dialogs& dialogs, const ExitOptions& options,
                   const ExitSteps& steps = {});

// The automatic backup on its own: the data folder merged into the backup
// folder beside it, but for the files that would put worse data over the
// backup's copies (named in kept).
files::CopyResult copyToAutomaticBackup(const files::DataFolder& folder, files::CopyProgress* progress,
                                        QStringList& kept);

}  // namespace kotori::clock
