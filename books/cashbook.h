#pragma once
// The cash book (出納帳): every receipt and payment of one cash account of a
// store over a closing-day month, from the voucher month files, with running
// totals and the balance carried from the month before; its CSV text and its
// print.
//
// The month scan is plain logic over the vouchers in memory:
//
//   CashBookPeriod period = cashBookPeriod(2026, 6, closing.purchaseClosingDay);
//   PeriodVouchers vouchers = loadPeriodVouchers(folder, store.name, period);
//   CashBookNames names(store, suppliers, titles, subAccounts);
//   CashBookScan scan = scanCashBook(vouchers, cashAccounts(store)[0], filter, names, opening);
//
// CashBookSession holds what the window holds (the month, the account, the
// filters, the carried balance) and keeps the cash-balance files. The
// carried balance of month M is worked out forward from the nearest balance
// the user set at or before M (a 先月残高 typed in month X is stored in the
// file of X - 1 and holds from X on), adding each later month's unfiltered
// movements as the vouchers stand now; with no balance set, the count
// starts at 0 before the store's first voucher month. Nothing is worked out
// backwards, so the same vouchers give the same openings whichever month
// was opened first. A typed balance is stored when the user leaves the
// account or the month and when the window closes; one whose file refuses it
// stays held until the user lets it go. The balances the book
// works out are stored nowhere: every reader works them out from the
// vouchers as they stand, so none can go stale when a voucher changes. An
// opening that rests on a damaged file is no figure at all.
#include "books/voucherbook.h"
#include "files/accountlists.h"
#include "files/cashbalances.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/monthfile.h"
#include "files/vbformat.h"
#include "files/vouchers.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace kotori::books {

// ---------------------------------------------------------------- accounts

// One entry of the 表示会計 list.
struct CashAccount {
  QString label;
  std::int16_t partyKind = files::StoreParty;
  std::int32_t partyId = files::kStoreId;
  bool operator==(const CashAccount&) const = default;
};
inline constexpr int kCashAccountCount = 6;

// The label of a bank party of the store: "bank branch number" of the main
// account for ID 1, of extra account ID - 2 for IDs 2 to 5 (the blanks stay
// when the fields are empty); empty for any other ID.
QString storeBankLabel(const files::DeptRecord& store, std::int32_t id);

// The six cash accounts, always all of them: the store's cash (its name,
// party 2/0), 本部 (2/1), the main bank account (4/1) and the first three
// extra accounts (4/2 .. 4/4).
std::vector<CashAccount> cashAccounts(const files::DeptRecord& store);

// ---------------------------------------------------------------- period

// The closing-day month M: for the closing day c (1..30) day c + 1 of the
// month before to day c of M (the days of the month before only when it has
// day c + 1; at most M's last day); for 0 or 31 the calendar month M. The
// same period the pay uses (masters::payPeriod).
struct CashBookPeriod {
  int year = 0;
  int month = 0;
  std::vector<DayRange> parts;  // one or two stretches, in date order
};
CashBookPeriod cashBookPeriod(int year, int month, int purchaseClosingDay);

// The voucher months behind the stretches of a period, read once.
struct PeriodVouchers {
  struct Part {
    DayRange days;
    files::VoucherMonth month;
  };
  std::vector<Part> parts;
  // Voucher files of the period that exist but cannot be read whole: their
  // days show what could be read (or nothing), and a closing balance from
  // them is never stored.
  QStringList damagedFiles;
  bool reliable() const { return damagedFiles.isEmpty(); }
};
// Each month by its first name, else the older name, else empty.
PeriodVouchers loadPeriodVouchers(const files::DataFolder& folder, const QString& store, const CashBookPeriod& period);

// ---------------------------------------------------------------- scan

// The filters of the window; nothing set lists every movement.
struct CashBookFilter {
  std::int16_t ioKind = 0;                   // 種別: 0 全て, else the voucher's IoKind 1..4
  std::optional<std::int32_t> accountId;     // 勘定科目: the title's ID
  std::optional<std::int32_t> subAccountId;  // 補助科目: the sub-account's ID
  bool excludeReceivables = false;           // 売掛金をはずす: title ID 4
  bool excludePayables = false;              // 買掛金をはずす: title ID 5
  bool passes(const files::Voucher& v) const;
  bool any() const { return ioKind != 0 || accountId || subAccountId || excludeReceivables || excludePayables; }
};
inline constexpr std::int32_t kReceivablesTitleId = 4;
inline constexpr std::int32_t kPayablesTitleId = 5;

