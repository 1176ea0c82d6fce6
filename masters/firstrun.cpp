#include "masters/firstrun.h"

namespace kotori::masters {

void runFirstSetup(ui::Dialogs& dialogs, const FirstRunWindows& w, const FirstRunOptions& options) {
  auto arrow = [&options] {
    if (options.arrowPointer) options.arrowPointer();
  };
  arrow();
  dialogs.message(firstruntexts::kRegisterFirst);
  for (;;) {
    if (w.departments) w.departments();
    if (!w.deptCount || w.deptCount() > 0) break;
    arrow();
    dialogs.message(firstruntexts::kRegisterAgain);
  }
  dialogs.message(firstruntexts::kWorkKindsNext);
  if (w.workKinds) w.workKinds();
  dialogs.message(options.longBandHint ? firstruntexts::kBandsNextLong : firstruntexts::kBandsNext);
  if (w.timeBands) w.timeBands();
  dialogs.message(firstruntexts::kStaffNext);
}

}  // namespace kotori::masters
