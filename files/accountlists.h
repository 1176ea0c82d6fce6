#pragma once
// The accounting lists of the data root: account titles (tekiyou.dat),
// sub-accounts (ty.dat), suppliers (siire.dat) and the legacy managers
// (kanri.dat), with the default titles and sub-accounts of a new data root.
#include "files/datafolder.h"
#include "files/idcounters.h"
#include "files/filekind.h"

#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxAccountTitles = 2001;
inline constexpr int kMaxSubAccounts = 2001;
inline constexpr int kMaxSuppliers = 501;
inline constexpr int kMaxManagers = 301;

struct AccountTitle {
  QString name;
  std::int32_t id = 0;  // AccountTitleIdCounter
  bool operator==(const AccountTitle&) const = default;
};
struct AccountTitleList {
  std::vector<AccountTitle> titles;  // AccountTitleCount = size
  bool operator==(const AccountTitleList&) const = default;
};

struct SubAccount {
  QString name;
  std::int32_t id = 0;        // SubAccountIdCounter
  std::int32_t parentId = 0;  // the account title it belongs to
  bool operator==(const SubAccount&) const = default;
};
struct SubAccountList {
  std::vector<SubAccount> subAccounts;  // SubAccountCount = size
  bool operator==(const SubAccountList&) const = default;
};

struct Supplier {
  QString name;
  std::int32_t id = 0;              // SupplierIdCounter
  std::int16_t payKind = 0;         // 0 買い掛け, 1 現金仕入れ
  std::int16_t closingDay = 0;      // 日締め
  std::int32_t storeId = 0;         // department ID; 0 for all stores
  std::int16_t payMonthsLater = 0;  // 月後 支払い
  std::int32_t category = 0;        // 0 酒類, 1 食品一般, 2 その他雑費
  bool operator==(const Supplier&) const = default;
};
struct SupplierList {
  std::vector<Supplier> suppliers;  // SupplierCount = size
  bool operator==(const SupplierList&) const = default;
};

struct Manager {
  QString name;
  std::int32_t code = 0;
  bool operator==(const Manager&) const = default;
};
struct ManagerList {
  std::vector<Manager> managers;  // ManagerCount = size
  bool operator==(const ManagerList&) const = default;
};

// tekiyou.dat, ty.dat and kanri.dat are strict throughout; siire.dat has
// block 1 (count, name, ID, pay kind, closing day) strict and the store,
// months and category blocks tolerant. A count above the capacity fails.
const Layout<AccountTitleList>& accountTitlesLayout();
const Layout<SubAccountList>& subAccountsLayout();
const Layout<SupplierList>& suppliersLayout();
const Layout<ManagerList>& managersLayout();
extern const DataFile<AccountTitleList> kAccountTitlesFile;
extern const DataFile<SubAccountList> kSubAccountsFile;
extern const DataFile<SupplierList> kSuppliersFile;
extern const DataFile<ManagerList> kManagersFile;

ReadResult readAccountTitles(const DataFolder& folder, AccountTitleList& list);
WriteResult writeAccountTitles(const DataFolder& folder, const AccountTitleList& list);
ReadResult readSubAccounts(const DataFolder& folder, SubAccountList& list);
WriteResult writeSubAccounts(const DataFolder& folder, const SubAccountList& list);
ReadResult readSuppliers(const DataFolder& folder, SupplierList& list);
WriteResult writeSuppliers(const DataFolder& folder, const SupplierList& list);
// No window writes kanri.dat; the writer serves the checker and tests.
ReadResult readManagers(const DataFolder& folder, ManagerList& list);
WriteResult writeManagers(const DataFolder& folder, const ManagerList& list);

// The sixteen default account titles (仕入 ... 雑費, IDs 1 to 16) and the four
// default sub-accounts (電気, 水道 under 水道光熱費; 日払い給料, 体験入店費 under 給与).
AccountTitleList defaultAccountTitles();
SubAccountList defaultSubAccounts();

// Reads tekiyou.dat; only when it is missing puts the default titles in
// place, writes them, raises AccountTitleIdCounter by 20 and writes
// ttid.dat (unless ttid.dat itself is damaged: then only the counter in
// memory is raised). A file that exists but cannot be read is reported and
// left as it is. A readable file, even with no entry, keeps its contents.
DefaultsResult loadAccountTitles(const DataFolder& folder, AccountTitleList& list, IdCounters& counters);
// The same for ty.dat, the default sub-accounts and SubAccountIdCounter + 10.
DefaultsResult loadSubAccounts(const DataFolder& folder, SubAccountList& list, IdCounters& counters);

}  // namespace kotori::files
