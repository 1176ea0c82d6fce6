/*
 * Keeps a store's balances as a list searched by party kind and ID together, and moves such lists
 * between memory and the month files. Two descriptors share one layout and differ in their file
 * name pattern. The load functions build a path from store and month, turn an unusable store name
 * into a failed load, and otherwise leave the reading to loadMonthFile. A changed list is written
 * back whole, after its length has been checked.
 */
#include "files/cashbalances.h"

#include "files/folderlisting.h"
#include "files/rootfile.h"

namespace kotori::files {

std::optional<double> CashBalanceList::balanceOf(std::int32_t kind, std::int32_t id) const {
  for (const CashBalance& e : entries)
    if (e.partyKind == kind && e.partyId == id) return e.balance;
  // An account without an entry is told apart from one with a stored balance of 0, which comes
  // back as a value.
  return std::nullopt;
}

bool CashBalanceList::store(std::int32_t kind, std::int32_t id, double balance) {
  for (CashBalance& e : entries)
    if (e.partyKind == kind && e.partyId == id) {
      e.balance = balance;
      return true;
    }
  // The limit is tested after the search, so a full list still takes a new balance for an account
  // it holds: with 801 entries an update succeeds and a further account is refused.
  if (entries.size() >= std::size_t(kMaxCashBalances)) return false;
  entries.push_back({kind, id, balance});
  return true;
}

bool CashBalanceList::remove(std::int32_t kind, std::int32_t id) {
  const auto before = entries.size();
  // Takes out duplicates as well. If just the first were erased, balanceOf would find the next one
  // and the account would show that balance instead of none.
  std::erase_if(entries, [&](const CashBalance& e) { return e.partyKind == kind && e.partyId == id; });
  return entries.size() != before;
}

const Layout<CashBalanceList>& cashBalancesLayout() {
  static const Layout<CashBalanceList> layout = [] {
    Layout<CashBalance> e;
    e.field("PartyKind", &CashBalance::partyKind).field("PartyId", &CashBalance::partyId).field("Balance", &CashBalance::balance);
    Layout<CashBalanceList> l;
    l.emptiesTarget()
        .count("CashBalanceCount", ValueType::Integer, &CashBalanceList::entries, kMaxCashBalances)
        .entries("CashBalances", &CashBalanceList::entries, e);
    return l;
  }();
  return layout;
}

// The optional spaces let one pattern match both "20076v.dat" and " 2007 6v.dat". "20076vk.dat"
// does not match, because a dot has to follow the v.
constexpr DataFile<CashBalanceList> kCashBalanceFile{
    .name = "cashbalance", .description = "a store's cash balances at the end of a month", .place = FileKind::Place::Department,
    .namePattern = " ?\\d{4} ?\\d{1,2}v\\.dat", .layout = cashBalancesLayout};

constexpr DataFile<CashBalanceList> kComputedCashBalanceFile{
    .name = "computedcashbalance", .description = "a store's cash balances at the end of a month as the cash book computed them",
    .place = FileKind::Place::Department, .namePattern = "\\d{4}\\d{1,2}vk\\.dat", .layout = cashBalancesLayout};

QString computedCashBalanceFileName(int year, int month) {
  return monthFileName({}, year, month, QStringLiteral("vk.dat"));
}
QString computedCashBalancePath(const DataFolder& folder, const QString& store, int year, int month) {
  return folder.deptFile(store, computedCashBalanceFileName(year, month));
}

QString cashBalanceFileName(int year, int month) { return monthFileName({}, year, month, QStringLiteral("v.dat")); }

QString cashBalancePath(const DataFolder& folder, const QString& store, int year, int month) {
  return folder.deptFile(store, cashBalanceFileName(year, month));
}
QString olderCashBalancePath(const DataFolder& folder, const QString& store, int year, int month) {
  return folder.deptFile(store, olderMonthFileName(year, month, QStringLiteral("v.dat")));
}

ReadResult readCashBalances(const QByteArray& bytes, CashBalanceList& list) { return kCashBalanceFile.parse(bytes, list); }

namespace {

// A store whose name is no folder name holds no balances.
MonthFileLoad badStoreName(CashBalanceList& list) {
  // Clears what an earlier load left in the list, so that another month's balances are not taken
  // for this one's.
  list = CashBalanceList{};
  MonthFileLoad load;
  load.result = ReadResult::failed(QStringLiteral("store name is not a valid folder name"));
  return load;
}

}  // namespace

MonthFileLoad loadCashBalances(const DataFolder& folder, const QString& store, int year, int month,
                               CashBalanceList& list) {
  const FolderListingScope listing;  // one listing for both names
  const QString path = cashBalancePath(folder, store, year, month);
  // Tested before the older path is derived from this one.
  if (path.isEmpty()) return badStoreName(list);
  const QString older = olderMonthPath(path, olderMonthFileName(year, month, QStringLiteral("v.dat")));
  return loadMonthFile(kCashBalanceFile, path, older, list);
}

MonthFileLoad loadComputedCashBalances(const DataFolder& folder, const QString& store, int year, int month,
                                       CashBalanceList& list) {
  const QString path = computedCashBalancePath(folder, store, year, month);
  if (path.isEmpty()) return badStoreName(list);
  // The computed balances have no older file name, hence the empty second path.
  return loadMonthFile(kComputedCashBalanceFile, path, QString(), list);
}

WriteResult writeCashBalances(const QString& path, const CashBalanceList& list) {
  // The layout caps the count at the same 801, so a longer list would give a file that the reader
  // rejects. overCapacity fills in the result that is returned.
  if (WriteResult refused; overCapacity(list.entries.size(), kMaxCashBalances, "v.dat", refused)) return refused;
  return kCashBalanceFile.write(path, list);
}

}  // namespace kotori::files
