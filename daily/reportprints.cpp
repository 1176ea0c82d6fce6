#include "daily/reportprints.h"

#include "daily/daysheet.h"
#include "daily/reportsession.h"
#include "daily/slipsession.h"
#include "files/dates.h"
#include "files/vbformat.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kotori::daily {

namespace {

// The prints name no face of their own; a fixed-width Gothic keeps figures
// that are right-aligned by their number of characters on their edges.
const QString kFace = QStringLiteral("ＭＳ ゴシック");

const QString kMoney = QStringLiteral("\\\\###,###");  // the yen sign, then the amount
const QString kAmount = QStringLiteral("###,###");
const QString kCount = QStringLiteral("######");
const QString kPerCustomer = QStringLiteral("\\@###,###");  // "@", then the amount

// Places text by its top-left corner; a figure by its right edge, measured
// in the face it is set in. An empty text draws nothing.
class Placer {
  static constexpr double kRulePad = 0;  // a text may end on its rule, never past it

 public:
  explicit Placer(ui::PrintSurface& surface) : s_(surface) {}
  void setFont(const ui::Font& font) { font_ = font; }
  void left(double x, double y, const QString& text) {
    if (!text.isEmpty()) s_.text(x, y, text, font_);
  }
  void right(double edge, double y, const QString& text) {
    if (!text.isEmpty()) s_.text(edge - s_.textWidth(text, font_), y, text, font_);
  }
  // The same in a column whose rules stand at ruleLeft and ruleRight: a
  // text that would cross one is set smaller within them. A text of a
  // length the page plans for is placed as above.
  void left(double x, double y, const QString& text, double ruleRight) {
    if (!text.isEmpty()) ui::fittedText(s_, x, y, text, font_, ruleRight - kRulePad);
  }
  // A figure: set smaller as far as it takes, never cut.
  void right(double edge, double y, const QString& text, double ruleLeft, double ruleRight) {
    ui::fittedCellText(s_, edge - s_.textWidth(text, font_), y, text, font_, ruleLeft + kRulePad,
                       ruleRight - kRulePad, ui::kBlack, ui::TextKind::Amount);
  }
  // A name from x before ruleRight in the row between the rules at top and
  // bottom: set smaller, then on more lines, never cut. One line stands at
  // y as the page plans it; more lines stand as a block in the middle of
  // the row, as far from one rule as from the other (a row of 45 units
  // holds two lines at 6 points with little to spare).
  void name(double x, double y, const QString& text, double ruleRight, double top, double bottom) {
    if (text.isEmpty()) return;
    const ui::RowBand band{top, bottom};
    const double room = ruleRight - kRulePad - x;
    const ui::FittedLines fit = ui::fitLines(s_, text, font_, room, ui::TextKind::Name, band.bottom - band.top);
    // (fitInCell centres a block of lines on the middle of the line at y.)
    if (fit.lines.size() > 1) y = (top + bottom) / 2 - s_.emHeight(font_) / 2;
    ui::fittedText(s_, x, y, text, font_, ruleRight - kRulePad, ui::kBlack, ui::TextKind::Name, band);
  }
  void line(double x1, double y1, double x2, double y2, double widthPx = 1) { s_.line(x1, y1, x2, y2, widthPx); }
  // A box from one corner to the opposite one.
  void box(double x1, double y1, double x2, double y2, double widthPx) {
    s_.box(x1, y1, x2 - x1, y2 - y1, widthPx);
  }
  ui::PrintSurface& surface() { return s_; }

