/*
 * Asks for a new name in a modal one-line box; the result starts as the current name, so
 * cancelling needs no code of its own.
 */
#include "ui/qt/renamedialog.h"
#include "ui/qt/enterkeys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::ui {

RenameDialog::RenameDialog(const QString& caption, const QString& currentName, QWidget* parent)
    : QDialog(parent), renameText_(currentName) {
  setWindowTitle(caption);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setObjectName(QStringLiteral("frmMeibo"));

  text1_ = new QLineEdit(currentName, this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setMinimumWidth(260);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName(QStringLiteral("Command2"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text1_);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &RenameDialog::ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  text1_->selectAll();
  ui::noDefaultButton(this);
}

void RenameDialog::ok() {
  // An emptied box still closes as accepted, with renameText_ left at the name the constructor
  // gave it; a text of blanks alone counts as a name.
  if (!text1_->text().isEmpty()) renameText_ = text1_->text();
  accept();
}

QString RenameDialog::ask(QWidget* parent, const QString& caption, const QString& currentName) {
  RenameDialog dialog(caption, currentName, parent);
  // Takes one override cursor off, if one is set, so that a busy pointer does not stay over the
  // box; it is not put back afterwards.
  QApplication::restoreOverrideCursor();
  dialog.exec();
  return dialog.renameText();
}

RenamePrompt renamePromptFor(QWidget* parent) {
  // The prompt holds the bare parent pointer, so it must not be called once that window is gone.
  return [parent](const QString& caption, const QString& current) { return RenameDialog::ask(parent, caption, current); };
}

}  // namespace kotori::ui
