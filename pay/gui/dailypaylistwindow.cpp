/*
 * Shows the pay of a department's employees for a single day and lets the user step from day to
 * day. Opening settles the day, makes sure there is a department list, draws an empty list and
 * then fills the department box. Department choices and day steps meet in rebuild(), which loads
 * the month's data only when monthLoaded_ is false and builds the day's list from it. The print
 * and the CSV work from list_, the same list the grid was filled from.
 */
#include "pay/gui/dailypaylistwindow.h"

#include "pay/gui/listwindowparts.h"
#include "files/deptlist.h"
#include "ui/qt/menubar.h"

#include "ui/qt/uifonts.h"
#include "masters/gui/masterwindows.h"
#include "pay/dailypayprints.h"
#include "ui/exportflow.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"

#include "ui/qt/windowparts.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kotori::pay {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

}  // namespace

DailyPayListWindow::DailyPayListWindow(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock,
                                       QWidget* parent, std::function<void()> firstRun)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), clock_(clock) {
  buildWindow();
  ui::noDefaultButton(this);

  // Opening: today as the clock says now, or the day before when the date
  // has changed since the business day began (No is the default).
  shared_.selectedEmployee = 0;
  // Kept as a member from here on; the clock moving past midnight while the window is open does
  // not change the day shown.
  day_ = clock_.now().date();
  if (dialogs_.message(dailyTexts::kDateQuestion, dailyTexts::kDateTitle, ui::Dialogs::Buttons::YesNo,
                       ui::Dialogs::Icon::Question, 1) == ui::Dialogs::Answer::Yes)
    day_ = day_.addDays(-1);
  // Taken after the answer, because stepping back can cross a month: opened on 1 May and answered
  // Yes, the day is 30 April and the shared month 4.
  shared_.workYear = day_.year();
  shared_.workMonth = day_.month();

  // A department list that cannot be read: the first-run set-up, without
  // presetting the bands. A list that can be read stands, even one without
  // a department.
  masters::readDepartmentsOrSetUp(masters::MasterWindowContext{shared_, dialogs_, this, nullptr, {}, {}}, firstRun);

  // Gives the grid, the print and the CSV a valid list even if no department gets chosen.
  list_ = emptyDailyPayList(QString(), day_, {});
  fillDailyGrid(list_, grid_);
  // Last, because a department chosen here runs rebuild(), which needs day_ and the controls and
  // replaces the empty list.
  fillDepartmentChoice(combo1_, shared_, filling_);
}

DailyPayListWindow::~DailyPayListWindow() = default;

void DailyPayListWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock,
                              QWidget* parent) {
  DailyPayListWindow w(shared, dialogs, clock, parent);
  w.exec();
}

void DailyPayListWindow::buildWindow() {
  setObjectName(QStringLiteral("frmItiran7"));
  setWindowTitle(dailyTexts::kInitialCaption);
  // The fixed-size hint goes with the fixed body below: the grid has set coordinates and does not
  // follow a resize.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(ui::gothicFont(9, true));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  ui::addMenuBar(this, outer,
                 {{QStringLiteral("印刷"), "pripri", QStringLiteral("一覧表の印刷"), "zest", [this] { printList(); }},
                  {QStringLiteral("CSVファイル"), "mnuc", QStringLiteral("給料一覧"), "zestcsv", [this] { exportList(); }},
                  {{}, {}, QStringLiteral("前の日"), "mae", [this] { previousDay(); }},
                  {{}, {}, QStringLiteral("次の日"), "tugi", [this] { nextDay(); }}});

  auto* body = new QWidget(this);
  body->setFixedSize(px(13365), px(9500));
  outer->addWidget(body);

  combo1_ = new QComboBox(body);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(px(0), px(30), px(2475), px(300) + 2);
  // Changes made while the box is being filled are not the user's, and are ignored through
  // filling_.
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) departmentChosen(i);
  });
  auto* label1 = new QLabel(dailyTexts::kLabel1, body);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->move(px(2550), px(60));
  label1->adjustSize();

  grid1View_ = new ui::qt::GridWidget(body);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setGeometry(px(30), px(360), px(13095), px(8685));
  grid1View_->setModel(&grid_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);

  auto* label2 = new QLabel(dailyTexts::kLabel2, body);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->move(px(390), px(9150));
  label2->adjustSize();
  // Runs once the body is in the layout, so the size hint covers both the menu and the body.
  setFixedSize(sizeHint());
}

