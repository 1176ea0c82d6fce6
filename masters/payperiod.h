#pragma once
// The pay period of a month: the one builder behind the schedule, the
// timecards and the pay lists, so that every day belongs to exactly one
// period.
#include <QDate>
#include <QString>

#include <vector>

namespace kotori::masters {

struct PayPeriod {
  QDate first;  // both invalid for a month outside 1..12
  QDate last;
  bool isValid() const { return first.isValid() && last.isValid(); }
  bool contains(const QDate& d) const { return isValid() && d >= first && d <= last; }
  bool operator==(const PayPeriod&) const = default;
};

struct YearMonth {
  int year = 0;
  int month = 0;
  bool operator==(const YearMonth&) const = default;
};

// The month `delta` months from the given one (any sign, across years).
YearMonth stepMonth(YearMonth from, int delta);

// The work closing day as the period uses it: 1 to 30 stand for themselves,
// anything else (31, and 0 for nothing stored) for the month's end.
int effectiveClosingDay(int closingDay);

// The period of month M for the closing day N: from day N+1 of month M−1 to
// day N of month M. When month M−1 has no day N+1 the period starts on the
// 1st of M; when M has no day N it ends on M's last day. N = 31 gives the
// calendar month M.
PayPeriod payPeriod(int year, int month, int closingDay);

// The month whose period holds the day.
YearMonth payPeriodMonthOf(const QDate& day, int closingDay);

// The calendar months the period touches, in order (one or two): the month
// files a window reads for it.
std::vector<YearMonth> monthsOf(const PayPeriod& period);

// The months of the period of year/month as captions and titles name them,
// every number after a blank (a negative one after its sign), for the
// caption to end with its own " 月": " 2007 年  6" when the period lies in
// one month (month end; closing day 30 in March, 3/1 to 3/30),
// " 2007 年  5 月～ 6" for two, " 2006 年  12 月～ 2007 年  1" across the
// year end. The months are those of the period's first and last days.
// Without leadingBlanks the numbers stand bare: "2007 年 5 月～6".
QString periodMonthsText(int year, int month, int closingDay, bool leadingBlanks = true);
// The same text for the months of a period's first and last days as given.
QString monthsText(const YearMonth& first, const YearMonth& last, bool leadingBlanks = true);

}  // namespace kotori::masters
