// The date-entry group: carries of the day into the month and of the month
// into the year, days the month does not have, typed text, and the
// accounting closing date's pair in 1999.
#include <gtest/gtest.h>

#include "test_support.h"

#include "ui/dateentry.h"

#include <functional>

using namespace kotori;
using Group = ui::DateEntryGroup;

namespace {

struct Ymd {
  int y, m, d;
  bool operator==(const Ymd&) const = default;
};
// GoogleTest finds this operator through the namespace of Ymd and prints a failed comparison as
// 2007-2-28 instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Ymd& v) { return os << v.y << "-" << v.m << "-" << v.d; }

// Sets all three parts in one call to show(), so a start date cannot trigger the carries that
// typing the parts one by one could.
Group at(int y, int m, int d) {
  Group g;
  g.show(y, m, d);
  return g;
}

Ymd of(const Group& g) { return {g.year(), g.month(), g.day()}; }

}  // namespace

// Every case starts from a fresh group, so a carry cannot leak into the next case. Spinning past
// the end of a month moves into the neighbouring month, while changing the month or year pulls a
// day that no longer exists back to the last one: 31 January plus one month gives 28 February in
// 2007 and 29 February in 2008.
TEST(DateEntry, CarriesAndPullBacks) {
  struct Case {
    const char* what;
    Ymd start;
    // The spin calls take the value the spinner would reach, not a step. spinDay(0) is one below
    // the 1st and spinMonth(13) one above December.
    std::function<void(Group&)> act;
    // The date the group holds, which can differ from the text in its boxes. Typing 31 into April
    // 2007 gives 1 May, yet the day box keeps "31".
    Ymd result;
    const char* dayText;    // what the day box shows afterwards
    const char* monthText;
  } cases[] = {
      {"day up from 31 January", {2007, 1, 31}, [](Group& g) { g.spinDay(g.day() + 1); }, {2007, 2, 1}, "1", "2"},
      {"day down from 1 January", {2007, 1, 1}, [](Group& g) { g.spinDay(g.day() - 1); }, {2006, 12, 31}, "31", "12"},
      {"day down from 1 March 2007", {2007, 3, 1}, [](Group& g) { g.spinDay(0); }, {2007, 2, 28}, "28", "2"},
      {"day up from 28 February 2007", {2007, 2, 28}, [](Group& g) { g.spinDay(29); }, {2007, 3, 1}, "1", "3"},
      {"day up from 28 February 2008", {2008, 2, 28}, [](Group& g) { g.spinDay(29); }, {2008, 2, 29}, "29", "2"},
      {"day up from 31 December", {2007, 12, 31}, [](Group& g) { g.spinDay(32); }, {2008, 1, 1}, "1", "1"},
      {"month up from 31 January 2007", {2007, 1, 31}, [](Group& g) { g.spinMonth(2); }, {2007, 2, 28}, "28", "2"},
      {"month up from 31 January 2008", {2008, 1, 31}, [](Group& g) { g.spinMonth(2); }, {2008, 2, 29}, "29", "2"},
      {"month up from December", {2007, 12, 15}, [](Group& g) { g.spinMonth(13); }, {2008, 1, 15}, "15", "1"},
      {"month down from January", {2007, 1, 31}, [](Group& g) { g.spinMonth(0); }, {2006, 12, 31}, "31", "12"},
      {"year down from 29 February", {2008, 2, 29}, [](Group& g) { g.spinYear(2007); }, {2007, 2, 28}, "28", "2"},
      {"31 typed into April", {2007, 4, 15}, [](Group& g) { g.typeDay("31"); }, {2007, 5, 1}, "31", "5"},
      {"29 typed into February 2007", {2007, 2, 10}, [](Group& g) { g.typeDay("29"); }, {2007, 3, 1}, "29", "3"},
      {"29 typed into February 2008", {2008, 2, 10}, [](Group& g) { g.typeDay("29"); }, {2008, 2, 29}, "29", "2"},
      {"month 13 typed", {2007, 4, 15}, [](Group& g) { g.typeMonth("13"); }, {2007, 4, 15}, "15", "13"},
      {"month 2 typed on the 31st", {2007, 3, 31}, [](Group& g) { g.typeMonth("2"); }, {2007, 2, 28}, "28", "2"},
      {"day 0 typed", {2007, 3, 15}, [](Group& g) { g.typeDay("0"); }, {2007, 2, 28}, "0", "2"},
      {"day 40 typed", {2007, 1, 15}, [](Group& g) { g.typeDay("40"); }, {2007, 1, 31}, "31", "1"},
      {"a word typed as day", {2007, 1, 15}, [](Group& g) { g.typeDay("末日"); }, {2006, 12, 31}, "末日", "12"},
      {"day -3 typed", {2007, 5, 15}, [](Group& g) { g.typeDay("-3"); }, {2007, 4, 30}, "0", "4"},
      {"commas removed", {2007, 5, 1}, [](Group& g) { g.typeDay("1,5"); }, {2007, 5, 15}, "15", "5"},
      {"halves to even", {2007, 5, 1}, [](Group& g) { g.typeDay("12.5"); }, {2007, 5, 12}, "12.5", "5"},
  };
  for (const Case& c : cases) {
    Group g = at(c.start.y, c.start.m, c.start.d);
    // Stops the test if show() itself went wrong; the carry would otherwise be judged from a wrong
    // start.
    ASSERT_EQ(of(g), c.start) << c.what;
    c.act(g);
    EXPECT_EQ(of(g), c.result) << c.what;
    EXPECT_EQ(g.dayText(), QString::fromUtf8(c.dayText)) << c.what;
    EXPECT_EQ(g.monthText(), QString::fromUtf8(c.monthText)) << c.what;
    // Holds for month 13 too: the box shows "13" while the group stays on month 4, so the date is
    // still a real one.
    EXPECT_FALSE(g.dateInvalid()) << c.what;
  }
}

