#include "files/confirmedpay.h"
#include "files/kinds.h"
#include "files/transferrecords.h"

namespace kotori::files {

// The pay's department files: the confirmed pay of each pay month and the
// kept salary transfer run of a payroll month.
void addPayKinds(std::vector<FileKind>& kinds) {
  kinds.push_back(kConfirmedPayFile.kind());
  kinds.push_back(kTransferRecordFile.kind());
}

}  // namespace kotori::files
