/*
 * Joins a department choice, a list editor with its panel and the detail controls of a derived
 * window. The derived constructor fills detailArea() and then calls finishBuilding, which lays
 * everything out; prepare later loads the current department. The editor reaches the window only
 * through the view callbacks, which lead to the virtual showDetails and storeDetails. A department
 * change goes through the host, which can refuse it, and closing goes through the editor.
 */
#include "masters/gui/menulistwindow.h"
#include "ui/qt/enterkeys.h"

#include "masters/gui/rulewidgets.h"
#include "ui/qt/listeditorpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::masters {

MenuListWindow::MenuListWindow(std::unique_ptr<DeptMenuHost> host, ui::ListEditor::Options options,
                               ui::Dialogs& dialogs, bool childMachine, const QString& deptChoiceName,
                               const QString& caption, const QString& renameCaption, const QString& hint,
                               QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      host_(std::move(host)),
      rename_(ui::renamePromptFor(this)),
      renameCaption_(renameCaption),
      childMachine_(childMachine) {
  setWindowTitle(caption);
  rulewidgets::withCloseBox(this);
  // The editor keeps working on the host, so host_ is declared before editor_ and is therefore
  // destroyed after it.
  editor_ = std::make_unique<ui::ListEditor>(std::move(options), *host_, dialogs_);
  panel_ = new ui::ListEditorPanel(*editor_, *host_, this, QStringLiteral("Text1"), true);

  deptChoice_ = new QComboBox(this);
  deptChoice_->setObjectName(deptChoiceName);
  deptChoice_->setMinimumWidth(180);
  hint_ = new QLabel(hint, this);
  hint_->setWordWrap(true);
  details_ = new QGridLayout;

  ui::ListEditor::View view;
  view.store = [this](int shown) { storeDetails(shown); };
  // With nothing selected the details are shown for -1, whatever row the editor passes.
  view.show = [this](int shown) { showDetails(editor_->selected() < 0 ? -1 : shown); };
  view.refill = [this] { panel_->refill(); };
  view.renameDialog = [this](int index) { return rename_(renameCaption_, host_->nameAt(index)); };
  editor_->setView(std::move(view));

  panel_->onSave = [this] { editor_->save(); };
  panel_->onBack = [this] { reject(); };
  // currentIndexChanged also fires for changes made from code, so each such change has to be
  // wrapped in settingChoice_.
  connect(deptChoice_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int index) { chooseDepartment(index); });
  ui::noDefaultButton(this);
}

MenuListWindow::~MenuListWindow() = default;

// Call it once, at the end of the derived constructor: it installs the window's layout and hands
// details_ over to it.
void MenuListWindow::finishBuilding() {
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("部署名"), this));
  top->addWidget(deptChoice_);
  top->addStretch();
  top->addWidget(panel_->save);

  QVBoxLayout* moves = panel_->movesColumn(true);

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(hint_);
  panel_->list->setMinimumSize(220, 300);
  listColumn->addWidget(panel_->list, 1);
  panel_->addNameRows(listColumn);

  auto* detailColumn = new QVBoxLayout;
  detailColumn->addLayout(details_);
  detailColumn->addStretch();
  auto* back = new QHBoxLayout;
  back->addStretch();
  back->addWidget(panel_->back);
  detailColumn->addLayout(back);

  auto* middle = new QHBoxLayout;
  middle->addLayout(listColumn, 1);
  middle->addLayout(moves);
  middle->addSpacing(8);
  middle->addLayout(detailColumn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 1);
}

void MenuListWindow::prepare() {
  files::SharedState& shared = host_->shared();
  // Clearing and refilling move the current index; without the flag each move would count as a
  // department change by the user.
  settingChoice_ = true;
  deptChoice_->clear();
  deptChoice_->addItems(shared.depts.names);
  // A current department that is not in the list leaves the choice empty.
  deptChoice_->setCurrentIndex(shared.depts.contains(shared.currentDept) ? shared.currentDept : -1);
  deptChoice_->setEnabled(!childMachine_);
  settingChoice_ = false;
  host_->open(*editor_);
  afterLoad();
  panel_->nameBox->setFocus();
  QApplication::restoreOverrideCursor();
}

void MenuListWindow::run() {
  prepare();
  exec();
}

// The order matters: departmentLoaded prepares what the details refer to, and showDetails(-1) then
// empties them, since no item is selected yet.
void MenuListWindow::afterLoad() {
  departmentLoaded();
  panel_->refill();
  panel_->updateButtons();
  showDetails(-1);
}

void MenuListWindow::chooseDepartment(int index) {
  if (settingChoice_ || index < 0) return;
  if (!host_->switchTo(*editor_, index)) {
    // The question held the change back: the choice returns to the
    // department shown, which stays current.
    settingChoice_ = true;
    deptChoice_->setCurrentIndex(host_->dept());
    settingChoice_ = false;
    panel_->updateButtons();
    return;
  }
  afterLoad();
}

// Returning without QDialog::reject keeps the window open with its changes.
void MenuListWindow::reject() {
  if (!editor_->askClose()) return;
  QDialog::reject();
}

}  // namespace kotori::masters
