/*
 * Shows one week of a department as seven day grids, with a row per person and a column per hour,
 * and lets a mouse drag on a grid change the plan. What the grids display comes from week_, which
 * load() reads and showWeek() copies into them. A drag passes from press() through release() to
 * week_, and then the week is read again. start_ and shared_.currentDept say which week is meant,
 * so moving on or picking a department changes one of them and loads. open() has to come first,
 * because it fills the department list and sets start_.
 */
#include "shift/gui/weekschedulewindow.h"

#include "ui/qt/uifonts.h"
#include "files/employees.h"
#include "shift/weekprints.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/windowparts.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>

namespace kotori::shift {

using ui::Dialogs;

namespace {

const QString kMark = QStringLiteral("◎");

// Where each day's grid stands (twips): Sunday and Monday, Tuesday and
// Wednesday, Thursday and Friday, Saturday.
constexpr std::array<std::pair<int, int>, 7> kGridPlaces{
    {{150, 870}, {7680, 870}, {120, 3330}, {7650, 3330}, {120, 5790}, {7650, 5790}, {120, 8250}}};

QPushButton* button(const QString& text, QWidget* parent, int left, int top, int width, int height) {
  auto* b = new QPushButton(text, parent);
  b->setFont(ui::gothicFont(11.25, true));
  // A button in a QDialog is auto-default unless told otherwise, and Enter could then move the
  // week or start a print.
  b->setAutoDefault(false);
  b->setGeometry(ui::twipsToPixels(left), ui::twipsToPixels(top), ui::twipsToPixels(width), ui::twipsToPixels(height));
  return b;
}

}  // namespace

WeekScheduleWindow::WeekScheduleWindow(files::SharedState& shared, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs) {
  build();
}

WeekScheduleWindow::~WeekScheduleWindow() = default;

void WeekScheduleWindow::build() {
  setObjectName(QStringLiteral("frmWeekSchedule"));
  setWindowTitle(weektexts::kCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  setFont(ui::gothicFont(9));
  setFixedSize(ui::twipsToPixels(15270), ui::twipsToPixels(10410));

  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(ui::twipsToPixels(360), ui::twipsToPixels(150), ui::twipsToPixels(2745), ui::twipsToPixels(360));
  command1_ = button(QStringLiteral("前の週"), this, 3960, 90, 1095, 465);
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setFont(ui::gothicFont(11.25));
  label1_->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
  label1_->setGeometry(ui::twipsToPixels(5100), ui::twipsToPixels(120), ui::twipsToPixels(3765), ui::twipsToPixels(375));
  command2_ = button(QStringLiteral("次の週"), this, 8940, 90, 1095, 465);
  auto* label2 = ui::placedLabel(this, weektexts::kHint, 10380, 210);
  label2->setObjectName(QStringLiteral("Label2"));

  for (int i = 0; i < 7; ++i) {
    const auto [left, top] = kGridPlaces[std::size_t(i)];
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("lblDayHyouji%1").arg(i));
    // The label ends exactly where its grid begins: for a grid top of 870 it runs from 645 to 870
    // twips.
    l->setGeometry(ui::twipsToPixels(left), ui::twipsToPixels(top - 225), ui::twipsToPixels(7425), ui::twipsToPixels(225));
    dayLabels_[std::size_t(i)] = l;

    auto* g = new ui::qt::GridWidget(this);
    g->setObjectName(QStringLiteral("Grid1_%1").arg(i));
    g->setEditTriggers(ui::qt::GridWidget::NoEditing);
    g->setShowSelection(false);
    g->setShowCurrentCell(false);
    g->setGeometry(ui::twipsToPixels(left), ui::twipsToPixels(top), ui::twipsToPixels(7425), ui::twipsToPixels(2145));
    // Tooltip events go to the viewport, the widget under the mouse, so the filter sits there and
    // not on the grid itself.
    g->viewport()->installEventFilter(this);
    ui::GridModel& m = g->model();
    {
      // The batch ends with this scope, before setLeftColumn() below, which needs the hour columns
      // to exist.
      const ui::GridModel::Batch batch(m);
      m.setColumnCount(kFirstHourColumn + kHourCells);
      m.setRowCount(kFirstDataRow);
      m.setFixedRows(kFirstDataRow);
      m.setFixedColumns(kFirstHourColumn);
      m.setColumnWidthTwips(0, 1200);
      m.setColumnWidthTwips(1, 700);
      for (int c = 0; c < kHourCells; ++c) {
        m.setColumnWidthTwips(c + kFirstHourColumn, 300);
        m.setColumnAlignment(c + kFirstHourColumn, ui::GridAlign::Center);
        // The count starts again at 0 after 23, so cell 25 is headed 1.
        m.setText(0, c + kFirstHourColumn, QString::number(c <= 23 ? c : c - 24));
      }
      m.setText(1, 0, QStringLiteral("合計"));
    }
    // The 10 is a literal, 2 columns before the hours plus 8, and has to move along with
    // kFirstHourColumn.
    g->setLeftColumn(10);  // 8:00 first in view
    connect(g, &ui::qt::GridWidget::cellPressed, this, [this, i](int r, int c, Qt::MouseButton) { press(i, r, c); });
    connect(g, &ui::qt::GridWidget::cellReleased, this,
            [this, i](int r, int c, Qt::MouseButton b) { release(i, r, c, b); });
    grids_[std::size_t(i)] = g;
  }
  command3_ = button(QStringLiteral("印刷(日付別)"), this, 9180, 8910, 2085, 465);
  command4_ = button(QStringLiteral("印刷(一覧)"), this, 12060, 8910, 2085, 465);

  connect(command1_, &QPushButton::clicked, this, [this] { moveWeek(-1); });
  connect(command2_, &QPushButton::clicked, this, [this] { moveWeek(1); });
  // activated comes only from a choice by the user, not from setCurrentIndex(). Picking the
  // current entry again also counts and reads the roster and the week anew.
  connect(combo1_, &QComboBox::activated, this, &WeekScheduleWindow::chooseDepartment);
  connect(command3_, &QPushButton::clicked, this, [this] {
    if (!hasWeek_) return;
    // Read again so that the paper shows the stored plan of this moment, without repeating the
    // load messages.
    load(false);
    printWeekByDate(dialogs_, printer(), week_, combo1_->currentText());
  });
  connect(command4_, &QPushButton::clicked, this, [this] {
    if (!hasWeek_) return;
    load(false);
    printWeekList(dialogs_, printer(), week_);
  });
}

void WeekScheduleWindow::open() {
  {
    const QSignalBlocker block(combo1_);
    combo1_->clear();
    for (const auto& d : shared_.depts.records) combo1_->addItem(d.name);
    // -1 leaves the box without a selection when the shared index is not in the list.
    combo1_->setCurrentIndex(shared_.depts.contains(shared_.currentDept) ? shared_.currentDept : -1);
  }
  // Without departments nothing is loaded and start_ stays unset, so the week and print buttons
  // are disabled.
  if (shared_.depts.records.empty()) {
    dialogs_.message(weektexts::kNoDepartments);
    for (auto* w : std::initializer_list<QWidget*>{command1_, command2_, command3_, command4_}) w->setEnabled(false);
    return;
  }
  // A valid shared date goes before the system clock. moveWeek() adds only multiples of 7 days, so
  // start_ keeps the weekday found here.
  start_ = WeekSchedule::weekStartOf(shared_.today.isValid() ? shared_.today : QDate::currentDate());
  load(true);
}

void WeekScheduleWindow::run() {
  open();
  exec();
}

// tell is true when the user comes to another week or department. The reads before a print and
// after a drag pass false, so the same messages do not come up each time.
void WeekScheduleWindow::load(bool tell) {
  const ui::WaitCursor wait;
  week_ = WeekSchedule::load(shared_.folder, shared_.currentDeptName(), start_, shared_.employees);
  hasWeek_ = true;
  showWeek();
  if (tell)
    for (const QString& m : week_.loadMessages()) dialogs_.message(m, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

void WeekScheduleWindow::showWeek() {
  label1_->setText(week_.weekLabel());
  for (int i = 0; i < 7; ++i) {
    const WeekDay& day = week_.day(i);
    dayLabels_[std::size_t(i)]->setText(day.label());
    ui::GridModel& m = grids_[std::size_t(i)]->model();
    const ui::GridModel::Batch batch(m);
    // Cutting back to the heading rows drops the persons of the previous load. The rows are then
    // appended in the order of day.rows, and release() relies on this when it turns a grid row
    // into an index.
    m.setRowCount(kFirstDataRow);
    for (const WeekRow& row : day.rows) {
      const int r = m.appendRow();
      m.setRowHeightTwips(r, 216);
      m.setText(r, 0, row.name);
      m.setText(r, 1, row.timesText());
      // The text of a two-part plan is set at 5 points to suit the narrow times column; the
      // tooltip gives the same text in a readable size.
      if (row.plan.twoParts()) m.setPointSize(r, 1, 5);
      for (int c = 0; c < kHourCells; ++c)
        if (row.marks[std::size_t(c)]) m.setText(r, c + kFirstHourColumn, kMark);
    }
    // The totals stand in the fixed row 1 above the persons, and an hour with nobody shows 0.
    const auto totals = day.totals();
    for (int c = 0; c < kHourCells; ++c) m.setText(1, c + kFirstHourColumn, QString::number(totals[std::size_t(c)]));
  }
}

// Only remembers the cell, whatever it is; release() decides whether the drag counts.
void WeekScheduleWindow::press(int day, int gridRow, int gridCol) {
  dragDay_ = day;
  dragRow_ = gridRow;
  dragCol_ = gridCol;
}

// Grid positions become indices of week_ by taking off the headings: with hours from column 2, a
// press on column 10 is hour index 8.
void WeekScheduleWindow::release(int day, int gridRow, int gridCol, Qt::MouseButton button) {
  // A press on a name, a times text, the hour labels or the totals changes
  // and writes nothing.
  if (!hasWeek_ || day != dragDay_ || dragRow_ < kFirstDataRow || dragCol_ < kFirstHourColumn) return;
  // Uses up the press: no grid has the index -1, so another release without a new press writes
  // nothing.
  dragDay_ = -1;
  const WeekWrite result = week_.drag(day, dragRow_ - kFirstDataRow, dragCol_ - kFirstHourColumn,
                                      gridRow - kFirstDataRow, gridCol - kFirstHourColumn, button == Qt::LeftButton);
  // Read again whatever the result, so the grids show what is stored and not what was attempted.
  // The messages follow once the redraw is done.
  load(false);
  for (const QString& m : result.messages()) dialogs_.message(m, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

void WeekScheduleWindow::moveWeek(int weeks) {
  if (!hasWeek_) return;
  start_ = start_.addDays(7 * weeks);
  load(true);
}

// The order matters: currentDeptName() follows currentDept, and load() takes the roster from
// shared_.employees, so both are set before it runs. The choice stays in the shared state after
// this window closes.
void WeekScheduleWindow::chooseDepartment(int index) {
  if (!shared_.depts.contains(index)) return;
  shared_.currentDept = index;
  files::EmployeeTable roster;
  const files::ReadResult read = files::readEmployees(shared_.folder, shared_.currentDeptName(), roster);
  // A roster that could not be read counts as empty, so no persons of the department before are
  // carried over.
  if (!read.ok()) roster = {};
  shared_.employees = roster;
  load(true);
  // Only a Failed read is reported; any other status that is not ok just gives the empty roster.
  if (read.status == files::ReadResult::Status::Failed)
    dialogs_.message(weektexts::kStaffDamaged.arg(QDir::toNativeSeparators(
                         shared_.folder.deptFile(shared_.currentDeptName(), QStringLiteral("meibo.dat")))),
                     {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

bool WeekScheduleWindow::eventFilter(QObject* watched, QEvent* event) {
  // The times text of a row as the tooltip of the times column.
  if (event->type() == QEvent::ToolTip) {
    for (auto* g : grids_) {
      if (watched != g->viewport()) continue;
      auto* help = static_cast<QHelpEvent*>(event);
      const int r = g->rowAt(help->pos().y()), c = g->columnAt(help->pos().x());
      if (c == 1 && r >= kFirstDataRow) {
        QToolTip::showText(help->globalPos(), g->model().text(r, 1), g->viewport());
      } else {
        // Over any other cell the tip is taken away, or the times of the row left behind could
        // stay on screen.
        QToolTip::hideText();
      }
      // Tooltip events over the grids end here; all other events go on to QDialog.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kotori::shift
