#pragma once
// ログイン変更: the main window's login change. The login window is shown
// again for the password of the data root in use; OK with the right
// password (or, when no password is stored yet, the first one typed) gives
// the logged-in mode, anything else the time-clock-only mode. A passw.dat
// that exists but cannot be read refuses the login with a message naming
// it. The caller sets the launcher's button states afterwards.
#include "app/startup.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"

namespace kotori::app {

// Sets and returns shared.timeClockOnly.
bool changeLogin(files::SharedState& shared, ui::Dialogs& dialogs, LoginPrompt& prompt);

}  // namespace kotori::app
