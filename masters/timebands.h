#pragma once
// What the values of a department's time-band settings mean, in whole
// minutes: where each premium band lies on the clock, which premium slot a
// band uses on a day, the automatic breaks and the overtime of a day. The pay
// calculation builds on these.
#include "files/holidaymonth.h"
#include "files/timebands.h"

#include <cstdint>

namespace kotori::masters {

inline constexpr int kBandCount = 5;
inline constexpr int kNormalBand = 2;  // paid at the base wage; breaks come from it first
inline constexpr int kMinutesPerDay = 24 * 60;

// Premium slots beside the band slots.
inline constexpr int kHolidayPremiumSlot = 4;   // 休日割増
inline constexpr int kSaturdayPremiumSlot = 5;  // 土曜割増

// The settings of a department that has no file yet, as the editing windows
// start them: bands from 3:00, 5:00, 8:00, 20:00 and 22:00, no premiums, all
// units percent, no names, no break rules, no overtime.
files::TimeBandSettings newDepartmentTimeBands();

// Where band 0..4 begins, in minutes after midnight: hours × 60 + minutes,
// with a start of 24:00 or a minute of 60 carried into the next day or hour
// and taken around the clock (24:00 is 0:00).
int bandStart(const files::TimeBandSettings& s, int band);

// The band that holds a minute of the day (0..1439; other values are taken
// around the clock). Band i runs from its start up to the next band's start;
// band 4 runs on to band 0's start, so the five bands cover the day.
int bandOfMinute(const files::TimeBandSettings& s, int minuteOfDay);

// The premium slot of a band on a day with the given DayMark: 10 × d + k,
// k = 0, 1, 2, 3 for bands 0, 1, 3, 4, where d is the mark (0 ordinary,
// 1 holiday, 2 Saturday) when each day kind has its own bands, else 0.
// Band 2 has no slot: -1.
int premiumSlot(int band, int dayMark, bool perDayKindBands);

// The premium of a band on such a day (0 for band 2), in bandPremiumUnit.
int bandPremium(const files::TimeBandSettings& s, int band, int dayMark);

// The premium paid on top for a holiday (slot 4, holidayPremiumUnit) or a
// Saturday (slot 5, saturdayPremiumUnit); 0 on an ordinary day.
int dayPremium(const files::TimeBandSettings& s, int dayMark);

// Break rule i's threshold in minutes (0: the rule is not used).
int breakThresholdMinutes(const files::TimeBandSettings& s, int rule);

// The automatic break of a day with this work time (after the breaks of
// outings): the break of the highest-numbered rule whose threshold is above 0
// and below the work time; 0 when none applies.
int automaticBreakMinutes(const files::TimeBandSettings& s, int workMinutes);

// The overtime threshold in minutes, and the overtime of a day with this
// work time (after breaks): what lies above the threshold. A threshold of 0
// makes the whole day overtime.
int overtimeThresholdMinutes(const files::TimeBandSettings& s);
int overtimeMinutes(const files::TimeBandSettings& s, int workMinutes);

}  // namespace kotori::masters
