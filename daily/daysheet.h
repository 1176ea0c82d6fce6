#pragma once
// The day sheet of the daily report: the figure boxes 0..38 of one shown day,
// the rules by which a changed figure works out the figures that depend on
// it, the running totals, the year-on-year ratios, the card total of the card
// period, and the cash counts of the register with the cash difference.
//
// The sheet holds the text of each box as the window shows it; a rule reads a
// figure as the leading number of its box and writes a worked-out figure as
// plain decimal text. Each write into a box runs that box's rule in turn; the
// network has no cycles, so a change settles after one pass.
#include "files/dailyreport.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kotori::daily {

inline constexpr int kSheetBoxes = 39;  // figures 0..38; 18..20, 23 and 24 have none

// Whether figure i has a box on the sheet.
bool hasSheetBox(int i);
// The box Enter opens after box i; -1 when there is none.
int nextSheetBox(int i);
// A worked-out figure as its box shows it: plain decimal text with up to 15
// significant digits, never an exponent (100000 / 3 gives "33333.3333333333").
// A Single keeps 7 significant digits (significantDigits = 7); whole digits
// beyond them are all written.
QString sheetNumberText(double value, int significantDigits = 15);
// 仮想粗利 of a day as its box holds it: total sales less the day's share
// of the month's fixed cost and the payouts.
double virtualGrossProfitOf(double totalSales, double payouts, double monthlyFixedCost, int monthDays);
// Whether the day holds anything the user entered (a day only shown holds nothing).
bool isEnteredDay(const files::DailyReportDay& day);
// The month's fixed cost applies to every entered day: each one's 仮想粗利
// worked out again from its own figures.
void applyFixedCost(files::DailyReportMonth& month, double monthlyFixedCost, int monthDays);
// 累計総売上 of each entered day from day `fromDay` on: the month's total
// sales up to and including that day as the days now stand.
void refreshRunningTotals(files::DailyReportMonth& month, int fromDay);
// Whole yen for the cash check: halves to even, kept inside the signed
// 32-bit range.
std::int32_t checkWholeNumber(double value);

// The morning and afternoon cash counts and the cash check.
class CashCounts {
 public:
  enum Sheet { Morning = 0, Afternoon = 1 };
  static constexpr std::array<std::int32_t, files::kCashDenominations> kDenominations{
      10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1};

  // The day whose counts the boxes edit (may be null: counted, not stored).
  void attach(files::DailyReportDay* day) { day_ = day; }

  // A count box's text changed: the count (rounded, halves to even) goes to
  // the day's record, the amount label and the sheet total follow and the
  // check runs again.
  void setCountText(Sheet sheet, int k, const QString& text);
  const QString& countText(Sheet sheet, int k) const { return count_[sheet][std::size_t(k)]; }
  QString amountText(Sheet sheet, int k) const;
  std::int32_t total(Sheet sheet) const { return total_[sheet]; }
  QString totalText(Sheet sheet) const;  // "\###,###"

  // The start cash and register cash sales the check compares with.
  void setCheck(std::int32_t startCash, std::int32_t cashSales);
  std::int32_t checkStartCash() const { return startCash_; }
  std::int32_t checkCashSales() const { return cashSales_; }
  // 現金合計 and 現金誤差 of the check ("###,###"; a shortage has a minus).
  QString countedTotalText() const;
  std::int32_t difference() const;
  QString differenceText() const;

 private:
  files::DailyReportDay* day_ = nullptr;
  std::array<std::array<QString, files::kCashDenominations>, 2> count_{};
  std::array<std::int32_t, 2> total_{};
  std::int32_t startCash_ = 0;
  std::int32_t cashSales_ = 0;
};

// What the sheet needs to know of the month around the shown day.
struct DaySheetContext {
  const files::DailyReportMonth* month = nullptr;      // the loaded month
  const files::DailyReportMonth* prevMonth = nullptr;  // the month before it (may be null)
  int shownDay = 1;        // 1..31
  int workMonth = 1;       // 1..12
  int prevMonthNumber = 12;
  int monthDays = 0;       // 28..31; 0 while no month is loaded
  int creditClosingDay = 0;  // 0 and 31: the calendar month
  double lastYearMonthSales = 0;
  double lastYearSalesToDay = 0;
  double lastYearDailyAverage = 0;
  int daysWithSales = 0;
};

class DaySheet {
 public:
  DaySheet();

  void setContext(const DaySheetContext& context) { ctx_ = context; }
  const DaySheetContext& context() const { return ctx_; }
  // The shown day's record: the cash counts and the monthly-report values
  // are written into it as they are typed.
  void attachDay(files::DailyReportDay* day);

