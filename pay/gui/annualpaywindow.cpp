#include "pay/gui/annualpaywindow.h"

#include "app/uifonts.h"
#include "pay/annualprints.h"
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
#include <QProgressDialog>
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
  setFont(app::gothicFont(9, true));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  menu_ = new QMenuBar(this);
  menu_->setObjectName(QStringLiteral("menu"));
  outer->setMenuBar(menu_);
  QAction* pri = menu_->addAction(QStringLiteral("印刷"));
  pri->setObjectName(QStringLiteral("mnupri"));
  connect(pri, &QAction::triggered, this, &AnnualPayWindow::print);
  QAction* csv = menu_->addAction(QStringLiteral("CSVファイル"));
  csv->setObjectName(QStringLiteral("mnucsv"));
  connect(csv, &QAction::triggered, this, &AnnualPayWindow::exportCsv);
  QAction* mae = menu_->addAction(QStringLiteral("前の年"));
  mae->setObjectName(QStringLiteral("mae"));
  connect(mae, &QAction::triggered, this, &AnnualPayWindow::previousYear);
  QAction* tugi = menu_->addAction(QStringLiteral("次の年"));
  tugi->setObjectName(QStringLiteral("tugi"));
  connect(tugi, &QAction::triggered, this, &AnnualPayWindow::nextYear);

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
  dept_ = readPayrollDepartment(shared_.folder, shared_.depts, index);
  if (!dept_.error.isEmpty()) {
    dialogs_.message(dept_.error);
  } else if (!dept_.damaged.isEmpty()) {
    dialogs_.message(QStringLiteral("次のファイルが壊れているため読めません。読めた分で一覧を作ります。\n%1")
                         .arg(dept_.damaged.join(QLatin1Char('\n'))),
                     {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  }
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
  ui::WaitCursor wait;
  grid1View_->hide();
  if (dept_.error.isEmpty() && shared_.depts.contains(shared_.currentDept)) {
    // A progress bar when the year takes longer than half a second.
    QProgressDialog progress(QStringLiteral("年間給料を計算しています"), QString(), 0, 12, this);
    progress.setWindowTitle(QStringLiteral("ことり帳"));
    progress.setMinimumDuration(500);
    progress.setAutoClose(true);
    progress.setValue(0);
    year_ = buildAnnualYear(shared_.folder, dept_, shared_.workYear, shared_.today, *tables_,
                            [&progress](int done, int) { progress.setValue(done); });
    shared_.workMonth = year_.months.back().month;
  } else {
    year_ = {};
    year_.year = shared_.workYear;
  }
  table_ = annualTable(year_);
  fillAnnualGrid(table_, grid_);
  setWindowTitle(table_.caption);
  grid1View_->show();
  if (!year_.damaged.isEmpty())
    dialogs_.message(QStringLiteral("次のファイルが壊れているため読めません。読めた分で一覧を作ります。\n%1")
                         .arg(year_.damaged.join(QLatin1Char('\n'))),
                     {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  for (const QString& p : year_.taxProblems) dialogs_.message(p, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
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
