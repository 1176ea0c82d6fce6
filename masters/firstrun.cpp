/*
 * Walks a new installation through departments, work kinds and time bands in that order, and reads
 * the department list into the shared state, running a set-up in between when there is no list
 * yet.
 */
#include "masters/firstrun.h"

#include "masters/damagedfile.h"

namespace kotori::masters {

void runFirstSetup(ui::Dialogs& dialogs, const FirstRunWindows& w, const FirstRunOptions& options) {
  auto arrow = [&options] {
    if (options.arrowPointer) options.arrowPointer();
  };
  arrow();
  dialogs.message(firstruntexts::kRegisterFirst);
  for (;;) {
    if (w.departments) w.departments();
    // Without a deptCount callback the loop ends after one pass, since nothing could report a
    // department.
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

bool readDepartmentsOrSetUp(files::SharedState& shared, ui::Dialogs& dialogs, const std::function<void()>& setUp,
                            bool* named) {
  files::DeptList depts;
  bool namedHere = false;
  // Reads into a local list, so an unusable read leaves shared.depts as it was.
  const files::ReadResult read = readDepartmentList(shared.folder, depts, dialogs, named ? *named : namedHere);
  if (read.usable()) shared.depts = std::move(depts);
  if (read.status != files::ReadResult::Status::Missing) return false;
  if (setUp) setUp();
  if (readDepartmentList(shared.folder, depts, dialogs, named ? *named : namedHere).ok()) shared.depts = std::move(depts);
  return true;
}

}  // namespace kotori::masters
