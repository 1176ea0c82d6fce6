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

// ---- the pay slip

constexpr double kSlipMoneyStep = 7.5;  // units per character of a right-aligned amount

SlipFigure hoursFigure(double x, double y, const QString& hours) { return {x, y, hours + QStringLiteral("時間")}; }

SlipFigure moneyFigure(double rightEdge, double y, std::int64_t yen) {
  const QString t = yenText(yen);
  return {rightEdge - kSlipMoneyStep * static_cast<double>(t.size()), y, t};
}

SlipFigure moneyFigure(double rightEdge, double y, const std::optional<std::int64_t>& yen) {
  if (!yen) return {rightEdge, y, QString()};
  return moneyFigure(rightEdge, y, *yen);
}

SlipFigure leftMoneyFigure(double x, double y, const std::optional<std::int64_t>& yen) {
  return {x, y, yen ? yenText(*yen) : QString()};
}

// The name of a band on two caption lines: characters 1 to 7, then 8 to 14.
QString bandNameLine(const QString& name, int line) { return name.mid(line * 7, 7); }

void slipColumnRules(ui::PrintSurface& s, int afterFigure) {
  switch (afterFigure) {
    case 6:  // hours per band and their total
      for (int i = 0; i < 5; ++i) s.line(260 + 140 * i, 340, 260 + 140 * i, 490);
      break;
    case 17:  // pay per band to the base wage
      for (int i = 0; i < 7; ++i) s.line(230 + 110 * i, 590, 230 + 110 * i, 740);
      break;
    case 22:  // transport and allowances
      for (int x : {300, 480, 660, 840}) s.line(x, 740, x, 840);
      break;
    case 28:  // insurance
      for (int x : {300, 480, 660, 840}) s.line(x, 890, x, 990);
      break;
    case 35:  // deductions
      for (int x : {300, 480, 660, 840}) s.line(x, 1040, x, 1140);
      break;
    default: break;
  }
}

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

std::vector<SlipFigure> paySlipFigures(const ShownPay& pay, const PayTexts& texts) {
  std::vector<SlipFigure> f;
  f.reserve(36);
  for (int k = 0; k < 5; ++k) f.push_back(hoursFigure(130 + 140 * k, 450, texts.bandHours[at(k)]));
  f.push_back(hoursFigure(830, 450, texts.workingHours));
  f.push_back(hoursFigure(300, 500, texts.bandHours[5]));  // 休日手当て分
  f.push_back(hoursFigure(550, 500, texts.bandHours[6]));  // 土曜手当て分
  f.push_back(hoursFigure(750, 500, texts.bandHours[7]));  // 残業対象

  for (int k = 0; k < 5; ++k) f.push_back(moneyFigure(225 + 110 * k, 700, pay.bandAmounts[at(k)]));
  f.push_back(moneyFigure(775, 700, pay.bandAmounts[5] + pay.bandAmounts[6]));  // 休日手当て with 土曜
  f.push_back(moneyFigure(885, 700, pay.overtimePay));
  f.push_back(moneyFigure(1015, 700, pay.totalWage));

  f.push_back(moneyFigure(295, 800, periodTransportOf(pay)));
  for (int k = 1; k <= 3; ++k) f.push_back(moneyFigure(295 + 180 * k, 800, pay.allowanceAmounts[at(k)]));
  f.push_back(moneyFigure(1010, 800, pay.allowanceTotal));
  f.push_back(moneyFigure(1010, 850, pay.grossPay));

  for (int k = 0; k < 4; ++k) f.push_back(moneyFigure(295 + 180 * k, 950, pay.insuranceAmounts[at(k)]));
  f.push_back(moneyFigure(1010, 950, pay.insuranceTotal));

  f.push_back(leftMoneyFigure(400, 1000, pay.taxableAmount));
  f.push_back(leftMoneyFigure(700, 1000, pay.incomeTax));

  for (int k = 0; k < 4; ++k) f.push_back(moneyFigure(295 + 180 * k, 1100, pay.deductionAmounts[at(k)]));
  f.push_back(moneyFigure(1010, 1100, pay.deductionTotal));
  f.push_back(moneyFigure(1010, 1150, pay.netPay));
  return f;
}

void drawPaySlip(ui::PrintSurface& surface, const PaySlipPage& page) {
  ui::PageArea s(surface, 70, 0, 1070, 2000);
  const ui::Font font{QString(), 9};
  auto caption = [&](double x, double y, const QString& text) { put(s, x, y, text, font); };
  auto item = [&](int n) { return page.payItemNames[at(n)]; };

  caption(200, 100, paySlipTitle(page));

  caption(160, 250, QStringLiteral("出勤日数"));
  caption(160, 300, QStringLiteral("労働時間"));
  for (int k = 0; k < 5; ++k) {
    caption(120 + 140 * k, 350, bandNameLine(page.bandNames[at(k)], 0));
    caption(120 + 140 * k, 400, bandNameLine(page.bandNames[at(k)], 1));
  }
  caption(860, 350, QStringLiteral("合計時間"));
  caption(150, 500, QStringLiteral("休日手当て分"));
  caption(400, 500, QStringLiteral("土曜手当て分"));
  caption(650, 500, QStringLiteral("残業対象"));
  caption(160, 550, QStringLiteral("給与 （休日手当てには休日手当てと土曜手当てを含みます)"));
  for (int k = 0; k < 5; ++k) {
    caption(120 + 110 * k, 600, bandNameLine(page.bandNames[at(k)], 0));
    caption(120 + 110 * k, 650, bandNameLine(page.bandNames[at(k)], 1));
  }
  caption(675, 600, QStringLiteral("休日手当て"));
  caption(785, 600, QStringLiteral("残業手当て"));
  caption(895, 600, QStringLiteral("合計"));
  caption(160, 750, QStringLiteral("交通費"));
  caption(340, 750, item(0));
  caption(520, 750, item(1));
  caption(700, 750, item(2));
  caption(880, 750, QStringLiteral("手当て合計"));
  caption(700, 850, QStringLiteral("支給額合計"));
  caption(160, 900, item(7));
  caption(340, 900, item(8));
  caption(520, 900, item(9));
  caption(700, 900, item(10));
  caption(880, 900, QStringLiteral("保険等合計"));
  caption(160, 1000, QStringLiteral("課税対象額"));
  caption(560, 1000, QStringLiteral("所得税"));
  caption(160, 1050, item(3));
  caption(340, 1050, item(4));
  caption(520, 1050, item(5));
  caption(700, 1050, item(6));
  caption(880, 1050, QStringLiteral("控除額合計"));
  caption(700, 1150, QStringLiteral("差し引き支給額"));

  caption(300, 250, QString::number(page.pay.daysWorked) + QStringLiteral("日"));
  caption(600, 250, page.pay.wageText);

  const std::vector<SlipFigure> figures = paySlipFigures(page.pay, page.texts);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    put(s, figures[i].x, figures[i].y, figures[i].text, font);
    slipColumnRules(s, static_cast<int>(i) + 1);
  }

  s.line(120, 240, 120, 1190, 6);
  s.line(1020, 240, 1020, 1190, 6);
  s.line(120, 240, 1020, 240, 6);
  s.line(120, 1190, 1020, 1190, 6);
  for (int r = 1; r <= 18; ++r) {
    if (r == 3 || r == 8) continue;  // the band names stand on two lines there
    const bool thick = r == 1 || r == 6 || r == 13 || r == 15 || r == 16 || r == 18;
    s.line(120, 240 + 50 * r, 1020, 240 + 50 * r, thick ? 4 : 1);
  }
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
