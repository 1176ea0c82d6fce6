/*
 * Draws the annual pay tables as ruled landscape pages and builds the same tables as CSV text, for
 * all employees or for one employee's twelve months. The print functions hand a table to a print
 * job whose callback calls the matching draw function; the CSV functions return a string and write
 * no file. Pages show a short list of grid columns, the CSV nearly all of them. Headings, rules
 * and figures share fixed offsets, so a change of column width or row height must be made in all
 * of them.
 */
#include "pay/annualprints.h"

#include "files/textutil.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

namespace kotori::pay {

namespace {

// Turns an int loop variable into a container index. i must not be negative: -1 would become a
// huge unsigned index.
constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

const QString kCrLf = QStringLiteral("\r\n");
const ui::Font kTitle12{QString(), 12};
const ui::Font kText8{QString(), 8};
constexpr double kHeavy = 4;
constexpr double kThin = 1;

// A figure ending on right, in its column of 100 units: set smaller where it
// would reach the rule on its left.
void putRight(ui::PrintSurface& page, double right, double y, const QString& text) {
  // Column 1 ends at 165 + 100 = 265 and its cell starts at 175, which keeps 5 units clear of the
  // rules at 170 and 270.
  ui::fitInCell(page, right - 90, right, y, text, kText8, ui::Align::Right, ui::kBlack, ui::TextKind::Amount);
}
// The first column's text (a name, a month), set smaller before the first
// rule; a name takes more lines in its row of 30 units, from 5 above y.
void putFirst(ui::PrintSurface& page, double y, const QString& text) {
  // The range y - 3 to y + 23 lies 2 units inside the row's rules at y - 5 and y + 25, so a name
  // on several lines stays off them.
  if (!text.isEmpty())
    ui::fittedText(page, 30, y, text, kText8, 170 - 5, ui::kBlack, ui::TextKind::Name, {y - 3, y + 23});
}

// A number that is not negative gets a blank where the sign would stand, so page 1 of 3 reads " 1/
// 3".
QString blankNumber(int n) { return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n); }

// A cell never holds the separator.
QString cellText(const QString& text) { return stripCommas(text); }

// The CSV header line of the annual lists. The files keep the heading of
// grid column 18 as they always wrote it, so a spreadsheet keyed on it still
// finds it.
QString annualCsvHeader(const std::array<QString, kAnnualColumns>& headings) {
  QStringList header;
  // CSV column c is grid column c + 1 (c ≥ 1); the confirmed-month count is not exported.
  header << cellText(headings[0]);
  // The row loops of both CSV functions must start at 2 as well, or their cells would shift
  // against these headings.
  for (int c = 2; c < kAnnualColumns; ++c)
    header << (c == 18 ? QStringLiteral("保健等合計") : cellText(headings[at(c)]));
  return header.join(QLatin1Char(','));
}

// The printed columns 1..11: the grid columns of their texts and headings.
constexpr int kPrintedGridColumns[11] = {4, 5, 6, 7, 12, 13, 18, 19, 20, 25, 26};
// Index 0 heads the first column, which has no entry in kPrintedGridColumns, so the drawing loops
// pair heading k with entry k - 1. For k = 7, 保険等合計 stands over grid column 18. Both lists must
// keep the same order.
const char* const kPrintedHeadings[12] = {"名前",     "出勤日数", "労働時間", "外出時間",   "基本給",    "手当て合計",
                                          "支給額計", "保険等合計", "課税対象", "所得税", "控除額合計", "差引支給額"};

void listHead(ui::PrintSurface& page, const AnnualTable& t, int pageNo, int pages) {
  // The title holds the store name: it ends within the page, never cut.
  ui::fittedText(page, 200, 50,
                 annualCaption(t.deptName, t.year) + blankNumber(pageNo) + QStringLiteral("/") + blankNumber(pages),
                 kTitle12, 1330, ui::kBlack, ui::TextKind::Name);
  page.text(40, 100, QString::fromUtf8(kPrintedHeadings[0]), kText8);
  for (int k = 1; k <= 11; ++k) page.text(75 + 100 * k, 100, QString::fromUtf8(kPrintedHeadings[k]), kText8);
}

// The last page draws these rules twice: down to the end of the rows, then again through the total
// row.
void sides(ui::PrintSurface& page, double bottom) {
  page.line(25, 95, 25, bottom, kHeavy);
  page.line(1280, 95, 1280, bottom, kHeavy);
  for (int j = 0; j <= 10; ++j) page.line(170 + 100 * j, 95, 170 + 100 * j, bottom, kThin);
}

// line is the zero-based index of the page's last row, whose text sits at 130 + 30 * line and
// whose row ends 25 lower, at b1. With line = -1, no rows, b1 is 125 and falls on the rule under
// the headings.
void listFrame(ui::PrintSurface& page, int line) {
  const double b1 = 155 + 30 * line;
  page.line(25, 125, 1280, 125, kHeavy);
  page.line(25, 95, 1280, 95, kHeavy);
  page.line(25, b1, 1280, b1, kHeavy);
  sides(page, b1);
}

}  // namespace

