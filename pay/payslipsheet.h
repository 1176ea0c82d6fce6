#pragma once
// The pay slip page (給料明細), drawn once for every print that carries it:
// the payroll list's batch of slips, the timecard window's slip and the slip
// half of the timecard window's combined landscape page, and the same two
// prints of the second timecard form (one line of band names, no overtime,
// 12 pt).
//
// A caller turns what it has (a row of the payroll list's slip texts, the
// timecard window's shown pay) into one PaySlipSheet of finished texts; the
// builder places them, with the captions and rules, in the slip's own
// coordinates: x from 70 to 1070 and y from 0 to 2000. The portrait prints
// draw on a surface that addresses the page that way; the combined page
// draws on its 1700 × 2000 page, every text moved by x + 630 and y − 5 and
// every rule by x + 630, with the few cells and captions that page lays out
// its own way (PaySlipStyle::Combined).
#include "ui/print.h"

#include <QString>

#include <array>
#include <vector>

namespace kotori::pay {

// The figure cells of a slip, in printing order.
enum SlipCell : int {
  SlipBandHours = 0,        // 0..4, hours worked per band
  SlipTotalHours = 5,       // 合計時間
  SlipHolidayHours = 6,     // 休日手当て分
  SlipSaturdayHours = 7,    // 土曜手当て分
  SlipOvertimeHours = 8,    // 残業対象
  SlipBandPay = 9,          // 9..13, pay per band
  SlipPremiumPay = 14,      // 休日手当て: the holiday premium with the Saturday premium
  SlipOvertimePay = 15,     // 残業手当て
  SlipBaseWage = 16,        // 合計
  SlipTransport = 17,       // 交通費
  SlipAllowances = 18,      // 18..20, the three allowances
  SlipAllowanceTotal = 21,  // 手当て合計
  SlipGrossPay = 22,        // 支給額合計
  SlipInsurance = 23,       // 23..26
  SlipInsuranceTotal = 27,  // 保険等合計
  SlipTaxable = 28,         // 課税対象額
  SlipIncomeTax = 29,       // 所得税
  SlipDeductions = 30,      // 30..33
  SlipDeductionTotal = 34,  // 控除額合計
  SlipNetPay = 35,          // 差し引き支給額
  kSlipCells = 36
};

// Everything a slip prints, as finished texts. Hours carry their unit
// ("8:5時間", "8時間30分"); money is the money text ("¥16,000", "¥"). An
// empty text prints nothing.
struct PaySlipSheet {
  QString heading;  // the title line at (200, 100)
  std::array<QString, 5> bandNames;
  // The department's pay-item names: 0..2 the allowances, 3..6 the
  // deductions, 7..10 the insurance items.
  std::array<QString, 11> payItemNames;
  QString daysText;  // the days worked with "日"
  QString wageText;
  std::array<QString, kSlipCells> figures;
};

// The premium column holds the holiday premium with the Saturday premium.
// Every slip says so in the heading of its pay block ("給与 （休日手当てには
// 休日手当てと土曜手当てを含みます)"), the landscape halves too; the timecard
// CSVs, which have no such heading, caption the cell with both names.
inline const QString kPremiumsCaption = QStringLiteral("休日・土曜手当");

// The face of the payroll list's slips.
inline const QString kSlipFace = QStringLiteral("ＭＳ ゴシック");

// How a print lays the slip out where the prints differ.
enum class PaySlipStyle {
  Timecard,     // the timecard window's portrait slip: the printer's face at 9 pt
  PayrollList,  // the payroll list's slips: ＭＳ ゴシック, long band names of the pay block at 8 pt,
                // its own x for the hours
  Combined,     // the right half of the combined landscape page
  // The second timecard form's portrait slip: 12 pt, the band names on one
  // line, no overtime row, the frame down to 1090 with sixteen row rules,
  // money right-aligned at 10 units a character.
  SecondTimecard,
  // Its right half of the landscape page: the same slip moved by x + 630
  // and y − 5, money at 12 units a character, no Saturday hours.
  SecondTimecardCombined
};

// One placed figure: its text and where it starts; a right-aligned amount
// also where its cell ends and the rule its cell starts at (0 where no rule
// stands close enough to matter); a left-aligned figure (a time, 課税対象額,
// 所得税) where its cell's room ends: the rule, the frame or the next caption.
struct SlipFigure {
  double x = 0;
  double y = 0;
  QString text;
  double right = 0;
  double leftRule = 0;
  double end = 0;
};

// The figures where the style prints them, in printing order, in the
// coordinates of the surface the style draws on: money right-aligned on its
// edge R at x = R − k × characters (k = 7.5, on the combined page 9; 10 and
// 12 on the second timecard form's two slips), except
// 課税対象額 and 所得税, which start at a fixed x. A cell the style does not
// print (the Saturday and overtime cells of the combined page) has an empty
// text. An amount too long for its cell at that budget keeps its right edge
// and is set smaller when drawn, so it starts after its cell's rule; a
// left-aligned figure too long for its cell keeps its start and is set
// smaller to end within it. Both are measured as printed, leading blank and
// unit included.
std::vector<SlipFigure> placedSlipFigures(const PaySlipSheet& sheet, PaySlipStyle style);

// Draws the whole slip: title, captions, the days worked and the wage, the
// figures with the column separators after their rows, the frame and the
// row rules (the combined page prints its first values and figures before
// its title and captions). The surface must address the page as the style
// expects; the builder sets no page units.
void drawPaySlipSheet(ui::PrintSurface& surface, const PaySlipSheet& sheet, PaySlipStyle style);

}  // namespace kotori::pay
