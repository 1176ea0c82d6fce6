#pragma once
// A window's menu bar written as a table: each entry a command, either on
// the bar itself or in a menu of the bar (menus appear in the order of
// their first entry). Object names let tests trigger the commands.
#include <QString>

#include <functional>
#include <vector>

class QBoxLayout;
class QMenuBar;
class QWidget;

namespace kotori::ui {

struct MenuEntry {
  QString menu;      // the menu's caption; empty: on the bar
  QString menuName;  // its object name
  QString caption;
  QString name;      // the command's object name
  std::function<void()> run;
};

// The bar (object name "menu") as the layout's menu bar.
QMenuBar* addMenuBar(QWidget* window, QBoxLayout* layout, const std::vector<MenuEntry>& entries);

}  // namespace kotori::ui
