#pragma once
// 時間出勤表 (frmAbt): one day of the schedule's period in half-hour marks, a
// totals row and a head-count bar chart; 前の日 / 次の日 move through the
// period, 戻る closes. Left drags mark, other drags clear; leaving a day
// writes the edited rows back into the schedule's period (shift::PartTimeChart),
// after the schedule's stamp question when recorded stamps would follow.
//
//   if (shift::openPartTimeChart(schedule, selectedDayColumn, dialogs, this)) schedule.setChanged(true);
#include "shift/parttimechart.h"
#include "shift/schedule.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::shift {

// The head-count chart (Picture1): bars of the totals of the 72 half hours.
class HeadCountChart : public QWidget {
 public:
  explicit HeadCountChart(QWidget* parent = nullptr);
  void setTotals(const std::array<int, kHalfHourCells>& totals);
  const std::array<int, kHalfHourCells>& totals() const { return totals_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<int, kHalfHourCells> totals_{};
};

class PartTimeChartWindow : public QDialog {
  Q_OBJECT

 public:
  PartTimeChartWindow(Schedule& schedule, int column, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~PartTimeChartWindow() override;

  const PartTimeChart& chart() const { return *chart_; }
  int column() const { return chart_->column(); }
  bool changed() const { return chart_->changed(); }

  ui::qt::GridWidget* grid() const { return grid_; }
  HeadCountChart* headCounts() const { return picture1_; }
  QPushButton* previousButton() const { return command1_; }
  QPushButton* nextButton() const { return command2_; }
  QPushButton* backButton() const { return command3_; }

  // The grid's mouse (its signals arrive here): grid rows from 2 are period
  // rows, grid columns from 1 half hours.
  void press(int gridRow, int gridCol);
  void release(int gridRow, int gridCol, Qt::MouseButton button);
  // A release off the cells (GridWidget::releasedOffCells): the cells are
  // written row by row from the upper left up to the first one off the grid.
  void releaseOffCells(int gridRow, int gridCol, Qt::MouseButton button);

 public slots:
  // Every way of closing (戻る, the close box, Esc) writes the day back first.
  void done(int result) override;

 private:
  void showDay();
  void recount();
  void markCells(int gridRow1, int gridCol1, int gridRow2, int gridCol2, bool on);
  void moveBy(int delta);
  void writeBack();
  // Asks the schedule's stamp question when the write-back would replace
  // recorded stamps; true to replace them.
  bool overRecordedStamps();
  void tell(const PartTimeChart::WriteBack& result);

  Schedule& schedule_;
  ui::Dialogs& dialogs_;
  std::unique_ptr<PartTimeChart> chart_;
  int dragRow_ = 0, dragCol_ = 0;

  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  ui::qt::GridWidget* grid_ = nullptr;
  HeadCountChart* picture1_ = nullptr;
};

// Opens the chart modally on period column `column` (1 when 0) and leaves in
// it the day shown last. True when the chart changed the period.
bool openPartTimeChart(Schedule& schedule, int& column, ui::Dialogs& dialogs, QWidget* parent);

}  // namespace kotori::shift
