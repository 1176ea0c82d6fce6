#pragma once
// The annual pay list of one employee (個人年間給料): the twelve months of a
// year of the employee chosen in a department, each 確定給料 or 計算, and the
// 合計 row; 前の年 / 次の年, the print and the CSV. The department's year is
// worked out once by pay/annualpay.h (the same year as 年間給料 shows) and an
// employee choice shows that employee's months. It writes no data file.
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

class AnnualEmployeeWindow : public QDialog {
  Q_OBJECT

 public:
  // tables: the withholding tables; null the installed ones.
  AnnualEmployeeWindow(files::SharedState& shared, ui::Dialogs& dialogs, const WithholdingTables* tables = nullptr,
                       QWidget* parent = nullptr);
  ~AnnualEmployeeWindow() override;

  static void open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent);

  // For tests and the menu's commands.
  const AnnualYear& year() const { return year_; }
  const AnnualEmployeeTable& table() const { return table_; }
  const ui::GridModel& gridModel() const { return grid_; }
  int employeeCount() const;          // entries of Combo2
  void chooseDepartment(int index);   // as a choice in Combo1
  void chooseEmployee(int index);     // as a choice in Combo2
  void previousYear();                // 前の年
  void nextYear();                    // 次の年
  void print();                       // 印刷
  void exportCsv();                   // CSVファイル
  void setPrinter(ui::Printer* printer) { printer_ = printer; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void buildWindow();
  void departmentChosen(int index);
  void employeeChosen(int index);
  void buildYear();
  void showEmployee(int employee);
  ui::Printer& printer();

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  const WithholdingTables* tables_ = nullptr;
  ui::Printer* printer_ = nullptr;
  std::unique_ptr<ui::Printer> ownPrinter_;

  PayrollDepartment dept_;
  AnnualYear year_;
  AnnualEmployeeTable table_;
  int chosen_ = -1;
  bool filling_ = false;

  ui::GridModel grid_;
  QMenuBar* menu_ = nullptr;
  QWidget* body_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  ui::qt::GridWidget* grid1View_ = nullptr;
};

}  // namespace kotori::pay
