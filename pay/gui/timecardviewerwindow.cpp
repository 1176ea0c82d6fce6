/*
 * Shows stamps of one employee for a pay period in a dialog whose contents are redrawn from a
 * TimecardViewer. A choice of department, employee, number or month first changes the viewer, then
 * refresh() refills both lists, the title and the day grid from it, so the widgets hold no state
 * of their own apart from the search text. The constructor makes the viewer and the widgets, but
 * nothing is loaded until open(). Closing passes through done(), which writes the employee back to
 * the shared state when the viewer offers one.
 */
#include "pay/gui/timecardviewerwindow.h"

#include "ui/qt/backcolour.h"
#include "ui/qt/uifonts.h"
#include "pay/gui/cardgrid.h"
#include "masters/gui/masterwindows.h"
#include "pay/timecardsession.h"
#include "ui/grid.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/textfit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kotori::pay {

namespace {


// The back argument goes into the style sheet as it stands, so it must be a valid style sheet
// colour such as "rgb(255,128,0)". The parent owns the button.
QPushButton* button(const QString& caption, const char* name, const char* back, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid gray; padding: 3px 8px; }")
                       .arg(QString::fromLatin1(back)));
  return b;
}

QLabel* note(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(ui::gothicFont(8.25, true));
  l->setWordWrap(true);
  return l;
}

}  // namespace

// viewer() dereferences viewer_, so the viewer has to exist from construction on, even before
// open() loads it.
TimecardViewerWindow::TimecardViewerWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs) {
  makeViewer();
  build();
  ui::noDefaultButton(this);
}

TimecardViewerWindow::~TimecardViewerWindow() = default;

