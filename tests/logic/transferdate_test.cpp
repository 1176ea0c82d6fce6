// The transfer date: the year in which a month and day next come from the
// payroll list's month, and the date dialog's boxes: preset, day and month
// steps over month and year ends, typed values, leap years in that year.
#include <gtest/gtest.h>

#include "test_support.h"

#include "transfer/transferdate.h"

#include <functional>

using namespace kotori;
using kotori::ui::DateEntryGroup;
using kotori::transfer::transferDateEntry;
using kotori::transfer::transferDateOf;
using kotori::transfer::transferYear;

namespace {

struct Ymd {
  int y, m, d;
  bool operator==(const Ymd&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Ymd& v) { return os << v.y << "-" << v.m << "-" << v.d; }

Ymd of(const ui::DateEntryGroup& g) { return {g.year(), g.month(), g.day()}; }

}  // namespace

TEST(TransferYear, TheYearInWhichTheMonthNextComesFromTheListMonth) {
  struct Case {
    int listYear, listMonth, month, day, year;
  } cases[] = {
      {2007, 6, 6, 25, 2007},   // paid in the list's own month
      {2007, 6, 6, 1, 2007},    // also before the list's pay day
      {2007, 6, 7, 10, 2007},   // the month after
      {2025, 12, 1, 10, 2026},  // a December list paid in January
      {2025, 12, 12, 31, 2025},
      {2026, 1, 12, 25, 2026},  // January list: every month is this year
      {2026, 4, 3, 31, 2027},   // a month before the list's comes next year
      {2027, 12, 2, 29, 2028},  // so 29 February of a December 2027 list is in 2028
      {2026, 0, 1, 1, 2026},    // no list month: counted from January
  };
  for (const Case& c : cases)
    EXPECT_EQ(transferYear(c.listYear, c.listMonth, c.month, c.day), c.year)
        << c.listYear << "/" << c.listMonth << " paid " << c.month << "/" << c.day;
}

TEST(TransferDateEntry, PresetStepsTypingAndTheYearRule) {
  using Act = std::function<void(ui::DateEntryGroup&)>;
  const Act none = [](ui::DateEntryGroup&) {};
  const Act dayUp = [](ui::DateEntryGroup& g) { g.spinDay(g.day() + 1); };
  const Act dayDown = [](ui::DateEntryGroup& g) { g.spinDay(g.day() - 1); };
  const Act monthUp = [](ui::DateEntryGroup& g) { g.spinMonth(g.month() + 1); };
  const Act monthDown = [](ui::DateEntryGroup& g) { g.spinMonth(g.month() - 1); };
  auto typeDay = [](const char* t) { return Act([t](ui::DateEntryGroup& g) { g.typeDay(QString::fromUtf8(t)); }); };
  auto typeMonth = [](const char* t) { return Act([t](ui::DateEntryGroup& g) { g.typeMonth(QString::fromUtf8(t)); }); };

  struct Case {
    const char* what;
    int listYear, listMonth, presetMonth, presetDay;
    Act act;
    Ymd result;
    const char* monthText;
    const char* dayText;
    const char* weekday;
  } cases[] = {
      {"pay day 31 in April opens on the 30th", 2026, 4, 4, 31, none, {2026, 4, 30}, "4", "30", "木"},
      {"pay day 25 opens as it is", 2007, 6, 6, 25, none, {2007, 6, 25}, "6", "25", "月"},
      {"a preset month outside 1..12 opens on the list's month", 2026, 5, 0, 10, none, {2026, 5, 10}, "5", "10", "日"},
      {"day up from 30 April", 2026, 4, 4, 30, dayUp, {2026, 5, 1}, "5", "1", "金"},
      {"day down from 1 January of a January list", 2026, 1, 1, 1, dayDown, {2026, 12, 31}, "12", "31", "木"},
      {"day up from 31 December of a December list", 2025, 12, 12, 31, dayUp, {2026, 1, 1}, "1", "1", "木"},
      {"day down from 1 January of a December list", 2025, 12, 1, 1, dayDown, {2025, 12, 31}, "12", "31", "水"},
      {"month from 31 March to April", 2026, 3, 3, 31, monthUp, {2026, 4, 30}, "4", "30", "木"},
      {"month up from 12 keeps the day", 2025, 12, 12, 15, monthUp, {2026, 1, 15}, "1", "15", "木"},
      {"month down from 1 to 12", 2025, 12, 1, 10, monthDown, {2025, 12, 10}, "12", "10", "水"},
      {"typing 13 as month changes nothing", 2026, 5, 5, 10, typeMonth("13"), {2026, 5, 10}, "13", "10", "日"},
      {"typing 45 as day gives 31", 2026, 5, 5, 10, typeDay("45"), {2026, 5, 31}, "5", "31", "日"},
      {"typing 0 as day gives the previous month's end", 2026, 4, 5, 10, typeDay("0"), {2026, 4, 30}, "4", "0", "木"},
      {"a December list paid in January", 2025, 12, 12, 25, typeMonth("1"), {2026, 1, 25}, "1", "25", "日"},
      // 29 February only in a year that has it, the year being the transfer's own.
      {"preset 29 February in a leap year", 2028, 2, 2, 29, none, {2028, 2, 29}, "2", "29", "火"},
      {"preset 29 February in a common year", 2027, 2, 2, 29, none, {2027, 2, 28}, "2", "28", "日"},
      {"29 typed in a common February", 2027, 2, 2, 10, typeDay("29"), {2027, 3, 1}, "3", "29", "月"},
      {"day up from 28 February in a common year", 2027, 2, 2, 28, dayUp, {2027, 3, 1}, "3", "1", "月"},
      {"month step from 31 January into a common February", 2027, 1, 1, 31, monthUp, {2027, 2, 28}, "2", "28", "日"},
      {"month step from 31 January into a leap February", 2028, 1, 1, 31, monthUp, {2028, 2, 29}, "2", "29", "火"},
      {"29 typed in February after a December 2027 list", 2027, 12, 2, 10, typeDay("29"), {2028, 2, 29}, "2", "29", "火"},
      {"29 typed in February after a December 2026 list", 2026, 12, 2, 10, typeDay("29"), {2027, 3, 1}, "3", "29", "月"},
  };
  for (const Case& c : cases) {
    ui::DateEntryGroup g = transferDateEntry(c.listYear, c.listMonth, c.presetMonth, c.presetDay);
    c.act(g);
    EXPECT_EQ(of(g), c.result) << c.what;
    EXPECT_EQ(g.monthText(), QString::fromUtf8(c.monthText)) << c.what;
    EXPECT_EQ(g.dayText(), QString::fromUtf8(c.dayText)) << c.what;
    EXPECT_EQ(g.weekday(), QString::fromUtf8(c.weekday)) << c.what;
    const auto date = transferDateOf(g);
    ASSERT_TRUE(date.has_value()) << c.what;
    EXPECT_EQ((Ymd{date->year, date->month, date->day}), c.result) << c.what;
  }
}

TEST(TransferDateEntry, WalksAWholeYearOfDaysWithoutLosingOne) {
  // From 1 January of a January list up to 31 December, every day once, and
  // back again.
  ui::DateEntryGroup g = transferDateEntry(2027, 1, 1, 1);
  QDate expected(2027, 1, 1);
  for (int i = 0; i < 364; ++i) {
    g.spinDay(g.day() + 1);
    expected = expected.addDays(1);
    ASSERT_EQ(of(g), (Ymd{expected.year(), expected.month(), expected.day()})) << i;
  }
  for (int i = 0; i < 364; ++i) {
    g.spinDay(g.day() - 1);
    expected = expected.addDays(-1);
    ASSERT_EQ(of(g), (Ymd{expected.year(), expected.month(), expected.day()})) << i;
  }
}

TEST(TransferDateEntry, AYearBeyond9999IsNoDate) {
  ui::DateEntryGroup g = transferDateEntry(9999, 12, 12, 31);
  ASSERT_TRUE(transferDateOf(g).has_value());
  g.spinDay(32);  // 1 January 10000
  EXPECT_EQ(of(g), (Ymd{10000, 1, 1}));
  EXPECT_TRUE(g.dateInvalid());
  EXPECT_EQ(g.weekday(), QString());
  EXPECT_FALSE(transferDateOf(g).has_value());
  g.spinDay(0);  // back into 9999
  EXPECT_EQ(of(g), (Ymd{9999, 12, 31}));
  EXPECT_TRUE(transferDateOf(g).has_value());
}
