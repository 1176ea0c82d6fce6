#pragma once
// The payroll list window (給料一覧): the month table of a department, the
// department choice, 前の月 / 次の月 and the 期間計算 frame that recomputes a
// shorter range of days. The table itself is worked out by
// pay/payrolllist.h; the window shows it and keeps it for the menu's
// commands. It writes no file.
#include "files/childdept.h"
#include "files/sharedstate.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "pay/timerecordlist.h"
#include "transfer/transferflow.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace kotori::masters {
class BankDatabase;
}

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::ui {
class Stepper;
}

namespace kotori::pay {

class PayrollListWindow : public QDialog {
  Q_OBJECT

 public:
  // banks: the bank database the transfer run reads while the window is
  // open; null opens the process's own. tables: the withholding tables; null
  // the installed ones.
  PayrollListWindow(files::SharedState& shared, ui::Dialogs& dialogs, masters::BankDatabase* banks = nullptr,
                    const WithholdingTables* tables = nullptr, QWidget* parent = nullptr);
  ~PayrollListWindow() override;

  // Shows the window modally (on a child machine too: the list is one of its windows).
  static void open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent);

  // For tests and the menu's commands.
  const PayrollTable& table() const { return table_; }
  const ui::GridModel& gridModel() const { return grid_; }
  const PayrollDepartment& department() const { return dept_; }
  const PayrollMonth& month() const { return month_; }
  const RangeSpinners& spinners() const { return spinners_; }
  void chooseDepartment(int index);  // as a choice in Combo1
  void previousMonth();              // 前の月
  void nextMonth();                  // 次の月
  void stepSpinner(int which, int index, int delta);  // which: 0 year, 1 month, 2 day; index 0 start, 1 end
  void calculateRange();             // 期間給与計算
  void runTransfer();                // 全銀データ作成
  void exportTransferList();         // CSVファイル → 振込み一覧

  // The transfer run: its pick dialogs (null: the window's own), its last
  // run's data, the not-paid grid (Grid2) and the two prints it offers.
  void setTransferAnswers(transfer::TransferRunAnswers* answers) { answers_ = answers; }
  using PrintHook = std::function<void(const transfer::TransferRunSummary&)>;
  void setTransferPrints(PrintHook statement, PrintHook coverSheet);
  const transfer::TransferRunState& transferState() const { return transferState_; }
  const ui::GridModel& notPaidModel() const { return grid2_; }
  void printPayslips();              // 印刷 → 給料明細の一括印刷
  void printSalaryList();            // 印刷 → 給料一覧表の印刷
  void exportSalaryList();           // CSVファイル → 給料一覧
  void printWorkSummary();           // 印刷 → 給料一覧第2方式
  void exportWorkSummary();          // CSVファイル → 給料一覧第2方式
  void printTimeRecords();           // 印刷 → タイムカード一覧印刷
  void exportTimeRecords();          // CSVファイル → タイムカード一覧
  // The time-record list of the month as shown.
  TimeRecordList timeRecords() const;
  // The printer the prints use; null (the default) the system's, chosen in
  // the printer dialog.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildWindow();
  void departmentChosen(int index);
  void monthMoved(int delta);
  void resetRange();
  void rebuild();
  void showSpinners();
  Spinner& spinner(int which, int index);
  void resetNotPaidGrid();
  void showNotPaid(const std::vector<transfer::NotPaidRow>& rows, const std::vector<transfer::NotPaidRow>& byHand);
  ui::Printer& printer() { return printer_.get(); }

  files::SharedState& shared_;
  files::ChildDeptKeeper keepChildDept_{shared_};  // a child: the department chosen here is this window's alone
  ui::Dialogs& dialogs_;
  std::unique_ptr<masters::BankDatabase> ownBanks_;
  masters::BankDatabase* banks_ = nullptr;
  const WithholdingTables* tables_ = nullptr;
  ui::PrinterChoice printer_{this};

  PayrollDepartment dept_;
  PayrollMonth month_;
  PayrollTable table_;
  RangeSpinners spinners_;
  std::optional<CalcRange> range_;
  bool filling_ = false;

  transfer::TransferRunState transferState_;
  std::unique_ptr<transfer::TransferRunAnswers> ownAnswers_;
  transfer::TransferRunAnswers* answers_ = nullptr;
  PrintHook printStatement_;
  PrintHook printCoverSheet_;

  ui::GridModel grid_;
  ui::GridModel grid2_;
  QComboBox* combo1_ = nullptr;
  ui::qt::GridWidget* grid1View_ = nullptr;
  ui::qt::GridWidget* grid2View_ = nullptr;
  QPushButton* command9_ = nullptr;
  std::array<std::array<QLabel*, 2>, 3> labels_{};
  std::array<std::array<ui::Stepper*, 2>, 3> steppers_{};
};

}  // namespace kotori::pay