// The handlers wired here reach the viewer through the viewer_ member at the time of the click.
// They must not capture the viewer itself, because open() may replace it after this method has
// run.
void TimecardViewerWindow::build() {
  setObjectName(QStringLiteral("timecard3"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(ui::gothicFont(9, true));
  ui::paintBackColour(this, QColor(255, 255, 128));
  setWindowTitle(QStringLiteral("タイムカード表示"));

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 6, 10, 8);
  top->setSpacing(6);

  // The department and the employee on the left, the buttons beside them.
  auto* head = new QGridLayout;
  head->setHorizontalSpacing(6);
  head->setVerticalSpacing(4);
  combo2_ = new QComboBox(this);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->setMinimumWidth(180);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(180);
  command7_ = button(QStringLiteral("前の月"), "Command7", "rgb(255,128,128)", this);
  command8_ = button(QStringLiteral("次の月"), "Command8", "rgb(255,128,128)", this);
  command2_ = button(QStringLiteral("タイムカード印刷"), "Command2", "rgb(255,128,0)", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(command7_);
  buttons->addWidget(command8_);
  buttons->addWidget(command2_);
  buttons->addStretch();
  head->addWidget(combo2_, 0, 0);
  head->addLayout(buttons, 0, 1, 1, 2);
  head->addWidget(combo1_, 1, 0);
  head->addWidget(new QLabel(QStringLiteral("さんのタイムカード"), this), 1, 1);
  head->addWidget(note(QStringLiteral("前後の月を表示すると一番最初の人が表示されます。"), this), 1, 2);
  head->setColumnStretch(2, 1);
  top->addLayout(head);

  auto* search = new QHBoxLayout;
  search->addSpacing(10);
  search->addWidget(new QLabel(QStringLiteral("社員番号検索"), this));
  text2_ = new QLineEdit(this);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setFixedWidth(140);
  search->addWidget(text2_);
  search->addStretch();
  top->addLayout(search);

  // The day grid: read only, no editor.
  grid_ = new ui::qt::GridWidget(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  // The columns are set up before cardGridWidth() measures the grid for its minimum width.
  setUpCardGrid(grid_->model());
  grid_->setMinimumSize(cardGridWidth(*grid_), 480);
  top->addWidget(grid_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(note(QStringLiteral("出勤を打刻忘れた場合、日付をまたいだ｢外出」「再入」「退出」は次の日に表示されてしまいます。"
                                        "後で訂正してください。"),
                         this),
                    1);
  command6_ = button(QStringLiteral("戻る"), "Command6", "rgb(128,128,255)", this);
  bottom->addWidget(command6_, 0, Qt::AlignBottom);
  top->addLayout(bottom);

  // ---- wiring
  connect(combo2_, &QComboBox::activated, this, [this](int index) {
    viewer_->chooseDepartment(index);
    refresh();
  });
  connect(combo1_, &QComboBox::activated, this, [this](int index) {
    viewer_->chooseEmployee(index);
    refresh();
  });
  connect(text2_, &QLineEdit::textChanged, this, [this](const QString& t) {
    // The search runs on each change of the text. Emptying the box starts none and leaves the
    // employee shown as is.
    if (t.isEmpty()) return;
    viewer_->searchNumber(t);
    refresh();
  });
  connect(command7_, &QPushButton::clicked, this, [this] {
    viewer_->previousMonth();
    refresh();
  });
  connect(command8_, &QPushButton::clicked, this, [this] {
    viewer_->nextMonth();
    refresh();
  });
  connect(command2_, &QPushButton::clicked, this, [this] { printViewerTimecard(*viewer_, printer(), dialogs_); });
  // close() ends in reject() and so in done(), the same way out as the title bar's close button.
  connect(command6_, &QPushButton::clicked, this, &TimecardViewerWindow::close);
  // The grid keeps its rows and the notes their lines at the opening size.
  ui::fitToLayout(this);
}

// Replaces the viewer and destroys the previous one, so a reference taken from viewer() before
// open() may no longer be valid after it.
void TimecardViewerWindow::makeViewer() {
  TimecardViewer::Setup setup;
  setup.folder = shared_.folder;
  setup.deptNames = shared_.depts.names;
  setup.deptIndex = shared_.currentDept;
  setup.selectedEmployee = shared_.selectedEmployee;
  // An invalid shared date falls back to the system date.
  setup.today = shared_.today.isValid() ? shared_.today : QDate::currentDate();
  viewer_ = std::make_unique<TimecardViewer>(setup, dialogs_);
}

void TimecardViewerWindow::open() {
  // A new installation has no department list yet: the first-run set-up
  // leads to a department first, and the viewer opens on the list it wrote.
  if (masters::readDepartmentsOrSetUp(masters::MasterWindowContext{shared_, dialogs_, this, nullptr, {}, {}},
                                      firstRun_))
    makeViewer();
  // Runs after the possible replacement above, so that the viewer loaded is the one refresh()
  // reads.
  viewer_->open();
  refresh();
}

void TimecardViewerWindow::run() {
  open();
  exec();
}

// Both lists are refilled each time, since another department brings other employees. The blockers
// keep clear() and setCurrentIndex() from signalling half-filled lists. The search box is left
// alone, so typing can go on.
void TimecardViewerWindow::refresh() {
  {
    const QSignalBlocker block(combo2_);
    combo2_->clear();
    combo2_->addItems(viewer_->deptNames());
    combo2_->setCurrentIndex(viewer_->deptIndex());
  }
  {
    const QSignalBlocker block(combo1_);
    combo1_->clear();
    combo1_->addItems(viewer_->employeeNames());
    combo1_->setCurrentIndex(viewer_->boxSelection());
  }
  const QString caption = viewer_->caption();
  setWindowTitle(caption.isEmpty() ? QStringLiteral("タイムカード表示") : caption);
  refreshGrid();
}

// The day rows of the period (none while nobody is shown), each stamp cell
// with its colour (the confirmed stamps only where a stamp is missing), a day
// whose stamps do not pair marked as the timecard marks it.
void TimecardViewerWindow::refreshGrid() {
  ui::GridModel& m = grid_->model();
  ui::GridModel::Batch batch(m);
  const int days = viewer_->shownEmployee() ? viewer_->dayCount() : 0;
  // Cutting back to the two heading rows first drops the old day rows. Cells without a colour are
  // skipped below, so a reused row could keep the colour of the employee shown before.
  m.setRowCount(2);
  m.setRowCount(2 + days);
  for (int d = 1; d <= days; ++d) {
    setCardDay(m, d, viewer_->dayDate(d), viewer_->dayIsHoliday(d));
    const MissingStamps missing = viewer_->dayMissing(d);
    setCardDayMark(m, d, viewer_->dayDate(d), missing);
    // Day 1 is in row 2, under heading rows 0 and 1; with 31 days the last is row 32 of 33.
    const int r = d + 1;
    // Each k takes two neighbouring viewer cells: k = 0 reads 0 and 1, k = 3 reads 6 and 7.
    for (int k = 0; k < 4; ++k)
      setCardStampCells(m, d, k, viewer_->cellText(d, 2 * k), viewer_->cellText(d, 2 * k + 1), missing);
    for (int c = 0; c < 8; ++c) {
      // Viewer cells 0 to 7 are grid columns 2 to 9. The OR fills the top byte, so 0x0080FF
      // becomes 0xFF0080FF.
      if (const std::optional<std::uint32_t> colour = viewer_->cellColour(d, c))
        m.setBackColor(r, c + 2, 0xFF000000u | *colour);
    }
  }
}

// The main window keeps its department and working month; it takes the
// employee last shown only when the viewer ends on its department.
void TimecardViewerWindow::handBackState() {
  // Only the first call hands anything over; later ones leave the shared state untouched.
  if (handedBack_) return;
  handedBack_ = true;
  if (const std::optional<int> e = viewer_->employeeForMainWindow(shared_.currentDept)) shared_.selectedEmployee = *e;
}

// The hand-back comes before QDialog::done(), which ends exec(), so the caller of run() already
// finds the new selection.
void TimecardViewerWindow::done(int result) {
  handBackState();
  QDialog::done(result);
}

}  // namespace kotori::pay