// The names the rows show: counterparts, account titles and sub-accounts
// (where several entries share an ID, the last in table order).
class CashBookNames {
 public:
  CashBookNames() = default;
  CashBookNames(const files::DeptRecord& store, const files::SupplierList& suppliers,
                const files::AccountTitleList& titles, const files::SubAccountList& subAccounts);
  // Supplier: its name (empty when no supplier has the ID); 2/0 the store's
  // name, 2/other 本部; 4/ID the bank label; any other kind empty.
  QString party(std::int16_t kind, std::int32_t id) const;
  QString title(std::int32_t id) const;
  QString subAccount(std::int32_t id) const;

 private:
  files::DeptRecord store_;
  std::map<std::int32_t, QString> suppliers_, titles_, subAccounts_;
};

enum CashBookColumn {
  CashColDate, CashColReceipt, CashColReceiptsToDate, CashColPayment, CashColPaymentsToDate, CashColBalance,
  CashColCounterpart, CashColTitle, CashColSubAccount, CashColMemo, kCashBookColumns
};
const std::array<QString, kCashBookColumns>& cashBookHeaders();

// One row of the list: a payment (the account pays) or a receipt (the
// account receives), with the texts its ten cells show on screen and paper
// (0 yen as nothing) and the same cells as the CSV writes them (0 yen as "¥").
struct CashBookRow {
  bool receipt = false;
  int month = 0, day = 0;
  std::int64_t amount = 0;
  std::int64_t balance = 0;  // opening + receipts - payments up to this row
  std::array<QString, kCashBookColumns> cells;
  std::array<QString, kCashBookColumns> fileCells;
};

struct CashBookScan {
  std::vector<CashBookRow> rows;
  std::int64_t opening = 0;
  bool openingKnown = true;  // false: the running balances show nothing
  bool whole = true;         // every voucher file of the period read whole; false: no 差し引き額 total
  std::int64_t receipts = 0;  // of the rows listed
  std::int64_t payments = 0;
  std::int64_t net() const { return receipts - payments; }
};

// The rows of the account over the period: day by day, each voucher in
// stored order, that passes the filter giving a payment row when the
// account is its paying party and then a receipt row when it is its
// receiving party. Amounts in whole yen. An opening not known leaves the
// running balance cells empty, and so does a damaged voucher file of the
// period (scan.whole false): the list is then only what could be read.
CashBookScan scanCashBook(const PeriodVouchers& vouchers, const CashAccount& account, const CashBookFilter& filter,
                          const CashBookNames& names, std::int64_t opening, bool openingKnown = true);
// Receipts less payments of the account over the period, no filter applied:
// what the month adds to its carried balance.
std::int64_t cashMovement(const PeriodVouchers& vouchers, const CashAccount& account);

// " 6/ 15": the month and the day each after a blank.
QString cashBookDate(int month, int day);

// Grid1: the header row and one row per listed movement; Grid2: the two
// rows of totals (入金額計, 出金額計 and 差し引き額 = receipts less payments,
// without the carried balance; over a damaged voucher file no 差し引き額).
void fillCashBookGrid(ui::GridModel& grid, const CashBookScan& scan);
void fillCashBookTotals(ui::GridModel& totals, const CashBookScan& scan);
std::array<QString, 9> cashBookTotalsLabels();
std::array<QString, 9> cashBookTotalsValues(const CashBookScan& scan, FigureUse use = FigureUse::Screen);

// ---------------------------------------------------------------- carried balance