void DailyPayListWindow::chooseDepartment(int index) { combo1_->setCurrentIndex(index); }

void DailyPayListWindow::departmentChosen(int index) {
  // -1 means that the box has no current entry; the list shown stays as it is.
  if (index < 0) return;
  shared_.currentDept = index;
  dept_ = readListDepartment(shared_, dialogs_, index);
  // period_ still belongs to the department before, so it must be loaded again even though the
  // month is the same.
  monthLoaded_ = false;
  rebuild();
}

void DailyPayListWindow::dayMoved(int delta) {
  const QDate to = day_.addDays(delta);
  // A step past the dates QDate can hold changes nothing, neither the day nor the shared year and
  // month.
  if (!to.isValid()) return;
  // From 30 to 31 March the loaded data serves again; from 31 March to 1 April the month differs
  // and rebuild() loads afresh.
  if (to.year() != day_.year() || to.month() != day_.month()) monthLoaded_ = false;
  day_ = to;
  shared_.workYear = day_.year();
  shared_.workMonth = day_.month();
  rebuild();
}

void DailyPayListWindow::previousDay() { dayMoved(-1); }
void DailyPayListWindow::nextDay() { dayMoved(1); }

void DailyPayListWindow::rebuild() {
  ui::WaitCursor wait;
  grid1View_->hide();
  // The index is checked as well as the error, because a department that was never read has no
  // error text either.
  const bool usable = dept_.error.isEmpty() && shared_.depts.contains(shared_.currentDept);
  QStringList damaged, leftOut;
  // The problem texts are collected only on a load. Stepping through the days of one month
  // therefore doesn't repeat the same warnings.
  if (usable && !monthLoaded_) {
    period_ = loadDailyMonth(shared_.folder, dept_, day_);
    // Set even when some files were damaged, so they are not tried again until the month or the
    // department changes.
    monthLoaded_ = true;
    ++monthLoads_;
    damaged = damagedMonthFiles(period_);
    leftOut = periodLoadTexts(period_);
  }
  if (usable) {
    // The clock is read anew at each rebuild, so the list is built for the present moment and not
    // for when the window opened.
    list_ = buildDailyPayList({dept_.name, &dept_.pay, &dept_.forms, &period_, day_, clock_.now()});
  } else {
    // An unusable department still gets a caption and a grid without pay figures, in place of the
    // list of the one before.
    list_ = emptyDailyPayList(shared_.currentDeptName(), day_, dept_.pay.bands);
  }
  fillDailyGrid(list_, grid_);
  // データ種別 reads whole: the mark of a day whose stamps do not pair
  // ("打刻漏れ(再入・退出)") widens its column to it.
  int kindTwips = grid_.columnWidthTwips(kDailyKindColumn);
  // Starts from the column's present width and only grows: with a width of 1200 and texts of 900
  // and 1500 it becomes 1500. The heading rows are not measured.
  for (int r = grid_.fixedRows(); r < grid_.rowCount(); ++r)
    kindTwips = std::max(kindTwips, grid1View_->textWidthTwips(grid_.text(r, kDailyKindColumn)));
  grid_.setColumnWidthTwips(kDailyKindColumn, kindTwips);
  setWindowTitle(list_.caption);
  grid1View_->show();
  // Held back until the grid is visible again, so that the new list stands behind the messages and
  // not a hidden grid.
  warnDamagedFiles(dialogs_, damaged);
  for (const QString& t : leftOut) dialogs_.message(t, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

// Uses the stored list and calculates nothing, so the paper carries the day and figures last put
// in the grid.
void DailyPayListWindow::printList() { printDailyList(dialogs_, printer(), list_); }

void DailyPayListWindow::exportList() {
  // list_ is passed as it stands, and the shared data folder decides where the save dialog starts.
  exportDailyListCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), list_);
}

}  // namespace kotori::pay
