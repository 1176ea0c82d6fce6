/*
 * Models five rows of linked start and end times plus five number boxes, and converts them from
 * and to the stored settings. Text entry cleans the value, stores it, moves the spinner and then
 * passes the time on to the neighbouring row; a spinner step computes the new value first and goes
 * through the same text path. The flags loading_, spinnerFlag_ and guards_ stop these paths from
 * calling each other endlessly. The stored... functions read the boxes back and start from the
 * record as read, so values without a box survive.
 */
#include "masters/timerows.h"

#include "files/textutil.h"
#include "files/vbformat.h"

#include <algorithm>

namespace kotori::masters {

namespace {

constexpr int kDay = 24 * 60;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool isHourBox(TimeRowsForm::TimeBox box) { return box == TimeRowsForm::StartHour || box == TimeRowsForm::EndHour; }
int timeLimit(TimeRowsForm::TimeBox box) { return isHourBox(box) ? 24 : 60; }

int wholeNumber(const QString& text) {
  // Clamps to the 16-bit range, so the casts to std::int16_t in the storing functions cannot
  // overflow.
  return static_cast<int>(std::clamp(roundHalfEven(leadingNumber(text)), -32768.0, 32767.0));
}

// Adds a day before the second remainder so that negative minutes wrap: -1 becomes 1439, or 23:59.
int inDay(int minutes) { return ((minutes % kDay) + kDay) % kDay; }

QString num(int v) { return QString::number(v); }

}  // namespace

TimeRowsForm::TimeRowsForm(Kind kind) : kind_(kind) {}

void TimeRowsForm::show(const std::array<int, kRows>& startHours, const std::array<int, kRows>& startMinutes,
                        const std::array<int, kNumbers>& numbers) {
  // Holds back propagate while the rows are half filled; otherwise a new start hour would be
  // combined with an old minute and written into the neighbour. The limits on each box still
  // apply.
  loading_ = true;
  for (int i = 0; i < kRows; ++i) {
    setTimeText(StartHour, i, num(startHours[at(i)]));
    setTimeText(StartMinute, i, num(startMinutes[at(i)]));
    const int next = (i + 1) % kRows;
    int end = startHours[at(next)] * 60 + startMinutes[at(next)];
    // With row 0 starting at 0:00, the last row's end is -1 here, and inDay turns it into 23:59.
    if (kind_ == Kind::BreakTable) end -= 1;  // a second before the next start, shown to the minute
    end = inDay(end);
    setTimeText(EndHour, i, num(end / 60));
    setTimeText(EndMinute, i, num(end % 60));
  }
  for (int k = 0; k < kNumbers; ++k) setNumberText(k, num(numbers[at(k)]));
  loading_ = false;
}

void TimeRowsForm::setTimeText(TimeBox box, int row, const QString& text) {
  applyTimeRules(box, row, text);
  // A set guard means this call came from propagate, so the change travels one row and stops.
  // Without it, neighbouring rows would keep updating each other around the circle.
  if (loading_ || guards_[0] || guards_[1] || guards_[2] || guards_[3]) return;
  propagate(box, row);
}

void TimeRowsForm::applyTimeRules(TimeBox box, int row, const QString& text) {
  QString t = typedNumberText(text);
  const double v = leadingNumber(t);
  const int limit = timeLimit(box);
  if (v < 0) t = QStringLiteral("0");
  if (v > limit) t = num(limit);
  // Keeps the text as typed apart from the limits, so 8.5 stays in the box while the spinner takes
  // 8.
  time_[box][at(row)] = t;
  // Marks the spinner as following the box, so that it does not write back over what is being
  // typed.
  spinnerFlag_ = true;
  // The limits themselves are accepted as text but wrap in the spinner: hour 24 shows as 0, and
  // minute 60 shows as 0 and moves the hour spinner on by one, leaving the hour box as it is.
  setTimeSpinner(box, row, int(roundHalfEven(std::clamp(v, 0.0, double(limit)))), false);
  spinnerFlag_ = false;
}

void TimeRowsForm::setTimeSpinner(TimeBox box, int row, int value, bool writeBox) {
  int carry = 0;
  if (isHourBox(box)) {
    if (value >= 24) value = 0;
    if (value < 0) value = 23;
  } else if (value >= 60) {
    // Overshoot is dropped, not carried over: stepping 15 from minute 50 gives 0 of the next hour,
    // not 5.
    value = 0;
    carry = 1;
  } else if (value < 0) {
    value = 59;
    carry = -1;
  }
  timeSpin_[box][at(row)] = value;
  if (writeBox && !spinnerFlag_) setTimeText(box, row, num(value));
  // Runs after the minute is stored, so the hour's own update passes on the finished time.
  // Stepping 8:59 by 1 sends 8:00 first and then 9:00. Hours never carry, so this recursion goes
  // one level deep.
  if (carry != 0) {
    const TimeBox hourBox = box == StartMinute ? StartHour : EndHour;
    setTimeSpinner(hourBox, row, timeSpin_[hourBox][at(row)] + carry, writeBox);
  }
}

void TimeRowsForm::stepTime(TimeBox box, int row, int delta) {
  // Counts from the spinner's value, not the box text, so a typed fraction is gone after a step.
  setTimeSpinner(box, row, timeSpin_[box][at(row)] + delta, true);
}

void TimeRowsForm::propagate(TimeBox box, int row) {
  const bool start = box == StartHour || box == StartMinute;
  int target = -1;
  int minutes = 0;
  if (start) {
    minutes = wholeNumber(time_[StartHour][at(row)]) * 60 + wholeNumber(time_[StartMinute][at(row)]);
    if (kind_ == Kind::Bands) {
      // Adding kRows before the remainder keeps the index positive: row 0 passes its start to the
      // end of row 4.
      target = (row + kRows - 1) % kRows;
    } else if (row >= 1) {
      // Row 0 of the break table has no row before it, so its start leaves target at -1 and
      // nothing is passed on.
      target = row - 1;
      minutes -= 1;
    }
  } else {
    minutes = wholeNumber(time_[EndHour][at(row)]) * 60 + wholeNumber(time_[EndMinute][at(row)]);
    if (kind_ == Kind::Bands)
      target = (row + 1) % kRows;
    else if (row <= kRows - 2)
      target = row + 1;
  }
  if (target < 0) return;
  // Folds the time back into the day, so a start of 0:00 less one minute becomes 23:59 in the row
  // before.
  minutes = inDay(minutes);
  // Must cover both calls below, since hour and minute are written separately and either would
  // otherwise be sent back.
  guards_[box] = true;
  setTimeText(start ? EndHour : StartHour, target, num(minutes / 60));
  setTimeText(start ? EndMinute : StartMinute, target, num(minutes % 60));
  guards_[box] = false;
}

void TimeRowsForm::setNumberText(int k, const QString& text) {
  if (k < 0 || k >= kNumbers) return;
  QString t = typedNumberText(text);
  const double v = leadingNumber(t);
  // The spinner gets its own clamped copy of the number below, so box and spinner agree for input
  // out of range: 250 becomes 200 in both.
  if (v < 0) t = QStringLiteral("0");
  if (v > kNumberLimit) t = num(kNumberLimit);
  number_[at(k)] = t;
  spinnerFlag_ = true;
  setNumberSpinner(k, int(roundHalfEven(std::clamp(v, 0.0, double(kNumberLimit)))), false);
  spinnerFlag_ = false;
}

void TimeRowsForm::setNumberSpinner(int k, int value, bool writeBox) {
  // Steps past either end wrap around: 201 becomes 0 and -1 becomes 200.
  if (value > kNumberLimit) value = 0;
  if (value < 0) value = kNumberLimit;
  numberSpin_[at(k)] = value;
  // The write goes through setNumberText, which calls back here with writeBox false, so the
  // exchange ends after one round.
  if (writeBox && !spinnerFlag_) setNumberText(k, num(value));
}

void TimeRowsForm::stepNumber(int k, int delta) {
  if (k >= 0 && k < kNumbers) setNumberSpinner(k, numberSpin_[at(k)] + delta, true);
}

// The readers do not check the index, so callers must keep rows and boxes within 0..4.
int TimeRowsForm::startHour(int row) const { return wholeNumber(time_[StartHour][at(row)]); }
int TimeRowsForm::startMinute(int row) const { return wholeNumber(time_[StartMinute][at(row)]); }
int TimeRowsForm::number(int k) const { return wholeNumber(number_[at(k)]); }

// The break table.

TimeRowsForm breakTableForm(const files::BreakTable& table) {
  TimeRowsForm form(TimeRowsForm::Kind::BreakTable);
  std::array<int, TimeRowsForm::kRows> hours{}, minutes{};
  std::array<int, TimeRowsForm::kNumbers> breaks{};
  for (int i = 0; i < TimeRowsForm::kRows; ++i) {
    hours[at(i)] = table.rules[at(i)].hours;
    minutes[at(i)] = table.rules[at(i)].minutes;
    breaks[at(i)] = table.rules[at(i)].breakMinutes;
  }
  form.show(hours, minutes, breaks);
  return form;
}

files::BreakTable storedBreakTable(const TimeRowsForm& form, const files::BreakTable& read) {
  // Starts from the table as read, because the form covers five rules and has no box for anything
  // else in it.
  files::BreakTable t = read;
  for (int i = 0; i < TimeRowsForm::kRows; ++i) {
    t.rules[at(i)].hours = static_cast<std::int16_t>(form.startHour(i));
    t.rules[at(i)].minutes = static_cast<std::int16_t>(form.startMinute(i));
    t.rules[at(i)].breakMinutes = static_cast<std::int16_t>(form.number(i));
  }
  return t;
}

// The older premium editor.

int legacyPremiumSlotOfRow(int row) { return row < 2 ? row : row == 2 ? -1 : row - 1; }

TimeRowsForm legacyBandsForm(const files::TimeBandSettings& s) {
  TimeRowsForm form(TimeRowsForm::Kind::Bands);
  std::array<int, TimeRowsForm::kRows> hours{}, minutes{};
  std::array<int, TimeRowsForm::kNumbers> premiums{};
  for (int i = 0; i < TimeRowsForm::kRows; ++i) {
    hours[at(i)] = s.bandStartHours[at(i)];
    minutes[at(i)] = s.bandStartMinutes[at(i)];
    // The index is a premium slot here, not a band: slot 2 belongs to band 3, while the starts
    // above are indexed by band.
    premiums[at(i)] = s.bandPremiums[at(i)];
  }
  form.show(hours, minutes, premiums);
  return form;
}

files::TimeBandSettings storedLegacyBands(const TimeRowsForm& form, const files::TimeBandSettings& read) {
  // Copying first keeps the premiums beyond slot 4, the break rules and the other settings this
  // form never shows.
  files::TimeBandSettings s = read;
  for (int i = 0; i < TimeRowsForm::kRows; ++i) {
    s.bandStartHours[at(i)] = static_cast<std::int16_t>(form.startHour(i));
    s.bandStartMinutes[at(i)] = static_cast<std::int16_t>(form.startMinute(i));
    s.bandPremiums[at(i)] = static_cast<std::int16_t>(form.number(i));
  }
  return s;
}

}  // namespace kotori::masters
