// The day sheet of the daily report: each rule of the figure network and the
// cascades it starts, the fixed cost and its divisor, the running totals,
// year-on-year ratios and the card period, the cash counts and the cash
// difference, the Enter order and the list cap.
#include <gtest/gtest.h>

#include "test_support.h"

#include "daily/daysheet.h"

using namespace kotori;
using namespace kotori::daily;
using files::DailyFigure;
using files::DailyReportMonth;

namespace {

// The box is a plain int, so a table can use the DailyFigure names or bare box numbers.
struct Typed {
  int box;
  const char* text;
};

// The context goes in first because rules that run while typing read it, for instance the days of
// the month. The boxes are then typed in the order given, which matters where one box overwrites
// another.
DaySheet sheetWith(std::initializer_list<Typed> typed, DaySheetContext ctx = {}) {
  DaySheet s;
  s.setContext(ctx);
  for (const Typed& t : typed) s.setBoxText(t.box, QString::fromUtf8(t.text));
  return s;
}

}  // namespace

TEST(DaySheet, SalesRulesCascadeIntoTheRegisterAndTheBalances) {
  // Total sales are 100000 + 50000 + 20000 - 3000 - 2000 = 165000. Only the cash part, less both
  // deductions, reaches the register: 95000, and with the start cash of 30000 it closes at 125000.
  DaySheet s = sheetWith({{DailyFigure::CashSalesTax, "0"},
                          {DailyFigure::CashSales, "100,000"},
                          {DailyFigure::CardSales, "50000"},
                          {DailyFigure::CreditSalesTotal, "20000"},
                          {DailyFigure::PriceReductions, "3000"},
                          {DailyFigure::Discounts, "2000"},
                          {DailyFigure::StartCash, "30000"}});
  EXPECT_EQ(s.boxText(DailyFigure::CashSales), "100000");
  EXPECT_EQ(s.boxText(DailyFigure::TotalSales), "165000");
  EXPECT_EQ(s.boxText(DailyFigure::RegisterCashSales), "95000");
  EXPECT_EQ(s.boxText(DailyFigure::RegisterClosingCash), "125000");
  EXPECT_EQ(s.boxText(DailyFigure::CashOnHand), "125000");
  EXPECT_EQ(s.boxText(DailyFigure::FinalBalance), "125000");
  // The sheet hands its register sales and start cash on to the cash counts, which need both for
  // the cash difference.
  EXPECT_EQ(s.cash().checkCashSales(), 95000);
  EXPECT_EQ(s.cash().checkStartCash(), 30000);
  EXPECT_EQ(s.cashSalesLabel(), "95,000");
  EXPECT_TRUE(s.changed());
}

TEST(DaySheet, EachRuleWorksOutItsFigure) {
  struct Case {
    const char* what;
    std::vector<Typed> typed;
    int box;
    const char* expected;
  };
  // Traced for the reserve balance: 50000 from box 25, less the 30000 in box 26, plus 10000 + 1 +
  // 2 + 3 from boxes 34, 35, 36 and 38, makes 30006. The figure per customer is written with 15
  // significant digits, not rounded to yen.
  const std::vector<Case> cases = {
      {"payout total", {{0, "1000"}, {2, "200"}, {3, "30"}}, DailyFigure::PayoutTotal, "1230"},
      {"paid out copies the payout total", {{0, "1000"}, {2, "200"}}, DailyFigure::PaidOutTotal, "1200"},
      {"closing cash", {{8, "30000"}, {5, "1000"}}, DailyFigure::RegisterClosingCash, "31000"},
      {"per group", {{5, "10000"}, {12, "4"}}, DailyFigure::SalesPerGroup, "2500"},
      {"per customer, exact decimals", {{5, "100000"}, {13, "3"}}, DailyFigure::SalesPerCustomer,
       "33333.3333333333"},
      {"reserve balance", {{25, "50000"}, {34, "10000"}, {35, "1"}, {36, "2"}, {38, "3"}, {26, "30000"}},
       DailyFigure::ReserveBalance, "30006"},
      {"after-closing payouts", {{29, "100"}, {30, "20"}, {32, "3"}}, DailyFigure::AfterClosingPayoutTotal, "123"},
      {"final balance", {{25, "50000"}, {29, "7000"}}, DailyFigure::FinalBalance, "43000"},
      {"negative figures stay negative", {{5, "-5000"}}, DailyFigure::TotalSales, "-5000"},
      {"text that is not a number counts as 0", {{5, "abc"}, {6, "10"}}, DailyFigure::TotalSales, "10"},
  };
  for (const Case& c : cases) {
    // A new sheet for each case, since a worked-out figure left by an earlier case could hide a
    // rule that did not run.
    DaySheet s;
    for (const Typed& t : c.typed) s.setBoxText(t.box, QString::fromUtf8(t.text));
    EXPECT_EQ(s.boxText(c.box), QString::fromUtf8(c.expected)) << c.what;
  }
}

