/*
 * Looks up, words and edits the dated tax rates. Lookup and insertion compare starts through the
 * same year, month, day key, so they agree on the order. addTaxPeriod runs its checks before
 * touching the list, so a refusal leaves the list unchanged and carries a message.
 */
#include "masters/taxrates.h"

#include "files/textutil.h"
#include "files/vbformat.h"

#include <algorithm>
#include <tuple>

namespace kotori::masters {

namespace {

std::tuple<int, int, int> startOf(const files::TaxPeriod& p) { return {p.year, p.month, p.day}; }

}  // namespace

std::optional<int> taxRateOn(const std::vector<files::TaxPeriod>& periods, int year, int month, int day) {
  const std::tuple<int, int, int> date{year, month, day};
  const files::TaxPeriod* found = nullptr;
  // Scans the whole list instead of stopping early, so the answer does not depend on the order.
  // The <= lets the later of two equal starts win.
  for (const files::TaxPeriod& p : periods)
    if (startOf(p) <= date && (!found || startOf(*found) <= startOf(p))) found = &p;
  if (!found) return std::nullopt;
  return found->rate;
}

QString taxPeriodLine(const files::TaxPeriod& p) {
  auto n = [](int v) { return v >= 0 ? QLatin1Char(' ') + QString::number(v) : QString::number(v); };
  return n(p.year) + QStringLiteral("年") + n(p.month) + QStringLiteral("月") + n(p.day) + QStringLiteral("日:") +
         n(p.rate) + QStringLiteral("％");
}

TaxPeriodAdded addTaxPeriod(std::vector<files::TaxPeriod>& periods, int year, int month, int day,
                            const QString& rateText) {
  TaxPeriodAdded out;
  const double typed = leadingNumber(typedNumberText(rateText));
  if (typed == 0) {
    out.message = taxtexts::kNoRate;
    return out;
  }
  // The range is tested after rounding: 100.5 goes to the even 100 and passes, while 101 is
  // refused.
  const double rate = roundHalfEven(typed);
  if (rate < 0 || rate > 100) {
    out.message = taxtexts::kRateRange;
    return out;
  }
  if (int(periods.size()) >= files::kMaxTaxPeriods) {
    out.message = taxtexts::kFull;
    return out;
  }
  const files::TaxPeriod added{std::int16_t(year), std::int16_t(month), std::int16_t(day), std::int16_t(rate)};
  const auto key = startOf(added);
  if (std::any_of(periods.begin(), periods.end(), [&key](const files::TaxPeriod& p) { return startOf(p) == key; })) {
    out.message = taxtexts::kSameDate;
    return out;
  }
  // Finds the first later start, or the end if there is none. Adding 2010/1/1 between 2000/1/1 and
  // 2014/4/1 gives position 1. The position is taken before insert, which may invalidate the
  // iterator.
  const auto later =
      std::find_if(periods.begin(), periods.end(), [&key](const files::TaxPeriod& p) { return key < startOf(p); });
  out.position = int(later - periods.begin());
  periods.insert(later, added);
  out.ok = true;
  return out;
}

bool removeTaxPeriod(std::vector<files::TaxPeriod>& periods, int index) {
  if (index < 0 || index >= int(periods.size())) return false;
  periods.erase(periods.begin() + index);
  return true;
}

}  // namespace kotori::masters
