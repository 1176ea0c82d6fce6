#include "pay/payslipsheet.h"

#include "ui/printfit.h"

#include <algorithm>

namespace kotori::pay {

namespace {

// The heading of the pay block, on every slip: its premium column holds the
// holiday premium with the Saturday premium, which has no column of its own.
const QString kPayHeading = QStringLiteral("給与 （休日手当てには休日手当てと土曜手当てを含みます)");

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The captions before the gross and the net pay, at x 700 on their rows: no
// rule stands between them and their figures.
const QString kGrossPayCaption = QStringLiteral("支給額合計");
const QString kNetPayCaption = QStringLiteral("差し引き支給額");
constexpr double kPayTotalCaptionX = 700;

// The slip's right edge in its own coordinates (x runs from 70 to 1070).
constexpr double kSlipRight = 1070;
// The frame's right side.
constexpr double kFrameRight = 1020;

// Where the style puts the slip's own coordinates on its surface: texts by
// (dx, dy), rules and the frame by dx alone.
struct Shift {
  double dx = 0;
  double dy = 0;
};

bool isSecondForm(PaySlipStyle style) {
  return style == PaySlipStyle::SecondTimecard || style == PaySlipStyle::SecondTimecardCombined;
}

bool isLandscapeHalf(PaySlipStyle style) {
  return style == PaySlipStyle::Combined || style == PaySlipStyle::SecondTimecardCombined;
}

Shift shiftOf(PaySlipStyle style) { return isLandscapeHalf(style) ? Shift{630, -5} : Shift{}; }

double moneyCharWidth(PaySlipStyle style) {
  switch (style) {
    case PaySlipStyle::Combined: return 9;
    case PaySlipStyle::SecondTimecard: return 10;
    case PaySlipStyle::SecondTimecardCombined: return 12;
    default: return 7.5;
  }
}

QString faceOf(PaySlipStyle style) {
  return style == PaySlipStyle::PayrollList ? kSlipFace : QString();
}

double pointSizeOf(PaySlipStyle style) { return isSecondForm(style) ? 12 : 9; }

// A band name on two caption lines of `width` characters each.
QString nameLine(const QString& name, int line, int width) { return name.mid(line * width, width); }

// One figure cell: where it stands in the slip's coordinates and whether it
// is right-aligned on x.
struct CellPlace {
  double x = 0;
  double y = 0;
  bool right = false;
  bool printed = true;
  double leftRule = 0;  // the rule a right-aligned cell starts at, 0 for none
  double end = 0;       // where a left-aligned cell's room ends: its rule, the frame or the next caption
};

// The second timecard form's slip: one row of band names, so every row
// from the hours on stands 50 units higher than on the timecard's slip and
// the pay block another 50; no overtime; its landscape half has no Saturday
// hours.
CellPlace secondFormCellPlace(int cell, bool landscape) {
  // A figure starting at x in a cell whose room ends at end.
  auto left = [](double x, double y, double end) { return CellPlace{x, y, false, true, 0, end}; };
  // A figure right-aligned on r in the cell whose rule stands at from.
  auto right = [](double r, double y, double from) { return CellPlace{r, y, true, true, from}; };
  const CellPlace none{0, 0, false, false};

  if (cell < SlipTotalHours) return left(130 + 140 * cell, 400, 260 + 140 * cell);
  if (cell >= SlipBandPay && cell < SlipPremiumPay) {
    const int k = cell - SlipBandPay;
    return right(235 + 120 * k, 600, 120 + 120 * k);
  }
  if (cell >= SlipAllowances && cell < SlipAllowanceTotal) {
    const int k = cell - SlipAllowances;
    return right(475 + 180 * k, 700, 300 + 180 * k);
  }
  if (cell >= SlipInsurance && cell < SlipInsuranceTotal) {
    const int k = cell - SlipInsurance;
    return right(295 + 180 * k, 850, 120 + 180 * k);
  }
  if (cell >= SlipDeductions && cell < SlipDeductionTotal) {
    const int k = cell - SlipDeductions;
    return right(295 + 180 * k, 1000, 120 + 180 * k);
  }
  switch (cell) {
    case SlipTotalHours: return left(830, 400, kFrameRight);
    case SlipHolidayHours: return left(400, 450, landscape ? kFrameRight : 560);  // before "土曜手当て分時間"
    case SlipSaturdayHours: return landscape ? none : left(850, 450, kFrameRight);
    case SlipPremiumPay: return right(835, 600, 720);
    case SlipBaseWage: return right(1010, 600, 840);
    case SlipTransport: return right(295, 700, 120);
    case SlipAllowanceTotal: return right(1010, 700, 840);
    case SlipGrossPay: return right(1010, 750, 840);
    case SlipInsuranceTotal: return right(1010, 850, 840);
    case SlipTaxable: return left(400, 900, 560);  // before "所得税"
    case SlipIncomeTax: return left(700, 900, kFrameRight);
    case SlipDeductionTotal: return right(1010, 1000, 840);
    case SlipNetPay: return right(1010, 1050, 840);
    default: return none;  // the overtime cells
  }
}

CellPlace cellPlace(int cell, PaySlipStyle style) {
  if (isSecondForm(style)) return secondFormCellPlace(cell, style == PaySlipStyle::SecondTimecardCombined);
  const bool payroll = style == PaySlipStyle::PayrollList;
  const bool combined = style == PaySlipStyle::Combined;
  auto left = [](double x, double y, double end) { return CellPlace{x, y, false, true, 0, end}; };
  auto right = [](double r, double y, double from) { return CellPlace{r, y, true, true, from}; };
  const CellPlace none{0, 0, false, false};

  if (cell < SlipTotalHours) return left((payroll ? 150 : 130) + 140 * cell, 450, 260 + 140 * cell);
  // The pay row: columns of 110 from 120 (the combined page's of 120).
  const double payColumn = combined ? 120 : 110;
  if (cell >= SlipBandPay && cell < SlipPremiumPay) {
    const int k = cell - SlipBandPay;
    return right((combined ? 235 : 225) + payColumn * k, 700, 120 + payColumn * k);
  }
  if (cell >= SlipAllowances && cell < SlipAllowanceTotal) {
    const int k = cell - SlipAllowances;
    return right(475 + 180 * k, 800, 300 + 180 * k);
  }
  if (cell >= SlipInsurance && cell < SlipInsuranceTotal) {
    const int k = cell - SlipInsurance;
    return right(295 + 180 * k, 950, 120 + 180 * k);
  }
  if (cell >= SlipDeductions && cell < SlipDeductionTotal) {
    const int k = cell - SlipDeductions;
    return right(295 + 180 * k, 1100, 120 + 180 * k);
  }
  switch (cell) {
    case SlipTotalHours: return left(payroll ? 850 : 830, 450, kFrameRight);
    // The combined page puts the holiday hours on their caption's own row,
    // after "休日手当て分時間"; the portrait slips' hours of that row end
    // before the next caption.
    case SlipHolidayHours: return combined ? left(400, 500, kFrameRight) : left(payroll ? 250 : 300, 500, 400);
    case SlipSaturdayHours: return combined ? none : left(payroll ? 500 : 550, 500, 650);
    case SlipOvertimeHours: return combined ? none : left(750, 500, kFrameRight);
    case SlipPremiumPay: return right(combined ? 835 : 775, 700, 120 + payColumn * 5);
    case SlipOvertimePay: return combined ? none : right(885, 700, 780);
    case SlipBaseWage: return combined ? right(1010, 700, 840) : right(1015, 700, 890);
    case SlipTransport: return right(295, 800, 120);
    case SlipAllowanceTotal: return right(1010, 800, 840);
    case SlipGrossPay: return right(1010, 850, 840);
    case SlipInsuranceTotal: return right(1010, 950, 840);
    case SlipTaxable: return left(400, 1000, 560);  // before "所得税"
    case SlipIncomeTax: return left(700, 1000, kFrameRight);
    case SlipDeductionTotal: return right(1010, 1100, 840);
    case SlipNetPay: return right(1010, 1150, 840);
    default: return none;
  }
}

// The column separators drawn right after a figure cell, in the slip's x.
void columnRulesAfter(ui::PrintSurface& s, int cell, PaySlipStyle style, double dx) {
  auto rule = [&](double x, double top, double bottom) { s.line(x + dx, top, x + dx, bottom); };
  if (isSecondForm(style)) {
    switch (cell) {
      case SlipTotalHours:
        for (int i = 0; i < 5; ++i) rule(260 + 140 * i, 340, 440);
        break;
      case SlipBaseWage:
        for (int i = 0; i < 6; ++i) rule(240 + 120 * i, 540, 640);
        break;
      case SlipAllowanceTotal:
        for (int x : {300, 480, 660}) rule(x, 640, 740);
        break;
      case SlipGrossPay: rule(840, 640, 790); break;  // through the gross pay's row
      case SlipInsuranceTotal:
        for (int x : {300, 480, 660, 840}) rule(x, 790, 890);
        break;
      case SlipDeductionTotal:
        for (int x : {300, 480, 660, 840}) rule(x, 940, 1040);
        break;
      default: break;
    }
    return;
  }
  switch (cell) {
    case SlipTotalHours:
      for (int i = 0; i < 5; ++i) rule(260 + 140 * i, 340, 490);
      break;
    case SlipBaseWage:
      if (style == PaySlipStyle::Combined)
        for (int i = 0; i < 6; ++i) rule(240 + 120 * i, 590, 740);
      else
        for (int i = 0; i < 7; ++i) rule(230 + 110 * i, 590, 740);
      break;
    case SlipAllowanceTotal:
      for (int x : {300, 480, 660, 840}) rule(x, 740, 840);
      break;
    case SlipInsuranceTotal:
      for (int x : {300, 480, 660, 840}) rule(x, 890, 990);
      break;
    case SlipDeductionTotal:
      for (int x : {300, 480, 660, 840}) rule(x, 1040, 1140);
      break;
    default: break;
  }
}

class SheetDrawer {
 public:
  SheetDrawer(ui::PrintSurface& s, const PaySlipSheet& sheet, PaySlipStyle style)
      : s_(s),
        sheet_(sheet),
        style_(style),
        shift_(shiftOf(style)),
        font9_{faceOf(style), pointSizeOf(style)},
        font8_{faceOf(style), 8} {}

