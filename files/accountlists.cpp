/*
 * Binds four counted lists to their files in the data root and sends reading and writing through
 * these bindings. Each write first passes a capacity check. Account titles and sub-accounts also
 * have a loader that, when the file is missing, puts defaults in the list, saves them and raises
 * an ID counter in the caller's set. The two sets of defaults belong together, because the
 * sub-accounts name their parent titles by ID.
 */
#include "files/accountlists.h"

#include <algorithm>
#include <limits>

namespace kotori::files {

namespace {

// Each raise exceeds the highest default ID of its list, 16 for titles and 4 for sub-accounts, so
// a counter of 0 ends at 20 or 10, above them all. Check these numbers again when adding defaults.
constexpr std::int32_t kTitleCounterRaise = 20;
constexpr std::int32_t kSubAccountCounterRaise = 10;

// Both loaders share these steps; they differ in the three functions passed in, the counter chosen
// by member pointer and the size of the raise.
template <class List>
DefaultsResult loadWithDefaults(const DataFolder& folder, List& list, IdCounters& counters,
                                ReadResult (*read)(const DataFolder&, List&),
                                WriteResult (*write)(const DataFolder&, const List&), List (*defaults)(),
                                std::int32_t IdCounters::*counter, std::int32_t raise) {
  DefaultsResult d;
  d.read = read(folder, list);
  // A failed read also ends here, before anything is written, so the defaults never replace a file
  // that exists but is damaged.
  if (d.read.status != ReadResult::Status::Missing) return d;
  list = defaults();
  // Set before the write, so it stays true when saving fails; the list in memory then holds the
  // defaults all the same, and d.write carries the error.
  d.wroteDefaults = true;
  d.write = write(folder, list);
  // The raise keeps later IDs clear of the defaults even when the counter was 0.
  const std::int64_t raised = std::int64_t{counters.*counter} + raise;
  // The sum is formed in 64 bits and capped, so a counter near the top of the 32-bit range stops
  // at 2147483647 instead of overflowing to a negative ID.
  counters.*counter = static_cast<std::int32_t>(std::min<std::int64_t>(raised, std::numeric_limits<std::int32_t>::max()));
  // A damaged ttid.dat is never rewritten automatically: the counters after
  // its bad line would be stored as read (0). The start has warned of it.
  IdCounters onDisk;
  // Reads into a scratch object so that the counter just raised in memory is not overwritten. Only
  // Failed stops here; a missing ttid.dat goes on to be created.
  if (readIdCounters(folder, onDisk).status == ReadResult::Status::Failed) return d;
  const WriteResult ids = writeIdCounters(folder, counters);
  // The first error wins: a counter failure is reported only if the list itself was written.
  if (d.write.ok && !ids.ok) d.write = ids;
  return d;
}

}  // namespace

// The layout is built once, on the first call, and every caller shares that object. The other
// layout functions work the same way.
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
    // The order of the fields is their order in the file, so moving one makes existing files read
    // wrongly.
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
    // These three values do not stand beside the supplier's name but follow in blocks of their
    // own. With two suppliers the file holds both heads, then both store IDs, both month counts
    // and both categories, hence one layout for each block over the same vector.
    Layout<Supplier> store, months, category;
    store.field("StoreId", &Supplier::storeId);
    months.field("PayMonthsLater", &Supplier::payMonthsLater);
    category.field("Category", &Supplier::category);
    Layout<SupplierList> l;
    // The place of tolerant() in this chain matters: the count and the heads before it stay
    // strict, and only the three later blocks may be cut short.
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
    // The count is a Long here, unlike the Integer of the other three lists; the type is part of
    // the file format.
    l.count("ManagerCount", ValueType::Long, &ManagerList::managers, kMaxManagers)
        .entries("Managers", &ManagerList::managers, e);
    return l;
  }();
  return layout;
}

// The extern declaration in the header gives these constants external linkage, which constexpr
// alone would not. They refer to the layout function rather than to a layout, so nothing is built
// until a file is used.
constexpr DataFile<AccountTitleList> kAccountTitlesFile{
    .name = "tekiyou", .description = "account titles", .place = FileKind::Place::Root, .fileName = "tekiyou.dat",
    .layout = accountTitlesLayout};
