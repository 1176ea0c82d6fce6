/*
 * Asks for a folder on a medium and runs a backup or a recovery against it, with one window
 * serving both operations. The operation given to the constructor goes into copy_, which supplies
 * the caption and label, decides whether the window may open, and does the copying. The window
 * itself handles the folder text, the progress dialog and closing. BackupWindow and RecoveryWindow
 * only fix the operation and wrap the run in a static open(), which goes through openHere() so
 * that the refusal test comes before the window is shown.
 */
#include "backup/gui/mediumcopywindow.h"

#include "ui/qt/copyprogressdialog.h"
#include "ui/qt/enterkeys.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::backup {

using Operation = backup::MediumCopy::Operation;

MediumCopyWindow::MediumCopyWindow(Operation operation, const files::SharedState& shared, ui::Dialogs& dialogs,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      shared_(shared),
      dialogs_(dialogs),
      copy_(operation, shared, dialogs) {
  // The object name depends on the operation, so code or style sheets that look the window up by
  // name must treat the two cases separately.
  setObjectName(operation == Operation::Backup ? QStringLiteral("frmBuckUp") : QStringLiteral("frmRecov"));
  setWindowTitle(copy_.caption());
  setModal(true);

  Label1 = new QLabel(copy_.label(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  // The folder is chosen with フォルダ選択 or typed (a path pasted from a
  // file manager, say); OK takes what the box holds.
  Drive1 = new QLineEdit(this);
  Drive1->setObjectName(QStringLiteral("Drive1"));
  Drive1->setMinimumHeight(24);
  Command3 = new QPushButton(QStringLiteral("フォルダ選択"), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  for (QPushButton* b : {Command1, Command2, Command3}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
  }

  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(Drive1, 1);
  folderRow->addWidget(Command3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Label1);
  all->addLayout(folderRow);
  all->addStretch(1);
  all->addLayout(buttons);
  setFixedWidth(480);
  // The height comes from the layout's size hint, so this has to follow the adding of all rows; a
  // widget added later would not enlarge the window.
  setFixedHeight(sizeHint().height());

  connect(Command3, &QPushButton::clicked, this, &MediumCopyWindow::chooseFolder);
  connect(Command1, &QPushButton::clicked, this, &MediumCopyWindow::submit);
  // キャンセル and Esc close the window; nothing was copied.
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  ui::noDefaultButton(this);
}

// Trimming here covers both users of the text, startFolder() and submit(): a pasted " /media/usb "
// is used as "/media/usb", and a box holding only blanks counts as empty.
QString MediumCopyWindow::chosenFolder() const { return Drive1->text().trimmed(); }
void MediumCopyWindow::setChosenFolder(const QString& folder) { Drive1->setText(folder); }

// Picks where the folder chooser opens, first match wins: the text in the box, the last exchange
// folder if it still exists, the user's directory under /media, /media itself, then home. The box
// text is returned without checking that it exists. With USER unset the third candidate is just
// "/media/", which leads to the same place as the fourth.
QString MediumCopyWindow::startFolder() const {
  if (!chosenFolder().isEmpty()) return chosenFolder();
  // The last exchange folder is most often on the removable medium.
  if (!shared_.exchange.exchangeFolder.isEmpty() && QFileInfo(shared_.exchange.exchangeFolder).isDir())
    return shared_.exchange.exchangeFolder;
  const QString media = QStringLiteral("/media/") + qEnvironmentVariable("USER");
  if (QFileInfo(media).isDir()) return media;
  if (QFileInfo(QStringLiteral("/media")).isDir()) return QStringLiteral("/media");
  return QDir::homePath();
}

void MediumCopyWindow::chooseFolder() {
  const QString chosen = dialogs_.chooseFolder(copy_.label(), startFolder());
  // An empty result leaves the box as it was, so a path typed earlier is not lost.
  if (!chosen.isEmpty()) setChosenFolder(chosen);
}

// The progress dialog lives on the stack and is handed over by pointer, so it is valid only during
// the copy_.submit() call.
void MediumCopyWindow::submit() {
  ui::CopyProgressDialog progress(this, copy_.operation() == Operation::Backup
                                            ? QStringLiteral("バックアップしています...")
                                            : QStringLiteral("リカバリーしています..."));
  // The window closes as accepted only when the copy reports true; otherwise it stays open with
  // the folder text intact, and OK can be pressed again.
  if (copy_.submit(chosenFolder(), &progress)) accept();
}

int MediumCopyWindow::openHere() {
  // A refusal returns the same code as a cancel, without the window ever appearing, so callers
  // cannot tell the two apart from this value.
  if (copy_.refusedHere()) return QDialog::Rejected;
  return exec();
}

BackupWindow::BackupWindow(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : MediumCopyWindow(Operation::Backup, shared, dialogs, parent) {}

void BackupWindow::open(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  BackupWindow w(shared, dialogs, parent);
  w.openHere();
}

RecoveryWindow::RecoveryWindow(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : MediumCopyWindow(Operation::Recovery, shared, dialogs, parent) {}

// Unlike the backup's open(), this one reports an outcome to the caller, taken from the window
// after openHere() has returned and before it is destroyed.
bool RecoveryWindow::open(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  RecoveryWindow w(shared, dialogs, parent);
  w.openHere();
  return w.DialogResult() == 1;
}

}  // namespace kotori::backup
