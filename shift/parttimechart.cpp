#include "shift/parttimechart.h"

#include "shift/schedule.h"

#include <algorithm>

namespace kotori::shift {

PartTimeChart::PartTimeChart(pay::TimecardPeriod& period, const files::EmployeeTable& roster, int column)
    : period_(period), roster_(roster) {
  for (int i = 0; i < roster.count(); ++i) employeeById_.emplace(roster.employees[std::size_t(i)].id, i);
  column_ = std::clamp(column, 1, std::max(1, period_.columnCount()));
  show();
}

QString PartTimeChart::nameOf(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const auto it = employeeById_.find(period_.rows[std::size_t(row)].employeeId);
  return it == employeeById_.end() ? QStringLiteral("名簿削除") : roster_.employees[std::size_t(it->second)].name;
}

void PartTimeChart::show() {
  marks_.assign(period_.rows.size(), HalfHourMarks{});
  if (period_.columnCount() > 0) {
    for (std::size_t r = 0; r < period_.rows.size(); ++r)
      marks_[r] = halfHourMarksOf(planOf(period_.rows[r].day(column_)));
  }
  shown_ = marks_;
}

void PartTimeChart::mark(int row1, int cell1, int row2, int cell2, bool on) {
  if (rowCount() == 0) return;
  const int r0 = std::clamp(std::min(row1, row2), 0, rowCount() - 1);
  const int r1 = std::clamp(std::max(row1, row2), 0, rowCount() - 1);
  const int c0 = std::clamp(std::min(cell1, cell2), 0, kHalfHourCells - 1);
  const int c1 = std::clamp(std::max(cell1, cell2), 0, kHalfHourCells - 1);
  if (std::max(row1, row2) < 0 || std::min(row1, row2) >= rowCount()) return;
  if (std::max(cell1, cell2) < 0 || std::min(cell1, cell2) >= kHalfHourCells) return;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) marks_[std::size_t(r)][std::size_t(c)] = on;
}

std::array<int, kHalfHourCells> PartTimeChart::totals() const {
  std::array<int, kHalfHourCells> t{};
  for (const auto& m : marks_)
    for (int c = 0; c < kHalfHourCells; ++c) t[std::size_t(c)] += m[std::size_t(c)] ? 1 : 0;
  return t;
}

PartTimeChart::WriteBack PartTimeChart::writeBack(bool reflect) {
  WriteBack out;
  if (period_.columnCount() == 0) return out;
  for (int r = 0; r < rowCount(); ++r) {
    if (!isEdited(r)) continue;
    files::AttendanceRow& row = period_.rows[std::size_t(r)];
    files::AttendanceDay& today = row.day(column_);
    const auto stored = storeHalfHourMarks(marks_[std::size_t(r)]);
    if (stored.nextDay) {
      // Marks from 24:00 on are the next day's plan, in its own clock times.
      files::AttendanceDay next = column_ < columnCount() ? row.day(column_ + 1) : files::AttendanceDay{};
      if (column_ >= columnCount() || !mergeHalfHourMarksInto(next, *stored.nextDay)) {
        out.notMoved << nameOf(r);
        continue;
      }
      if (reflect) setStampsFromPlan(next);
      row.day(column_ + 1) = next;
    }
    putPlan(today, stored.today);
    if (reflect) setStampsFromPlan(today);
    ++out.written;
    changed_ = true;
  }
  shown_ = marks_;
  return out;
}

PartTimeChart::WriteBack PartTimeChart::moveTo(int column, bool reflect) {
  WriteBack out = writeBack(reflect);
  if (column >= 1 && column <= columnCount()) {
    column_ = column;
    show();
  }
  return out;
}

QString PartTimeChart::caption() const {
  if (period_.columnCount() == 0) return QStringLiteral("時間出勤表");
  const pay::PeriodColumn& d = period_.days[std::size_t(column_ - 1)];
  return QStringLiteral("時間出勤表 %1年 %2月 %3日").arg(d.year).arg(d.month).arg(d.day);
}

ChartScale chartScale(const std::array<int, kHalfHourCells>& totals) {
  ChartScale s;
  s.peak = *std::max_element(totals.begin(), totals.end());
  s.floorText = QStringLiteral(" 0");
  s.peakText = QStringLiteral(" %1").arg(s.peak);
  // Half the peak, cut to one decimal: 3 gives 1.5, 4 gives 2.
  s.middleText = s.peak % 2 ? QStringLiteral(" %1.5").arg(s.peak / 2) : QStringLiteral(" %1").arg(s.peak / 2);
  return s;
}

}  // namespace kotori::shift
