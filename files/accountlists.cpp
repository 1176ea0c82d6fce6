#include "files/accountlists.h"

#include <algorithm>
#include <limits>

namespace kotori::files {

namespace {

const QString kTitlesFile = QStringLiteral("tekiyou.dat");
const QString kSubAccountsFile = QStringLiteral("ty.dat");
const QString kSuppliersFile = QStringLiteral("siire.dat");
const QString kManagersFile = QStringLiteral("kanri.dat");

constexpr std::int32_t kTitleCounterRaise = 20;
constexpr std::int32_t kSubAccountCounterRaise = 10;

template <class List>
DefaultsResult loadWithDefaults(const DataFolder& folder, List& list, IdCounters& counters,
                                ReadResult (*read)(const DataFolder&, List&),
                                WriteResult (*write)(const DataFolder&, const List&), List (*defaults)(),
                                std::int32_t IdCounters::*counter, std::int32_t raise) {
  DefaultsResult d;
  d.read = read(folder, list);
  if (d.read.status != ReadResult::Status::Missing) return d;
  list = defaults();
  d.wroteDefaults = true;
  d.write = write(folder, list);
  // The raise keeps later IDs clear of the defaults even when the counter was 0.
  const std::int64_t raised = std::int64_t{counters.*counter} + raise;
  counters.*counter = static_cast<std::int32_t>(std::min<std::int64_t>(raised, std::numeric_limits<std::int32_t>::max()));
  // A damaged ttid.dat is never rewritten automatically: the counters after
  // its bad line would be stored as read (0). The start has warned of it.
  IdCounters onDisk;
  if (readIdCounters(folder, onDisk).status == ReadResult::Status::Failed) return d;
  const WriteResult ids = writeIdCounters(folder, counters);
  if (d.write.ok && !ids.ok) d.write = ids;
  return d;
}

}  // namespace

const Layout<AccountTitleList>& accountTitlesLayout() {
  static const Layout<AccountTitleList> layout = [] {
    Layout<AccountTitle> e;
    e.field("Name", &AccountTitle::name).field("Id", &AccountTitle::id);
    Layout<AccountTitleList> l;
    l.count("AccountTitleCount", ValueType::Integer, &AccountTitleList::titles, kMaxAccountTitles)
        .entries("AccountTitles", &AccountTitleList::titles, e);
    return l;
  }();
  return layout;
}

const Layout<SubAccountList>& subAccountsLayout() {
  static const Layout<SubAccountList> layout = [] {
    Layout<SubAccount> e;
    e.field("Name", &SubAccount::name).field("Id", &SubAccount::id).field("ParentId", &SubAccount::parentId);
    Layout<SubAccountList> l;
    l.count("SubAccountCount", ValueType::Integer, &SubAccountList::subAccounts, kMaxSubAccounts)
        .entries("SubAccounts", &SubAccountList::subAccounts, e);
    return l;
  }();
  return layout;
}

const Layout<SupplierList>& suppliersLayout() {
  static const Layout<SupplierList> layout = [] {
    const QString list = QStringLiteral("Suppliers");
    Layout<Supplier> head;
    head.field("Name", &Supplier::name)
        .field("Id", &Supplier::id)
        .field("PayKind", &Supplier::payKind)
        .field("ClosingDay", &Supplier::closingDay);
    Layout<Supplier> store, months, category;
    store.field("StoreId", &Supplier::storeId);
    months.field("PayMonthsLater", &Supplier::payMonthsLater);
    category.field("Category", &Supplier::category);
    Layout<SupplierList> l;
    l.count("SupplierCount", ValueType::Integer, &SupplierList::suppliers, kMaxSuppliers)
        .entries(list, &SupplierList::suppliers, head)
        .tolerant()
        .entries(list, &SupplierList::suppliers, store)
        .entries(list, &SupplierList::suppliers, months)
        .entries(list, &SupplierList::suppliers, category);
    return l;
  }();
  return layout;
}

const Layout<ManagerList>& managersLayout() {
  static const Layout<ManagerList> layout = [] {
    Layout<Manager> e;
    e.field("Name", &Manager::name).field("Code", &Manager::code);
    Layout<ManagerList> l;
    l.count("ManagerCount", ValueType::Long, &ManagerList::managers, kMaxManagers)
        .entries("Managers", &ManagerList::managers, e);
    return l;
  }();
  return layout;
}

FileKind accountTitlesKind() {
  return makeKind<AccountTitleList>("tekiyou", "account titles", FileKind::Place::Root, "tekiyou\\.dat",
                                    accountTitlesLayout);
}
FileKind subAccountsKind() {
  return makeKind<SubAccountList>("ty", "sub-accounts", FileKind::Place::Root, "ty\\.dat", subAccountsLayout);
}
FileKind suppliersKind() {
  return makeKind<SupplierList>("siire", "suppliers", FileKind::Place::Root, "siire\\.dat", suppliersLayout);
}
FileKind managersKind() {
  return makeKind<ManagerList>("kanri", "managers (legacy)", FileKind::Place::Root, "kanri\\.dat",
                               managersLayout);
}

ReadResult readAccountTitles(const DataFolder& folder, AccountTitleList& list) {
  return readFile(folder.rootFile(kTitlesFile), accountTitlesLayout(), list);
}
WriteResult writeAccountTitles(const DataFolder& folder, const AccountTitleList& list) {
  if (WriteResult refused; overCapacity(list.titles.size(), kMaxAccountTitles, kTitlesFile, refused)) return refused;
  return writeFile(folder.rootFile(kTitlesFile), accountTitlesLayout(), list);
}
ReadResult readSubAccounts(const DataFolder& folder, SubAccountList& list) {
  return readFile(folder.rootFile(kSubAccountsFile), subAccountsLayout(), list);
}
WriteResult writeSubAccounts(const DataFolder& folder, const SubAccountList& list) {
  if (WriteResult refused; overCapacity(list.subAccounts.size(), kMaxSubAccounts, kSubAccountsFile, refused)) return refused;
  return writeFile(folder.rootFile(kSubAccountsFile), subAccountsLayout(), list);
}
ReadResult readSuppliers(const DataFolder& folder, SupplierList& list) {
  return readFile(folder.rootFile(kSuppliersFile), suppliersLayout(), list);
}
WriteResult writeSuppliers(const DataFolder& folder, const SupplierList& list) {
  if (WriteResult refused; overCapacity(list.suppliers.size(), kMaxSuppliers, kSuppliersFile, refused)) return refused;
  return writeFile(folder.rootFile(kSuppliersFile), suppliersLayout(), list);
}
ReadResult readManagers(const DataFolder& folder, ManagerList& list) {
  return readFile(folder.rootFile(kManagersFile), managersLayout(), list);
}
WriteResult writeManagers(const DataFolder& folder, const ManagerList& list) {
  if (WriteResult refused; overCapacity(list.managers.size(), kMaxManagers, kManagersFile, refused)) return refused;
  return writeFile(folder.rootFile(kManagersFile), managersLayout(), list);
}

AccountTitleList defaultAccountTitles() {
  static const char16_t* const names[] = {u"仕入",     u"売上",     u"現金",   u"売掛金", u"買掛金",   u"交通費",
                                          u"通信費",   u"給与",     u"事務用品費", u"消耗品費", u"交際費", u"会議費",
                                          u"水道光熱費", u"賃借料", u"リース料", u"雑費"};
  AccountTitleList l;
  std::int32_t id = 1;
  for (const char16_t* n : names) l.titles.push_back({QString::fromUtf16(n), id++});
  return l;
}

SubAccountList defaultSubAccounts() {
  SubAccountList l;
  l.subAccounts = {{QStringLiteral("電気"), 1, 13},
                   {QStringLiteral("水道"), 2, 13},
                   {QStringLiteral("日払い給料"), 3, 8},
                   {QStringLiteral("体験入店費"), 4, 8}};
  return l;
}

DefaultsResult loadAccountTitles(const DataFolder& folder, AccountTitleList& list, IdCounters& counters) {
  return loadWithDefaults(folder, list, counters, &readAccountTitles, &writeAccountTitles, &defaultAccountTitles,
                          &IdCounters::accountTitle, kTitleCounterRaise);
}

DefaultsResult loadSubAccounts(const DataFolder& folder, SubAccountList& list, IdCounters& counters) {
  return loadWithDefaults(folder, list, counters, &readSubAccounts, &writeSubAccounts, &defaultSubAccounts,
                          &IdCounters::subAccount, kSubAccountCounterRaise);
}

}  // namespace kotori::files
