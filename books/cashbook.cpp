/*
 * Builds the cash book of one of a store's six accounts over a closing period and carries its
 * balance from month to month. A session turns the period into day ranges, loads their vouchers,
 * derives the opening balance from the nearest stored one plus the movements since, and scans the
 * vouchers into rows with running totals. Grid, CSV and print all draw on that scan. A typed
 * opening is held in the session and written to the month before when the account or month changes
 * or the session closes. Damaged files are reported and not written over.
 */
#include "books/cashbook.h"

#include "files/folderlisting.h"
#include "files/heldmonths.h"

#include "files/closingdays.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/payperiod.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kotori::books {

using files::Voucher;

namespace {

// The figure has a space before it, so year 2007 and month 6 come out as " 2007年 6月" in titles and
// day 5 of June as " 6/ 5" in the date column.
QString signedNumber(int n) { return QStringLiteral(" %1").arg(n); }

QString bankLabel(const QString& bank, const QString& branch, const QString& number) {
  return bank + QLatin1Char(' ') + branch + QLatin1Char(' ') + number;
}

// Kind and id have to match together, since an id such as 1 names a bank account only along with
// the bank kind.
bool isAccount(std::int16_t kind, std::int32_t id, const CashAccount& a) {
  return kind == a.partyKind && id == a.partyId;
}

}  // namespace

// ---------------------------------------------------------------- accounts

QString storeBankLabel(const files::DeptRecord& store, std::int32_t id) {
  // Id 1 is the store's main account. Ids from 2 on index the extra account arrays at id - 2, so
  // id 2 reads entry 0. An id outside the range gives a null string.
  if (id == 1) return bankLabel(store.bankName, store.branchName, store.accountNumber);
  if (id >= 2 && id <= 1 + files::kExtraAccountCount) {
    const auto k = std::size_t(id - 2);
    return bankLabel(store.extraBankCodes[k], store.extraBranchCodes[k], store.extraAccountNumbers[k]);
  }
  return {};
}

// The position in this list is the account index used throughout the session: 0 the store, 1 the
// head office, 2 to 5 the banks. The nets cached by movementsOf follow the same order.
std::vector<CashAccount> cashAccounts(const files::DeptRecord& store) {
  std::vector<CashAccount> out;
  out.push_back({store.name, files::StoreParty, files::kStoreId});
  out.push_back({QStringLiteral("本部"), files::StoreParty, files::kHeadOfficeId});
  for (std::int32_t id = 1; id <= 4; ++id) out.push_back({storeBankLabel(store, id), files::BankParty, id});
  return out;
}

// ---------------------------------------------------------------- period

CashBookPeriod cashBookPeriod(int year, int month, int purchaseClosingDay) {
  CashBookPeriod p;
  p.year = year;
  p.month = month;
  const masters::PayPeriod span = masters::payPeriod(year, month, purchaseClosingDay);
  // An invalid span leaves parts empty, so such a period has no vouchers and moves nothing.
  if (!span.isValid()) return p;
  for (const masters::YearMonth& ym : masters::monthsOf(span)) {
    // Each month starts as a full range and is then cut at the ends of the span. A span from 21
    // May to 20 June gives 21 to 31 May and 1 to 20 June; a span within one month is cut at both
    // ends of the same range.
    DayRange r{ym.year, ym.month, 1, daysInMonth(ym.year, ym.month)};
    if (ym.year == span.first.year() && ym.month == span.first.month()) r.first = span.first.day();
    if (ym.year == span.last.year() && ym.month == span.last.month()) r.last = span.last.day();
    p.parts.push_back(r);
  }
  return p;
}

PeriodVouchers loadPeriodVouchers(const files::DataFolder& folder, const QString& store, const CashBookPeriod& period) {
  const files::FolderListingScope listing;
  PeriodVouchers out;
  for (const DayRange& days : period.parts) {
    PeriodVouchers::Part part{days, {}};
    // The part is added below even when the load reports damage, so what could be read still
    // appears in the list. The entry in damagedFiles is what tells later steps that the list is
    // incomplete.
    const files::MonthFileLoad load = files::loadVoucherMonth(folder, store, days.year, days.month, part.month);
    if (load.damaged()) out.damagedFiles << load.damagedPath;
    else if (load.path.isEmpty()) out.damagedFiles << store;  // the store's name is no folder name
    out.parts.push_back(std::move(part));
  }
  return out;
}

// ---------------------------------------------------------------- scan

bool CashBookFilter::passes(const Voucher& v) const {
  // The conditions are combined, and a voucher has to pass each of them. An ioKind of 0 and an
  // unset optional id place no limit.
  if (ioKind != 0 && ioKind != v.ioKind) return false;
  if (accountId && *accountId != v.accountId) return false;
  if (excludeReceivables && v.accountId == kReceivablesTitleId) return false;
  if (excludePayables && v.accountId == kPayablesTitleId) return false;
  if (subAccountId && *subAccountId != v.subAccountId) return false;
  return true;
}