TEST(DaySheet, LabelsFormatFiguresButCountsShowTheirText) {
  DaySheet s = sheetWith({{DailyFigure::CashSales, "1,234"},
                          {DailyFigure::OtherPayout1, "－"},
                          {DailyFigure::CustomerCount, "12"},
                          {DailyFigure::PriceReductions, "1234"},
                          {DailyFigure::RegisterTopUp, "-5000"}});
  EXPECT_EQ(s.boxText(DailyFigure::CashSales), "1234");
  EXPECT_EQ(s.labelText(DailyFigure::CashSales), "1,234");
  EXPECT_EQ(s.labelText(DailyFigure::CustomerCount), "12");
  EXPECT_EQ(s.labelText(DailyFigure::PriceReductions), "1234");
  EXPECT_EQ(s.labelText(DailyFigure::RegisterTopUp), "-5,000");  // a correction keeps its sign
  // Nobody typed the start cash; the top-up overwrote it, sign included.
  EXPECT_EQ(s.labelText(DailyFigure::StartCash), "-5,000");
  EXPECT_EQ(s.labelText(DailyFigure::Discounts), "");
  // The dash typed as a payout counts as 0, and the rule still ran and wrote its sum. A box that
  // nothing has written to, like the discounts above, stays empty.
  EXPECT_EQ(s.labelText(DailyFigure::PayoutTotal), "0");
}

TEST(DaySheet, FixedCostIsSpreadOverTheDaysOfTheLoadedMonth) {
  struct Case {
    int monthDays;
    const char* box;
    const char* label;
  };
  // With 31 days the daily share of 310,000 is 10,000, so 165,000 - 15,000 - 10,000 = 140,000.
  // With 30 days the share is 10,333.33; the box keeps the fraction and only the label rounds to
  // whole yen.
  for (const Case& c : {Case{31, "140000", "140,000"}, Case{30, "139666.666666667", "139,667"}}) {
    DaySheetContext ctx;
    ctx.monthDays = c.monthDays;
    DaySheet s;
    s.setContext(ctx);
    s.setFixedCostText(QStringLiteral("310,000"));
    s.setBoxText(DailyFigure::OtherPayout1, QStringLiteral("15000"));
    s.setBoxText(DailyFigure::CashSales, QStringLiteral("165000"));
    EXPECT_EQ(s.boxText(DailyFigure::VirtualGrossProfit), c.box) << c.monthDays;
    EXPECT_EQ(s.labelText(DailyFigure::VirtualGrossProfit), c.label) << c.monthDays;
  }
  DaySheet none;  // no month loaded: the profit is not worked out
  none.setBoxText(DailyFigure::CashSales, QStringLiteral("165000"));
  EXPECT_EQ(none.boxText(DailyFigure::VirtualGrossProfit), "");
  DaySheet quiet;
  quiet.setFixedCostText(QStringLiteral("1000"));
  // The fixed cost does not count as a change to the day, unlike text typed into a box.
  EXPECT_FALSE(quiet.changed());
}

TEST(DaySheet, AFailedConditionKeepsThePreviousText) {
  DaySheet s = sheetWith({{DailyFigure::CashSales, "9000"}, {DailyFigure::CustomerCount, "3"}});
  EXPECT_EQ(s.boxText(DailyFigure::SalesPerCustomer), "3000");
  s.setBoxText(DailyFigure::CustomerCount, QStringLiteral("0"));
  // This runs the per-customer rule again with a count of 0. It must skip the division and leave
  // the old 3000, neither clearing the box nor writing 4000.
  s.setBoxText(DailyFigure::CashSales, QStringLiteral("12000"));
  EXPECT_EQ(s.boxText(DailyFigure::SalesPerCustomer), "3000");
}

