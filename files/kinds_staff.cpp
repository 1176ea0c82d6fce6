#include "files/kinds.h"

#include "files/addresstree.h"
#include "files/bankbranchlist.h"
#include "files/employees.h"

namespace kotori::files {

void addStaffKinds(std::vector<FileKind>& kinds) {
  kinds.push_back(employeeFileKind());
  kinds.push_back(addressTreeKind());
  kinds.push_back(bankBranchListKind());
}

}  // namespace kotori::files
