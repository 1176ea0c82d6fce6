#pragma once
// kouza.dat in a department's folder: the store's own bank accounts by name,
// as the store bank-account editor keeps them. Nothing else uses the list
// (vouchers number a store's accounts from the department record).
#include "files/datafolder.h"
#include "files/filekind.h"

#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxBankAccounts = 301;

struct BankAccount {
  QString name;
  std::int32_t id = 0;  // BankAccountIdCounter, shared by every department
  bool operator==(const BankAccount&) const = default;
};
struct BankAccountList {
  std::vector<BankAccount> accounts;  // BankAccountCount = size
  bool operator==(const BankAccountList&) const = default;
};

// Long n (0..301), then n × (Name, Id). Strict throughout; the reader
// empties the list first, and a count above 301 fails.
const Layout<BankAccountList>& bankAccountsLayout();
extern const DataFile<BankAccountList> kBankAccountsFile;

ReadResult readBankAccounts(const DataFolder& folder, const QString& dept, BankAccountList& list);
// A list longer than 301 is refused.
WriteResult writeBankAccounts(const DataFolder& folder, const QString& dept, const BankAccountList& list);

}  // namespace kotori::files
