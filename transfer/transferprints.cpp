#include "transfer/transferprints.h"

#include "files/dates.h"
#include "files/vbformat.h"
#include "transfer/transferdate.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <QDate>

#include <array>

namespace kotori::transfer {

namespace {

using ui::Font;
using ui::PrintSurface;

// The face is the printer's own; the system's fonts supply the Japanese
// glyphs.
Font font(double points, bool underline = false) {
  Font f;
  f.pointSize = points;
  f.underline = underline;
  return f;
}

// Numbers joined into a text get the blank a non-negative number is written
// with.
QString numberWithBlank(std::int64_t n) {
  return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// ---- The statement ----------------------------------------------------

constexpr double kStatementWidth = 1000;
constexpr double kStatementHeight = 5000;
constexpr double kLeft = 60;
constexpr double kRight = 980;
constexpr double kSlotHeight = 100;
constexpr double kRuleBelow = 90;     // a row's rule, 90 units under its top
constexpr double kFrameAbove = 10;    // a table's frame starts 10 units above its heading
constexpr double kTotalsBelow = 180;  // the totals row's top under the last row's
constexpr double kGap = 5;            // a text keeps this far from a rule
constexpr int kFirstHeadingSlot = 4;
constexpr int kLaterHeadingSlot = 1;
constexpr int kPageEndSlot = 47;      // a row that would take this slot starts a new page
constexpr double kThinLine = 1;
constexpr double kHeadingLine = 3;
constexpr double kFrameLine = 4;

struct Column {
  const char16_t* heading;
  double headingX;
  double x;            // the cell's left edge, or its right edge when rightAligned
  bool rightAligned;   // a figure
  bool name = false;   // a bank's, a branch's or a person's name
};

const std::array<Column, 10> kColumns{{
    {u"振込銀行", 80, 80, false, true},
    {u"コード", 160, 160, false},
    {u"支店", 240, 240, false, true},
    {u"コード", 320, 320, false},
    {u"預金種目", 400, 400, false},
    {u"口座番号", 480, 480, false},
    {u"口座名義", 560, 560, false, true},
    {u"金額", 680, 760, true},
    {u"相手負担手数料", 775, 860, true},
    {u"振り込み額", 880, 960, true},
}};
constexpr std::array<double, 9> kTableSeparators{150, 230, 310, 390, 470, 550, 670, 770, 870};
constexpr std::array<double, 4> kTotalsSeparators{190, 390, 600, 780};

// The rule on the right of column i, and on its left.
double ruleAfter(size_t i) { return i < kTableSeparators.size() ? kTableSeparators[i] : kRight; }
double ruleBefore(size_t i) { return i == 0 ? kLeft : kTableSeparators[i - 1]; }

// A figure ending on right whose room starts at from.
void rightAligned(PrintSurface& s, double from, double right, double y, const QString& text, const Font& f) {
  if (text.isEmpty()) return;  // a figure of nothing, such as 0 yen
  ui::fitInCell(s, from, right, y, text, f, ui::Align::Right, ui::kBlack, ui::TextKind::Amount);
}

void frame(PrintSurface& s, double top, double bottom, const double* separators, size_t count) {
  s.box(kLeft, top, kRight - kLeft, bottom - top, kFrameLine);
  for (size_t i = 0; i < count; ++i) s.line(separators[i], top, separators[i], bottom, kThinLine);
}

void headingRow(PrintSurface& s, int slot) {
  const double y = kSlotHeight * slot;
  const Font f = font(8);
  for (size_t i = 0; i < kColumns.size(); ++i)
    ui::fittedText(s, kColumns[i].headingX, y, QString::fromUtf16(kColumns[i].heading), f, ruleAfter(i) - kGap);
  s.line(kLeft, y + kRuleBelow, kRight, y + kRuleBelow, kHeadingLine);
}

void statementRow(PrintSurface& s, int slot, const StatementRow& row) {
  const double y = kSlotHeight * slot;
  const Font f = font(8);
  const std::array<const QString*, 10> cells{&row.bankName,      &row.bankCode, &row.branchName, &row.branchCode,
                                             &row.accountType,   &row.accountNumber, &row.holder, &row.netPay,
                                             &row.fee,           &row.amount};
  for (size_t i = 0; i < kColumns.size(); ++i) {
    if (kColumns[i].rightAligned)
      rightAligned(s, ruleBefore(i) + kGap, kColumns[i].x, y, *cells[i], f);
    else
      // A name takes more lines between the rules above and below its row.
      ui::fittedText(s, kColumns[i].x, y, *cells[i], f, ruleAfter(i) - kGap, ui::kBlack,
                     kColumns[i].name ? ui::TextKind::Name : ui::TextKind::Plain,
                     {y - kSlotHeight + kRuleBelow + kGap, y + kRuleBelow - kGap});
  }
  s.line(kLeft, y + kRuleBelow, kRight, y + kRuleBelow, kThinLine);
}

void totalsRow(PrintSurface& s, double y, const TransferRunSummary& run) {
  const Font f = font(8);
  // Each cell holds its caption and, after it, its figure ending on right:
  // a figure that would reach the caption is set smaller.
  auto cell = [&](double x, const QString& caption, double right, const QString& figure) {
    s.text(x, y, caption, f);
    rightAligned(s, x + s.textWidth(caption, f) + kGap, right, y, figure, f);
  };
  cell(80, QStringLiteral("振り込み件数"), 180, QString::number(run.transferCount));
  cell(200, QStringLiteral("金額合計"), 380, moneyText(run.netPayTotal));
  cell(400, QStringLiteral("相手負担手数料合計"), 590, moneyText(run.feeTotal));
  cell(610, QStringLiteral("振り込み額合計"), 770, moneyText(run.transferTotal));
  frame(s, y - kFrameAbove, y + kRuleBelow, kTotalsSeparators.data(), kTotalsSeparators.size());
}

// ---- The cover sheet --------------------------------------------------

constexpr double kSheetWidth = 1000;
constexpr double kSheetHeight = 2000;

}  // namespace

QString payMonthText(int workYear, int workMonth) {
  return numberWithBlank(workYear) + QStringLiteral("年") + numberWithBlank(workMonth) + QStringLiteral("月　");
}

QString moneyText(std::int64_t yen) { return yenText(static_cast<qint64>(yen)); }

QString transferKindText(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("給与振込");
    case 2: return QStringLiteral("賞与振込");
    case 3: return QStringLiteral("総合振込");
  }
  return {};
}

QString transferDateText(const TransferDate& date) {
  const QDate d(date.year, date.month, date.day);
  const QString weekday = d.isValid() ? weekdayShort(weekdaySundayZero(d)) : QString();
  return numberWithBlank(date.month) + QStringLiteral("月") + numberWithBlank(date.day) + QStringLiteral("日(") +
         weekday + QLatin1Char(')');
}

void printTransferStatement(PrintSurface& s, const TransferRunSummary& run, int workYear, int workMonth) {
  s.setPageUnits(kStatementWidth, kStatementHeight);
  s.text(300, 150, payMonthText(workYear, workMonth), font(12));
  s.text(400, 250, kStatementTitle, font(14));

  int slot = kFirstHeadingSlot;
  headingRow(s, slot);
  double tableTop = kSlotHeight * slot - kFrameAbove;
  // The last printed row; before any row, the heading row, so that a run
  // without rows closes its table right under the heading.
  double lastY = kSlotHeight * slot;
  for (const StatementRow& row : run.rows) {
    if (++slot == kPageEndSlot) {
      frame(s, tableTop, lastY + kRuleBelow, kTableSeparators.data(), kTableSeparators.size());
      s.newPage();
      slot = kLaterHeadingSlot;
      headingRow(s, slot);
      tableTop = kSlotHeight * slot - kFrameAbove;
      ++slot;
    }
    statementRow(s, slot, row);
    lastY = kSlotHeight * slot;
  }
  frame(s, tableTop, lastY + kRuleBelow, kTableSeparators.data(), kTableSeparators.size());
  totalsRow(s, lastY + kTotalsBelow, run);
}

bool printTransferStatement(ui::Dialogs& dialogs, ui::Printer& printer, const TransferRunSummary& run,
                            int workYear, int workMonth) {
  printer.setFileTitle(ui::monthFileTitle(kStatementTitle, workYear, workMonth));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Portrait, kStatementTitle,
      [&](PrintSurface& s) { printTransferStatement(s, run, workYear, workMonth); }, false);
}

