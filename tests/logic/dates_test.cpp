/*
 * Checks the conversions between calendar dates and OLE day numbers, between times and fractions
 * of a day, and from dates and minutes to weekday names and clock text. Most tests walk a table of
 * edge cases, and two loops run through a long span of days and minutes to catch gaps between the
 * chosen cases. Conversions that have an inverse are checked in both directions. The tests share
 * no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "files/dates.h"

#include <cmath>

using namespace kotori;

TEST(Dates, OleDateNumbers) {
  struct Case {
    QDate date;
    double number;
  };
  // Day 0 is 30 December 1899 and each day adds one: 1 January 1900 is 2, 28 February is 60 and 1
  // March is 61.
  const Case cases[] = {
      {QDate(2007, 6, 1), 39234},   {QDate(2000, 1, 1), 36526},  {QDate(1899, 12, 30), 0},
      {QDate(1899, 12, 29), -1},    {QDate(1900, 3, 1), 61},     {QDate(2000, 2, 29), 36585},
      {QDate(9999, 12, 31), 2958465}, {QDate(100, 1, 1), -657434},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(oleDate(c.date), c.number) << c.date.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(dateFromOle(c.number), c.date) << c.number;
  }
  // An invalid date gives the same number as 30 December 1899, so 0 alone cannot tell the two
  // apart.
  EXPECT_EQ(oleDate(QDate()), 0);
}

TEST(Dates, DateFromOleIgnoresTheTimeOfDay) {
  struct Case {
    double number;
    QDate date;  // invalid: no date
  };
  // The fraction is cut towards zero: -1.5 is day -1, where rounding down would give -2. NaN,
  // infinities and numbers outside the years 100 to 9999 must give an invalid date.
  const Case cases[] = {
      {39234.75, QDate(2007, 6, 1)},
      {39234.999999, QDate(2007, 6, 1)},
      {0.5, QDate(1899, 12, 30)},
      {-0.5, QDate(1899, 12, 30)},  // before the epoch the fraction is still the time
      {-1.5, QDate(1899, 12, 29)},
      {2958465.9, QDate(9999, 12, 31)},
      {2958466, QDate()},
      {-657435, QDate()},
      {1e300, QDate()},
      {std::nan(""), QDate()},
      {INFINITY, QDate()},
      {-INFINITY, QDate()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dateFromOle(c.number), c.date) << c.number;
  }
}

TEST(Dates, OleRoundTripsDayByDay) {
  const QDate first(1990, 1, 1);
  const QDate last(2040, 12, 31);
  // Converted once and then counted up by one, so a skipped or repeated day at a month's end or a
  // leap day shows.
  double expected = oleDate(first);
  for (QDate d = first; d <= last; d = d.addDays(1)) {
    ASSERT_EQ(oleDate(d), expected) << d.toString(Qt::ISODate).toStdString();
    ASSERT_EQ(dateFromOle(expected + 0.99), d);
    expected += 1;
  }
}

TEST(Dates, TimeFractions) {
  struct Case {
    double fraction;
    int minutes;
  };
  // Minutes are rounded, and whole days are kept: 0.3333 of 1440 is 479.952 and gives 480, while
  // 1.0625 gives 1530.
  const Case cases[] = {
      {0, 0}, {0.5, 720}, {0.25, 360}, {1, 1440}, {1.0 / 3, 480}, {0.3333, 480}, {1.0625, 1530},
  };
  for (const Case& c : cases) EXPECT_EQ(minutesOfDayFraction(c.fraction), c.minutes) << c.fraction;
  EXPECT_EQ(minutesOfDayFraction(std::nan("")), 0);

  EXPECT_DOUBLE_EQ(dayFraction(12, 0), 0.5);
  EXPECT_DOUBLE_EQ(dayFraction(9, 5), 545.0 / 1440);
  // Every minute of two days survives the way through a fraction, also when
  // the fraction was stored as a Single.
  for (int h = 0; h < 48; ++h) {
    for (int m = 0; m < 60; ++m) {
      ASSERT_EQ(minutesOfDayFraction(dayFraction(h, m)), h * 60 + m) << h << ":" << m;
      // A float holds fewer digits than a double, so the product can land just beside the whole
      // minute; cutting instead of rounding could lose one.
      ASSERT_EQ(minutesOfDayFraction(static_cast<float>(dayFraction(h, m))), h * 60 + m)
          << h << ":" << m;
    }
  }
}

TEST(Dates, Weekdays) {
  struct Case {
    QDate date;
    int sundayZero;
    const char* name;
  };
  const Case cases[] = {
      {QDate(2023, 1, 1), 0, "日"}, {QDate(2024, 1, 1), 1, "月"}, {QDate(2024, 1, 2), 2, "火"},
      {QDate(2024, 1, 3), 3, "水"}, {QDate(2024, 1, 4), 4, "木"}, {QDate(2007, 6, 1), 5, "金"},
      {QDate(2000, 1, 1), 6, "土"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weekdaySundayZero(c.date), c.sundayZero) << c.date.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(weekdayShort(c.sundayZero), QString::fromUtf8(c.name));
  }
  // The -1 of an invalid date can go straight into weekdayShort, which answers with empty text.
  EXPECT_EQ(weekdaySundayZero(QDate()), -1);
  EXPECT_EQ(weekdayShort(-1), QString());
  EXPECT_EQ(weekdayShort(7), QString());
}

TEST(Dates, FormatTime) {
  struct Case {
    int minutes;
    const char* text;
  };
  // Hours run on past 24, and the sign stands before the whole time: -545 is minus 9 hours 5
  // minutes.
  const Case cases[] = {
      {0, "00:00"},   {5, "00:05"},     {545, "09:05"},    {600, "10:00"},
      {1439, "23:59"}, {1440, "24:00"}, {1530, "25:30"},  {6000, "100:00"},
      {-30, "-00:30"}, {-545, "-09:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatTime(c.minutes), QString::fromLatin1(c.text)) << c.minutes;
}
