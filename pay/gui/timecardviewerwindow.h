#pragma once
// タイムカード表示: one employee's stamps of a pay period of any department,
// read only, with the month buttons, the employee-number search and
// タイムカード印刷. The main window opens it modally from its button
// "タイムカード表示", in every mode and on a child machine.
//
// Everything it decides lives in pay::TimecardViewer; the window shows it
// and passes the user's choices on. It writes no file, and the main window's
// department and working month stay as they were.
//
//   kotori::pay::TimecardViewerWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "pay/timecardviewer.h"
#include "ui/dialogs.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::pay {

class TimecardViewerWindow : public QDialog {
  Q_OBJECT

 public:
  TimecardViewerWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~TimecardViewerWindow() override;

  // Loads the main window's department and employee; then exec().
  // A department list that cannot be read runs the first-run set-up first.
  void open();
  void run();
  // The first-run set-up in place of the chain with the master windows.
  void setFirstRun(std::function<void()> firstRun) { firstRun_ = std::move(firstRun); }

  const TimecardViewer& viewer() const { return *viewer_; }
  ui::qt::GridWidget* grid() const { return grid_; }
  QComboBox* departmentList() const { return combo2_; }
  QComboBox* employeeList() const { return combo1_; }
  QLineEdit* numberSearch() const { return text2_; }
  QPushButton* previousMonthButton() const { return command7_; }
  QPushButton* nextMonthButton() const { return command8_; }
  QPushButton* printButton() const { return command2_; }
  QPushButton* backButton() const { return command6_; }
  // The printer of タイムカード印刷; null: the system printer, chosen in the
  // printer dialog.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

 protected:
  void done(int result) override;

 private:
  void makeViewer();  // over the department list and choices of shared
  void build();
  void refresh();
  void refreshGrid();
  void handBackState();
  ui::Printer& printer() { return printer_.get(); }

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  std::unique_ptr<TimecardViewer> viewer_;
  std::function<void()> firstRun_;
  bool handedBack_ = false;

  QComboBox* combo2_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QPushButton* command7_ = nullptr;
  QPushButton* command8_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command6_ = nullptr;
  ui::qt::GridWidget* grid_ = nullptr;
  ui::PrinterChoice printer_{this};
};

}  // namespace kotori::pay
