/*
 * The public setters first update states_ and then call show, which looks the launcher buttons up
 * through buttonOf_ and copies their enabled state over. Buttons are looked up afresh on each
 * pass, so no pointer to them is kept here.
 */
#include "ui/qt/launcherbinder.h"

#include <QPushButton>

namespace kotori::ui {

LauncherBinder::LauncherBinder(std::function<QPushButton*(const QString&)> buttonOf, QObject* parent)
    : QObject(parent), buttonOf_(std::move(buttonOf)) {}

void LauncherBinder::setAvailable(std::set<QString> windows) {
  states_.setAvailable(std::move(windows));
  show();
}

void LauncherBinder::applyLogin(bool timeClockOnly, bool childMachine) {
  states_.applyLoginStates(timeClockOnly, childMachine);
  show();
}

void LauncherBinder::applyDepartment(int employeeCount, bool timeClockOnly, bool childMachine) {
  states_.applyDepartmentStates(employeeCount, timeClockOnly, childMachine);
  show();
}

void LauncherBinder::show() {
  for (const LauncherButton& b : launcherButtons()) {
    QPushButton* button = buttonOf_ ? buttonOf_(b.control) : nullptr;
    if (!button) continue;
    button->setEnabled(states_.enabled(b.control));
    // A tooltip already on the button wins, so later passes leave it alone.
    if (!b.tooltip.isEmpty() && button->toolTip().isEmpty()) button->setToolTip(b.tooltip);
  }
}

}  // namespace kotori::ui
