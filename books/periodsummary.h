#pragma once
// The period summary (期間集計表) without its window: the vouchers of one
// store between two dates that pass the five filters (in/out kind, from
// party, to party, account title, sub-account), one row per voucher with the
// month's running sums, the period's totals, and the print and the CSV text
// of the result.
//
//   books::SummaryLists lists = books::summaryLists(shared, shared.currentDept);
//   books::SummaryFilters f;                      // everything "全て"
//   f.from = lists.parties[3];                    // a chosen entry
//   books::SummaryResult r = books::summarizePeriod(shared, shared.currentDept,
//                                                   books::defaultSummaryPeriod(today, closing), f);
//
// Every money value is whole yen: a voucher's stored amount and tax are taken
// to whole yen (halves away from zero) and the amount without tax is their
// difference, so the three totals always reconcile. The tax is the one the
// voucher book shows: a voucher stored with tax 0 (posted by an earlier
// version, or brought from elsewhere) gets the tax of its day's rate.
#include "books/voucherbook.h"
#include "files/fiscalclosing.h"
#include "files/sharedstate.h"
#include "files/vbformat.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kotori::books {

// The list and the print hold at most this many rows.
inline constexpr int kMaxSummaryRows = 15001;

namespace summarytexts {
inline const QString kCaption = QStringLiteral("期間集計表");
inline const QString kAll = QStringLiteral("全て");
inline const QString kBothMatch = QStringLiteral("両方一致");
inline const QString kEitherMatch = QStringLiteral("どちらか一致");
// Shown when a period (or, with a smaller limit, a month) holds more
// matching vouchers than the list can take.
QString tooManyRows(int limit = kMaxSummaryRows);
}  // namespace summarytexts

struct SummaryDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const SummaryDate&) const = default;
};
struct SummaryPeriod {
  SummaryDate start, end;
  bool operator==(const SummaryPeriod&) const = default;
};

// The fiscal year that contains today: it ends on the accounting closing
// date on or after today and starts the day after the closing date a year
// earlier. A closing date that is not stored (month or day outside their
// range) counts as 31 March; a closing day the month does not have in that
// year is its last day.
SummaryPeriod defaultSummaryPeriod(const QDate& today, const files::FiscalClosing& closing);

// The months of the period in order, each with the days to scan: the first
// month from the start day, the last up to the end day (never beyond the
// month's last day), the months between whole. Empty when the end lies
// before the start. Years are kept within 100 to 9999.
std::vector<DayRange> periodMonths(const SummaryPeriod& period);

enum class MatchMode { Both = 0, Either = 1 };

// The choices of the five lists; an empty optional is "全て".
struct SummaryFilters {
  int ioKind = 0;  // 0 every kind, else the IoKind to match
  std::optional<PartyChoice> from;
  std::optional<PartyChoice> to;
  MatchMode match = MatchMode::Both;
  std::optional<std::int32_t> accountTitleId;
  std::optional<std::int32_t> subAccountId;  // counts only while an account title is chosen
  // The texts the lists show, for the print title.
  QString ioKindText = summarytexts::kAll;
  QString fromText = summarytexts::kAll;
  QString toText = summarytexts::kAll;
  QString titleText = summarytexts::kAll;
  QString subAccountText;  // empty while no account title is chosen
};

// A party entry stands for the voucher's party when kind and ID agree.
bool partyMatches(const PartyChoice& entry, std::int16_t kind, std::int32_t id);
// The five filters and the match mode. "どちらか一致" with either entry at
// "全て" lets every voucher past the party condition.
bool voucherSelected(const files::Voucher& v, const SummaryFilters& filters);

// What the five lists offer for a store. parties serves both party lists:
// the suppliers of the store or of every store, the store, 本部, the main
// bank account and the three extra accounts (entry 0, "全て", is not in it).
struct SummaryLists {
  QStringList ioKinds;  // "全て", "支払い", "入金", "銀行から出金", "銀行へ入金"
  std::vector<PartyChoice> parties;
  std::vector<files::AccountTitle> titles;
};
SummaryLists summaryLists(const files::SharedState& shared, int store);
// The sub-accounts of one account title, in list order.
std::vector<files::SubAccount> subAccountsOf(const files::SubAccountList& list, std::int32_t titleId);

struct SummaryRow {
  SummaryDate date;
  std::int64_t net = 0, netRunning = 0;  // without tax; the month's running sum
  std::int64_t tax = 0, taxRunning = 0;
  std::int64_t amount = 0, amountRunning = 0;  // tax included
  QString from, to;                            // the parties' names
};
// The tax a row adds to 消費税合計: its own only where the amount less tax is
// above 0, where the row shows its tax at all.
inline std::int64_t shownTax(const SummaryRow& row) { return row.net > 0 ? row.tax : 0; }

struct SummaryResult {
  SummaryPeriod period;    // the period the rows were computed for
  SummaryFilters filters;  // and the filters
  std::vector<SummaryRow> rows;
  std::int64_t netTotal = 0, taxTotal = 0, amountTotal = 0;
  bool truncated = false;     // more vouchers matched than rowLimit
  int rowLimit = kMaxSummaryRows;
  QStringList damagedFiles;   // voucher files that exist but could not be read whole
  // For the user after a refresh: the row limit, the damaged files. Empty
  // when all is well.
  QString message() const;
  // The same for a window that refreshes often: a damaged file already in
  // named is left out (a window names each file once while it is open), and
  // the files named now are added to it. The row limit is always said.
  QString message(std::set<QString>& named) const;
};

