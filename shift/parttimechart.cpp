/*
 * Turns one day of a schedule's period into half-hour marks and back, and draws the head-count
 * chart. show() derives marks_ from the stored plans and keeps a copy in shown_; mark() changes
 * marks_ alone; writeBack() hands the rows where the two differ to Schedule::putChartPlan. period_
 * refers to the schedule's own period, so the schedule must outlive the chart.
 * writeBackReplacesStamps() has to be asked before writeBack(), after which no row counts as
 * edited.
 */
#include "shift/parttimechart.h"

#include <algorithm>

namespace kotori::shift {

PartTimeChart::PartTimeChart(Schedule& schedule, int column) : schedule_(schedule), period_(schedule.period()) {
  const files::EmployeeTable& roster = schedule_.roster();
  // emplace keeps the first entry, so an id that occurs twice in the roster gives the name of the
  // earlier employee, as Schedule::mapEmployees() does by filling backwards.
  for (int i = 0; i < roster.count(); ++i) employeeById_.emplace(roster.employees[std::size_t(i)].id, i);
  schedule_.beginChartVisit();
  // The upper bound is held at 1 because std::clamp needs it no lower than the lower one. An empty
  // period therefore stands on column 1, and the methods that read a day test columnCount() first.
  column_ = std::clamp(column, 1, std::max(1, period_.columnCount()));
  show();
}

QString PartTimeChart::nameOf(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const auto it = employeeById_.find(period_.rows[std::size_t(row)].employeeId);
  return it == employeeById_.end() ? QStringLiteral("名簿削除")
                                   : schedule_.roster().employees[std::size_t(it->second)].name;
}

void PartTimeChart::show() {
  marks_.assign(period_.rows.size(), HalfHourMarks{});
  if (period_.columnCount() > 0) {
    for (std::size_t r = 0; r < period_.rows.size(); ++r)
      marks_[r] = halfHourMarksOf(planOf(period_.rows[r].day(column_)));
  }
  // Edits are found by comparing marks, not plans. A start at 9:10 shows from cell 18 (9:00) and
  // keeps its ten minutes as long as the row's marks end up as they were shown.
  shown_ = marks_;
}

void PartTimeChart::mark(int row1, int cell1, int row2, int cell2, bool on) {
  if (rowCount() == 0) return;
  const int r0 = std::clamp(std::min(row1, row2), 0, rowCount() - 1);
  const int r1 = std::clamp(std::max(row1, row2), 0, rowCount() - 1);
  const int c0 = std::clamp(std::min(cell1, cell2), 0, kHalfHourCells - 1);
  const int c1 = std::clamp(std::max(cell1, cell2), 0, kHalfHourCells - 1);
  // Clamping alone would pull a rectangle lying wholly outside onto the edge: cells 75 to 80 would
  // become cell 71. These two tests turn such a drag away before any mark changes.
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

// Works out an edited row's plans without touching the period. Marks on cells 50 to 53 alone give
// an empty plan for the shown day and cells 2 to 5, 1:00 to 3:00, for the next one. The merge runs
// on a copy of that next day, so a refusal leaves nothing half done.
std::optional<PartTimeChart::RowPlans> PartTimeChart::plansOf(int r) const {
  const auto stored = storeHalfHourMarks(marks_[std::size_t(r)]);
  RowPlans out{stored.today, std::nullopt};
  if (stored.nextDay) {
    // Marks from 24:00 on are the next day's plan, in its own clock times.
    if (column_ >= columnCount()) return std::nullopt;
    files::AttendanceDay next = period_.rows[std::size_t(r)].day(column_ + 1);
    if (!mergeHalfHourMarksInto(next, *stored.nextDay)) return std::nullopt;
    out.nextDay = planOf(next);
  }
  return out;
}

bool PartTimeChart::writeBackReplacesStamps() const {
  if (period_.columnCount() == 0) return false;
  for (int r = 0; r < rowCount(); ++r) {
    if (!isEdited(r)) continue;
    const std::optional<RowPlans> plans = plansOf(r);
    if (!plans) continue;  // not written
    // Only a day whose plan the visit changes takes new stamps.
    const auto replaces = [&](int column, const DayPlan& plan) {
      // The same plan comparison opens putChartPlan(), so the question is raised just for days
      // that writeBack() would really alter.
      return planOf(period_.rows[std::size_t(r)].day(column)) != plan && schedule_.replacesStamps(r, column);
    };
    if (replaces(column_, plans->today)) return true;
    if (plans->nextDay && replaces(column_ + 1, *plans->nextDay)) return true;
  }
  return false;
}

PartTimeChart::WriteBack PartTimeChart::writeBack(bool overRecorded) {
  WriteBack out;
  if (period_.columnCount() == 0) return out;
  for (int r = 0; r < rowCount(); ++r) {
    if (!isEdited(r)) continue;
    const std::optional<RowPlans> plans = plansOf(r);
    if (!plans) {
      // A refused row is skipped whole: its shown day keeps the old plan too, so the early part is
      // not stored without the late one.
      out.notMoved << nameOf(r);
      continue;
    }
    if (plans->nextDay) schedule_.putChartPlan(r, column_ + 1, *plans->nextDay, overRecorded);
    schedule_.putChartPlan(r, column_, plans->today, overRecorded);
    ++out.written;
    changed_ = true;
  }
  // Refused rows are taken over as well, so each is reported once and counts as unedited until its
  // marks change again.
  shown_ = marks_;
  return out;
}

PartTimeChart::WriteBack PartTimeChart::moveTo(int column, bool overRecorded) {
  // The write comes first because it works on column_, and show() then reads plans that already
  // hold a part moved over midnight. With a column outside the period the edits are still written
  // and the shown day stays.
  WriteBack out = writeBack(overRecorded);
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

void drawHeadCountChart(ui::PrintSurface& s, const std::array<int, kHalfHourCells>& totals) {
  s.setPageUnits(2800, -1400);  // y runs upwards
  s.setPageOrigin(-450, 1100);
  constexpr ui::Rgb kBack{0, 64, 0}, kBar{0, 0, 255}, kBarEdge{0, 255, 0}, kWhite{255, 255, 255};
  s.fillBox(-450, -300, 2800, 1400, kBack);
  const ChartScale scale = chartScale(totals);
  // Without any mark the peak is 0 and the bar heights would divide by it. Otherwise the tallest
  // bar fills the frame: 3 heads at a peak of 4 reach 750 of 1000.
  if (scale.peak > 0) {
    for (int c = 0; c < kHalfHourCells; ++c) {
      const double x1 = 2000.0 / 72.0 * c, x2 = 2000.0 / 72.0 * (c + 1);
      const double top = double(totals[std::size_t(c)]) / scale.peak * 1000.0;
      s.fillBox(x1, 0, x2 - x1, top, kBar);
      s.box(x1, 0, x2 - x1, top, 1, kBarEdge);
    }
  }
  s.line(0, 0, 2000, 0, 1, kWhite);
  s.line(0, 0, 0, 1000, 1, kWhite);
  s.line(2000, 0, 2000, 1000, 1, kWhite);
  s.line(0, 1000, 2000, 1000, 1, kWhite);
  s.line(0, 500, 10, 500, 1, kWhite);
  s.line(1000, 10, 1000, 0, 1, kWhite);
  s.line(2000, 500, 1990, 500, 1, kWhite);
  const ui::Font font{QStringLiteral("ＭＳ Ｐゴシック"), 9};
  const auto text = [&](double x, double y, const QString& t) { s.text(x, y, t, font, kWhite); };
  text(-300, 420, QStringLiteral("数"));
  text(-300, 620, QStringLiteral("人"));
  text(800, -140, QStringLiteral("時     刻"));
  for (int i = 0; i <= 36; ++i) {
    // The axis runs to 36 hours, so the labels start again at 0 after 23 and end at 12.
    const int shown = i <= 23 ? i : i - 24;
    text(2000.0 / 36.0 * i - 22 - 6 * QString::number(i).size(), -20, QStringLiteral(" %1").arg(shown));
  }
  // Each character moves the start 12 units further left, so that longer labels grow away from the
  // frame: " 0" starts at -94, " 1.5" at -118.
  text(-70 - 12 * scale.floorText.size(), 20, scale.floorText);
  text(-70 - 12 * scale.middleText.size(), 520, scale.middleText);
  text(-70 - 12 * scale.peakText.size(), 1020, scale.peakText);
}

}  // namespace kotori::shift
