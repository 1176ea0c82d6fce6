#pragma once
// GKitem.dat: the legacy bank and branch list at the data root. No window
// shows its banks and branches any more; it is read at start, learns the
// account-type names chosen in the employee window, and is written back with
// everything else it holds unchanged.
//
// Layout: the number of banks N, the number of account types T, then for
// each bank its name and number of branches, for each branch its name and T
// Doubles (one per account type), and after all banks the T type names. An
// empty list is the two lines "0" and "0".
#include "files/datafolder.h"
#include "files/filekind.h"
#include "files/learnedfile.h"

#include <array>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxLegacyBanks = 51;
inline constexpr int kMaxLegacyBranches = 51;  // a bank
inline constexpr int kMaxAccountTypes = 4;

struct LegacyBranch {
  QString name;
  // One number per account type; only the first typeNames.size() are
  // stored, the rest are 0.
  std::array<double, kMaxAccountTypes> values{};
  bool operator==(const LegacyBranch&) const = default;
};

struct LegacyBank {
  QString name;
  std::vector<LegacyBranch> branches;
  bool operator==(const LegacyBank&) const = default;
};

struct BankBranchList {
  std::vector<LegacyBank> banks;  // its size is BankCount
  std::vector<QString> typeNames;  // account-type names in the order learned; its size is TypeCount
  bool operator==(const BankBranchList&) const = default;
};

using BankBranchFile = LearnedFile<BankBranchList>;

// The layout for a list of typeCount account types (0 to 4): the number of
// values a branch holds depends on the count stored in the second line.
const Layout<BankBranchList>& bankBranchListLayout(int typeCount);
extern const DataFile<BankBranchList> kBankBranchListFile;

// Reads GKitem.dat into list, which is emptied first. Missing: an empty list.
// Failed: the file ends early or holds a value that does not fit (more than
// 51 banks or branches, more than 4 types); the list keeps what was read.
ReadResult readBankBranchList(const QByteArray& bytes, BankBranchList& list);
ReadResult readBankBranchList(const QString& path, BankBranchList& list);
ReadResult readBankBranchList(const DataFolder& folder, BankBranchList& list);
QByteArray bankBranchListBytes(const BankBranchList& list);
// Refused for more than 4 type names, 51 banks or 51 branches of a bank.
WriteResult writeBankBranchList(const QString& path, const BankBranchList& list);
WriteResult writeBankBranchList(const DataFolder& folder, const BankBranchList& list);

ReadResult loadBankBranchList(const DataFolder& folder, BankBranchFile& state);
LearnedWrite saveBankBranchListIfChanged(const DataFolder& folder, BankBranchFile& state);

}  // namespace kotori::files
