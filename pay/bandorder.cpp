#include "pay/bandorder.h"

#include "masters/timebands.h"

#include <algorithm>
#include <numeric>

namespace kotori::pay {

namespace {

constexpr int kDay = masters::kMinutesPerDay;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The starts by index follow each other around the clock when, going round
// from band 0 to band 4 and back to band 0, the start drops at most once.
bool inClockOrder(const std::array<int, kBands>& starts) {
  int drops = 0;
  for (int b = 0; b < kBands; ++b)
    if (starts[at(b)] > starts[at((b + 1) % kBands)]) ++drops;
  return drops <= 1;
}

}  // namespace

BandOrder bandOrderOf(const files::TimeBandSettings& settings) {
  BandOrder o;
  o.earliestStart = 10'000'000;  // above any time of day
  for (int b = 0; b < kBands; ++b) {
    o.bandStartTimes[at(b)] = masters::bandStart(settings, b);
    if (o.earliestStart > o.bandStartTimes[at(b)]) {
      o.earliestStart = o.bandStartTimes[at(b)];
      o.earliestBand = b;
    }
  }

  o.clockOrderByIndex = inClockOrder(o.bandStartTimes);
  if (o.clockOrderByIndex) {
    for (int k = 0; k < kBands; ++k) o.bandOrder[at(k)] = (o.earliestBand + k) % kBands;
  } else {
    std::iota(o.bandOrder.begin(), o.bandOrder.end(), 0);
    std::stable_sort(o.bandOrder.begin(), o.bandOrder.end(),
                     [&](int a, int b) { return o.bandStartTimes[at(a)] < o.bandStartTimes[at(b)]; });
  }
  auto T = [&](int k) { return o.bandStartTimes[at(o.bandOrder[at(k)])]; };

  int lastStart = 0;
  for (int k = 1; k < kBands; ++k) {
    if (T(k) > T(k - 1)) {
      o.lastEffective = k;
      o.effectivePositions[at(o.effectiveCount++)] = k - 1;
      lastStart = T(k - 1);
    }
  }
  if (lastStart < T(4)) {
    o.effectivePositions[at(o.effectiveCount++)] = 4;
    o.lastEffective = 4;
  }
  o.wrapPosition = o.lastEffective >= 4 ? 0 : o.lastEffective + 1;

  // The ranges: each effective position up to the next one (or to the last
  // effective position), the last effective position across midnight.
  std::array<int, kBands + 1> holders{};
  int n = 0;
  for (int i = 0; i < o.effectiveCount; ++i) holders[at(n++)] = o.effectivePositions[at(i)];
  if (n == 0 || holders[at(n - 1)] != o.lastEffective) holders[at(n++)] = o.lastEffective;
  for (int i = 0; i < n; ++i) {
    const int p = holders[at(i)];
    const int band = o.bandOrder[at(p)];
    if (p == o.lastEffective) {
      o.ranges[at(band)][at(o.rangeCount[at(band)]++)] = {T(p), kDay};
      o.ranges[at(band)][at(o.rangeCount[at(band)]++)] = {0, T(o.wrapPosition)};
    } else {
      o.ranges[at(band)][at(o.rangeCount[at(band)]++)] = {T(p), T(holders[at(i + 1)])};
    }
  }
  return o;
}

void addBandShares(const BandOrder& order, int from, int to, std::array<int, kBands>& shares) {
  if (to <= from) return;
  for (int b = 0; b < kBands; ++b) {
    for (int r = 0; r < order.rangeCount[at(b)]; ++r) {
      const ClockRange& range = order.ranges[at(b)][at(r)];
      const int share = std::min(to, range.to) - std::max(from, range.from);
      if (share > 0) shares[at(b)] += share;
    }
  }
}

}  // namespace kotori::pay
