#pragma once
// The timecard window's prints: the timecard (タイムカード印刷) and the pay
// slip (明細表印刷), both portrait, one page each; the second-style timecard
// (第2方式タイムカード印刷: the stamped days with their break and work,
// portrait); and the timecard with its pay slip on one landscape page
// (両方印刷, a button the window keeps hidden).
//
// Each print runs the same frame:
//   1. no employee shown: nothing happens;
//   2. the card is handed back into the period (the employee file written
//      when a pay field changed); when that write fails the message says so
//      and nothing is printed;
//   3. (the pay slip, while the window shows confirmed pay) the caution;
//   4. the orientation reminder (not for the second-style timecard), then
//      the printer dialog; a cancelled dialog ends the print without a word;
//   5. the page; any failure of the printer from here on shows
//      "プリンターが接続されていません" once, and the page is dropped;
//   6. the document is ended once;
//   7. (the pay slip and the combined page) the offer "このデータを確定給料に保存しますか" (保存確認);
//      Yes confirms the shown pay as 給料の確定 does, with its own questions
//      and messages, so a failed confirmation is reported as such.
//
// The pages are drawn from plain data (TimecardPage, PaySlipPage) that the
// window's state gives (timecardPageOf, paySlipPageOf), so a test can lay out
// any page without a window.
#include "pay/confirmedpay.h"
#include "pay/payslipsheet.h"
#include "pay/timecardsession.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kotori::pay {

// ---- texts shared by both pages

// The period of a title from its first and last day, each number after one
// blank: " 2007 年  6" for a period inside one month, " 2007 年  5 月～ 6"
// for two months of one year, " 2006 年  12 月～ 2007 年  1" across the
// new year. The caller adds " 月のタイムカード" or " 月分".
QString printPeriodText(const QDate& first, const QDate& last);

// A stamp as the timecard prints a number: one blank in the sign position
// before a value of 0 or more (" 9"), the minus sign before a negative one.
QString stampPrintText(int value);

// ---- the timecard page (1000 × 2000 units, 12 pt)

struct TimecardPage {
  QString employeeNumber;
  QString name;
  QString period;    // printPeriodText of the period's first and last day
  QString wageText;  // the wage of the shown pay, " 時給 ¥1,000"
  struct Day {
    QDate date;
    bool holiday = false;  // the weekday is printed in red
    std::array<std::int16_t, 8> stamps{};  // 出勤 h, m, 外出 h, m, 再入 h, m, 退出 h, m
    // The stamps the day lacks: "※" before the row, the missing stamps in red.
    MissingStamps missing;
  };
  std::vector<Day> days;  // 28 to 31
};

// "社員コード; 12   山田 花子 さん ： 2007 年  6 月のタイムカード 時給 ¥1,000"
QString timecardTitle(const TimecardPage& page);

// Draws the whole page: title, column heads, one row per day with the date,
// the weekday and the eight stamps right-aligned on their edges, the row
// rules and the frame, whose bottom is 290 + 50 × days.
void drawTimecard(ui::PrintSurface& surface, const TimecardPage& page);

// ---- the pay slip (70..1070 × 2000 units, 9 pt)

struct PaySlipPage {
  QString employeeNumber;
  QString name;
  QString period;  // printPeriodText of the period's first and last day
  std::array<QString, 5> bandNames;
  // The department's pay-item names: 0..2 the allowances, 3..6 the
  // deductions, 7..10 the insurance items.
  std::array<QString, 11> payItemNames;
  ShownPay pay;    // what the window shows
  PayTexts texts;  // its texts (the hours as the window shows them)
};

// "社員コード; 12   山田 花子 さんの給料明細： 2007 年  6 月分"
QString paySlipTitle(const PaySlipPage& page);

// The period's transport cost that the slip prints under 交通費: the
// allowance total less the three allowances, so the printed row always adds
// up. For a calculation that is the transport entry × the days worked (時給,
// 日給) or the entry itself (月給); for a confirmed record it comes from the
// record's own figures.
std::int64_t periodTransportOf(const ShownPay& pay);

// The slip's texts of a page: the portrait slip (PaySlipStyle::Timecard)
// or the slip half of the combined page (PaySlipStyle::Combined, whose title
// names no employee and whose transport cell is the entry as typed). Both
// print the holiday premium together with the Saturday premium.
PaySlipSheet paySlipSheetOf(const PaySlipPage& page, PaySlipStyle style = PaySlipStyle::Timecard);

// The slip's 36 figures in printing order: hours left-aligned; money
// right-aligned on its edge R at x = R − 7.5 × characters, except 課税対象額 and
// 所得税, which start at 400 and 700. A missing tax figure (and so a missing
// net pay) prints nothing.
std::vector<SlipFigure> paySlipFigures(const ShownPay& pay, const PayTexts& texts);

// Draws the whole slip: title, captions, the days worked and the wage, the
// figures with the column separators between their rows, then the frame and
// the row rules.
void drawPaySlip(ui::PrintSurface& surface, const PaySlipPage& page);

// ---- from the window's state

// The pages of the employee the session shows, as its grid and pay fields
// stand; nullopt when no employee is shown. The stamps are the grid's cells.
std::optional<TimecardPage> timecardPageOf(const TimecardSession& session);
std::optional<PaySlipPage> paySlipPageOf(const TimecardSession& session,
                                         const std::array<QString, 11>& payItemNames);

// ---- the two prints

enum class CardPrintOutcome {
  NoEmployee,  // nobody shown: nothing happened
  NotSaved,    // the employee file could not be written: not printed
  NoCard,      // the employee has no row in the period: a message, not printed
  Cancelled,   // the printer dialog was cancelled
  Failed,      // the printer failed: "プリンターが接続されていません"
  Printed
};

