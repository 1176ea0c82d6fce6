#pragma once
// The sales totals window (売上集計): one store's month of daily reports as a
// row per day and the summary rows, with the year and month boxes and their
// spinners, the store list, 印刷 and CSVファイル. The figures are worked out
// by daily/salestotals.h; the window shows them. Choosing a store here only
// changes this window's view, never the current department; the month shown
// becomes the working month. It writes no data file.
#include "daily/salestotals.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;

namespace kotori::ui {
class Stepper;
}
namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::daily {

class SalesTotalsWindow : public QDialog {
  Q_OBJECT

 public:
  SalesTotalsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~SalesTotalsWindow() override;

  // Shows the window modally; without a readable department list it says
  // so and does not open.
  static void open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent);
  // False when the department list could not be read (the message is shown).
  bool usable() const { return usable_; }

  const SalesTotals& totals() const { return totals_; }
  const ui::GridModel& grid1() const { return grid1_; }
  const ui::GridModel& grid2() const { return grid2_; }
  int monthLoads() const { return monthLoads_; }

  void chooseStore(int index);  // as a choice in Combo1
  void printTotals();           // 印刷
  void exportTotals();          // CSVファイル
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

 private:
  void buildWindow();
  // The row headings (上平均, 下平均, …) and column headings that would be
  // cut in their cells are set smaller.
  void fitHeadings();
  void storeChosen(int index);
  void monthMoved();
  void showBoxes();
  void loadMonth();
  QString storeName() const;
  ui::Printer& printer() { return printer_.get(); }

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  ui::PrinterChoice printer_{this};
  bool usable_ = true;
  bool filling_ = false;

  files::DeptList depts_;
  SupplierClasses classes_;
  SalesMonthBoxes boxes_;
  SalesTotals totals_;     // as the grids and the print show it
  SalesTotals csvTotals_;  // the same month in the CSV's own forms
  int monthLoads_ = 0;

  ui::GridModel grid1_, grid2_;
  QLineEdit* txy_ = nullptr;
  QLineEdit* txm_ = nullptr;
  ui::Stepper* vsy_ = nullptr;
  ui::Stepper* vsm_ = nullptr;
  QComboBox* combo1_ = nullptr;
  ui::qt::GridWidget* grid1View_ = nullptr;
  ui::qt::GridWidget* grid2View_ = nullptr;
};

}  // namespace kotori::daily
