#include "daily/salestotals.h"

#include "daily/daysheet.h"
#include "files/dates.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace kotori::daily {

namespace {

const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kWhole = QStringLiteral("#####0");
const QString kShare = QStringLiteral("###.##%");
const QString kCrLf = QStringLiteral("\r\n");

// Headings of the day grid's columns 2 to 14; the summary grid shows them
// one column to the left.
const std::array<QString, 13> kHeadings = {
    QStringLiteral("総売上"), QStringLiteral("仮想粗利"), QStringLiteral("組数"),   QStringLiteral("客数"),
    QStringLiteral("組単"),   QStringLiteral("客単"),     QStringLiteral("出金"),   QStringLiteral("酒類"),
    QStringLiteral("食品一般"), QStringLiteral("その他雑費"), QStringLiteral("酒類比"), QStringLiteral("食品比"),
    QStringLiteral("その他比")};
const std::array<QString, 5> kSummaryLabels = {QStringLiteral("合計"), QStringLiteral("上平均"),
                                               QStringLiteral("下平均"), QStringLiteral("平均1"),
                                               QStringLiteral("平均2")};
// The print's labels of the four summary lines: 平均2 is not printed.
const std::array<QString, 4> kPrintedSummaryLabels = {QStringLiteral("合計"), QStringLiteral("上平均"),
                                                      QStringLiteral("下平均"), QStringLiteral("平均")};

constexpr int kFirstFigureColumn = 2;  // 総売上
constexpr int kLastSummedColumn = 11;  // その他雑費
constexpr int kFirstShareColumn = 12;  // 酒類比
constexpr int kClasses = 3;            // 酒類, 食品一般, その他雑費 (a fourth class is kept, never shown)
constexpr int kHalfMonthDays = 15;

QString plain(double value) { return sheetNumberText(value); }
QString plainSingle(float value) { return sheetNumberText(double(value), 7); }
QString whole(double value) { return Format(value, kWhole); }
QString share(double value, FigureUse use) { return Format(value, kShare, use); }

// The figure of a day grid column 2 to 8 and its text.
double dayFigure(const files::DailyReportDay& day, int column) {
  switch (column) {
    case 2: return day.figure(files::TotalSales);
    case 3: return day.figure(files::VirtualGrossProfit);
    case 4: return day.figure(files::GroupCount);
    case 5: return day.figure(files::CustomerCount);
    case 6: return day.figure(files::SalesPerGroup);
    case 7: return day.figure(files::SalesPerCustomer);
    case 8: return day.figure(files::PayoutTotal);
  }
  return 0;
}

// Print layout.
constexpr double kPageWidth = 4450;
constexpr double kLineHeight = 70;
constexpr double kTableTop = 170;
constexpr double kFrameLeft = 60;
constexpr double kFrameRight = 4430;
constexpr double kLabelX = 70;
constexpr double kFigureLeft = 220;
constexpr double kColumnWidth = 300;
constexpr double kCharWidth = 20;
constexpr double kRulePad = 5;  // a figure's clearance from its column's rules
constexpr int kPrintedColumns = 14;

double lineTop(int n) { return kLineHeight * n + kTableTop; }
double textTop(int n) { return kLineHeight * n + kTableTop + 10; }

}  // namespace

// ---- Suppliers --------------------------------------------------------------

SupplierClasses::SupplierClasses(const files::SupplierList& list) {
  // A later entry of the same ID wins, as the list's own order has it.
  for (const files::Supplier& s : list.suppliers) byId_[s.id] = s.category;
}

std::optional<std::int32_t> SupplierClasses::classOf(std::int32_t supplierId) const {
  const auto it = byId_.find(supplierId);
  if (it == byId_.end()) return std::nullopt;
  return it->second;
}

// ---- Figures ----------------------------------------------------------------

int salesMonthDays(int year, int month) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  return daysInMonth(year, month);
}

