// The one pay-period builder: every day falls in exactly one period, across
// month ends, leap years and every closing day.
#include <gtest/gtest.h>

#include "test_support.h"

#include "masters/payperiod.h"

using namespace kotori::masters;

namespace {

QDate ymd(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

}  // namespace

TEST(PayPeriod, Table) {
  struct Case {
    int year, month, closing;
    const char* first;
    const char* last;
  } cases[] = {
      {2007, 6, 20, "2007-05-21", "2007-06-20"},
      {2008, 1, 20, "2007-12-21", "2008-01-20"},  // across the year
      {2008, 3, 20, "2008-02-21", "2008-03-20"},
      {2008, 3, 1, "2008-02-02", "2008-03-01"},
      {2008, 1, 1, "2007-12-02", "2008-01-01"},
      // 28, 29 and 30 around February, leap and common.
      {2007, 2, 28, "2007-01-29", "2007-02-28"},
      {2007, 3, 28, "2007-03-01", "2007-03-28"},  // February 2007 has no 29th
      {2008, 3, 28, "2008-02-29", "2008-03-28"},
      {2007, 2, 29, "2007-01-30", "2007-02-28"},  // no 29 February: ends on the last day
      {2007, 3, 29, "2007-03-01", "2007-03-29"},
      {2008, 2, 29, "2008-01-30", "2008-02-29"},
      {2008, 3, 29, "2008-03-01", "2008-03-29"},
      {2007, 2, 30, "2007-01-31", "2007-02-28"},
      {2007, 3, 30, "2007-03-01", "2007-03-30"},
      {2007, 4, 30, "2007-03-31", "2007-04-30"},
      {2007, 5, 30, "2007-05-01", "2007-05-30"},  // April has no 31st
      {2007, 1, 30, "2006-12-31", "2007-01-30"},
      // 31, and what stands for it, is the calendar month.
      {2008, 2, 31, "2008-02-01", "2008-02-29"},
      {2007, 12, 31, "2007-12-01", "2007-12-31"},
      {2007, 2, 0, "2007-02-01", "2007-02-28"},
      {2007, 2, 45, "2007-02-01", "2007-02-28"},
  };
  for (const Case& c : cases) {
    const PayPeriod p = payPeriod(c.year, c.month, c.closing);
    EXPECT_EQ(p.first, ymd(c.first)) << c.year << "-" << c.month << " closing " << c.closing;
    EXPECT_EQ(p.last, ymd(c.last)) << c.year << "-" << c.month << " closing " << c.closing;
  }
  EXPECT_FALSE(payPeriod(2007, 13, 20).isValid());
  EXPECT_FALSE(payPeriod(2007, 0, 20).isValid());
}

TEST(PayPeriod, EveryDayInExactlyOnePeriod) {
  for (int closing = 1; closing <= 31; ++closing) {
    // 2007–2009 (a leap year between two common ones) and the turn of 2099/2100.
    for (const auto& [fromYear, toYear] : {std::pair{2007, 2009}, std::pair{2099, 2100}}) {
      QDate expected = payPeriod(fromYear, 1, closing).first;
      for (int y = fromYear; y <= toYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
          const PayPeriod p = payPeriod(y, m, closing);
          ASSERT_EQ(p.first, expected) << y << "-" << m << " closing " << closing;  // no gap, no overlap
          ASSERT_LE(p.first, p.last);
          ASSERT_EQ(p.last.month(), m);
          for (QDate d = p.first; d <= p.last; d = d.addDays(1))
            ASSERT_EQ(payPeriodMonthOf(d, closing), (YearMonth{y, m})) << d.toString(Qt::ISODate).toStdString();
          expected = p.last.addDays(1);
        }
      }
    }
  }
}

TEST(PayPeriod, MonthsToRead) {
  EXPECT_EQ(monthsOf(payPeriod(2008, 1, 20)), (std::vector<YearMonth>{{2007, 12}, {2008, 1}}));
  EXPECT_EQ(monthsOf(payPeriod(2007, 3, 30)), (std::vector<YearMonth>{{2007, 3}}));
  EXPECT_EQ(monthsOf(payPeriod(2007, 3, 31)), (std::vector<YearMonth>{{2007, 3}}));
  EXPECT_TRUE(monthsOf(PayPeriod{}).empty());
}

// Captions name the months of the period's first and last days, never the
// month before a period that lies in its own month.
TEST(PayPeriod, MonthsText) {
  const struct {
    int year, month, closingDay;
    const char* text;
  } cases[] = {
      {2007, 6, 31, " 2007 年  6"},
      {2007, 6, 0, " 2007 年  6"},
      {2007, 6, 20, " 2007 年  5 月～ 6"},
      {2008, 1, 20, " 2007 年  12 月～ 2008 年  1"},
      {2008, 1, 31, " 2008 年  1"},
      {2007, 3, 30, " 2007 年  3"},    // 3/1 to 3/30: February has no 31st
      {2007, 3, 28, " 2007 年  3"},    // 3/1 to 3/28: nor a 29th in a common year
      {2008, 3, 28, " 2008 年  2 月～ 3"},  // 2/29 to 3/28
      {2008, 3, 29, " 2008 年  3"},
      {2007, 12, 25, " 2007 年  11 月～ 12"},
      {2007, 13, 20, " 2007 年  13"},  // no such month: named as given
  };
  for (const auto& c : cases)
    EXPECT_EQ(periodMonthsText(c.year, c.month, c.closingDay), QString::fromUtf8(c.text))
        << c.year << "/" << c.month << " closing " << c.closingDay;
}

TEST(PayPeriod, StepMonthAcrossYears) {
  const struct {
    YearMonth from;
    int delta;
    YearMonth to;
  } cases[] = {
      {{2024, 1}, -1, {2023, 12}}, {{2024, 12}, 1, {2025, 1}}, {{2024, 6}, 0, {2024, 6}},
      {{2024, 3}, -15, {2022, 12}}, {{2024, 11}, 26, {2027, 1}},
  };
  for (const auto& c : cases) {
    const YearMonth got = stepMonth(c.from, c.delta);
    EXPECT_EQ(got, c.to) << c.from.year << "/" << c.from.month << " " << c.delta << " -> " << got.year << "/" << got.month;
  }
}