  void draw() {
    if (isLandscapeHalf(style_)) {
      firstValues();
      figures();
      heading();
      captions();
    } else {
      heading();
      captions();
      firstValues();
      figures();
    }
    if (isSecondForm(style_))
      secondFormFrame();
    else
      frame();
  }

 private:
  void put(double x, double y, const QString& text, const ui::Font& font) {
    if (!text.isEmpty()) s_.text(x + shift_.dx, y + shift_.dy, text, font);
  }
  void caption(double x, double y, const QString& text) { put(x, y, text, font9_); }

  // The title keeps its place; a long one (a name, a period of two months)
  // is set smaller to end within the slip's right edge and, holding the
  // employee's name, is never cut: too long even at the smallest size, it
  // takes a second line above the frame.
  void heading() {
    if (sheet_.heading.isEmpty()) return;
    ui::fittedText(s_, 200 + shift_.dx, 100 + shift_.dy, sheet_.heading, font9_, kSlipRight + shift_.dx, ui::kBlack,
                   ui::TextKind::Name, {85 + shift_.dy, 230 + shift_.dy});
  }

  void firstValues() {
    caption(300, 250, sheet_.daysText);
    caption(600, 250, sheet_.wageText);
  }

  void captions() {
    if (isSecondForm(style_)) {
      secondFormCaptions();
      return;
    }
    const bool combined = style_ == PaySlipStyle::Combined;
    auto item = [&](int n) { return sheet_.payItemNames[at(n)]; };
    caption(160, 250, QStringLiteral("出勤日数"));
    caption(160, 300, QStringLiteral("労働時間"));
    for (int k = 0; k < 5; ++k)
      for (int line = 0; line < 2; ++line)
        caption(120 + 140 * k, 350 + 50 * line, nameLine(sheet_.bandNames[at(k)], line, 7));
    caption(combined ? 840 : 860, 350, QStringLiteral("合計時間"));
    if (combined) {
      caption(160, 500, QStringLiteral("休日手当て分時間"));
    } else {
      caption(150, 500, QStringLiteral("休日手当て分"));
      caption(400, 500, QStringLiteral("土曜手当て分"));
      caption(650, 500, QStringLiteral("残業対象"));
    }
    caption(160, 550, kPayHeading);
    payBlockBandNames();
    if (combined) {
      caption(730, 550, QStringLiteral("休日手当"));
      caption(850, 550, QStringLiteral("合計"));
    } else {
      caption(675, 600, QStringLiteral("休日手当て"));
      caption(785, 600, QStringLiteral("残業手当て"));
      caption(895, 600, QStringLiteral("合計"));
    }
    caption(160, 750, QStringLiteral("交通費"));
    for (int i = 0; i < 3; ++i) caption(340 + 180 * i, 750, item(i));
    caption(880, 750, QStringLiteral("手当て合計"));
    caption(kPayTotalCaptionX, 850, kGrossPayCaption);
    for (int i = 0; i < 4; ++i) caption(160 + 180 * i, 900, item(7 + i));
    caption(880, 900, QStringLiteral("保険等合計"));
    caption(160, 1000, QStringLiteral("課税対象額"));
    caption(560, 1000, QStringLiteral("所得税"));
    for (int i = 0; i < 4; ++i) caption(160 + 180 * i, 1050, item(3 + i));
    caption(880, 1050, QStringLiteral("控除額合計"));
    caption(kPayTotalCaptionX, 1150, kNetPayCaption);
  }