SalesTotals buildSalesTotals(int year, int month, const files::DailyReportMonth& reports,
                             const SupplierClasses& classes, FigureUse use) {
  SalesTotals t;
  t.year = year;
  t.month = month;
  t.monthDays = salesMonthDays(year, month);
  t.dayRows.assign(std::size_t(t.monthDays + 1), {});
  for (int c = 0; c < int(kHeadings.size()); ++c) {
    t.dayRows[0][std::size_t(c + kFirstFigureColumn)] = kHeadings[std::size_t(c)];
    t.summary[0][std::size_t(c + 1)] = kHeadings[std::size_t(c)];
  }

  std::array<double, kSalesDayColumns> total{}, firstHalf{}, secondHalf{};
  for (int d = 1; d <= t.monthDays; ++d) {
    auto& row = t.dayRows[std::size_t(d)];
    row[0] = QString::number(d);
    row[1] = weekdayShort(weekdaySundayZero(QDate(year, month, d)));
    const files::DailyReportDay* day = reports.day(d);
    const files::DailyReportDay empty;
    const files::DailyReportDay& r = day ? *day : empty;

    // The day's petty-cash purchases by the class of their supplier, summed
    // in single precision. A supplier no longer listed, or of no known
    // class, counts in no class (the purchase stays in 出金).
    std::array<float, kClasses + 1> classSums{};
    for (const files::PurchaseEntry& p : r.petty) {
      const std::optional<std::int32_t> k = classes.classOf(p.supplierId);
      if (k && *k >= 0 && *k <= kClasses) classSums[std::size_t(*k)] += p.amount;
    }

    const double sales = r.figure(files::TotalSales);
    if (sales > 0) ++t.salesDays;
    for (int c = kFirstFigureColumn; c <= kLastSummedColumn; ++c) {
      double value = 0;
      if (c <= 8) {
        value = dayFigure(r, c);
        row[std::size_t(c)] = (c == 6 || c == 7) ? whole(value) : plain(value);
      } else {
        const float sum = classSums[std::size_t(c - 9)];
        value = double(sum);
        row[std::size_t(c)] = plainSingle(sum);
      }
      total[std::size_t(c)] += value;
      (d <= kHalfMonthDays ? firstHalf : secondHalf)[std::size_t(c)] += value;
    }
    for (int k = 0; k < kClasses; ++k) {
      const double sum = double(classSums[std::size_t(k)]);
      if (sum > 0 && sales > 0) row[std::size_t(kFirstShareColumn + k)] = share(sum / sales, use);
    }
  }

  // Summary rows: sums and averages of columns 2 to 11 one column to the
  // left; a divisor of no days leaves the row's figures empty.
  const std::array<const std::array<double, kSalesDayColumns>*, 5> sums = {&total, &firstHalf, &secondHalf,
                                                                           &total, &total};
  const std::array<int, 5> divisors = {1, kHalfMonthDays, t.monthDays - kHalfMonthDays, t.monthDays, t.salesDays};
  for (int r = 1; r <= 5; ++r) {
    auto& row = t.summary[std::size_t(r)];
    row[0] = kSummaryLabels[std::size_t(r - 1)];
    const int divisor = divisors[std::size_t(r - 1)];
    if (divisor <= 0) continue;
    const auto& s = *sums[std::size_t(r - 1)];
    for (int j = kFirstFigureColumn; j <= kLastSummedColumn; ++j)
      row[std::size_t(j - 1)] = whole(s[std::size_t(j)] / divisor);
  }
  // The unit prices and shares of 合計, 上平均 and 下平均 are ratios of the
  // period's sums, never means of the days' own figures; the two averages
  // over the month show neither.
  for (int r = 1; r <= 5; ++r) {
    auto& row = t.summary[std::size_t(r)];
    row[5].clear();
    row[6].clear();
    if (r > 3) continue;
    const auto& s = *sums[std::size_t(r - 1)];
    if (s[4] > 0) row[5] = whole(s[2] / s[4]);
    if (s[5] > 0) row[6] = whole(s[2] / s[5]);
    for (int k = 0; k < kClasses; ++k) {
      const double sum = s[std::size_t(9 + k)];
      if (sum > 0 && s[2] != 0) row[std::size_t(11 + k)] = share(sum / s[2], use);
    }
  }
  return t;
}

