#include "pay/timecardprints.h"

#include "files/vbformat.h"
#include "ui/pagearea.h"
#include "ui/printjob.h"

namespace kotori::pay {

namespace {

using Dialogs = ui::Dialogs;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

QString blankNumber(int n) { return QLatin1Char(' ') + QString::number(n); }

constexpr ui::Rgb kRed{255, 0, 0};

// Draws a text unless it is empty (an empty name prints nothing).
void put(ui::PrintSurface& s, double x, double y, const QString& text, const ui::Font& font,
         ui::Rgb color = ui::kBlack) {
  if (!text.isEmpty()) s.text(x, y, text, font, color);
}

// ---- the timecard

constexpr double kCardStampStep = 10;  // units per character of a right-aligned stamp
constexpr double kCardFirstStampEdge = 320;
constexpr double kCardStampEdgeStep = 90;

// What a print begins with: nobody shown ends it, a card that cannot be
// handed back ends it.
std::optional<CardPrintOutcome> startOfPrint(TimecardSession& session) {
  if (!session.shownEmployee()) return CardPrintOutcome::NoEmployee;
  if (!session.handBackForPrint()) return CardPrintOutcome::NotSaved;
  return std::nullopt;
}

// The orientation reminder, the printer dialog, the page and its end.
CardPrintOutcome runPage(ui::Printer& printer, Dialogs& dialogs, const QString& documentName,
                         const std::function<void(ui::PrintSurface&)>& draw) {
  bool drawing = false;
  const bool printed = ui::runPrintJob(dialogs, printer, ui::Orientation::Portrait, documentName,
                                       [&](ui::PrintSurface& surface) {
                                         drawing = true;
                                         draw(surface);
                                       });
  if (printed) return CardPrintOutcome::Printed;
  // The dialog was cancelled when nothing was drawn and the printer did not
  // fail; every other end has shown the printer's message.
  return drawing || printer.failed() ? CardPrintOutcome::Failed : CardPrintOutcome::Cancelled;
}

}  // namespace

// ---- texts

QString printPeriodText(const QDate& first, const QDate& last) {
  const QString year = QStringLiteral(" 年 ");
  if (!first.isValid() || !last.isValid()) return {};
  if (first.year() == last.year() && first.month() == last.month())
    return blankNumber(last.year()) + year + blankNumber(last.month());
  if (first.year() == last.year())
    return blankNumber(first.year()) + year + blankNumber(first.month()) + QStringLiteral(" 月") +
           QStringLiteral("～") + blankNumber(last.month());
  return blankNumber(first.year()) + year + blankNumber(first.month()) + QStringLiteral(" 月") +
         QStringLiteral("～") + blankNumber(last.year()) + year + blankNumber(last.month());
}

QString stampPrintText(int value) {
  return value >= 0 ? blankNumber(value) : QString::number(value);
}

// ---- the timecard page

QString timecardTitle(const TimecardPage& page) {
  return QStringLiteral("社員コード; ") + page.employeeNumber + QStringLiteral("   ") + page.name +
         QStringLiteral(" さん ： ") + page.period + QStringLiteral(" 月のタイムカード") + page.wageText;
}

void drawTimecard(ui::PrintSurface& s, const TimecardPage& page) {
  s.setPageUnits(1000, 2000);
  const ui::Font font{QString(), 12};

  put(s, 200, 100, timecardTitle(page), font);

  struct Head {
    double x;
    const char* text;
  };
  static const Head heads[] = {{250, "出勤時間"}, {390, "分"}, {430, "外出時間"}, {570, "分"},
                               {610, "再入時間"}, {750, "分"}, {790, "退出時間"}, {930, "分"}};
  for (const Head& h : heads) put(s, h.x, 250, QString::fromUtf8(h.text), font);
  s.line(80, 289, 975, 289);
  s.line(80, 291, 975, 291);

  const int n = static_cast<int>(page.days.size());
  for (int i = 1; i <= n; ++i) {
    const TimecardPage::Day& day = page.days[at(i - 1)];
    const double y = 250 + 50 * i;
    put(s, 100, y, cardDateText(day.date), font);
    put(s, 200, y, QStringLiteral("(") + cardWeekdayText(day.date) + QStringLiteral(")"), font,
        day.holiday ? kRed : ui::kBlack);
  }
  for (int i = 1; i <= n; ++i) {
    const TimecardPage::Day& day = page.days[at(i - 1)];
    const double y = 250 + 50 * i;
    for (int c = 0; c < 8; ++c) {
      const int v = day.stamps[at(c)];
      // Aligned by the digits (and the sign), then printed with the sign blank.
      const double edge = kCardFirstStampEdge + kCardStampEdgeStep * c;
      s.text(edge - kCardStampStep * static_cast<double>(QString::number(v).size()), y, stampPrintText(v), font);
    }
    s.line(80, 290 + 50 * i, 970, 290 + 50 * i);
  }

  const double b = 290 + 50 * n;
  s.line(80, 240, 975, 240, 6);
  s.line(80, 240, 80, b, 6);
  s.line(975, 240, 975, b, 6);
  s.line(80, b, 975, b, 6);
  for (double x : {250.0, 430.0, 610.0, 790.0}) s.line(x, 240, x, b);
  // Those between an hour and its minute start at the double rule.
  for (double x : {340.0, 520.0, 700.0, 880.0}) s.line(x, 290, x, b);
}

// ---- the pay slip

QString paySlipTitle(const PaySlipPage& page) {
  return QStringLiteral("社員コード; ") + page.employeeNumber + QStringLiteral("   ") + page.name +
         QStringLiteral(" さんの給料明細： ") + page.period + QStringLiteral(" 月分");
}

std::int64_t periodTransportOf(const ShownPay& pay) {
  return pay.allowanceTotal - pay.allowanceAmounts[1] - pay.allowanceAmounts[2] - pay.allowanceAmounts[3];
}

namespace {

// The slip's hours cell: the window's text with its unit.
QString slipHours(const QString& hours) { return hours + QStringLiteral("時間"); }

QString slipMoney(const std::optional<std::int64_t>& yen) { return yen ? yenText(*yen) : QString(); }

// The figure cells of shown pay. The portrait slip prints the period's
// transport and the holiday premium with the Saturday premium; the combined
// page prints the transport entry and the holiday premium alone.
std::array<QString, kSlipCells> slipFiguresOf(const ShownPay& pay, const PayTexts& texts, PaySlipStyle style) {
  const bool combined = style == PaySlipStyle::Combined;
  std::array<QString, kSlipCells> f;
  for (int k = 0; k < 5; ++k) f[at(SlipBandHours + k)] = slipHours(texts.bandHours[at(k)]);
  f[SlipTotalHours] = slipHours(texts.workingHours);
  f[SlipHolidayHours] = slipHours(texts.bandHours[5]);
  f[SlipSaturdayHours] = slipHours(texts.bandHours[6]);
  f[SlipOvertimeHours] = slipHours(texts.bandHours[7]);
  for (int k = 0; k < 5; ++k) f[at(SlipBandPay + k)] = yenText(pay.bandAmounts[at(k)]);
  f[SlipPremiumPay] = yenText(combined ? pay.bandAmounts[5] : pay.bandAmounts[5] + pay.bandAmounts[6]);
  f[SlipOvertimePay] = yenText(pay.overtimePay);
  f[SlipBaseWage] = yenText(pay.totalWage);
  f[SlipTransport] = yenText(combined ? pay.allowanceAmounts[0] : periodTransportOf(pay));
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
  const int n = session.dayCount();
  page.period = printPeriodText(session.dayDate(1), session.dayDate(n));
  page.wageText = session.printedPay().wageText;
  for (int d = 1; d <= n; ++d) {
    TimecardPage::Day day;
    day.date = session.dayDate(d);
    day.holiday = session.dayIsHoliday(d);
    for (int c = 0; c < 8; ++c) day.stamps[at(c)] = stampCellValue(session.cellText(d, c));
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
  page.payItemNames = payItemNames;
  page.pay = session.printedPay();
  page.texts = payTextsOf(page.pay);
  return page;
}

// ---- the two prints

CardPrintOutcome printTimecard(TimecardSession& session, ui::Printer& printer, Dialogs& dialogs) {
  if (const std::optional<CardPrintOutcome> end = startOfPrint(session)) return *end;
  // Without a row of his own in the period there is no card to print.
  if (!session.hasPeriodRow()) {
    dialogs.message(QStringLiteral("%1 さんにはこの期間のタイムカードがないため、印刷できません。")
                        .arg(session.shownEmployee()->name),
                    {}, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    return CardPrintOutcome::NoCard;
  }
  const std::optional<TimecardPage> page = timecardPageOf(session);
  return runPage(printer, dialogs, QStringLiteral("タイムカード"),
                 [&](ui::PrintSurface& surface) { drawTimecard(surface, *page); });
}

PaySlipPrint printPaySlip(TimecardSession& session, const std::array<QString, 11>& payItemNames,
                          ui::Printer& printer, Dialogs& dialogs) {
  PaySlipPrint result;
  if (const std::optional<CardPrintOutcome> end = startOfPrint(session)) {
    result.print = *end;
    return result;
  }
  if (session.showingConfirmed()) dialogs.message(kConfirmedCaution);
  const std::optional<PaySlipPage> page = paySlipPageOf(session, payItemNames);
  result.print = runPage(printer, dialogs, QStringLiteral("給料明細"),
                         [&](ui::PrintSurface& surface) { drawPaySlip(surface, *page); });
  if (result.print == CardPrintOutcome::Printed) result.confirm = session.confirmAfterPrint();
  return result;
}

}  // namespace kotori::pay
