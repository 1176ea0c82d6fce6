#include "files/kinds.h"

namespace kotori::files {

void addStaffKinds(std::vector<FileKind>& kinds) {}

}  // namespace kotori::files