void fillSalesGrids(const SalesTotals& t, ui::GridModel& grid1, ui::GridModel& grid2) {
  {
    ui::GridModel::Batch batch(grid1);
    grid1.setRowCount(0);
    grid1.setColumnCount(kSalesDayColumns);
    grid1.setRowCount(int(t.dayRows.size()));
    grid1.setFixedRows(1);
    grid1.setFixedColumns(2);
    grid1.setColumnWidthTwips(0, 300);
    grid1.setColumnWidthTwips(1, 300);
    for (int c = 2; c < kSalesDayColumns; ++c) {
      grid1.setColumnWidthTwips(c, 1000);
      grid1.setColumnAlignment(c, ui::GridAlign::Right);
    }
    for (int r = 0; r < int(t.dayRows.size()); ++r)
      for (int c = 0; c < kSalesDayColumns; ++c) grid1.setText(r, c, t.dayRows[std::size_t(r)][std::size_t(c)]);
    for (int c = 2; c <= 14; ++c) grid1.setFontFamily(0, c, kGothic);
    for (int r = 1; r < int(t.dayRows.size()); ++r) grid1.setFontFamily(r, 1, kGothic);
  }
  {
    ui::GridModel::Batch batch(grid2);
    grid2.setRowCount(0);
    grid2.setColumnCount(kSalesSummaryColumns);
    grid2.setRowCount(kSalesSummaryRows);
    grid2.setFixedRows(1);
    grid2.setFixedColumns(1);
    grid2.setColumnWidthTwips(0, 600);
    for (int c = 1; c < kSalesSummaryColumns; ++c) {
      grid2.setColumnWidthTwips(c, 1000);
      grid2.setColumnAlignment(c, ui::GridAlign::Right);
    }
    for (int r = 0; r < kSalesSummaryRows; ++r)
      for (int c = 0; c < kSalesSummaryColumns; ++c) grid2.setText(r, c, t.summary[std::size_t(r)][std::size_t(c)]);
    for (int c = 1; c <= 13; ++c) grid2.setFontFamily(0, c, kGothic);
    for (int r = 1; r < kSalesSummaryRows; ++r) grid2.setFontFamily(r, 0, kGothic);
  }
}

QString salesTotalsTitle(int year, int month, const QString& store) {
  return QStringLiteral(" %1年 %2月\u3000").arg(year).arg(month) + store;
}

// ---- Print ------------------------------------------------------------------

double salesPrintHeight(int monthDays) { return kLineHeight * (monthDays + 4) + 300; }

void drawSalesTotals(ui::PrintSurface& page, const SalesTotals& t, const QString& store) {
  const int days = t.monthDays;
  const double bottom = kLineHeight * (days + 4) + 250;
  page.setPageUnits(kPageWidth, salesPrintHeight(days));
  // The print names no face of its own: the print face, whose half-width
  // digits keep the figures within their columns.
  const ui::Font small{QString(), 8};
  const ui::Font title{QString(), 12};

  // The figures of each printed line, column 1 to 14: the day rows, then the
  // summary rows 合計 to 平均1.
  auto figure = [&](int n, int c) -> const QString& {
    if (n <= days) return t.dayRows[std::size_t(n)][std::size_t(c + 1)];
    return t.summary[std::size_t(n - days)][std::size_t(c)];
  };
  auto put = [&](double x, double y, const QString& text, const ui::Font& font) {
    if (!text.isEmpty()) page.text(x, y, text, font);
  };

  // The store name ends the title: a long one is set smaller, and takes a
  // second line when even the smallest size would run past the frame.
  ui::fittedText(page, 1500, 50, salesTotalsTitle(t.year, t.month, store), title, kFrameRight, ui::kBlack,
                 ui::TextKind::Name);
  for (int d = 1; d <= days; ++d)
    put(kLabelX, textTop(d), QStringLiteral(" %1").arg(d) + t.dayRows[std::size_t(d)][1], small);
  for (int r = 0; r < 4; ++r) put(kLabelX, textTop(days + 1 + r), kPrintedSummaryLabels[std::size_t(r)], small);
  for (int c = 1; c <= 10; ++c)
    put(kFigureLeft + kColumnWidth * (c - 1), textTop(0), kHeadings[std::size_t(c - 1)], small);

  for (int n = 1; n <= days + 4; ++n) {
    for (int c = 1; c <= kPrintedColumns; ++c) {
      // Right-aligned on the column's rule by the character budget; a
      // figure that would run over a rule keeps within its column.
      const QString& text = figure(n, c);
      const double right = kFigureLeft + kColumnWidth * c;
      ui::fittedCellText(page, right - kCharWidth * text.size(), textTop(n), text, small,
                         right - kColumnWidth + kRulePad, right - kRulePad, ui::kBlack, ui::TextKind::Amount);
    }
    page.line(kFrameLeft, lineTop(n), kFrameRight, lineTop(n), 1);
  }
  for (int c = 1; c <= kPrintedColumns; ++c) {
    const double x = kFigureLeft + kColumnWidth * (c - 1);
    page.line(x, kTableTop, x, bottom, 1);
  }
  page.box(kFrameLeft, kTableTop, kFrameRight - kFrameLeft, bottom - kTableTop, 4);
  page.line(kFrameLeft, lineTop(days + 1), kFrameRight, lineTop(days + 1), 4);
}