void printCoverSheet(PrintSurface& s, const files::DeptRecord& dept, const TransferRunSummary& run, int workYear,
                     int workMonth) {
  TransferDate date = run.date;
  if (date.year == 0) date.year = transferYear(workYear, workMonth, date.month, date.day);

  s.setPageUnits(kSheetWidth, kSheetHeight);
  s.text(300, 150, kCoverSheetTitle, font(14, true));
  const Font f = font(12);
  s.text(800, 200, payMonthText(workYear, workMonth), f);
  s.text(150, 250, dept.bankName + dept.branchName + QStringLiteral(" 御中"), f);
  s.text(600, 350, QStringLiteral("委託者名(委託者コード)"), f);
  s.text(600, 450, dept.consignorName + QLatin1Char('(') + dept.consignorCode + QLatin1Char(')'), f);
  s.text(300, 600, QStringLiteral("下記により振込、振替を依頼します。"), f);
  s.text(480, 700, QStringLiteral("記"), f);
  s.text(200, 800, QStringLiteral("種類"), f);
  const QString kind = transferKindText(dept.transferKind);
  if (!kind.isEmpty()) s.text(400, 800, kind, f);
  s.text(200, 900, QStringLiteral("引落日"), f);
  s.text(400, 900, transferDateText(date), f);
  s.text(200, 1000, QStringLiteral("依頼総額"), f);
  s.text(500, 1000, numberWithBlank(run.transferCount) + QStringLiteral("件"), f);
  if (const QString total = moneyText(run.transferTotal); !total.isEmpty()) s.text(600, 1000, total, f);
}

bool printCoverSheet(ui::Dialogs& dialogs, ui::Printer& printer, const files::DeptRecord& dept,
                     const TransferRunSummary& run, int workYear, int workMonth) {
  printer.setFileTitle(ui::monthFileTitle(kCoverSheetTitle, workYear, workMonth));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Portrait, kCoverSheetTitle,
      [&](PrintSurface& s) { printCoverSheet(s, dept, run, workYear, workMonth); }, false);
}

}  // namespace kotori::transfer