TEST(DateEntry, WeekdayAndYearsWithoutDates) {
  Group g = at(2007, 1, 8);
  EXPECT_EQ(g.weekday(), QStringLiteral("月"));
  // 8 January 2007 is a Monday, so one day back must give Sunday. The weekday has to follow a spin
  // as well as show().
  g.spinDay(g.day() - 1);
  EXPECT_EQ(g.weekday(), QStringLiteral("日"));

  // Outside the years 100 to 9999 nothing is a date; nothing loops, the day stays.
  for (const char* year : {"50", "0", "10000"}) {
    // The 31st of March makes the calls below awkward: February has no 31st, and days 32 and 0
    // would both leave the month.
    Group y = at(2007, 3, 31);
    y.typeYear(QString::fromLatin1(year));
    EXPECT_TRUE(y.dateInvalid()) << year;
    EXPECT_EQ(y.weekday(), QString()) << year;
    EXPECT_EQ(y.day(), 31) << year;
    y.spinMonth(2);
    y.spinDay(32);
    y.spinDay(0);
    EXPECT_TRUE(y.dateInvalid()) << year;
    // A usable year is enough to make the group valid again; nothing has to be reset after the
    // refused spins.
    y.typeYear(QStringLiteral("2008"));
    EXPECT_FALSE(y.dateInvalid()) << year;
  }
  // A year beyond 10000 never reaches the spinner.
  Group far = at(2007, 3, 31);
  far.typeYear(QStringLiteral("12000"));
  // The typed text stays in the box, but the year keeps its last accepted value. That differs from
  // 10000 above, which is accepted and makes the date invalid.
  EXPECT_EQ(far.year(), 2007);
  EXPECT_EQ(far.yearText(), QStringLiteral("12000"));
}

TEST(DateEntry, PairsWithoutYearOrDay) {
  // The accounting closing date lives in 1999: never 29 February.
  Group fc = ui::fiscalClosingEntry({1, 30});
  // The pair is month, then day. Building the entry and reading it back must give the same pair.
  EXPECT_EQ(ui::fiscalClosingOf(fc), (kotori::files::FiscalClosing{1, 30}));
  // The 30th is pulled back to 28, because 1999 is not a leap year.
  fc.spinMonth(2);
  EXPECT_EQ(ui::fiscalClosingOf(fc), (kotori::files::FiscalClosing{2, 28}));
  fc.spinDay(29);
  EXPECT_EQ(ui::fiscalClosingOf(fc), (kotori::files::FiscalClosing{3, 1}));
  // Without a year the month runs round and the year stays.
  fc.spinMonth(1);
  // From January, one month down is December of the same year; the day stays on the 1st.
  fc.spinMonth(0);
  EXPECT_EQ(ui::fiscalClosingOf(fc), (kotori::files::FiscalClosing{12, 1}));
  fc.spinDay(32);
  EXPECT_EQ(ui::fiscalClosingOf(fc), (kotori::files::FiscalClosing{1, 1}));
  fc.spinDay(0);
  EXPECT_EQ(ui::fiscalClosingOf(fc), (kotori::files::FiscalClosing{12, 31}));
  // The day has by now crossed the turn of the year in both directions, and the year must not have
  // followed it.
  EXPECT_EQ(fc.year(), ui::kFiscalClosingYear);
  // Changing only the month keeps the day.
  Group m = ui::fiscalClosingEntry({3, 31});
  m.typeMonth(QStringLiteral("12"));
  EXPECT_EQ(ui::fiscalClosingOf(m), (kotori::files::FiscalClosing{12, 31}));

  // Year and month only: the month carries into the year.
  Group ym(Group::Boxes::YearMonth);
  ym.typeYear(QStringLiteral("2007"));
  ym.typeMonth(QStringLiteral("12"));
  ym.spinMonth(13);
  EXPECT_EQ(ym.year(), 2008);
  EXPECT_EQ(ym.month(), 1);
  // No day was entered, so the date stands on the first of the month.
  EXPECT_EQ(ym.date(), QDate(2008, 1, 1));
}