 private:
  ui::PrintSurface& s_;
  ui::Font font_;
};

// ======================================================================
// The day's report page

constexpr double kPageWidth = 2100;
constexpr double kPageHeight = 2970;
const ui::Font kHeadingFont{kFace, 12};
// What a heading's text keeps clear of the next.
constexpr double kHeadingGap = 20;
const ui::Font kBodyFont{kFace, 10};

QString money(double v) { return yenText(v, FigureUse::Screen); }
QString amount(double v) { return Format(v, kAmount); }

void drawHeading(Placer& p, const DayReportPage& r) {
  p.setFont(kHeadingFont);
  // A long store name is set smaller before the title, a long weather
  // before the page's edge; a name too long even at the smallest size
  // takes a second line above the tables, never cut.
  p.name(100, 20, r.store, 550 - kHeadingGap, 0, 90);
  p.left(550, 20, QStringLiteral("営業日報"));
  p.left(1140, 20, dayReportDateLine(r.year, r.month, r.day, r.weather), kPageWidth);
  p.name(1500, 80, QStringLiteral("担当者; ") + r.staff, kPageWidth, 70, 130);
  p.setFont(kBodyFont);
}

void drawSalesAndCustomers(Placer& p, const DayReportPage& r, double base) {
  using namespace files;
  const DailyReportDay& d = r.record;
  struct Row {
    const char* label;
    DailyFigure figure;
  };
  const Row sales[9] = {{"本日総売上げ", TotalSales},   {"現金売上", CashSales},
                        {"消費税", CashSalesTax},       {"値引き", PriceReductions},
                        {"割引き", Discounts},          {"差し引き現金売上", RegisterCashSales},
                        {"カード売上", CardSales},      {"掛売り", CreditSalesTotal},
                        {"累計総売上", CumulativeSales}};
  for (int k = 0; k < 9; ++k) {
    const double y = base + 100 + 60 * k;
    p.left(100, y, QString::fromUtf8(sales[k].label));
    p.right(720, y, money(d.figure(sales[k].figure)), 400, 735);
  }
  p.box(95, base + 90, 735, base + 630, 2);
  for (int g = 1; g <= 8; ++g) p.line(95, base + 90 + 60 * g, 735, base + 90 + 60 * g);
  p.line(400, base + 90, 400, base + 630);

  const QString customers[4] = {QStringLiteral("客数"), QStringLiteral("組数"), QStringLiteral("客単価"),
                                QStringLiteral("組単価")};
  const QString figures[4] = {Format(d.figure(CustomerCount), kCount), Format(d.figure(GroupCount), kCount),
                              money(d.figure(SalesPerCustomer)), money(d.figure(SalesPerGroup))};
  for (int k = 0; k < 4; ++k) {
    const double y = base + 100 + 60 * k;
    p.left(777, y, customers[k]);
    p.right(1140, y, figures[k], 960, 1150);
  }
  p.box(770, base + 90, 1150, base + 330, 2);
  for (int h = 1; h <= 3; ++h) p.line(770, base + 90 + 60 * h, 1150, base + 90 + 60 * h);
  p.line(960, base + 90, 960, base + 330);
}

const char* const kDenominationTexts[files::kCashDenominations] = {"10,000", "5,000", "2,000", "1,000", "500",
                                                                     "100",    "50",    "10",    "5",     "1"};

// 午前レジ確認 or 午後レジ確認: 14 rows of 45 units from the box top.
void drawCashSheet(Placer& p, double base, const QString& heading, double headingY, double top, double textOffset,
                   const std::array<std::int32_t, files::kCashDenominations>& counts, const QString& total) {
  auto rowY = [&](int r) { return base + top + textOffset + 45 * r; };
  p.left(95, base + headingY, heading);
  p.left(95, rowY(0), QStringLiteral("金種"));
  for (int i = 0; i < files::kCashDenominations; ++i) p.right(420, rowY(i), QString::fromLatin1(kDenominationTexts[i]));
  p.left(95, rowY(10), QStringLiteral("現金合計"));
  p.left(95, rowY(11), QStringLiteral("つり銭"));
  p.left(95, rowY(12), QStringLiteral("レジ現金売上"), 300);
  p.left(95, rowY(13), QStringLiteral("現金誤差"));
  p.right(720, rowY(10), total, 500, 735);
  for (int i = 0; i < files::kCashDenominations; ++i) {
    // Worked out in 64 bits: no count can make the product overflow.
    const qint64 value = qint64(CashCounts::kDenominations[std::size_t(i)]) * qint64(counts[std::size_t(i)]);
    p.right(720, rowY(i), Format(value, kAmount), 500, 735);
  }
  const double t = base + top;
  p.box(95, t, 735, t + 630, 2);
  for (int k = 1; k <= 9; ++k) p.line(300, t + 45 * k, 735, t + 45 * k);
  for (int k = 10; k <= 13; ++k) p.line(95, t + 45 * k, 735, t + 45 * k);
  p.line(500, t, 500, t + 630);
  p.line(300, t, 300, t + 630);
}

void drawRegisterChecks(Placer& p, const DayReportPage& r, double base) {
  drawCashSheet(p, base, QStringLiteral("午前レジ確認"), 340, 390, 5, r.record.morningCash, r.morningTotal);
  drawCashSheet(p, base, QStringLiteral("午後レジ確認"), 1020, 1065, 10, r.record.afternoonCash, r.afternoonTotal);

  const QString captions[4] = {QStringLiteral("現金合計"), QStringLiteral("つり銭"), QStringLiteral("レジ現金売上合計"),
                               QStringLiteral("合計現金誤差")};
  const QString values[4] = {r.countedTotal, r.startCash, r.cashSales, r.difference};
  for (int k = 0; k < 4; ++k) p.left(95, base + 1725 + 45 * k, captions[k]);
  for (int k = 0; k < 4; ++k) p.right(720, base + 1725 + 45 * k, values[k], 500, 735);
  p.box(95, base + 1715, 735, base + 1895, 2);
  for (double y : {1760.0, 1805.0, 1850.0}) p.line(95, base + y, 735, base + y);
  p.line(500, base + 1715, 500, base + 1895);
}

QString supplierName(const files::SupplierList& list, std::int32_t id) {
  for (const files::Supplier& s : list.suppliers)
    if (s.id == id) return s.name;
  // The list's own "その他" entry, as the window shows it.
  if (id == -1) return reportTexts::kOtherSupplier;
  return {};
}

// One purchase table from heading row h; returns its 合計 row.
int drawPurchaseTable(Placer& p, double base, int h, const QString& heading,
                      const std::vector<files::PurchaseEntry>& entries, int ownRows, const QString& share,
                      const files::SupplierList& suppliers) {
  auto textY = [&](int n) { return base + 420 + 45 * n; };
  auto lineBelow = [&](int n) { return base + 410 + 45 * (n + 1); };
  auto rule = [&](int n) { p.line(95, lineBelow(n), 735, lineBelow(n)); };

  p.left(95, textY(h), heading);
  p.left(95, textY(h + 1), QStringLiteral("業者名"));
  p.left(300, textY(h + 1), QStringLiteral("商品名"));
  p.left(600, textY(h + 1), QStringLiteral("金額"));
  rule(h + 1);

  // The sums stay whole numbers: each addition rounds, halves to even.
  double total = 0;
  double others = 0;
  int seen = 0;
  int r = h + 2;
  for (const files::PurchaseEntry& e : entries) {
    const double value = double(e.amount);
    total = roundHalfEven(total + value);
    ++seen;
    if (seen > ownRows) {
      others = roundHalfEven(others + value);
      continue;
    }
    p.name(100, textY(r), supplierName(suppliers, e.supplierId), 300, lineBelow(r - 1), lineBelow(r));
    p.right(720, textY(r), amount(value), 500, 735);
    rule(r);
    ++r;
  }
  // The folded entries have their row only when they add up to more than
  // 0; folded amounts of 0 or less print no row and stay in 合計.
  if (others > 0) {
    p.left(100, textY(r), QStringLiteral("その他"));
    p.right(720, textY(r), amount(others), 500, 735);
    rule(r);
    ++r;
  }
  const int c = r;
  p.left(100, textY(c), QStringLiteral("合計"));
  // A sum may have more digits than the entries: set smaller within the
  // column.
  p.right(720, textY(c), amount(total), 500, 735);
  rule(c);
  p.left(100, textY(c + 1), QStringLiteral("対売上"));
  if (!share.isEmpty()) p.right(720, textY(c + 1), share + u'%', 500, 735);

  const double top = lineBelow(h);
  const double bottom = lineBelow(c + 1);
  p.box(95, top, 735, bottom, 1);
  p.line(300, top, 300, bottom);
  p.line(500, top, 500, bottom);
  return c;
}

void drawPurchases(Placer& p, const DayReportPage& r, double base) {
  const int c = drawPurchaseTable(p, base, 33, QStringLiteral("仕入れ"), r.record.credit, 3, r.creditShare, r.suppliers);
  drawPurchaseTable(p, base, c + 2, QStringLiteral("小口現金"), r.record.petty, 2, r.pettyShare, r.suppliers);
}

// The staff table's heading row and the given grid rows, from t = 1.
void drawStaffTable(Placer& p, double base, const std::vector<StaffPrintRow>& rows, std::size_t from,
                    std::size_t to) {
  const double headingY = base + 395;
  p.left(820, headingY, QStringLiteral("氏名"));
  p.left(1050, headingY, QStringLiteral("時給"));
  p.left(1300, headingY, QStringLiteral("労働時間"));
  p.left(1550, headingY, QStringLiteral("外出時間"));
  p.left(1800, headingY, QStringLiteral("支給金額"));
  int t = 1;
  for (std::size_t g = from; g < to; ++g) {
    ++t;
    const double y = base + 350 + 45 * t;
    const StaffPrintRow& row = rows[g];
    p.name(777, y, row[0], 1000, y, y + 45);
    p.right(1230, y, row[1], 1000, 1250);
    p.right(1490, y, row[2], 1250, 1500);
    p.right(1740, y, row[3], 1500, 1750);
    p.right(1990, y, row[4], 1750, 2000);
    p.line(765, y, 2000, y);
  }
  const double bottom = base + 350 + 45 * (t + 1);
  p.box(765, headingY, 2000, bottom, 2);
  for (double x : {1000.0, 1250.0, 1500.0, 1750.0}) p.line(x, headingY, x, bottom);
}

void drawMonthlyValues(Placer& p, const DayReportPage& r, double base) {
  p.left(1290, base + 160, QStringLiteral("人件費"));
  for (int i = 0; i < 3; ++i) p.left(1470 + 180 * i, base + 160, r.itemNames[std::size_t(i)], 1640 + 180 * i);
  p.right(1450, base + 220, amount(double(r.record.labourCost)), 1280, 1460);
  for (int i = 0; i < 3; ++i)
    p.right(1630 + 180 * i, base + 220, amount(r.record.extraValues[std::size_t(i)]), 1460 + 180 * i, 1640 + 180 * i);
  p.right(1450, base + 280, r.labourShare, 1280, 1460);
  for (int i = 0; i < 3; ++i)
    p.right(1630 + 180 * i, base + 280, r.extraShares[std::size_t(i)], 1460 + 180 * i, 1640 + 180 * i);
  p.box(1280, base + 150, 2000, base + 330, 2);
  p.line(1280, base + 210, 2000, base + 210);
  p.line(1280, base + 270, 2000, base + 270);
  for (double x : {1460.0, 1640.0, 1820.0}) p.line(x, base + 150, x, base + 330);
}

void drawRightColumn(Placer& p, const DayReportPage& r, double base) {
  p.left(777, base + 340,
         QStringLiteral("人件費  (月)は日割りです。月給額を") + (r.wageDivisorDays >= 0 ? QStringLiteral(" ") : QString()) +
             QString::number(r.wageDivisorDays) + QStringLiteral("で割っています"));
  const std::size_t n = r.staffRows.size();
  const std::size_t first = std::min<std::size_t>(n, kStaffRowsPerPage);
  drawStaffTable(p, base, r.staffRows, 0, first);
  drawMonthlyValues(p, r, base);
  // Rows beyond the page go on over further pages, each with the report's
  // heading and the table's heading row.
  for (std::size_t from = first; from < n; from += kStaffRowsPerPage) {
    p.surface().newPage();
    drawHeading(p, r);
    drawStaffTable(p, base, r.staffRows, from, std::min<std::size_t>(n, from + kStaffRowsPerPage));
  }
}

// ======================================================================
// The detailed report

constexpr double kSlipPageWidth = 1020;
constexpr double kSlipPageHeight = 4800;
constexpr double kSlipFrameRight = 980;
const ui::Font kSlipTitleFont{kFace, 12};
const ui::Font kSlipFont{kFace, 8};

// The general form of a stored value: plain decimal, 7 significant digits.
QString single(float v) { return sheetNumberText(double(v), 7); }
QString general(double v) { return sheetNumberText(v); }
double readBack(const QString& text) { return leadingNumber(text); }

double slipRowY(int r) { return r * 100.0 + 280; }
double slipRowTop(int r) { return r * 100.0 + 270; }

void drawSlipHeading(Placer& p, const QString& store, int year, int month, int day, int page, int pages) {
  // The line ends on the frame's right rule: a long store name sets it
  // smaller, and takes a second line above the frame when even the
  // smallest size is too wide; the name, the date, the title and the page
  // number always print whole.
  ui::fittedTextWithTail(p.surface(), 200, 60, store,
                         QStringLiteral("  ： ") + QString::number(year) + QStringLiteral(" 年 ") +
                             QString::number(month) + QStringLiteral(" 月") + QString::number(day) +
                             QStringLiteral(" 日の詳細日報") + QString::number(page) + u'/' + QString::number(pages),
                         kSlipTitleFont, kSlipFrameRight, ui::kBlack, {20, 165});
  p.setFont(kSlipFont);
  struct Heading {
    const char* text;
    double x, y;
  };
  const Heading headings[] = {{"入店", 540, 180},     {"出店", 640, 180},     {"No", 50, 220},
                              {"男性", 100, 220},     {"女性", 150, 220},     {"男児", 200, 220},
                              {"女児", 250, 220},     {"大人合計", 300, 220}, {"子供合計", 370, 220},
                              {"合計人数", 440, 220}, {"時", 510, 280},       {"分", 560, 280},
                              {"時", 610, 280},       {"分", 660, 280},       {"滞在時間", 710, 220},
                              {"ご清算", 780, 220},   {"客単価", 880, 220}};
  for (const Heading& h : headings) p.left(h.x, h.y, QString::fromUtf8(h.text));
}

void drawSlipGrid(Placer& p, int rows) {
  const double yb = rows * 100.0 + 370;
  p.box(40, 170, kSlipFrameRight, yb, 4);
  p.line(40, 370, 980, 370, 4);
  p.line(500, 270, 700, 270);
  for (double x : {90.0, 140.0, 190.0, 240.0, 290.0, 360.0, 430.0, 500.0, 600.0, 700.0, 770.0, 870.0})
    p.line(x, 170, x, yb);
  for (double x : {550.0, 650.0}) p.line(x, 270, x, yb);
}

constexpr double kCountEdges[7] = {130, 180, 230, 280, 350, 420, 490};
// The rules on either side of the counts' columns: count k between rule k
// and rule k + 1.
constexpr double kCountRules[8] = {90, 140, 190, 240, 290, 360, 430, 500};

struct SlipTotals {
  std::array<double, 7> counts{};
  long long stayMinutes = 0;
  double amount = 0;
};

void drawSlip(Placer& p, int r, int number, const files::DailySlip& slip, SlipTotals& totals) {
  using namespace files;
  const auto& v = slip.values;
  const double y = slipRowY(r);
  p.right(80, y, QString::number(number), 40, 90);
  // The sums are sums of the stored Singles.
  const float adults = v[SlipMen] + v[SlipWomen];
  const float children = v[SlipBoys] + v[SlipGirls];
  const float persons = v[SlipMen] + v[SlipWomen] + v[SlipBoys] + v[SlipGirls];
  const float cells[7] = {v[SlipMen], v[SlipWomen], v[SlipBoys], v[SlipGirls], adults, children, persons};
  double personCount = 0;
  for (int k = 0; k < 7; ++k) {
    const QString text = single(cells[k]);
    p.right(kCountEdges[k], y, text, kCountRules[k], kCountRules[k + 1]);
    totals.counts[std::size_t(k)] += readBack(text);
    if (k == 6) personCount = roundHalfEven(readBack(text));
  }
  p.right(540, y, single(v[SlipEntryHour]), 500, 550);
  p.right(590, y, single(v[SlipEntryMinute]), 550, 600);
  p.right(640, y, single(v[SlipExitHour]), 600, 650);
  p.right(690, y, single(v[SlipExitMinute]), 650, 700);
  // The stay as the slip window shows it: a time it refuses, or a party
  // still seated, leaves the cell empty and out of the total.
  if (const std::optional<int> stay = slipStayMinutes(slip); stay && !slipStillSeated(slip)) {
    p.right(760, y, stayText(*stay), 700, 770);
    totals.stayMinutes += *stay;
  }
  const double settled = double(v[SlipSettled]);
  p.right(860, y, yenText(settled), 770, 870);
  totals.amount += settled;
  if (personCount > 0) p.right(960, y, Format(settled / personCount, kPerCustomer, FigureUse::Screen), 870, 980);
  p.line(40, slipRowTop(r), 980, slipRowTop(r));
}

void drawSlipTotals(Placer& p, int t, const SlipTotals& totals) {
  const double y = slipRowY(t);
  p.left(50, y, QStringLiteral("合計"));
  for (int k = 0; k < 7; ++k)
    p.right(kCountEdges[k], y, general(totals.counts[std::size_t(k)]), kCountRules[k], kCountRules[k + 1]);
  p.right(760, y, stayText(totals.stayMinutes), 700, 770);
  p.right(860, y, yenText(totals.amount), 770, 870);
  const double persons = totals.counts[6];
  if (persons > 0) p.right(960, y, Format(totals.amount / persons, kPerCustomer, FigureUse::Screen), 870, 980);
  p.box(40, slipRowTop(t), 980, slipRowTop(t) + 100, 4);
  for (double x : {90.0, 140.0, 190.0, 240.0, 290.0, 360.0, 430.0, 500.0, 550.0, 600.0, 650.0, 700.0, 770.0, 870.0})
    p.line(x, slipRowTop(t), x, slipRowTop(t) + 100);
}

}  // namespace

