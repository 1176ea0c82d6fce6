/*
 * Builds the modal folder window and hands its result to the callers. The folder browser fills
 * just the label; OK checks the input, copies it to the result members, puts the folder in the
 * shared settings and writes them to disk. The check box works differently: a toggle goes straight
 * into the shared settings, and OK is what saves it. A caller runs exec() first, then looks at
 * DialogResult() before using the other getters, as chooseMediumFolder() does.
 */
#include "app/exchangefolderwindow.h"
#include "ui/qt/enterkeys.h"

#include "ui/qt/qtdialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::app {

ExchangeFolderWindow::ExchangeFolderWindow(const files::DataFolder& folder, files::ExchangeSettings& settings, ui::Dialogs& dialogs, Mode mode,
             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      folder_(folder),
      settings_(settings),
      dialogs_(dialogs),
      mode_(mode) {
  setObjectName(QStringLiteral("frmDS"));
  setWindowTitle(QStringLiteral("ドライブ選択"));
  setModal(true);
  QPalette pink = palette();
  pink.setColor(QPalette::Window, QColor(255, 204, 229));
  setPalette(pink);
  setAutoFillBackground(true);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label1->setMinimumHeight(24);
  Label1->setAutoFillBackground(true);
  QPalette white = Label1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Label1->setPalette(white);
  Label1->setTextFormat(Qt::PlainText);
  Command3 = new QPushButton(QStringLiteral("フォルダ選択"), this);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Label2 = new QLabel(QStringLiteral("フォルダを新規作成する場合、ここに記述して下さい。"), this);
  Label2->setWordWrap(true);
  Label3 = new QLabel(QStringLiteral("\\"), this);
  Label4 = new QLabel(QStringLiteral("左側のボックスに指定されたフォルダの中にこのフォルダが作成されます。"), this);
  Label4->setWordWrap(true);
  Check1 = new QCheckBox(QStringLiteral("伝票処理のデータも受け取る"), this);
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in Text1 would then
  // click one of them.
  for (QPushButton* b : {Command1, Command2, Command3}) b->setAutoDefault(false);

  auto* grid = new QGridLayout;
  grid->addWidget(Label2, 0, 2, 1, 1);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(Label3, 1, 1);
  grid->addWidget(Text1, 1, 2);
  grid->addWidget(Command3, 2, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(Label4, 2, 2);
  grid->addWidget(Check1, 3, 0, 1, 3);
  grid->setColumnMinimumWidth(0, 260);
  grid->setColumnMinimumWidth(2, 200);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(2, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Command1->setMinimumWidth(96);
  Command2->setMinimumWidth(96);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* all = new QVBoxLayout(this);
  all->addLayout(grid);
  all->addStretch(1);
  all->addLayout(buttons);

  // The layout of the caller.
  if (mode_ == Mode::Import) {
    // The casts give the list one element type, since Text1 is a QLineEdit and the others are
    // QLabels.
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Label4)})
      w->hide();
  } else {
    Check1->hide();
  }
  // The stored voucher choice is taken over only once a folder has been remembered; before that
  // the box starts unticked. This stands before the connect below, so setting the box does not
  // write back into the settings.
  if (!settings_.exchangeFolder.isEmpty()) Check1->setChecked(settings_.receiveVouchers == 1);
  setFixedWidth(560);
  // Taken after the hiding above: hidden widgets claim no room in the layout, so the fixed height
  // fits the fields this mode shows.
  setFixedHeight(sizeHint().height());

  connect(Check1, &QCheckBox::toggled, this, [this](bool on) { settings_.receiveVouchers = on ? 1 : 0; });
  connect(Command3, &QPushButton::clicked, this, &ExchangeFolderWindow::Command3_Click);
  connect(Command1, &QPushButton::clicked, this, &ExchangeFolderWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &ExchangeFolderWindow::Command2_Click);
  ui::noDefaultButton(this);
}

// A cancelled browser gives an empty string, which is replaced by initial, so the caller can set
// the label without checking. The result is empty only when initial was empty too.
QString ExchangeFolderWindow::ShowFolders(ui::Dialogs& dialogs, const QString& title, const QString& initial) {
  const QString chosen = dialogs.chooseFolder(title, initial);
  return chosen.isEmpty() ? initial : chosen;
}

void ExchangeFolderWindow::Command3_Click() {
  // The browser starts on the folder shown, else on the last exchange folder.
  const QString initial = !Label1->text().isEmpty() ? Label1->text() : settings_.exchangeFolder;
  Label1->setText(ShowFolders(dialogs_, kChooseFolderTitle, initial));
}

// Both checks come before any member changes. A refused press therefore leaves dialogResult_ at 0
// and the window open for another try.
void ExchangeFolderWindow::Command1_Click() {
  const QString chosen = Label1->text();
  if (chosen.isEmpty()) {
    dialogs_.message(kNoFolderChosen);
    return;
  }
  const QString newFolder = Text1->text();
  // An empty name passes, and ChildStart skips the check because its caller does not read the
  // name.
  if (mode_ == Mode::Export && !newFolder.isEmpty() && !files::isValidFolderName(newFolder)) {
    dialogs_.message(kBadFolderName);
    Text1->setFocus();
    Text1->selectAll();
    return;
  }
  chosenFolder_ = chosen;
  newExchangeFolder_ = mode_ == Mode::Import ? QString() : newFolder;
  dialogResult_ = 1;
  settings_.exchangeFolder = chosen;
  // The outcome is kept, not shown: the window closes as accepted even when the write fails, and
  // the caller decides whether to warn.
  write_ = files::writeExchangeSettings(folder_, settings_);
  done(QDialog::Accepted);
}

// Esc and the close button do not come here, but they end with the same result, because
// dialogResult_ starts at 0 and only OK raises it.
void ExchangeFolderWindow::Command2_Click() {
  dialogResult_ = 0;
  done(QDialog::Rejected);
}

std::optional<QString> QtFolderPrompt::chooseMediumFolder(const files::DataFolder& local,
                                                          files::ExchangeSettings& settings) {
  ui::QtDialogs dialogs;
  ExchangeFolderWindow w(local, settings, dialogs, ExchangeFolderWindow::Mode::ChildStart, parent_);
  // The window needs the dialogs object in its constructor, so the parent can be set only
  // afterwards.
  dialogs.setParent(&w);
  w.exec();
  if (w.DialogResult() != 1) return std::nullopt;
  if (!w.settingsWrite()) {
    // The window has closed by now, so the warning gets its own dialogs object on the outer
    // parent. The chosen folder is still returned and can be used for this start.
    ui::QtDialogs(parent_).message(texts::kFileUnwritable.arg(local.rootFile(QStringLiteral("fcset.dat"))), {},
                                   ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  }
  return w.ChosenFolder();
}

}  // namespace kotori::app
