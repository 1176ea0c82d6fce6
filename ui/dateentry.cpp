/*
 * Keeps a year, month and day together with the texts of their entry boxes, and carries a change
 * in one over into the others. Typing, spinning and filling all end in move, which applies the
 * carries, settles a day the month lacks and then stores the values and refreshes the texts. A
 * text may therefore differ from its value while its box is being typed in. Groups without a year
 * box use a fixed year or one worked out by a callback.
 */
#include "ui/dateentry.h"

#include "files/dates.h"
#include "files/textutil.h"
#include "files/vbformat.h"

#include <algorithm>

namespace kotori::ui {

namespace {

bool isDate(int y, int m, int d) {
  return y >= DateEntryGroup::kFirstYear && y <= DateEntryGroup::kLastYear && QDate(y, m, d).isValid();
}

}  // namespace

DateEntryGroup::DateEntryGroup(Boxes boxes, int fixedYear) : boxes_(boxes) {
  if (boxes_ == Boxes::MonthDay) year_ = fixedYear;
}

DateEntryGroup::DateEntryGroup(YearOf yearOf) : boxes_(Boxes::MonthDay), yearOf_(std::move(yearOf)) {
  year_ = yearFor(year_, month_, day_);
}

// Without a day box the 1st stands in, so a year and month alone still give a date.
std::optional<QDate> DateEntryGroup::date() const {
  const int d = hasDay() ? day_ : 1;
  if (!isDate(year_, month_, d)) return std::nullopt;
  return QDate(year_, month_, d);
}

QString DateEntryGroup::weekday() const {
  const auto d = date();
  return d ? weekdayShort(weekdaySundayZero(*d)) : QString();
}

void DateEntryGroup::typeYear(const QString& text) {
  if (!hasYear()) return;
  // The text is kept whatever it says, but the value moves only when the number is in range.
  yearText_ = typedNumberText(text);
  const double v = leadingNumber(yearText_);
  if (v >= 0 && v <= 10000) move(Spinner::Year, static_cast<int>(roundHalfEven(v)), Box::Year);
}

void DateEntryGroup::typeMonth(const QString& text) {
  monthText_ = typedNumberText(text);
  const double v = leadingNumber(monthText_);
  // The range is tested before rounding, so 12.4 is refused. A typed "13" stays in the box while
  // the month keeps its last value.
  if (v >= 1 && v <= 12) move(Spinner::Month, static_cast<int>(roundHalfEven(v)), Box::Month);
}

void DateEntryGroup::typeDay(const QString& text) {
  if (!hasDay()) return;
  dayText_ = typedNumberText(text);
  double v = leadingNumber(dayText_);
  // Out-of-range days are pulled to the nearest end, in text and value alike, instead of being
  // ignored as a month is.
  if (v < 0) {
    dayText_ = QStringLiteral("0");
    v = 0;
  } else if (v > 31) {
    dayText_ = QStringLiteral("31");
    v = 31;
  }
  move(Spinner::Day, static_cast<int>(roundHalfEven(v)), Box::Day);
}

void DateEntryGroup::spinYear(int value) {
  if (hasYear()) move(Spinner::Year, value, Box::None);
}

void DateEntryGroup::spinMonth(int value) { move(Spinner::Month, value, Box::None); }

void DateEntryGroup::spinDay(int value) {
  if (hasDay()) move(Spinner::Day, value, Box::None);
}

// Unlike typing, this lowers a day the month lacks: 31 in June becomes 30, not 1 July. The text is
// set here because move returns early when the day is unchanged.
void DateEntryGroup::fillDay(int day) {
  if (!hasDay()) return;
  day = std::clamp(day, 0, 31);
  dayText_ = QString::number(day);
  move(Spinner::Day, day, Box::None, true);
}

void DateEntryGroup::show(int year, int month, int day) {
  // The day goes last, so it is judged against the new year and month: 29 February needs the leap
  // year in place first.
  typeYear(QString::number(year));
  typeMonth(QString::number(month));
  typeDay(QString::number(day));
}

void DateEntryGroup::move(Spinner which, int value, Box typing, bool lowerInvalidDay) {
  const int oldYear = year_, oldMonth = month_, oldDay = day_;
  int y = year_, m = month_, d = day_;
  switch (which) {
    case Spinner::Year: y = std::clamp(value, 0, kYearSpinMax); break;
    case Spinner::Month: m = std::clamp(value, 0, kMonthSpinMax); break;
    case Spinner::Day: d = std::clamp(value, 0, kDaySpinMax); break;
  }
  if (y == oldYear && m == oldMonth && d == oldDay) return;  // a spinner that keeps its value reports nothing

  // The steps past the ends of each spinner.
  bool stepDown = lowerInvalidDay;
  if (which == Spinner::Day) {
    if (d == kDaySpinMax) {
      d = 1;
      if (m < kMonthSpinMax) ++m;
      if (m == kMonthSpinMax) {
        m = 1;
        if (hasYear() && y < kYearSpinMax) ++y;
      }
    } else if (d == 0) {
      // Going below the 1st lands on 31 of the month before, and stepDown has it cut to the real
      // last day: from 1 March 2007 to 28 February. Without the flag it would roll forward again.
      stepDown = true;
      d = 31;
      if (m > 0) --m;
      if (m == 0) {
        m = 12;
        if (hasYear() && y > 0) --y;
      }
    }
  } else if (which == Spinner::Month) {
    if (m == kMonthSpinMax) {
      m = 1;
      if (hasYear() && y < kYearSpinMax) ++y;
    } else if (m == 0) {
      m = 12;
      if (hasYear() && y > 0) --y;
    }
  }

  // Asked after the carries, which may have changed the month, and before the validity test, whose
  // answer for 29 February depends on the year.
  y = yearFor(y, m, d);

  // A day the month does not have. Only a valid year and month have a last
  // day to go back to; in any other year the date simply stays invalid.
  if (hasDay() && !isDate(y, m, d) && y >= kFirstYear && y <= kLastYear) {
    const int last = daysInMonth(y, m);
    // A year or month change cuts the day too: 31 January moved to February 2007 becomes the 28th.
    if (stepDown || which != Spinner::Day) {
      d = std::min(d, last);  // back one day at a time to the month's last day
    } else if (d > last) {
      d = 1;  // a day step upwards: on to the 1st of the next month
      if (++m > 12) {
        m = 1;
        if (hasYear() && y < kYearSpinMax) ++y;
      }
      // The roll into the next month may call for a different year, so it is worked out again.
      y = yearFor(y, m, d);
    }
  }

  year_ = y;
  month_ = m;
  day_ = d;
  // A box shows its spinner when the spinner moved, unless it is being typed.
  const auto text = [this](int v) { return leadingBlank_ ? QLatin1Char(' ') + QString::number(v) : QString::number(v); };
  // Comparing with the old values makes a carried year, month or day appear in its box even though
  // another spinner was moved.
  if (hasYear() && typing != Box::Year && (which == Spinner::Year || year_ != oldYear)) yearText_ = text(year_);
  if (typing != Box::Month && (which == Spinner::Month || month_ != oldMonth)) monthText_ = text(month_);
  if (hasDay() && typing != Box::Day && (which == Spinner::Day || day_ != oldDay)) dayText_ = text(day_);
}

DateEntryGroup fiscalClosingEntry(const files::FiscalClosing& closing) {
  DateEntryGroup g(DateEntryGroup::Boxes::MonthDay, kFiscalClosingYear);
  // Month before day, so the day is checked against its own month: a closing of 3/31 stays the
  // 31st.
  g.typeMonth(QString::number(closing.fiscalClosingMonth));
  g.typeDay(QString::number(closing.fiscalClosingDay));
  return g;
}

files::FiscalClosing fiscalClosingOf(const DateEntryGroup& group) {
  return {static_cast<std::int16_t>(group.month()), static_cast<std::int16_t>(group.day())};
}

}  // namespace kotori::ui
