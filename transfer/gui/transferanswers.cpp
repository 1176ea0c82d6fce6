/*
 * Answers the transfer run's questions by opening the modal dialogs over parent_.
 */
#include "transfer/gui/transferanswers.h"

#include "transfer/gui/feepatterndialog.h"
#include "transfer/gui/transferdatedialog.h"

namespace kotori::transfer {

// The namespace is needed: the member's own name hides the free function.
std::optional<int> WindowTransferAnswers::pickFeePattern() { return transfer::pickFeePattern(parent_); }

std::optional<TransferDate> WindowTransferAnswers::pickDate(int listYear, int listMonth, int presetMonth, int presetDay) {
  return pickTransferDate(parent_, listYear, listMonth, presetMonth, presetDay);
}

}  // namespace kotori::transfer