// The top-up moves money from the reserve to the register: 100000 - 30000 leaves 70000, and the
// start cash typed as 10000 becomes 30000. With sales of 50000 the register closes at 80000, and
// 70000 + 80000 gives 150000 on hand.
TEST(DaySheet, TopUpOverwritesStartCashAndCarriesOn) {
  DaySheet s = sheetWith({{DailyFigure::PreviousDayCash, "100000"},
                          {DailyFigure::StartCash, "10000"},
                          {DailyFigure::CashSales, "50000"},
                          {DailyFigure::RegisterTopUp, "30000"}});
  EXPECT_EQ(s.boxText(DailyFigure::ReserveBalance), "70000");
  EXPECT_EQ(s.boxText(DailyFigure::StartCash), "30000");
  EXPECT_EQ(s.boxText(DailyFigure::RegisterClosingCash), "80000");
  EXPECT_EQ(s.boxText(DailyFigure::CashOnHand), "150000");
  EXPECT_EQ(s.boxText(DailyFigure::FinalBalance), "150000");
  EXPECT_EQ(s.cash().checkStartCash(), 30000);
}

TEST(DaySheet, ATypedWorkedOutFigureStandsUntilAnInputChanges) {
  DaySheetContext ctx;
  ctx.monthDays = 30;
  DaySheet s = sheetWith({{DailyFigure::OtherPayout1, "1000"}, {DailyFigure::CashSales, "31000"}}, ctx);
  const QString profit = s.boxText(DailyFigure::VirtualGrossProfit);
  // Overwrites a figure that a rule had filled in. What depends on it follows, 31000 - 5000 =
  // 26000, but the rule that made it does not run again and the payout total keeps its 1000.
  s.setBoxText(DailyFigure::PaidOutTotal, QStringLiteral("5000"));
  EXPECT_EQ(s.boxText(DailyFigure::CashOnHand), "26000");
  EXPECT_EQ(s.boxText(DailyFigure::PayoutTotal), "1000");
  EXPECT_EQ(s.boxText(DailyFigure::VirtualGrossProfit), profit);
  // A changed input runs the payout rule again: 1000 + 1 = 1001 replaces the typed 5000, and cash
  // on hand becomes 31000 - 1001 = 29999.
  s.setBoxText(DailyFigure::OtherPayout2, QStringLiteral("1"));
  EXPECT_EQ(s.boxText(DailyFigure::PaidOutTotal), "1001");
  EXPECT_EQ(s.boxText(DailyFigure::CashOnHand), "29999");
}

TEST(DaySheet, ShowingADayRunsTheRulesWithoutMarkingIt) {
  DaySheet s;
  // While a day is being shown, boxes and counts are filled through the same setters as typing.
  // The rules must run, but the day must not look edited.
  s.setShowing(true);
  s.setBoxText(DailyFigure::CashSales, QStringLiteral("500"));
  s.setCountText(CashCounts::Afternoon, 0, QStringLiteral("1"));
  EXPECT_EQ(s.boxText(DailyFigure::TotalSales), "500");
  EXPECT_FALSE(s.changed());
  s.setShowing(false);
  s.setBoxText(DailyFigure::CashSales, QStringLiteral("500"));  // same text: nothing
  EXPECT_FALSE(s.changed());
  s.setBoxText(DailyFigure::CashSales, QStringLiteral("600"));
  EXPECT_TRUE(s.changed());
}