  // While a day is put on the screen the rules run in full but do not mark
  // the day as edited.
  void setShowing(bool showing) { showing_ = showing; }
  bool changed() const { return changed_; }
  void clearChanged() { changed_ = false; }

  // Box i's text changed (typed, or written by the window): separators are
  // removed, the label follows and the rules run. The same text starts nothing.
  void setBoxText(int i, const QString& text);
  const QString& boxText(int i) const { return box_[std::size_t(i)]; }
  QString labelText(int i) const;
  double figure(int i) const;  // the leading number of box i

  // 今月の月間固定費: works out 仮想粗利 again; never marks the day edited.
  void setFixedCostText(const QString& text);
  const QString& fixedCostText() const { return fixedCost_; }
  double fixedCost() const;

  // 月報集計用 value k (0..2) typed: stored into the day's record at once.
  void setExtraValueText(int k, const QString& text);
  const QString& extraValueText(int k) const { return extra_[std::size_t(k)]; }
  QString extraShareText(int k) const;  // its share of the stored total sales

  // Labels worked out by the rules.
  const QString& cumulativeProfitText() const { return cumulativeProfit_; }  // 累計仮想粗利
  const QString& cardTotalText() const { return cardTotal_; }                // 累計クレジット
  const QString& cardHeading() const { return cardHeading_; }
  double cardTotal() const { return cardTotalValue_; }
  const QString& monthAchievementText() const { return yoy_[0]; }    // 対総売上達成率
  const QString& sameDayAchievementText() const { return yoy_[1]; }  // 対同日達成率
  const QString& dailyAverageText() const { return yoy_[2]; }        // 今月売上平均
  const QString& averageAchievementText() const { return yoy_[3]; }  // 売上平均達成率
  QString startCashLabel() const;  // つり銭(スタート金)
  QString cashSalesLabel() const;  // 現金売上 of the cash check

  // Before the boxes of a day are filled: the year-on-year ratios from the
  // stored running total of the day (the total-sales rule works them out
  // again as the boxes change).
  void showStoredYearOnYear(double cumulativeSales);
  // When a day's boxes have been filled: 累計総売上 and the ratios from the
  // month's total sales as the days now stand, whatever the day stored.
  void showRunningTotal();
  // When a day has been put on the screen: the card total and 累計仮想粗利
  // from the boxes as they now stand (each also follows its boxes as they
  // change).
  void showCardAndProfitTotals();

  CashCounts& cash() { return cash_; }
  const CashCounts& cash() const { return cash_; }
  // A count box of the cash tab changed.
  void setCountText(CashCounts::Sheet sheet, int k, const QString& text);

 private:
  void write(int i, const QString& text);
  void writeNumber(int i, double value) { write(i, sheetNumberText(value)); }
  void runRule(int i);
  void totalSalesRule();
  void yearOnYear(double running);
  void cardTotalRule();
  void cumulativeProfitRule();
  void virtualGrossProfit();
  void setCheck(std::int32_t startCash, std::int32_t cashSales);
  double storedSum(int figure, int fromDay, int toDay, const files::DailyReportMonth* m) const;

  DaySheetContext ctx_;
  files::DailyReportDay* day_ = nullptr;
  bool showing_ = false;
  bool changed_ = false;
  std::array<QString, kSheetBoxes> box_{};
  QString fixedCost_;
  std::array<QString, 3> extra_{};
  QString cumulativeProfit_, cardTotal_, cardHeading_;
  double cardTotalValue_ = 0;
  std::array<QString, 4> yoy_{};
  CashCounts cash_;
};

// Whether one more entry fits into a list of the day that holds `entries`.
inline bool dailyListHasRoom(std::size_t entries) {
  return entries < std::size_t(files::kMaxDailyListEntries);
}
// Appends an entry to a list of the day; a full list refuses it and gives
// the message to show (empty when the entry was added).
template <class Entry>
QString addDailyListEntry(std::vector<Entry>& entries, const Entry& entry) {
  if (!dailyListHasRoom(entries.size())) return files::dailyListFullMessage();
  entries.push_back(entry);
  return {};
}
// The amounts of a list, summed for its total figure.
template <class Entry>
double dailyListTotal(const std::vector<Entry>& entries) {
  double sum = 0;
  for (const Entry& e : entries) sum += double(e.amount);
  return sum;
}

// 月給日割り日数 typed: the leading number rounded to whole days (halves to
// even), or nothing when that leaves the 16-bit range (the divisor then stays).
std::optional<std::int16_t> typedDivisorDays(const QString& text);
// The divisor typed when the pay can use it: 1 or more and within 16 bits.
std::optional<std::int16_t> usableDivisorDays(const QString& text);

}  // namespace kotori::daily
