/*
 * Prints and exports what a Timecard2Session shows: the timecard, the pay slip, both on one page,
 * the time record list and a CSV text. Each command passes startOutput first, then copies the
 * session into plain page structs, and only then draws or writes from those copies. The layout and
 * CSV functions therefore never ask the session for a figure, and the slip and the CSV take theirs
 * from the same Timecard2SlipPage. Printing a slip may lead on to the session's confirmation,
 * which the other outputs do not ask for.
 */
#include "pay/timecard2prints.h"

#include "files/vbformat.h"
#include "ui/exportflow.h"
#include "ui/printfile.h"
#include "ui/pagearea.h"

namespace kotori::pay {

namespace {

using Dialogs = ui::Dialogs;
using Field = Timecard2Session::Field;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

QString blankNumber(int n) { return stampPrintText(n); }

// The enum's number is the row in boxes. slipPageOf fills rows 0 to 2 by casting the number back
// to Field, so Allowance, Insurance and Deduction must keep values within 0 to 2, and k runs from
// 0 to 3.
const QString& box(const Timecard2SlipPage& page, Field group, int k) {
  return page.boxes[at(static_cast<int>(group))][at(k)];
}

QString hoursCell(const QString& hours) { return hours + QStringLiteral("時間"); }
QString csvHoursCell(const QString& hours) { return csvBlankHoursText(hours) + QStringLiteral("時間"); }

// A label that may hold no figure (所得税 and 差し引き支給額 without a tax
// table) prints nothing rather than a yen sign that reads as 0.
QString labelYenText(const QString& label) { return label.isEmpty() ? QString() : fieldYenText(label); }

// The holiday and Saturday premiums as one amount, each label read as a number.
double premiumsOf(const Timecard2Figures& f) { return leadingNumber(f.bandAmounts[5]) + leadingNumber(f.bandAmounts[6]); }

// Starts an output: nothing unless an entry chosen shows its employee; then
// the grid goes into the period row.
bool startOutput(Timecard2Session& session) {
  // When this is false handBack() is not called and the session is left as it was. The commands
  // build their pages only after this function returns true, so that the pages are read after the
  // hand-back and not before it.
  if (!session.canOutput()) return false;
  session.handBack();
  return true;
}

// The common body of printPaySlip and printCombined. A refused start returns the result with its
// defaults, before the printer is touched. confirm is set only after a page was printed; otherwise
// it too keeps its default.
PaySlipPrint slipPrint(Timecard2Session& session, ui::Printer& printer, Dialogs& dialogs, bool both) {
  PaySlipPrint result;
  if (!startOutput(session)) return result;
  // Both optionals are dereferenced below without a test, which relies on canOutput() being true
  // only while shownEmployee() gives an employee. The drawing callbacks hold references to these
  // locals, so they must run before runCardPrintPage returns.
  const std::optional<Timecard2SlipPage> slip = slipPageOf(session);
  const std::optional<TimecardPage> card = timecardPageOf(session);
  printer.setFileTitle(ui::monthFileTitle(both ? QStringLiteral("タイムカードと給料明細") : QStringLiteral("給料明細"),
                                         session.workYear(), session.workMonth()));
  if (both) {
    result.print = runCardPrintPage(
        printer, dialogs, QStringLiteral("タイムカードと給料明細"),
        [&](ui::PrintSurface& surface) { drawTimecard2Both(surface, *card, *slip); }, ui::Orientation::Landscape);
  } else {
    result.print = runCardPrintPage(printer, dialogs, QStringLiteral("給料明細"),
                                    [&](ui::PrintSurface& surface) { drawTimecard2Slip(surface, *slip); });
  }
  // The question comes only after the page has gone to the printer; a
  // failed save is reported as such, never as the printer's failure.
  if (result.print == CardPrintOutcome::Printed) result.confirm = session.confirmAfterPrint();
  return result;
}

}  // namespace

// Goes through a number, so an empty text still prints as an amount. A label whose blank has a
// meaning needs labelYenText instead.
QString fieldYenText(const QString& fieldText) { return yenText(leadingNumber(fieldText)); }

// Lays the figures out for both slip styles; only the heading differs. The combined style leaves
// the employee's number and name out of it, as the TimecardPage drawn beside the slip holds both.
PaySlipSheet paySlipSheetOf(const Timecard2SlipPage& page, PaySlipStyle style) {
  const bool landscape = style == PaySlipStyle::SecondTimecardCombined;
  const Timecard2Figures& f = page.figures;
  PaySlipSheet sheet;
  sheet.heading = landscape ? QStringLiteral("給料明細： ") + page.period + QStringLiteral(" 月分")
                            : QStringLiteral("社員コード; ") + page.employeeNumber + QStringLiteral("   ") +
                                  page.name + QStringLiteral(" さんの給料明細： ") + page.period +
                                  QStringLiteral(" 月分");
  sheet.bandNames = page.bandNames;
  sheet.payItemNames = page.payItemNames;
  sheet.daysText = f.daysWorked + QStringLiteral("日");

  std::array<QString, kSlipCells>& c = sheet.figures;
  // Entries 0 to 4 are the time bands, 5 the holiday and 6 the Saturday, in bandHours and
  // bandAmounts alike. The loops here add k to a first slot, so the slots of a group must stay
  // consecutive in the enum: SlipBandHours + 4 takes bandHours[4].
  for (int k = 0; k < 5; ++k) c[at(SlipBandHours + k)] = hoursCell(f.bandHours[at(k)]);
  c[SlipTotalHours] = hoursCell(f.workingHours);
  c[SlipHolidayHours] = hoursCell(f.bandHours[5]);
  c[SlipSaturdayHours] = hoursCell(f.bandHours[6]);
  for (int k = 0; k < 5; ++k) c[at(SlipBandPay + k)] = fieldYenText(f.bandAmounts[at(k)]);
  // Hours keep two cells but the pay has one: a holiday premium of 1500 and a Saturday premium of
  // 800 print as a single 2300.
  c[SlipPremiumPay] = yenText(premiumsOf(f));
  c[SlipBaseWage] = fieldYenText(f.totalWage);
  c[SlipTransport] = fieldYenText(box(page, Field::Allowance, 0));
  // Box 0 of the group is the transport cost printed above, so boxes 1 to 3 move down by one: box
  // 1 goes to SlipAllowances + 0, box 3 to SlipAllowances + 2.
  for (int k = 1; k <= 3; ++k) c[at(SlipAllowances + k - 1)] = fieldYenText(box(page, Field::Allowance, k));
  // The totals are not in the order of the slip: 1 is insurance, 2 allowances, 3 deductions, 4
  // gross pay, 5 the taxable amount, 6 income tax and 7 net pay. timecard2CsvText uses the same
  // indexes, so a change of order must reach both.
  c[SlipAllowanceTotal] = fieldYenText(f.totals[2]);
  c[SlipGrossPay] = fieldYenText(f.totals[4]);
  for (int k = 0; k < 4; ++k) c[at(SlipInsurance + k)] = fieldYenText(box(page, Field::Insurance, k));
  c[SlipInsuranceTotal] = fieldYenText(f.totals[1]);
  c[SlipTaxable] = fieldYenText(f.totals[5]);
  c[SlipIncomeTax] = labelYenText(f.totals[6]);
  for (int k = 0; k < 4; ++k) c[at(SlipDeductions + k)] = fieldYenText(box(page, Field::Deduction, k));
  c[SlipDeductionTotal] = fieldYenText(f.totals[3]);
  c[SlipNetPay] = labelYenText(f.totals[7]);
  return sheet;
}

void drawTimecard2Slip(ui::PrintSurface& surface, const Timecard2SlipPage& page) {
  ui::PageArea s(surface, 70, 0, 1070, 2000);
  drawPaySlipSheet(s, paySlipSheetOf(page, PaySlipStyle::SecondTimecard), PaySlipStyle::SecondTimecard);
}

void drawTimecard2Both(ui::PrintSurface& surface, const TimecardPage& card, const Timecard2SlipPage& slip) {
  // The same style goes to the sheet's contents and to the drawing; they have to agree, since the
  // style decides the heading.
  drawCombinedPage(surface, card, paySlipSheetOf(slip, PaySlipStyle::SecondTimecardCombined),
                   PaySlipStyle::SecondTimecardCombined);
}

// ---- from the form

std::optional<TimecardPage> timecardPageOf(const Timecard2Session& session) {
  const files::EmployeeRecord* e = session.shownEmployee();
  if (!e) return std::nullopt;
  TimecardPage page;
  page.employeeNumber = e->text(files::EmployeeNumber);
  page.name = e->name;
  const int n = session.dayCount();
  page.period = printPeriodText(session.dayDate(1), session.dayDate(n));
  // The session counts days from 1, while the page's list starts at 0: day 1 becomes days[0].
  for (int d = 1; d <= n; ++d) {
    TimecardPage::Day day;
    day.date = session.dayDate(d);
    day.holiday = session.dayIsHoliday(d);
    for (int c = 0; c < 8; ++c) day.stamps[at(c)] = stampCellValue(session.cellText(d, c));
    // The mark is the session's own answer for the day; it is not worked out again from the stamps
    // copied above.
    day.missing = session.dayMissing(d);
    page.days.push_back(day);
  }
  return page;
}

std::optional<Timecard2SlipPage> slipPageOf(const Timecard2Session& session) {
  const files::EmployeeRecord* e = session.shownEmployee();
  if (!e) return std::nullopt;
  Timecard2SlipPage page;
  page.employeeNumber = e->text(files::EmployeeNumber);
  page.name = e->name;
  page.period = printPeriodText(session.dayDate(1), session.dayDate(session.dayCount()));
  for (int k = 0; k < 5; ++k) page.bandNames[at(k)] = session.bandName(k);
  page.payItemNames = session.payItemNames();
  page.figures = session.figures();
  // The cast has to match box(), which looks the texts up by the same group number.
  for (int g = 0; g < 3; ++g)
    for (int k = 0; k < 4; ++k) page.boxes[at(g)][at(k)] = session.amountFieldText(static_cast<Field>(g), k);
  return page;
}

std::optional<TimeRecordPage> timeRecordPageOf(const Timecard2Session& session) {
  const std::optional<TimecardPage> card = timecardPageOf(session);
  if (!card) return std::nullopt;
  // Not tested for null: timecardPageOf returned a page, which it does only when the session shows
  // an employee.
  const files::EmployeeRecord* e = session.shownEmployee();
  TimeRecordPage page;
  page.title = blankNumber(session.workYear()) + QStringLiteral(" 年 ") + blankNumber(session.workMonth()) +
               QStringLiteral(" 月度　タイムレコード一覧　対象期間") +
               recordPeriodText(session.dayDate(1), session.dayDate(session.dayCount()));
  page.deptLine = QStringLiteral("店舗(部署)名: ") + session.deptName();
  page.nameLine = QStringLiteral("氏名: ") + e->text(files::EmployeeNumber) + QStringLiteral(" ") + e->name;
  // One calculation of the card's days apart from the form's own figures.
  page.days = timeRecordDays(*card, session.cardDayTimes());
  return page;
}

// ---- the CSV

QString timecard2CsvText(const QString& deptName, const TimecardPage& card, const Timecard2SlipPage& slip) {
  // Each row alternates caption and value. Amounts are the field and label texts as they stand,
  // without the yen text of the slip, so an income tax or net pay left blank gives an empty cell
  // here too.
  QStringList lines;
  addTimecardCsvBlock(lines, deptName, card, std::nullopt);
  const Timecard2Figures& f = slip.figures;
  auto boxCell = [&](Field g, int k) { return box(slip, g, k); };

  QStringList days{QStringLiteral("出勤日数"), f.daysWorked + QStringLiteral("日")};
  for (int b = 0; b < 5; ++b) days << slip.bandNames[at(b)] << csvHoursCell(f.bandHours[at(b)]);
  days << QStringLiteral("合計時間") << csvHoursCell(f.workingHours) << QStringLiteral("休日手当て分時間")
       << csvHoursCell(f.bandHours[5]);
  addCsvCells(lines, days);

  QStringList pay;
  for (int b = 0; b < 5; ++b) pay << slip.bandNames[at(b)] + QStringLiteral("給与") << f.bandAmounts[at(b)];
  // The holiday and Saturday premiums in one cell, as the slips print them.
  pay << kPremiumsCaption << plainAmount(premiumsOf(f)) << QStringLiteral("合計") << f.totalWage;
  addCsvCells(lines, pay);

  addCsvCells(lines, {QStringLiteral("交通費"), boxCell(Field::Allowance, 0), QStringLiteral("手当て1"),
                      boxCell(Field::Allowance, 1), QStringLiteral("手当て2"), boxCell(Field::Allowance, 2),
                      QStringLiteral("手当て3"), boxCell(Field::Allowance, 3), QStringLiteral("手当て合計"),
                      f.totals[2]});
  addCsvCells(lines, {QStringLiteral("支給額合計"), f.totals[4]});
  addCsvCells(lines, {QStringLiteral("健康保険"), boxCell(Field::Insurance, 0), QStringLiteral("年金"),
                      boxCell(Field::Insurance, 1), QStringLiteral("年金基金"), boxCell(Field::Insurance, 2),
                      QStringLiteral("労働保険"), boxCell(Field::Insurance, 3), QStringLiteral("保険等合計"),
                      f.totals[1]});
  addCsvCells(lines, {QStringLiteral("課税対象額"), f.totals[5], QStringLiteral("所得税"), f.totals[6]});
  addCsvCells(lines, {QStringLiteral("控除額1"), boxCell(Field::Deduction, 0), QStringLiteral("控除額2"),
                      boxCell(Field::Deduction, 1), QStringLiteral("控除額3"), boxCell(Field::Deduction, 2),
                      QStringLiteral("控除額4"), boxCell(Field::Deduction, 3), QStringLiteral("控除額合計"),
                      f.totals[3]});
  addCsvCells(lines, {QStringLiteral("差し引き支給額"), f.totals[7]});
  // The line break stands between rows only; none follows the last one.
  return lines.join(QStringLiteral("\r\n"));
}

// ---- the five commands

CardPrintOutcome printTimecard(Timecard2Session& session, ui::Printer& printer, Dialogs& dialogs) {
  // Returning here leaves the printer's file title unchanged, and NoEmployee tells the caller that
  // nothing was sent.
  if (!startOutput(session)) return CardPrintOutcome::NoEmployee;
  const std::optional<TimecardPage> page = timecardPageOf(session);
  printer.setFileTitle(ui::monthFileTitle(QStringLiteral("タイムカード"), session.workYear(), session.workMonth()));
  return runCardPrintPage(printer, dialogs, QStringLiteral("タイムカード"),
                          [&](ui::PrintSurface& surface) { drawTimecard(surface, *page); });
}

PaySlipPrint printPaySlip(Timecard2Session& session, ui::Printer& printer, Dialogs& dialogs) {
  return slipPrint(session, printer, dialogs, false);
}

PaySlipPrint printCombined(Timecard2Session& session, ui::Printer& printer, Dialogs& dialogs) {
  return slipPrint(session, printer, dialogs, true);
}

CardPrintOutcome printTimeRecord(Timecard2Session& session, ui::Printer& printer, Dialogs& dialogs) {
  if (!startOutput(session)) return CardPrintOutcome::NoEmployee;
  const std::optional<TimeRecordPage> page = timeRecordPageOf(session);
  printer.setFileTitle(
      ui::monthFileTitle(QStringLiteral("タイムレコード一覧"), session.workYear(), session.workMonth()));
  return runCardPrintPage(
      printer, dialogs, QStringLiteral("タイムレコード一覧"),
      [&](ui::PrintSurface& surface) { drawTimeRecord(surface, *page); }, ui::Orientation::Portrait,
      /*remindOrientation=*/false);
}

bool exportTimecardCsv(Timecard2Session& session, Dialogs& dialogs, const QString& startFolder) {
  if (!startOutput(session)) return false;
  const std::optional<TimecardPage> card = timecardPageOf(session);
  const std::optional<Timecard2SlipPage> slip = slipPageOf(session);
  // The whole text is built before exportCsv is entered. A false result can mean a refused start
  // as well as exportCsv's own false.
  return ui::exportCsv(dialogs, startFolder, timecard2CsvText(session.deptName(), *card, *slip));
}

}  // namespace kotori::pay