// ---------------------------------------------------------------- day page

std::vector<StaffPrintRow> staffPrintRows(const pay::DayLabourTable& table) {
  std::vector<StaffPrintRow> rows;
  rows.reserve(table.rows.size());
  for (const pay::LabourRow& row : table.rows)
    rows.push_back({row.cells[0], row.cells[1], row.cells[4], row.cells[5], row.cells[6]});
  return rows;
}

QString dayReportDateLine(int year, int month, int day, const QString& weather) {
  // Each number in its sign position: one blank before it.
  auto number = [](int n) { return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n); };
  return number(year) + QStringLiteral("年") + number(month) + QStringLiteral("月\u3000") + number(day) +
         QStringLiteral("日 (") + weekdayShort(weekdaySundayZero(QDate(year, month, day))) + u')' + weather;
}

DayReportPage dayReportPage(const ReportSession& s, const files::SharedState& shared) {
  DayReportPage r;
  r.store = s.storeName();
  r.year = s.year();
  r.month = s.month();
  r.day = s.day();
  if (const files::DailyReportDay* day = s.shownDay()) r.record = *day;
  const QStringList weathers = weatherNames();
  if (r.record.weather >= 0 && r.record.weather < int(weathers.size())) r.weather = weathers[r.record.weather];
  const QStringList staff = s.staffNames();
  if (s.staff() >= 0 && s.staff() < int(staff.size())) r.staff = staff[s.staff()];

  const DaySheet& sheet = s.sheet();
  const CashCounts& cash = sheet.cash();
  r.morningTotal = cash.totalText(CashCounts::Morning);
  r.afternoonTotal = cash.totalText(CashCounts::Afternoon);
  r.countedTotal = cash.countedTotalText();
  r.startCash = sheet.startCashLabel();
  r.cashSales = sheet.cashSalesLabel();
  r.difference = cash.differenceText();

  r.suppliers = shared.suppliers;
  r.creditShare = s.shareText(DayList::Credit);
  r.pettyShare = s.shareText(DayList::Petty);

  r.wageDivisorDays = shared.options.wageDivisorDays;
  for (int k = 0; k < 3; ++k) {
    r.itemNames[std::size_t(k)] = s.reportItemName(k);
    r.extraShares[std::size_t(k)] = sheet.extraShareText(k);
  }
  r.labourShare = s.labourShareText();
  r.staffRows = staffPrintRows(s.labour());
  return r;
}

