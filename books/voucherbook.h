#pragma once
// The voucher book's arithmetic: the consumption tax inside a voucher's
// amount, the closing-day period the totals run over, the totals of the day
// and of the period, and the import of a day of the daily report.
//
// Everything here works on the months in memory; the window shows the
// results and the voucher file keeps the vouchers.
#include "files/accountlists.h"
#include "files/dailyreport.h"
#include "files/options.h"
#include "files/vouchers.h"

#include <QString>
#include <QStringList>

#include <array>

#include <cstdint>
#include <map>
#include <vector>

namespace kotori::books {

// The amount of a voucher split into the part without tax and the tax.
struct TaxSplit {
  std::int64_t net = 0;
  std::int64_t tax = 0;
  bool operator==(const TaxSplit&) const = default;
};

// A voucher's amount in whole yen (an amount kept in a float of the daily
// report is taken to the nearest yen).
std::int64_t wholeYen(double amount);

// The split of a tax-included amount at rate percent. The net is the exact
// quotient amount × 100 / (100 + rate); taxRounding 1 (切り上げ) takes the
// whole yen at or below it, so the tax is rounded up; any other value the
// whole yen at or above it, so the tax is rounded down. A tax-exempt amount
// is all net.
TaxSplit splitTax(std::int64_t amount, int rate, std::int16_t taxRounding, bool taxExempt);

// The tax a voucher stands for: none when exempt, the stored tax when there
// is one, otherwise the split of its amount at the rate of its day.
std::int64_t voucherTax(const files::Voucher& v, int rate, std::int16_t taxRounding);

// The tax a voucher is stored with: none when exempt, the stored tax when
// there is one, otherwise the split of its amount at rate. Whoever writes a
// voucher (the book's save, the daily report's posting, the import) stores
// this, so every reader of the month shows the tax the book shows.
void settleVoucherTax(files::Voucher& v, int rate, std::int16_t taxRounding);

// A typed amount: sets the amount and recomputes that voucher's tax alone.
void setVoucherAmount(files::Voucher& v, double amount, int rate, std::int16_t taxRounding);
// The tax-exempt mark: an exempt voucher holds no tax; a voucher that is no
// longer exempt gets the computed tax.
void setVoucherExempt(files::Voucher& v, bool exempt, int rate, std::int16_t taxRounding);

// What a book of vouchers (the cash book, the two summaries) says in place
// of its CSV file or its print when a voucher file it lists is damaged: its
// list holds only what could be read, so it is not handed on as if whole.
// book names the list ("この月の出納帳", "期間集計表").
enum class BookOutput { Csv, Print };
QString damagedBookMessage(const QString& book, BookOutput output, const QStringList& paths);

// One stretch of days of one month.
struct DayRange {
  int year = 0;
  int month = 0;
  int first = 1;
  int last = 0;  // empty when last < first
  bool operator==(const DayRange&) const = default;
};

// The days the totals run over up to the shown day: from the day after the
// closing day (purchaseClosingDay 1..30; any other value closes at the
// month's end) to the shown day. Days of the month before come first; a
// start that would fall on a day the month before does not have begins the
// period on the 1st of the shown month.
struct TotalsPeriod {
  DayRange previous;  // days of the month before (often empty)
  DayRange before;    // days of the shown month before the shown day
  int shownYear = 0, shownMonth = 0, shownDay = 0;
  int startMonth = 0, startDay = 1;
  // " 6月 21日～ 6月 25日までの合計", or " 6月 1日～ 15日までの合計" for a
  // period that starts on the 1st.
  QString caption() const;
};
TotalsPeriod totalsPeriod(int year, int month, int day, std::int16_t purchaseClosingDay);

struct AmountPair {
  std::int64_t amount = 0;  // tax included
  std::int64_t net = 0;     // without tax
  void add(std::int64_t a, std::int64_t n) {
    amount += a;
    net += n;
  }
  bool operator==(const AmountPair&) const = default;
};

struct VoucherTotals {
  std::int64_t dayTotal = 0;                        // the shown day, tax included
  std::map<std::int32_t, AmountPair> bySupplier;    // vouchers paid to a supplier, by its ID
  AmountPair store;                                 // vouchers paid by the store or the head office
  std::map<std::int32_t, AmountPair> byTitle;       // every voucher, by account-title ID
  AmountPair customerDeposits;                      // no party names a customer: always zero
  int shownDayRate = 0;                             // the rate in force on the shown day
};

// The totals over the period. shownMonth holds the shown day's vouchers as
// they stand on screen; previousMonth the month before. An amount counts
// with its own sign whatever its in/out kind; the net of every voucher is
// its amount less voucherTax() at the rate of its own day.
VoucherTotals voucherTotals(const TotalsPeriod& period, const files::VoucherMonth& shownMonth,
                            const files::VoucherMonth& previousMonth, const files::OptionSet& options);

// A totals row: a name and its two sums.
struct TotalsRow {
  QString name;
  AmountPair sums;
};
// One row per supplier of the list, in list order (a supplier without
// vouchers shows zero; a voucher of a supplier not on the list is in no row).
std::vector<TotalsRow> supplierRows(const VoucherTotals& totals, const files::SupplierList& suppliers);
std::vector<TotalsRow> titleRows(const VoucherTotals& totals, const files::AccountTitleList& titles);

// "######": the digits alone; zero an empty cell.
QString plainAmountText(std::int64_t amount);

// 日報会計の吸収: appends to day the vouchers the daily report's day stands
// for (books::importedVouchers(): the cash and the credit purchases without
// an account title, the bank movements, sales and collections) beyond
// those the day already holds, each with its tax at rate (the rate of the
// day). A voucher of the day answers for one entry of the same movement:
// the same parties, in/out kind, sub-account and amount (and, for a sale or
// a collection, the same memo), so two equal purchases give two vouchers
// and importing again adds nothing.
struct ImportResult {
  int added = 0;
  int notAdded = 0;  // entries left out because the day holds 401 vouchers
};
ImportResult importDailyReport(const files::DailyReportDay& report, std::int16_t salesRecognition, int rate,
                               std::int16_t taxRounding, files::VoucherDay& day);

}  // namespace kotori::books

namespace kotori::books {

// One entry of a party list: its text and the party it stands for.
struct PartyChoice {
  QString text;
  std::int16_t kind = files::NoParty;
  std::int32_t id = 0;
  bool operator==(const PartyChoice&) const = default;
};

// What the party lists are made of for one store.
struct PartySources {
  const files::SupplierList* suppliers = nullptr;
  std::int32_t storeId = 0;            // the store's department ID
  QString storeName;
  QString mainAccount;                 // "bank branch number" of the store's main account
  std::array<QString, 3> extraAccounts;  // its extra accounts 0..2 (IDs 2..4)
};

// The parties the どこから (from) and どこへ (to) lists offer for a voucher
// of the in/out kind, in list order: the suppliers of the store or of all
// stores, the store, 本部, the main account, the extra accounts.
std::vector<PartyChoice> fromParties(std::int16_t ioKind, const PartySources& sources);
std::vector<PartyChoice> toParties(std::int16_t ioKind, const PartySources& sources);

}  // namespace kotori::books
