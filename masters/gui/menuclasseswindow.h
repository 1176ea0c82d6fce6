#pragma once
// メニュー分類項目設定: the menu classes of a department (mbun.dat), which the
// daily report and the sales analyses group menu items by. A list window
// with 挿入, 削除, 変更, the four moves, 保存 and 戻る; its department choice
// makes the department current for every window. Leaving the window or the
// department with unsaved changes asks
// "メニュー分類項目に変更があります。保存しますか？" first.
//
// Modal; opened by the main window's メニュー分類項目.
//
//   kotori::masters::MenuClassesWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "masters/gui/menulistwindow.h"

namespace kotori::masters {

class MenuClassesWindow : public MenuListWindow {
  Q_OBJECT

 public:
  MenuClassesWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  MenuClassesHost& classes() { return static_cast<MenuClassesHost&>(host()); }
};

}  // namespace kotori::masters
