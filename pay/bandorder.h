#pragma once
// The band order: how a department's five premium band starts become the
// clock ranges a day's time is split over. Built once per calculation from
// jikan.dat; the period calculation and the per-day work of the second-style
// timecard build it the same way.
#include "files/timebands.h"

#include <array>

namespace kotori::pay {

inline constexpr int kBands = 5;

// One clock range of a band, [from, to) in minutes after midnight.
struct ClockRange {
  int from = 0;
  int to = 0;
  bool operator==(const ClockRange&) const = default;
};

struct BandOrder {
  std::array<int, kBands> bandStartTimes{};      // start of band b, minutes after midnight
  int earliestBand = 0;                          // the band with the earliest start (lowest index among equals)
  int earliestStart = 0;                         // its start
  std::array<int, kBands> bandOrder{};           // band index at position k
  std::array<int, kBands> effectivePositions{};  // positions that can hold time, increasing
  int effectiveCount = 0;
  int lastEffective = 0;                         // the position whose band runs across midnight
  int wrapPosition = 0;                          // the position whose start ends that band after midnight
  // Whether the starts follow each other around the clock by index (a
  // rotation of the bands puts them in order). When they do not, the
  // positions above follow the starts' clock order instead (stable by index),
  // so that every minute still falls in exactly one band.
  bool clockOrderByIndex = true;

  // What the split uses: up to two clock ranges per band (the band that
  // runs across midnight has two), by band index.
  std::array<std::array<ClockRange, 2>, kBands> ranges{};
  std::array<int, kBands> rangeCount{};

  bool operator==(const BandOrder&) const = default;
};

// The band order of the settings' band starts (jikan.dat):
//  - the earliest start wins strictly, so the lowest band index wins among
//    equal earliest starts; positions are the rotation of the band indices
//    that begins at that band;
//  - position k−1 is effective when position k starts later; position 4 too
//    when it starts later than the last effective start; the last effective
//    position's band runs across midnight to the start of the wrap position;
//  - of consecutive bands with the same start only the last holds time.
// Five equal starts put the whole day into one band (band 4, or band 0 when
// all start at 0:00), so no time is ever lost.
BandOrder bandOrderOf(const files::TimeBandSettings& settings);

// The minutes of [from, to) that fall in each band; [from, to) must lie
// within one calendar day's clock (0 to 1440, to ≥ from) for the shares to
// add up to its length, values outside it simply overlap less.
void addBandShares(const BandOrder& order, int from, int to, std::array<int, kBands>& shares);

}  // namespace kotori::pay
