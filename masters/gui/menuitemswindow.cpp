/*
 * Puts a price, a code and a class choice beside the shared list of menu items. The base class
 * view calls showDetails to fill these controls from an item and storeDetails to put them back;
 * between the two, typed text exists only in the controls. An edit only tells the list editor that
 * the details changed. The class choice is refilled for each department, and its rows stand for
 * positions in that department's class list.
 */
#include "masters/gui/menuitemswindow.h"

#include "ui/qt/digitbox.h"
#include "files/textutil.h"
#include "masters/gui/rulewidgets.h"
#include "masters/ruletexts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kotori::masters {

MenuItemsWindow::MenuItemsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : MenuListWindow(std::make_unique<MenuItemsHost>(shared, dialogs), menuItemsEditorOptions(), dialogs,
                     shared.isChildMachine, QStringLiteral("Combo2"), ruletexts::kMenuItemsCaption,
                     ruletexts::kMenuItemRenameCaption, ruletexts::kMenuItemsHint, parent) {
  setObjectName(QStringLiteral("frmMenuD"));

  price_ = new QLineEdit(this);
  price_->setObjectName(QStringLiteral("Text2_0"));
  ui::qt::startDigitsOnly(price_);
  price_->setAlignment(Qt::AlignRight);
  price_->setFixedWidth(110);
  code_ = new QLineEdit(this);
  code_->setObjectName(QStringLiteral("Text2_1"));
  code_->setFixedWidth(110);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(160);

  QGridLayout* grid = detailArea();
  grid->addWidget(new QLabel(QStringLiteral("単価"), this), 0, 0);
  grid->addWidget(price_, 0, 1, Qt::AlignLeft);
  grid->addWidget(new QLabel(QStringLiteral("コード番号"), this), 1, 0);
  grid->addWidget(code_, 1, 1, Qt::AlignLeft);
  grid->addWidget(new QLabel(QStringLiteral("分類"), this), 2, 0);
  grid->addWidget(combo1_, 2, 1, Qt::AlignLeft);
  finishBuilding();

  // The casts give the three pointers one type, which the braced list needs.
  for (QWidget* w : {static_cast<QWidget*>(price_), static_cast<QWidget*>(code_), static_cast<QWidget*>(combo1_)})
    w->installEventFilter(this);
  connect(price_, &QLineEdit::textEdited, this, [this](const QString& t) { detailTyped(price_, t); });
  connect(code_, &QLineEdit::textEdited, this, [this](const QString& t) { detailTyped(code_, t); });
  connect(combo1_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (!filling() && editor().selected() >= 0) editor().detailEdited();
  });
}

// Commas go out of the box before the editor hears of the edit, so a store that follows reads the
// cleaned text. Setting the text from code does not emit textEdited, so this does not call itself.
void MenuItemsWindow::detailTyped(QLineEdit* box, const QString& text) {
  rulewidgets::setQuietly(box, stripCommas(text));
  if (filling() || editor().selected() < 0) return;  // nothing to store into
  editor().detailEdited();
}

// Only mouse presses are stopped here. A box can still get the focus by Tab, which is why
// detailTyped checks the selection too.
bool MenuItemsWindow::eventFilter(QObject* watched, QEvent* event) {
  // A click into a detail box, or on the class choice, while no item is
  // selected: the message, and nothing happens.
  if (event->type() == QEvent::MouseButtonPress && editor().selected() < 0 &&
      (watched == price_ || watched == code_ || watched == combo1_)) {
    dialogs_.message(editor().noSelectionMessage());
    return true;
  }
  return MenuListWindow::eventFilter(watched, event);
}

// An index outside the list, such as -1 for no selection, shows default details instead of an
// item.
void MenuItemsWindow::showDetails(int index) {
  MenuItemDetails d;
  if (index >= 0 && index < items().count()) d = menuItemDetails(items().list().items[std::size_t(index)],
                                                                 items().classes());
  rulewidgets::setQuietly(price_, d.price);
  rulewidgets::setQuietly(code_, d.code);
  const QSignalBlocker b(combo1_);
  combo1_->setCurrentIndex(d.classIndex);
}

void MenuItemsWindow::storeDetails(int index) {
  if (index < 0 || index >= items().count()) return;
  const MenuItemDetails d{price_->text(), code_->text(), combo1_->currentIndex()};
  storeMenuItemDetails(items().item(index), d, items().classes());
}

// Runs before showDetails in afterLoad, because a class index means nothing until the rows are
// those of the new department.
void MenuItemsWindow::departmentLoaded() {
  const QSignalBlocker b(combo1_);
  combo1_->clear();
  for (const files::MenuClass& c : items().classes().classes) combo1_->addItem(c.name);
  // Qt makes the first row current when rows enter an empty combo box; -1 takes that back, so no
  // class appears chosen without an item.
  combo1_->setCurrentIndex(-1);
}

}  // namespace kotori::masters
