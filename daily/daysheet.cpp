/*
 * Keeps a shop's daily cash and sales sheet consistent while it is typed: one changed box
 * recalculates the boxes, ratios and totals that depend on it. Input enters through setBoxText,
 * which stores the text and hands the box to runRule; a rule writes its results as boxes again, so
 * one change runs down a chain until a box has no further rule or its text stays the same. Sums
 * over a month combine stored days with the shown day's boxes, so the context must describe the
 * shown day before the rules run. Cash counts and extra values go straight into the attached day,
 * while box texts stay in the sheet. The free functions apply the same arithmetic to stored
 * months.
 */
#include "daily/daysheet.h"

#include "files/textutil.h"
#include "files/vbformat.h"

#include <cmath>
#include <limits>

namespace kotori::daily {

using files::DailyFigure;

namespace {

QString withoutSeparators(const QString& text) { return typedNumberText(text); }

// Converting a double outside the range of int32 is undefined in C++, so the limits are tested
// before the cast; NaN fails both comparisons and needs its own test.
std::int32_t clamp32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (v <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return std::int32_t(v);
}

// Boxes whose label shows the text as typed (counts and the two reductions).
bool showsPlainText(int i) { return i == 12 || i == 13 || i == 14 || i == 17; }

}  // namespace

// The gaps 18 to 20, 23 and 24 have no box, and setBoxText ignores them.
bool hasSheetBox(int i) {
  return (i >= 0 && i <= 17) || i == 21 || i == 22 || (i >= 25 && i <= 38);
}

// The main boxes run 0 to 16, then 21, 22 and back to 0. Box 17 joins that round at 21, but no box
// leads to it. An index without a box gives -1.
int nextSheetBox(int i) {
  if (i >= 0 && i <= 15) return i + 1;
  if (i == 16 || i == 17) return 21;
  if (i == 21) return 22;
  if (i == 22) return 0;
  if (i >= 25 && i < 38) return i + 1;  // the cash sheet's boxes go round among themselves
  if (i == 38) return 25;
  return -1;
}

// Writes a number without an exponent, since the text goes into a box and is read back as a
// number. Zero is caught early, which also keeps "-0" out.
QString sheetNumberText(double value, int significantDigits) {
  if (std::isnan(value) || std::isinf(value)) return QStringLiteral("0");
  if (value == 0) return QStringLiteral("0");
  QString s = QString::number(value, 'g', significantDigits);
  if (!s.contains(u'e')) return s;
  // The decimals follow from the exponent, so small values keep their significant digits. With 15
  // digits, 0.00001234 has exponent -5 and gets 15 - 1 + 5 = 19 decimals; the trailing zeros are
  // then cut, leaving "0.00001234".
  const int exponent = int(std::floor(std::log10(std::fabs(value))));
  if (exponent >= 0) return QString::number(value, 'f', 0);
  s = QString::number(value, 'f', significantDigits - 1 - exponent);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s;
}

std::int32_t checkWholeNumber(double value) { return clamp32(roundHalfEven(value)); }

// ---- Cash counts ------------------------------------------------------------

void CashCounts::setCountText(Sheet sheet, int k, const QString& text) {
  if (k < 0 || k >= files::kCashDenominations) return;
  count_[sheet][std::size_t(k)] = halfWidthFigures(text);
  const double n = leadingNumber(count_[sheet][std::size_t(k)]);
  if (day_) {
    auto& counts = sheet == Morning ? day_->morningCash : day_->afternoonCash;
    // The day gets the rounded count, while the total below multiplies the number as typed.
    counts[std::size_t(k)] = checkWholeNumber(n);
  }
  // Adds up every denomination again instead of adjusting the old total, so retyping a count
  // cannot leave a remainder. Each partial sum is rounded and held within int32.
  double total = 0;
  for (int j = 0; j < files::kCashDenominations; ++j)
    total = double(checkWholeNumber(total + double(kDenominations[std::size_t(j)]) *
                                                leadingNumber(count_[sheet][std::size_t(j)])));
  total_[sheet] = clamp32(total);
}

// Unlike setCountText this does not test k, so the caller must pass a valid denomination index.
QString CashCounts::amountText(Sheet sheet, int k) const {
  return Format(double(kDenominations[std::size_t(k)]) * leadingNumber(count_[sheet][std::size_t(k)]),
                QStringLiteral("###,###"));
}

QString CashCounts::totalText(Sheet sheet) const {
  // The literal holds two backslashes after C++ escaping; in VB format syntax the first makes the
  // second a plain character, which Japanese fonts draw as a yen sign.
  return Format(qint64(total_[sheet]), QStringLiteral("\\\\###,###"), FigureUse::Screen);
}

void CashCounts::setCheck(std::int32_t startCash, std::int32_t cashSales) {
  startCash_ = startCash;
  cashSales_ = cashSales;
}

QString CashCounts::countedTotalText() const {
  return Format(qint64(total_[Afternoon]), QStringLiteral("###,###"));
}

// Afternoon count less start cash less cash sales, positive when the drawer holds more than
// expected: 150000 - 50000 - 98000 = 2000. Computed in double because the int32 subtraction could
// overflow.
std::int32_t CashCounts::difference() const {
  return clamp32(double(total_[Afternoon]) - double(startCash_) - double(cashSales_));
}

QString CashCounts::differenceText() const { return Format(qint64(difference()), QStringLiteral("###,###")); }

// ---- The sheet ----------------------------------------------------------------

DaySheet::DaySheet() = default;

// The day is borrowed, not owned, and must stay alive while attached, for later counts and extra
// values are written through this pointer. Null detaches it. The box texts are not filled from the
// day here.
void DaySheet::attachDay(files::DailyReportDay* day) {
  day_ = day;
  cash_.attach(day);
}

double DaySheet::figure(int i) const {
  if (i < 0 || i >= kSheetBoxes) return 0;
  return leadingNumber(box_[std::size_t(i)]);
}

QString DaySheet::labelText(int i) const {
  if (i < 0 || i >= kSheetBoxes) return {};
  const QString& t = box_[std::size_t(i)];
  if (showsPlainText(i) || t.isEmpty()) return t;
  bool number = false;
  const double v = t.trimmed().toDouble(&number);
  return number ? Format(v, QStringLiteral("###,##0")) : t;
}

double DaySheet::fixedCost() const { return leadingNumber(fixedCost_); }

void DaySheet::setBoxText(int i, const QString& text) {
  if (!hasSheetBox(i)) return;
  const QString cleaned = withoutSeparators(text);
  // An unchanged text ends the chain of rules here and does not mark the sheet as changed.
  if (cleaned == box_[std::size_t(i)]) return;
  box_[std::size_t(i)] = cleaned;
  // While a day is being shown the rules still run, but filling the boxes does not count as an
  // edit.
  if (!showing_) changed_ = true;
  runRule(i);
}

void DaySheet::write(int i, const QString& text) { setBoxText(i, text); }

// Expects the new text to be in box_ already, because the rules read their inputs through
// figure().
void DaySheet::runRule(int i) {
  switch (i) {
    case DailyFigure::PettyPurchaseTotal:
    case DailyFigure::OtherPayout1:
    case DailyFigure::OtherPayout2:
      writeNumber(DailyFigure::PayoutTotal, figure(0) + figure(2) + figure(3));
      break;
    case DailyFigure::PayoutTotal:
      write(DailyFigure::PaidOutTotal, box_[DailyFigure::PayoutTotal]);
      virtualGrossProfit();
      break;
    case DailyFigure::CashSalesTax:
    case DailyFigure::CashSales:
    case DailyFigure::CardSales:
    case DailyFigure::PriceReductions:
    case DailyFigure::Discounts:
    case DailyFigure::CreditSalesTotal: {
      // Card and credit sales count towards total sales but not towards the register's cash. With
      // 10500 in cash and tax, 3000 by card, 2000 on credit and 500 of reductions, the total is
      // 15000 and the register gets 10000.
      writeNumber(DailyFigure::TotalSales,
                  figure(1) + figure(5) + figure(6) + figure(37) - figure(14) - figure(17));
      const double registerSales = figure(1) + figure(5) - figure(14) - figure(17);
      writeNumber(DailyFigure::RegisterCashSales, registerSales);
      // Replaces only the sales half of the cash check; the start cash is passed back as it was.
      // The StartCash rule does the reverse.
      setCheck(cash_.checkStartCash(), checkWholeNumber(registerSales));
      break;
    }
    case DailyFigure::TotalSales:
      totalSalesRule();
      break;
    case DailyFigure::StartCash:
    case DailyFigure::RegisterCashSales:
      writeNumber(DailyFigure::RegisterClosingCash, figure(8) + figure(9));
      setCheck(checkWholeNumber(figure(8)), cash_.checkCashSales());
      break;
    case DailyFigure::PaidOutTotal:
    case DailyFigure::RegisterClosingCash:
    case DailyFigure::ReserveBalance:
      writeNumber(DailyFigure::CashOnHand, figure(11) + figure(27) - figure(10));
      break;
    case DailyFigure::GroupCount:
      // With a count of zero nothing is divided or written, so the average box keeps its last
      // text.
      if (figure(12) > 0) writeNumber(DailyFigure::SalesPerGroup, figure(7) / figure(12));
      break;
    case DailyFigure::CustomerCount:
      if (figure(13) > 0) writeNumber(DailyFigure::SalesPerCustomer, figure(7) / figure(13));
      break;
    case DailyFigure::VirtualGrossProfit:
      cumulativeProfitRule();
      break;
    case DailyFigure::PreviousDayCash:
    case DailyFigure::RegisterTopUp:
    case DailyFigure::BankWithdrawalTotal:
    case DailyFigure::ReceivedOther:
    case DailyFigure::ReceivedFromHeadOffice:
    case DailyFigure::ReceivableCollections:
      writeNumber(DailyFigure::ReserveBalance,
                  figure(25) + figure(34) + figure(35) + figure(36) + figure(38) - figure(26));
      // The top-up leaves the reserve and becomes the register's start cash, so CashOnHand counts
      // it once: from 100000 with a top-up of 30000, the reserve keeps 70000 and the register
      // starts with 30000.
      write(DailyFigure::StartCash, box_[DailyFigure::RegisterTopUp]);
      break;
    case DailyFigure::PaidToHeadOffice:
    case DailyFigure::PaidOutOther:
    case DailyFigure::BankDepositTotal:
      writeNumber(DailyFigure::AfterClosingPayoutTotal, figure(29) + figure(30) + figure(32));
      break;
    case DailyFigure::CashOnHand:
    case DailyFigure::AfterClosingPayoutTotal:
      writeNumber(DailyFigure::FinalBalance, figure(31) - figure(33));
      break;
    default:
      break;  // 15, 16, 22, 28: nothing further
  }
}

// Sales less payouts and one day's share of the monthly fixed cost: 300000 over 30 days is 10000,
// so sales of 80000 with payouts of 25000 give 45000. Without month days the box is left alone.
void DaySheet::virtualGrossProfit() {
  if (ctx_.monthDays > 0)
    writeNumber(DailyFigure::VirtualGrossProfit, figure(7) - (fixedCost() / ctx_.monthDays + figure(4)));
}

double virtualGrossProfitOf(double totalSales, double payouts, double monthlyFixedCost, int monthDays) {
  if (monthDays <= 0) return 0;
  // Passing through the text form drops the digits that sheetNumberText does not keep.
  return leadingNumber(sheetNumberText(totalSales - (monthlyFixedCost / monthDays + payouts)));
}

// Compares a copy with an empty day after clearing its labour cost, so a day holding nothing but
// labour cost does not count as entered.
bool isEnteredDay(const files::DailyReportDay& day) {
  files::DailyReportDay x = day;
  x.labourCost = 0;
  return !(x == files::DailyReportDay{});
}

void applyFixedCost(files::DailyReportMonth& month, double monthlyFixedCost, int monthDays) {
  month.monthlyFixedCost = float(monthlyFixedCost);
  for (int d = 1; d <= monthDays; ++d) {
    files::DailyReportDay* day = month.day(d);
    // Empty days are skipped; otherwise each would store a loss of one day's fixed cost and from
    // then on count as entered.
    if (!day || !isEnteredDay(*day)) continue;
    day->values[DailyFigure::VirtualGrossProfit] = virtualGrossProfitOf(
        day->figure(DailyFigure::TotalSales), day->figure(DailyFigure::PayoutTotal), monthlyFixedCost, monthDays);
  }
}

// Sums from day 1 whatever fromDay is, since later totals need the earlier sales; only entered
// days from fromDay on are rewritten.
void refreshRunningTotals(files::DailyReportMonth& month, int fromDay) {
  double running = 0;
  for (int d = 1; d <= files::kDailyReportDays; ++d) {
    files::DailyReportDay* day = month.day(d);
    if (!day) break;
    running += day->figure(DailyFigure::TotalSales);
    if (d >= fromDay && isEnteredDay(*day)) day->values[DailyFigure::CumulativeSales] = running;
  }
}

void DaySheet::showRunningTotal() {
  const double running = storedSum(DailyFigure::TotalSales, 1, ctx_.shownDay - 1, ctx_.month) + figure(7);
  // Compared as numbers, so a box that already holds this total in another spelling is not
  // rewritten.
  if (figure(DailyFigure::CumulativeSales) != running) writeNumber(DailyFigure::CumulativeSales, running);
  yearOnYear(running);
}

// Reads stored days only. A missing month gives 0, days the month does not have are skipped, and
// an empty range such as 1 to 0 also gives 0.
double DaySheet::storedSum(int figure, int fromDay, int toDay, const files::DailyReportMonth* m) const {
  double sum = 0;
  if (!m) return sum;
  for (int d = std::max(fromDay, 1); d <= toDay; ++d)
    if (const files::DailyReportDay* day = m->day(d)) sum += day->values[std::size_t(figure)];
  return sum;
}

void DaySheet::totalSalesRule() {
  virtualGrossProfit();
  if (figure(12) > 0) writeNumber(DailyFigure::SalesPerGroup, figure(7) / figure(12));
  if (figure(13) > 0) writeNumber(DailyFigure::SalesPerCustomer, figure(7) / figure(13));

  const int d = ctx_.shownDay;
  // The shown day's stored sales are left out and box 7 taken instead, since the box may be newer:
  // on day 10 this is stored days 1 to 9 plus the box.
  const double running = storedSum(DailyFigure::TotalSales, 1, d - 1, ctx_.month) + figure(7);
  writeNumber(DailyFigure::CumulativeSales, running);

  yearOnYear(running);
  cardTotalRule();
  virtualGrossProfit();
}

// Percentages against last year, where 100 means equal: 1200000 against 1500000 gives 80. A
// missing or zero figure for last year leaves its ratio empty, which also avoids dividing by zero.
void DaySheet::yearOnYear(double running) {
  const QString ratio = QStringLiteral("###.##");
  yoy_[0] = ctx_.lastYearMonthSales > 0 ? Format(running / ctx_.lastYearMonthSales * 100, ratio, FigureUse::Screen) : QString();
  yoy_[1] = ctx_.lastYearSalesToDay > 0 ? Format(running / ctx_.lastYearSalesToDay * 100, ratio, FigureUse::Screen) : QString();
  if (ctx_.daysWithSales < 1) {
    yoy_[2].clear();
    yoy_[3].clear();
  } else {
    const double average = running / ctx_.daysWithSales;
    yoy_[2] = Format(average, QStringLiteral("###,###.##"), FigureUse::Screen);
    yoy_[3] = ctx_.lastYearDailyAverage > 0 ? Format(average / ctx_.lastYearDailyAverage * 100, ratio, FigureUse::Screen) : QString();
  }
}

// A closing day from 1 to 30 starts the card period in the month before; any other value means the
// calendar month up to the shown day.
void DaySheet::cardTotalRule() {
  const int d = ctx_.shownDay;
  const int x = ctx_.creditClosingDay;
  const int m = ctx_.workMonth;
  double card = 0;
  if (x <= 0 || x >= 31) {
    card = storedSum(DailyFigure::CardSales, 1, d - 1, ctx_.month) + figure(6);
    cardHeading_ = QStringLiteral("累計クレジット; %1月1日～ %1月 %2日のカード売り").arg(m).arg(ctx_.monthDays);
  } else {
    card = storedSum(DailyFigure::CardSales, x + 1, 31, ctx_.prevMonth);
    // Swaps the shown day's stored card sales for its box. With closing day 20 and day 10 shown,
    // the sum is the previous month from the 21st, plus stored days 1 to 20 without the 10th, plus
    // box 6.
    if (d >= 1 && d <= x)
      card += storedSum(DailyFigure::CardSales, 1, x, ctx_.month) - storedSum(DailyFigure::CardSales, d, d, ctx_.month) +
              figure(6);
    else
      card += storedSum(DailyFigure::CardSales, 1, x, ctx_.month);
    cardHeading_ = QStringLiteral("累計クレジット; %1月 %2日～ %3月 %4日のカード売り")
                       .arg(ctx_.prevMonthNumber)
                       .arg(x + 1)
                       .arg(m)
                       .arg(x);
  }
  cardTotalValue_ = card;
  cardTotal_ = Format(card, QStringLiteral("###,###"));
}

void DaySheet::cumulativeProfitRule() {
  const double sum = storedSum(DailyFigure::VirtualGrossProfit, 1, ctx_.shownDay - 1, ctx_.month) + figure(21);
  cumulativeProfit_ = Format(sum, QStringLiteral("###,###"));
}

void DaySheet::showStoredYearOnYear(double cumulativeSales) { yearOnYear(cumulativeSales); }

// Refreshes these texts without writing a box, so the sheet is not marked as changed.
void DaySheet::showCardAndProfitTotals() {
  cardTotalRule();
  cumulativeProfitRule();
}

void DaySheet::setFixedCostText(const QString& text) {
  fixedCost_ = withoutSeparators(text);
  virtualGrossProfit();
}

void DaySheet::setExtraValueText(int k, const QString& text) {
  if (k < 0 || k > 2) return;
  extra_[std::size_t(k)] = halfWidthFigures(text);
  if (!showing_) changed_ = true;
  if (day_) day_->extraValues[std::size_t(k)] = leadingNumber(extra_[std::size_t(k)]);
}

QString DaySheet::extraShareText(int k) const {
  if (k < 0 || k > 2 || !day_) return {};
  // Uses the sales stored in the day, not box 7, so a newly typed figure affects the share only
  // once the day holds it.
  const double sales = day_->figure(DailyFigure::TotalSales);
  if (!(sales > 0)) return {};
  const QString share = Format(day_->extraValues[std::size_t(k)] / sales * 100, QStringLiteral("##.##"), FigureUse::Screen);
  return share.isEmpty() ? share : share + u'%';
}

QString DaySheet::startCashLabel() const { return Format(qint64(cash_.checkStartCash()), QStringLiteral("###,###")); }
QString DaySheet::cashSalesLabel() const { return Format(qint64(cash_.checkCashSales()), QStringLiteral("###,###")); }

void DaySheet::setCheck(std::int32_t startCash, std::int32_t cashSales) { cash_.setCheck(startCash, cashSales); }

void DaySheet::setCountText(CashCounts::Sheet sheet, int k, const QString& text) {
  if (!showing_) changed_ = true;
  cash_.setCountText(sheet, k, text);
}

std::optional<std::int16_t> typedDivisorDays(const QString& text) {
  // Rounded first and range-checked before the cast, so 40000 gives no value instead of a wrapped
  // int16.
  const double v = roundHalfEven(leadingNumber(halfWidthFigures(text)));
  if (v < double(std::numeric_limits<std::int16_t>::min()) || v > double(std::numeric_limits<std::int16_t>::max()))
    return std::nullopt;
  return std::int16_t(v);
}

// Narrows typedDivisorDays to values that can be divided by: 0 and negative days give none.
std::optional<std::int16_t> usableDivisorDays(const QString& text) {
  const std::optional<std::int16_t> v = typedDivisorDays(text);
  if (!v || *v < 1) return std::nullopt;
  return v;
}

}  // namespace kotori::daily
