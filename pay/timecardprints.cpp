/*
 * Turns the employee a session shows into printed pages (timecard, pay slip, time record, card and
 * slip combined) and into CSV text. An output first has the session hand back its card, then
 * copies what it needs into a plain page value, and the drawing or CSV code works from that value
 * without touching the session. Coordinates are fixed numbers in the page units set by the drawing
 * function, so grids, heads and totals have to be moved together. The prints pass through one
 * runner that sorts the end into printed, cancelled or failed, and the two that carry a pay slip
 * confirm the pay after a successful print.
 */
#include "pay/timecardprints.h"

#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/payperiod.h"
#include "pay/paytexts.h"
#include "ui/exportflow.h"
#include "ui/pagearea.h"
#include "ui/printfit.h"
#include "ui/printfile.h"
#include "ui/printjob.h"

namespace kotori::pay {

namespace {

using Dialogs = ui::Dialogs;

// Indexes here are counted as int, often from 1 with the 1 taken off at the call. A negative value
// would wrap to a huge index, so callers keep it at 0 or above.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The blank stands where a minus sign would, so 8 becomes " 8". A negative number would get both
// the blank and its sign; stampPrintText therefore sends it numbers from 0 up.
QString blankNumber(int n) { return QLatin1Char(' ') + QString::number(n); }

constexpr ui::Rgb kRed{255, 0, 0};
// The note at the foot of a page that carries "※".
const ui::Font kNoteFont{QString(), 9};

// Draws a text unless it is empty (an empty name prints nothing).
void put(ui::PrintSurface& s, double x, double y, const QString& text, const ui::Font& font,
         ui::Rgb color = ui::kBlack) {
  if (!text.isEmpty()) s.text(x, y, text, font, color);
}

// ---- the timecard

// Where a timecard's day rows, stamps and box stand: the portrait card and
// the left half of the combined page lay out the same grid.
struct CardGrid {
  double left, right;       // the box
  double rowRuleRight;      // the row rules' right end
  double top;               // the box's top; the double rule under the heads is at 289 and 291
  double halvesTop;         // where the rules between an hour and its minute start
  // With firstRowY 300, row 1 stands at 300 and row 31 at 1800. The row rules do not follow this
  // value: they are counted from 290 in drawCardGrid.
  double firstRowY;         // row i's texts stand at firstRowY + 50 × (i − 1)
  double dateX, weekdayX;
  // Cell c (0 to 7, hour and minute in turn) has its right edge at firstStampEdge + stampEdgeStep
  // × c, and a text starts one stampCharWidth to the left of it per character. The width is an
  // estimate for the card's font, so a change of font needs a new value here.
  double firstStampEdge, stampEdgeStep, stampCharWidth;
  std::array<double, 4> columns;  // 出勤, 外出, 再入, 退出
  std::array<double, 4> halves;   // hour | minute
  bool ruleOverHalves;      // a rule across the four stamp columns at halvesTop
};

// The halves lie 90 after their columns and the stamp edges step by 90 too, so cell 7 ends at 320
// + 7 × 90 = 950, between the rule at 880 and the box at 975. Moving a column means moving its
// half, its edge and its head in drawTimecard.
constexpr CardGrid kPortraitCard{80,  975, 970, 240, 290, 300, 100, 200, 320, 90, 10,
                                 {250, 430, 610, 790}, {340, 520, 700, 880}, false};
// The same grid at a pitch of 60: cell 7 ends at 280 + 7 × 60 = 700, inside 660 to 720. The heads
// of this card take two lines, so its top is higher and a rule at 240 parts the stamp names from
// the hour and minute heads.
constexpr CardGrid kCombinedCard{60,  720, 720, 190, 240, 295, 70,  185, 280, 60, 12,
                                 {240, 360, 480, 600}, {300, 420, 540, 660}, true};

// Under a card or a list that carries "※": what it means.
template <class Days>
void drawMarkNote(ui::PrintSurface& s, const Days& days, double left, double y, double right) {
  // Returns at the first marked day, so the note appears once however many days are marked, and
  // not at all when none is. The template lets the timecard and the time record share it, as both
  // day types have a missing member.
  for (const auto& day : days)
    if (day.missing.any()) {
      drawMissingStampNote(s, left, y, kNoteFont, right);
      return;
    }
}

// The double rule under the heads, the day rows and the box of a card.
void drawCardGrid(ui::PrintSurface& s, const TimecardPage& page, const CardGrid& g, const ui::Font& font) {
  // These two heights, and the 290 that the rules below count from, are the same for both cards. A
  // CardGrid with its heads elsewhere would need them changed too.
  s.line(g.left, 289, g.right, 289);
  s.line(g.left, 291, g.right, 291);

  const int n = static_cast<int>(page.days.size());
  for (int i = 1; i <= n; ++i) {
    const TimecardPage::Day& day = page.days[at(i - 1)];
    const double y = g.firstRowY + 50 * (i - 1);
    // Two-digit months and days are set smaller to end before the weekday.
    ui::fittedText(s, g.dateX, y, cardDateText(day.date), font, g.weekdayX);
    put(s, g.weekdayX, y, QStringLiteral("(") + cardWeekdayText(day.date) + QStringLiteral(")"), font,
        day.holiday ? kRed : ui::kBlack);
  }
  for (int i = 1; i <= n; ++i) {
    const TimecardPage::Day& day = page.days[at(i - 1)];
    const double y = g.firstRowY + 50 * (i - 1);
    // The mark stands outside the box, 50 to the left of its edge: at 30 on the portrait card and
    // at 10 on the combined page.
    if (day.missing.any()) put(s, g.left - 50, y, QStringLiteral("※"), font, kMissingStampPrintInk);
    for (int c = 0; c < 8; ++c) {
      const int v = day.stamps[at(c)];
      // A missing stamp that holds no time reads as its name across its two
      // cells, the caption ending on the rule between them and "なし" after it.
      const QString name = day.missing.cellText(c);
      // c − c % 2 is the hour cell of the pair c belongs to: for c = 5 the test reads cells 4 and
      // 5. Both must be 0 before the name takes the place of the figures; a stamp marked missing
      // that does hold a figure prints it in the missing ink further down.
      if (!name.isEmpty() && day.stamps[at(c - c % 2)] == 0 && day.stamps[at(c - c % 2 + 1)] == 0) {
        // c / 2 turns the cell into its stamp. For the portrait clock-out (cells 6 and 7) the
        // column starts at 790 and the rule is at 880, so the hour's part fits 794 to 876 and the
        // minute's 884 to 966.
        const double from = g.columns[at(c / 2)], rule = g.halves[at(c / 2)];
        const double width = rule - from;  // an hour's half and a minute's are as wide
        if (c % 2 == 0) ui::fitInCell(s, from + 4, rule - 4, y, name, font, ui::Align::Right, kMissingStampPrintInk);
        else ui::fitInCell(s, rule + 4, rule + width - 4, y, name, font, ui::Align::Left, kMissingStampPrintInk);
        continue;
      }
      // Aligned by the digits (and the sign), then printed with the sign blank.
      const double edge = g.firstStampEdge + g.stampEdgeStep * c;
      // The width is counted from the number without its blank, while the text drawn has it. On
      // the portrait card 17 in cell 0 starts at 320 − 2 × 10 = 300 and is drawn as " 17"; −5
      // starts at 300 as well, its sign standing where the blank would.
      s.text(edge - g.stampCharWidth * static_cast<double>(QString::number(v).size()), y, stampPrintText(v), font,
             name.isEmpty() ? ui::kBlack : kMissingStampPrintInk);
    }
    // The rule under row i: row 1 lies between 290 and 340. The last one falls on the bottom edge
    // of the box.
    s.line(g.left, 290 + 50 * i, g.rowRuleRight, 290 + 50 * i);
  }

  // The bottom follows the number of days: 31 days end at 1840 and 28 at 1690, with the note 20
  // below. Without days the box closes right under the heads.
  const double b = 290 + 50 * n;
  s.line(g.left, g.top, g.right, g.top, 6);
  s.line(g.left, g.top, g.left, b, 6);
  s.line(g.right, g.top, g.right, b, 6);
  s.line(g.left, b, g.right, b, 6);
  // Starts at the first stamp column, so the head over the date and weekday stays undivided.
  if (g.ruleOverHalves) s.line(g.columns[0], g.halvesTop, g.right, g.halvesTop);
  // The column rules run from the top of the box, but the rules between hour and minute start at
  // halvesTop so that they do not cut through the stamp names above it.
  for (double x : g.columns) s.line(x, g.top, x, b);
  for (double x : g.halves) s.line(x, g.halvesTop, x, b);
  drawMarkNote(s, page.days, g.left, b + 20, g.right);
}

// What a print begins with: nobody shown ends it, a card that cannot be
// handed back ends it.
std::optional<CardPrintOutcome> startOfPrint(TimecardSession& session) {
  // The employee is checked before the session is asked to hand back its card. An empty result
  // means the print may go on; callers build their page after this call, so that it shows the
  // state handed back.
  if (!session.shownEmployee()) return CardPrintOutcome::NoEmployee;
  if (!session.handBackForPrint()) return CardPrintOutcome::NotSaved;
  return std::nullopt;
}

}  // namespace

CardPrintOutcome runCardPrintPage(ui::Printer& printer, Dialogs& dialogs, const QString& documentName,
                                  const std::function<void(ui::PrintSurface&)>& draw, ui::Orientation orientation,
                                  bool remindOrientation) {
  // Tells a cancelled dialog from a print that broke off, since runPrintJob returns false for
  // both.
  bool drawing = false;
  const bool printed = ui::runPrintJob(
      dialogs, printer, orientation, documentName,
      [&](ui::PrintSurface& surface) {
        // Set before the drawing starts, so that a job that ends in the middle of the page counts
        // as Failed and not as Cancelled.
        drawing = true;
        draw(surface);
      },
      remindOrientation);
  if (printed) return CardPrintOutcome::Printed;
  // The dialog was cancelled when nothing was drawn and the printer did not
  // fail; every other end has shown the printer's message.
  return drawing || printer.failed() ? CardPrintOutcome::Failed : CardPrintOutcome::Cancelled;
}

namespace {

// Gives the prints here their defaults of portrait and an orientation reminder. The combined page
// passes landscape, and the time record turns the reminder off.
CardPrintOutcome runPage(ui::Printer& printer, Dialogs& dialogs, const QString& documentName,
                         const std::function<void(ui::PrintSurface&)>& draw,
                         ui::Orientation orientation = ui::Orientation::Portrait, bool remindOrientation = true) {
  return runCardPrintPage(printer, dialogs, documentName, draw, orientation, remindOrientation);
}

// A card that cannot be printed without a period row of the employee's own.
bool refuseWithoutCard(TimecardSession& session, Dialogs& dialogs) {
  // True means the print has to end, and the user has then been told why. The message takes the
  // name from shownEmployee() without a null check, so startOfPrint must have run first.
  if (session.hasPeriodRow()) return false;
  dialogs.message(QStringLiteral("%1 さんにはこの期間のタイムカードがないため、印刷できません。")
                      .arg(session.shownEmployee()->name),
                  {}, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
  return true;
}

// value() gives an empty name for an index that has no department, where indexing the list would
// be out of range.
QString deptNameOf(const TimecardSession& session) { return session.deptNames().value(session.deptIndex()); }

}  // namespace

// ---- texts

QString printPeriodText(const QDate& first, const QDate& last) {
  // An invalid end gives an empty text, which the titles take in as it is. The day of the month is
  // not passed on: the text is made from the years and months of the two dates.
  if (!first.isValid() || !last.isValid()) return {};
  return masters::monthsText({first.year(), first.month()}, {last.year(), last.month()});
}

// 8 gives " 8", 0 gives " 0" and −5 gives "-5": the sign takes the blank's place, so the digits
// stay in line. The CSV and the time record use it too.
QString stampPrintText(int value) {
  return value >= 0 ? blankNumber(value) : QString::number(value);
}

// ---- the timecard page

QString timecardTitle(const TimecardPage& page) {
  return QStringLiteral("社員コード; ") + page.employeeNumber + QStringLiteral("   ") + page.name +
         QStringLiteral(" さん ： ") + page.period + QStringLiteral(" 月のタイムカード") + page.wageText;
}

void drawTimecard(ui::PrintSurface& s, const TimecardPage& page) {
  // The coordinates here and in kPortraitCard count in this 1000 by 2000 page, so the units have
  // to be set before anything is drawn.
  s.setPageUnits(1000, 2000);
  const ui::Font font{QString(), 12};

  // The title with its name and wage keeps its place and ends within the
  // page; the name is never cut.
  ui::fittedText(s, 200, 100, timecardTitle(page), font, 1000, ui::kBlack, ui::TextKind::Name);

  struct Head {
    double x;
    const char* text;
  };
  // The x values repeat the columns of kPortraitCard: the names start on its column rules and 分
  // stands 50 right of each half rule, as 390 for the rule at 340.
  static const Head heads[] = {{250, "出勤時間"}, {390, "分"}, {430, "外出時間"}, {570, "分"},
                               {610, "再入時間"}, {750, "分"}, {790, "退出時間"}, {930, "分"}};
  for (const Head& h : heads) put(s, h.x, 250, QString::fromUtf8(h.text), font);
  drawCardGrid(s, page, kPortraitCard, font);
}

// ---- the pay slip

QString paySlipTitle(const PaySlipPage& page) {
  return QStringLiteral("社員コード; ") + page.employeeNumber + QStringLiteral("   ") + page.name +
         QStringLiteral(" さんの給料明細： ") + page.period + QStringLiteral(" 月分");
}

// Takes the period's transport as what the other three allowances leave of the total: 25000 with
// 3000, 2000 and 0 gives 20000. The slip's transport cell and the three allowance cells next to it
// therefore add up to the allowance total. allowanceAmounts[0] is the transport entry and can be a
// different figure.
std::int64_t periodTransportOf(const ShownPay& pay) {
  return pay.allowanceTotal - pay.allowanceAmounts[1] - pay.allowanceAmounts[2] - pay.allowanceAmounts[3];
}

namespace {

// The slip's hours cell: the window's text with its unit.
QString slipHours(const QString& hours) { return hours + QStringLiteral("時間"); }

// An amount that could not be given leaves the cell empty, so it does not read as 0 yen. Income
// tax and net pay are the two figures that can be absent.
QString slipMoney(const std::optional<std::int64_t>& yen) { return yen ? yenText(*yen) : QString(); }

// The figure cells of shown pay. The portrait slip prints the period's
// transport, the combined page the transport entry; both print the holiday
// premium with the Saturday premium, so the pay row adds up to 合計.
std::array<QString, kSlipCells> slipFiguresOf(const ShownPay& pay, const PayTexts& texts, PaySlipStyle style) {
  const bool combined = style == PaySlipStyle::Combined;
  std::array<QString, kSlipCells> f;
  // Loops like this one write to consecutive cells counted from a named first one, so the cell
  // names of a group must stay in sequence and in the order of the source array.
  for (int k = 0; k < 5; ++k) f[at(SlipBandHours + k)] = slipHours(texts.bandHours[at(k)]);
  f[SlipTotalHours] = slipHours(texts.workingHours);
  // Entries 0 to 4 of bandHours are the named bands; 5, 6 and 7 are the holiday, Saturday and
  // overtime hours. bandAmounts has its two premiums at the same places 5 and 6.
  f[SlipHolidayHours] = slipHours(texts.bandHours[5]);
  f[SlipSaturdayHours] = slipHours(texts.bandHours[6]);
  f[SlipOvertimeHours] = slipHours(texts.bandHours[7]);
  for (int k = 0; k < 5; ++k) f[at(SlipBandPay + k)] = yenText(pay.bandAmounts[at(k)]);
  // The hours of the two premiums have a cell each, but their pay shares one: 1200 and 800 print
  // as 2000.
  f[SlipPremiumPay] = yenText(pay.bandAmounts[5] + pay.bandAmounts[6]);
  f[SlipOvertimePay] = yenText(pay.overtimePay);
  f[SlipBaseWage] = yenText(pay.totalWage);
  f[SlipTransport] = yenText(combined ? pay.allowanceAmounts[0] : periodTransportOf(pay));
  // Entry 0 is the transport, which has its own cell above, so entry 1 goes into the first
  // allowance cell.
  for (int k = 1; k <= 3; ++k) f[at(SlipAllowances + k - 1)] = yenText(pay.allowanceAmounts[at(k)]);
  f[SlipAllowanceTotal] = yenText(pay.allowanceTotal);
  f[SlipGrossPay] = yenText(pay.grossPay);
  for (int k = 0; k < 4; ++k) f[at(SlipInsurance + k)] = yenText(pay.insuranceAmounts[at(k)]);
  f[SlipInsuranceTotal] = yenText(pay.insuranceTotal);
  f[SlipTaxable] = yenText(pay.taxableAmount);
  f[SlipIncomeTax] = slipMoney(pay.incomeTax);
  for (int k = 0; k < 4; ++k) f[at(SlipDeductions + k)] = yenText(pay.deductionAmounts[at(k)]);
  f[SlipDeductionTotal] = yenText(pay.deductionTotal);
  f[SlipNetPay] = slipMoney(pay.netPay);
  return f;
}

}  // namespace

// The style decides two things: where the transport figure comes from and what the heading says.
// The combined heading leaves out the employee, because drawCombinedPage prints the name across
// the top of the page.
PaySlipSheet paySlipSheetOf(const PaySlipPage& page, PaySlipStyle style) {
  PaySlipSheet sheet;
  sheet.heading = style == PaySlipStyle::Combined
                      ? QStringLiteral("給料明細： ") + page.period + QStringLiteral(" 月分")
                      : paySlipTitle(page);
  sheet.bandNames = page.bandNames;
  sheet.payItemNames = page.payItemNames;
  sheet.daysText = QString::number(page.pay.daysWorked) + QStringLiteral("日");
  sheet.wageText = page.pay.wageText;
  sheet.figures = slipFiguresOf(page.pay, page.texts, style);
  return sheet;
}

// Fills in the figures alone and leaves heading, names, days and wage empty. Going through the
// same slipFiguresOf as the printed slip keeps the two from showing different amounts.
std::vector<SlipFigure> paySlipFigures(const ShownPay& pay, const PayTexts& texts) {
  PaySlipSheet sheet;
  sheet.figures = slipFiguresOf(pay, texts, PaySlipStyle::Timecard);
  return placedSlipFigures(sheet, PaySlipStyle::Timecard);
}

void drawPaySlip(ui::PrintSurface& surface, const PaySlipPage& page) {
  ui::PageArea s(surface, 70, 0, 1070, 2000);
  drawPaySlipSheet(s, paySlipSheetOf(page), PaySlipStyle::Timecard);
}

// ---- from the window's state

std::optional<TimecardPage> timecardPageOf(const TimecardSession& session) {
  const files::EmployeeRecord* e = session.shownEmployee();
  if (!e) return std::nullopt;
  TimecardPage page;
  page.employeeNumber = e->text(files::EmployeeNumber);
  page.name = e->name;
  // The session counts days from 1 to dayCount(), so day 1 and day n are the ends of the period;
  // the page's vector holds them from 0.
  const int n = session.dayCount();
  page.period = printPeriodText(session.dayDate(1), session.dayDate(n));
  page.wageText = session.printedPay().wageText;
  for (int d = 1; d <= n; ++d) {
    TimecardPage::Day day;
    day.date = session.dayDate(d);
    day.holiday = session.dayIsHoliday(d);
    // The stamps come from the cell texts and not from the period's rows, so the page shows what
    // stands in the card. An empty cell becomes 0 and "7.5" becomes 8.
    for (int c = 0; c < 8; ++c) day.stamps[at(c)] = stampCellValue(session.cellText(d, c));
    day.missing = session.dayMissing(d);
    page.days.push_back(day);
  }
  return page;
}

std::optional<PaySlipPage> paySlipPageOf(const TimecardSession& session,
                                         const std::array<QString, 11>& payItemNames) {
  const files::EmployeeRecord* e = session.shownEmployee();
  if (!e) return std::nullopt;
  PaySlipPage page;
  page.employeeNumber = e->text(files::EmployeeNumber);
  page.name = e->name;
  page.period = printPeriodText(session.dayDate(1), session.dayDate(session.dayCount()));
  for (int k = 0; k < 5; ++k) {
    // As the window shows them: a band without a name goes by its default.
    const QString name = session.department().bands.bandNames[at(k)];
    page.bandNames[at(k)] = name.isEmpty() ? files::defaultBandName(k) : name;
  }
  // The eleven names are in the order the CSV uses them: 0 to 2 the allowances after transport, 3
  // to 6 the deductions, 7 to 10 the insurances.
  page.payItemNames = payItemNames;
  page.pay = session.printedPay();
  // Made from the pay just copied into the page, so hours and amounts belong to the same
  // calculation. It has to come after that copy.
  page.texts = payTextsOf(page.pay);
  return page;
}

// ---- the two prints

CardPrintOutcome printTimecard(TimecardSession& session, ui::Printer& printer, Dialogs& dialogs) {
  if (const std::optional<CardPrintOutcome> end = startOfPrint(session)) return *end;
  // Without a row of his own in the period there is no card to print.
  if (refuseWithoutCard(session, dialogs)) return CardPrintOutcome::NoCard;
  // The page is empty only when no employee is shown, and startOfPrint has ended the print in that
  // case; the drawing callback can therefore dereference it.
  const std::optional<TimecardPage> page = timecardPageOf(session);
  printer.setFileTitle(ui::monthFileTitle(QStringLiteral("タイムカード"), session.year(), session.month()));
  return runPage(printer, dialogs, QStringLiteral("タイムカード"),
                 [&](ui::PrintSurface& surface) { drawTimecard(surface, *page); });
}

// Unlike the timecard and the combined page, the slip does not ask for a period row of the
// employee's own. When it ends early, result.confirm is left as it was made.
PaySlipPrint printPaySlip(TimecardSession& session, const std::array<QString, 11>& payItemNames,
                          ui::Printer& printer, Dialogs& dialogs) {
  PaySlipPrint result;
  if (const std::optional<CardPrintOutcome> end = startOfPrint(session)) {
    result.print = *end;
    return result;
  }
  // A caution and not a question: the print goes on once the message is closed.
  if (session.showingConfirmed()) dialogs.message(kConfirmedCaution);
  const std::optional<PaySlipPage> page = paySlipPageOf(session, payItemNames);
  printer.setFileTitle(ui::monthFileTitle(QStringLiteral("給料明細"), session.year(), session.month()));
  result.print = runPage(printer, dialogs, QStringLiteral("給料明細"),
                         [&](ui::PrintSurface& surface) { drawPaySlip(surface, *page); });
  // A cancelled or failed print must not confirm the pay, so the session is asked only after
  // Printed.
  if (result.print == CardPrintOutcome::Printed) result.confirm = session.confirmAfterPrint();
  return result;
}

// ---- the card without its pay slip: its texts

namespace {

// ---- the second-style timecard

constexpr double kRecordCharWidth = 6;

void putRight(ui::PrintSurface& s, double edge, double y, const QString& text, const ui::Font& font,
              double charWidth) {
  // Counts every character, the leading blank included: " 8:05" has five, so with width 6 and edge
  // 240 it starts at 210. The cards' stamps differ in this, as they leave the blank out of the
  // width.
  if (!text.isEmpty()) s.text(edge - charWidth * static_cast<double>(text.size()), y, text, font);
}

}  // namespace

// 8 and 5 give " 8:05", 17 and 30 give " 17:30". The zero is added to a minute of one character,
// so a negative minute keeps its sign and gets none.
QString recordStampText(int hour, int minute) {
  QString m = QString::number(minute);
  if (m.size() == 1) m.prepend(QLatin1Char('0'));
  return stampPrintText(hour) + QStringLiteral(":") + m;
}

// The sign is taken off first, so hoursMinutesText sees a value from 0 up, and put back in front;
// a blank stands there otherwise, keeping the widths equal. −90 is "-" followed by the text for
// 90.
QString recordDurationText(int minutes) {
  const bool negative = minutes < 0;
  const int v = negative ? -minutes : minutes;
  return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + hoursMinutesText(v);
}

// Each number has its own blank whatever its length: 21 May to 20 June 2007 reads " 2007/ 5/ 21～
// 2007/ 6/ 20".
QString recordPeriodText(const QDate& first, const QDate& last) {
  if (!first.isValid() || !last.isValid()) return {};
  auto date = [](const QDate& d) {
    return blankNumber(d.year()) + QStringLiteral("/") + blankNumber(d.month()) + QStringLiteral("/") +
           blankNumber(d.day());
  };
  return date(first) + QStringLiteral("～") + date(last);
}

void drawTimeRecord(ui::PrintSurface& s, const TimeRecordPage& page) {
  // This page is 800 wide, not 1000, so its coordinates and kRecordCharWidth cannot be exchanged
  // with those of the card.
  s.setPageUnits(800, 2000);
  const ui::Font font11{QString(), 11};
  const ui::Font font9{QString(), 9};
  // The title, the store's and the employee's names end within the page;
  // the names are never cut.
  ui::fittedText(s, 200, 50, page.title, font11, 800, ui::kBlack, ui::TextKind::Name);
  ui::fittedText(s, 100, 110, page.deptLine, font11, 800, ui::kBlack, ui::TextKind::Name);
  ui::fittedText(s, 100, 160, page.nameLine, font11, 800, ui::kBlack, ui::TextKind::Name);

  struct Head {
    double x;
    const char* text;
  };
  static const Head heads[] = {{70, "日付"},  {170, "出勤時間"}, {270, "退出時間"}, {370, "外出"},
                               {470, "再入"}, {570, "休憩"},     {670, "実労"}};
  for (const Head& h : heads) put(s, h.x, 230, QString::fromUtf8(h.text), font9);

  // Break and work are summed as they are printed, so the totals row agrees with the rows above
  // it; a negative duration lowers its total. r is both the row position and, after the loop, the
  // number of days listed.
  int breakTotal = 0;
  int workTotal = 0;
  int r = 0;
  for (const TimeRecordPage::Day& day : page.days) {
    const double y = 280 + 50 * r;
    const auto& st = day.stamps;
    if (day.missing.any()) put(s, 40, y, QStringLiteral("※"), font9, kMissingStampPrintInk);
    ui::fittedText(s, 70, y, cardDateText(day.date), font9, 134);  // the weekday's blank, then "("
    put(s, 128, y, QStringLiteral(" (") + cardWeekdayText(day.date) + QStringLiteral(")"), font9);
    // 出勤, 退出, 外出, 再入: the card's cells are 出勤, 外出, 再入, 退出. A
    // missing stamp that holds no time prints its name ("再入なし").
    const std::pair<int, double> order[] = {{ClockIn, 240}, {ClockOut, 340}, {GoOut, 440}, {BackIn, 540}};
    for (const auto& [k, edge] : order) {
      // k names a stamp in the card's order, while the loop runs in the print's order: ClockOut is
      // printed second but read from cells 6 and 7.
      const int hour = st[at(2 * k)], minute = st[at(2 * k + 1)];
      const QString name = day.missing.stampText(k);
      // The name replaces the time when hour and minute are both 0. A missing stamp that does hold
      // a time prints it in black here, where the cards use the missing ink.
      if (!name.isEmpty() && hour == 0 && minute == 0)
        ui::fitInCell(s, edge - 95, edge, y, name, font9, ui::Align::Right, kMissingStampPrintInk);
      else
        putRight(s, edge, y, recordStampText(hour, minute), font9, kRecordCharWidth);
    }
    putRight(s, 640, y, recordDurationText(day.breakMinutes), font9, kRecordCharWidth);
    putRight(s, 740, y, recordDurationText(day.workMinutes), font9, kRecordCharWidth);
    breakTotal += day.breakMinutes;
    workTotal += day.workMinutes;
    s.line(60, 315 + 50 * r, 760, 315 + 50 * r);
    ++r;
  }

  // The totals take the row after the last day: with three days they stand at 430 and the box
  // closes at 465. The number of days at 480 and the note at 530 are below the box.
  const double t = 280 + 50 * r;
  putRight(s, 640, t, recordDurationText(breakTotal), font9, kRecordCharWidth);
  putRight(s, 740, t, recordDurationText(workTotal), font9, kRecordCharWidth);
  put(s, 70, t, QStringLiteral("合計"), font9);
  put(s, 70, t + 50, QStringLiteral("日数"), font9);
  // Counts the rows of this page. timeRecordDays leaves out days without a stamp, so this is not
  // the length of the period.
  put(s, 170, t + 50, stampPrintText(r) + QStringLiteral("日"), font9);

  const double b = 315 + 50 * r;
  // The box takes a width and a height, not a second corner: 60 + 700 is the right edge at 760
  // where the row rules end, and b − 205 brings it down to b.
  s.box(60, 205, 700, b - 205, 4);
  s.line(60, 265, 760, 265, 4);
  for (double x : {160.0, 260.0, 360.0, 460.0, 560.0, 660.0}) s.line(x, 205, x, b);
  drawMarkNote(s, page.days, 60, t + 100, 760);
}

std::vector<TimeRecordPage::Day> timeRecordDays(const TimecardPage& card, const std::vector<DayWorkAndBreak>& times) {
  std::vector<TimeRecordPage::Day> days;
  for (std::size_t d = 0; d < card.days.size(); ++d) {
    const TimecardPage::Day& day = card.days[d];
    int sum = 0;
    // Hours and minutes are added together merely to see whether anything is there; the sum is not
    // a time.
    for (std::int16_t v : day.stamps) sum += v;
    if (sum <= 0) continue;  // a day without a stamp is not listed
    TimeRecordPage::Day row;
    row.date = day.date;
    row.stamps = day.stamps;
    row.missing = day.missing;
    // times goes by the day of the card, so it is read with d and not with the number of rows kept
    // so far. A list shorter than the card leaves the later days their initial durations.
    if (d < times.size()) {
      row.breakMinutes = times[d].breakTime;
      row.workMinutes = times[d].work;
    }
    days.push_back(row);
  }
  return days;
}

std::optional<TimeRecordPage> timeRecordPageOf(const TimecardSession& session) {
  const std::optional<TimecardPage> card = timecardPageOf(session);
  if (!card) return std::nullopt;
  // Not null here: the card above would have been empty without a shown employee.
  const files::EmployeeRecord* e = session.shownEmployee();
  const QString dept = deptNameOf(session);
  TimeRecordPage page;
  page.title = dept + QStringLiteral("  ： ") + blankNumber(session.year()) + QStringLiteral(" 年 ") +
               blankNumber(session.month()) + QStringLiteral(" 月度　タイムレコード一覧　対象期間") +
               recordPeriodText(session.dayDate(1), session.dayDate(session.dayCount()));
  page.deptLine = QStringLiteral("店舗(部署)名: ") + dept;
  page.nameLine = QStringLiteral("氏名: ") + e->text(files::EmployeeNumber) + QStringLiteral(" ") + e->name +
                  QStringLiteral("     ") + card->wageText;
  // One calculation of the card's days apart from the window's own.
  page.days = timeRecordDays(*card, session.cardDayTimes());
  return page;
}

// Does not ask for a period row of the employee's own, as the timecard does.
CardPrintOutcome printTimeRecord(TimecardSession& session, ui::Printer& printer, Dialogs& dialogs) {
  if (const std::optional<CardPrintOutcome> end = startOfPrint(session)) return *end;
  const std::optional<TimeRecordPage> page = timeRecordPageOf(session);
  printer.setFileTitle(ui::monthFileTitle(QStringLiteral("タイムレコード一覧"), session.year(), session.month()));
  return runPage(
      printer, dialogs, QStringLiteral("タイムレコード一覧"),
      [&](ui::PrintSurface& surface) { drawTimeRecord(surface, *page); }, ui::Orientation::Portrait,
      /*remindOrientation=*/false);
}

// ---- the combined page

void drawCombinedPage(ui::PrintSurface& s, const TimecardPage& card, const PaySlipPage& slip) {
  // Builds the slip from the page in the combined style; the other overload takes a ready sheet
  // and its style, for a caller that has filled one itself.
  drawCombinedPage(s, card, paySlipSheetOf(slip, PaySlipStyle::Combined), PaySlipStyle::Combined);
}

void drawCombinedPage(ui::PrintSurface& s, const TimecardPage& card, const PaySlipSheet& slip, PaySlipStyle style) {
  // A landscape page 1700 wide. The card keeps to 60 to 720 of it, and the slip is drawn in the
  // same units, so both depend on this call coming first.
  s.setPageUnits(1700, 2000);
  const ui::Font font{QString(), 12};
  // The employee's name ends within the page, above the slip's heading;
  // never cut.
  ui::fittedText(s, 400, 25,
                 QStringLiteral("社員コード; ") + card.employeeNumber + QStringLiteral("   ") + card.name +
                     QStringLiteral(" さんの"),
                 font, 1700, ui::kBlack, ui::TextKind::Name);
  put(s, 100, 95, card.period + QStringLiteral(" 月のタイムカード"), font);
  struct Head {
    double x, y;
    const char* text;
  };
  // Two lines of heads: the stamp names at 195 above the rule at 240, hour and minute at 245
  // between it and the double rule at 289. The x values follow the columns and halves of
  // kCombinedCard.
  static const Head heads[] = {{280, 195, "出勤"}, {400, 195, "外出"}, {520, 195, "再入"}, {640, 195, "退出"},
                               {245, 245, "時間"}, {365, 245, "時間"}, {485, 245, "時間"}, {605, 245, "時間"},
                               {320, 245, "分"},   {440, 245, "分"},   {560, 245, "分"},   {680, 245, "分"}};
  for (const Head& h : heads) put(s, h.x, h.y, QString::fromUtf8(h.text), font);
  drawCardGrid(s, card, kCombinedCard, font);
  drawPaySlipSheet(s, slip, style);
}

PaySlipPrint printCombined(TimecardSession& session, const std::array<QString, 11>& payItemNames,
                           ui::Printer& printer, Dialogs& dialogs) {
  PaySlipPrint result;
  if (const std::optional<CardPrintOutcome> end = startOfPrint(session)) return {*end, std::nullopt};
  if (refuseWithoutCard(session, dialogs)) return {CardPrintOutcome::NoCard, std::nullopt};
  const std::optional<TimecardPage> card = timecardPageOf(session);
  // Card and slip are both taken from the session after the same hand-back and before the printer
  // runs, so the two halves of the page match.
  const std::optional<PaySlipPage> slip = paySlipPageOf(session, payItemNames);
  printer.setFileTitle(ui::monthFileTitle(QStringLiteral("タイムカードと給料明細"), session.year(), session.month()));
  result.print = runPage(
      printer, dialogs, QStringLiteral("タイムカードと給料明細"),
      [&](ui::PrintSurface& surface) { drawCombinedPage(surface, *card, *slip); }, ui::Orientation::Landscape);
  if (result.print == CardPrintOutcome::Printed) result.confirm = session.confirmAfterPrint();
  return result;
}

// ---- the CSV

void addCsvCells(QStringList& lines, const QStringList& texts) {
  // A comma ends every cell, the last one too: "a" and "b" give "a,b,". Commas inside a text are
  // taken out, as one left in would push the following cells a column to the right.
  QString line;
  for (const QString& t : texts) line += stripCommas(t) + QLatin1Char(',');
  lines << line;
}

void addTimecardCsvBlock(QStringList& lines, const QString& deptName, const TimecardPage& card,
                         const std::optional<QString>& wageText) {
  lines << stripCommas(deptName);
  lines << stripCommas(QStringLiteral("社員コード; ") + card.employeeNumber + QStringLiteral("   ") + card.name +
                       QStringLiteral(" さんの") + card.period + QStringLiteral(" 月のタイムカード"));
  // The first four characters become the caption cell and the rest the value cell. A text of four
  // or fewer leaves nothing for the second. Without a wage text the whole line is left out, which
  // moves the later lines up by one.
  if (wageText) lines << stripCommas(wageText->left(4)) + QLatin1Char(',') + csvCellText(wageText->mid(4));
  // The two empty cells stand over the date and weekday. A stamp name is followed by an empty cell
  // because it covers two columns, hour and minute.
  addCsvCells(lines, {QString(), QString(), QStringLiteral("出勤"), QString(), QStringLiteral("外出"), QString(),
                      QStringLiteral("再入"), QString(), QStringLiteral("退出")});
  QStringList heads{QString(), QString()};
  for (int i = 0; i < 4; ++i) heads << QStringLiteral("時間") << QStringLiteral("分");
  addCsvCells(lines, heads);
  for (const TimecardPage::Day& day : card.days) {
    QStringList row{cardDateText(day.date), QStringLiteral("(") + cardWeekdayText(day.date) + QStringLiteral(")")};
    // A missing stamp is written as its number here, not by its name as on the printed card.
    for (std::int16_t v : day.stamps) row << stampPrintText(v);
    addCsvCells(lines, row);
  }
  // The block ends with an empty line and the heading of the slip, so the caller has to go on with
  // the slip's figures directly.
  lines << QString();
  lines << QStringLiteral("給料明細： ") + card.period + QStringLiteral(" 月分");
}

QString timecardCsvText(const QString& deptName, const TimecardPage& card, const PaySlipPage& slip) {
  QStringList lines;
  auto cells = [&](const QStringList& texts) { addCsvCells(lines, texts); };
  const PayTexts& t = slip.texts;
  auto hours = [](const QString& h) { return csvHoursText(h) + QStringLiteral("時間"); };
  // Indexes the eleven names by their place in the array; the rows below use them out of sequence,
  // insurances (7 to 10) before deductions (3 to 6).
  auto item = [&](int n) { return slip.payItemNames[at(n)]; };

  addTimecardCsvBlock(lines, deptName, card, slip.pay.wageText);

  QStringList days{QStringLiteral("出勤日数"), QString::number(slip.pay.daysWorked) + QStringLiteral("日")};
  for (int b = 0; b < 5; ++b) days << slip.bandNames[at(b)] << hours(t.bandHours[at(b)]);
  days << QStringLiteral("合計時間") << hours(t.workingHours) << QStringLiteral("休日手当て分時間")
       << hours(t.bandHours[5]);
  cells(days);
  QStringList pay;
  for (int b = 0; b < 5; ++b) pay << slip.bandNames[at(b)] + QStringLiteral("給与") << t.bandAmounts[at(b)];
  // The holiday and Saturday premiums in one cell, as the slips print them.
  pay << kPremiumsCaption << plainNumber(slip.pay.bandAmounts[5] + slip.pay.bandAmounts[6])
      << QStringLiteral("合計") << t.totalWage;
  cells(pay);
  // The transport is the first allowance text, with the other three beside it. Entries of totals
  // go by their own numbering, not by the order of the rows: 2 is the allowances, 4 the gross pay,
  // 1 the insurances, 3 the deductions and 7 the net pay.
  cells({QStringLiteral("交通費"), t.allowances[0], item(0), t.allowances[1], item(1), t.allowances[2], item(2),
         t.allowances[3], QStringLiteral("手当て合計"), t.totals[2]});
  cells({QStringLiteral("支給額合計"), t.totals[4]});
  cells({item(7), t.insurance[0], item(8), t.insurance[1], item(9), t.insurance[2], item(10), t.insurance[3],
         QStringLiteral("保険等合計"), t.totals[1]});
  cells({QStringLiteral("課税対象額"), t.totals[5], QStringLiteral("所得税"), t.totals[6]});
  cells({item(3), t.deductions[0], item(4), t.deductions[1], item(5), t.deductions[2], item(6), t.deductions[3],
         QStringLiteral("控除額合計"), t.totals[3]});
  cells({QStringLiteral("差し引き支給額"), t.totals[7]});
  // The line ends stand between the lines, so the text has none after the last one.
  return lines.join(QStringLiteral("\r\n"));
}

bool exportTimecardCsv(TimecardSession& session, const std::array<QString, 11>& payItemNames, Dialogs& dialogs,
                       const QString& startFolder) {
  // False covers three ends: nobody shown, a card that could not be handed back, and whatever
  // makes exportCsv return false. The hand-back comes before the pages are built, as in the
  // prints, but an export does not confirm the pay.
  if (!session.shownEmployee()) return false;
  if (!session.handBackForPrint()) return false;
  const std::optional<TimecardPage> card = timecardPageOf(session);
  const std::optional<PaySlipPage> slip = paySlipPageOf(session, payItemNames);
  return ui::exportCsv(dialogs, startFolder, timecardCsvText(deptNameOf(session), *card, *slip));
}

}  // namespace kotori::pay