  // The band names over the pay row: columns 110 wide from 120, each name on
  // two lines of 7 characters; the payroll list moves them 2 units right and
  // prints a name over 6 characters at 8 pt; the combined page has columns
  // 120 wide and lines of 6 characters.
  void payBlockBandNames() {
    for (int k = 0; k < 5; ++k) {
      const QString& name = sheet_.bandNames[at(k)];
      for (int line = 0; line < 2; ++line) {
        switch (style_) {
          case PaySlipStyle::Timecard: caption(120 + 110 * k, 600 + 50 * line, nameLine(name, line, 7)); break;
          case PaySlipStyle::PayrollList:
            put(122 + 110 * k, 600 + 50 * line, nameLine(name, line, 7), name.size() > 6 ? font8_ : font9_);
            break;
          case PaySlipStyle::Combined: caption(120 + 120 * k, 600 + 50 * line, nameLine(name, line, 6)); break;
          default: break;  // the second timecard form's captions are its own
        }
      }
    }
  }

  void figures() {
    const std::vector<SlipFigure> placed = placedSlipFigures(sheet_, style_);
    for (int c = 0; c < kSlipCells; ++c) {
      SlipFigure f = placed[at(c)];
      // The gross and the net pay start after their captions, which at 12
      // points reach past where the cell's room would begin.
      if (c == SlipGrossPay || c == SlipNetPay)
        f.leftRule = std::max(f.leftRule, kPayTotalCaptionX + shift_.dx +
                                              s_.textWidth(c == SlipGrossPay ? kGrossPayCaption : kNetPayCaption, font9_));
      if (!f.text.isEmpty()) figure(f);
      columnRulesAfter(s_, c, style_, shift_.dx);
    }
  }