CashBookNames::CashBookNames(const files::DeptRecord& store, const files::SupplierList& suppliers,
                             const files::AccountTitleList& titles, const files::SubAccountList& subAccounts)
    : store_(store) {
  // The lists are turned into maps for lookup by id, as the scan asks for names row by row. If an
  // id occurs twice, the later entry's name wins.
  for (const files::Supplier& s : suppliers.suppliers) suppliers_[s.id] = s.name;
  for (const files::AccountTitle& t : titles.titles) titles_[t.id] = t.name;
  for (const files::SubAccount& s : subAccounts.subAccounts) subAccounts_[s.id] = s.name;
}

// An id with no known supplier gives an empty name, not an error. For the store kind, an id other
// than the store's own is shown as the head office.
QString CashBookNames::party(std::int16_t kind, std::int32_t id) const {
  switch (kind) {
    case files::SupplierParty: {
      const auto it = suppliers_.find(id);
      return it == suppliers_.end() ? QString() : it->second;
    }
    case files::StoreParty: return id == files::kStoreId ? store_.name : QStringLiteral("本部");
    case files::BankParty: return storeBankLabel(store_, id);
    default: return {};
  }
}

QString CashBookNames::title(std::int32_t id) const {
  const auto it = titles_.find(id);
  return it == titles_.end() ? QString() : it->second;
}

QString CashBookNames::subAccount(std::int32_t id) const {
  const auto it = subAccounts_.find(id);
  return it == subAccounts_.end() ? QString() : it->second;
}

const std::array<QString, kCashBookColumns>& cashBookHeaders() {
  static const std::array<QString, kCashBookColumns> h = {
      QStringLiteral("日付"),     QStringLiteral("入金額"),   QStringLiteral("入金額計"), QStringLiteral("出金額"),
      QStringLiteral("出金額計"), QStringLiteral("差し引き額"), QStringLiteral("勘定相手"), QStringLiteral("勘定科目"),
      QStringLiteral("補助科目"), QStringLiteral("備考")};
  return h;
}

QString cashBookDate(int month, int day) { return signedNumber(month) + QLatin1Char('/') + signedNumber(day); }

namespace {

// Walks the period's vouchers in the list's order.
template <class F>
void eachVoucher(const PeriodVouchers& vouchers, F f) {
  // Months, days and the vouchers within a day are visited in ascending stored order, which the
  // running balances depend on. A day without a record yields a null pointer and is skipped.
  for (const PeriodVouchers::Part& part : vouchers.parts)
    for (int d = part.days.first; d <= part.days.last; ++d)
      if (const files::VoucherDay* day = part.month.day(d))
        for (const Voucher& v : day->vouchers) f(part.days.month, d, v);
}

}  // namespace

// Totals and balance run over the rows that pass the filter. With an opening of 1000, a receipt of
// 500 and then a payment of 200 show balances of 1500 and 1300. A voucher the filter leaves out
// changes neither the totals nor the balance.
CashBookScan scanCashBook(const PeriodVouchers& vouchers, const CashAccount& account, const CashBookFilter& filter,
                          const CashBookNames& names, std::int64_t opening, bool openingKnown) {
  CashBookScan scan;
  scan.opening = opening;
  scan.openingKnown = openingKnown;
  scan.whole = vouchers.reliable();
  // Over a damaged voucher file the list is only what could be read, not
  // the month's book: no row shows a running balance, those of the days
  // before the file's own included.
  const bool balanceKnown = openingKnown && scan.whole;
  auto row = [&](bool receipt, int month, int day, const Voucher& v) {
    CashBookRow r;
    r.receipt = receipt;
    r.month = month;
    r.day = day;
    // Each amount is brought to whole yen before it is added, so the totals equal the sum of the
    // figures shown in the rows.
    r.amount = wholeYen(v.amount);
    (receipt ? scan.receipts : scan.payments) += r.amount;
    // The totals already include this row, so the balance is the one after the voucher. It is set
    // even when the balance cell is left empty below.
    r.balance = opening + scan.receipts - scan.payments;
    // A money cell: on screen and paper 0 yen shows nothing; the CSV keeps "¥".
    auto money = [&](int column, std::int64_t yen) {
      r.cells[std::size_t(column)] = kotori::yenText(yen, FigureUse::Screen);
      r.fileCells[std::size_t(column)] = kotori::yenText(yen, FigureUse::File);
    };
    auto text = [&](int column, const QString& t) { r.cells[std::size_t(column)] = r.fileCells[std::size_t(column)] = t; };
    text(CashColDate, cashBookDate(month, day));
    if (receipt) {
      money(CashColReceipt, r.amount);
      money(CashColReceiptsToDate, scan.receipts);
      text(CashColCounterpart, names.party(v.fromKind, v.fromId));
    } else {
      money(CashColPayment, r.amount);
      money(CashColPaymentsToDate, scan.payments);
      text(CashColCounterpart, names.party(v.toKind, v.toId));
    }
    if (balanceKnown) money(CashColBalance, r.balance);
    text(CashColTitle, names.title(v.accountId));
    text(CashColSubAccount, names.subAccount(v.subAccountId));
    text(CashColMemo, v.memo);
    scan.rows.push_back(std::move(r));
  };
  eachVoucher(vouchers, [&](int month, int day, const Voucher& v) {
    if (!filter.passes(v)) return;
    // Two separate tests, not an either-or: a voucher with the same account on both sides gives a
    // payment row and then a receipt row, and the balance ends where it began.
    if (isAccount(v.fromKind, v.fromId, account)) row(false, month, day, v);
    if (isAccount(v.toKind, v.toId, account)) row(true, month, day, v);
  });
  return scan;
}

