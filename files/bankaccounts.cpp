/*
 * Reads and writes a department's bank accounts through one layout, used in both directions: a
 * count, then a name and an ID for each account.
 */
#include "files/bankaccounts.h"

#include "files/rootfile.h"

namespace kotori::files {

const Layout<BankAccountList>& bankAccountsLayout() {
  static const Layout<BankAccountList> layout = [] {
    Layout<BankAccount> e;
    e.field("Name", &BankAccount::name).field("Id", &BankAccount::id);
    Layout<BankAccountList> l;
    // The count comes before the entries because it tells the reader how many accounts follow.
    l.emptiesTarget()
        .count("BankAccountCount", ValueType::Long, &BankAccountList::accounts, kMaxBankAccounts)
        .entries("BankAccounts", &BankAccountList::accounts, e);
    return l;
  }();
  return layout;
}

constexpr DataFile<BankAccountList> kBankAccountsFile{
    .name = "kouza", .description = "bank accounts of a store", .place = FileKind::Place::Department,
    .fileName = "kouza.dat", .layout = bankAccountsLayout};

ReadResult readBankAccounts(const DataFolder& folder, const QString& dept, BankAccountList& list) {
  return kBankAccountsFile.read(folder, dept, list);
}

WriteResult writeBankAccounts(const DataFolder& folder, const QString& dept, const BankAccountList& list) {
  // A list of 302 accounts is turned away before anything is written, because reading accepts a
  // count of at most 301 and could not load it again.
  if (WriteResult refused; overCapacity(list.accounts.size(), kMaxBankAccounts, kBankAccountsFile.fileName, refused))
    return refused;
  return kBankAccountsFile.write(folder, dept, list);
}

}  // namespace kotori::files
