/*
 * Builds the month grid with its buttons and passes what the user does to a HolidayCalendarEditor,
 * which holds the month and decides whether a change goes through. The handlers redraw only when
 * the editor returns true: showMonth for another month or department, showMarks when just the
 * marks changed. The constructor builds widgets but opens no data, so prepare has to run before
 * the window is shown. filling_ keeps the department box's signals from counting as a user's
 * choice while code changes it. The back button and reject both end in leave, which asks the
 * editor first.
 */
#include "masters/gui/holidaycalendarwindow.h"
#include "ui/qt/enterkeys.h"

#include "files/dates.h"
#include "masters/gui/masterwindows.h"
#include "masters/gui/rulewidgets.h"
#include "masters/ruletexts.h"
#include "ui/qt/gridwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::masters {

namespace {

constexpr int kGridWidth = 616;      // the calendar's width; each column a seventh, less 20 twips
constexpr int kDayRowHeight = 22;
constexpr int kMarkRowHeight = 53;   // 800 twips

constexpr ui::GridColor kSundayColor = ui::gridRgb(0xC0, 0x00, 0x00);
constexpr ui::GridColor kSaturdayColor = ui::gridRgb(0x00, 0x30, 0xB0);
constexpr ui::GridColor kHeaderBack = ui::gridRgb(0xE4, 0xE4, 0xE4);

}  // namespace

HolidayCalendarWindow::HolidayCalendarWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), editor_(shared, dialogs) {
  // The default set-up, replaceable through setFirstRun until prepare hands it to the editor. The
  // context is built when the lambda runs, with this window as the parent; its null bank database
  // stands for the process's own.
  firstRun_ = [this] {
    const MasterWindowContext ctx{shared_, dialogs_, this, nullptr, {}, {}};
    runFirstRunChain(ctx);
  };
  build();
  ui::noDefaultButton(this);
}

void HolidayCalendarWindow::build() {
  setObjectName(QStringLiteral("frmcalender"));
  setWindowTitle(ruletexts::kCalendarCaption.trimmed());
  rulewidgets::withoutCloseBox(this);

  combo2_ = new QComboBox(this);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->setMinimumWidth(180);
  command4_ = new QPushButton(ruletexts::kPrevMonth, this);
  command4_->setObjectName(QStringLiteral("Command4"));
  command5_ = new QPushButton(ruletexts::kNextMonth, this);
  command5_->setObjectName(QStringLiteral("Command5"));
  command3_ = new QPushButton(ruletexts::kSave, this);
  command3_->setObjectName(QStringLiteral("Command3"));
  command3_->setToolTip(ruletexts::kSaveTip);
  for (QPushButton* b : {command4_, command5_, command3_}) b->setMinimumWidth(76);

  frame1_ = new QGroupBox(ruletexts::kWeekdayFrame, this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  frame1_->setToolTip(ruletexts::kWeekdayFrameTip);
  combo1_ = new QComboBox(frame1_);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(56);
  for (int d = 0; d < 7; ++d) combo1_->addItem(weekdayShort(d));
  // Adding the first item to an empty box selects it, so the selection is taken back here. Until
  // the user picks a weekday, the mark button passes -1 to markWeekday.
  combo1_->setCurrentIndex(-1);
  auto* label1 = new QLabel(ruletexts::kWeekdayLabel, frame1_);
  label1->setObjectName(QStringLiteral("Label1"));
  command1_ = new QPushButton(ruletexts::kMarkWeekday, frame1_);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setToolTip(ruletexts::kMarkWeekdayTip);
  auto* frameRow = new QHBoxLayout(frame1_);
  frameRow->addWidget(combo1_);
  frameRow->addWidget(label1);
  frameRow->addWidget(command1_);

  grd1_ = new ui::qt::GridWidget(this);
  grd1_->setObjectName(QStringLiteral("grd1"));
  grd1_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grd1_->setShowCurrentCell(false);
  grd1_->setShowSelection(false);
  grd1_->setFocusPolicy(Qt::NoFocus);
  grd1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grd1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ui::GridModel& m = grd1_->model();
  m.setColumnCount(HolidayCalendar::kColumns);
  m.setRowCount(HolidayCalendar::kRows);
  // With seven columns this gives 616 / 7 - 1 = 87 pixels each, 609 together; the widget is sized
  // further down from its content, not from kGridWidth.
  const int column = kGridWidth / HolidayCalendar::kColumns - 1;
  for (int c = 0; c < HolidayCalendar::kColumns; ++c) m.setColumnWidthTwips(c, ui::pixelsToTwips(column));
  // Row 0 is the weekday header, odd rows hold the days and even rows from 2 on the marks under
  // them. Row 0 is even too, so r >= 2 keeps it low: rows 0 and 1 get 22 pixels, row 2 gets 53.
  for (int r = 0; r < HolidayCalendar::kRows; ++r)
    m.setRowHeightTwips(r, ui::pixelsToTwips(r >= 2 && r % 2 == 0 ? kMarkRowHeight : kDayRowHeight));
  for (int r = 0; r < HolidayCalendar::kRows; ++r) {
    for (int c = 0; c < HolidayCalendar::kColumns; ++c) {
      if (r == 0) {
        m.setBackColor(r, c, kHeaderBack);
        m.setAlignment(r, c, ui::GridAlign::Center);
      } else if (r % 2 == 1) {
        m.setAlignment(r, c, ui::GridAlign::Left);
      } else {
        m.setAlignment(r, c, ui::GridAlign::Center);
        m.setForeColor(r, c, kSundayColor);
        m.setBold(r, c, true);
      }
      // The weekend colours go on the header and the day rows only; a mark row keeps the one red
      // set above in all its columns.
      if (r % 2 == 1 || r == 0) {
        if (c == 0) m.setForeColor(r, c, kSundayColor);
        if (c == 6) m.setForeColor(r, c, kSaturdayColor);
      }
    }
  }
  // frameWidth is one side's width, hence twice. The size is taken after the column widths and row
  // heights are set, because with both scroll bars off a grid too small would hide cells for good.
  const int frame = 2 * grd1_->frameWidth();
  grd1_->setFixedSize(grd1_->contentWidth() + frame, grd1_->contentHeight() + frame);

  label2_ = new QLabel(ruletexts::kClickHint, this);
  label2_->setObjectName(QStringLiteral("Label2"));
  command7_ = new QPushButton(ruletexts::kBackToMain, this);
  command7_->setObjectName(QStringLiteral("Command7"));
  command7_->setMinimumWidth(130);

  auto* top = new QHBoxLayout;
  top->addWidget(combo2_);
  top->addSpacing(12);
  top->addWidget(command4_);
  top->addWidget(command5_);
  top->addStretch();
  top->addWidget(command3_);
  auto* tools = new QHBoxLayout;
  tools->addWidget(frame1_);
  tools->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(label2_);
  bottom->addStretch();
  bottom->addWidget(command7_);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(top);
  layout->addLayout(tools);
  layout->addWidget(grd1_);
  layout->addLayout(bottom);

  // The editor judges whether the clicked cell takes a mark; only the left button gets that far.
  connect(grd1_, &ui::qt::GridWidget::cellClicked, this, [this](int row, int column, Qt::MouseButton button) {
    if (button == Qt::LeftButton && editor_.click(row, column)) showMarks();
  });
  connect(command1_, &QPushButton::clicked, this, [this] {
    if (editor_.markWeekday(combo1_->currentIndex())) showMarks();
  });
  connect(command3_, &QPushButton::clicked, this, [this] { editor_.save(); });
  connect(command4_, &QPushButton::clicked, this, [this] {
    if (editor_.previousMonth()) showMonth();
  });
  connect(command5_, &QPushButton::clicked, this, [this] {
    if (editor_.nextMonth()) showMonth();
  });
  // When this runs the box already shows the new choice. If the editor refuses it, the box goes
  // back to shownDept, with filling_ set so that the correction does not come in here as another
  // choice. A negative index means no selection and is passed over.
  connect(combo2_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (filling_ || index < 0) return;
    if (!editor_.chooseDepartment(index)) {
      filling_ = true;
      combo2_->setCurrentIndex(editor_.shownDept());
      filling_ = false;
      return;
    }
    showMonth();
  });
  connect(command7_, &QPushButton::clicked, this, [this] { leave(); });
}