TEST(DaySheet, RunningTotalsAndYearOnYear) {
  DailyReportMonth month;
  for (int d = 1; d <= 3; ++d) {
    month.day(d)->values[DailyFigure::TotalSales] = 1000 * d;           // 1000, 2000, 3000
    month.day(d)->values[DailyFigure::VirtualGrossProfit] = 100 * d;   // 100, 200, 300
  }
  // The last-year figures and the number of days with sales come in through the context; the sheet
  // only divides by them. A last-year figure of 0 leaves its ratio empty.
  struct Case {
    int shownDay;
    double lastYearMonth, lastYearToDay, lastYearAverage;
    int daysWithSales;
    const char* cumulative;
    const char* ruikei;
    const char* toMonth;
    const char* toDay;
    const char* average;
    const char* toAverage;
  };
  // On day 3 the stored 3000 gives way to the box: 1000 + 2000 + 500 = 3500. That is 43.75% of
  // 8000 and 87.5% of 4000; over 3 days it averages 1,166.67, or 116.67% of 1000. Day 4 adds all
  // three stored days to the box, 6500.
  const Case cases[] = {
      {1, 0, 0, 0, 0, "500", "", "", "", "", ""},  // day 1: the day's own figures
      {3, 8000, 4000, 1000, 3, "3500", "300", "43.75", "87.5", "1,166.67", "116.67"},
      {4, 0, 7000, 0, 2, "6500", "600", "", "92.86", "3,250", ""},
  };
  for (const Case& c : cases) {
    DaySheetContext ctx;
    // The context holds a pointer to the month, so the month has to outlive the sheet.
    ctx.month = &month;
    ctx.shownDay = c.shownDay;
    ctx.monthDays = 31;
    ctx.lastYearMonthSales = c.lastYearMonth;
    ctx.lastYearSalesToDay = c.lastYearToDay;
    ctx.lastYearDailyAverage = c.lastYearAverage;
    ctx.daysWithSales = c.daysWithSales;
    DaySheet s = sheetWith({{DailyFigure::CashSales, "500"}}, ctx);
    // Typing the sales has already worked out a profit for the shown day. Setting it to 0 leaves
    // only the stored days in the running profit: 100 + 200 = 300 on day 3.
    s.setBoxText(DailyFigure::VirtualGrossProfit, QStringLiteral("0"));
    EXPECT_EQ(s.boxText(DailyFigure::CumulativeSales), c.cumulative) << c.shownDay;
    EXPECT_EQ(s.cumulativeProfitText(), c.ruikei) << c.shownDay;
    EXPECT_EQ(s.monthAchievementText(), c.toMonth) << c.shownDay;
    EXPECT_EQ(s.sameDayAchievementText(), c.toDay) << c.shownDay;
    EXPECT_EQ(s.dailyAverageText(), c.average) << c.shownDay;
    EXPECT_EQ(s.averageAchievementText(), c.toAverage) << c.shownDay;
  }
}

TEST(DaySheet, CardTotalCoversTheCardPeriod) {
  DailyReportMonth prev, month;
  for (int d = 1; d <= 31; ++d) {
    prev.day(d)->values[DailyFigure::CardSales] = 1;       // 11 days after the 20th: 11
    month.day(d)->values[DailyFigure::CardSales] = 100;
  }
  month.day(5)->values[DailyFigure::CardSales] = 777;      // replaced by the box on day 5
  struct Case {
    int closingDay, shownDay;
    const char* card;
    double total;
    const char* heading;
  };
  // With closing day 20 the period is 21 to 31 May, 11 days at 1, plus 1 to 20 June. On day 25 the
  // box lies outside it and the stored 777 of day 5 counts; on day 5 the box replaces the 777.
  // With closing day 0 or 31 the sum runs from the 1st and ends with the shown day, so day 5 gives
  // 4 × 100 + 3000, although the heading names the whole month.
  const Case cases[] = {
      {20, 25, "1", 11 + 19 * 100 + 777, "累計クレジット; 5月 21日～ 6月 20日のカード売り"},
      {20, 5, "3000", 11 + 19 * 100 + 3000, "累計クレジット; 5月 21日～ 6月 20日のカード売り"},
      {0, 5, "3000", 4 * 100 + 3000, "累計クレジット; 6月1日～ 6月 30日のカード売り"},
      {31, 1, "3000", 3000, "累計クレジット; 6月1日～ 6月 30日のカード売り"},
  };
  for (const Case& c : cases) {
    DaySheetContext ctx;
    ctx.month = &month;
    ctx.prevMonth = &prev;
    ctx.prevMonthNumber = 5;
    ctx.workMonth = 6;
    ctx.monthDays = 30;
    ctx.shownDay = c.shownDay;
    ctx.creditClosingDay = c.closingDay;
    DaySheet s = sheetWith({{DailyFigure::CardSales, c.card}}, ctx);
    EXPECT_DOUBLE_EQ(s.cardTotal(), c.total) << c.closingDay << "/" << c.shownDay;
    EXPECT_EQ(s.cardHeading(), QString::fromUtf8(c.heading)) << c.closingDay << "/" << c.shownDay;
  }
}

