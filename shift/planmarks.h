#pragma once
// A day's planned times as marks ("◎") in time cells, and back: the part-timer
// chart's 72 half hours (0:00 of the day to 12:00 of the next) and the weekly
// schedule's 31 hours (0:00 to 7:00 of the next morning).
//
// A day plan has one part (the end of the first part equals the return, hour
// and minute) from the start to the final end, or two parts. A part whose end
// lies before its start (by more than one cell) runs into the next day.
// Marks become a plan of at most two parts, the earliest two runs of marks;
// a one-part plan is stored with the end of the first part and the return at
// 0:00, ends after midnight as clock times (hour − 24).
//
// A part whose marks begin at 24:00 or later belongs to the next day: storing
// the marks gives the next day's marks of such parts so that the caller
// stores them there, as clock times (the timecard and the pay read clock
// times only).
#include "files/attendance.h"

#include <array>
#include <cstddef>
#include <optional>

namespace kotori::shift {

// One cell per time step; cell 0 starts at 0:00 of the day.
template <std::size_t N>
using Marks = std::array<bool, N>;

inline constexpr int kHalfHourCells = 72;  // the part-timer chart
inline constexpr int kHourCells = 31;      // the weekly schedule
using HalfHourMarks = Marks<kHalfHourCells>;
using HourMarks = Marks<kHourCells>;

// The eight planned fields of a day, in file order of meaning.
struct DayPlan {
  int startHour = 0, startMinute = 0;
  int endHour = 0, endMinute = 0;        // end of the first part
  int backInHour = 0, backInMinute = 0;  // start of the second part
  int finalEndHour = 0, finalEndMinute = 0;

  bool empty() const { return *this == DayPlan{}; }
  bool twoParts() const { return endHour != backInHour || endMinute != backInMinute; }
  bool operator==(const DayPlan&) const = default;
};
DayPlan planOf(const files::AttendanceDay& day);
// Sets the eight planned fields; kind and stamps stay.
void putPlan(files::AttendanceDay& day, const DayPlan& plan);

// ---- the part-timer chart (half hours)

HalfHourMarks halfHourMarksOf(const DayPlan& plan);
// The plan of the marks: the first two runs, minutes 0 or 30, a run reaching
// the last cell ends at 36:00 (12:00 of the next day). The start keeps its
// hour as marked (24 or later when the first mark lies on the next day).
DayPlan planOfHalfHourMarks(const HalfHourMarks& marks);

// ---- the weekly schedule (hours; minutes are shown and written as 0)

HourMarks hourMarksOf(const DayPlan& plan);
DayPlan planOfHourMarks(const HourMarks& marks);
// The times text of a day: "9～17", two parts "9～12 13～17", no plan "0～0".
QString hourTimesText(const DayPlan& plan);

// ---- storing marks as a plan

// What storing an edited row's marks gives: the plan of the parts (of the
// first two runs) that begin on the shown day and, when a part begins at
// 24:00 or later, that part's marks in the next day's own cells.
template <std::size_t N>
struct StoredMarks {
  DayPlan today;
  std::optional<Marks<N>> nextDay;  // the next day's cells from its 0:00
};
StoredMarks<kHalfHourCells> storeHalfHourMarks(const HalfHourMarks& marks);
StoredMarks<kHourCells> storeHourMarks(const HourMarks& marks);

// Puts marks that moved over midnight into the next day's plan. An empty day
// takes them as they are; a day with a plan takes them together with its own
// marks, but only when its plan is exactly what its marks show and the two
// together make no more than two parts (otherwise false and the day is left
// alone, so no stored minute is lost).
bool mergeHalfHourMarksInto(files::AttendanceDay& next, const HalfHourMarks& marks);
bool mergeHourMarksInto(files::AttendanceDay& next, const HourMarks& marks);

}  // namespace kotori::shift
