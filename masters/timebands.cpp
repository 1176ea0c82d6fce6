/*
 * Interprets stored time-band settings as minutes, premium slots, breaks and overtime. Clock
 * values pass through aroundTheClock, so a band may cross midnight without special treatment.
 * bandPremium relies on premiumSlot to find its place in the premium array, and the settings are
 * only read, apart from the defaults built for a new department.
 */
#include "masters/timebands.h"

#include "files/dates.h"

#include <algorithm>

namespace kotori::masters {

namespace {

int aroundTheClock(int minutes) {
  const int m = minutes % kMinutesPerDay;
  // The remainder takes the sign of the dividend in C++, so -60 stays -60 and needs a day added to
  // become 1380.
  return m < 0 ? m + kMinutesPerDay : m;
}

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

files::TimeBandSettings newDepartmentTimeBands() {
  files::TimeBandSettings s;
  const std::int16_t starts[kBandCount] = {3, 5, 8, 20, 22};
  for (int b = 0; b < kBandCount; ++b) s.bandStartHours[at(b)] = starts[b];
  return s;
}

int bandStart(const files::TimeBandSettings& s, int band) {
  if (band < 0 || band >= kBandCount) return 0;
  return aroundTheClock(s.bandStartHours[at(band)] * 60 + s.bandStartMinutes[at(band)]);
}

int bandOfMinute(const files::TimeBandSettings& s, int minuteOfDay) {
  const int t = aroundTheClock(minuteOfDay);
  for (int b = 0; b < kBandCount; ++b) {
    const int from = bandStart(s, b);
    const int to = bandStart(s, (b + 1) % kBandCount);
    const int length = aroundTheClock(to - from);
    // Measures from the band's own start, which handles midnight. With band 4 from 22:00 to 3:00
    // the length is 300, and 1:00 lies 180 minutes in, so it matches.
    if (aroundTheClock(t - from) < length) return b;
  }
  // The starts coincide somewhere (the window does not enforce the order):
  // the last band whose start has passed.
  int best = 0, bestDistance = kMinutesPerDay;
  for (int b = 0; b < kBandCount; ++b) {
    const int distance = aroundTheClock(t - bandStart(s, b));
    // Reached when all five starts are equal and every length is 0. The distances are then equal
    // too, and <= lets the last band, 4, win.
    if (distance <= bestDistance) best = b, bestDistance = distance;
  }
  return best;
}

int premiumSlot(int band, int dayMark, bool perDayKindBands) {
  static const int k[kBandCount] = {0, 1, -1, 2, 3};
  if (band < 0 || band >= kBandCount || band == kNormalBand) return -1;
  // A mark outside 0..2 is treated as an ordinary day. With separate day kinds, band 4 on a
  // Saturday gives 10 * 2 + 3 = 23.
  const int d = perDayKindBands && dayMark >= 0 && dayMark <= 2 ? dayMark : 0;
  return 10 * d + k[band];
}

int bandPremium(const files::TimeBandSettings& s, int band, int dayMark) {
  const int slot = premiumSlot(band, dayMark, s.bandOptions[1] == 1);
  return slot < 0 ? 0 : s.bandPremiums[at(slot)];
}

int dayPremium(const files::TimeBandSettings& s, int dayMark) {
  if (dayMark == files::kHolidayMark) return s.bandPremiums[kHolidayPremiumSlot];
  if (dayMark == files::kSaturdayMark) return s.bandPremiums[kSaturdayPremiumSlot];
  return 0;
}

int breakThresholdMinutes(const files::TimeBandSettings& s, int rule) {
  if (rule < 0 || rule >= files::kBreakRuleSlots) return 0;
  return minutesOfDayFraction(s.breakThresholds[at(rule)]);
}

int automaticBreakMinutes(const files::TimeBandSettings& s, int workMinutes) {
  // Goes from the highest rule down and stops at the first match, so a higher rule overrides a
  // lower one whatever their thresholds. Work time equal to the threshold does not qualify.
  for (int i = files::kBreakRuleSlots - 1; i >= 0; --i) {
    const int threshold = breakThresholdMinutes(s, i);
    if (threshold > 0 && workMinutes > threshold) return s.breakMinutes[at(i)];
  }
  return 0;
}

int overtimeThresholdMinutes(const files::TimeBandSettings& s) { return minutesOfDayFraction(s.overtimeThreshold); }

int overtimeMinutes(const files::TimeBandSettings& s, int workMinutes) {
  // With a threshold of 480, 510 minutes give 30 and 450 give 0 instead of a negative value.
  return std::max(0, workMinutes - overtimeThresholdMinutes(s));
}

}  // namespace kotori::masters
