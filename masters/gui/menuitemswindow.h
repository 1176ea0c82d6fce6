#pragma once
// メニュー情報登録: the menu items of a department (menud.dat) with their unit
// price, code number and class. A list window like the class window, with
// the details of the selected item beside the list; its department choice
// makes the department current for every window. Leaving the window or the
// department with unsaved changes asks "メニューに変更があります。保存しますか？"
// first.
//
// Modal; opened by the main window's メニュー.
//
//   kotori::masters::MenuItemsWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "masters/gui/menulistwindow.h"

class QComboBox;
class QLineEdit;

namespace kotori::masters {

class MenuItemsWindow : public MenuListWindow {
  Q_OBJECT

 public:
  MenuItemsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  MenuItemsHost& items() { return static_cast<MenuItemsHost&>(host()); }

  QLineEdit* priceBox() const { return price_; }  // Text2(0) 単価
  QLineEdit* codeBox() const { return code_; }    // Text2(1) コード番号
  QComboBox* classChoice() const { return combo1_; }  // Combo1 分類

 protected:
  void showDetails(int index) override;
  void storeDetails(int index) override;
  void departmentLoaded() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void detailTyped(QLineEdit* box, const QString& text);

  QLineEdit* price_ = nullptr;
  QLineEdit* code_ = nullptr;
  QComboBox* combo1_ = nullptr;
};

}  // namespace kotori::masters
