#pragma once
// The hours of the daily report's hourly sales: 24 rows from a first hour
// of the day, wrapping past midnight.
#include <optional>

namespace kotori::daily {

inline constexpr int kHourRows = 24;

// The clock hour (0..23) of row 1..24 for the first hour start. A first
// hour outside 0..23 (an options file from elsewhere) is taken modulo 24, so
// no row ever names an hour slot outside the day.
int hourOfRow(int startHour, int row);

// The first hour typed into its box: the leading number rounded half to
// even; a value outside 0..23 (or no number) is refused, and the box keeps
// the hour it had.
std::optional<int> typedStartHour(double typed);

}  // namespace kotori::daily
