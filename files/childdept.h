#pragma once
// kore.dat: on a child machine's medium, the index of the department that the
// child serves, in the order of the medium's misena.dat (0 for the first).
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/filekind.h"
#include "files/sharedstate.h"

#include <QStringList>

#include <cstdint>

namespace kotori::files {

struct ChildDeptIndex {
  std::int32_t deptIndex = 0;
  bool operator==(const ChildDeptIndex&) const = default;
};

// One strict Long.
const Layout<ChildDeptIndex>& childDeptIndexLayout();
extern const DataFile<ChildDeptIndex> kChildDeptIndexFile;

// Reads kore.dat and checks the index against the department list read from
// the same medium: an index outside the list, or one of a department whose
// name is not a valid folder name, fails with a message saying so and leaves
// `index` as it was.
ReadResult readChildDeptIndex(const DataFolder& folder, const DeptList& depts, ChildDeptIndex& index);
WriteResult writeChildDeptIndex(const DataFolder& folder, const ChildDeptIndex& index);

// A child machine writes into no department folder but the one it serves.
// The folders of every usable department of the list but the one at index
// (none of them its own folder in another case):
QStringList otherDeptFolders(const DataFolder& folder, const DeptList& depts, int index);
// and the fence the one writer keeps: a write inside one of these folders
// fails as a failed write does, and DataFolder::ensureDeptFolder makes none
// of them. The default, an empty list, fences nothing.
void setFencedFolders(const QStringList& folders);
bool isFenced(const QString& path);

// Held by a window that lists every department even on a child machine (the
// payroll list, the day's pay list, the monthly report, the voucher book): a
// department chosen there is that window's view alone, so when the window
// goes a child's current department is again the one it had when the window
// opened, its own.
class ChildDeptKeeper {
 public:
  explicit ChildDeptKeeper(SharedState& shared) : shared_(shared), own_(shared.currentDept) {}
  ~ChildDeptKeeper() {
    if (shared_.isChildMachine) shared_.currentDept = own_;
  }
  ChildDeptKeeper(const ChildDeptKeeper&) = delete;
  ChildDeptKeeper& operator=(const ChildDeptKeeper&) = delete;

 private:
  SharedState& shared_;
  int own_;
};

}  // namespace kotori::files
