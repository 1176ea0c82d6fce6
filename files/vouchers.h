#pragma once
// <y><m>u.dat: a store's vouchers of one month. A voucher records money
// moving from one party to another (どこから, どこへ): the amount with its
// consumption tax, the kind of movement, the account title, the sub-account,
// a memo and the tax-exempt mark. The voucher book enters them, the daily
// report posts its days into them, the cash book and the summaries read them.
//
// The file holds days 1..31 (also in shorter months) in seven blocks, each
// walking the days in order and, within a day, its vouchers in entry order:
//   1. per day the voucher count, per voucher ToId, Amount, FromId, AccountId;
//   2. SubAccountId;  3. Memo;  4. TaxExempt;  5. IoKind;
//   6. ToKind, then FromKind;  7. Tax.
// With N vouchers in the month the file has 31 + 11 N lines; an empty month
// is 31 lines of "0". Block 1 came with the first version and must read
// completely (a count above 401 is damage, a negative count an empty day);
// blocks 2 to 7 were added later, so a file that ends in one of them loads
// with the rest 0 or empty.
#include "files/datafolder.h"
#include "files/filekind.h"
#include "files/monthfile.h"

#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kVoucherDays = 31;
inline constexpr int kMaxVouchersPerDay = 401;

// The parties of a voucher (ToKind, FromKind) and the meaning of their IDs.
enum PartyKind : std::int16_t {
  NoParty = 0,        // the paying side of a sale or a collection; ID 0
  SupplierParty = 1,  // a supplier ID of siire.dat; -1 "その他", one not on the list
  StoreParty = 2,     // ID 0 the store itself, 1 the head office 本部
  BankParty = 4,      // 1 the department's main account, 2..4 its first three extra accounts
};
inline constexpr std::int32_t kStoreId = 0;
inline constexpr std::int32_t kHeadOfficeId = 1;
inline constexpr std::int32_t kOtherSupplierId = -1;

// The kind of movement (IoKind).
enum IoKind : std::int16_t {
  NoIo = 0,           // blank
  Payment = 1,        // "支払い"
  Receipt = 2,        // "入金"
  FromBank = 3,       // "銀行から出金"
  ToBank = 4,         // "銀行へ入金"
};

struct Voucher {
  std::int16_t toKind = 0;    // どこへ
  std::int32_t toId = 0;
  double amount = 0;          // yen, consumption tax included
  double tax = 0;             // consumption tax within amount
  std::int16_t ioKind = 0;    // 入出金別
  std::int16_t fromKind = 0;  // どこから
  std::int32_t fromId = 0;
  std::int32_t accountId = 0;     // account title (tekiyou.dat); 0 none
  std::int32_t subAccountId = 0;  // sub-account (ty.dat); 0 none
  QString memo;                   // 備考
  std::int16_t taxExempt = 0;     // 1 非課税 (◎)
  bool operator==(const Voucher&) const = default;
};

struct VoucherDay {
  std::vector<Voucher> vouchers;  // in entry order; its size is the day's Count
  int count() const { return static_cast<int>(vouchers.size()); }
  bool operator==(const VoucherDay&) const = default;
};

// Vouchers: days 1..31 of a month.
struct VoucherMonth {
  std::vector<VoucherDay> days = std::vector<VoucherDay>(kVoucherDays);  // day 1 at [0]
  // Day d (1..31); nullptr outside, so that no day number read from
  // elsewhere reaches past the month.
  VoucherDay* day(int d) { return d >= 1 && d <= count() ? &days[std::size_t(d - 1)] : nullptr; }
  const VoucherDay* day(int d) const { return d >= 1 && d <= count() ? &days[std::size_t(d - 1)] : nullptr; }
  int count() const { return static_cast<int>(days.size()); }
  int voucherCount() const;
  bool operator==(const VoucherMonth&) const = default;
};

// year + month without a leading zero + "u.dat": 20076u.dat, 200712u.dat.
QString voucherFileName(int year, int month);
// " 2007 6u.dat": the older name readers try second.
QString olderVoucherFileName(int year, int month);
// The files of a store's month; empty when the store name is not a valid
// folder name.
QString voucherPath(const DataFolder& folder, const QString& store, int year, int month);
QString olderVoucherPath(const DataFolder& folder, const QString& store, int year, int month);

const Layout<VoucherMonth>& voucherLayout();
extern const DataFile<VoucherMonth> kVoucherFile;

// Reads one file; the month is emptied first.
//   Ok: read whole.  Partial: the file ends in blocks 2 to 7 (an older file);
//   the fields not in it are 0 or empty; it may be written back.
//   Missing: no file; an empty month.
//   Failed: damaged. Block 1 is short or wrong, or counts more than 401 on a
//     day: the month is empty. A value of blocks 2 to 7 that is not of its
//     type: what was read before it stays. Never written over automatically.
ReadResult readVoucherMonth(const QString& path, VoucherMonth& month);
ReadResult readVoucherMonth(const QByteArray& bytes, VoucherMonth& month);

// Every reader's way to a store's month: the first name, else the older
// name, else an empty month. The load says whether the month may be written
// back without asking.
MonthFileLoad loadVoucherMonth(const DataFolder& folder, const QString& store, int year, int month,
                               VoucherMonth& vouchers);

// Writes the whole month under the first name's path (through a temporary
// file). Refused, nothing written, for a month that does not hold 31 days or
// a day with more than 401 vouchers.
WriteResult writeVoucherMonth(const QString& path, const VoucherMonth& month);
QByteArray voucherBytes(const VoucherMonth& month);

}  // namespace kotori::files
