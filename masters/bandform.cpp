/*
 * Holds the texts and spinner positions of a time-band form and converts them from and to the
 * stored settings. show() copies the record into s_ and sends its fields through the same setters
 * that typing uses; stored() starts from that copy and overwrites it from the boxes. Units and
 * options are written straight into s_. The bands form a ring in which the end of one is the start
 * of the next: propagate() carries an edit to the neighbour, and loading_ and guards_ keep it from
 * echoing back.
 */
#include "masters/bandform.h"

#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/timebands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kotori::masters {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The limit itself is allowed as a text, so a box can hold 24 hours or 60 minutes even though its
// spinner wraps to 0 there.
int timeLimit(TimeBandForm::TimeBox box) {
  return box == TimeBandForm::StartHour || box == TimeBandForm::EndHour ? 24 : 60;
}

bool isHourBox(TimeBandForm::TimeBox box) { return box == TimeBandForm::StartHour || box == TimeBandForm::EndHour; }

// A whole number from a box (its figures read half width), halves to even,
// kept within a 16-bit Integer.
std::int16_t wholeNumber(const QString& text) {
  const double v = roundHalfEven(leadingNumber(halfWidthFigures(text)));
  // The clamp comes before the cast, because converting a double outside the target's range is
  // undefined. A typed 40000 becomes 32767.
  return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// Rounds down where wholeNumber() rounds to nearest: 7.9 gives 7 here and 8 there. stored() uses
// it for the break length.
std::int16_t wholeNumberDown(const QString& text) {
  const double v = std::floor(leadingNumber(halfWidthFigures(text)));
  return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// The result is a fraction of a day: 6 hours 30 minutes is 390 / 1440, about 0.27. It is not
// wrapped, so 24:00 gives 1.0, which hourAndMinute() shows as 0:00.
double timeValue(const QString& hours, const QString& minutes) {
  return (double(wholeNumber(hours)) * 60.0 + double(wholeNumber(minutes))) / 1440.0;
}

// A stored time value as the hour of the day and the minute.
std::pair<int, int> hourAndMinute(double dayFraction) {
  // Rounding rather than truncating keeps a fraction stored slightly low from showing one minute
  // too early, such as 7:59 for 8:00.
  const long long minutes = std::llround(dayFraction * 1440.0);
  // The second modulo brings negative values into the day: -60 becomes 1380, which is 23:00.
  const long long inDay = ((minutes % 1440) + 1440) % 1440;
  return {int(inDay / 60), int(inDay % 60)};
}

QString number(int v) { return QString::number(v); }

}  // namespace

TimeBandForm::TimeBandForm() = default;

void TimeBandForm::show(const files::TimeBandSettings& s) {
  s_ = s;
  // Keeps setTimeText() from propagating while the bands are half filled; each end is worked out
  // from the next band's start below.
  loading_ = true;
  for (int i = 0; i < kBands; ++i) {
    setTimeText(StartHour, i, number(s.bandStartHours[at(i)]));
    setTimeText(StartMinute, i, number(s.bandStartMinutes[at(i)]));
    setPremiumText(i, number(s.bandPremiums[at(i)]));
    const int next = (i + 1) % kBands;
    const int start = s.bandStartHours[at(next)] * 60 + s.bandStartMinutes[at(next)];
    const int end = ((start % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    setTimeText(EndHour, i, number(end / 60));
    setTimeText(EndMinute, i, number(end % 60));
    names[at(i)] = s.bandNames[at(i)];
    const auto [bh, bm] = hourAndMinute(s.breakThresholds[at(i)]);
    breakHours[at(i)] = number(bh);
    breakMinutes[at(i)] = number(bm);
    breakLength[at(i)] = number(s.breakMinutes[at(i)]);
  }
  const auto [oh, om] = hourAndMinute(s.overtimeThreshold);
  overtimeHours = number(oh);
  overtimeMinutes = number(om);
  // Seven significant digits hide the float's binary tail, so a stored 1.1 shows as 1.1.
  overtimePremium = QString::number(double(s.overtimePremium), 'g', 7);
  setPremiumText(kHolidayPremiumSlot, number(s.bandPremiums[kHolidayPremiumSlot]));
  setPremiumText(kSaturdayPremiumSlot, number(s.bandPremiums[kSaturdayPremiumSlot]));

  // Any nonzero stored unit becomes 1, and stored() then returns it as 1.
  chooseBandUnit(s.bandPremiumUnit != 0 ? 1 : 0);
  chooseHolidayUnit(s.holidayPremiumUnit != 0 ? 1 : 0);
  chooseSaturdayUnit(s.saturdayPremiumUnit != 0 ? 1 : 0);
  chooseOvertimeUnit(s.overtimePremiumUnit != 0 ? 1 : 0);
  // The unit rules above may have cleared an option; the check boxes show
  // what is left.
  setRaiseWithDayPremium(s_.bandOptions[0] != 0);
  // Must come after the first option, which clears this one when it is on. A record with both
  // options set ends with the first alone.
  setPerDayKindBands(s_.bandOptions[1] != 0);

  for (int k = 0; k < 4; ++k) {
    setPremiumText(10 + k, number(s.bandPremiums[at(10 + k)]));
    setPremiumText(20 + k, number(s.bandPremiums[at(20 + k)]));
  }
  loading_ = false;
}

// Time boxes.

void TimeBandForm::setTimeText(TimeBox box, int band, const QString& text) {
  // The rules apply even while loading or under a guard; those conditions stop just the step to
  // the neighbour. An edit therefore travels one band and no further.
  applyTimeRules(box, band, text);
  if (loading_ || guards_[0] || guards_[1] || guards_[2] || guards_[3]) return;
  propagate(box, band);
}

void TimeBandForm::applyTimeRules(TimeBox box, int band, const QString& text) {
  QString t = typedNumberText(text);
  const double v = leadingNumber(t);
  const int limit = timeLimit(box);
  if (v < 0) t = QStringLiteral("0");
  if (v > limit) t = number(limit);
  time_[box][at(band)] = t;
  spinnerFlag_ = true;
  // Passes the clamped number without writing the box, so a typed 24 stays in the text while the
  // spinner goes to 0.
  setTimeSpinner(box, band, int(roundHalfEven(std::clamp(v, 0.0, double(limit)))), false);
  spinnerFlag_ = false;
}

// Minutes carry into the hour, and hours wrap within the day. One step up from 10:59 sets the
// minute to 0 and then the hour to 11; from 23:59 it ends at 0:00.
void TimeBandForm::setTimeSpinner(TimeBox box, int band, int value, bool writeBox) {
  int carry = 0;
  if (isHourBox(box)) {
    if (value >= 24) value = 0;
    if (value < 0) value = 23;
  } else {
    if (value >= 60) {
      value = 0;
      carry = 1;
    } else if (value < 0) {
      value = 59;
      carry = -1;
    }
  }
  timeSpin_[box][at(band)] = value;
  if (writeBox && !spinnerFlag_) setTimeText(box, band, number(value));
  if (carry != 0) {
    const TimeBox hourBox = box == StartMinute ? StartHour : EndHour;
    const int hour = timeSpin_[hourBox][at(band)] + carry;
    setTimeSpinner(hourBox, band, hour, writeBox);
  }
}

// Steps from the spinner, not from the text: a box showing 24 has its spinner at 0, so one step up
// gives 1.
void TimeBandForm::stepTime(TimeBox box, int band, int delta) {
  setTimeSpinner(box, band, timeSpin_[box][at(band)] + delta, true);
}

void TimeBandForm::propagate(TimeBox box, int band) {
  // While this guard is up, the setTimeText() calls below cannot propagate back to this band.
  guards_[box] = true;
  if (box == StartHour || box == StartMinute) {
    // Both boxes are combined before wrapping, so a start typed as 10:60 gives the previous band
    // the end 11:00.
    const int minutes = wholeNumber(time_[StartHour][at(band)]) * 60 + wholeNumber(time_[StartMinute][at(band)]);
    const int inDay = ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    // Adding kBands - 1 instead of subtracting 1 keeps the index from going negative for band 0.
    const int prev = (band + kBands - 1) % kBands;
    setTimeText(EndHour, prev, number(inDay / 60));
    setTimeText(EndMinute, prev, number(inDay % 60));
  } else {
    const int minutes = wholeNumber(time_[EndHour][at(band)]) * 60 + wholeNumber(time_[EndMinute][at(band)]);
    const int inDay = ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    const int next = (band + 1) % kBands;
    setTimeText(StartHour, next, number(inDay / 60));
    setTimeText(StartMinute, next, number(inDay % 60));
  }
  guards_[box] = false;
}

// Premium boxes.

int TimeBandForm::premiumIndex(int slot) const {
  // Slots are places in bandPremiums with gaps between them; this maps one to its place in
  // premium_ and premiumSpin_. Setters ignore a slot that is not listed.
  for (std::size_t i = 0; i < kPremiumSlots.size(); ++i)
    if (kPremiumSlots[i] == slot) return int(i);
  return -1;
}

QString TimeBandForm::premiumText(int slot) const {
  const int i = premiumIndex(slot);
  return i < 0 ? QString() : premium_[at(i)];
}

int TimeBandForm::premiumSpinner(int slot) const {
  const int i = premiumIndex(slot);
  return i < 0 ? 0 : premiumSpin_[at(i)];
}

void TimeBandForm::setPremiumText(int slot, const QString& text) {
  const int i = premiumIndex(slot);
  if (i < 0) return;
  QString t = typedNumberText(text);
  const double v = leadingNumber(t);
  if (v < 0) t = QStringLiteral("0");
  if (v > kPremiumLimit) t = number(kPremiumLimit);
  premium_[at(i)] = t;
  spinnerFlag_ = true;
  setPremiumSpinner(i, int(roundHalfEven(std::clamp(v, 0.0, double(kPremiumLimit)))), false);
  spinnerFlag_ = false;
}

// Takes the compact index, not the slot, and translates it back to write the box. The limit is a
// valid position here: one step above it gives 0, and one below 0 gives the limit.
void TimeBandForm::setPremiumSpinner(int index, int value, bool writeBox) {
  if (value > kPremiumLimit) value = 0;
  if (value < 0) value = kPremiumLimit;
  premiumSpin_[at(index)] = value;
  if (writeBox && !spinnerFlag_) setPremiumText(kPremiumSlots[at(index)], number(value));
}

void TimeBandForm::stepPremium(int slot, int delta) {
  const int i = premiumIndex(slot);
  if (i >= 0) setPremiumSpinner(i, premiumSpin_[at(i)] + delta, true);
}

// Choices.

void TimeBandForm::chooseBandUnit(int unit) {
  s_.bandPremiumUnit = static_cast<std::int16_t>(unit);
  if (unit != 0) {
    // The first option is available only while the bands count in ％. Turning it off also frees the
    // second option if the holiday unit allows that.
    setRaiseWithDayPremium(false);
    checkEnabled_[0] = false;
  } else {
    checkEnabled_[0] = true;
  }
}

void TimeBandForm::chooseHolidayUnit(int unit) {
  s_.holidayPremiumUnit = static_cast<std::int16_t>(unit);
  if (unit != 0) {
    setPerDayKindBands(false);
    checkEnabled_[1] = false;
  } else {
    // The two options are never both on: while the first is on, the second
    // stays disabled.
    checkEnabled_[1] = s_.bandOptions[0] == 0;
  }
}

void TimeBandForm::chooseSaturdayUnit(int unit) { s_.saturdayPremiumUnit = static_cast<std::int16_t>(unit); }

void TimeBandForm::chooseOvertimeUnit(int unit) { s_.overtimePremiumUnit = static_cast<std::int16_t>(unit); }

void TimeBandForm::setRaiseWithDayPremium(bool on) {
  s_.bandOptions[0] = on ? 1 : 0;
  if (on) {
    setPerDayKindBands(false);
    checkEnabled_[1] = false;
  } else {
    // Freed only if the holiday unit is ％ as well, the same condition that chooseHolidayUnit()
    // keeps.
    checkEnabled_[1] = s_.holidayPremiumUnit == 0;
  }
}

// Checks neither the first option nor the holiday unit, so callers must not turn this on while
// checkEnabled_[1] is false.
void TimeBandForm::setPerDayKindBands(bool on) { s_.bandOptions[1] = on ? 1 : 0; }

QString TimeBandForm::unitLabel(int label) const {
  const bool yen = (label == 4)   ? s_.holidayPremiumUnit != 0
                   : (label == 5) ? s_.saturdayPremiumUnit != 0
                                  : s_.bandPremiumUnit != 0;
  return yen ? QStringLiteral("円") : QStringLiteral("％");
}

// Saving.

files::TimeBandSettings TimeBandForm::stored() const {
  // Starting from s_ carries over the units, the options and whatever show() received that has no
  // box here.
  files::TimeBandSettings s = s_;
  for (int i = 0; i < kBands; ++i) {
    s.bandStartHours[at(i)] = wholeNumber(time_[StartHour][at(i)]);
    s.bandStartMinutes[at(i)] = wholeNumber(time_[StartMinute][at(i)]);
    s.bandPremiums[at(i)] = wholeNumber(premiumText(i));
    s.bandNames[at(i)] = names[at(i)];
    s.breakThresholds[at(i)] = timeValue(breakHours[at(i)], breakMinutes[at(i)]);
    s.breakMinutes[at(i)] = wholeNumberDown(breakLength[at(i)]);
  }
  for (int k = 0; k < 4; ++k) {
    s.bandPremiums[at(10 + k)] = wholeNumber(premiumText(10 + k));
    s.bandPremiums[at(20 + k)] = wholeNumber(premiumText(20 + k));
  }
  s.overtimeThreshold = timeValue(overtimeHours, overtimeMinutes);
  // Unlike the other premiums this one keeps its fraction: 1.25 stays 1.25. The clamp keeps the
  // narrowing to float within range.
  const double premium = leadingNumber(halfWidthFigures(overtimePremium));
  s.overtimePremium = static_cast<float>(
      std::clamp(premium, double(std::numeric_limits<float>::lowest()), double(std::numeric_limits<float>::max())));
  s.bandPremiums[kSaturdayPremiumSlot] = wholeNumber(premiumText(kSaturdayPremiumSlot));
  return s;
}

}  // namespace kotori::masters
