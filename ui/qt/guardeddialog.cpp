/*
 * Both ways out, reject and closeEvent, pass through agreeToClose, which latches closing_ so that
 * mayClose is not asked after a yes.
 */
#include "ui/qt/guardeddialog.h"

#include <QCloseEvent>

namespace kotori::ui {

bool GuardedDialog::agreeToClose() {
  if (!closing_ && mayClose()) closing_ = true;
  return closing_;
}

void GuardedDialog::closeEvent(QCloseEvent* event) {
  if (!agreeToClose()) {
    event->ignore();
    return;
  }
  event->accept();
  QDialog::closeEvent(event);
}

void GuardedDialog::reject() {
  if (agreeToClose()) QDialog::reject();
}

}  // namespace kotori::ui