// Takes no filter, because a balance carried to the next month has to count the vouchers hidden
// from the list too. Payments of 300 and receipts of 1000 give 700. Amounts are rounded one by one
// as in the scan, so both agree to the yen.
std::int64_t cashMovement(const PeriodVouchers& vouchers, const CashAccount& account) {
  std::int64_t net = 0;
  eachVoucher(vouchers, [&](int, int, const Voucher& v) {
    if (isAccount(v.fromKind, v.fromId, account)) net -= wholeYen(v.amount);
    if (isAccount(v.toKind, v.toId, account)) net += wholeYen(v.amount);
  });
  return net;
}

void fillCashBookGrid(ui::GridModel& grid, const CashBookScan& scan) {
  ui::GridModel::Batch batch(grid);
  grid.clearMerges();
  // Emptied to no rows before the new size is set, so no row of the previous list is left behind.
  // Row 0 then takes the headers and scan row r goes to grid row r + 1.
  grid.setRowCount(0);
  grid.setColumnCount(kCashBookColumns);
  grid.setRowCount(1 + int(scan.rows.size()));
  grid.clear();
  for (int c = 0; c < kCashBookColumns; ++c) {
    grid.setColumnWidthTwips(c, c == CashColDate ? 1000 : 1450);
    grid.setColumnAlignment(c, c <= CashColBalance ? ui::GridAlign::Right : ui::GridAlign::General);
    grid.setText(0, c, cashBookHeaders()[std::size_t(c)]);
  }
  for (std::size_t r = 0; r < scan.rows.size(); ++r)
    for (int c = 0; c < kCashBookColumns; ++c) grid.setText(int(r) + 1, c, scan.rows[r].cells[std::size_t(c)]);
  grid.setFixedRows(1);
  grid.setFixedColumns(0);
}

// Indexes 2, 4 and 5 line up with the list's columns for receipts to date, payments to date and
// balance. The array has nine cells against the list's ten, as nothing stands under the memo
// column.
std::array<QString, 9> cashBookTotalsLabels() {
  std::array<QString, 9> a;
  a[2] = QStringLiteral("入金額計");
  a[4] = QStringLiteral("出金額計");
  a[5] = QStringLiteral("差し引き額");
  return a;
}

std::array<QString, 9> cashBookTotalsValues(const CashBookScan& scan, FigureUse use) {
  std::array<QString, 9> a;
  a[2] = kotori::yenText(scan.receipts, use);
  a[4] = kotori::yenText(scan.payments, use);
  // The month's net stands on every voucher file of its period.
  if (scan.whole) a[5] = kotori::yenText(scan.net(), use);
  return a;
}

void fillCashBookTotals(ui::GridModel& totals, const CashBookScan& scan) {
  ui::GridModel::Batch batch(totals);
  totals.setRowCount(0);
  totals.setColumnCount(9);
  totals.setRowCount(2);
  totals.clear();
  for (int c = 0; c < 9; ++c) {
    totals.setColumnWidthTwips(c, c == 0 ? 1000 : 1500);
    totals.setColumnAlignment(c, c <= 5 ? ui::GridAlign::Right : ui::GridAlign::General);
  }
  const auto labels = cashBookTotalsLabels();
  // Uses the default figure style; the CSV asks for the file style explicitly.
  const auto values = cashBookTotalsValues(scan);
  for (int c = 0; c < 9; ++c) {
    totals.setText(0, c, labels[std::size_t(c)]);
    totals.setText(1, c, values[std::size_t(c)]);
  }
  totals.setFixedRows(1);
  totals.setFixedColumns(0);
}

// ---------------------------------------------------------------- carried balance

QString openingBalanceText(double stored) { return Format(std::isfinite(stored) ? stored : 0.0, QStringLiteral("0")); }

