#pragma once
// The second timecard form's outputs, for the employee and pay period it
// shows: the timecard (タイムカード印刷), the pay slip (明細表印刷), both on one
// landscape page (両方印刷), the second-style timecard list
// (第2方式タイムカード印刷) and the timecard with its pay slip as one CSV.
//
// Every output runs the same start: nothing happens unless an entry chosen
// in the list shows its employee (not "削除者", not after a search that
// found no one); then the grid goes into the employee's period row. The
// prints go on as the timecard window's do (the orientation reminder but for
// the list, the printer dialog whose cancel ends silently, one page, and
// "プリンターが接続されていません" on a printer failure); the two pay slips then
// offer to store the shown pay as the month's confirmed pay.
//
// Every figure is the form's own as it shows it: the days worked, the
// hours and amounts of its labels, the boxes as typed; the dates are those
// of the period's days. The pages are drawn by the timecard's page builders
// and the one pay slip builder (PaySlipStyle::SecondTimecard and
// SecondTimecardCombined), from plain data a test can make without a form.
#include "pay/payslipsheet.h"
#include "pay/timecard2session.h"
#include "pay/timecardprints.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QString>

#include <array>
#include <optional>

namespace kotori::pay {

// What the form shows of the pay, for its pay slips and the CSV.
struct Timecard2SlipPage {
  QString employeeNumber;
  QString name;
  QString period;  // printPeriodText of the period's first and last day
  std::array<QString, 5> bandNames;
  std::array<QString, 11> payItemNames;  // 0..2 allowances, 3..6 deductions, 7..10 insurance
  Timecard2Figures figures;              // the labels as shown (出勤日数 included)
  // The boxes as typed, by Timecard2Session::Field: insurance, allowance
  // (交通費 and 手当て1..3), deduction.
  std::array<std::array<QString, 4>, 3> boxes;
};

// The money text of a field: its text read as a number, then "\\###,###"
// (" 2.5" gives "¥3", "-5000" "-¥5,000", "" and "0" nothing).
QString fieldYenText(const QString& fieldText);

// The slip's texts in the second form's portrait style (the title names the
// employee) or its landscape half (the title "給料明細： … 月分" alone). The
// holiday column holds the holiday and the Saturday premium together.
PaySlipSheet paySlipSheetOf(const Timecard2SlipPage& page, PaySlipStyle style);

// The portrait slip on a surface whose page it addresses as (70, 0) to
// (1070, 2000).
void drawTimecard2Slip(ui::PrintSurface& surface, const Timecard2SlipPage& page);

// The timecard and the slip of the landscape page.
void drawTimecard2Both(ui::PrintSurface& surface, const TimecardPage& card, const Timecard2SlipPage& slip);

// The pages of the employee the form shows; nullopt when none is shown.
// The card's stamps are the grid's cells, its dates the period's days.
std::optional<TimecardPage> timecardPageOf(const Timecard2Session& session);
std::optional<Timecard2SlipPage> slipPageOf(const Timecard2Session& session);
// The second-style list: the title " 2007 年  6 月度　タイムレコード一覧　対象期間"
// with the period's first and last day, the department, "氏名: " with the
// number and the name, and the stamped days with the outing (休憩) and the
// work (実労) of the form's calculation. The form's figures stay as they are.
std::optional<TimeRecordPage> timeRecordPageOf(const Timecard2Session& session);

// The CSV text (without the final CR LF, which the writer adds): the
// timecard block, then 出勤日数 and the hours, the pay by band (休日・土曜手当,
// the holiday premium with the Saturday premium), the allowances under the captions the form shows
// (交通費, 手当て1..3), the gross pay, insurance, tax, deductions (控除額1..4)
// and the net pay, each line ending with ",".
QString timecard2CsvText(const QString& deptName, const TimecardPage& card, const Timecard2SlipPage& slip);

// ---- the five commands

CardPrintOutcome printTimecard(Timecard2Session& session, ui::Printer& printer, ui::Dialogs& dialogs);
PaySlipPrint printPaySlip(Timecard2Session& session, ui::Printer& printer, ui::Dialogs& dialogs);
PaySlipPrint printCombined(Timecard2Session& session, ui::Printer& printer, ui::Dialogs& dialogs);
CardPrintOutcome printTimeRecord(Timecard2Session& session, ui::Printer& printer, ui::Dialogs& dialogs);
// The save dialog starts in startFolder; true when the file was written.
bool exportTimecardCsv(Timecard2Session& session, ui::Dialogs& dialogs, const QString& startFolder);

}  // namespace kotori::pay
