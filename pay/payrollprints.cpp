#include "pay/payrollprints.h"

#include "files/vbformat.h"
#include "pay/paytexts.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kotori::pay {

namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Text placed by its top-left corner; an empty text prints nothing.
// A text from x, set smaller where it would reach the rule at rule (a name
// on more lines in its row of 30 units, from 5 above y).
void put(ui::PrintSurface& page, double x, double rule, double y, const QString& text, const ui::Font& font,
         ui::TextKind kind = ui::TextKind::Plain) {
  if (!text.isEmpty()) ui::fittedText(page, x, y, text, font, rule - 5, ui::kBlack, kind, {y - 3, y + 23});
}

// A figure ending on right in its column of 100 units, set smaller where it
// would reach the rule on its left.
void putRight(ui::PrintSurface& page, double right, double y, const QString& text, const ui::Font& font) {
  ui::fitInCell(page, right - 80, right, y, text, font, ui::Align::Right, ui::kBlack, ui::TextKind::Amount);
}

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

QString slipHeading(const PayrollTable& table, const PayrollRow& row) {
  QString text = QStringLiteral("社員コード; ") + row.number + QStringLiteral("   ") + row.name +
                 QStringLiteral(" さんの給料明細： ") +
                 payrollPeriodText(table.workYear, table.workMonth, table.closingDay) + QStringLiteral("分");
  if (table.closingDay != 31) text += QStringLiteral("  ") + row.wageSetting;
  return text;
}

PaySlipSheet payslipSheetOf(const PayrollTable& table, const PayrollRow& row) {
  const PayrollFigures& p = row.figures;
  // Money shows where it is above 0; the allowances show whatever their sign.
  auto money = [](std::int64_t yen) { return yen > 0 ? moneyText(yen) : QString(); };
  auto time = [](float days) { return slipTimeText(singleText(days)); };
  PaySlipSheet sheet;
  sheet.heading = slipHeading(table, row);
  std::copy_n(table.bandNames.begin(), sheet.bandNames.size(), sheet.bandNames.begin());
  std::copy_n(table.payItemNames.begin(), sheet.payItemNames.size(), sheet.payItemNames.begin());
  sheet.daysText = QString::number(p.daysWorked) + QStringLiteral("日");
  sheet.wageText = row.wageSetting;
  auto& f = sheet.figures;
  for (int b = 0; b < 5; ++b) f[at(SlipBandHours + b)] = time(p.slipDays.bands[at(b)]);
  f[SlipTotalHours] = time(p.slipDays.work);
  f[SlipHolidayHours] = time(p.slipDays.holiday);
  f[SlipSaturdayHours] = time(p.slipDays.saturday);
  f[SlipOvertimeHours] = time(p.slipDays.overtime);
  for (int b = 0; b < 5; ++b) f[at(SlipBandPay + b)] = money(p.bandPay[at(b)]);
  // A confirmed record's premium is the plain text of the Single it adds up to.
  f[SlipPremiumPay] = p.recordedPremium ? singleText(*p.recordedPremium) : money(p.holidayPay + p.saturdayPay);
  f[SlipOvertimePay] = money(p.overtimePay);
  f[SlipBaseWage] = money(p.wageTotal);
  f[SlipTransport] = money(p.transport);
  for (int i = 0; i < 3; ++i) f[at(SlipAllowances + i)] = moneyText(p.allowances[at(i)]);
  f[SlipAllowanceTotal] = money(p.allowanceTotal);
  f[SlipGrossPay] = money(p.grossPay);
  for (int i = 0; i < 4; ++i) f[at(SlipInsurance + i)] = money(p.insurance[at(i)]);
  f[SlipInsuranceTotal] = money(p.insuranceTotal);
  f[SlipTaxable] = money(p.taxableAmount);
  if (p.incomeTax && p.taxListed) f[SlipIncomeTax] = money(*p.incomeTax);
  for (int i = 0; i < 4; ++i) f[at(SlipDeductions + i)] = money(p.deductions[at(i)]);
  f[SlipDeductionTotal] = money(p.deductionTotal);
  // A negative net pay is on the slip too, as the list shows it.
  if (p.incomeTax && p.netPay) f[SlipNetPay] = moneyText(*p.netPay);
  return sheet;
}

void drawPayslip(ui::PrintSurface& page, const PayrollTable& table, const PayrollRow& row) {
  drawPaySlipSheet(page, payslipSheetOf(table, row), PaySlipStyle::PayrollList);
}

bool drawPayslips(ui::PrintSurface& page, const PayrollTable& table, const std::function<bool()>& stop) {
  const std::vector<const PayrollRow*> slips = payslipRowsOf(table);
  if (slips.empty()) return false;
  page.setPageOrigin(70, 0);
  page.setPageUnits(1000, 2000);
  for (std::size_t r = 0; r < slips.size(); ++r) {
    if (r > 0) page.newPage();
    drawPayslip(page, table, *slips[r]);
    if (stop && stop()) break;
  }
  return true;
}

QString unprintedSlipsMessage(const PayrollTable& table) {
  QStringList lines{ui::kPrinterFailure, QString(), QStringLiteral("次の給料明細は印刷されていません。")};
  // Three slips a line, so that a long list stays on the screen.
  QStringList line;
  for (const PayrollRow* row : payslipRowsOf(table)) {
    line << (row->number.trimmed() + QLatin1Char(' ') + row->name.trimmed()).trimmed();
    if (line.size() == 3) {
      lines << line.join(QStringLiteral("　"));
      line.clear();
    }
  }
  if (!line.isEmpty()) lines << line.join(QStringLiteral("　"));
  return lines.join(QLatin1Char('\n'));
}

