/*
 * Shows a department's whole year as one table. A department choice and a year step both end in
 * rebuild(), which has the base class work out the year and derives the table from it; the print
 * and the CSV reuse that stored table, so they match the grid.
 */
#include "pay/gui/annualpaywindow.h"

#include "pay/annualprints.h"
#include "ui/exportflow.h"
#include "ui/qt/gridwidget.h"

namespace kotori::pay {

AnnualPayWindow::AnnualPayWindow(files::SharedState& shared, ui::Dialogs& dialogs, const WithholdingTables* tables,
                                 QWidget* parent)
    : AnnualWindow(shared, dialogs, tables, parent, {"frmItiran2", 0, 2550, 60, 60, 360, 660, 13350, 8280}) {
  // Has to wait for this constructor: a department chosen during start() calls departmentRead(),
  // which is still pure virtual while the base class is being constructed.
  start();
}

void AnnualPayWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  AnnualPayWindow w(shared, dialogs, nullptr, parent);
  w.exec();
}

void AnnualPayWindow::rebuild() {
  grid1View_->hide();
  buildYear();
  table_ = annualTable(year_);
  fillAnnualGrid(table_, grid_);
  // A heading longer than its column (確定データ数) is set smaller, not cut.
  grid1View_->fitHeadingTexts();
  setWindowTitle(table_.caption);
  grid1View_->show();
}

void AnnualPayWindow::print() { printAnnualList(dialogs_, printer(), table_); }

void AnnualPayWindow::exportCsv() {
  ui::exportCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), annualListCsv(table_));
}

}  // namespace kotori::pay