// Keeps two forms of the input: text, the typed string without commas, goes back to the box, while
// plain is reduced further for parsing. "12,000 円" becomes "12000 円" as text, then "12000円" and
// "12000" as plain, and gives the value 12000.
TypedBalance readTypedBalance(const QString& typed) {
  TypedBalance t;
  t.text = stripCommas(typed);
  QString plain;
  for (const QChar c : halfWidthFigures(t.text)) {
    const char16_t u = c.unicode();
    // Half-width and full-width spaces and tabs are dropped wherever they stand, so "1 000" reads
    // as 1000 and a box holding just spaces counts as empty.
    if (u == u' ' || u == 0x3000 || u == u'\t') continue;
    plain += c;
  }
  if (plain.endsWith(QChar(u'円'))) plain.chop(1);
  if (plain.isEmpty()) {
    t.kind = TypedBalance::Kind::Empty;
    return t;
  }
  static const QRegularExpression number(QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
  bool ok = false;
  // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  const double v = number.match(plain).hasMatch() ? roundHalfEven(plain.toDouble(&ok)) : 0.0;
  // A carried balance beyond any sum of money is no balance.
  if (!ok || !std::isfinite(v) || std::fabs(v) >= 1e15) {
    t.kind = TypedBalance::Kind::NotANumber;
    return t;
  }
  t.kind = TypedBalance::Kind::Number;
  // The limit of 1e15 keeps this conversion in range. It also lies below 2^53, so the balance
  // survives being stored as a double without losing a yen.
  t.value = std::int64_t(v);  // -0 is 0
  return t;
}

QString notANumberMessage(const QString& typed) {
  return QStringLiteral(
             "先月残高に入力された「%1」は金額として読めないため、残高として保存しませんでした。\n"
             "先月残高は数字で入力してください（例：12000、-5000）。空にすると前の月からの繰越になります。")
      .arg(typed);
}

// ---------------------------------------------------------------- outputs

QString cashBookCsv(int year, int month, const CashBookScan& scan) {
  const QString crlf = QStringLiteral("\r\n");
  QString text = signedNumber(year) + QStringLiteral("年") + signedNumber(month) + QStringLiteral("月　出納帳") + crlf;
  // Takes its cells as auto because the rows have ten cells and the totals nine. A comma follows
  // each cell, the last one included, so each line ends in a comma before its line break.
  auto line = [&](auto cells) {
    for (const QString& c : cells) text += csvCellText(c) + QLatin1Char(',');
    text += crlf;
  };
  line(cashBookHeaders());
  for (const CashBookRow& r : scan.rows) line(r.fileCells);
  text += crlf;
  line(cashBookTotalsLabels());
  line(cashBookTotalsValues(scan, FigureUse::File));
  text += crlf;
  return text;
}

QString CashBookPrintTitle::text() const {
  return signedNumber(year) + QStringLiteral("年") + signedNumber(month) + QStringLiteral("月　種別") + ioKind +
         QStringLiteral("；") + account + title + QStringLiteral("の") + subAccount;
}

namespace {

constexpr double kLeft = 80, kRight = 3120;
constexpr double kFrameTop = 150;
constexpr std::array<double, kCashBookColumns> kTitleX = {110, 270, 510, 750, 990, 1230, 1470, 1950, 2190, 2430};
// Where a row's texts go: from x for columns 0 and 6 to 9, right-aligned to
// 200 + 240·c for the amounts.
constexpr std::array<double, kCashBookColumns> kTextX = {110, 440, 680, 920, 1160, 1400, 1430, 1910, 2150, 2390};
// Entry k is the rule to the right of column k. The memo column has no entry of its own, as the
// frame's right edge closes it.
constexpr std::array<double, 9> kTableLines = {220, 460, 700, 940, 1180, 1420, 1900, 2140, 2380};
constexpr std::array<double, 7> kTotalsLines = {220, 460, 700, 940, 1180, 1420, 1660};

// Rows are 100 units apart. Slot 0 has top 60, its text at 300 and its rule at 390, just below the
// header's line at 290; slot 1 has its text at 400.
double slotTop(int slot) { return 60 + 100.0 * slot; }

class CashBookPage {
 public:
  CashBookPage(ui::PrintSurface& s, const QString& title) : s_(s), title_(title) {}

  void header() {
    s_.text(500, 50, title_, titleFont_);
    for (int c = 0; c < kCashBookColumns; ++c) s_.text(kTitleX[std::size_t(c)], 200, cashBookHeaders()[std::size_t(c)], font_);
    s_.line(kLeft, 290, kRight, 290, 1);
  }
  void rightAligned(double edge, double y, const QString& text) {
    // The width is reckoned at 14 units a character, not measured. Seven characters ending at 440
    // start at 440 - 7 * 14 = 342. Another font size would need another factor.
    if (!text.isEmpty()) s_.text(edge - 14.0 * text.size(), y, text, font_);
  }
  void left(double x, double y, const QString& text) {
    if (!text.isEmpty()) s_.text(x, y, text, font_);
  }
  void row(int slot, const std::array<QString, kCashBookColumns>& cells) {
    const double top = slotTop(slot);
    for (int c = 0; c < kCashBookColumns; ++c) {
      const auto k = std::size_t(c);
      if (c >= CashColReceipt && c <= CashColBalance) {
        rightAligned(kTextX[k], top + 240, cells[k]);
      } else if (!cells[k].isEmpty()) {
        // A long text is set smaller before the next column's rule; the
        // counterpart (a bank and branch, a person) takes more lines within
        // its row rather than being cut.
        const double rule = c == CashColMemo ? kRight : kTableLines[k];
        // The text stops 10 units before the rule. The vertical limits of top + 233 and top + 327
        // lie just inside the row, whose rules are at top + 230 (the row above) and top + 330.
        ui::fittedText(s_, kTextX[k], top + 240, cells[k], font_, rule - 10, ui::kBlack,
                       c == CashColCounterpart ? ui::TextKind::Name : ui::TextKind::Plain, {top + 233, top + 327});
      }
    }
    s_.line(kLeft, top + 330, kRight, top + 330, 1);
  }
  // The frame down to the last used slot's rule (330 on a page of no rows).
  void frame(double lastTop) {
    const double bottom = lastTop + 330;
    for (double x : kTableLines) s_.line(x, kFrameTop, x, bottom, 1);
    s_.box(kLeft, kFrameTop, kRight - kLeft, bottom - kFrameTop, 4);
  }
  void totals(double lastTop, const CashBookScan& scan) {
    // The totals take a band 100 units high directly under the last row's rule. Their right edges
    // 680, 1160 and 1400 are those of the two running totals and the balance in the table above.
    const double y = lastTop + 340;
    left(110, y, QStringLiteral("合計"));
    rightAligned(680, y, kotori::yenText(scan.receipts));
    rightAligned(1160, y, kotori::yenText(scan.payments));
    rightAligned(1400, y, kotori::yenText(scan.net()));
    for (double x : kTotalsLines) s_.line(x, lastTop + 330, x, lastTop + 430, 1);
    s_.box(kLeft, lastTop + 330, kRight - kLeft, 100, 4);
  }

 private:
  ui::PrintSurface& s_;
  QString title_;
  ui::Font font_{QString(), 8};
  ui::Font titleFont_{QString(), 12};
};

}  // namespace

// Draws the book page by page, with the totals under the last row. That band needs room even below
// a full page: n rows end at 390 + 100 * n with it, so on 4000 units a page can take at most 36
// rows.
void drawCashBook(ui::PrintSurface& surface, const CashBookPrintTitle& title, const CashBookScan& scan) {
  surface.setPageUnits(3200, 4000);
  CashBookPage page(surface, title.text());
  page.header();
  int slot = 0;
  double lastTop = 0;
  for (const CashBookRow& r : scan.rows) {
    // Checked before a row is drawn, not after it, so a list that just fills its last page is not
    // followed by an empty one. The frame is drawn at the break because its height depends on the
    // last slot used.
    if (slot == kCashBookRowsPerPage) {
      page.frame(lastTop);
      surface.newPage();
      page.header();
      slot = 0;
    }
    page.row(slot, r.cells);
    lastTop = slotTop(slot);
    ++slot;
  }
  // Without any rows lastTop is still 0, so the frame ends at 330 and the totals follow on the
  // same page.
  page.frame(lastTop);
  page.totals(lastTop, scan);
}

bool printCashBook(ui::Dialogs& dialogs, ui::Printer& printer, const CashBookPrintTitle& title,
                   const CashBookScan& scan) {
  printer.setFileTitle(ui::monthFileTitle(QStringLiteral("出納帳"), title.year, title.month));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, QStringLiteral("出納帳"),
      [&](ui::PrintSurface& s) { drawCashBook(s, title, scan); }, /*remindOrientation=*/false);
}

