/*
 * Turns a month of daily records and a list of labour costs into rows of text, then puts those
 * rows in screen order and joins them into a CSV. buildMonthlyReport takes headings and labels
 * from emptyMonthlyReport, fills the day rows while it sums the columns of each block, and passes
 * the sums to totalRows. The month's rows are made from the blocks' sums, not from cell texts.
 * monthlyReportCsv reads its rows through monthlyReportScreenRows, so the screen and the CSV share
 * one order.
 */
#include "daily/monthlyreport.h"

#include "daily/daysheet.h"
#include "files/textutil.h"
#include "files/vbformat.h"

#include <limits>

namespace kotori::daily {

namespace {

const QString kRatio = QStringLiteral("##.##");
const QString kCrLf = QStringLiteral("\r\n");
// Columns 9 and 10 hold quotients, which must not be added up. Their cells in the total row stay
// empty, and their averages are worked out from the sums of columns 1, 7 and 8.
constexpr int kUnitPerGroup = 9;     // 組単価
constexpr int kUnitPerCustomer = 10; // 客単価

// The day's figure of columns 1 to 8, 12 and 14 to 16.
double dayFigure(const files::DailyReportDay& day, int column) {
  switch (column) {
    case 1: return day.figure(files::TotalSales);
    case 2: return day.figure(files::CashSales);
    case 3: return day.figure(files::CardSales);
    case 4: return day.figure(files::CashSalesTax);
    case 5: return day.figure(files::PriceReductions);
    case 6: return day.figure(files::Discounts);
    case 7: return day.figure(files::GroupCount);
    case 8: return day.figure(files::CustomerCount);
    case 12: return day.figure(files::PettyPurchaseTotal);
    case 14: case 15: case 16: return day.extraValues[std::size_t(column - 14)];
  }
  // Columns 9, 10, 11 and 13 have no case here because buildMonthlyReport works them out itself.
  return 0;
}

QString plain(double v) { return sheetNumberText(v); }
QString ratio(double v, FigureUse use) { return Format(v, kRatio, use); }

// The 合計 and 平均 rows of a block or the month.
std::array<ReportRow, 2> totalRows(const std::array<double, kReportColumns>& sums, int salesDays,
                                   const QString& totalLabel, const QString& averageLabel, FigureUse use) {
  std::array<ReportRow, 2> rows{};
  rows[0][0] = totalLabel;
  rows[1][0] = averageLabel;
  for (int c = 1; c < kReportColumns; ++c)
    if (c != kUnitPerGroup && c != kUnitPerCustomer) rows[0][std::size_t(c)] = plain(sums[std::size_t(c)]);
  // Without a sales day the average row keeps only its label, which also avoids a division by 0.
  // The totals are already set, since days without sales can still carry purchases or labour cost.
  if (salesDays <= 0) return rows;
  for (int c = 1; c < kReportColumns; ++c) {
    if (c == kUnitPerGroup) {
      // Weighted by groups, not a mean of the daily unit prices: sales of 90000 from 10 groups and
      // 60000 from 30 give 150000 / 40 = 3750, where the mean of 9000 and 2000 would be 5500.
      if (sums[7] > 0) rows[1][std::size_t(c)] = ratio(sums[1] / sums[7], use);
    } else if (c == kUnitPerCustomer) {
      if (sums[8] > 0) rows[1][std::size_t(c)] = ratio(sums[1] / sums[8], use);
    } else {
      // The divisor is the same for all these columns, even where the amount fell on a day without
      // sales: a sum of 300 from three days, two of them sales days, gives 150.
      rows[1][std::size_t(c)] = ratio(sums[std::size_t(c)] / salesDays, use);
    }
  }
  return rows;
}

const std::array<QString, 14> kHeadings = {
    QStringLiteral("日付"),     QStringLiteral("総売上"),   QStringLiteral("現金売上"), QStringLiteral("カード売上"),
    QStringLiteral("現金消費税"), QStringLiteral("値引き"), QStringLiteral("割引き"),   QStringLiteral("組数"),
    QStringLiteral("客数"),     QStringLiteral("組単価"),   QStringLiteral("客単価"),   QStringLiteral("仕入"),
    QStringLiteral("小口現金"), QStringLiteral("人件費")};
const QString kTotal = QStringLiteral("合計");
const QString kAverage = QStringLiteral("平均");
const QString kMonthTotal = QStringLiteral("月間合計");
const QString kMonthAverage = QStringLiteral("月間平均");

}  // namespace

ReportRow monthlyReportHeadings(const std::array<QString, 3>& itemNames) {
  ReportRow row{};
  for (std::size_t c = 0; c < kHeadings.size(); ++c) row[c] = kHeadings[c];
  // The fixed headings fill columns 0 to 13, so the item names start at 14, the column where
  // dayFigure starts reading extraValues.
  for (std::size_t k = 0; k < 3; ++k) row[14 + k] = itemNames[k];
  return row;
}

MonthlyReport emptyMonthlyReport(const std::array<QString, 3>& itemNames) {
  MonthlyReport r;
  r.headings = monthlyReportHeadings(itemNames);
  r.days[0].resize(10);
  r.days[1].resize(10);
  r.days[2].resize(11);
  for (auto& block : r.blockTotals) {
    block[0][0] = kTotal;
    block[1][0] = kAverage;
  }
  r.monthTotals[0][0] = kMonthTotal;
  r.monthTotals[1][0] = kMonthAverage;
  return r;
}

std::int32_t creditPurchaseTotal(const files::DailyReportDay& day) {
  double total = 0;
  for (const files::PurchaseEntry& p : day.credit) {
    total = roundHalfEven(total + double(p.amount));
    // Clamping after each addition keeps the final cast in range. A later negative amount counts
    // from the clamped value: 2147483647 + 100 stays 2147483647, and -100 then gives 2147483547.
    if (total > double(std::numeric_limits<std::int32_t>::max())) total = std::numeric_limits<std::int32_t>::max();
    if (total < double(std::numeric_limits<std::int32_t>::min())) total = std::numeric_limits<std::int32_t>::min();
  }
  return std::int32_t(total);
}

MonthlyReport buildMonthlyReport(int year, int month, const files::DailyReportMonth& reports,
                                 const std::vector<std::int64_t>& labourCosts,
                                 const std::array<QString, 3>& itemNames, FigureUse use) {
  MonthlyReport r = emptyMonthlyReport(itemNames);
  r.year = year;
  r.month = month;
  // A year or month out of range gives 0 days: the loop below does not run, the blocks have no day
  // rows and the averages stay empty.
  r.monthDays = (year >= 1 && year <= 9999 && month >= 1 && month <= 12) ? daysInMonth(year, month) : 0;
  // Drops the blank placeholder rows, since the day rows are appended below.
  for (auto& block : r.days) block.clear();

  std::array<std::array<double, kReportColumns>, kReportBlocks> blockSums{};
  std::array<int, kReportBlocks> blockSalesDays{};
  for (int d = 1; d <= r.monthDays; ++d) {
    const int b = d <= 10 ? 0 : d <= 20 ? 1 : 2;
    const files::DailyReportDay empty;
    const files::DailyReportDay* p = reports.day(d);
    // A day without a record still gets its row, read from a default record that lives for this
    // pass of the loop.
    const files::DailyReportDay& day = p ? *p : empty;
    ReportRow row{};
    row[0] = QString::number(d);
    const double sales = day.figure(files::TotalSales);
    if (sales > 0) ++blockSalesDays[std::size_t(b)];
    auto& sums = blockSums[std::size_t(b)];
    for (int c = 1; c < kReportColumns; ++c) {
      double value = 0;
      switch (c) {
        case kUnitPerGroup: {
          const double groups = day.figure(files::GroupCount);
          if (groups > 0) row[std::size_t(c)] = ratio(sales / groups, use);
          // Goes on to the next column, past the addition below the switch.
          continue;
        }
        case kUnitPerCustomer: {
          const double customers = day.figure(files::CustomerCount);
          if (customers > 0) row[std::size_t(c)] = ratio(sales / customers, use);
          continue;
        }
        case 11: {
          const std::int32_t credit = creditPurchaseTotal(day);
          value = credit;
          row[std::size_t(c)] = QString::number(credit);
          break;
        }
        case 13: {
          const std::int64_t cost = d - 1 < int(labourCosts.size()) ? labourCosts[std::size_t(d - 1)] : 0;
          value = double(cost);
          row[std::size_t(c)] = QString::number(cost);
          break;
        }
        default:
          value = dayFigure(day, c);
          row[std::size_t(c)] = plain(value);
      }
      // Adds the figure itself, not its text, whether or not the day had sales.
      sums[std::size_t(c)] += value;
    }
    r.days[std::size_t(b)].push_back(row);
  }

  std::array<double, kReportColumns> monthSums{};
  int monthSalesDays = 0;
  for (int b = 0; b < kReportBlocks; ++b) {
    monthSalesDays += blockSalesDays[std::size_t(b)];
    for (int c = 1; c < kReportColumns; ++c) monthSums[std::size_t(c)] += blockSums[std::size_t(b)][std::size_t(c)];
    r.blockTotals[std::size_t(b)] = totalRows(blockSums[std::size_t(b)], blockSalesDays[std::size_t(b)], kTotal, kAverage, use);
  }
  // Divides by the month's own sales days instead of averaging the block averages: blocks of 100
  // over 1 day and 200 over 4 days give 300 / 5 = 60, not 75.
  r.monthTotals = totalRows(monthSums, monthSalesDays, kMonthTotal, kMonthAverage, use);
  return r;
}

std::array<std::vector<ReportRow>, kReportGrids> monthlyReportScreenRows(const MonthlyReport& r) {
  std::array<std::vector<ReportRow>, kReportGrids> grids;
  // The headings go in first and the days of block 0 are inserted after them, so grid 0 has one
  // row more than its block.
  grids[0].push_back(r.headings);
  for (int b = 0; b < kReportBlocks; ++b) {
    // Block b fills grid 2b with its days and grid 2b + 1 with its totals, which leaves grid 6 for
    // the month.
    auto& dayGrid = grids[std::size_t(2 * b)];
    dayGrid.insert(dayGrid.end(), r.days[std::size_t(b)].begin(), r.days[std::size_t(b)].end());
    grids[std::size_t(2 * b + 1)].assign(r.blockTotals[std::size_t(b)].begin(), r.blockTotals[std::size_t(b)].end());
  }
  grids[6].assign(r.monthTotals.begin(), r.monthTotals.end());
  return grids;
}

QString monthlyReportCsv(const MonthlyReport& r) {
  QString text;
  for (const auto& grid : monthlyReportScreenRows(r))
    for (const ReportRow& row : grid) {
      for (const QString& cell : row) {
        QString quoted = cell;
        quoted.replace(u'"', QStringLiteral("\"\""));
        text += QStringLiteral("\"") + quoted + QStringLiteral("\",");
      }
      text += kCrLf;
    }
  return text;
}

QString reportMonthLabel(int year, int month, bool opening) {
  // For March 2024 this gives 2024年03月, and the unpadded form below gives 2024年3月.
  if (opening) return QStringLiteral("%1年%2月").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1年%2月").arg(year).arg(month);
}

}  // namespace kotori::daily
