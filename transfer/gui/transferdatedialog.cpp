/*
 * Asks for the transfer date in a modal dialog with month and day boxes. The entry widget holds
 * the only copy of the input; date() converts it afresh on each call, and both the state of OK and
 * the returned value come from that. pickTransferDate wraps the dialog for callers.
 */
#include "transfer/gui/transferdatedialog.h"

#include "transfer/transferdate.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/enterkeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::transfer {

TransferDateDialog::TransferDateDialog(int listYear, int listMonth, int presetMonth, int presetDay, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("jiset"));
  setWindowTitle(kTransferDateCaption);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  date_ = new ui::DateEntryWidget(ui::DateEntryGroup::Boxes::MonthDay, this);
  date_->setGroup(transferDateEntry(listYear, listMonth, presetMonth, presetDay));
  date_->weekdayLabel()->setObjectName(QStringLiteral("Label12"));

  command6_ = new QPushButton(QStringLiteral("OK"), this);
  command6_->setObjectName(QStringLiteral("Command6"));
  command1_ = new QPushButton(QStringLiteral("キャンセル"), this);
  command1_->setObjectName(QStringLiteral("Command1"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(date_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(command6_);
  buttons->addWidget(command1_);
  layout->addLayout(buttons);
  setMinimumWidth(240);

  connect(date_, &ui::DateEntryWidget::changed, this, &TransferDateDialog::refreshOk);
  // Checks the date again, so the dialog is never accepted by this button without one.
  connect(command6_, &QPushButton::clicked, this, [this] {
    if (date()) accept();
  });
  connect(command1_, &QPushButton::clicked, this, &QDialog::reject);
  ui::noDefaultButton(this);
  // The entry was filled before changed was connected, so OK gets its first state here.
  refreshOk();
  date_->monthBox()->setFocus();
}

// Gives nullopt while the boxes do not make a transfer date, which keeps OK disabled.
std::optional<TransferDate> TransferDateDialog::date() const { return transferDateOf(date_->group()); }

void TransferDateDialog::refreshOk() { command6_->setEnabled(date().has_value()); }

std::optional<TransferDate> pickTransferDate(QWidget* parent, int listYear, int listMonth, int presetMonth,
                                             int presetDay) {
  TransferDateDialog dialog(listYear, listMonth, presetMonth, presetDay, parent);
  // A valid date may still stand in the boxes on cancel, so the result code decides.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.date();
}

}  // namespace kotori::transfer
