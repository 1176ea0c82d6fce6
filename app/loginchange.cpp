/*
 * Runs the login again for the data folder in use and turns its outcome into the shared
 * time-clock-only flag; an unreadable password file settles it before the window is shown.
 */
#include "app/loginchange.h"

#include "files/password.h"

namespace kotori::app {

bool changeLogin(files::SharedState& shared, ui::Dialogs& dialogs, LoginPrompt& prompt) {
  using files::PasswordLogin;
  const PasswordLogin::Loaded loaded = PasswordLogin::load(shared.folder);
  if (loaded.state == PasswordLogin::State::Unreadable) {
    dialogs.message(texts::kPasswordUnreadable.arg(files::passwordFilePath(shared.folder)), {},
                    ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    shared.timeClockOnly = true;
    return true;
  }
  PasswordLogin login(shared.folder, loaded.stored, loaded.state == PasswordLogin::State::NoPassword);
  const bool accepted = prompt.showLogin(login, LoginPrompt::Window::Login) == LoginOutcome::Accepted;
  // The && keeps the upgrade from running after a refused login. If it fails, the user is warned
  // but the login stays accepted.
  if (accepted && !login.upgradeClearPassword())
    dialogs.message(texts::kFileUnwritable.arg(files::passwordFilePath(shared.folder)), {}, ui::Dialogs::Buttons::Ok,
                    ui::Dialogs::Icon::Warning);
  shared.timeClockOnly = !accepted;
  return shared.timeClockOnly;
}

}  // namespace kotori::app
