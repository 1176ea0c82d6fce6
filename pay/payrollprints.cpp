#include "pay/payrollprints.h"

#include "files/vbformat.h"
#include "ui/printjob.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kotori::pay {

namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Text placed by its top-left corner; an empty text prints nothing.
void put(ui::PrintSurface& page, double x, double y, const QString& text, const ui::Font& font) {
  if (!text.isEmpty()) page.text(x, y, text, font);
}

// Right-aligned by a fixed width per character, whatever the characters.
void putRight(ui::PrintSurface& page, double right, double y, const QString& text, const ui::Font& font,
              double unitsPerChar) {
  if (!text.isEmpty()) page.text(right - unitsPerChar * static_cast<double>(text.size()), y, text, font);
}

// ---- the slip

constexpr double kSlipCharWidth = 7.5;

const ui::Font kSlip9{kSlipFace, 9};
const ui::Font kSlip8{kSlipFace, 8};

// A band name in two lines of at most seven characters.
QString bandLine(const QString& name, int line) { return name.mid(line * 7, 7); }

}  // namespace

QString slipTimeText(const QString& cell) {
  double v = leadingNumber(cell);
  // A time of the list is never this long; a damaged text prints as 0.
  if (!std::isfinite(v) || std::fabs(v) > 1e6) v = 0;
  const bool negative = v < 0;
  v = std::fabs(v);
  const double whole = std::trunc(v);
  double f = v - whole;
  std::int64_t hours = static_cast<std::int64_t>(whole) * 24;
  if (f > 0.9999942) {  // within half a second of the next whole day
    hours += 24;
    f = 0;
  }
  const auto seconds = static_cast<std::int64_t>(roundHalfUp(f * 86400.0));
  hours += seconds / 3600;
  const std::int64_t minutes = (seconds % 3600) / 60;
  return (negative && (hours != 0 || minutes != 0) ? QStringLiteral("-") : QString()) + QString::number(hours) +
         QStringLiteral("時間") + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) + QStringLiteral("分");
}

QString slipHeading(const PayrollTable& table, int slipRow) {
  const auto& slip = table.payslipCells[at(slipRow)];
  QString text = QStringLiteral("社員コード; ") + slip[0] + QStringLiteral("   ") + slip[1] +
                 QStringLiteral(" さんの給料明細： ") +
                 payrollPeriodText(table.workYear, table.workMonth, table.closingDay) + QStringLiteral("分");
  if (table.closingDay != 31) text += QStringLiteral("  ") + slip[51];
  return text;
}