int annualListPageCount(const AnnualTable& t) {
  const int n = std::max(0, t.employeeCount());
  // Rounds up, with one page even for an empty table because the total row is still drawn: 27
  // employees give 1 page, 28 give (28 + 26) / 27 = 2.
  return n <= kAnnualRowsPerPage ? 1 : (n + kAnnualRowsPerPage - 1) / kAnnualRowsPerPage;
}

void drawAnnualList(ui::PrintSurface& page, const AnnualTable& t) {
  page.setPageOrigin(0, 0);
  page.setPageUnits(1330, 1000);
  const int pages = annualListPageCount(t);
  int pageNo = 1;
  listHead(page, t, pageNo, pages);
  int line = -1;
  const int n = std::max(0, t.employeeCount());
  for (int e = 0; e < n; ++e) {
    // The break waits for a 28th employee, so a list of exactly 27 keeps its total row on the same
    // page. This must agree with annualListPageCount, or the titles would show a wrong page total.
    if (++line == kAnnualRowsPerPage) {
      listFrame(page, kAnnualRowsPerPage - 1);
      line = 0;
      page.newPage();
      listHead(page, t, ++pageNo, pages);
    }
    const double y = 130 + 30 * line;
    const auto& row = t.rows[at(e)];
    putFirst(page, y, row[0]);
    for (int k = 1; k <= 11; ++k) putRight(page, 165 + 100 * k, y, row[at(kPrintedGridColumns[k - 1])]);
    page.line(25, y + 25, 1280, y + 25, kThin);
  }
  listFrame(page, line);
  const double y = 160 + 30 * line;
  page.text(40, y, annualTexts::kTotal, kText8);
  // The last element of rows is the total row, not an employee. An empty table gets the label
  // alone.
  if (!t.rows.empty()) {
    const auto& total = t.rows.back();
    for (int k = 1; k <= 11; ++k) putRight(page, 165 + 100 * k, y, total[at(kPrintedGridColumns[k - 1])]);
  }
  const double b2 = 185 + 30 * line;
  page.line(25, b2, 1280, b2, kHeavy);
  sides(page, b2);
}

bool printAnnualList(ui::Dialogs& dialogs, ui::Printer& printer, const AnnualTable& table) {
  printer.setFileTitle(ui::yearFileTitle(kAnnualListDocument, table.year));
  // The callback holds a reference to table, which must stay alive for as long as the job may
  // draw.
  return ui::runPrintJob(dialogs, printer, ui::Orientation::Landscape, kAnnualListDocument,
                         [&table](ui::PrintSurface& page) { drawAnnualList(page, table); });
}

