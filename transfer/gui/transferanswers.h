#pragma once
// The pick dialogs of the payroll list's transfer run, shown over the window.
#include "transfer/transferflow.h"

class QWidget;

namespace kotori::transfer {

class WindowTransferAnswers : public TransferRunAnswers {
 public:
  explicit WindowTransferAnswers(QWidget* parent) : parent_(parent) {}
  std::optional<int> pickFeePattern() override;
  std::optional<TransferDate> pickDate(int listYear, int listMonth, int presetMonth, int presetDay) override;

 private:
  QWidget* parent_;
};

}  // namespace kotori::transfer