bool printSalesTotals(ui::Dialogs& dialogs, ui::Printer& printer, const SalesTotals& totals,
                      const QString& store) {
  printer.setFileTitle(ui::monthFileTitle(QStringLiteral("売上集計"), totals.year, totals.month));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, QStringLiteral("売上集計"),
      [&](ui::PrintSurface& page) { drawSalesTotals(page, totals, store); }, false);
}

// ---- CSV --------------------------------------------------------------------

QString salesTotalsCsv(const SalesTotals& t, const QString& store) {
  QString text = salesTotalsTitle(t.year, t.month, store) + kCrLf;
  for (const auto& row : t.dayRows) {
    for (const QString& cell : row) text += cell + u',';
    text += kCrLf;
  }
  text += kCrLf;
  for (const auto& row : t.summary) {
    text += u',';
    for (const QString& cell : row) text += cell + u',';
    text += kCrLf;
  }
  text += kCrLf;
  return text;
}

// ---- Year and month boxes ---------------------------------------------------

void SalesMonthBoxes::open(int year, int month) {
  year_ = std::clamp(year, 0, kMaxYearSpinner);
  month_ = std::clamp(month, 1, 12);
  yearText_ = QString::number(year_);
  monthText_ = QString::number(month_);
}

bool SalesMonthBoxes::monthTyped(const QString& text) {
  monthText_ = typedNumberText(text);
  const double n = leadingNumber(monthText_);
  if (n < 1 || n > 12) return false;
  const int m = int(roundHalfEven(n));
  if (m == month_) return false;
  month_ = m;
  monthSpinnerChanged(true);
  return true;
}

bool SalesMonthBoxes::yearTyped(const QString& text) {
  yearText_ = typedNumberText(text);
  const double n = leadingNumber(yearText_);
  if (n < 0 || n > kMaxTypedYear) return false;
  const int y = int(roundHalfEven(n));
  if (y == year_) return false;
  year_ = y;
  yearSpinnerChanged(true);
  return true;
}

bool SalesMonthBoxes::monthStepped(int delta) {
  const int m = std::clamp(month_ + delta, 0, 13);
  if (m == month_) return false;
  month_ = m;
  monthSpinnerChanged(false);
  return true;
}

bool SalesMonthBoxes::yearStepped(int delta) {
  const int y = std::clamp(year_ + delta, 0, kMaxYearSpinner);
  if (y == year_) return false;
  year_ = y;
  yearSpinnerChanged(false);
  return true;
}

void SalesMonthBoxes::monthSpinnerChanged(bool typing) {
  const int yearBefore = year_;
  if (month_ == 13) {
    month_ = 1;
    if (year_ < kMaxYearSpinner) ++year_;
  } else if (month_ == 0) {
    month_ = 12;
    if (year_ > 0) --year_;
  }
  // The box being typed in keeps its text; the other one shows the number
  // with the blank of its sign.
  if (!typing) monthText_ = QStringLiteral(" %1").arg(month_);
  if (year_ != yearBefore) yearText_ = QStringLiteral(" %1").arg(year_);
}

void SalesMonthBoxes::yearSpinnerChanged(bool typing) {
  if (!typing) yearText_ = QStringLiteral(" %1").arg(year_);
}

}  // namespace kotori::daily
