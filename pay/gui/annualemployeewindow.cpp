/*
 * Shows the annual table of one employee at a time, chosen by name from a combo box.
 * departmentRead fills the box and builds the department's year once; each choice then only cuts a
 * new table from year_ in showEmployee. Printing and the CSV file use table_ as last shown. The
 * box's index is used directly in year_.employees, so both must keep the roster's order.
 */
#include "pay/gui/annualemployeewindow.h"

#include "pay/annualprints.h"
#include "ui/exportflow.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/windowparts.h"

#include <QComboBox>

namespace kotori::pay {

AnnualEmployeeWindow::AnnualEmployeeWindow(files::SharedState& shared, ui::Dialogs& dialogs,
                                           const WithholdingTables* tables, QWidget* parent)
    : AnnualWindow(shared, dialogs, tables, parent, {"frmItiran3", 30, 5310, 60, 30, 420, 720, 13290, 8310}) {
  combo2_ = new QComboBox(body_);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->setGeometry(ui::twipsToPixels(2460), ui::twipsToPixels(30), ui::twipsToPixels(2475),
                       ui::twipsToPixels(300) + 2);
  connect(combo2_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_ && i >= 0) showEmployee(i);
  });
  table_ = annualEmployeeTable(year_, -1);
  fillAnnualEmployeeGrid(table_, grid_);
  start();
}

void AnnualEmployeeWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  AnnualEmployeeWindow w(shared, dialogs, nullptr, parent);
  w.exec();
}

int AnnualEmployeeWindow::employeeCount() const { return combo2_->count(); }
// Works through the box's change signal, so choosing the index already current does nothing.
void AnnualEmployeeWindow::chooseEmployee(int index) { combo2_->setCurrentIndex(index); }

void AnnualEmployeeWindow::departmentRead() {
  // Qt makes the first item added to an empty box current and signals it; the flag keeps that from
  // showing an employee before the new year is built.
  filling_ = true;
  combo2_->clear();
  for (const files::EmployeeRecord& e : dept_.pay.roster.employees) combo2_->addItem(e.name);
  // Going back to -1 makes the later choice of index 0 a real change; otherwise no signal would
  // come and the first employee would not be shown.
  combo2_->setCurrentIndex(-1);
  filling_ = false;
  // The department's year, once for every employee choice.
  buildYear();
  // A department without employees shows nothing of the one before.
  if (combo2_->count() > 0) combo2_->setCurrentIndex(0);
  else showEmployee(-1);
}

void AnnualEmployeeWindow::yearStepped() {
  buildYear();
  showEmployee(chosen_);
}

void AnnualEmployeeWindow::showEmployee(int employee) {
  // An index outside the built year becomes -1, the table without an employee.
  chosen_ = employee >= 0 && employee < static_cast<int>(year_.employees.size()) ? employee : -1;
  grid1View_->hide();
  table_ = annualEmployeeTable(year_, chosen_);
  fillAnnualEmployeeGrid(table_, grid_);
  setWindowTitle(table_.caption);  // the shown department and year, with or without an employee
  grid1View_->show();
}

void AnnualEmployeeWindow::print() { printAnnualEmployee(dialogs_, printer(), table_); }

void AnnualEmployeeWindow::exportCsv() {
  ui::exportCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), annualEmployeeCsv(table_));
}

}  // namespace kotori::pay
