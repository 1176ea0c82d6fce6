/*
 * Scans a store's vouchers over a range of days and turns those that pass the filters into rows
 * with running sums and totals, then sets the result out as grids, printed pages and CSV text.
 * summarizeMonths is the one scan: summarizePeriod calls it month by month and joins the parts,
 * summarizeMonthFiles loads its months first and scans them in one go. The outputs work from the
 * finished SummaryResult and read no voucher again. The print and the CSV export refuse a result
 * that names damaged files. Row cells, grid filling, page drawing and CSV layout also serve the
 * monthly summary, so a change here shows in both.
 */
#include "books/periodsummary.h"

#include "books/voucherbooksession.h"
#include "files/heldmonths.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/taxrates.h"
#include "ui/exportflow.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <algorithm>
#include <cmath>

namespace kotori::books {

namespace {

// The years that the default period and the month list are held within.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// A number as the titles write it: one blank in the sign place.
QString signed_(qint64 n) { return n < 0 ? QString::number(n) : QStringLiteral(" %1").arg(n); }

// Whole yen of a stored amount. NaN, infinity and anything from 9.0e18 up, or as far below zero,
// count as 0, because casting a double that int64 cannot hold is undefined.
std::int64_t yen(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = roundHalfUp(value, 0);
  if (r >= 9.0e18 || r <= -9.0e18) return 0;
  return static_cast<std::int64_t>(r);
}

// The closing day in a given month, drawn back to the month's last day: day 31 in February 2007
// gives the 28th.
QDate closingIn(int year, int month, int day) {
  return QDate(year, month, std::min(day, daysInMonth(year, month)));
}

SummaryDate toSummaryDate(const QDate& d) { return {d.year(), d.month(), d.day()}; }

// A voucher carries only a kind and an ID for each party; the name is looked up here. An unknown
// kind or ID gives an empty name, so the row is still listed, with that cell blank.
QString partyName(const PartySources& s, std::int16_t kind, std::int32_t id) {
  switch (kind) {
    case files::SupplierParty:
      if (s.suppliers)
        for (const files::Supplier& sup : s.suppliers->suppliers)
          if (sup.id == id) return sup.name;
      return {};  // -1 (a supplier not on the list) and an ID no supplier has
    // Of the store kind, kStoreId alone is the store itself; any other ID reads as 本部.
    case files::StoreParty: return id == files::kStoreId ? s.storeName : QStringLiteral("本部");
    case files::BankParty:
      if (id == 1) return s.mainAccount;
      // ID 1 is the main account and the extra accounts follow from 2, so ID 3 is
      // extraAccounts[1]. The check above keeps the index inside the list.
      if (id >= 2 && id < 2 + int(s.extraAccounts.size())) return s.extraAccounts[std::size_t(id - 2)];
      return {};
    default: return {};
  }
}

}  // namespace

// The advice depends on whose limit was reached. Only the period summary can be given a shorter
// period; a summary with another limit, such as the monthly one, advises narrower filters instead.
QString summarytexts::tooManyRows(int limit) {
  const QString advice = limit == kMaxSummaryRows ? QStringLiteral("期間を短くしてください。")
                                                  : QStringLiteral("種別や相手、科目で絞り込んでください。");
  return QStringLiteral("該当する伝票が%1件を超えました。%1件目までを表示し、合計もその分です。").arg(limit) + advice;
}

// The fiscal year that holds today. With a closing on 31 March and today 10 June 2007, this year's
// closing has passed, so the period is 1 April 2007 to 31 March 2008. On the closing day itself
// the year ending that day is still given.
SummaryPeriod defaultSummaryPeriod(const QDate& today, const files::FiscalClosing& closing) {
  int month = closing.fiscalClosingMonth, day = closing.fiscalClosingDay;
  // A closing date out of range is replaced as a whole by 31 March, not just the part that is
  // wrong.
  if (month < 1 || month > 12 || day < 1 || day > 31) month = 3, day = 31;
  const QDate w = today.isValid() ? today : QDate(2000, 1, 1);
  const int y = std::clamp(w.year(), kFirstYear, kLastYear);
  int endYear = closingIn(y, month, day) < w ? y + 1 : y;
  // The period's dates stay within the years 100 to 9999.
  endYear = std::clamp(endYear, kFirstYear + 1, kLastYear);
  const QDate end = closingIn(endYear, month, day);
  // The start is the day after the closing a year earlier, worked out in that year's own calendar.
  // A closing at the end of February that ends on 29 February 2008 starts on 1 March 2007, after
  // the 28th.
  const QDate start = closingIn(endYear - 1, month, day).addDays(1);
  return {toSummaryDate(start), toSummaryDate(end)};
}

// Cuts the period into one range per calendar month: 15 June to 10 August 2007 gives 15 to 30
// June, 1 to 31 July and 1 to 10 August. A period that ends in a month before its start gives no
// range; one that ends earlier in the same month gives a range without days, which the scan passes
// over.
std::vector<DayRange> periodMonths(const SummaryPeriod& p) {
  std::vector<DayRange> out;
  // A start before year 100 is never met by the loop's year, so the list then begins on 1 January
  // 100. An end after 9999 runs to 31 December 9999 in the same way.
  const int y0 = std::max(p.start.year, kFirstYear), y1 = std::min(p.end.year, kLastYear);
  for (int y = y0; y <= y1; ++y) {
    const int first = y == p.start.year ? std::max(p.start.month, 1) : 1;
    const int last = y == p.end.year ? std::min(p.end.month, 12) : 12;
    for (int m = first; m <= last; ++m) {
      DayRange r{y, m, 1, daysInMonth(y, m)};
      if (y == p.start.year && m == p.start.month) r.first = std::max(p.start.day, 1);
      // An end day the month does not have is cut to its last day: 31 June ends on the 30th.
      if (y == p.end.year && m == p.end.month) r.last = std::min(p.end.day, r.last);
      out.push_back(r);
    }
  }
  return out;
}

// Kind and ID must both agree, since the same ID can stand for a supplier, a store or an account.
// An entry of another kind matches no voucher.
bool partyMatches(const PartyChoice& entry, std::int16_t kind, std::int32_t id) {
  switch (entry.kind) {
    case files::SupplierParty:
    case files::StoreParty:
    case files::BankParty: return entry.kind == kind && entry.id == id;
    default: return false;
  }
}

bool voucherSelected(const files::Voucher& v, const SummaryFilters& f) {
  if (f.ioKind != 0 && f.ioKind != v.ioKind) return false;
  // A side with no party chosen counts as matching, so in Both mode only the chosen sides can rule
  // a voucher out.
  const bool toOk = !f.to || partyMatches(*f.to, v.toKind, v.toId);
  const bool fromOk = !f.from || partyMatches(*f.from, v.fromKind, v.fromId);
  if (f.match == MatchMode::Both) {
    if (!toOk || !fromOk) return false;
  } else if (f.to && f.from && !toOk && !fromOk) {
    return false;
  }
  // The sub-account is compared only under a chosen title, because it belongs to its title;
  // without a title a sub-account filter has no effect.
  if (f.accountTitleId) {
    if (*f.accountTitleId != v.accountId) return false;
    if (f.subAccountId && *f.subAccountId != v.subAccountId) return false;
  }
  return true;
}

SummaryLists summaryLists(const files::SharedState& shared, int store) {
  SummaryLists l;
  l.ioKinds = ioKindTexts();
  // The first entry is renamed to the "all" text, in keeping with voucherSelected, where an ioKind
  // of 0 lets every kind through.
  if (!l.ioKinds.isEmpty()) l.ioKinds[0] = summarytexts::kAll;
  l.parties = fromParties(files::NoIo, storePartySources(shared, store));
  l.titles = shared.accountTitles.titles;
  return l;
}

// Returns copies in the order of the list; a title without sub-accounts gives an empty vector.
std::vector<files::SubAccount> subAccountsOf(const files::SubAccountList& list, std::int32_t titleId) {
  std::vector<files::SubAccount> out;
  for (const files::SubAccount& s : list.subAccounts)
    if (s.parentId == titleId) out.push_back(s);
  return out;
}

QString SummaryResult::message() const {
  // A fresh set on each call, so every damaged file is named again each time this form is used.
  std::set<QString> none;
  return message(none);
}

// The caller keeps the set between calls: a file already in it is left out, and one named now is
// added. The row limit message does not go through the set and is repeated whenever the result is
// truncated.
QString SummaryResult::message(std::set<QString>& named) const {
  QStringList parts;
  if (truncated) parts << summarytexts::tooManyRows(rowLimit);
  for (const QString& f : damagedFiles)
    if (named.insert(f).second)
      parts << QStringLiteral("伝票ファイル %1 が読めないため、読めた分だけを集計しました。").arg(f);
  return parts.join(QLatin1Char('\n'));
}

// data[i] must hold the vouchers of months[i]; if the lists differ in length, the surplus is not
// scanned. Months, days and vouchers are taken in their given order, and the running sums depend
// on it.
SummaryResult summarizeMonths(const std::vector<DayRange>& months, const std::vector<files::VoucherMonth>& data,
                              const PartySources& sources, const SummaryFilters& filters, const SummaryScan& scan) {
  SummaryResult r;
  r.filters = filters;
  r.rowLimit = scan.maxRows;
  std::int64_t netRun = 0, amountRun = 0;
  if (!months.empty()) {
    // The period reported runs from the first day of the first range to the last day of the last
    // one. Without ranges it keeps its default.
    r.period.start = {months.front().year, months.front().month, months.front().first};
    r.period.end = {months.back().year, months.back().month, months.back().last};
  }
  for (std::size_t i = 0; i < months.size() && i < data.size() && !r.truncated; ++i) {
    const DayRange& m = months[i];
    // Running sums start again with each month unless the scan asks otherwise; the monthly summary
    // does, as its one closing-day month spans two calendar months.
    if (!scan.runningAcrossMonths) netRun = amountRun = 0;
    for (int d = std::max(m.first, 1); d <= std::min(m.last, files::kVoucherDays) && !r.truncated; ++d) {
      const files::VoucherDay* day = data[i].day(d);
      if (!day) continue;
      for (const files::Voucher& v : day->vouchers) {
        if (!voucherSelected(v, filters)) continue;
        // Tested after the filters and before the row is added, so exactly maxRows matching
        // vouchers are not a truncation; only one more sets the flag. The break leaves just the
        // day, and the conditions of the two outer loops then end the scan.
        if (int(r.rows.size()) >= scan.maxRows) {
          r.truncated = true;
          break;
        }
        SummaryRow row;
        row.date = {m.year, m.month, d};
        row.amount = yen(v.amount);
        // With tax options the tax follows the rate on the voucher's own day, a day without a rate
        // counting as 0. Without them the stored tax is rounded to whole yen.
        row.tax = scan.taxOptions
                      ? voucherTax(v, masters::taxRateOn(scan.taxOptions->taxPeriods, m.year, m.month, d).value_or(0),
                                   scan.taxOptions->taxRounding)
                      : yen(v.tax);
        row.net = row.amount - row.tax;
        netRun += row.net;
        amountRun += row.amount;
        row.netRunning = netRun;
        row.amountRunning = amountRun;
        // Taken as the difference of the two sums, so the three running figures always agree.
        // Amounts of 1050 and 210 with taxes of 50 and 10 give net sums of 1000 and 1200, amount
        // sums of 1050 and 1260, and tax sums of 50 and 60.
        row.taxRunning = amountRun - netRun;
        row.from = partyName(sources, v.fromKind, v.fromId);
        row.to = partyName(sources, v.toKind, v.toId);
        r.netTotal += row.net;
        // The total adds the tax as the row shows it, while the running tax takes in every row's
        // tax. The last running figure and this total can therefore differ once a refund is among
        // the rows.
        r.taxTotal += shownTax(row);
        r.amountTotal += row.amount;
        r.rows.push_back(std::move(row));
      }
    }
  }
  return r;
}

SummaryResult summarizeMonthFiles(const files::SharedState& shared, int store, const std::vector<DayRange>& months,
                                  const SummaryFilters& filters, const SummaryScan& scan) {
  const QString storeName = shared.depts.contains(store) ? shared.depts.records[std::size_t(store)].name : QString();
  // Sized to the months up front, so that each index still matches its range when a month has no
  // file or nothing is loaded. A store that is not registered leaves every month empty and gives a
  // result without rows.
  std::vector<files::VoucherMonth> data(months.size());
  QStringList damaged;
  for (std::size_t i = 0; i < months.size() && !storeName.isEmpty(); ++i) {
    const files::MonthFileLoad load =
        files::loadVoucherMonth(shared.folder, storeName, months[i].year, months[i].month, data[i]);
    // A damaged month stays in data with what could be read, and its path goes into the result,
    // which is what makes the outputs refuse.
    if (load.damaged()) damaged << load.damagedPath;
  }
  SummaryResult r = summarizeMonths(months, data, storePartySources(shared, store), filters, scan);
  r.damagedFiles = damaged;
  return r;
}

// Works through the period month by month and moves each part's rows into one result. As every
// scan gets a single month, the running sums start from 0 in each month of the list.
SummaryResult summarizePeriod(const files::SharedState& shared, int store, const SummaryPeriod& period,
                              const SummaryFilters& filters) {
  const std::vector<DayRange> months = periodMonths(period);
  const PartySources sources = storePartySources(shared, store);
  const QString storeName = shared.depts.contains(store) ? shared.depts.records[std::size_t(store)].name : QString();
  SummaryResult r;
  r.filters = filters;
  QStringList damaged;
  // Only the months that hold a voucher file are read: a period of
  // centuries costs what its data cost.
  const files::HeldMonths held(storeName.isEmpty() ? QString() : shared.folder.deptFolder(storeName));
  const QString suffix = QStringLiteral("u.dat");
  // One month in memory at a time: a long period need not hold every month.
  for (const DayRange& m : months) {
    // Skipping here avoids a load and a scan for each empty month; no row is lost, as such a month
    // has none.
    if (!held.holds(m.year, m.month, suffix)) continue;  // no vouchers: no rows
    std::vector<files::VoucherMonth> data(1);
    if (!storeName.isEmpty()) {
      const files::MonthFileLoad load = files::loadVoucherMonth(shared.folder, storeName, m.year, m.month, data[0]);
      if (load.damaged()) damaged << load.damagedPath;
    }
    SummaryScan scan;
    scan.taxOptions = &shared.options;
    SummaryResult part = summarizeMonths({m}, data, sources, filters, scan);
    for (SummaryRow& row : part.rows) {
      // The limit holds for all months together, so it is tested again while the parts are joined.
      // Setting part.truncated lets both causes, a cut inside the month and a cut here, leave
      // through the same test below.
      if (int(r.rows.size()) >= kMaxSummaryRows) {
        part.truncated = true;
        break;
      }
      // The totals are added up again from the rows kept, so they cover exactly the rows listed,
      // also when the list is cut short.
      r.netTotal += row.net;
      r.taxTotal += shownTax(row);
      r.amountTotal += row.amount;
      r.rows.push_back(std::move(row));
    }
    if (part.truncated) {
      r.truncated = true;
      break;
    }
  }
  // The period as it was asked for, not the months that had files, so titles and file names carry
  // the chosen dates.
  r.period = period;
  r.damagedFiles = damaged;
  return r;
}

// Each number has a blank in its sign place, as in " 2007/ 6/ 7". The print cuts the first three
// characters off this text, so the blank and the four-digit year must stay in front.
QString summaryDateText(const SummaryDate& d) {
  return signed_(d.year) + QLatin1Char('/') + signed_(d.month) + QLatin1Char('/') + signed_(d.day);
}

namespace {

// The column order that summaryRowCells fills and fillSummaryGrid gives its widths to; a change to
// one needs the same change in the others.
const QStringList& gridHeads() {
  static const QStringList h = {QStringLiteral("日付"),     QStringLiteral("税抜き額"), QStringLiteral("税抜き額計"),
                                QStringLiteral("消費税"),   QStringLiteral("消費税累計"), QStringLiteral("金額"),
                                QStringLiteral("金額計"),   QStringLiteral("出金元"),   QStringLiteral("入金先")};
  return h;
}

}  // namespace

QStringList summaryRowCells(const SummaryRow& row, const QString& dateText, FigureUse use) {
  QStringList cells = {dateText,          yenText(row.net, use),    yenText(row.netRunning, use),
                       yenText(row.tax, use),  yenText(row.taxRunning, use), yenText(row.amount, use),
                       yenText(row.amountRunning, use), row.from, row.to};
  // Cells are blanked only in the text; the row keeps its figures and the sums have already
  // counted it. A voucher of 0 yen without tax loses its date, both running sums, the tax and the
  // running tax.
  if (row.amount <= 0) cells[0] = cells[6] = QString();
  if (row.net <= 0) cells[2] = cells[3] = cells[4] = QString();
  return cells;
}

std::vector<QStringList> summaryGridRows(const SummaryResult& result, FigureUse use) {
  std::vector<QStringList> out;
  out.reserve(result.rows.size() + 1);
  out.push_back(gridHeads());
  for (const SummaryRow& row : result.rows) out.push_back(summaryRowCells(row, summaryDateText(row.date), use));
  return out;
}

// Two rows of nine cells, so that each total stands in the same column as its figures in the list:
// 1, 3 and 5. The heads come first because fillSummaryGrid fixes the first row.
std::vector<QStringList> summaryTotalRows(const SummaryResult& result, FigureUse use) {
  QStringList heads(9), totals(9);
  heads[1] = QStringLiteral("税抜き額合計");
  heads[3] = QStringLiteral("消費税合計");
  heads[5] = QStringLiteral("金額合計");
  totals[0] = QStringLiteral("合計");
  totals[1] = yenText(result.netTotal, use);
  totals[3] = yenText(result.taxTotal, use);
  totals[5] = yenText(result.amountTotal, use);
  return {heads, totals};
}

void fillSummaryGrid(ui::GridModel& g, const std::vector<QStringList>& rows) {
  static const int widths[9] = {1000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
  ui::GridModel::Batch batch(g);
  g.clear();
  g.setColumnCount(9);
  g.setRowCount(int(rows.size()));
  g.setFixedRows(1);
  g.setFixedColumns(0);
  for (int c = 0; c < 9; ++c) {
    g.setColumnWidthTwips(c, widths[c]);
    g.setColumnAlignment(c, ui::GridAlign::Right);
  }
  // A row with fewer than nine cells leaves the rest of its line empty, and cells beyond the ninth
  // are dropped.
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < 9 && c < rows[std::size_t(r)].size(); ++c) g.setText(r, c, rows[std::size_t(r)][c]);
}

void fillSummaryGrids(const SummaryResult& result, ui::GridModel& list, ui::GridModel& totals) {
  fillSummaryGrid(list, summaryGridRows(result));
  fillSummaryGrid(totals, summaryTotalRows(result));
}

// Plain numbers without the blank in the sign place, unlike the title of the CSV text. The filter
// texts are printed as the filters carry them, so whoever fills the filters must set them to match
// the choices.
QString summaryPrintTitle(const SummaryResult& r) {
  const SummaryPeriod& p = r.period;
  const SummaryFilters& f = r.filters;
  const auto n = [](int v) { return QString::number(v); };
  return n(p.start.year) + QStringLiteral("年") + n(p.start.month) + QStringLiteral("月") + n(p.start.day) +
         QStringLiteral("日～") + n(p.end.year) + QStringLiteral("年") + n(p.end.month) + QStringLiteral("月") +
         n(p.end.day) + QStringLiteral("日　　種別") + f.ioKindText + QStringLiteral("；") + f.fromText +
         QStringLiteral("から") + f.toText + QStringLiteral("へ") + f.titleText + QStringLiteral("の") +
         f.subAccountText;
}

namespace {

// The 33rd row ends at 3590 and the total row under it at 3690, within the page height of 4000, so
// the totals never need a page of their own.
constexpr int kRowsPerPage = 33;
constexpr double kCharUnits = 14;
constexpr double kRight = 3120;
// What a text keeps clear of the rules of its cell.
constexpr double kGap = 5;

// The right edge of amount column c (1 to 6).
double rightEdge(int c) { return 290.0 * c + 200; }

void pageHead(ui::PrintSurface& s, const SummaryPageStyle& style) {
  const ui::Font big{QString(), 12}, small{QString(), 8};
  // The title names the counterparts chosen: a long one is set smaller,
  // then takes a second line above the frame; never cut.
  ui::fittedText(s, 500, 50, style.title, big, kRight, ui::kBlack, ui::TextKind::Name, {10, 145});
  // Apart from the date, each head stands 100 units right of the rule that opens its column, as
  // 320 after the rule at 220 and 2640 after the one at 2540.
  static const double headX[9] = {110, 320, 610, 900, 1190, 1480, 1770, 2060, 2640};
  static const QStringList heads = {QStringLiteral("日付"),     QStringLiteral("税抜き額"), QStringLiteral("税抜き額計"),
                                    QStringLiteral("消費税"),   QStringLiteral("消費税累計"), QStringLiteral("金額"),
                                    QStringLiteral("金額計"),   QStringLiteral("どこから"), QStringLiteral("どこへ")};
  for (int c = 0; c < 9; ++c) s.text(headX[c], 200, heads[c], small);
  s.line(style.left, 290, kRight, 290, 1);
}

// Here y is that of the last row drawn. The frame comes after the rows because its length depends
// on them: a page with one row has y 60 and ends at 390.
void pageFrame(ui::PrintSurface& s, const SummaryPageStyle& style, double y) {
  for (int c = 0; c <= 6; ++c) s.line(290.0 * c + 220, 150, 290.0 * c + 220, y + 330, 1);
  s.line(2540, 150, 2540, y + 330, 1);
  // The fourth value is a height, so from the top at 150 the box ends at y + 330, level with the
  // rule under the last row.
  s.box(style.left, 150, kRight - style.left, y + 180, 4);
}

// An amount right-aligned on edge by its number of characters, in the
// column whose rules stand 20 units before the edge's column and 20 after
// it: one that would cross a rule is set smaller within them, never cut.
void rightAligned(ui::PrintSurface& s, double edge, double y, const QString& text, const ui::Font& f) {
  if (text.isEmpty()) return;  // a figure of nothing, such as 0 yen
  // Each character counts as 14 units. In column 1 the edge is 490, so "1,000" starts at 420, and
  // the text may use 225 to 505 between the rules at 220 and 510.
  ui::fittedCellText(s, edge - kCharUnits * text.size(), y, text, f, edge - 270 + kGap, edge + 20 - kGap,
                     ui::kBlack, ui::TextKind::Amount);
}

}  // namespace

void drawSummaryPages(ui::PrintSurface& s, const SummaryResult& result, const SummaryPageStyle& style) {
  const ui::Font font{QString(), 8};
  s.setPageUnits(3200, 4000);
  pageHead(s, style);
  int slot = -1;
  double y = 0;
  for (const SummaryRow& row : result.rows) {
    // The page is turned only when a 34th row is there to draw, so exactly 33 rows leave no empty
    // second page. The old page must get its frame before newPage, while y still belongs to its
    // last row.
    if (++slot == kRowsPerPage) {
      pageFrame(s, style, y);
      s.newPage();
      slot = 0;
      pageHead(s, style);
    }
    // A row takes 100 units: its top is at y + 230, its text at y + 240 and its rule at y + 330.
    // The first row thus starts at 290, on the rule under the heads.
    y = 60 + 100.0 * slot;
    // rowCells, when set, supplies the whole row; otherwise the standard cells are used with the
    // style's date, which is blank if the style has no dateText.
    const QStringList cells = style.rowCells ? style.rowCells(row)
                                             : summaryRowCells(row, style.dateText ? style.dateText(row.date) : QString());
    // A date with a two-digit month and day fills its column: set smaller.
    ui::fittedText(s, style.dateX, y + 240, cells[0], font, 220 - 5);
    for (int c = 1; c <= 6; ++c) rightAligned(s, rightEdge(c), y + 240, cells[c], font);
    // The counterparts within their columns, a long one on more lines
    // within its row; never cut.
    const ui::RowBand band{y + 230 + kGap, y + 330 - kGap};
    ui::fittedText(s, 1970, y + 240, cells[7], font, 2540 - kGap, ui::kBlack, ui::TextKind::Name, band);
    ui::fittedText(s, 2550, y + 240, cells[8], font, kRight - kGap, ui::kBlack, ui::TextKind::Name, band);
    s.line(style.left, y + 330, kRight, y + 330, 1);
  }
  // The last page gets its frame here, as the loop frames a page only when another follows.
  // Without rows y is still 0, and an empty frame with the total row is printed.
  pageFrame(s, style, y);
  s.text(110, y + 340, QStringLiteral("合計"), font);
  // On paper the totals stand in columns 2, 4 and 6, under the running sums, and not under the
  // single figures as in the totals grid.
  rightAligned(s, rightEdge(2), y + 340, yenText(result.netTotal), font);
  rightAligned(s, rightEdge(4), y + 340, yenText(result.taxTotal), font);
  rightAligned(s, rightEdge(6), y + 340, yenText(result.amountTotal), font);
  for (int c = 0; c <= 6; ++c) s.line(290.0 * c + 220, y + 330, 290.0 * c + 220, y + 430, 1);
  s.box(style.left, y + 330, kRight - style.left, 100, 4);
}

void drawSummaryPages(ui::PrintSurface& s, const SummaryResult& result) {
  SummaryPageStyle style;
  style.title = summaryPrintTitle(result);
  // The list shows the century; the paper leaves it out (" 2007/ 6/ 7" → "07/ 6/ 7").
  style.dateText = [](const SummaryDate& d) { return summaryDateText(d).mid(3); };
  drawSummaryPages(s, result, style);
}

bool printSummary(ui::Dialogs& dialogs, ui::Printer& printer, const SummaryResult& result) {
  if (!result.damagedFiles.isEmpty()) {
    dialogs.message(damagedBookMessage(summarytexts::kCaption, BookOutput::Print, result.damagedFiles), {},
                    ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    return false;
  }
  const SummaryPeriod& p = result.period;
  printer.setFileTitle(ui::periodFileTitle(summarytexts::kCaption, {p.start.year, p.start.month, p.start.day},
                                           {p.end.year, p.end.month, p.end.day}));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, summarytexts::kCaption,
      [&](ui::PrintSurface& s) { drawSummaryPages(s, result); }, false);
}

// The title, the list, an empty line, the totals and a closing empty line. Every cell is followed
// by a comma, the last one too, so nine cells give nine commas. The title line is written as it
// is, without csvCellText.
QString summaryCsvText(const QString& titleLine, const std::vector<QStringList>& list,
                       const std::vector<QStringList>& totals) {
  const QString crlf = QStringLiteral("\r\n");
  QString out = titleLine + crlf;
  const auto line = [&](const QStringList& cells) {
    for (const QString& c : cells) out += csvCellText(c) + QLatin1Char(',');
    out += crlf;
  };
  for (const QStringList& row : list) line(row);
  out += crlf;
  for (const QStringList& row : totals) line(row);
  out += crlf;
  return out;
}

QString summaryCsvText(const SummaryResult& r) {
  const SummaryPeriod& p = r.period;
  const QString title = signed_(p.start.year) + QStringLiteral("年") + signed_(p.start.month) + QStringLiteral("月") +
                        signed_(p.start.day) + QStringLiteral("日～") + signed_(p.end.year) + QStringLiteral("年") +
                        signed_(p.end.month) + QStringLiteral("月") + signed_(p.end.day) +
                        QStringLiteral("日　期間集計表");
  // Both parts ask for the file form of the figures, so the list and the totals are written alike.
  return summaryCsvText(title, summaryGridRows(r, FigureUse::File), summaryTotalRows(r, FigureUse::File));
}

bool exportSummaryCsv(ui::Dialogs& dialogs, const QString& startFolder, const SummaryResult& result) {
  // Refused before the export starts, so no file is written from a partial reading.
  if (!result.damagedFiles.isEmpty()) {
    dialogs.message(damagedBookMessage(summarytexts::kCaption, BookOutput::Csv, result.damagedFiles), {},
                    ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    return false;
  }
  return ui::exportCsv(dialogs, startFolder, summaryCsvText(result));
}

}  // namespace kotori::books
