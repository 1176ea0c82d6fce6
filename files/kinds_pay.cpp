#include "files/confirmedpay.h"
#include "files/kinds.h"

namespace kotori::files {

// The pay's department files: the confirmed pay of each pay month.
void addPayKinds(std::vector<FileKind>& kinds) { kinds.push_back(kConfirmedPayFile.kind()); }

}  // namespace kotori::files