constexpr DataFile<SubAccountList> kSubAccountsFile{
    .name = "ty", .description = "sub-accounts", .place = FileKind::Place::Root, .fileName = "ty.dat",
    .layout = subAccountsLayout};
constexpr DataFile<SupplierList> kSuppliersFile{
    .name = "siire", .description = "suppliers", .place = FileKind::Place::Root, .fileName = "siire.dat",
    .layout = suppliersLayout};
constexpr DataFile<ManagerList> kManagersFile{
    .name = "kanri", .description = "managers (legacy)", .place = FileKind::Place::Root, .fileName = "kanri.dat",
    .layout = managersLayout};

namespace {

// A list longer than its file can hold is refused; the rest is the file's.
template <class List, class E>
WriteResult writeList(const DataFile<List>& file, const DataFolder& folder, const List& list,
                      const std::vector<E>& entries, int capacity) {
  // The refusal comes before the file is touched: 2002 titles against a capacity of 2001 return an
  // error and leave the stored list as it was.
  if (WriteResult refused; overCapacity(entries.size(), capacity, file.fileName, refused)) return refused;
  return file.write(folder, list);
}

}  // namespace

ReadResult readAccountTitles(const DataFolder& folder, AccountTitleList& list) {
  return kAccountTitlesFile.read(folder, list);
}
WriteResult writeAccountTitles(const DataFolder& folder, const AccountTitleList& list) {
  return writeList(kAccountTitlesFile, folder, list, list.titles, kMaxAccountTitles);
}
ReadResult readSubAccounts(const DataFolder& folder, SubAccountList& list) {
  return kSubAccountsFile.read(folder, list);
}
WriteResult writeSubAccounts(const DataFolder& folder, const SubAccountList& list) {
  return writeList(kSubAccountsFile, folder, list, list.subAccounts, kMaxSubAccounts);
}
ReadResult readSuppliers(const DataFolder& folder, SupplierList& list) { return kSuppliersFile.read(folder, list); }
WriteResult writeSuppliers(const DataFolder& folder, const SupplierList& list) {
  return writeList(kSuppliersFile, folder, list, list.suppliers, kMaxSuppliers);
}
ReadResult readManagers(const DataFolder& folder, ManagerList& list) { return kManagersFile.read(folder, list); }
WriteResult writeManagers(const DataFolder& folder, const ManagerList& list) {
  return writeList(kManagersFile, folder, list, list.managers, kMaxManagers);
}

AccountTitleList defaultAccountTitles() {
  static const char16_t* const names[] = {u"仕入",     u"売上",     u"現金",   u"売掛金", u"買掛金",   u"交通費",
                                          u"通信費",   u"給与",     u"事務用品費", u"消耗品費", u"交際費", u"会議費",
                                          u"水道光熱費", u"賃借料", u"リース料", u"雑費"};
  AccountTitleList l;
  std::int32_t id = 1;
  // The position in the array decides the ID: 給与 comes eighth and gets 8, 水道光熱費 gets 13. Inserting
  // or reordering names shifts these IDs, and the parents in defaultSubAccounts must then follow.
  for (const char16_t* n : names) l.titles.push_back({QString::fromUtf16(n), id++});
  return l;
}

SubAccountList defaultSubAccounts() {
  SubAccountList l;
  // The last number is the parent's ID among the default titles, 13 for 水道光熱費 and 8 for 給与.
  l.subAccounts = {{QStringLiteral("電気"), 1, 13},
                   {QStringLiteral("水道"), 2, 13},
                   {QStringLiteral("日払い給料"), 3, 8},
                   {QStringLiteral("体験入店費"), 4, 8}};
  return l;
}

// The counters must already hold what ttid.dat contains, because the whole set is written back
// when defaults are put in place, not just the raised one.
DefaultsResult loadAccountTitles(const DataFolder& folder, AccountTitleList& list, IdCounters& counters) {
  return loadWithDefaults(folder, list, counters, &readAccountTitles, &writeAccountTitles, &defaultAccountTitles,
                          &IdCounters::accountTitle, kTitleCounterRaise);
}

DefaultsResult loadSubAccounts(const DataFolder& folder, SubAccountList& list, IdCounters& counters) {
  return loadWithDefaults(folder, list, counters, &readSubAccounts, &writeSubAccounts, &defaultSubAccounts,
                          &IdCounters::subAccount, kSubAccountCounterRaise);
}

}  // namespace kotori::files