  // A figure at its place, measured as printed (with its leading blank): an
  // amount that would start on or before its cell's rule keeps its right
  // edge and is set smaller to start after it (a right-aligned cell ends 5
  // units before the next rule); a time that would run past its cell's end
  // keeps its start and is set smaller.
  void figure(const SlipFigure& f) {
    if (f.leftRule > 0)
      ui::fittedCellText(s_, f.x, f.y, f.text, font9_, f.leftRule + kPad, f.right + 5 - kPad, ui::kBlack,
                         ui::TextKind::Amount);
    else if (f.end > 0)
      ui::fittedText(s_, f.x, f.y, f.text, font9_, f.end - kPad, ui::kBlack, ui::TextKind::Amount);
    else
      s_.text(f.x, f.y, f.text, font9_);
  }

  // A caption that starts at x and ends before end, set smaller when longer.
  void fittedCaption(double x, double y, const QString& text, double end) {
    put(x, y, text, ui::fittedFont(s_, text, font9_, end - kPad - x));
  }

  // The gap a text keeps from the rule it would touch.
  static constexpr double kPad = 3;

  // The second timecard form's captions, in the slip's own coordinates; its
  // landscape half moves the band names 20 units left and the first two
  // pay captions 10, drops the Saturday hours and shortens two captions.
  void secondFormCaptions() {
    const bool landscape = style_ == PaySlipStyle::SecondTimecardCombined;
    auto item = [&](int n) { return sheet_.payItemNames[at(n)]; };
    const double namesDx = landscape ? -20 : 0;
    caption(160, 250, QStringLiteral("出勤日数"));
    caption(160, 300, QStringLiteral("労働時間"));
    // Each name and each pay heading (the name with "給与") within its column.
    for (int k = 0; k < 5; ++k) fittedCaption(160 + 140 * k + namesDx, 350, sheet_.bandNames[at(k)], 260 + 140 * k);
    caption(860 + namesDx, 350, QStringLiteral("合計時間"));
    caption(160, 450, QStringLiteral("休日手当て分時間"));
    if (!landscape) caption(560, 450, QStringLiteral("土曜手当て分時間"));
    caption(160, 500, kPayHeading);
    for (int k = 0; k < 5; ++k)
      fittedCaption(130 + 120 * k + (landscape && k < 2 ? -10 : 0), 550, sheet_.bandNames[at(k)] + QStringLiteral("給与"),
                    240 + 120 * k);
    fittedCaption(730, 550, landscape ? QStringLiteral("休日手当") : QStringLiteral("休日手当て"), 840);
    caption(850, 550, QStringLiteral("合計"));
    caption(160, 650, QStringLiteral("交通費"));
    for (int i = 0; i < 3; ++i) caption(340 + 180 * i, 650, item(i));
    caption(880, 650, QStringLiteral("手当て合計"));
    caption(kPayTotalCaptionX, 750, kGrossPayCaption);
    for (int i = 0; i < 4; ++i) caption(160 + 180 * i, 800, item(7 + i));
    caption(880, 800, QStringLiteral("保険等合計"));
    caption(160, 900, QStringLiteral("課税対象額"));
    caption(560, 900, QStringLiteral("所得税"));
    for (int i = 0; i < 4; ++i) caption(160 + 180 * i, 950, item(3 + i));
    caption(880, 950, QStringLiteral("控除額合計"));
    caption(kPayTotalCaptionX, 1050, kNetPayCaption);
  }

