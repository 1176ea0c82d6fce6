#include "roster/gui/rosteroutputs.h"

#include "roster/datasheet.h"
#include "masters/gui/masterwindows.h"
#include "roster/gui/meibowindow.h"
#include "ui/qt/qtprinter.h"

namespace kotori::roster::gui {

void connectRosterOutputs(masters::gui::DepartmentStaffWindow& list, const files::SharedState& shared, ui::Dialogs& dialogs,
                          RosterOutputOptions options) {
  auto today = [date = options.today] { return date.isValid() ? date : QDate::currentDate(); };

  list.setRosterHandler([&shared, &dialogs, options, today](QWidget* parent, const files::EmployeeTable& table,
                                                            const files::EmploymentFormList& forms) {
    MeiboWindow w(shared, table, forms, dialogs, today(), parent);
    if (options.printer) w.setPrinter(options.printer);
    if (options.runRoster) {
      options.runRoster(w);
    } else {
      w.setWindowState(Qt::WindowMaximized);
      w.exec();
    }
  });

  list.setPrintHandler(sheetPrintHandler(options));
}

void installEmployeeListOutputs() {
  masters::setEmployeeListOutputs([](masters::gui::DepartmentStaffWindow& list, const masters::MasterWindowContext& ctx) {
    connectRosterOutputs(list, ctx.shared, ctx.dialogs);
  });
}

masters::gui::EmployeeWindow::PrintHandler sheetPrintHandler(RosterOutputOptions options) {
  return [printer = options.printer, date = options.today](QWidget* parent, const masters::gui::PersContext& ctx,
                                                           int index, bool all) {
    // The wage in force is the one of the day the sheet is printed.
    const SheetContext sheet =
        sheetContext(ctx.shared, ctx.workKinds, ctx.forms, date.isValid() ? date : QDate::currentDate());
    if (printer) {
      printEmployeeSheets(ctx.dialogs, *printer, ctx.shared.employees, index, all, sheet);
      return;
    }
    ui::QtPrinter system(parent);
    printEmployeeSheets(ctx.dialogs, system, ctx.shared.employees, index, all, sheet);
  };
}

}  // namespace kotori::roster::gui