bool printPayslips(ui::Dialogs& dialogs, ui::Printer& printer, const PayrollTable& table) {
  // The batch stops at the first printer failure; the frame then drops the
  // document and shows the one message that names its slips. A list of no one prints nothing and
  // says so before the printer dialog, so no file is chosen, replaced or
  // written.
  if (payslipRowsOf(table).empty()) {
    dialogs.message(kNoSlipsToPrint);
    return false;
  }
  printer.setFileTitle(ui::monthFileTitle(kSlipsDocument, table.workYear, table.workMonth));
  return ui::runPrintJobIfAny(
      dialogs, printer, ui::Orientation::Portrait, kSlipsDocument,
      [&](ui::PrintSurface& page) { return drawPayslips(page, table, [&] { return printer.failed(); }); },
      /*remindOrientation=*/false, unprintedSlipsMessage(table));
}

// ---- the salary list

namespace {

const ui::Font kList12{QString(), 12};
const ui::Font kList8{QString(), 8};
constexpr double kHeavy = 4;
constexpr double kThin = 1;

struct PrintColumn {
  int listColumn;
  double x;  // left edge, or right edge when right-aligned
  bool right;
  double rule = 0;  // a left-aligned text's rule on its right
  ui::TextKind kind = ui::TextKind::Plain;
};
// The figures of a list row and of the 合計 line.
constexpr PrintColumn kFigures[] = {
    {ListDaysWorked, 565, true},      {ListWorkTime, 665, true},  {ListOutingTime, 765, true},
    {ListBaseWage, 865, true},        {ListAllowanceTotal, 965, true}, {ListGrossPay, 1065, true},
    {ListInsuranceTotal, 1165, true}, {ListTaxable, 1265, true},  {ListIncomeTax, 1365, true},
    {ListDeductionTotal, 1465, true}, {ListNetPay, 1565, true}};
// The texts that only a list row prints.
constexpr PrintColumn kNames[] = {
    {ListName, 30, false, 180, ui::TextKind::Name},
    {ListWageSetting, 230, false, 380, ui::TextKind::Amount},
    {ListForm, 384, false, 480}};

struct Heading {
  const char* text;
  double x;
};
constexpr Heading kHeadings[] = {{"名前", 40},       {"従業形態", 390},   {"出勤日数", 490}, {"労働時間", 590},
                                 {"外出時間", 690},   {"基本給", 790},     {"手当て合計", 890}, {"支給額計", 990},
                                 {"保険等合計", 1090}, {"課税対象", 1190},  {"所得税", 1290},  {"控除額合計", 1390},
                                 {"差引支給額", 1490}};

// "※" stands just after the name's rule, in the room before the wage
// setting, so that the name keeps its whole cell.
constexpr double kExceptionMarkX = 184;

// Draws a row; true when it carries "※" (a row with days whose stamps do
// not pair).
bool listCellsAt(ui::PrintSurface& page, const PayrollRow& row, double y, bool withNames) {
  const std::array<QString, kListCellColumns> cells = payrollListCells(row);
  const bool marked = withNames && !cells[ListStampExceptions].isEmpty();
  if (withNames)
    for (const PrintColumn& c : kNames) put(page, c.x, c.rule, y, cells[at(c.listColumn)], kList8, c.kind);
  if (marked) page.text(kExceptionMarkX, y, QStringLiteral("※"), kList8, kMissingStampPrintInk);
  for (const PrintColumn& c : kFigures) putRight(page, c.x, y, cells[at(c.listColumn)], kList8);
  return marked;
}

// Under the frame of a page that carries "※": what it means.
void markNote(ui::PrintSurface& page, double frameBottom) {
  drawMissingStampNote(page, 40, frameBottom + 5, kList8, 1580);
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
  const int rows = static_cast<int>(table.rows.size());
  return payrollTotalRow(table) ? rows - 1 : rows;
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
    // The title holds the store name: it ends within the page, never cut.
    ui::fittedText(page, 200, 50, salaryListTitle(table, pageNumber), kList12, 1630, ui::kBlack, ui::TextKind::Name);
    for (const Heading& h : kHeadings) page.text(h.x, 100, QString::fromUtf8(h.text), kList8);
  };

  heading();
  int k = -1;
  bool marked = false;  // the page carries "※"
  const int rows = salaryListRowCount(table);
  for (int r = 0; r < rows; ++r) {
    ++k;
    if (k == kSalaryListRowsPerPage) {
      closeListPage(page, kSalaryListRowsPerPage - 1);
      if (marked) markNote(page, 155 + 30 * (kSalaryListRowsPerPage - 1));
      marked = false;
      page.newPage();
      heading();
      k = 0;
    }
    marked = listCellsAt(page, table.rows[at(r)], 130 + 30 * k, true) || marked;
    page.line(25, 155 + 30 * k, 1580, 155 + 30 * k, kThin);
  }
  closeListPage(page, k);

  // The 合計 line, always on the last page below its last row.
  const double y = 160 + 30 * k;
  const double bottom = 185 + 30 * k;
  page.text(40, y, QStringLiteral("合計"), kList8);
  if (const PayrollRow* total = payrollTotalRow(table)) listCellsAt(page, *total, y, false);
  page.line(25, bottom, 1580, bottom, kHeavy);
  page.line(25, 95, 25, bottom, kHeavy);
  page.line(1580, 95, 1580, bottom, kHeavy);
  columnRules(page, bottom);
  if (marked) markNote(page, bottom);
}

bool printSalaryList(ui::Dialogs& dialogs, ui::Printer& printer, const PayrollTable& table) {
  printer.setFileTitle(ui::monthFileTitle(kSalaryListDocument, table.workYear, table.workMonth));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, kSalaryListDocument,
      [&](ui::PrintSurface& page) { drawSalaryList(page, table); }, /*remindOrientation=*/false);
}

}  // namespace kotori::pay
