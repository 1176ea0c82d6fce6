/*
 * Builds the frame common to the annual windows and runs the path from a choice to a calculated
 * year. A choice in the department box is stored in the shared state, the department is read into
 * dept_, and the derived class is then told through departmentRead(); a year step changes only the
 * shared year and calls yearStepped(). The derived class is expected to call buildYear() from
 * these hooks, which fills year_ and reports problems. A derived constructor must call start()
 * itself, after its own controls exist.
 */
#include "pay/gui/annualwindow.h"

#include "masters/gui/masterwindows.h"
#include "pay/gui/listwindowparts.h"
#include "ui/qt/menubar.h"

#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/uifonts.h"
#include "ui/qt/windowparts.h"

#include <QComboBox>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kotori::pay {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

void warn(ui::Dialogs& dialogs, const QString& text) {
  dialogs.message(text, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

}  // namespace

AnnualWindow::AnnualWindow(files::SharedState& shared, ui::Dialogs& dialogs, const WithholdingTables* tables,
                           QWidget* parent, const AnnualWindowFrame& frame)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), tables_(tables), gridTop_(px(frame.gridTop)) {
  // From here on tables_ is never null, which buildYear() relies on when it dereferences it.
  if (!tables_) tables_ = &WithholdingTables::installed();
  setObjectName(QLatin1String(frame.objectName));
  setWindowTitle(annualTexts::kInitialCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(ui::gothicFont(9, true));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  ui::addMenuBar(this, outer,
                 {{{}, {}, QStringLiteral("印刷"), "mnupri", [this] { print(); }},
                  {{}, {}, QStringLiteral("CSVファイル"), "mnucsv", [this] { exportCsv(); }},
                  {{}, {}, QStringLiteral("前の年"), "mae", [this] { previousYear(); }},
                  {{}, {}, QStringLiteral("次の年"), "tugi", [this] { nextYear(); }}});

  body_ = new QWidget(this);
  outer->addWidget(body_);
  combo1_ = new QComboBox(body_);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(px(0), px(frame.comboTop), px(2475), px(300) + 2);
  // The guard keeps index changes made by code filling the box from reading a department for each
  // step of the filling.
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) departmentChosen(i);
  });
  ui::placedLabel(body_, QStringLiteral("タイムカードに登録してあるデータから計算しています。"), frame.label1Left,
                  frame.label1Top)
      ->setObjectName("Label1");
  ui::placedLabel(body_, QStringLiteral("所得税を計算するかしないかは、各部署個別設定の給料計算設定で行ってください。"),
                  frame.label4Left, frame.label4Top, true)
      ->setObjectName("Label4");
  grid1View_ = new ui::qt::GridWidget(body_);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setModel(&grid_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  resize(px(frame.width), px(frame.height));
  ui::noDefaultButton(this);
}

AnnualWindow::~AnnualWindow() = default;

void AnnualWindow::start() {
  shared_.selectedEmployee = 0;
  // Set before the departments are filled in, because a department chosen there may work out the
  // year at once.
  shared_.workYear = shared_.today.year();
  // A new installation has no department list yet: the first-run set-up
  // leads to a department first.
  masters::readDepartmentsOrSetUp(masters::MasterWindowContext{shared_, dialogs_, this, nullptr, {}, {}});
  fillDepartmentChoice(combo1_, shared_, filling_);
}

void AnnualWindow::resizeEvent(QResizeEvent* e) {
  // The height is held at 0 or more: a body of 20 pixels with the grid starting at 40 would
  // otherwise ask for a height of -20.
  QDialog::resizeEvent(e);
  // The grid below the controls, as wide as the window.
  grid1View_->setGeometry(0, gridTop_, body_->width(), std::max(0, body_->height() - gridTop_));
}

void AnnualWindow::chooseDepartment(int index) { combo1_->setCurrentIndex(index); }

void AnnualWindow::departmentChosen(int index) {
  // The combo box reports -1 when it has no current entry; the department shown before then stays.
  if (index < 0) return;
  // Must precede departmentRead(): buildYear() checks this index against the department list.
  shared_.currentDept = index;
  // Every setting read afresh for the department.
  dept_ = readListDepartment(shared_, dialogs_, index);
  departmentRead();
}

void AnnualWindow::previousYear() {
  // Only the year moves; dept_ is kept, so settings changed on disk meanwhile show only after the
  // department is chosen again.
  --shared_.workYear;
  yearStepped();
}

void AnnualWindow::nextYear() {
  ++shared_.workYear;
  yearStepped();
}

void AnnualWindow::buildYear() {
  ui::WaitCursor wait;
  // Cleared first so that a department that cannot be read doesn't show the figures of the one
  // before it.
  year_ = AnnualYear{};
  if (dept_.error.isEmpty() && shared_.depts.contains(shared_.currentDept)) {
    // The empty button text leaves the dialog without a cancel button, so the calculation runs
    // through all its steps. The range 0 to 12 is what the callback's done count is measured
    // against.
    QProgressDialog progress(QStringLiteral("年間給料を計算しています"), QString(), 0, 12, this);
    progress.setWindowTitle(QStringLiteral("ことり帳"));
    progress.setMinimumDuration(500);
    progress.setAutoClose(true);
    progress.setValue(0);
    year_ = buildAnnualYear(shared_.folder, dept_, shared_.workYear, shared_.today, *tables_,
                            [&progress](int done, int) { progress.setValue(done); });
    // The shared month follows the last month of the year worked out. This needs at least one
    // entry in months, since back() on an empty list is undefined.
    shared_.workMonth = year_.months.back().month;
  } else {
    // Without a usable department the year holds no calculated months, but keeps the name and the
    // year for whatever is drawn from it.
    year_.deptName = dept_.name;
    year_.year = shared_.workYear;
  }
  // Messages come after the block above has destroyed the progress dialog, so the two are never
  // open together.
  warnDamagedFiles(dialogs_, year_.damaged);
  for (const QString& p : year_.taxProblems) warn(dialogs_, p);
  for (const QString& p : year_.leftOut) warn(dialogs_, p);
}

}  // namespace kotori::pay
