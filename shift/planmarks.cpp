#include "shift/planmarks.h"

#include <algorithm>
#include <vector>

namespace kotori::shift {

using files::AttendanceDay;

DayPlan planOf(const AttendanceDay& d) {
  return {d.planStartHour, d.planStartMinute, d.planEndHour,      d.planEndMinute,
          d.planBackInHour, d.planBackInMinute, d.planFinalEndHour, d.planFinalEndMinute};
}

void putPlan(AttendanceDay& d, const DayPlan& p) {
  d.planStartHour = std::int16_t(p.startHour);
  d.planStartMinute = std::int16_t(p.startMinute);
  d.planEndHour = std::int16_t(p.endHour);
  d.planEndMinute = std::int16_t(p.endMinute);
  d.planBackInHour = std::int16_t(p.backInHour);
  d.planBackInMinute = std::int16_t(p.backInMinute);
  d.planFinalEndHour = std::int16_t(p.finalEndHour);
  d.planFinalEndMinute = std::int16_t(p.finalEndMinute);
}

namespace {

// Floor division for values read from a file (they may be negative).
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A part from cell p to cell q (0-based, q inclusive, past-the-end style
// given as the first cell not marked): a q before p by more than one cell
// runs into the next day.
template <std::size_t N>
void markPart(Marks<N>& m, int first, int endCell, int cellsPerDay) {
  // first: the cell holding the start; endCell: the cell after the last one.
  int last = endCell - 1;
  if (last < first && first - last > 1) last += cellsPerDay;
  first = std::max(first, 0);
  last = std::min(last, int(N) - 1);
  for (int c = first; c <= last; ++c) m[std::size_t(c)] = true;
}

template <std::size_t N>
std::vector<std::pair<int, int>> runsOf(const Marks<N>& m) {
  std::vector<std::pair<int, int>> runs;  // [first, last]
  for (int c = 0; c < int(N); ++c) {
    if (!m[std::size_t(c)]) continue;
    int e = c;
    while (e + 1 < int(N) && m[std::size_t(e + 1)]) ++e;
    runs.emplace_back(c, e);
    c = e;
  }
  return runs;
}

// A plan with its one-part form written as the chart and the weekly schedule
// write it (end of the first part and return at 0:00).
DayPlan normalised(DayPlan p) {
  if (!p.twoParts()) {
    p.endHour = p.endMinute = p.backInHour = p.backInMinute = 0;
  }
  return p;
}

int reduce(int hour) { return hour > 23 ? hour - 24 : hour; }

// Builds the plan from the first two runs; cellStart gives (hour, minute) of
// the start of a cell, N the end of the last cell.
template <std::size_t N, class Start>
DayPlan planOfRuns(const Marks<N>& m, Start cellStart) {
  const auto runs = runsOf(m);
  DayPlan p;
  if (runs.empty()) return p;
  const auto [sh, sm] = cellStart(runs[0].first);
  const auto [eh, em] = cellStart(runs[0].second + 1);
  p.startHour = sh;
  p.startMinute = sm;
  if (runs.size() == 1) {
    p.finalEndHour = reduce(eh);
    p.finalEndMinute = em;
    return p;
  }
  p.endHour = reduce(eh);
  p.endMinute = em;
  const auto [bh, bm] = cellStart(runs[1].first);
  const auto [fh, fm] = cellStart(runs[1].second + 1);
  p.backInHour = reduce(bh);
  p.backInMinute = bm;
  p.finalEndHour = reduce(fh);
  p.finalEndMinute = fm;
  return p;
}

std::pair<int, int> halfHourStart(int cell) { return {cell / 2, cell % 2 ? 30 : 0}; }
std::pair<int, int> hourStart(int cell) { return {cell, 0}; }

template <std::size_t N>
StoredMarks<N> store(const Marks<N>& marks, int cellsPerDay, DayPlan (*plan)(const Marks<N>&)) {
  StoredMarks<N> out;
  // The plan holds the first two runs; each of them that begins at 24:00 or
  // later is a part of the next day, in that day's own cells.
  auto runs = runsOf(marks);
  if (runs.size() > 2) runs.resize(2);
  Marks<N> today{}, next{};
  for (const auto& [first, last] : runs) {
    const bool later = first >= cellsPerDay;
    for (int c = first; c <= last; ++c)
      (later ? next[std::size_t(c - cellsPerDay)] : today[std::size_t(c)]) = true;
  }
  if (next != Marks<N>{}) out.nextDay = next;
  out.today = plan(today);
  return out;
}

template <std::size_t N>
bool mergeInto(AttendanceDay& next, const Marks<N>& moved, Marks<N> (*marksOf)(const DayPlan&),
               DayPlan (*plan)(const Marks<N>&)) {
  const DayPlan own = planOf(next);
  Marks<N> all = moved;
  if (!own.empty()) {
    const Marks<N> ownMarks = marksOf(own);
    if (normalised(plan(ownMarks)) != normalised(own)) return false;
    for (int c = 0; c < int(N); ++c) all[std::size_t(c)] = all[std::size_t(c)] || ownMarks[std::size_t(c)];
  }
  // A day holds two parts: a third would drop one of them.
  if (runsOf(all).size() > 2) return false;
  // The merged day starts on its own day, so nothing moves again.
  putPlan(next, plan(all));
  return true;
}

}  // namespace

HalfHourMarks halfHourMarksOf(const DayPlan& p) {
  HalfHourMarks m{};
  // The cell of a time: a start inside a half hour marks that half hour, an
  // end inside a half hour leaves it unmarked.
  const auto cell = [](int h, int min) { return 2 * h + floorDiv(min, 30); };
  if (p.empty()) return m;
  if (!p.twoParts()) {
    markPart(m, cell(p.startHour, p.startMinute), cell(p.finalEndHour, p.finalEndMinute), 48);
  } else {
    markPart(m, cell(p.startHour, p.startMinute), cell(p.endHour, p.endMinute), 48);
    markPart(m, cell(p.backInHour, p.backInMinute), cell(p.finalEndHour, p.finalEndMinute), 48);
  }
  return m;
}

DayPlan planOfHalfHourMarks(const HalfHourMarks& marks) { return planOfRuns(marks, halfHourStart); }

HourMarks hourMarksOf(const DayPlan& p) {
  HourMarks m{};
  const auto part = [&m](int s, int e) {
    if (s == 0 && e == 0) return;
    if (e < s && s - e > 1) e += 24;
    if (e <= s) return;
    markPart(m, s, e, 24);
  };
  if (!p.twoParts()) {
    part(p.startHour, p.finalEndHour);
  } else {
    part(p.startHour, p.endHour);
    part(p.backInHour, p.finalEndHour);
  }
  return m;
}

DayPlan planOfHourMarks(const HourMarks& marks) { return planOfRuns(marks, hourStart); }

QString hourTimesText(const DayPlan& p) {
  if (!p.twoParts())
    return QStringLiteral("%1～%2").arg(p.startHour).arg(p.finalEndHour);
  return QStringLiteral("%1～%2 %3～%4").arg(p.startHour).arg(p.endHour).arg(p.backInHour).arg(p.finalEndHour);
}

StoredMarks<kHalfHourCells> storeHalfHourMarks(const HalfHourMarks& marks) {
  return store<kHalfHourCells>(marks, 48, planOfHalfHourMarks);
}
StoredMarks<kHourCells> storeHourMarks(const HourMarks& marks) { return store<kHourCells>(marks, 24, planOfHourMarks); }

bool mergeHalfHourMarksInto(AttendanceDay& next, const HalfHourMarks& marks) {
  return mergeInto<kHalfHourCells>(next, marks, halfHourMarksOf, planOfHalfHourMarks);
}
bool mergeHourMarksInto(AttendanceDay& next, const HourMarks& marks) {
  return mergeInto<kHourCells>(next, marks, hourMarksOf, planOfHourMarks);
}

}  // namespace kotori::shift