// ---------------------------------------------------------------- session

QString damagedFilesMessage(const QStringList& paths) {
  QStringList names;
  for (const QString& p : paths) names << QDir::toNativeSeparators(p);
  return QStringLiteral("次のファイルが壊れているため読めません。このファイルは書き換えません。\n%1")
      .arg(names.join(QLatin1Char('\n')));
}

QString unwrittenFilesMessage(const QStringList& paths) {
  QStringList names;
  for (const QString& p : paths) names << QDir::toNativeSeparators(p);
  return QStringLiteral("次のファイルに残高を書き込めません。\n%1").arg(names.join(QLatin1Char('\n')));
}

QString unknownOpeningMessage(const QStringList& paths) {
  QStringList names;
  for (const QString& p : paths) names << QDir::toNativeSeparators(p);
  return QStringLiteral("次のファイルが壊れているため、この月の先月残高と残高を計算できません。\n%1")
      .arg(names.join(QLatin1Char('\n')));
}

// Has to run before the setup is handed to a session, whose constructor works out the period from
// this day and reports the damaged files noted here.
void readPurchaseClosingDay(CashBookSetup& setup) {
  // Starts as missing, so a result left untouched does not count as a failure. Only a failed read
  // is noted as damage; a store without the file is no error.
  files::ReadResult read = files::ReadResult::missing();
  setup.purchaseClosingDay = files::loadClosingDays(setup.folder, setup.store.name, &read).purchaseClosingDay;
  if (read.status == files::ReadResult::Status::Failed)
    setup.damagedFiles << setup.folder.deptFile(setup.store.name, QStringLiteral("simebi.dat"));
}

// The initialisers read setup_, since the argument has been moved from. In the body the account
// and period are set before loadMonth, which needs both, and rescan comes last because it needs
// the vouchers and the opening.
CashBookSession::CashBookSession(CashBookSetup setup)
    : setup_(std::move(setup)),
      accounts_(cashAccounts(setup_.store)),
      names_(setup_.store, setup_.suppliers, setup_.titles, setup_.subAccounts) {
  for (const QString& path : setup_.damagedFiles) noteDamaged(path);
  // An account index outside the list is ignored, and account_ keeps its default.
  if (setup_.account >= 0 && setup_.account < int(accounts_.size())) account_ = setup_.account;
  period_ = cashBookPeriod(setup_.year, setup_.month, setup_.purchaseClosingDay);
  loadMonth();
  rescan();
}

