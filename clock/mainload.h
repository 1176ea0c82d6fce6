#pragma once
// The files the main window reads when it loads, besides the department list
// and the current department: the legacy bank list, the suppliers, the
// transfer fees, the account titles and sub-accounts (their default lists
// written when a file is missing), the move of an old shared jikan.dat into
// the departments, and the exchange settings.
#include "files/sharedstate.h"
#include "ui/dialogs.h"

#include <QStringList>

namespace kotori::clock {

// Reads the lists into shared. GKitem.dat, siire.dat, fkts.dat and fcset.dat
// that cannot be read are passed over. A missing tekiyou.dat or ty.dat gets
// its defaults (with the ID counter raised and ttid.dat written); one that
// exists but cannot be read is named in a message and left alone, as is a
// failed write.
void loadMainWindowLists(files::SharedState& shared, ui::Dialogs& dialogs);

// What moving a shared jikan.dat did.
struct SharedBandsMove {
  bool found = false;       // the data root held a jikan.dat
  QStringList copiedTo;     // departments that received it
  QStringList failed;       // departments whose copy could not be written
  bool removed = false;     // the root file was deleted
};

// Older versions kept one jikan.dat (the time bands) for all departments in
// the data root. It is copied over the jikan.dat of every department whose
// folder exists, in list order, and then deleted; when a copy fails the root
// file stays, so that no department is left without it.
SharedBandsMove moveSharedTimeBands(const files::DataFolder& folder, const files::DeptList& depts);

}  // namespace kotori::clock
