#pragma once
// The annual pay list window (年間給料): every employee of a department with
// the sums of the twelve months of a year and the 合計 row, the department
// choice and 前の年 / 次の年. The year is worked out by pay/annualpay.h; the
// window shows it and keeps it for the print and the CSV. It writes no data
// file.
#include "files/sharedstate.h"
#include "pay/annualpay.h"
#include "pay/payrollsource.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QMenuBar;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::pay {

class AnnualPayWindow : public QDialog {
  Q_OBJECT

 public:
  // tables: the withholding tables; null the installed ones.
  AnnualPayWindow(files::SharedState& shared, ui::Dialogs& dialogs, const WithholdingTables* tables = nullptr,
                  QWidget* parent = nullptr);
  ~AnnualPayWindow() override;

  // Shows the window modally.
  static void open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent);

  // For tests and the menu's commands.
  const AnnualYear& year() const { return year_; }
  const AnnualTable& table() const { return table_; }
  const ui::GridModel& gridModel() const { return grid_; }
  void chooseDepartment(int index);  // as a choice in Combo1
  void previousYear();               // 前の年
  void nextYear();                   // 次の年
  void print();                      // 印刷
  void exportCsv();                  // CSVファイル
  // The printer the print uses; null (the default) the system's.
  void setPrinter(ui::Printer* printer) { printer_ = printer; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void buildWindow();
  void departmentChosen(int index);
  void rebuild();
  ui::Printer& printer();

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  const WithholdingTables* tables_ = nullptr;
  ui::Printer* printer_ = nullptr;
  std::unique_ptr<ui::Printer> ownPrinter_;

  PayrollDepartment dept_;
  AnnualYear year_;
  AnnualTable table_;
  bool filling_ = false;

  ui::GridModel grid_;
  QMenuBar* menu_ = nullptr;
  QWidget* body_ = nullptr;
  QComboBox* combo1_ = nullptr;
  ui::qt::GridWidget* grid1View_ = nullptr;
};

}  // namespace kotori::pay