  // Its frame down to 1090 and sixteen row rules every 50 units; rules 1, 5,
  // 11, 13, 14 and 16 close a block and are thick.
  void secondFormFrame() {
    const double l = 120 + shift_.dx;
    const double r = 1020 + shift_.dx;
    s_.line(l, 240, l, 1090, 6);
    s_.line(r, 240, r, 1090, 6);
    s_.line(l, 240, r, 240, 6);
    s_.line(l, 1090, r, 1090, 6);
    for (int k = 1; k <= 16; ++k) {
      const bool heavy = k == 1 || k == 5 || k == 11 || k == 13 || k == 14 || k == 16;
      s_.line(l, 240 + 50 * k, r, 240 + 50 * k, heavy ? 4 : 1);
    }
  }

  void frame() {
    const double l = 120 + shift_.dx;
    const double r = 1020 + shift_.dx;
    s_.line(l, 240, l, 1190, 6);
    s_.line(r, 240, r, 1190, 6);
    s_.line(l, 240, r, 240, 6);
    s_.line(l, 1190, r, 1190, 6);
    for (int k = 1; k <= 18; ++k) {
      if (k == 3 || k == 8) continue;  // the band names stand on two lines there
      const bool heavy = k == 1 || k == 6 || k == 13 || k == 15 || k == 16 || k == 18;
      s_.line(l, 240 + 50 * k, r, 240 + 50 * k, heavy ? 4 : 1);
    }
  }

  ui::PrintSurface& s_;
  const PaySlipSheet& sheet_;
  PaySlipStyle style_;
  Shift shift_;
  ui::Font font9_;  // the slip's font: 9 pt, 12 pt on the second timecard form
  ui::Font font8_;
};

}  // namespace

std::vector<SlipFigure> placedSlipFigures(const PaySlipSheet& sheet, PaySlipStyle style) {
  const Shift shift = shiftOf(style);
  const double k = moneyCharWidth(style);
  std::vector<SlipFigure> out;
  out.reserve(kSlipCells);
  for (int c = 0; c < kSlipCells; ++c) {
    const CellPlace p = cellPlace(c, style);
    const QString& text = sheet.figures[at(c)];
    if (!p.printed) {
      out.push_back({p.x, p.y, QString()});
      continue;
    }
    const double x = p.right ? p.x - k * static_cast<double>(text.size()) : p.x;
    out.push_back({x + shift.dx, p.y + shift.dy, text, p.right ? p.x + shift.dx : 0,
                   p.leftRule > 0 ? p.leftRule + shift.dx : 0, p.end > 0 ? p.end + shift.dx : 0});
  }
  return out;
}

void drawPaySlipSheet(ui::PrintSurface& surface, const PaySlipSheet& sheet, PaySlipStyle style) {
  SheetDrawer(surface, sheet, style).draw();
}

}  // namespace kotori::pay