void drawPayslip(ui::PrintSurface& page, const PayrollTable& table, int slipRow) {
  const auto& slip = table.payslipCells[at(slipRow)];
  const auto& items = table.payItemNames;
  const auto& bands = table.bandNames;
  const ui::Font& f9 = kSlip9;
  auto left = [&](double x, double y, const QString& text) { put(page, x, y, text, f9); };
  auto right = [&](double r, double y, int column) { putRight(page, r, y, slip[at(column)], f9, kSlipCharWidth); };
  auto time = [&](double x, double y, int column) { left(x, y, slipTimeText(slip[at(column)])); };

  left(200, 100, slipHeading(table, slipRow));

  // Captions.
  left(160, 250, QStringLiteral("出勤日数"));
  left(160, 300, QStringLiteral("労働時間"));
  for (int b = 0; b < 5; ++b)
    for (int line = 0; line < 2; ++line) left(120 + 140 * b, 350 + 50 * line, bandLine(bands[at(b)], line));
  left(860, 350, QStringLiteral("合計時間"));
  left(150, 500, QStringLiteral("休日手当て分"));
  left(400, 500, QStringLiteral("土曜手当て分"));
  left(650, 500, QStringLiteral("残業対象"));
  left(160, 550, QStringLiteral("給与 （休日手当てには休日手当てと土曜手当てを含みます)"));
  for (int b = 0; b < 5; ++b) {
    // A long name takes the smaller size in the narrow pay columns.
    const ui::Font& f = bands[at(b)].size() > 6 ? kSlip8 : f9;
    for (int line = 0; line < 2; ++line) put(page, 122 + 110 * b, 600 + 50 * line, bandLine(bands[at(b)], line), f);
  }
  left(675, 600, QStringLiteral("休日手当て"));
  left(785, 600, QStringLiteral("残業手当て"));
  left(895, 600, QStringLiteral("合計"));
  left(160, 750, QStringLiteral("交通費"));
  for (int i = 0; i < 3; ++i) left(340 + 180 * i, 750, items[at(i)]);
  left(880, 750, QStringLiteral("手当て合計"));
  left(700, 850, QStringLiteral("支給額合計"));
  for (int i = 0; i < 4; ++i) left(160 + 180 * i, 900, items[at(7 + i)]);
  left(880, 900, QStringLiteral("保険等合計"));
  left(160, 1000, QStringLiteral("課税対象額"));
  left(560, 1000, QStringLiteral("所得税"));
  for (int i = 0; i < 4; ++i) left(160 + 180 * i, 1050, items[at(3 + i)]);
  left(880, 1050, QStringLiteral("控除額合計"));
  left(700, 1150, QStringLiteral("差し引き支給額"));

  // Values.
  left(300, 250, slip[2] + QStringLiteral("日"));
  left(600, 250, slip[51]);
  for (int b = 0; b < 5; ++b) time(150 + 140 * b, 450, 3 + b);
  time(850, 450, 15);
  time(250, 500, 8);
  time(500, 500, 49);
  time(750, 500, 52);
  for (int b = 0; b < 5; ++b) right(225 + 110 * b, 700, 9 + b);
  right(775, 700, 14);
  right(885, 700, 53);
  right(1015, 700, 16);
  for (int i = 0; i < 4; ++i) right(295 + 180 * i, 800, 21 + i);
  right(1010, 800, 25);
  right(1010, 850, 17);
  for (int i = 0; i < 4; ++i) right(295 + 180 * i, 950, 31 + i);
  right(1010, 950, 35);
  left(400, 1000, slip[18]);
  left(700, 1000, slip[20]);
  for (int i = 0; i < 4; ++i) right(295 + 180 * i, 1100, 41 + i);
  right(1010, 1100, 45);
  right(1010, 1150, 19);

  // The thin column separators.
  for (int x : {260, 400, 540, 680, 820}) page.line(x, 340, x, 490, 1);
  for (int x : {230, 340, 450, 560, 670, 780, 890}) page.line(x, 590, x, 740, 1);
  for (int top : {740, 890, 1040})
    for (int x : {300, 480, 660, 840}) page.line(x, top, x, top + 100, 1);

  // The frame, then the row rules (none where the band names take two lines).
  page.line(120, 240, 1020, 240, 6);
  page.line(1020, 240, 1020, 1190, 6);
  page.line(1020, 1190, 120, 1190, 6);
  page.line(120, 1190, 120, 240, 6);
  for (int k = 1; k <= 18; ++k) {
    if (k == 3 || k == 8) continue;
    const bool heavy = k == 1 || k == 6 || k == 13 || k == 15 || k == 16 || k == 18;
    page.line(120, 240 + 50 * k, 1020, 240 + 50 * k, heavy ? 4 : 1);
  }
}

void drawPayslips(ui::PrintSurface& page, const PayrollTable& table, const std::function<bool()>& stop) {
  page.setPageOrigin(70, 0);
  page.setPageUnits(1000, 2000);
  const int count = std::min(table.listEmployeeCount, static_cast<int>(table.payslipCells.size()));
  for (int r = 0; r < count; ++r) {
    if (r > 0) page.newPage();
    drawPayslip(page, table, r);
    if (stop && stop()) return;
  }
}

bool printPayslips(ui::Dialogs& dialogs, ui::Printer& printer, const PayrollTable& table) {
  // The batch stops at the first printer failure; the frame then shows its
  // one message and drops the document.
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Portrait, kSlipsDocument,
      [&](ui::PrintSurface& page) { drawPayslips(page, table, [&] { return printer.failed(); }); },
      /*remindOrientation=*/false);
}

// ---- the salary list