// "先月残高" of a stored balance: its number rounded, without separators
// ("0" for 0, so that a set 0 is seen and can be emptied).
QString openingBalanceText(double stored);
// A typed carried balance: the text without commas (as the box shows it),
// and what it is. Blanks anywhere and one "円" at the end are ignored, and
// full-width digits, signs and points read as their half-width forms; the
// rest must be a number (an optional sign, digits, at most one point), which
// is rounded half to even to whole yen ("-0" is the number 0). An empty box
// sets no balance: the month goes back to the carry.
struct TypedBalance {
  enum class Kind { Empty, Number, NotANumber };
  QString text;
  Kind kind = Kind::Empty;
  std::int64_t value = 0;  // a Number's
};
TypedBalance readTypedBalance(const QString& typed);
// What the book says when the account or the month is left while 先月残高
// holds a text that is no number: nothing was stored for it.
QString notANumberMessage(const QString& typed);

// ---------------------------------------------------------------- outputs

// " 2007年 6月　出納帳", then the header, the rows, an empty line and the two
// totals rows, every cell cleaned of "," and the yen sign and followed by a
// comma, then an empty line; lines end in CR LF (the writer adds the last).
QString cashBookCsv(int year, int month, const CashBookScan& scan);

// What the print's title names besides the month: the texts the 種別,
// 表示会計, 勘定科目 and 補助科目 lists show.
struct CashBookPrintTitle {
  int year = 0, month = 0;
  QString ioKind, account, title, subAccount;
  QString text() const;  // " 2026年 6月　種別全て；店全ての"
};
inline constexpr int kCashBookRowsPerPage = 33;
// Landscape, 3200 × 4000 units, 33 rows a page in framed tables, the
// totals line after the last row.
void drawCashBook(ui::PrintSurface& surface, const CashBookPrintTitle& title, const CashBookScan& scan);
// The printer dialog (a cancel ends silently), then the pages; a printer
// failure shows "プリンターが接続されていません". True when printed.
bool printCashBook(ui::Dialogs& dialogs, ui::Printer& printer, const CashBookPrintTitle& title,
                   const CashBookScan& scan);

// ---------------------------------------------------------------- session

// What the cash book window works with, read once when it opens.
struct CashBookSetup {
  files::DataFolder folder;
  files::DeptRecord store;  // the current department
  int purchaseClosingDay = 31;
  files::SupplierList suppliers;
  files::AccountTitleList titles;
  files::SubAccountList subAccounts;
  int year = 0, month = 0;  // the month first shown (today's)
  int account = 0;          // the cash account first shown (the store's cash)
  // Files the setup was read from that exist but cannot be read (the closing
  // days, the name lists); the session names them with its first messages.
  QStringList damagedFiles;
};

// The store's purchase closing day from its simebi.dat into setup (store and
// folder set); a damaged file gives the default and is noted in
// setup.damagedFiles.
void readPurchaseClosingDay(CashBookSetup& setup);

class CashBookSession {
 public:
  explicit CashBookSession(CashBookSetup setup);

  const CashBookSetup& setup() const { return setup_; }
  const std::vector<CashAccount>& accounts() const { return accounts_; }
  int accountIndex() const { return account_; }
  int year() const { return period_.year; }
  int month() const { return period_.month; }
  const CashBookPeriod& period() const { return period_; }
  const CashBookFilter& filter() const { return filter_; }
  const CashBookScan& scan() const { return scan_; }
  // The text "先月残高" shows (empty for an opening not known).
  const QString& openingText() const { return openingText_; }
  std::int64_t opening() const { return opening_; }
  // False when the carried balance rests on a damaged file: then
  // openingProblem() says which, as the window tells it for each month shown
  // and in place of the CSV file.
  bool openingKnown() const { return openingKnown_; }
  QString openingProblem() const;
  // Why the month shown is neither printed nor written to a CSV file (empty
  // when it may be): a damaged voucher file of its own period, whose list is
  // only what could be read; for the CSV file also an opening that rests on
  // a damaged file.
  QString outputProblem(BookOutput output) const;
  // The balance at the end of the period: opening plus every movement.
  std::int64_t closing() const { return opening_ + movement_; }

