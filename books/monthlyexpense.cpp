/*
 * Turns a year, month and closing day into day ranges, has the voucher scan of the period summary
 * run over them, and sets the result out as grid cells, printed pages and CSV text. Both forms of
 * summarizeClosingMonth end in a MonthlyExpense, and the grids, the print and the CSV file are all
 * made from that one value, so they agree on rows and totals. ClosingDayBox stands apart from this
 * path: it keeps the typed text and the closing day as two values that may differ.
 */
#include "books/monthlyexpense.h"

#include "books/cashbook.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/payperiod.h"
#include "ui/exportflow.h"
#include "ui/printfile.h"
#include "ui/printjob.h"

#include <algorithm>

namespace kotori::books {

namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// A number as the titles write it: one blank in the sign place.
QString signed_(qint64 n) { return n < 0 ? QString::number(n) : QStringLiteral(" %1").arg(n); }

// The tax options stay unset here. The form that reads the files adds them; the form on months in
// memory does not, and so takes the tax stored in each voucher.
SummaryScan monthScan() {
  SummaryScan scan;
  scan.runningAcrossMonths = true;
  scan.maxRows = kMaxMonthlyRows;
  return scan;
}

}  // namespace

int effectiveClosingDay(int closingDay) { return masters::effectiveClosingDay(closingDay); }

std::vector<DayRange> closingMonthRanges(int year, int month, int closingDay) {
  // The cash book's closing-day month, less any days before the calendar's
  // first month.
  std::vector<DayRange> parts = cashBookPeriod(year, month, closingDay).parts;
  // With closing day 20, January 100 would begin on 21 December 99; that range is dropped and 1 to
  // 20 January remains.
  std::erase_if(parts, [](const DayRange& r) { return r.year < kFirstYear; });
  return parts;
}

QString closingMonthCaption(int year, int month, int closingDay) {
  const std::vector<DayRange> r = closingMonthRanges(year, month, closingDay);
  if (r.empty()) return {};
  const QString m = QStringLiteral("月"), d = QStringLiteral("日");
  return signed_(r.front().month) + m + signed_(r.front().first) + QStringLiteral("日～") + signed_(r.back().month) + m +
         signed_(r.back().last) + d;
}

void stepMonth(int& year, int& month, int delta) {
  const masters::YearMonth from{std::clamp(year, kFirstYear, kLastYear), std::clamp(month, 1, 12)};
  masters::YearMonth to = masters::stepMonth(from, delta);
  // A step back from January 100 lands in December 99 and is put back. The month is reset with the
  // year, since the year alone would give December 100, a jump forward.
  if (to.year < kFirstYear) to = {kFirstYear, 1};
  if (to.year > kLastYear) to = {kLastYear, 12};
  year = to.year;
  month = to.month;
}

MonthlyExpense summarizeClosingMonth(const files::SharedState& shared, int store, int year, int month,
                                     int closingDay, const SummaryFilters& filters) {
  MonthlyExpense m;
  m.year = year;
  m.month = month;
  m.closingDay = effectiveClosingDay(closingDay);
  SummaryScan scan = monthScan();
  // With the options set, the scan works out the tax from the rate in force on each voucher's day.
  // The scan only borrows the pointer, so shared must outlive the call.
  scan.taxOptions = &shared.options;
  m.summary = summarizeMonthFiles(shared, store, closingMonthRanges(year, month, closingDay), filters, scan);
  return m;
}

MonthlyExpense summarizeClosingMonth(int year, int month, int closingDay, const std::vector<files::VoucherMonth>& data,
                                     const PartySources& sources, const SummaryFilters& filters) {
  MonthlyExpense m;
  m.year = year;
  m.month = month;
  m.closingDay = effectiveClosingDay(closingDay);
  // No file is read on this path, so damagedFiles stays empty and the print and the CSV file are
  // not refused.
  m.summary = summarizeMonths(closingMonthRanges(year, month, closingDay), data, sources, filters, monthScan());
  return m;
}

QString monthlyDateText(const SummaryDate& date) { return signed_(date.month) + QLatin1Char('/') + signed_(date.day); }

QStringList monthlyRowCells(const SummaryRow& row, FigureUse use) {
  return summaryRowCells(row, monthlyDateText(row.date), use);
}