namespace {

constexpr double kListCharWidth = 7.7;
const ui::Font kList12{QString(), 12};
const ui::Font kList8{QString(), 8};
constexpr double kHeavy = 4;
constexpr double kThin = 1;

struct ListColumn {
  int listColumn;
  double x;  // left edge, or right edge when right-aligned
  bool right;
};
// The figures of a list row and of the 合計 line.
constexpr ListColumn kFigures[] = {{4, 565, true},   {5, 665, true},   {6, 765, true},   {7, 865, true},
                                   {12, 965, true},  {13, 1065, true}, {18, 1165, true}, {19, 1265, true},
                                   {20, 1365, true}, {25, 1465, true}, {26, 1565, true}};
// The texts that only a list row prints.
constexpr ListColumn kNames[] = {{0, 30, false}, {41, 230, false}, {1, 384, false}};

struct Heading {
  const char* text;
  double x;
};
constexpr Heading kHeadings[] = {{"名前", 40},       {"従業形態", 390},   {"出勤日数", 490}, {"労働時間", 590},
                                 {"外出時間", 690},   {"基本給", 790},     {"手当て合計", 890}, {"支給額計", 990},
                                 {"保健等合計", 1090}, {"課税対象", 1190},  {"所得税", 1290},  {"控除額合計", 1390},
                                 {"差引支給額", 1490}};

const std::array<QString, kListCellColumns>* totalRowOf(const PayrollTable& t) {
  if (t.rows.empty() || t.rows.back().kind != PayrollRowKind::Total || t.listCells.size() != t.rows.size())
    return nullptr;
  return &t.listCells.back();
}

void listCellsAt(ui::PrintSurface& page, const std::array<QString, kListCellColumns>& row, double y, bool withNames) {
  if (withNames)
    for (const ListColumn& c : kNames) put(page, c.x, y, row[at(c.listColumn)], kList8);
  for (const ListColumn& c : kFigures) putRight(page, c.x, y, row[at(c.listColumn)], kList8, kListCharWidth);
}

// The column rules: x 180, then 380 to 1580 every 100.
void columnRules(ui::PrintSurface& page, double bottom) {
  page.line(180, 95, 180, bottom, kThin);
  for (int x = 380; x <= 1580; x += 100) page.line(x, 95, x, bottom, kThin);
}

// The rules and the frame of a page whose last row stands at position k.
void closeListPage(ui::PrintSurface& page, int k) {
  const double bottom = 155 + 30 * k;
  page.line(25, 125, 1580, 125, kHeavy);
  page.line(25, 95, 1580, 95, kHeavy);
  page.line(25, bottom, 1580, bottom, kHeavy);
  page.line(25, 95, 25, bottom, kHeavy);
  page.line(1580, 95, 1580, bottom, kHeavy);
  columnRules(page, bottom);
}

}  // namespace

int salaryListRowCount(const PayrollTable& table) {
  const int rows = static_cast<int>(table.listCells.size());
  return totalRowOf(table) ? rows - 1 : rows;
}

int salaryListPageCount(const PayrollTable& table) {
  const int rows = salaryListRowCount(table);
  return rows == 0 ? 1 : (rows + kSalaryListRowsPerPage - 1) / kSalaryListRowsPerPage;
}

QString salaryListTitle(const PayrollTable& table, int page) {
  return payrollCaption(table.deptName, table.workYear, table.workMonth, table.closingDay) +
         QStringLiteral("の給料一覧") + signedText(page) + QStringLiteral("/") + signedText(salaryListPageCount(table));
}

void drawSalaryList(ui::PrintSurface& page, const PayrollTable& table) {
  page.setPageOrigin(0, 0);
  page.setPageUnits(1630, 1000);
  int pageNumber = 0;
  auto heading = [&] {
    ++pageNumber;
    page.text(200, 50, salaryListTitle(table, pageNumber), kList12);
    for (const Heading& h : kHeadings) page.text(h.x, 100, QString::fromUtf8(h.text), kList8);
  };

  heading();
  int k = -1;
  const int rows = salaryListRowCount(table);
  for (int r = 0; r < rows; ++r) {
    ++k;
    if (k == kSalaryListRowsPerPage) {
      closeListPage(page, kSalaryListRowsPerPage - 1);
      page.newPage();
      heading();
      k = 0;
    }
    listCellsAt(page, table.listCells[at(r)], 130 + 30 * k, true);
    page.line(25, 155 + 30 * k, 1580, 155 + 30 * k, kThin);
  }
  closeListPage(page, k);

  // The 合計 line, always on the last page below its last row.
  const double y = 160 + 30 * k;
  const double bottom = 185 + 30 * k;
  page.text(40, y, QStringLiteral("合計"), kList8);
  if (const auto* total = totalRowOf(table)) listCellsAt(page, *total, y, false);
  page.line(25, bottom, 1580, bottom, kHeavy);
  page.line(25, 95, 25, bottom, kHeavy);
  page.line(1580, 95, 1580, bottom, kHeavy);
  columnRules(page, bottom);
}

bool printSalaryList(ui::Dialogs& dialogs, ui::Printer& printer, const PayrollTable& table) {
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, kSalaryListDocument,
      [&](ui::PrintSurface& page) { drawSalaryList(page, table); }, /*remindOrientation=*/false);
}

}  // namespace kotori::pay
