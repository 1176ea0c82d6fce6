#pragma once
// What the two annual windows (年間給料, 個人年間給料) share: the menu 印刷,
// CSVファイル, 前の年, 次の年; the department choice Combo1 and the grid
// Grid1; the department read with its messages; the year worked out behind
// a progress bar with its messages; the printer. Each window adds what it
// shows of the year. Neither writes a data file.
#include "files/sharedstate.h"
#include "pay/annualpay.h"
#include "pay/payrollsource.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <memory>

class QComboBox;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::pay {

// Where a window places its controls, in twips.
struct AnnualWindowFrame {
  const char* objectName;
  int comboTop;                  // Combo1 (and Combo2)
  int label1Left, label1Top;     // "タイムカードに登録してあるデータから計算しています。"
  int label4Left, label4Top;     // the red note on the income tax
  int gridTop;
  int width, height;
};

class AnnualWindow : public QDialog {
  Q_OBJECT

 public:
  ~AnnualWindow() override;

  // For tests and the menu's commands.
  const AnnualYear& year() const { return year_; }
  const ui::GridModel& gridModel() const { return grid_; }
  void chooseDepartment(int index);  // as a choice in Combo1
  void previousYear();               // 前の年
  void nextYear();                   // 次の年
  virtual void print() = 0;          // 印刷
  virtual void exportCsv() = 0;      // CSVファイル
  // The printer the print uses; null (the default) the system's.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

 protected:
  // tables: the withholding tables; null the installed ones.
  AnnualWindow(files::SharedState& shared, ui::Dialogs& dialogs, const WithholdingTables* tables, QWidget* parent,
               const AnnualWindowFrame& frame);
  // Today's year and the departments as the launcher read them, the current
  // one chosen. Called by the window's constructor once its controls exist.
  void start();
  // After a department was read into dept_, and after a year step.
  virtual void departmentRead() = 0;
  virtual void yearStepped() = 0;
  // The department's year shared_.workYear into year_.
  void buildYear();
  ui::Printer& printer() { return printer_.get(); }
  void resizeEvent(QResizeEvent* e) override;

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  const WithholdingTables* tables_ = nullptr;
  PayrollDepartment dept_;
  AnnualYear year_;
  bool filling_ = false;  // set while a combo box is filled: its choices are no user's
  ui::GridModel grid_;
  QWidget* body_ = nullptr;
  QComboBox* combo1_ = nullptr;
  ui::qt::GridWidget* grid1View_ = nullptr;

 private:
  void departmentChosen(int index);

  int gridTop_ = 0;
  ui::PrinterChoice printer_{this};
};

}  // namespace kotori::pay
