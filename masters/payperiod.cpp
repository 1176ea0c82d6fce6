/*
 * Turns a closing day into the dates of a pay period and back again, and builds the month captions
 * from the result. payPeriod sets the bounds. payPeriodMonthOf compares a day with them, and
 * monthsOf reduces them to calendar months, which periodMonthsText hands to monthsText for
 * wording. Month arithmetic goes through stepMonth, so year ends are handled in one place. Nothing
 * is kept between calls.
 */
#include "masters/payperiod.h"

#include "files/textutil.h"

namespace kotori::masters {

namespace {

YearMonth previous(int year, int month) { return stepMonth({year, month}, -1); }
YearMonth next(int year, int month) { return stepMonth({year, month}, 1); }

}  // namespace

YearMonth stepMonth(YearMonth from, int delta) {
  // Months counted from year 0 so that negative steps divide the same way.
  const long long index = static_cast<long long>(from.year) * 12 + (from.month - 1) + delta;
  // Rounds down instead of toward zero, so the month stays in 1..12 below year 0: index -1 gives
  // year -1 and month 12.
  const long long year = index >= 0 ? index / 12 : -((-index + 11) / 12);
  return {static_cast<int>(year), static_cast<int>(index - year * 12) + 1};
}

int effectiveClosingDay(int closingDay) { return closingDay >= 1 && closingDay <= 30 ? closingDay : 31; }

PayPeriod payPeriod(int year, int month, int closingDay) {
  if (month < 1 || month > 12 || !QDate(year, month, 1).isValid()) return {};
  const int n = effectiveClosingDay(closingDay);
  const int days = daysInMonth(year, month);
  if (n == 31) return {QDate(year, month, 1), QDate(year, month, days)};

  const YearMonth before = previous(year, month);
  // Starts the day after the previous month's period ends. With closing day 29 in a common year,
  // February ends on the 28th and has no 30th, so March starts on the 1st and no day is lost or
  // counted twice.
  const QDate first = n + 1 <= daysInMonth(before.year, before.month) ? QDate(before.year, before.month, n + 1)
                                                                 : QDate(year, month, 1);
  const QDate last(year, month, n <= days ? n : days);
  return {first, last};
}

YearMonth payPeriodMonthOf(const QDate& day, int closingDay) {
  if (!day.isValid()) return {};
  const PayPeriod own = payPeriod(day.year(), day.month(), closingDay);
  // Only the end needs testing, because the period starts no later than the 1st of the day's own
  // month. With closing day 20, June 20 belongs to June and June 21 to July.
  if (day <= own.last) return {day.year(), day.month()};
  return next(day.year(), day.month());
}

std::vector<YearMonth> monthsOf(const PayPeriod& period) {
  if (!period.isValid()) return {};
  std::vector<YearMonth> out{{period.first.year(), period.first.month()}};
  // Looks at the two ends alone, which is enough for periods from payPeriod, as they never reach
  // past two neighbouring months.
  if (period.last.year() != period.first.year() || period.last.month() != period.first.month())
    out.push_back({period.last.year(), period.last.month()});
  return out;
}

QString monthsText(const YearMonth& first, const YearMonth& last, bool leadingBlanks) {
  const auto blankLed = [leadingBlanks](int n) {
    return leadingBlanks && n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
  };
  const QString opening = blankLed(first.year) + QStringLiteral(" 年 ") + blankLed(first.month);
  if (first.year == last.year && first.month == last.month) return opening;
  if (last.year != first.year)
    return opening + QStringLiteral(" 月～") + blankLed(last.year) + QStringLiteral(" 年 ") + blankLed(last.month);
  return opening + QStringLiteral(" 月～") + blankLed(last.month);
}

QString periodMonthsText(int year, int month, int closingDay, bool leadingBlanks) {
  const PayPeriod period = payPeriod(year, month, closingDay);
  // An invalid period falls back to the month asked for, so the list is never empty and front()
  // and back() are valid.
  const std::vector<YearMonth> months =
      period.isValid() ? monthsOf(period) : std::vector<YearMonth>{{year, month}};
  return monthsText(months.front(), months.back(), leadingBlanks);
}

}  // namespace kotori::masters