void HolidayCalendarWindow::prepare() {
  // Comes first: the department names and the index shown, which the next steps read, are settled
  // by the opening and a first-run set-up within it.
  editor_.open(firstRun_);
  fillDepartments();
  combo2_->setEnabled(!shared_.isChildMachine);
  showMonth();
  // Takes off one override cursor, such as the hourglass connectLaunchers sets before opening.
  // Left on, it would stay for as long as the modal window runs.
  QApplication::restoreOverrideCursor();
}

void HolidayCalendarWindow::run() {
  prepare();
  exec();
}

// clear and addItems emit currentIndexChanged as well, and adding to an empty box selects item 0.
// Without filling_ the first department would be chosen in the editor on each fill.
void HolidayCalendarWindow::fillDepartments() {
  filling_ = true;
  combo2_->clear();
  combo2_->addItems(shared_.depts.names);
  combo2_->setCurrentIndex(editor_.shownDept());  // -1: no selection, no calendar
  filling_ = false;
}

// Writes the header and the day rows, then leaves the mark rows to showMarks, so that both paths
// draw marks the same way.
void HolidayCalendarWindow::showMonth() {
  setWindowTitle(editor_.calendar().caption());
  const HolidayCalendar& cal = editor_.calendar();
  ui::GridModel& m = grd1_->model();
  ui::GridModel::Batch batch(m);  // the grid is drawn once, rebuilt
  for (int c = 0; c < HolidayCalendar::kColumns; ++c) m.setText(0, c, cal.cellText(0, c));
  for (int r = 1; r < HolidayCalendar::kRows; r += 2)
    for (int c = 0; c < HolidayCalendar::kColumns; ++c) m.setText(r, c, cal.cellText(r, c));
  showMarks();
}

void HolidayCalendarWindow::showMarks() {
  const HolidayCalendar& cal = editor_.calendar();
  ui::GridModel& m = grd1_->model();
  ui::GridModel::Batch batch(m);
  for (int r = 2; r < HolidayCalendar::kRows; r += 2)
    for (int c = 0; c < HolidayCalendar::kColumns; ++c) m.setText(r, c, cal.cellText(r, c));
}

// A false from the editor keeps the window open with its month as it was.
void HolidayCalendarWindow::leave() {
  if (editor_.close()) QDialog::accept();
}

// Esc arrives here; QDialog's own reject would close the window without asking the editor.
void HolidayCalendarWindow::reject() { leave(); }

}  // namespace kotori::masters
