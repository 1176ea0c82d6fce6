/*
 * Shows one day of the period as a grid of half-hour marks, with a totals row above the names and
 * a bar chart below. The marks live in the PartTimeChart; the grid only pictures them, shifted by
 * two heading rows and one name column. A mouse press stores the start cell, the release turns
 * both cells into a range for the chart, and then marks and totals are written to the grid again.
 * Changing the day or closing the dialog first passes the edits back to the schedule, after asking
 * about recorded stamps where that is needed.
 */
#include "shift/gui/parttimechartwindow.h"

#include "ui/qt/uifonts.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/windowparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kotori::shift {

namespace {

// Grid row 0 holds the hour labels and row 1 the totals, so grid row r is chart row r - 2, and
// grid column c is half hour c - 1.
constexpr int kFirstDataRow = 2;
const QString kMark = QStringLiteral("◎");

}  // namespace

// ---- the head-count chart

HeadCountChart::HeadCountChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture1"));
  setFixedSize(ui::twipsToPixels(11070), ui::twipsToPixels(3660));
}

// Keeps a copy and asks for a repaint; the bars are drawn from that copy when paintEvent runs.
void HeadCountChart::setTotals(const std::array<int, kHalfHourCells>& totals) {
  totals_ = totals;
  update();
}

void HeadCountChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ui::PainterSurface surface(p, QRectF(rect()));
  drawHeadCountChart(surface, totals_);
}

// ---- the window