TEST(DaySheet, ExtraValuesGoIntoTheDayAtOnce) {
  files::DailyReportDay day;
  day.values[DailyFigure::TotalSales] = 200000;
  DaySheet s;
  // From here on the sheet writes into this day through the pointer, so the day must live as long
  // as the sheet uses it.
  s.attachDay(&day);
  s.setExtraValueText(1, QStringLiteral("5000"));
  EXPECT_EQ(day.extraValues[1], 5000);
  EXPECT_EQ(s.extraShareText(1), "2.5%");
  // Changed behind the sheet's back: the share is worked out from the attached day on each call,
  // and a total of 0 gives empty text instead of a division by zero.
  day.values[DailyFigure::TotalSales] = 0;
  EXPECT_EQ(s.extraShareText(1), "");
}

TEST(DaySheet, EnterOrder) {
  // Box 22 leads back to 0 and box 38 back to 25, so Enter goes round within two separate rings.
  // Boxes 16 and 17 both go on to 21, and -1 means there is no next box.
  const std::pair<int, int> order[] = {{0, 1}, {15, 16}, {16, 21}, {17, 21}, {21, 22}, {22, 0},
                                       {25, 26}, {38, 25}, {18, -1}, {39, -1}};
  for (auto [from, to] : order) EXPECT_EQ(nextSheetBox(from), to) << from;
}

TEST(DaySheet, NumberTextHasNoExponent) {
  // Up to 15 significant digits are kept, so 100000 / 3 has five before the point and ten after.
  // Very large and very small values are written out in full.
  const std::pair<double, const char*> cases[] = {
      {0, "0"}, {1234.5, "1234.5"}, {-3, "-3"}, {100000.0 / 3, "33333.3333333333"},
      {1e16, "10000000000000000"}, {0.00001, "0.00001"}, {1.0 / 3e5, "0.00000333333333333333"}};
  for (auto [v, text] : cases) EXPECT_EQ(sheetNumberText(v), text) << v;
}

TEST(CashCounts, DifferenceOfTheAfternoonCount) {
  files::DailyReportDay day;
  DaySheet s;
  s.attachDay(&day);
  s.setBoxText(DailyFigure::StartCash, QStringLiteral("30000"));
  s.setBoxText(DailyFigure::CashSales, QStringLiteral("120000"));
  // 149,000: 14 × 10,000, 1 × 5,000, 4 × 1,000
  s.setCountText(CashCounts::Afternoon, 0, QStringLiteral("14"));
  s.setCountText(CashCounts::Afternoon, 1, QStringLiteral("1"));
  // Slot 3 holds the 1,000 yen notes. Slot 2 is skipped and counts as nothing.
  s.setCountText(CashCounts::Afternoon, 3, QStringLiteral("4"));
  EXPECT_EQ(s.cash().countedTotalText(), "149,000");
  // Counted less expected: 149,000 - (30,000 + 120,000) = -1,000. A shortage is negative.
  EXPECT_EQ(s.cash().difference(), -1000);
  EXPECT_EQ(s.cash().differenceText(), "-1,000");
  EXPECT_EQ(day.afternoonCash[0], 14);
  // the sheet's sales change the difference without touching the counts
  s.setBoxText(DailyFigure::CashSales, QStringLiteral("118000"));
  // Expected cash is now 30,000 + 118,000 = 148,000, so the same count is 1,000 over.
  EXPECT_EQ(s.cash().differenceText(), "1,000");
  // The top-up replaces the start cash, which brings the expected cash to 31,000 + 118,000 =
  // 149,000. A difference of zero shows as empty text.
  s.setBoxText(DailyFigure::RegisterTopUp, QStringLiteral("31000"));
  EXPECT_EQ(s.cash().differenceText(), "");
}