// The frame of a page: the orientation reminder (when asked), the printer
// dialog, the page drawn by draw and its end; a printer failure shows
// "プリンターが接続されていません". Printed, Cancelled (the dialog, nothing
// said) or Failed.
CardPrintOutcome runCardPrintPage(ui::Printer& printer, ui::Dialogs& dialogs, const QString& documentName,
                                  const std::function<void(ui::PrintSurface&)>& draw,
                                  ui::Orientation orientation = ui::Orientation::Portrait,
                                  bool remindOrientation = true);

inline const QString kConfirmedCaution = QStringLiteral(
    "以前にデータが確定されています。正しく印刷されない場合は、給料一覧で印刷するか、再計算して下さい。");

// タイムカード印刷.
CardPrintOutcome printTimecard(TimecardSession& session, ui::Printer& printer, ui::Dialogs& dialogs);

struct PaySlipPrint {
  CardPrintOutcome print = CardPrintOutcome::NoEmployee;
  // Set when the offer to confirm was made (only after a printed slip).
  std::optional<ConfirmOutcome> confirm;
};

// 明細表印刷, then the offer to confirm.
PaySlipPrint printPaySlip(TimecardSession& session, const std::array<QString, 11>& payItemNames,
                          ui::Printer& printer, ui::Dialogs& dialogs);

// ---- the second-style timecard (800 × 2000 units, 11 and 9 pt)

// A stamp as the second-style timecard prints it: the hour after a sign
// blank, ":", the minute in two digits: " 9:05", " 0:00" for no stamp.
QString recordStampText(int hour, int minute);

// A duration of whole minutes: the hours after a sign blank (never carried
// into days), ":", the minutes in two digits: " 8:05", " 152:30".
QString recordDurationText(int minutes);

struct TimeRecordPage {
  QString title;     // "本店  ：  2007 年  6 月度　タイムレコード一覧　対象期間 2007/ 6/ 1～ 2007/ 6/ 30"
  QString deptLine;  // "店舗(部署)名: 本店"
  QString nameLine;  // "氏名: 12 山田 花子      時給 ¥1,000"
  struct Day {
    QDate date;
    std::array<std::int16_t, 8> stamps{};  // as TimecardPage::Day
    int breakMinutes = 0;                  // 休憩: outing and automatic break of bands 0..4
    int workMinutes = 0;                   // 実労: work of bands 0..4 after the break
    MissingStamps missing;                 // as TimecardPage::Day: "※" before the row
  };
  std::vector<Day> days;  // only the days with a stamp, in period order
};

// The title's period: " 2007/ 5/ 21～ 2007/ 6/ 20", from the period's own
// first and last day.
QString recordPeriodText(const QDate& first, const QDate& last);

// The days a card lists: those holding a stamp, in period order, each with
// the break and work of the pay engine's day figures (times, by card day).
std::vector<TimeRecordPage::Day> timeRecordDays(const TimecardPage& card, const std::vector<DayWorkAndBreak>& times);

// Draws the page: the header, the column heads, a row per listed day (date,
// weekday, 出勤, 退出, 外出, 再入, 休憩, 実労 right-aligned at 6 units a
// character), the totals, the day count and the frame.
void drawTimeRecord(ui::PrintSurface& surface, const TimeRecordPage& page);

// The page of the employee shown: the days of the grid that hold a stamp,
// each with the break and work the pay engine gives for that day. The
// window's shown pay and days worked are left as they were.
std::optional<TimeRecordPage> timeRecordPageOf(const TimecardSession& session);

// 第2方式タイムカード印刷 (no orientation reminder).
CardPrintOutcome printTimeRecord(TimecardSession& session, ui::Printer& printer, ui::Dialogs& dialogs);

// ---- the combined page (landscape, 1700 × 2000 units)

// Draws the timecard on the left (12 pt, stamps right-aligned at 12 units a
// digit) and the pay slip on the right (9 pt, the one slip builder in its
// combined style).
void drawCombinedPage(ui::PrintSurface& surface, const TimecardPage& card, const PaySlipPage& slip);

// The same page with a slip already made, in a landscape style of the slip
// builder (Combined, SecondTimecardCombined).
void drawCombinedPage(ui::PrintSurface& surface, const TimecardPage& card, const PaySlipSheet& slip,
                      PaySlipStyle style);

// 両方印刷, then the offer to confirm.
PaySlipPrint printCombined(TimecardSession& session, const std::array<QString, 11>& payItemNames,
                           ui::Printer& printer, ui::Dialogs& dialogs);

// ---- the timecard and pay slip CSV

// The CSV text of the pages (without the final CR LF, which the writer
// adds): the department, the title, the wage, the two head lines, a row per
// period day, an empty line and the pay slip block. Cells are unquoted, each
// followed by ","; every text cell has its commas removed.
QString timecardCsvText(const QString& deptName, const TimecardPage& card, const PaySlipPage& slip);

// The lines every timecard CSV begins with: the department, the title, the
// wage line when there is one, the two head lines, a row per period day,
// the empty line and the pay slip's heading. addCsvCells adds one line of
// cells, each followed by ","; no cell keeps a comma.
void addCsvCells(QStringList& lines, const QStringList& texts);
void addTimecardCsvBlock(QStringList& lines, const QString& deptName, const TimecardPage& card,
                         const std::optional<QString>& wageText);

// The CSV button: hands the card back, then the export frame (save dialog,
// overwrite question, CP932, the outcome message) starting in startFolder.
// True when the file was written.
bool exportTimecardCsv(TimecardSession& session, const std::array<QString, 11>& payItemNames,
                       ui::Dialogs& dialogs, const QString& startFolder);

}  // namespace kotori::pay