QString annualListCsv(const AnnualTable& t) {
  QString out = annualCaption(t.deptName, t.year) + kCrLf;
  out += annualCsvHeader(t.headings) + kCrLf;
  const int n = std::max(0, t.employeeCount());
  for (int e = 0; e < n; ++e) {
    const auto& row = t.rows[at(e)];
    out += cellText(row[0]) + QLatin1Char(',');
    // Commas are stripped after the time conversion, so nothing it returns can add a separator.
    for (int c = 2; c < kAnnualColumns; ++c) out += cellText(annualCsvTimeText(row[at(c)])) + QLatin1Char(',');
    out += kCrLf;
  }
  out += annualTexts::kTotal + QLatin1Char(',');
  // Stands in for the total row of an empty table, so the total line keeps its full number of
  // cells, all blank.
  const std::array<QString, kAnnualColumns> none{};
  const auto& total = t.rows.empty() ? none : t.rows.back();
  for (int c = 2; c < kAnnualColumns; ++c) out += cellText(annualCsvTimeText(total[at(c)])) + QLatin1Char(',');
  out += kCrLf;
  return out;
}

// ---- one employee

QString annualEmployeeTitle(const AnnualEmployeeTable& t) {
  QString title = annualCaption(t.deptName, t.year);
  if (!t.employeeName.isEmpty()) title += QStringLiteral("  ") + t.employeeName;
  return title + blankNumber(1) + QStringLiteral("/") + blankNumber(1);
}

void drawAnnualEmployee(ui::PrintSurface& page, const AnnualEmployeeTable& t) {
  page.setPageOrigin(0, 0);
  page.setPageUnits(1330, 1000);
  // The title holds the store's and the employee's names: it ends within
  // the page, never cut.
  ui::fittedText(page, 200, 50, annualEmployeeTitle(t), kTitle12, 1330, ui::kBlack, ui::TextKind::Name);
  page.text(40, 100, QStringLiteral("労働月"), kText8);
  for (int k = 1; k <= 11; ++k) page.text(75 + 100 * k, 100, QString::fromUtf8(kPrintedHeadings[k]), kText8);
  for (int r = 0; r < 12; ++r) {
    const double y = 130 + 30 * r;
    const auto& row = t.rows[at(r)];
    putFirst(page, y, row[0]);
    for (int k = 1; k <= 11; ++k) putRight(page, 165 + 100 * k, y, row[at(kPrintedGridColumns[k - 1])]);
    page.line(25, y + 25, 1280, y + 25, kThin);
  }
  listFrame(page, 11);
  page.text(40, 490, annualTexts::kTotal, kText8);
  const auto& total = t.rows[at(kEmployeeYearRows - 1)];
  for (int k = 1; k <= 11; ++k) putRight(page, 165 + 100 * k, 490, total[at(kPrintedGridColumns[k - 1])]);
  page.line(25, 515, 1280, 515, kHeavy);
  sides(page, 515);
}

bool printAnnualEmployee(ui::Dialogs& dialogs, ui::Printer& printer, const AnnualEmployeeTable& table) {
  // The name keeps the titles of different employees apart within one year.
  printer.setFileTitle(ui::yearFileTitle(kAnnualListDocument, table.year) + QLatin1Char(' ') + table.employeeName);
  return ui::runPrintJob(dialogs, printer, ui::Orientation::Landscape, kAnnualListDocument,
                         [&table](ui::PrintSurface& page) { drawAnnualEmployee(page, table); });
}

QString annualEmployeeCsv(const AnnualEmployeeTable& t) {
  QString out = annualCaption(t.deptName, t.year) + kCrLf;
  out += annualCsvHeader(t.headings) + kCrLf;
  for (int r = 0; r < 12; ++r) {
    const auto& row = t.rows[at(r)];
    out += cellText(row[0]) + QLatin1Char(',');
    for (int c = 2; c < kAnnualColumns; ++c) out += cellText(annualCsvTimeText(row[at(c)])) + QLatin1Char(',');
    out += kCrLf;
  }
  out += annualTexts::kTotal + QLatin1Char(',');
  // The total is read from the table's last row, not summed here, so the CSV and the printed page
  // agree.
  const auto& total = t.rows[at(kEmployeeYearRows - 1)];
  for (int c = 2; c < kAnnualColumns; ++c) out += cellText(annualCsvTimeText(total[at(c)])) + QLatin1Char(',');
  out += kCrLf;
  return out;
}

}  // namespace kotori::pay
