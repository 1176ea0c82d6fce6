#pragma once
// Keeps the main window's launcher buttons enabled as LauncherStates says:
// after loading and each login change, and after each department
// selection for the buttons that need employees. A button whose window is
// not available stays disabled.
#include "ui/launcher.h"

#include <QObject>

#include <functional>
#include <set>

class QPushButton;

namespace kotori::ui {

class LauncherBinder : public QObject {
  Q_OBJECT

 public:
  // buttonOf finds a launcher button by its control name ("Command14").
  LauncherBinder(std::function<QPushButton*(const QString& control)> buttonOf, QObject* parent = nullptr);

  void setAvailable(std::set<QString> windows);
  // applyLoginStates.
  void applyLogin(bool timeClockOnly, bool childMachine);
  // After a department was selected with this many employees.
  void applyDepartment(int employeeCount, bool timeClockOnly, bool childMachine);

  const LauncherStates& states() const { return states_; }

 private:
  void show();

  std::function<QPushButton*(const QString&)> buttonOf_;
  LauncherStates states_;
};

}  // namespace kotori::ui
