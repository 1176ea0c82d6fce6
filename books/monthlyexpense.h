#pragma once
// The monthly expense summary (月間支出集計) without its window: the vouchers
// of one closing-day month of a store that pass the filters of the voucher
// summaries, one row per voucher with running sums over the whole month,
// the totals, and the print and the CSV text of the result.
//
//   books::MonthlyExpense m = books::summarizeClosingMonth(shared, shared.currentDept,
//                                                          2007, 6, 20, filters);
//   // the vouchers of 21 May to 20 June
//
// The scan, the filters, the rows and the totals are those of the period
// summary (books/periodsummary.h); only the months scanned, the running sums
// (they run on from the month before into the shown month) and the texts
// differ.
#include "books/periodsummary.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kotori::books {

namespace monthlytexts {
inline const QString kCaption = QStringLiteral("月間支出集計");
}

// The list and the print hold at most this many rows.
inline constexpr int kMaxMonthlyRows = 3001;

// A closing day as the summary uses it: 1 to 30 close on that day, anything
// else (0, 31 or more, below 0) at the month's end, given as 31.
int effectiveClosingDay(int closingDay);

// The days of the closing-day month that ends in (year, month): for a
// closing day c of 1 to 30, days c + 1 to the end of the month before, then
// days 1 to c of the month; otherwise the whole month. A month before with
// c days or fewer gives an empty first range, and a month without day c
// ends on its last day, so every day belongs to one closing-day month.
std::vector<DayRange> closingMonthRanges(int year, int month, int closingDay);

// The period caption above the list: " 5月 21日～ 6月 20日" for closing day
// 20 in June, " 6月 1日～ 6月 30日" at the month's end. A period whose first
// day the month before does not have starts on the 1st: closing day 30 in
// March gives " 3月 1日～ 3月 30日", and in February " 1月 31日～ 2月 28日".
QString closingMonthCaption(int year, int month, int closingDay);

// The month before and after (January's predecessor is December of the year
// before); the year stays within 100 to 9999.
void stepMonth(int& year, int& month, int delta);

struct MonthlyExpense {
  int year = 0, month = 0;  // the month shown
  int closingDay = 31;      // as effectiveClosingDay() gives it
  // Rows, totals, filters, messages; 消費税合計 sums the tax of the rows
  // whose amount less tax is above 0 alone.
  SummaryResult summary;
};

// Reads the one or two voucher month files of the closing-day month (under
// either name) and scans them. A month without a file adds nothing; a
// damaged one adds what could be read and is named in the message. At most
// kMaxMonthlyRows rows, with a message beyond. Writes nothing.
MonthlyExpense summarizeClosingMonth(const files::SharedState& shared, int store, int year, int month,
                                     int closingDay, const SummaryFilters& filters);
// The same on the months in memory: data[i] holds the vouchers of
// closingMonthRanges(year, month, closingDay)[i].
MonthlyExpense summarizeClosingMonth(int year, int month, int closingDay, const std::vector<files::VoucherMonth>& data,
                                     const PartySources& sources, const SummaryFilters& filters);

// " 6/ 5": a row's date as the list and the print write it.
QString monthlyDateText(const SummaryDate& date);

// The nine cells of one voucher's row. Its amount and its amount less tax
// are always shown; a row whose amount is 0 or less (a refund, a voucher of
// zero yen) has no date and no 金額計, and one whose amount less tax is 0 or
// less no 税抜き額計, 消費税 or 消費税累計 (its sums still run on).
QStringList monthlyRowCells(const SummaryRow& row, FigureUse use = FigureUse::Screen);
// The list's cells: the head row (日付, 税抜き額, 税抜き額計, 消費税, 消費税累計,
// 金額, 金額計, どこから, どこへ) and one row per voucher (monthlyRowCells).
std::vector<QStringList> monthlyGridRows(const MonthlyExpense& m, FigureUse use = FigureUse::Screen);
// Grid1 and Grid2 of the window.
void fillMonthlyGrids(const MonthlyExpense& m, ui::GridModel& list, ui::GridModel& totals);

// " 2007年 6月　種別全て；全てから全てへ全ての"
QString monthlyPrintTitle(const MonthlyExpense& m);
// The pages: 33 rows a page on a landscape page of 3200 by 4000 units, the
// frame from 80 to 3120, the total row under the last row. Every row prints
// what the list shows.
void drawMonthlyPages(ui::PrintSurface& surface, const MonthlyExpense& m);
// Over a damaged voucher file (m.summary.damagedFiles) the print and the CSV
// file are refused with a message naming it; nothing is printed or written.
bool printMonthlyExpense(ui::Dialogs& dialogs, ui::Printer& printer, const MonthlyExpense& m);

// " 2007年 6月　月間集計表", both grids, CR LF line ends.
QString monthlyCsvText(const MonthlyExpense& m);
bool exportMonthlyCsv(ui::Dialogs& dialogs, const QString& startFolder, const MonthlyExpense& m);

// The closing-day box (締め日) and its spinner. The box keeps what the user
// typed (commas dropped); the spinner cycles through 1 to 31, its up arrow
// counting up (31 → 1, 1 → 31 downwards). The closing day follows the
// spinner: typing 0, nothing or no number gives 31; typing below 0 shows
// "0", above 31 shows "31". Nothing is saved: the day lives while the window
// does.
class ClosingDayBox {
 public:
  explicit ClosingDayBox(int closingDay = 31) { typed(QString::number(closingDay)); }

  void typed(const QString& text);
  void stepped(int delta);  // +1 the up arrow, -1 the down arrow

  const QString& text() const { return text_; }
  int closingDay() const { return spinner_; }

 private:
  void spinnerTo(int value, bool typing);

  QString text_;
  int spinner_ = 31;
};

}  // namespace kotori::books
