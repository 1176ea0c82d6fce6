/*
 * Keeps the hour and minute values of four clock times together with the texts of their boxes.
 * Typing, stepping and showing a kind change the values, mostly through setHour and setMinute,
 * which apply wrap and carry; each change ends in recompute, which refreshes the label. Values and
 * texts may differ while the user types, until resync writes the values back into the boxes.
 */
#include "masters/workkindtimes.h"

#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/workkinds.h"

#include <algorithm>
#include <cmath>

namespace kotori::masters {

namespace {

// The whole number a box holds, after its range correction.
int boxNumber(double v) { return static_cast<int>(roundHalfEven(v)); }

}  // namespace

WorkKindTimes::WorkKindTimes() {
  hour_.fill(kUnsetHour);
  minute_.fill(0);
}

void WorkKindTimes::setHour(int row, int value, bool writeBox) {
  // The spinner's range is -1..32; 24 and -1 wrap around the clock.
  value = std::clamp(value, -1, 32);
  if (value == 24) value = 0;
  if (value == -1) value = 23;
  hour_[std::size_t(row)] = value;
  if (writeBox) hourText_[std::size_t(row)] = QString::number(value);
  recompute();
}

// The clamp comes before the carry, so a large step stops at the hour: 9:50 plus 15 is 65, cut to
// 60, giving 10:00, and 9:05 minus 15 is -10, cut to -1, giving 8:59.
void WorkKindTimes::setMinute(int row, int value, bool writeBox) {
  // Range -1..60; 60 carries into the hour, -1 borrows from it.
  value = std::clamp(value, -1, 60);
  int carry = 0;
  if (value == 60) {
    value = 0;
    carry = 1;
  } else if (value == -1) {
    value = 59;
    carry = -1;
  }
  minute_[std::size_t(row)] = value;
  if (writeBox) minuteText_[std::size_t(row)] = QString::number(value);
  // The new minute is already stored here, because setHour recomputes the label from it. An unset
  // hour counts as 0, so a carry gives 1 and a borrow 23.
  if (carry != 0) {
    const int h = hour_[std::size_t(row)] == kUnsetHour ? 0 : hour_[std::size_t(row)];
    setHour(row, h + carry, writeBox);
  }
  recompute();
}

void WorkKindTimes::show(const std::array<std::int16_t, files::kWorkKindTimeCount>& t) {
  for (int r = 0; r < kRows; ++r) {
    // Values written elsewhere may lie outside the clock: shown around it.
    const int h = ((t[std::size_t(2 * r)] % 24) + 24) % 24;
    // The remainder of a negative number is negative in C++, hence the second step: -5 becomes 55.
    const int m = ((t[std::size_t(2 * r + 1)] % 60) + 60) % 60;
    hour_[std::size_t(r)] = h;
    minute_[std::size_t(r)] = m;
    hourText_[std::size_t(r)] = QString::number(h);
    minuteText_[std::size_t(r)] = QString::number(m);
  }
  recompute();
}

void WorkKindTimes::showNoKind() {
  for (int r = 0; r < 2; ++r) {
    typeHour(r, QStringLiteral("0"));
    typeMinute(r, QStringLiteral("0"));
  }
}

void WorkKindTimes::typeHour(int row, const QString& text) {
  QString t = halfWidthFigures(text);
  const double v = leadingNumber(t);
  if (v < 0) t = QStringLiteral("0");
  if (v > 24) t = QStringLiteral("24");
  hourText_[std::size_t(row)] = t;
  // The box is not rewritten, so the typed text stays as it is while the value may wrap.
  setHour(row, boxNumber(std::clamp(v, 0.0, 24.0)), false);
}

void WorkKindTimes::typeMinute(int row, const QString& text) {
  QString t = halfWidthFigures(text);
  const double v = leadingNumber(t);
  if (v < 0) t = QStringLiteral("0");
  if (v > 60) t = QStringLiteral("60");
  minuteText_[std::size_t(row)] = t;
  setMinute(row, boxNumber(std::clamp(v, 0.0, 60.0)), false);
}

void WorkKindTimes::stepHour(int row, int delta) {
  const int h = hour_[std::size_t(row)] == kUnsetHour ? 0 : hour_[std::size_t(row)];
  setHour(row, h + delta, true);
}

void WorkKindTimes::stepMinute(int row, int delta) { setMinute(row, minute_[std::size_t(row)] + delta, true); }

void WorkKindTimes::resync() {
  for (int r = 0; r < kRows; ++r) {
    // An unset hour is left out so that 25 never appears in a box.
    if (hour_[std::size_t(r)] != kUnsetHour) hourText_[std::size_t(r)] = QString::number(hour_[std::size_t(r)]);
    minuteText_[std::size_t(r)] = QString::number(minute_[std::size_t(r)]);
  }
}

void WorkKindTimes::storeInto(std::array<std::int16_t, files::kWorkKindTimeCount>& t) const {
  for (int r = 0; r < kRows; ++r) {
    t[std::size_t(2 * r)] = static_cast<std::int16_t>(hour_[std::size_t(r)]);
    t[std::size_t(2 * r + 1)] = static_cast<std::int16_t>(minute_[std::size_t(r)]);
  }
}

void WorkKindTimes::recompute() {
  for (int h : hour_)
    if (h == kUnsetHour) return;
  // Starts at zero because storeInto leaves the last entry alone.
  std::array<std::int16_t, files::kWorkKindTimeCount> t{};
  storeInto(t);
  label_ = standardHoursText(standardMinutes(t));
}

}  // namespace kotori::masters
