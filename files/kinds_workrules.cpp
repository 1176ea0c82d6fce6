#include "files/kinds.h"

namespace kotori::files {

void addWorkRuleKinds(std::vector<FileKind>& kinds) {}

}  // namespace kotori::files
