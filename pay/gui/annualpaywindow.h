#pragma once
// The annual pay list window (年間給料): every employee of a department with
// the sums of the twelve months of a year and the 合計 row, the department
// choice and 前の年 / 次の年. The year is worked out by pay/annualpay.h; the
// window shows it and keeps it for the print and the CSV. It writes no data
// file.
#include "pay/gui/annualwindow.h"

namespace kotori::pay {

class AnnualPayWindow : public AnnualWindow {
  Q_OBJECT

 public:
  // tables: the withholding tables; null the installed ones.
  AnnualPayWindow(files::SharedState& shared, ui::Dialogs& dialogs, const WithholdingTables* tables = nullptr,
                  QWidget* parent = nullptr);

  // Shows the window modally.
  static void open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent);

  const AnnualTable& table() const { return table_; }
  void print() override;
  void exportCsv() override;

 private:
  void departmentRead() override { rebuild(); }
  void yearStepped() override { rebuild(); }
  void rebuild();

  AnnualTable table_;
};

}  // namespace kotori::pay
