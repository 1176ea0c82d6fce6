#pragma once
// kore.dat: on a child machine's medium, the index of the department that the
// child serves, in the order of the medium's misena.dat (0 for the first).
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/filekind.h"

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

}  // namespace kotori::files