// Scans the store's voucher month files (under either name) month by month.
// A month without a file adds nothing; a damaged one adds what could be read
// and is named in damagedFiles. Writes nothing.
SummaryResult summarizePeriod(const files::SharedState& shared, int store, const SummaryPeriod& period,
                              const SummaryFilters& filters);
// How a scan runs: the period summary starts its running sums again with
// every month; the monthly expense summary runs them on over the two files
// of a closing-day month. The list takes at most maxRows rows.
struct SummaryScan {
  bool runningAcrossMonths = false;
  int maxRows = kMaxSummaryRows;
  // The tax rates and rounding: a voucher stored with tax 0 then shows the
  // tax the voucher book works out for it at the rate of its day (as the
  // voucher book shows it); none: the stored tax as it stands.
  const files::OptionSet* taxOptions = nullptr;
};
// The same on months in memory (the months of periodMonths(), in order):
// data[i] holds the vouchers of months[i].
SummaryResult summarizeMonths(const std::vector<DayRange>& months, const std::vector<files::VoucherMonth>& data,
                              const PartySources& sources, const SummaryFilters& filters,
                              const SummaryScan& scan = {});
// Reads the store's voucher month of each range (under either name) and
// scans them in one go. A month without a file adds nothing; a damaged one
// adds what could be read and is named in damagedFiles. Writes nothing.
SummaryResult summarizeMonthFiles(const files::SharedState& shared, int store, const std::vector<DayRange>& months,
                                  const SummaryFilters& filters, const SummaryScan& scan);

// " 2007/ 6/ 7" as the list shows a date.
QString summaryDateText(const SummaryDate& date);

// The nine cells of one row, its date written as given: the amounts and
// running sums in the money format, then the two parties' names. The grid
// and the print show 0 yen as nothing; the CSV (FigureUse::File) as "¥".
// The date and 金額計 show only where the amount is above 0, 税抜き額計,
// 消費税 and 消費税累計 only where the amount less tax is (as shownTax).
QStringList summaryRowCells(const SummaryRow& row, const QString& dateText, FigureUse use = FigureUse::Screen);

// The cells of the list: the head row and one row per voucher, nine columns
// (日付, 税抜き額, 税抜き額計, 消費税, 消費税累計, 金額, 金額計, 出金元, 入金先).
std::vector<QStringList> summaryGridRows(const SummaryResult& result, FigureUse use = FigureUse::Screen);
// The two rows of the total grid: the heads, then "合計" and the totals.
std::vector<QStringList> summaryTotalRows(const SummaryResult& result, FigureUse use = FigureUse::Screen);

// Fills a grid with rows of cells: nine right-aligned columns, column 0
// 1000 twips wide and the others 1500, the first row fixed.
void fillSummaryGrid(ui::GridModel& grid, const std::vector<QStringList>& rows);
// Fills the window's list (Grid1) and total grid (Grid2) with those cells.
void fillSummaryGrids(const SummaryResult& result, ui::GridModel& list, ui::GridModel& totals);

// "2007年4月1日～2008年3月31日　　種別全て；全てから全てへ全ての"
QString summaryPrintTitle(const SummaryResult& result);
// How the two voucher summaries differ on paper: the title, where the frame
// starts on the left, and how and where a row's date is written.
struct SummaryPageStyle {
  QString title;
  double left = 60;   // the frame and the rules run from here to 3120
  double dateX = 70;  // where a row's date starts
  std::function<QString(const SummaryDate&)> dateText;
  // A row's nine cells when the print's rows differ from summaryRowCells
  // with dateText (dateText is then not used).
  std::function<QStringList(const SummaryRow&)> rowCells;
};
// Landscape pages of 3200 by 4000 units at 8 point, 33 rows a page with the
// title and the heads on every page, the total row after the last row. Every
// row prints all its cells, whatever the sign of its amounts.
void drawSummaryPages(ui::PrintSurface& surface, const SummaryResult& result, const SummaryPageStyle& style);
void drawSummaryPages(ui::PrintSurface& surface, const SummaryResult& result);
// Over a damaged voucher file (result.damagedFiles) the print and the CSV
// file are refused with a message naming it; nothing is printed or written.
bool printSummary(ui::Dialogs& dialogs, ui::Printer& printer, const SummaryResult& result);

// A CSV text: the title line, the list's rows, an empty line, the two total
// rows and one more empty line; every cell cleaned and followed by ",", CR
// LF line ends (the writer adds the last one).
QString summaryCsvText(const QString& titleLine, const std::vector<QStringList>& list,
                       const std::vector<QStringList>& totals);
// The CSV text: a heading naming the period, both grids, CR LF line ends.
QString summaryCsvText(const SummaryResult& result);
bool exportSummaryCsv(ui::Dialogs& dialogs, const QString& startFolder, const SummaryResult& result);

}  // namespace kotori::books