TEST(CashCounts, CountsAsTyped) {
  struct Case {
    const char* typed;
    std::int32_t stored;
    const char* amount;
    std::int32_t total;
  };
  // The stored count is rounded with halves to even, so 2.5 becomes 2 and 3.5 becomes 4, but the
  // amount uses the typed number: 2.5 × 10,000 = 25,000. The day alone therefore cannot reproduce
  // the amount shown before.
  const Case cases[] = {
      {"", 0, "", 0},
      {"2.5", 2, "25,000", 25000},  // stored rounded, counted as typed
      {"3.5", 4, "35,000", 35000},
      {"1,000", 1, "10,000", 10000},  // count boxes keep their separators: the number stops at ","
      {"-1", -1, "-10,000", -10000},
      {"abc", 0, "", 0},
  };
  for (const Case& c : cases) {
    files::DailyReportDay day;
    CashCounts cash;
    cash.attach(&day);
    cash.setCountText(CashCounts::Morning, 0, QString::fromUtf8(c.typed));
    EXPECT_EQ(day.morningCash[0], c.stored) << c.typed;
    EXPECT_EQ(cash.amountText(CashCounts::Morning, 0), c.amount) << c.typed;
    EXPECT_EQ(cash.total(CashCounts::Morning), c.total) << c.typed;
  }
  // Totals must also work when no day is attached.
  CashCounts zero;
  EXPECT_EQ(zero.totalText(CashCounts::Morning), QString());  // 0 yen: nothing, not "¥" alone
}

TEST(CashCounts, OnlyTheAfternoonEntersTheCheck) {
  CashCounts cash;
  // The two figures together are the cash expected in the afternoon, 35,000.
  cash.setCheck(30000, 5000);
  cash.setCountText(CashCounts::Morning, 0, QStringLiteral("9"));
  EXPECT_EQ(cash.totalText(CashCounts::Morning), QString::fromUtf8("¥90,000"));
  EXPECT_EQ(cash.countedTotalText(), "");
  // With no afternoon count the whole expected sum is missing; the 90,000 of the morning must not
  // cover it.
  EXPECT_EQ(cash.differenceText(), "-35,000");
}

TEST(DailyLists, FiftyOneEntriesAtMost) {
  EXPECT_TRUE(dailyListHasRoom(0));
  // The argument is the number of entries already there, so 50 still leaves room for the 51st.
  EXPECT_TRUE(dailyListHasRoom(50));
  EXPECT_FALSE(dailyListHasRoom(51));
  std::vector<files::PurchaseEntry> petty;
  // Empty text from addDailyListEntry means the entry was accepted; a refusal returns the message
  // to show.
  for (int i = 0; i < files::kMaxDailyListEntries; ++i)
    ASSERT_EQ(addDailyListEntry(petty, files::PurchaseEntry{1, 10, 0}), "") << i;
  EXPECT_EQ(addDailyListEntry(petty, files::PurchaseEntry{2, 99, 0}), files::dailyListFullMessage());
  EXPECT_EQ(petty.back(), (files::PurchaseEntry{1, 10, 0}));  // the 52nd is refused, nothing changed
  EXPECT_DOUBLE_EQ(dailyListTotal(petty), 510);
  std::vector<files::BankEntry> deposits = {{1, 1000.5}, {2, -200}};
  // Negative entries lower the total: 1000.5 - 200 = 800.5.
  EXPECT_DOUBLE_EQ(dailyListTotal(deposits), 800.5);
}

TEST(DaySheet, DivisorDays) {
  EXPECT_EQ(typedDivisorDays(QStringLiteral("22")), std::int16_t(22));
  // A fraction is rounded to a whole number of days.
  EXPECT_EQ(typedDivisorDays(QStringLiteral("21.5")), std::int16_t(22));
  // 40000 does not fit into 16 bits, so the result is no value at all instead of a wrapped
  // negative number.
  EXPECT_EQ(typedDivisorDays(QStringLiteral("40000")), std::nullopt);
}
