#pragma once
// Puts the roster outputs on the employee list window: its button 名簿の一覧
// opens the roster window, and the employee window's 印刷 (表示ページだけ, 全て)
// prints the employee data sheets.
//
//   masters::gui::DepartmentStaffWindow w(shared, dialogs, banks, parent);
//   roster::gui::connectRosterOutputs(w, shared, dialogs);
//   w.exec();
#include "files/sharedstate.h"
#include "masters/gui/departmentstaffwindow.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QDate>

#include <functional>

namespace kotori::roster::gui {

class MeiboWindow;

struct RosterOutputOptions {
  // The printer of both prints; null: the system's, chosen in the dialog.
  ui::Printer* printer = nullptr;
  // The day whose hourly wage is shown and printed; invalid: the clock's
  // date when the window opens or the sheet is printed.
  QDate today;
  // How the roster window is run; the default shows it maximised, modally.
  std::function<void(MeiboWindow&)> runRoster;
};

void connectRosterOutputs(masters::gui::DepartmentStaffWindow& list, const files::SharedState& shared, ui::Dialogs& dialogs,
                          RosterOutputOptions options = {});

// Gives every department employee list the masters' launchers open these
// outputs (their defaults); the program calls it once at start.
void installEmployeeListOutputs();

// The employee window's 印刷 alone, for any window that opens the employee
// window itself:  pers.setPrintHandler(roster::gui::sheetPrintHandler());
masters::gui::EmployeeWindow::PrintHandler sheetPrintHandler(RosterOutputOptions options = {});

}  // namespace kotori::roster::gui
