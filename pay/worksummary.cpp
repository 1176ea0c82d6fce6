/*
 * Turns the month's payroll table into landscape pages and into CSV text. Both outputs walk the
 * same rows, take the list texts from payrollListCells and the six times from rowTimes, and pick
 * five further figure columns through kFigures, so print and CSV stay in step. The total row is
 * looked up apart from the body rows and comes last. Page numbers in the title come from a row
 * count made before drawing, so the counting function and the drawing loop must break pages by the
 * same rule.
 */
#include "pay/worksummary.h"

#include "files/textutil.h"
#include "masters/payperiod.h"
#include "pay/payrollprints.h"
#include "ui/exportflow.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <QStringList>

#include <algorithm>

namespace kotori::pay {

namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

const QString kCrLf = QStringLiteral("\r\n");
const ui::Font kFont12{QString(), 12};
const ui::Font kFont8{QString(), 8};
const ui::Font kFont7{QString(), 7};
constexpr double kCharWidth = 7.8;
constexpr double kHeavy = 4;
constexpr double kThin = 1;

using ListRow = std::array<QString, kListCellColumns>;

void put(ui::PrintSurface& page, double x, double y, const QString& text, const ui::Font& font) {
  if (!text.isEmpty()) page.text(x, y, text, font);
}

// A text that starts at x in a cell whose rule stands at rule: set smaller
// where it would reach the rule (a name on more lines in its row of 30
// units, from 5 above y).
void putIn(ui::PrintSurface& page, double x, double rule, double y, const QString& text,
           ui::TextKind kind = ui::TextKind::Plain) {
  // The band from y - 3 to y + 23 keeps 2 units clear of the row rules, which stand at y - 5 and y
  // + 25. For the name cell, whose rule is at 270, the text must end by 265.
  if (!text.isEmpty()) ui::fittedText(page, x, y, text, kFont8, rule - 5, ui::kBlack, kind, {y - 3, y + 23});
}

// A figure ending on right, in its cell of 100 units (set smaller where it
// would run to the rule on its left).
void putRight(ui::PrintSurface& page, double right, double y, const QString& text) {
  // Each right edge stands 5 units left of a vertical rule, and right - 90 stands 5 units right of
  // the rule before it: 565 gives the span 475 to 565 between the rules at 470 and 570.
  ui::fitInCell(page, right - 90, right, y, text, kFont8, ui::Align::Right, ui::kBlack, ui::TextKind::Amount);
}

// A cell never holds the separator, so a text with a comma cannot push the
// cells after it out from under their headings.
QString cellText(const QString& text) {
  if (!text.contains(QLatin1Char(','))) return text;
  // The removal works in place, so it is done on a copy: "1,500" becomes "1500".
  return QString(text).remove(QLatin1Char(','));
}

// The six times of a row (bands 1 to 5, overtime) in seconds; none without a row.
std::array<std::int64_t, 6> rowTimes(const PayrollRow* row) {
  std::array<std::int64_t, 6> v{};
  // A missing total row gives six zeros, which longTimeText later writes as " 0:00" rather than as
  // blanks.
  if (!row) return v;
  const PayrollFigures& f = shownFigures(*row);
  // The copy does not check lengths, so bandSeconds must fit in the array; slot 5 is filled after
  // it and holds the overtime.
  std::copy(f.bandSeconds.begin(), f.bandSeconds.end(), v.begin());
  v[5] = f.overtimeSeconds;
  return v;
}

// The figures of a body row and of the 合計 row: list column and right edge.
struct Figure {
  int listColumn;
  double right;
};
// This order is also the order of the CSV cells, so a change here needs the same change in the CSV
// headings.
constexpr Figure kFigures[] = {
    {ListTransport, 565}, {ListGrossPay, 665}, {ListDaysWorked, 765}, {ListWorkTime, 865}, {ListOutingTime, 965}};

struct Heading {
  const char* text;
  double x;
};
// The gap between 875 and 1475 is left for the five band names, which the page header draws from
// the table.
constexpr Heading kHeadings[] = {{"コード", 40},  {"氏名", 140}, {"従業形態", 375}, {"交通費", 475}, {"支給金額", 575},
                                 {"日数", 675},    {"実労", 775}, {"休憩", 875},     {"残業", 1475}};

void figuresAt(ui::PrintSurface& page, const ListRow& row, const std::array<std::int64_t, 6>& times, double y) {
  for (const Figure& f : kFigures) putRight(page, f.right, y, row[at(f.listColumn)]);
  // The right edges run from 1065 to 1565, the last one 5 units inside the frame's right rule at
  // 1570.
  for (int i = 0; i < 6; ++i) putRight(page, 1065 + 100 * i, y, longTimeText(times[at(i)]));
}

// The frame of a page whose last body row stands at position L; it boxes one
// row more below it, where the last page has its 合計 row.
void pageFrame(ui::PrintSurface& page, int L) {
  // With a full page L is 25, giving 928 and 958, still inside the 1000 units of the page. With no
  // body rows L is -1, giving 148 and 178: the heading row and the total row alone.
  const double bodyBottom = 178 + 30 * L;
  const double bottom = 208 + 30 * L;
  page.line(25, 148, 1570, 148, kHeavy);
  page.line(25, 95, 1570, 95, kHeavy);
  page.line(25, bodyBottom, 1570, bodyBottom, kHeavy);
  page.line(25, 95, 25, bodyBottom, kHeavy);
  page.line(1570, 95, 1570, bodyBottom, kHeavy);
  page.line(25, bottom, 1570, bottom, kHeavy);
  page.line(25, 95, 25, bottom, kHeavy);
  page.line(1570, 95, 1570, bottom, kHeavy);
  // These rules stand at 270, 370 and so on up to 1470, and run down through the extra row too.
  for (int j = 1; j <= 13; ++j) page.line(170 + 100 * j, 95, 170 + 100 * j, bottom, kThin);
  page.line(137, 95, 137, bottom, kThin);
}

}  // namespace

