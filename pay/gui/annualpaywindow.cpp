#include "pay/gui/annualpaywindow.h"

#include "ui/qt/uifonts.h"
#include "pay/annualprints.h"
#include "pay/gui/annualwindowparts.h"
#include "ui/exportflow.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"

#include "ui/qt/windowparts.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kotori::pay {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

}  // namespace

AnnualPayWindow::AnnualPayWindow(files::SharedState& shared, ui::Dialogs& dialogs, const WithholdingTables* tables,
                                 QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), tables_(tables) {
  if (!tables_) tables_ = &WithholdingTables::installed();
  buildWindow();
  ui::noDefaultButton(this);

  // Open: today's year, the departments as the launcher read them.
  shared_.selectedEmployee = 0;
  shared_.workYear = shared_.today.year();
  filling_ = true;
  combo1_->clear();
  combo1_->addItems(shared_.depts.names);
  combo1_->setCurrentIndex(-1);
  filling_ = false;
  combo1_->setCurrentIndex(shared_.depts.contains(shared_.currentDept) ? shared_.currentDept : -1);
}

AnnualPayWindow::~AnnualPayWindow() = default;

void AnnualPayWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  AnnualPayWindow w(shared, dialogs, nullptr, parent);
  w.exec();
}

void AnnualPayWindow::buildWindow() {
  setObjectName(QStringLiteral("frmItiran2"));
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
  combo1_->setGeometry(px(0), px(0), px(2475), px(300) + 2);
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) departmentChosen(i);
  });
  ui::placedLabel(body_, QStringLiteral("タイムカードに登録してあるデータから計算しています。"), 2550, 60)->setObjectName("Label1");
  ui::placedLabel(body_, QStringLiteral("所得税を計算するかしないかは、各部署個別設定の給料計算設定で行ってください。"), 60, 360, true)
      ->setObjectName("Label4");

  grid1View_ = new ui::qt::GridWidget(body_);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setModel(&grid_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  resize(px(13350), px(8280));
}

void AnnualPayWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The grid from 660 twips down, as wide as the window.
  const int top = px(660);
  grid1View_->setGeometry(0, top, body_->width(), std::max(0, body_->height() - top));
}

void AnnualPayWindow::chooseDepartment(int index) { combo1_->setCurrentIndex(index); }

void AnnualPayWindow::departmentChosen(int index) {
  if (index < 0) return;
  shared_.currentDept = index;
  // Every setting read afresh for the department.
  dept_ = readAnnualDepartment(shared_, dialogs_, index);
  rebuild();
}

void AnnualPayWindow::previousYear() {
  --shared_.workYear;
  rebuild();
}

void AnnualPayWindow::nextYear() {
  ++shared_.workYear;
  rebuild();
}

void AnnualPayWindow::rebuild() {
  grid1View_->hide();
  year_ = loadAnnualYear(this, shared_, dept_, *tables_, dialogs_);
  table_ = annualTable(year_);
  fillAnnualGrid(table_, grid_);
  setWindowTitle(table_.caption);
  grid1View_->show();
}

ui::Printer& AnnualPayWindow::printer() {
  if (printer_) return *printer_;
  if (!ownPrinter_) ownPrinter_ = std::make_unique<ui::QtPrinter>(this);
  return *ownPrinter_;
}

void AnnualPayWindow::print() { printAnnualList(dialogs_, printer(), table_); }

void AnnualPayWindow::exportCsv() {
  ui::exportCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), annualListCsv(table_));
}

}  // namespace kotori::pay
