/*
 * Adds up one day's slips in a single pass, sorting each settled amount by payment kind and,
 * independently, by entry hour.
 */
#include "daily/sliptotals.h"

#include "files/vbformat.h"

#include <cmath>

namespace kotori::daily {

int slipPaymentKind(float stored) {
  const double v = double(stored);
  // NaN and infinities must leave here, since neither converts to an int.
  if (!std::isfinite(v)) return -1;
  // Halves go to the even neighbour: 2.5 gives 2, while 3.5 gives 4 and is refused.
  const double k = roundHalfEven(v);
  return k >= 0 && k <= 3 ? int(k) : -1;
}

SlipDayTotals slipDayTotals(const std::vector<files::DailySlip>& slips) {
  using namespace files;
  SlipDayTotals t;
  t.groups = int(slips.size());
  for (const DailySlip& s : slips) {
    const auto& v = s.values;
    t.customers += double(v[SlipMen]) + double(v[SlipWomen]) + double(v[SlipBoys]) + double(v[SlipGirls]);
    const double amount = double(v[SlipSettled]);
    switch (slipPaymentKind(v[SlipPaymentKind])) {
      case 0:
      case 1: t.cash += amount; break;
      case 2: t.card += amount; break;
      case 3: t.credit += amount; break;
      default: break;
    }
    const double hour = double(v[SlipEntryHour]);
    if (std::isfinite(hour)) {
      const double h = roundHalfEven(hour);
      // 23.5 rounds to 24 and lands in no hour.
      if (h >= 0 && h <= 23) t.hours[std::size_t(h)] += amount;
    }
  }
  return t;
}

}  // namespace kotori::daily