// named_ keeps each path for the session, so a damaged file met again in another month or account
// is not queued twice. damaged_ is just the queue that takeMessages empties.
void CashBookSession::noteDamaged(const QString& path) {
  if (path.isEmpty() || named_.contains(path)) return;
  named_ << path;
  damaged_ << path;
}

// Hands over the waiting messages and empties the four queues, so a second call in a row returns
// nothing. An unknown opening is queued again by each loadOpening that meets it, unlike a damaged
// file, which named_ holds back.
QStringList CashBookSession::takeMessages() {
  QStringList out;
  // A file an opening rests on is named with that opening.
  QStringList damaged;
  for (const QString& p : damaged_)
    if (!unknownOpenings_.contains(p)) damaged << p;
  if (!damaged.isEmpty()) out << damagedFilesMessage(damaged);
  if (!unknownOpenings_.isEmpty()) out << unknownOpeningMessage(unknownOpenings_);
  if (!unwritten_.isEmpty()) out << unwrittenFilesMessage(unwritten_);
  for (const QString& typed : notNumbers_) out << notANumberMessage(typed);
  damaged_.clear();
  unknownOpenings_.clear();
  unwritten_.clear();
  notNumbers_.clear();
  return out;
}

QString CashBookSession::takeUnwrittenMessage() {
  if (unwritten_.isEmpty()) return {};
  // Only the unwritten files are taken; other messages wait for takeMessages.
  return unwrittenFilesMessage(std::exchange(unwritten_, {}));
}

QString CashBookSession::openingProblem() const {
  return openingKnown_ ? QString() : unknownOpeningMessage(openingRestsOn_);
}

QString CashBookSession::outputProblem(BookOutput output) const {
  // The month's own list holds only what could be read: neither paper nor
  // a file shows it as the month's book.
  if (!vouchers_.reliable()) return damagedBookMessage(QStringLiteral("この月の出納帳"), output, vouchers_.damagedFiles);
  // On paper the running balances of a month on an unknown opening stay
  // empty; a CSV file does not hand on a book without them.
  return output == BookOutput::Csv ? openingProblem() : QString();
}

// Reads for the current period_ and account_, so callers set those first and rescan afterwards.
void CashBookSession::loadMonth() {
  vouchers_ = loadPeriodVouchers(setup_.folder, setup_.store.name, period_);
  for (const QString& p : vouchers_.damagedFiles) noteDamaged(p);
  loadOpening();
}

namespace {

// Numbers months consecutively, so stepping across a year is plain arithmetic. January 2007 is
// 24084; one less, 24083, turns back into December 2006.
int monthIndex(const masters::YearMonth& m) { return m.year * 12 + m.month - 1; }
masters::YearMonth fromIndex(int index) { return {index / 12, index % 12 + 1}; }

}  // namespace

// Works out the nets of all accounts in one reading and keeps them by month, so switching accounts
// or paging on needs no second read. A damaged month is kept too, with nets unset and its files
// named, so it is never taken for a month that moved 0.
const CashBookSession::MonthMovements& CashBookSession::movementsOf(int year, int month) {
  const auto key = std::pair(year, month);
  if (const auto it = movements_.find(key); it != movements_.end()) return it->second;
  const PeriodVouchers v = loadPeriodVouchers(setup_.folder, setup_.store.name,
                                              cashBookPeriod(year, month, setup_.purchaseClosingDay));
  for (const QString& p : v.damagedFiles) noteDamaged(p);
  MonthMovements m;
  m.damaged = v.damagedFiles;
  if (v.reliable()) {
    m.nets.emplace();
    for (const CashAccount& a : accounts_) m.nets->push_back(cashMovement(v, a));
  }
  return movements_[key] = std::move(m);
}

