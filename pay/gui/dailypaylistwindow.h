#pragma once
// The daily pay list window (給料一覧(当日)): one day of a department with
// every employee's hours and pay, the department choice, 前の日 / 次の日, the
// print and the CSV file. The list itself is worked out by
// pay/dailypaylist.h; the window shows it and keeps it for the menu's
// commands. It writes no data file.
//
// The day shown first is today as the clock says when the window opens (not
// the day the program started), or the day before when the user answers that
// the date has changed. Shifts still open are counted up to the clock's
// present moment whenever the list is built.
#include "files/childdept.h"
#include "files/sharedstate.h"
#include "pay/dailypaylist.h"
#include "pay/payrollsource.h"
#include "files/clock.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::pay {

class DailyPayListWindow : public QDialog {
  Q_OBJECT

 public:
  // firstRun: the first-run set-up, run when the department list cannot be
  // read (a new installation); empty: the department, work-kind and
  // time-band windows.
  DailyPayListWindow(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock,
                     QWidget* parent = nullptr, std::function<void()> firstRun = {});
  ~DailyPayListWindow() override;

  // Shows the window modally (on a child machine too).
  static void open(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock, QWidget* parent);

  const DailyPayList& list() const { return list_; }
  const ui::GridModel& gridModel() const { return grid_; }
  const PayrollDepartment& department() const { return dept_; }
  QDate shownDay() const { return day_; }
  // How often the month's files were read (a move within the month reads none).
  int monthLoads() const { return monthLoads_; }

  void chooseDepartment(int index);  // as a choice in Combo1
  void previousDay();                // 前の日
  void nextDay();                    // 次の日
  void printList();                  // 印刷 → 一覧表の印刷
  void exportList();                 // CSVファイル → 給料一覧
  // The printer the print uses; null (the default) the system's.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

 private:
  void buildWindow();
  void departmentChosen(int index);
  void dayMoved(int delta);
  void rebuild();
  ui::Printer& printer() { return printer_.get(); }

  files::SharedState& shared_;
  files::ChildDeptKeeper keepChildDept_{shared_};  // a child: the department chosen here is this window's alone
  ui::Dialogs& dialogs_;
  const files::Clock& clock_;
  ui::PrinterChoice printer_{this};

  QDate day_;
  PayrollDepartment dept_;
  TimecardPeriod period_;
  bool monthLoaded_ = false;  // period_ holds day_'s month of the chosen department
  int monthLoads_ = 0;
  DailyPayList list_;
  bool filling_ = false;

  ui::GridModel grid_;
  QComboBox* combo1_ = nullptr;
  ui::qt::GridWidget* grid1View_ = nullptr;
};

}  // namespace kotori::pay