PartTimeChartWindow::PartTimeChartWindow(Schedule& schedule, int column, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), schedule_(schedule), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmAbt"));
  setWindowTitle(QStringLiteral("ｱﾙﾊﾞｲﾄ出勤表"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(ui::gothicFont(9));
  setFixedSize(ui::twipsToPixels(11430), ui::twipsToPixels(8535));

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(ui::twipsToPixels(180), 4, 4, 4);
  auto* top = new QHBoxLayout;
  auto* label1 = new QLabel(kPartTimeChartHint, this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setWordWrap(true);
  top->addWidget(label1, 1);
  command1_ = new QPushButton(QStringLiteral("前の日"), this);
  command2_ = new QPushButton(QStringLiteral("次の日"), this);
  command3_ = new QPushButton(QStringLiteral("戻る"), this);
  for (auto* b : {command1_, command2_, command3_}) {
    b->setAutoDefault(false);
    top->addWidget(b);
  }
  v->addLayout(top);

  grid_ = new ui::qt::GridWidget(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid_->setShowSelection(false);
  grid_->setShowCurrentCell(false);
  grid_->setFixedSize(ui::twipsToPixels(11115), ui::twipsToPixels(3855));
  v->addWidget(grid_);
  picture1_ = new HeadCountChart(this);
  v->addWidget(picture1_);

  ui::GridModel& m = grid_->model();
  {
    const ui::GridModel::Batch batch(m);
    m.setColumnCount(1 + kHalfHourCells);
    m.setRowCount(kFirstDataRow);
    m.setFixedRows(kFirstDataRow);
    m.setFixedColumns(1);
    m.setColumnWidthTwips(0, 2000);
    for (int c = 1; c <= kHalfHourCells; ++c) {
      m.setColumnWidthTwips(c, 300);
      m.setColumnAlignment(c, ui::GridAlign::Center);
    }
    // Each label stands over the first half of its hour: hour 9 goes to column 2 * 9 + 1 = 19.
    // From 24 on the labels start again at 0, so h = 25 is shown as 1.
    for (int h = 0; h < 36; ++h) m.setText(0, 2 * h + 1, QString::number(h <= 23 ? h : h - 24));
    m.setText(1, 0, QStringLiteral("合計"));
  }

  // The chart has to exist before showDay, which reads its rows, caption and day limits.
  chart_ = std::make_unique<PartTimeChart>(schedule_, column);
  connect(command1_, &QPushButton::clicked, this, [this] { moveBy(-1); });
  connect(command2_, &QPushButton::clicked, this, [this] { moveBy(1); });
  connect(command3_, &QPushButton::clicked, this, &QDialog::close);
  connect(grid_, &ui::qt::GridWidget::cellPressed, this, [this](int r, int c, Qt::MouseButton) { press(r, c); });
  connect(grid_, &ui::qt::GridWidget::cellReleased, this, &PartTimeChartWindow::release);
  connect(grid_, &ui::qt::GridWidget::releasedOffCells, this, &PartTimeChartWindow::releaseOffCells);
  showDay();
}

PartTimeChartWindow::~PartTimeChartWindow() = default;

void PartTimeChartWindow::showDay() {
  ui::GridModel& m = grid_->model();
  {
    const ui::GridModel::Batch batch(m);
    // Cutting the grid back to the two heading rows drops the marks of the day shown before, so
    // only the marks that are set need writing below.
    m.setRowCount(kFirstDataRow);
    for (int r = 0; r < chart_->rowCount(); ++r) {
      const int gr = m.appendRow();
      m.setRowHeightTwips(gr, 216);
      m.setText(gr, 0, chart_->nameOf(r));
      const HalfHourMarks& marks = chart_->marks(r);
      for (int c = 0; c < kHalfHourCells; ++c)
        if (marks[std::size_t(c)]) m.setText(gr, c + 1, kMark);
    }
  }
  command1_->setEnabled(chart_->canGoBack());
  command2_->setEnabled(chart_->canGoForward());
  setWindowTitle(chart_->caption());
  recount();
}

// Feeds the same figures, taken from the chart and not from the grid, to row 1 and to the bars, so
// the two agree.
void PartTimeChartWindow::recount() {
  const auto totals = chart_->totals();
  ui::GridModel& m = grid_->model();
  {
    const ui::GridModel::Batch batch(m);
    for (int c = 0; c < kHalfHourCells; ++c) m.setText(1, c + 1, QString::number(totals[std::size_t(c)]));
  }
  picture1_->setTotals(totals);
}

void PartTimeChartWindow::press(int gridRow, int gridCol) {
  dragRow_ = gridRow;
  dragCol_ = gridCol;
}

void PartTimeChartWindow::release(int gridRow, int gridCol, Qt::MouseButton button) {
  // Reading the start cell also clears it, so a release without a press of its own finds 0 and is
  // ignored. 0 can stand for "no press" because row 0 and column 0 hold only labels.
  const int fromRow = std::exchange(dragRow_, 0), fromCol = std::exchange(dragCol_, 0);
  // A press on the names or the hour labels (or off the cells) changes nothing.
  if (fromRow == 0 || fromCol == 0) return;
  markCells(fromRow, fromCol, gridRow, gridCol, button == Qt::LeftButton);
}

void PartTimeChartWindow::releaseOffCells(int gridRow, int gridCol, Qt::MouseButton button) {
  const int fromRow = std::exchange(dragRow_, 0), fromCol = std::exchange(dragCol_, 0);
  if (fromRow == 0 || fromCol == 0) return;
  const bool on = button == Qt::LeftButton;
  // With 3 rows the last one is 2 + 3 - 1 = 4. With none it is 1, above the first data row, so the
  // test against it further down fails.
  const int lastRow = kFirstDataRow + chart_->rowCount() - 1;
  if (gridRow < 0 || gridCol < 0) {
    recount();  // the first cell of the range is already off the grid
  } else if (gridCol > kHalfHourCells) {
    // Past the last half hour: the first data row is written to its end.
    const int row = std::max(std::min(fromRow, gridRow), kFirstDataRow);
    // A drag from row 5 to row 3 that ends past the right edge writes row 3 alone, from the start
    // column to the last half hour.
    if (row <= lastRow) markCells(row, fromCol, row, kHalfHourCells, on);
    else recount();
  } else {
    markCells(fromRow, fromCol, lastRow, gridCol, on);  // below the last row
  }
}

// Converts both corners to chart coordinates, so grid cell (2, 1) becomes row 0, half hour 0.
// Afterwards each cell is written from the chart, the empty ones too, because a clearing drag has
// to remove marks from rows that stay in the grid.
void PartTimeChartWindow::markCells(int gridRow1, int gridCol1, int gridRow2, int gridCol2, bool on) {
  chart_->mark(gridRow1 - kFirstDataRow, gridCol1 - 1, gridRow2 - kFirstDataRow, gridCol2 - 1, on);
  ui::GridModel& m = grid_->model();
  {
    const ui::GridModel::Batch batch(m);
    for (int r = 0; r < chart_->rowCount(); ++r) {
      const HalfHourMarks& marks = chart_->marks(r);
      for (int c = 0; c < kHalfHourCells; ++c)
        m.setText(r + kFirstDataRow, c + 1, marks[std::size_t(c)] ? kMark : QString());
    }
  }
  recount();
}

// Silent when the write-back left nothing behind; otherwise one message lists the entries of
// notMoved, one to a line.
void PartTimeChartWindow::tell(const PartTimeChart::WriteBack& result) {
  if (result.notMoved.isEmpty()) return;
  dialogs_.message(kNotMovedToNextDay.arg(result.notMoved.join(QLatin1Char('\n'))), {}, ui::Dialogs::Buttons::Ok,
                   ui::Dialogs::Icon::Warning);
}

// False means either that no stamp would be replaced or that the user declined. The callers do not
// tell the two apart: the write-back goes ahead with that flag.
bool PartTimeChartWindow::overRecordedStamps() {
  if (!chart_->writeBackReplacesStamps()) return false;
  const ui::Dialogs::Answer a = dialogs_.message(scheduletexts::kStampQuestion, scheduletexts::kStampTitle,
                                                 ui::Dialogs::Buttons::OkCancel, ui::Dialogs::Icon::Question);
  return a == ui::Dialogs::Answer::Ok;
}

// The question comes before moveTo because moveTo writes back the day being left and needs the
// answer. showDay then takes the new day and the state of both buttons from the chart.
void PartTimeChartWindow::moveBy(int delta) {
  const bool over = overRecordedStamps();
  const ui::WaitCursor wait;
  tell(chart_->moveTo(chart_->column() + delta, over));
  showDay();
}

void PartTimeChartWindow::writeBack() { tell(chart_->writeBack(overRecordedStamps())); }

// QDialog leads accept, reject and the close box through done, so this one override covers them.
// The write-back runs while the window is still open.
void PartTimeChartWindow::done(int result) {
  writeBack();
  QDialog::done(result);
}

// Period columns count from 1, so 0 can mean that no day was chosen yet. An invalid or empty
// period returns before column is touched. The day and the changed flag are read after exec, when
// done has already written the last day back.
bool openPartTimeChart(Schedule& schedule, int& column, ui::Dialogs& dialogs, QWidget* parent) {
  if (!schedule.isValid() || schedule.columnCount() == 0) return false;
  PartTimeChartWindow w(schedule, column == 0 ? 1 : column, dialogs, parent);
  w.exec();
  column = w.column();
  return w.changed();
}

}  // namespace kotori::shift
