/*
 * Appends the kinds of the employee, address tree and bank branch files to the caller's list,
 * after whatever it holds.
 */
#include "files/kinds.h"

#include "files/addresstree.h"
#include "files/bankbranchlist.h"
#include "files/employees.h"

namespace kotori::files {

void addStaffKinds(std::vector<FileKind>& kinds) {
  kinds.push_back(kEmployeeFile.kind());
  kinds.push_back(kAddressTreeFile.kind());
  kinds.push_back(kBankBranchListFile.kind());
}

}  // namespace kotori::files
