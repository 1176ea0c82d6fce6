/*
 * Shows a modal list of departments and hands back the index of the one picked, or an empty
 * optional. The static choose() builds the dialog on the stack, runs it and reads chosen_, which
 * Command1_Click alone fills. OK and a double click on a row share that slot, so both go through
 * the same check.
 */
#include "backup/gui/exportdepartmentdialog.h"

#include "backup/exchange.h"

#include <QListWidget>
#include <QPushButton>

namespace kotori::backup {

ExportDepartmentDialog::ExportDepartmentDialog(const files::DeptList& depts, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("bSentaku"));
  setWindowTitle(backup::exchangetexts::kChooseDeptCaption);
  // A fixed dialog: no minimise or maximise box.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(300, 260);

  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setGeometry(16, 16, 268, 180);
  // A list position is the department's index.
  List1->addItems(depts.names);

  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(56, 210, 89, 30);
  Command2 = new QPushButton(QStringLiteral("cancel"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(156, 210, 89, 30);
  // QDialog makes its push buttons auto-default; switching that off keeps Enter in the list from
  // pressing one of them.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);

  connect(Command1, &QPushButton::clicked, this, &ExportDepartmentDialog::Command1_Click);
  // cancel answers Esc too (QDialog's reject).
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  connect(List1, &QListWidget::itemDoubleClicked, this, &ExportDepartmentDialog::Command1_Click);
}

void ExportDepartmentDialog::Command1_Click() {
  const int row = List1->currentRow();
  // The current row can be set while nothing is highlighted, for example after Ctrl+click clears
  // the selection, so the row number alone does not prove a choice.
  if (row < 0 || !List1->currentItem() || !List1->currentItem()->isSelected()) {
    dialogs_.message(backup::exchangetexts::kNoDeptChosen);
    return;
  }
  chosen_ = row;
  accept();
}

std::optional<int> ExportDepartmentDialog::choose(const files::DeptList& depts, ui::Dialogs& dialogs, QWidget* parent) {
  ExportDepartmentDialog w(depts, dialogs, parent);
  // The result of exec() can be ignored: chosen_ is set just before accept(), so after a cancel it
  // is still empty.
  w.exec();
  return w.chosen();
}

}  // namespace kotori::backup
