#include "pay/gui/annualemployeewindow.h"

#include "ui/qt/uifonts.h"
#include "pay/annualprints.h"
#include "pay/gui/annualwindowparts.h"
#include "ui/exportflow.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"

#include "ui/qt/windowparts.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kotori::pay {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

}  // namespace

AnnualEmployeeWindow::AnnualEmployeeWindow(files::SharedState& shared, ui::Dialogs& dialogs,
                                           const WithholdingTables* tables, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), tables_(tables) {
  if (!tables_) tables_ = &WithholdingTables::installed();
  buildWindow();
  ui::noDefaultButton(this);
  shared_.selectedEmployee = 0;
  shared_.workYear = shared_.today.year();
  table_ = annualEmployeeTable(year_, -1);
  fillAnnualEmployeeGrid(table_, grid_);
  filling_ = true;
  combo1_->clear();
  combo1_->addItems(shared_.depts.names);
  combo1_->setCurrentIndex(-1);
  filling_ = false;
  combo1_->setCurrentIndex(shared_.depts.contains(shared_.currentDept) ? shared_.currentDept : -1);
}

AnnualEmployeeWindow::~AnnualEmployeeWindow() = default;

void AnnualEmployeeWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  AnnualEmployeeWindow w(shared, dialogs, nullptr, parent);
  w.exec();
}

void AnnualEmployeeWindow::buildWindow() {
  setObjectName(QStringLiteral("frmItiran3"));
  setWindowTitle(annualTexts::kInitialCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(ui::gothicFont(9, true));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  menu_ = addAnnualMenu(this, {[this] { print(); }, [this] { exportCsv(); }, [this] { previousYear(); },
                              [this] { nextYear(); }});

  body_ = new QWidget(this);
  outer->addWidget(body_);
  combo1_ = new QComboBox(body_);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(px(0), px(30), px(2475), px(300) + 2);
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) departmentChosen(i);
  });
  combo2_ = new QComboBox(body_);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->setGeometry(px(2460), px(30), px(2475), px(300) + 2);
  connect(combo2_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) employeeChosen(i);
  });
  ui::placedLabel(body_, QStringLiteral("タイムカードに登録してあるデータから計算しています。"), 5310, 60)->setObjectName("Label1");
  ui::placedLabel(body_, QStringLiteral("所得税を計算するかしないかは、各部署個別設定の給料計算設定で行ってください。"), 30, 420, true)
      ->setObjectName("Label4");
  grid1View_ = new ui::qt::GridWidget(body_);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setModel(&grid_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  resize(px(13290), px(8310));
}

void AnnualEmployeeWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  const int top = px(720);
  grid1View_->setGeometry(0, top, body_->width(), std::max(0, body_->height() - top));
}

int AnnualEmployeeWindow::employeeCount() const { return combo2_->count(); }
void AnnualEmployeeWindow::chooseDepartment(int index) { combo1_->setCurrentIndex(index); }
void AnnualEmployeeWindow::chooseEmployee(int index) { combo2_->setCurrentIndex(index); }

void AnnualEmployeeWindow::departmentChosen(int index) {
  if (index < 0) return;
  shared_.currentDept = index;
  dept_ = readAnnualDepartment(shared_, dialogs_, index);
  filling_ = true;
  combo2_->clear();
  for (const files::EmployeeRecord& e : dept_.pay.roster.employees) combo2_->addItem(e.name);
  combo2_->setCurrentIndex(-1);
  filling_ = false;
  buildYear();
  // A department without employees shows nothing of the one before.
  if (combo2_->count() > 0) combo2_->setCurrentIndex(0);
  else showEmployee(-1);
}

void AnnualEmployeeWindow::employeeChosen(int index) {
  if (index < 0) return;
  showEmployee(index);
}

void AnnualEmployeeWindow::previousYear() {
  --shared_.workYear;
  buildYear();
  showEmployee(chosen_);
}

void AnnualEmployeeWindow::nextYear() {
  ++shared_.workYear;
  buildYear();
  showEmployee(chosen_);
}

// The department's year, once for every employee choice.
void AnnualEmployeeWindow::buildYear() { year_ = loadAnnualYear(this, shared_, dept_, *tables_, dialogs_); }

void AnnualEmployeeWindow::showEmployee(int employee) {
  chosen_ = employee >= 0 && employee < static_cast<int>(year_.employees.size()) ? employee : -1;
  grid1View_->hide();
  table_ = annualEmployeeTable(year_, chosen_);
  fillAnnualEmployeeGrid(table_, grid_);
  setWindowTitle(table_.caption);  // the shown department and year, with or without an employee
  grid1View_->show();
}

ui::Printer& AnnualEmployeeWindow::printer() {
  if (printer_) return *printer_;
  if (!ownPrinter_) ownPrinter_ = std::make_unique<ui::QtPrinter>(this);
  return *ownPrinter_;
}

void AnnualEmployeeWindow::print() { printAnnualEmployee(dialogs_, printer(), table_); }

void AnnualEmployeeWindow::exportCsv() {
  ui::exportCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), annualEmployeeCsv(table_));
}

}  // namespace kotori::pay