std::vector<QStringList> monthlyGridRows(const MonthlyExpense& m, FigureUse use) {
  std::vector<QStringList> out;
  out.reserve(m.summary.rows.size() + 1);
  out.push_back({QStringLiteral("日付"), QStringLiteral("税抜き額"), QStringLiteral("税抜き額計"),
                 QStringLiteral("消費税"), QStringLiteral("消費税累計"), QStringLiteral("金額"),
                 QStringLiteral("金額計"), QStringLiteral("どこから"), QStringLiteral("どこへ")});
  for (const SummaryRow& row : m.summary.rows) out.push_back(monthlyRowCells(row, use));
  return out;
}

void fillMonthlyGrids(const MonthlyExpense& m, ui::GridModel& list, ui::GridModel& totals) {
  fillSummaryGrid(list, monthlyGridRows(m));
  fillSummaryGrid(totals, summaryTotalRows(m.summary));
}

QString monthlyPrintTitle(const MonthlyExpense& m) {
  const SummaryFilters& f = m.summary.filters;
  return signed_(m.year) + QStringLiteral("年") + signed_(m.month) + QStringLiteral("月　種別") + f.ioKindText +
         QStringLiteral("；") + f.fromText + QStringLiteral("から") + f.toText + QStringLiteral("へ") + f.titleText +
         QStringLiteral("の") + f.subAccountText;
}

void drawMonthlyPages(ui::PrintSurface& surface, const MonthlyExpense& m) {
  SummaryPageStyle style;
  style.title = monthlyPrintTitle(m);
  style.left = 80;
  style.dateX = 110;
  // Once rowCells is set, the page drawing takes the whole row from it, date included, and does
  // not ask for a dateText.
  style.rowCells = [](const SummaryRow& row) { return monthlyRowCells(row); };
  drawSummaryPages(surface, m.summary, style);
}

bool printMonthlyExpense(ui::Dialogs& dialogs, ui::Printer& printer, const MonthlyExpense& m) {
  // The totals cover only what could be read, so the refusal comes before the printer is given a
  // title or a job.
  if (!m.summary.damagedFiles.isEmpty()) {
    dialogs.message(damagedBookMessage(monthlytexts::kCaption, BookOutput::Print, m.summary.damagedFiles), {},
                    ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    return false;
  }
  printer.setFileTitle(ui::monthFileTitle(monthlytexts::kCaption, m.year, m.month));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, monthlytexts::kCaption,
      [&](ui::PrintSurface& s) { drawMonthlyPages(s, m); }, false);
}

QString monthlyCsvText(const MonthlyExpense& m) {
  const QString title = signed_(m.year) + QStringLiteral("年") + signed_(m.month) + QStringLiteral("月　月間集計表");
  return summaryCsvText(title, monthlyGridRows(m, FigureUse::File), summaryTotalRows(m.summary, FigureUse::File));
}

bool exportMonthlyCsv(ui::Dialogs& dialogs, const QString& startFolder, const MonthlyExpense& m) {
  if (!m.summary.damagedFiles.isEmpty()) {
    dialogs.message(damagedBookMessage(monthlytexts::kCaption, BookOutput::Csv, m.summary.damagedFiles), {},
                    ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    return false;
  }
  return ui::exportCsv(dialogs, startFolder, monthlyCsvText(m));
}

void ClosingDayBox::typed(const QString& text) {
  text_ = typedNumberText(text);
  const double v = leadingNumber(text_);
  if (v < 0) text_ = QStringLiteral("0");
  if (v > 31) text_ = QStringLiteral("31");
  // The value is clamped before the cast, so a huge number cannot overflow the int. A fraction
  // goes to the even neighbour at the half: 2.5 gives day 2, 3.5 gives day 4, and 0.5 gives 0,
  // which becomes 31.
  spinnerTo(int(roundHalfEven(std::clamp(v, 0.0, 31.0))), true);
}

// Only the sign of delta counts, so a larger delta still moves one day.
void ClosingDayBox::stepped(int delta) { spinnerTo(spinner_ + (delta > 0 ? 1 : delta < 0 ? -1 : 0), false); }

void ClosingDayBox::spinnerTo(int value, bool typing) {
  // The spinner runs from 0 to 32; its two ends stand for 31 and 1.
  if (value <= 0) value = 31;
  if (value >= 32) value = 1;
  spinner_ = value;
  // Only a step rewrites the text. After typing 0 the box still shows "0" while the closing day is
  // 31; the next step up gives day 1 and shows "1".
  if (!typing) text_ = QString::number(value);
}

}  // namespace kotori::books