void drawDayReport(ui::PrintSurface& page, const DayReportPage& report) {
  page.setPageUnits(kPageWidth, kPageHeight);
  Placer p(page);
  double base = 0;
  drawHeading(p, report);
  drawSalesAndCustomers(p, report, base);
  base += 300;
  drawRegisterChecks(p, report, base);
  drawPurchases(p, report, base);
  base -= 300;
  drawRightColumn(p, report, base);
}

bool printDayReport(ui::Dialogs& dialogs, ui::Printer& printer, ReportSession& session,
                    const files::SharedState& shared) {
  session.copyScreen();
  const DayReportPage report = dayReportPage(session, shared);
  printer.setFileTitle(ui::dayFileTitle(QStringLiteral("営業日報"), {report.year, report.month, report.day}));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Portrait, QStringLiteral("営業日報"),
      [&](ui::PrintSurface& page) { drawDayReport(page, report); }, false);
}

// ---------------------------------------------------------------- slips

void drawSlipDetails(ui::PrintSurface& page, const QString& store, int year, int month, int day,
                     const std::vector<files::DailySlip>& slips) {
  page.setPageUnits(kSlipPageWidth, kSlipPageHeight);
  Placer p(page);
  const int n = int(slips.size());
  const int pages = std::max(1, (n + kSlipsPerPage - 1) / kSlipsPerPage);
  int pageNumber = 1;
  drawSlipHeading(p, store, year, month, day, pageNumber, pages);
  SlipTotals totals;
  int r = 0;
  for (int s = 0; s < n; ++s) {
    ++r;
    if (r > kSlipsPerPage) {
      drawSlipGrid(p, kSlipsPerPage);
      page.newPage();
      drawSlipHeading(p, store, year, month, day, ++pageNumber, pages);
      r = 1;
    }
    drawSlip(p, r, s + 1, slips[std::size_t(s)], totals);
  }
  drawSlipGrid(p, r);
  drawSlipTotals(p, r + 1, totals);
}

bool printSlipDetails(ui::Printer& printer, ui::Dialogs& dialogs, const QString& store, int year, int month,
                      int day, const std::vector<files::DailySlip>& slips) {
  printer.setFileTitle(ui::dayFileTitle(QStringLiteral("詳細日報"), {year, month, day}));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Portrait, QStringLiteral("詳細日報"),
      [&](ui::PrintSurface& page) { drawSlipDetails(page, store, year, month, day, slips); }, false);
}

}  // namespace kotori::daily
