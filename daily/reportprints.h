#pragma once
// The two printouts of the daily report.
//
// The day's report page (営業日報, the daily report window's 日報印刷): one
// portrait page of 2100 by 2970 units (tenths of a millimetre on A4) with
// the heading, the sales and customer blocks, the morning and afternoon
// register checks with the day's cash check, the credit-purchase and
// petty-cash tables, and the right-hand column with the staff table (the
// window's 勤務 grid) and the monthly-report values. Figures are
// right-aligned by their number of characters, 16.5 units each. A staff
// table longer than the page's 56 rows goes on over further pages, each
// with the report's heading and the table's heading row.
//
// The detailed report (詳細日報, the slip window's 詳細日報の印刷): the day's
// customer slips, 43 to a portrait page of 1020 by 4800 units, one row per
// slip with its customers, entry and exit, stay, amount and amount per
// customer, then a totals row; right-aligned at 6.52 units a character.
//
// Both print what the window holds (its texts and the day's record as it
// stands) and write no file. Cancelling the printer dialog prints nothing
// and says nothing; a printer failure says "プリンターが接続されていません".
#include "files/accountlists.h"
#include "files/dailyreport.h"
#include "files/sharedstate.h"
#include "pay/daylabourcost.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kotori::daily {

class ReportSession;

// ---- the day's report page

// One row of the staff table: the grid's name, wage, working time, outing
// time and pay cells (columns 0, 1, 4, 5 and 6), as the grid shows them.
using StaffPrintRow = std::array<QString, 5>;
// The rows of the 勤務 grid below its heading row, in grid order.
std::vector<StaffPrintRow> staffPrintRows(const pay::DayLabourTable& table);

// What the page prints: the shown day's record after the window copied its
// screen into it, and the texts of the window's boxes and labels.
struct DayReportPage {
  QString store;  // the store box
  int year = 0, month = 0, day = 0;
  QString weather;  // the weather word of the record's weather index; empty outside the list
  QString staff;    // the staff-in-charge box; empty when no one is chosen
  files::DailyReportDay record;

  // The register checks: the window's labels as they read.
  QString morningTotal;    // 午前 現金合計 "\###,###"
  QString afternoonTotal;  // 午後 現金合計 "\###,###"
  QString countedTotal;    // 現金合計 of the check "###,###"
  QString startCash;       // つり銭
  QString cashSales;       // レジ現金売上合計
  QString difference;      // 合計現金誤差

  // The purchase tables: the supplier list gives the names.
  files::SupplierList suppliers;
  QString creditShare;  // 対売上 of the credit purchases, without "%"
  QString pettyShare;   // 対売上 of the petty-cash purchases

  // The right-hand column.
  int wageDivisorDays = 20;
  std::array<QString, 3> itemNames;    // the headings of the three monthly-report values
  QString labourShare;                 // the labour cost's share ("18.25%" or empty)
  std::array<QString, 3> extraShares;  // each value's share
  std::vector<StaffPrintRow> staffRows;
};

// " 2007年 6月　 7日 (木)晴れ": the heading's date and weather.
QString dayReportDateLine(int year, int month, int day, const QString& weather);

// The page as the session shows its day (call after copyScreen).
DayReportPage dayReportPage(const ReportSession& session, const files::SharedState& shared);

// The grid rows one page of the staff table holds.
inline constexpr int kStaffRowsPerPage = 56;

// Draws the page (and the staff table's further pages, if any).
void drawDayReport(ui::PrintSurface& page, const DayReportPage& report);

// 日報印刷: the window's screen goes into the shown day's record first (also
// when the print is then cancelled), then the page is printed, portrait,
// without the orientation reminder. True when printed.
bool printDayReport(ui::Dialogs& dialogs, ui::Printer& printer, ReportSession& session,
                    const files::SharedState& shared);

// ---- the detailed report of the customer slips

inline constexpr int kSlipsPerPage = 43;

// Draws the detailed report of the slips of store's year/month/day.
void drawSlipDetails(ui::PrintSurface& page, const QString& store, int year, int month, int day,
                     const std::vector<files::DailySlip>& slips);

// 詳細日報の印刷: portrait, without the orientation reminder; true when printed.
bool printSlipDetails(ui::Printer& printer, ui::Dialogs& dialogs, const QString& store, int year, int month,
                      int day, const std::vector<files::DailySlip>& slips);

}  // namespace kotori::daily