QString longTimeText(std::int64_t seconds) {
  const bool negative = seconds < 0;
  // The sign is taken off before dividing, so hours and minutes come from a positive number.
  // Leftover seconds are dropped: -90 gives "-0:01".
  const std::int64_t s = negative ? -seconds : seconds;
  return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(s / 3600) + QLatin1Char(':') +
         QStringLiteral("%1").arg((s % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QString periodDatesText(int workYear, int workMonth, int closingDay) {
  const masters::PayPeriod p = masters::payPeriod(workYear, workMonth, closingDay);
  // An invalid period gives an empty text, so the title then simply has no dates.
  if (!p.isValid()) return {};
  auto date = [](const QDate& d) {
    return signedText(d.year()) + QLatin1Char('/') + signedText(d.month()) + QLatin1Char('/') + signedText(d.day());
  };
  return date(p.first) + QStringLiteral("～") + date(p.last);
}

int workSummaryPageCount(const PayrollTable& table) {
  const int rows = salaryListRowCount(table);
  // Rounds up: 26 rows give 51 / 26 = 1 page, 27 rows give 52 / 26 = 2. An empty table still takes
  // one page for its total row.
  return rows == 0 ? 1 : (rows + kWorkSummaryRowsPerPage - 1) / kWorkSummaryRowsPerPage;
}

QString workSummaryTitle(const PayrollTable& t, int page) {
  return t.deptName + QStringLiteral("  ： ") + signedText(t.workYear) + QStringLiteral(" 年 ") +
         signedText(t.workMonth) + QStringLiteral(" 月度　勤務集計表　対象期間") +
         periodDatesText(t.workYear, t.workMonth, t.closingDay) + QStringLiteral("   ") + signedText(page) +
         QLatin1Char('/') + signedText(workSummaryPageCount(t));
}

void drawWorkSummary(ui::PrintSurface& page, const PayrollTable& t) {
  page.setPageOrigin(0, 0);
  // Every position below assumes this 1600 by 1000 grid, so it is set before anything is drawn.
  page.setPageUnits(1600, 1000);
  int pageNumber = 0;
  auto header = [&] {
    // The counter moves on with each call, so the header must be drawn exactly once per page.
    ++pageNumber;
    // The title holds the store name: it ends within the page, never cut.
    ui::fittedText(page, 200, 50, workSummaryTitle(t, pageNumber), kFont12, 1600, ui::kBlack, ui::TextKind::Name);
    for (const Heading& h : kHeadings) page.text(h.x, 100, QString::fromUtf8(h.text), kFont8);
    for (int i = 0; i < files::kBandNameCount && i < 5; ++i) {
      const QString& name = t.bandNames[at(i)];
      // Up to six characters fit on one line in the larger font. A longer name goes in the smaller
      // font as two lines of seven: ten characters split into 7 and 3, and anything past the
      // fourteenth is left out.
      const ui::Font& f = name.size() <= 6 ? kFont8 : kFont7;
      put(page, 975 + 100 * i, 100, name.left(7), f);
      put(page, 975 + 100 * i, 122, name.mid(7, 7), f);
    }
  };

  header();
  // L is the row's position on the current page, raised before use. It stays -1 when there are no
  // rows, which puts the total row at y = 153, the first body position.
  int L = -1;
  const int rows = salaryListRowCount(t);
  for (int r = 0; r < rows; ++r) {
    ++L;
    // The page changes only when a further row arrives, so exactly 26 rows stay on one page, as
    // workSummaryPageCount expects. The full page gets its frame before newPage, since drawing
    // afterwards lands on the next one.
    if (L == kWorkSummaryRowsPerPage) {
      pageFrame(page, kWorkSummaryRowsPerPage - 1);
      page.newPage();
      header();
      L = 0;
    }
    const ListRow row = payrollListCells(t.rows[at(r)]);
    const double y = 153 + 30 * L;
    putIn(page, 50, 137, y, row[ListNumber]);
    putIn(page, 145, 270, y, row[ListName], ui::TextKind::Name);
    putIn(page, 280, 370, y, row[ListWageSetting], ui::TextKind::Amount);
    putIn(page, 380, 470, y, row[ListForm]);
    figuresAt(page, row, rowTimes(&t.rows[at(r)]), y);
    page.line(25, 178 + 30 * L, 1570, 178 + 30 * L, kThin);
  }

  // The 合計 row, on the last page below its last body row.
  const double y = 183 + 30 * L;
  page.text(40, y, QStringLiteral("合計"), kFont8);
  const PayrollRow* totalRow = payrollTotalRow(t);
  // Without a total row the list texts are empty, but the label, the count and the zero times are
  // still drawn.
  const ListRow total = totalRow ? payrollListCells(*totalRow) : ListRow{};
  putIn(page, 380, 470, y, total[ListForm]);
  const QString count = QString::number(t.listedCount);
  // The count is set by an assumed digit width so that 名 starts near 445 whatever its length: "12"
  // starts at 445 - 15.6 = 429.4.
  page.text(445 - kCharWidth * static_cast<double>(count.size()), y, count + QStringLiteral("名"), kFont8);
  figuresAt(page, total, rowTimes(totalRow), y);
  pageFrame(page, L);
}

bool printWorkSummary(ui::Dialogs& dialogs, ui::Printer& printer, const PayrollTable& table) {
  // The file title carries the document name and month, and is set before the job starts.
  printer.setFileTitle(ui::monthFileTitle(kWorkSummaryDocument, table.workYear, table.workMonth));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, kWorkSummaryDocument,
      [&](ui::PrintSurface& page) { drawWorkSummary(page, table); }, /*remindOrientation=*/false);
}

QString workSummaryCsv(const PayrollTable& t) {
  QString out = payrollCaption(t.deptName, t.workYear, t.workMonth, t.closingDay) + QStringLiteral("の給料一覧") + kCrLf;

  QStringList header = {QStringLiteral("コード"), QStringLiteral("氏名"),     QStringLiteral("給料タイプ"),
                        QStringLiteral("給料額"), QStringLiteral("従業形態"), QStringLiteral("交通費"),
                        QStringLiteral("支給金額"), QStringLiteral("日数"),   QStringLiteral("実労"),
                        QStringLiteral("休憩")};
  // The headings come to 10 + 5 + 3 + 5 + 1 = 24, and each body line must give its cells in the
  // same order.
  for (int i = 0; i < 5; ++i) header << cellText(t.bandNames[at(i)]);
  header << QStringLiteral("残業対象") << QStringLiteral("実労(小数点)") << QStringLiteral("休憩(小数点)");
  for (int i = 0; i < 5; ++i) header << cellText(t.bandNames[at(i)]) + QStringLiteral("(小数点)");
  header << QStringLiteral("残業対象(小数点)");
  out += header.join(QLatin1Char(',')) + kCrLf;

  const int rows = salaryListRowCount(t);
  for (int r = 0; r < rows; ++r) {
    const ListRow row = payrollListCells(t.rows[at(r)]);
    const QString& wage = row[ListWageSetting];
    // The wage text is split after its fourth character into the type and amount columns. The
    // amount is cut from the csvCellText form, which must therefore keep the same four leading
    // characters.
    QStringList cells = {cellText(row[ListNumber]), cellText(row[ListName]), cellText(wage.left(4)),
                         csvCellText(wage).mid(4), cellText(row[ListForm])};
    for (const Figure& f : kFigures) cells << cellText(durationCsvText(row[at(f.listColumn)]));
    for (std::int64_t v : rowTimes(&t.rows[at(r)])) cells << longTimeText(v);
    // This range must cover eight columns in a row, to complete 5 + 5 + 6 + 8 = 24 cells.
    for (int c = ListWorkHours; c <= ListOvertimeHours; ++c) cells << cellText(row[at(c)]);
    out += cells.join(QLatin1Char(',')) + kCrLf;
  }

  const PayrollRow* totalRow = payrollTotalRow(t);
  const ListRow tr = totalRow ? payrollListCells(*totalRow) : ListRow{};
  // The two empty cells bring the lead to five, as in a body line, so the figures stay under their
  // headings. With five figures and six times the line has 16 cells.
  QStringList cells = {QStringLiteral("合計"), cellText(tr[ListForm]), QString::number(t.listedCount) + QStringLiteral("名"),
                       QString(), QString()};
  for (const Figure& f : kFigures) cells << cellText(durationCsvText(tr[at(f.listColumn)]));
  for (std::int64_t v : rowTimes(totalRow)) cells << longTimeText(v);
  out += cells.join(QLatin1Char(',')) + kCrLf;
  return out;
}

bool exportWorkSummaryCsv(ui::Dialogs& dialogs, const QString& startFolder, const PayrollTable& table) {
  return ui::exportCsv(dialogs, startFolder, workSummaryCsv(table));
}

}  // namespace kotori::pay
