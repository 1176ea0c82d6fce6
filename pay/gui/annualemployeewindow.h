#pragma once
// The annual pay list of one employee (個人年間給料): the twelve months of a
// year of the employee chosen in a department, each 確定給料 or 計算, and the
// 合計 row; 前の年 / 次の年, the print and the CSV. The department's year is
// worked out once by pay/annualpay.h (the same year as 年間給料 shows) and an
// employee choice shows that employee's months. It writes no data file.
#include "pay/gui/annualwindow.h"

namespace kotori::pay {

class AnnualEmployeeWindow : public AnnualWindow {
  Q_OBJECT

 public:
  // tables: the withholding tables; null the installed ones.
  AnnualEmployeeWindow(files::SharedState& shared, ui::Dialogs& dialogs, const WithholdingTables* tables = nullptr,
                       QWidget* parent = nullptr);

  static void open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent);

  const AnnualEmployeeTable& table() const { return table_; }
  int employeeCount() const;         // entries of Combo2
  void chooseEmployee(int index);    // as a choice in Combo2
  void print() override;
  void exportCsv() override;

 private:
  void departmentRead() override;
  void yearStepped() override;
  void showEmployee(int employee);

  AnnualEmployeeTable table_;
  int chosen_ = -1;
  QComboBox* combo2_ = nullptr;
};

}  // namespace kotori::pay
