/*
 * Turns rows into clock hours and vets a typed first hour: start -1 is taken as 23, so row 3 gives
 * 1.
 */
#include "daily/hourly.h"

#include <cmath>

namespace kotori::daily {

int hourOfRow(int startHour, int row) {
  const int h = (startHour % 24 + 24) % 24 + (row - 1);
  return ((h % 24) + 24) % 24;
}

std::optional<int> typedStartHour(double typed) {
  if (!std::isfinite(typed)) return std::nullopt;
  const double h = std::nearbyint(typed);
  if (h < 0 || h > 23) return std::nullopt;
  return static_cast<int>(h);
}

}  // namespace kotori::daily