  // Each loads the carried balance or re-scans as the window needs; those
  // that leave an account or a month first store its balances.
  void setAccount(int index);
  void previousMonth();
  void nextMonth();
  void setFilter(const CashBookFilter& filter);
  // A typed "先月残高": the text without commas (for the box); the month
  // re-scans. A number is the new carried balance, set by the user; an
  // empty box gives the month back to the carry (a balance set for it is
  // removed when the account or the month is left); a text that is no
  // number changes nothing and is named when the account or the month is
  // left. A text typed back to what the box showed is no change.
  QString typeOpening(const QString& text);
  // Stores the held balance before the month or the account is left: false
  // when its file could not be written (or is damaged); takeUnwrittenMessage()
  // names it and what was typed stays held, so the window can stay on it.
  bool storeTyped();
  // Lets a held balance that could not be written go: the next move leaves
  // without storing it.
  void dropTyped();
  // Stores the held balance (the window closes). A balance that could not
  // be written stays held: takeUnwrittenMessage() names its file, and a
  // second close tries again.
  void close();

  // What the window tells the user since the last call: the damaged files
  // met (each named once a session; such a file is never written), each
  // month or account shown whose carried balance rests on one, the balance
  // files that could not be written, and a typed 先月残高 that was no number.
  QStringList takeMessages();
  // The balance files that could not be written since the last call, as one
  // message (empty when every write went), taken out of takeMessages().
  QString takeUnwrittenMessage();

 private:
  void loadMonth();     // the period's vouchers, then the carried balance
  void loadOpening();   // the carried balance of the account into the month
  void rescan();
  // The set balance's write-back as a month or account is left; false when
  // a file could not be written, and the balance stays held.
  bool storeHeld();
  struct Derived {
    std::int64_t value = 0;
    bool known = true;  // false: it stands on a damaged file
    QString text;       // as "先月残高" shows it (null: the value's digits)
    QStringList restsOn;  // not known: the damaged files
  };
  // The carried balance of the account into the month (a month index:
  // year * 12 + month - 1); ignoreOwnSet: as if the month before held no
  // balance set for it.
  Derived derivedOpening(int accountIndex, int monthIndex, bool ignoreOwnSet = false);
  // Receipts less payments of every cash account over month's period;
  // no nets when a voucher file of it is damaged (damaged names it).
  struct MonthMovements {
    std::optional<std::vector<std::int64_t>> nets;
    QStringList damaged;
  };
  const MonthMovements& movementsOf(int year, int month);
  // A balance the user set, into <y><m>v.dat; true when it is stored.
  bool storeBalance(int year, int month, int accountIndex, std::int64_t balance);
  // Takes the account's set balance out of the month's file; true when
  // there was one.
  bool dropBalance(int year, int month, const CashAccount& a);
  void noteDamaged(const QString& path);
  void noteUnwritten(const QString& path);

  CashBookSetup setup_;
  std::vector<CashAccount> accounts_;
  CashBookNames names_;
  int account_ = 0;
  CashBookPeriod period_;
  PeriodVouchers vouchers_;
  CashBookFilter filter_;
  QString openingText_;
  std::int64_t opening_ = 0;
  bool openingKnown_ = true;  // the carried balance is not taken from a damaged file
  QStringList openingRestsOn_;  // not known: the damaged files it rests on
  // What the user made of "先月残高" since it was loaded.
  enum class OpeningEdit { None, Set, Cleared, Refused };
  OpeningEdit openingEdit_ = OpeningEdit::None;
  std::int64_t loadedOpening_ = 0;  // the carried balance as loaded
  QString loadedText_;              // and as the box showed it
  bool loadedKnown_ = true;
  QStringList loadedRestsOn_;
  QString refusedText_;             // Refused: the text typed
  QStringList notNumbers_;
  std::int64_t movement_ = 0;
  CashBookScan scan_;
  QStringList damaged_, named_, unwritten_, unknownOpenings_;
  bool heldUnwritten_ = false;  // the last storeHeld() left a file unwritten
  // The movements of each month met by the carry, read once: the vouchers
  // do not change while the book is open.
  std::map<std::pair<int, int>, MonthMovements> movements_;
};

// The message for damaged files: which ones, and that they are left alone.
QString damagedFilesMessage(const QStringList& paths);
QString unwrittenFilesMessage(const QStringList& paths);
// The carried balance that cannot be worked out, and the files it rests on.
QString unknownOpeningMessage(const QStringList& paths);

}  // namespace kotori::books