// A balance stored in a month is the one at its end. With 10000 stored in April and July shown,
// the movements of May and June are added: +2000 and -500 give an opening of 11500. On failure the
// result is marked unknown and names the files it rests on.
CashBookSession::Derived CashBookSession::derivedOpening(int accountIndex, int shown, bool ignoreOwnSet) {
  const CashAccount& a = accounts_[std::size_t(accountIndex)];
  const QString& store = setup_.store.name;
  const files::FolderListingScope listing;  // the store's folder listed once for every month
  // The nearest balance the user set at or before the month shown: the
  // entry of the account in the latest cash-balance file of a month before
  // it. A damaged file on the way may hold one, so the balance is unknown.
  std::optional<int> anchor;
  std::int64_t value = 0;
  QString ownText;
  // One listing of the store's folder: only the months that hold a file are read.
  const files::HeldMonths held(store.isEmpty() ? QString() : setup_.folder.deptFolder(store));
  const std::vector<int> setMonths = held.monthIndexes(QStringLiteral("v.dat"));
  // Goes from the newest month back, so the first entry found for the account is the nearest one.
  // A file without an entry for this account is passed over and the search goes on to older
  // months.
  for (auto it = setMonths.rbegin(); it != setMonths.rend(); ++it) {
    // Balances of the month shown or later say nothing about its opening. ignoreOwnSet also skips
    // the month before, as if the user had never set an opening for the month shown.
    if (*it >= shown || (ignoreOwnSet && *it == shown - 1)) continue;
    const masters::YearMonth x = fromIndex(*it);
    files::CashBalanceList list;
    const files::MonthFileLoad load = files::loadCashBalances(setup_.folder, store, x.year, x.month, list);
    if (load.damaged()) {
      noteDamaged(load.damagedPath);
      return {0, false, {}, {load.damagedPath}};
    }
    if (const std::optional<double> b = list.balanceOf(a.partyKind, a.partyId)) {
      anchor = *it;
      const QString text = openingBalanceText(*b);
      // Read back from the text, so the sum starts from the whole figure the box shows and not
      // from a stored fraction.
      value = readTypedBalance(text).value;
      if (*it == shown - 1) ownText = text;  // set for this very month: shown as stored
      break;
    }
  }
  // From there, or from 0 before the store's first voucher month, every
  // month's movements up to the month before the one shown.
  const std::vector<int> voucherMonths = held.monthIndexes(QStringLiteral("u.dat"));
  // With neither a stored balance nor a voucher file the loop below does not run, and the opening
  // is a known 0.
  int from = shown;
  if (anchor) {
    from = *anchor + 1;
  } else if (!voucherMonths.empty()) {
    from = voucherMonths.front();
  }
  const auto holdsVouchers = [&held](int x) {
    const masters::YearMonth ym = fromIndex(x);
    return held.holds(ym.year, ym.month, QStringLiteral("u.dat"));
  };
  for (int x = from; x < shown; ++x) {
    // A period runs from the month before into its own month; with no
    // voucher file in either it moves nothing, so a book shown centuries
    // after its last voucher costs what its data cost.
    if (!holdsVouchers(x) && !holdsVouchers(x - 1)) continue;
    const masters::YearMonth ym = fromIndex(x);
    const MonthMovements& m = movementsOf(ym.year, ym.month);
    // One unreadable month breaks the chain: any sum past it would be wrong, so no partial figure
    // is returned.
    if (!m.nets) return {0, false, {}, m.damaged};
    value += (*m.nets)[std::size_t(accountIndex)];
  }
  return {value, true, ownText.isNull() ? QString::number(value) : ownText, {}};
}

// Replaces any edit still held, so storeHeld has to run before it. The loaded copies keep the
// opening as derived from the files; typeOpening returns to them when an edit is undone or
// refused.
void CashBookSession::loadOpening() {
  const Derived d = derivedOpening(account_, monthIndex({period_.year, period_.month}));
  opening_ = loadedOpening_ = d.value;
  openingKnown_ = loadedKnown_ = d.known;
  openingRestsOn_ = loadedRestsOn_ = d.restsOn;
  openingEdit_ = OpeningEdit::None;
  refusedText_.clear();
  // An opening not worked out shows no figure; each month shown on it says
  // which file it rests on.
  openingText_ = loadedText_ = !d.known ? QString() : d.text.isNull() ? QString::number(d.value) : d.text;
  for (const QString& p : d.restsOn)
    if (!unknownOpenings_.contains(p)) unknownOpenings_ << p;
}

void CashBookSession::rescan() {
  const CashAccount& a = accounts_[std::size_t(account_)];
  // The movement counts the account's vouchers regardless of the filter, while the scan follows
  // it.
  movement_ = cashMovement(vouchers_, a);
  scan_ = scanCashBook(vouchers_, a, filter_, names_, opening_, openingKnown_);
}

// Changes one entry in the list as read, so the other accounts' balances in the same file are
// written back with it. Returns true when the file already holds the balance or has just been
// written.
bool CashBookSession::storeBalance(int year, int month, int accountIndex, std::int64_t balance) {
  const CashAccount& a = accounts_[std::size_t(accountIndex)];
  files::CashBalanceList list;
  const files::MonthFileLoad load = files::loadCashBalances(setup_.folder, setup_.store.name, year, month, list);
  if (load.damaged()) {
    // Never written over: the typed balance is one that could not be stored.
    noteDamaged(load.damagedPath);
    noteUnwritten(load.damagedPath);
    return false;
  }
  if (load.path.isEmpty()) return false;
  const std::optional<double> stored = list.balanceOf(a.partyKind, a.partyId);
  // Stored when it changes; a file read under its older name is written
  // under the first name with every entry it holds.
  if (stored && *stored == double(balance) && load.source == files::MonthFileLoad::Source::FirstName) return true;
  if (list.store(a.partyKind, a.partyId, double(balance)) && files::writeCashBalances(load.path, list).ok) return true;
  noteUnwritten(load.path);
  return false;
}

void CashBookSession::noteUnwritten(const QString& path) {
  // Set even when the path is already queued: storeHeld must see each failure, while the user is
  // told of the file once.
  heldUnwritten_ = true;
  if (!unwritten_.contains(path)) unwritten_ << path;
}

