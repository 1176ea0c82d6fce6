#pragma once
// <y><m>v.dat: a store's cash balances at the end of one month's closing-day
// period, one entry per cash account (the store's cash, 本部, a bank account
// of the store). The file of month X holds the balances that the cash book
// carries into month X + 1.
//
//   Integer n (0..801), then n × (Long PartyKind, Long PartyId, Double Balance)
//
// Entries keep the order in which accounts were first stored; an account
// has one entry (the first with its kind and ID is the one read and
// updated). Strict throughout: a short file, a value that does not fit or a
// count outside 0..801 is damage, and the reader empties the list first.
//
// The entries of <y><m>v.dat are the balances the user set (a carried
// balance typed into the cash book's 先月残高 of month X + 1). Earlier
// versions of the cash book kept the balances it worked out in
// <y><m>vk.dat beside it, in the same layout; nothing reads a figure from
// it, and the cash book no longer writes it (a stored closing would go
// stale with every voucher changed after it). The file is still known, so
// that the checker, the backups and the exchanges carry it as it stands.
#include "files/datafolder.h"
#include "files/filekind.h"
#include "files/monthfile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxCashBalances = 801;

struct CashBalance {
  std::int32_t partyKind = 0;  // a PartyKind of files/vouchers.h
  std::int32_t partyId = 0;
  double balance = 0;          // yen
  bool operator==(const CashBalance&) const = default;
};

struct CashBalanceList {
  std::vector<CashBalance> entries;  // CashBalanceCount = size

  // The balance of the account's first entry; nothing when it has none.
  std::optional<double> balanceOf(std::int32_t kind, std::int32_t id) const;
  // Gives the account's first entry the balance, or appends an entry for it.
  // False, nothing changed, when the account has no entry and the list is full.
  bool store(std::int32_t kind, std::int32_t id, double balance);
  // Takes the account's entries out; false when it had none.
  bool remove(std::int32_t kind, std::int32_t id);
  bool operator==(const CashBalanceList&) const = default;
};

const Layout<CashBalanceList>& cashBalancesLayout();
extern const DataFile<CashBalanceList> kCashBalanceFile;

// year + month without a leading zero + "v.dat": 20076v.dat.
QString cashBalanceFileName(int year, int month);
// The files of a store's month (the older name " 2007 6v.dat" second);
// empty when the store name is not a valid folder name.
QString cashBalancePath(const DataFolder& folder, const QString& store, int year, int month);
QString olderCashBalancePath(const DataFolder& folder, const QString& store, int year, int month);

// year + month + "vk.dat": the balances an earlier cash book computed (20076vk.dat).
extern const DataFile<CashBalanceList> kComputedCashBalanceFile;
QString computedCashBalanceFileName(int year, int month);
QString computedCashBalancePath(const DataFolder& folder, const QString& store, int year, int month);

ReadResult readCashBalances(const QByteArray& bytes, CashBalanceList& list);
// The first name, else the older name, else an empty list. The load is
// damaged when a file of the month exists but cannot be read: such a month
// is never written by the cash book.
MonthFileLoad loadCashBalances(const DataFolder& folder, const QString& store, int year, int month,
                               CashBalanceList& list);
// The computed balances of a store's month (first name only).
MonthFileLoad loadComputedCashBalances(const DataFolder& folder, const QString& store, int year, int month,
                                       CashBalanceList& list);
// Writes the whole list under path; a list longer than 801 is refused.
WriteResult writeCashBalances(const QString& path, const CashBalanceList& list);

}  // namespace kotori::files
