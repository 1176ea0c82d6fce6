#pragma once
// 時間出勤表 (the part-timer chart) without its window: one day of the
// schedule's period as 72 half-hour cells per period row, marked and cleared
// by dragged rectangles, counted per half hour, and written back into the
// period in memory when the day is left.
//
// Only the rows whose marks were changed are written back: looking at a day,
// or passing through it, changes no plan and no stamp. A written row gets the
// plan of its first two runs of marks through the schedule's own edit
// (Schedule::putChartPlan): while the schedule reflects plans into the
// timecard the four stamps follow, except stamps that are the shop's record
// of the work, which are replaced only when the window has asked. A part that
// begins at 24:00 or later is stored on the next period day as clock times; a
// row whose part cannot be placed there is not written at all. The whole
// visit is one edit of the schedule, which its undo takes back.
//
//   PartTimeChart chart(schedule, selectedDay);
//   chart.mark(2, 18, 2, 34, true);       // rows and cells from 0
//   const bool over = chart.writeBackReplacesStamps() && askTheStampQuestion();
//   const auto result = chart.writeBack(over);
#include "shift/planmarks.h"
#include "shift/schedule.h"
#include "ui/print.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kotori::shift {

inline const QString kPartTimeChartHint = QStringLiteral(
    "表内のセルをクリックすると出勤マーク(◎)が表示されます。左クリックで追加、右クリックで削除です。");
// "%1" the employees, one a line.
inline const QString kNotMovedToNextDay = QStringLiteral(
    "次の従業員の予定は 24時以降に始まるため翌日の予定になりますが、翌日が期間外か翌日の予定と合わせられないため、"
    "変更していません。\n%1");

class PartTimeChart {
 public:
  // Opens on period column `column`; a column outside the period is taken
  // to the nearest day of it.
  PartTimeChart(Schedule& schedule, int column);

  int column() const { return column_; }
  int columnCount() const { return period_.columnCount(); }
  bool canGoBack() const { return column_ > 1; }
  bool canGoForward() const { return column_ < columnCount(); }

  int rowCount() const { return int(marks_.size()); }
  // The row's employee's name, "名簿削除" when he is no longer in the roster.
  QString nameOf(int row) const;
  const HalfHourMarks& marks(int row) const { return marks_[std::size_t(row)]; }
  bool isEdited(int row) const { return marks_[std::size_t(row)] != shown_[std::size_t(row)]; }

  // Marks (on) or clears every cell of the rectangle between the two corners
  // (rows and cells from 0, in any order); corners outside are cut to the
  // rows and the 72 cells. Nothing is written back yet.
  void mark(int row1, int cell1, int row2, int cell2, bool on);
  // Marked rows per half hour.
  std::array<int, kHalfHourCells> totals() const;

  struct WriteBack {
    int written = 0;         // rows whose plan was changed
    QStringList notMoved;    // names whose next-day plan could not be stored
    bool ok() const { return notMoved.isEmpty(); }
  };
  // Writing the shown day back would replace recorded stamps (of the shown
  // day, or of the next day for a part from 24:00) on a day whose plan it
  // changes: the schedule's stamp question comes first. A day whose plan
  // stays keeps its stamps whatever the answer.
  bool writeBackReplacesStamps() const;
  // Writes the edited rows of the shown day back into the schedule.
  // overRecorded: the recorded stamps follow the plan too (the question was
  // answered OK); otherwise they stay and only the plan changes.
  WriteBack writeBack(bool overRecorded);
  // Writes back, then shows another day (stepping outside the period is
  // refused).
  WriteBack moveTo(int column, bool overRecorded);
  // The period was changed since the chart opened.
  bool changed() const { return changed_; }

  // "時間出勤表 2007年 6月 1日" for the shown day.
  QString caption() const;

 private:
  void show();
  // What an edited row writes back: the shown day's plan and, for a part
  // from 24:00, the next day's; none when that part cannot be placed.
  struct RowPlans {
    DayPlan today;
    std::optional<DayPlan> nextDay;
  };
  std::optional<RowPlans> plansOf(int row) const;

  Schedule& schedule_;
  const pay::TimecardPeriod& period_;
  std::unordered_map<std::int32_t, int> employeeById_;
  int column_ = 1;
  std::vector<HalfHourMarks> marks_, shown_;
  bool changed_ = false;
};

// The head-count chart's vertical scale: the peak of the totals and the
// three labels of the scale, each with its leading blank (" 0", half the
// peak cut to one decimal, the peak).
struct ChartScale {
  int peak = 0;
  QString floorText, middleText, peakText;
};
ChartScale chartScale(const std::array<int, kHalfHourCells>& totals);

// Draws the head-count chart over the whole surface in its own scale: x from
// −450 to 2350, y from −300 (bottom) up to 1100 (top); the bars of the half
// hours on the frame 0..2000 × 0..1000, the hours below it and the scale
// numbers beside it.
void drawHeadCountChart(ui::PrintSurface& s, const std::array<int, kHalfHourCells>& totals);

}  // namespace kotori::shift