bool CashBookSession::dropBalance(int year, int month, const CashAccount& a) {
  files::CashBalanceList list;
  const files::MonthFileLoad load = files::loadCashBalances(setup_.folder, setup_.store.name, year, month, list);
  if (load.damaged()) {
    noteDamaged(load.damagedPath);
    noteUnwritten(load.damagedPath);
    return false;
  }
  // With no entry to remove nothing is written, and the false returned here is no failure.
  // storeHeld therefore goes by heldUnwritten_ and not by this result.
  if (load.path.isEmpty() || !list.remove(a.partyKind, a.partyId)) return false;
  if (files::writeCashBalances(load.path, list).ok) return true;
  noteUnwritten(load.path);
  return false;
}

// Writes the held edit, if there is one, and returns false only when a file could not be written.
// An opening typed for January 2007 goes into the file of December 2006.
bool CashBookSession::storeHeld() {
  heldUnwritten_ = false;
  const CashAccount& a = accounts_[std::size_t(account_)];
  const masters::YearMonth p = fromIndex(monthIndex({period_.year, period_.month}) - 1);
  // A carried balance the user typed is a set balance of the month before,
  // an emptied box takes it away again. What the book works out from it is
  // stored nowhere.
  switch (openingEdit_) {
    case OpeningEdit::None: break;
    case OpeningEdit::Set: storeBalance(p.year, p.month, account_, opening_); break;
    case OpeningEdit::Cleared: dropBalance(p.year, p.month, a); break;
    case OpeningEdit::Refused:
      // A refused text reaches no file. It is queued as a message, and clearing the edit at once
      // keeps a second store from repeating it.
      notNumbers_ << refusedText_;
      // Stored once: a later store of the same month keeps it as it stands.
      openingEdit_ = OpeningEdit::None;
      break;
  }
  // What could not be written stays held, to be tried again or let go.
  if (heldUnwritten_) return false;
  openingEdit_ = OpeningEdit::None;
  return true;
}

bool CashBookSession::storeTyped() { return storeHeld(); }

// With the edit gone, a later change of account or month, or close, writes nothing for it.
void CashBookSession::dropTyped() { openingEdit_ = OpeningEdit::None; }

void CashBookSession::setAccount(int index) {
  if (index < 0 || index >= int(accounts_.size()) || index == account_) return;
  // Comes before account_ changes, because the edit is stored for the account that account_ names.
  // The vouchers stay loaded, as they cover the whole store; the opening and the rows are worked
  // out anew.
  storeHeld();
  account_ = index;
  loadOpening();
  rescan();
}

void CashBookSession::previousMonth() {
  // Stored while period_ still names the month the edit was typed for, since the file to write is
  // found from it.
  storeHeld();
  const masters::YearMonth m = masters::stepMonth({period_.year, period_.month}, -1);
  period_ = cashBookPeriod(m.year, m.month, setup_.purchaseClosingDay);
  loadMonth();
  rescan();
}

void CashBookSession::nextMonth() {
  storeHeld();
  const masters::YearMonth m = masters::stepMonth({period_.year, period_.month}, 1);
  period_ = cashBookPeriod(m.year, m.month, setup_.purchaseClosingDay);
  loadMonth();
  rescan();
}

void CashBookSession::setFilter(const CashBookFilter& filter) {
  filter_ = filter;
  // No file is read again: the vouchers and the opening do not depend on the filter.
  rescan();
}

// Holds the edit in memory and shows its effect at once; the file is written later by storeHeld.
// Returns the text for the box, without commas.
QString CashBookSession::typeOpening(const QString& text) {
  const TypedBalance t = readTypedBalance(text);
  openingText_ = t.text;
  if (t.text == loadedText_) {
    // Typed back to what the box showed (a set 0 shows nothing): no change.
    opening_ = loadedOpening_;
    openingKnown_ = loadedKnown_;
    openingRestsOn_ = loadedRestsOn_;
    openingEdit_ = OpeningEdit::None;
    refusedText_.clear();
    rescan();
    return t.text;
  }
  switch (t.kind) {
    case TypedBalance::Kind::Number:
      opening_ = t.value;
      // A typed figure replaces the derived one, so the running balances return even if the
      // opening had rested on a damaged file.
      openingKnown_ = true;
      openingRestsOn_.clear();
      openingEdit_ = OpeningEdit::Set;
      break;
    case TypedBalance::Kind::Empty: {
      // The stored entry stays in its file until storeHeld removes it, so it is skipped here to
      // show the opening that will hold once it is gone.
      const Derived d = derivedOpening(account_, monthIndex({period_.year, period_.month}), true);
      opening_ = d.value;
      openingKnown_ = d.known;
      openingRestsOn_ = d.restsOn;
      openingEdit_ = OpeningEdit::Cleared;
      break;
    }
    case TypedBalance::Kind::NotANumber:
      // The figures fall back to the loaded opening while the box keeps the text as typed, which
      // is also kept for the message.
      opening_ = loadedOpening_;
      openingKnown_ = loadedKnown_;
      openingRestsOn_ = loadedRestsOn_;
      openingEdit_ = OpeningEdit::Refused;
      refusedText_ = t.text;
      break;
  }
  rescan();
  return t.text;
}

void CashBookSession::close() { storeHeld(); }

}  // namespace kotori::books
