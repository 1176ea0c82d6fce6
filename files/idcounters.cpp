/*
 * Keeps the ID counters of ttid.dat and works out new IDs from them. The allot functions only move
 * a counter the caller holds in memory, so a new ID reaches the disk with a later writeIdCounters.
 * That save scans the master lists through idsInUse and merges the result with the caller's
 * counters through largerCounters, so a stale copy cannot lower a counter below an ID found in the
 * lists.
 */
#include "files/idcounters.h"

#include "files/accountlists.h"
#include "files/bankaccounts.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/folderlisting.h"
#include "files/menus.h"
#include "files/workkinds.h"

#include <algorithm>
#include <limits>

namespace kotori::files {

namespace {

// Last step of the allotment rules. The sum arrives in 64 bits so that it cannot wrap before the
// comparison: from counter 2147483647 the plain rule passes 2147483648, gets nothing back and the
// counter stays.
std::optional<std::int32_t> commit(std::int32_t& counter, std::int64_t next) {
  if (next > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  counter = static_cast<std::int32_t>(next);
  return counter;
}

}  // namespace

const Layout<IdCounters>& idCountersLayout() {
  static const auto layout = Layout<IdCounters>().tolerant()
      .field("EmployeeIdCounter", &IdCounters::employee)
      .field("StoreModeIdCounter", &IdCounters::storeMode)
      .field("ManagerIdCounter", &IdCounters::manager)
      .field("KindIdCounter", &IdCounters::kind)
      .field("SupplierIdCounter", &IdCounters::supplier)
      .field("AccountTitleIdCounter", &IdCounters::accountTitle)
      .field("SubAccountIdCounter", &IdCounters::subAccount)
      .field("SpareIdCounter", &IdCounters::spare)
      .field("BankAccountIdCounter", &IdCounters::bankAccount)
      .field("DeptMenuIdCounter", &IdCounters::deptMenu);
  return layout;
}

constexpr DataFile<IdCounters> kIdCountersFile{
    .name = "ttid", .description = "ID counters", .place = FileKind::Place::Root, .fileName = "ttid.dat",
    .layout = idCountersLayout};

ReadResult readIdCounters(const DataFolder& folder, IdCounters& counters) {
  return kIdCountersFile.read(folder, counters);
}

IdCounters idsInUse(const DataFolder& folder) {
  // Many of the master files are often missing (a store keeps no kinmu.dat,
  // an office no menu): each folder is listed once for all of them.
  const FolderListingScope listing;
  IdCounters m;
  const auto raise = [](std::int32_t& counter, std::int32_t id) { counter = std::max(counter, id); };
  AccountTitleList titles;
  readAccountTitles(folder, titles);
  for (const AccountTitle& t : titles.titles) raise(m.accountTitle, t.id);
  SubAccountList subs;
  readSubAccounts(folder, subs);
  for (const SubAccount& a : subs.subAccounts) raise(m.subAccount, a.id);
  SupplierList suppliers;
  readSuppliers(folder, suppliers);
  for (const Supplier& x : suppliers.suppliers) raise(m.supplier, x.id);
  DeptList depts;
  // Without a usable department list the scan ends with the account title, sub-account and
  // supplier maxima; the other counters stay 0, so in the merge the caller's values stand.
  if (!readDeptList(folder, depts).usable()) return m;
  for (int d = 0; d < depts.count(); ++d) {
    // Counted before the usability check: a department whose folder is not read still holds its
    // ID.
    raise(m.deptMenu, depts.records[d].id);
    if (!depts.isUsable(d)) continue;
    const QString& name = depts.names[d];
    EmployeeTable staff;
    readEmployees(folder, name, staff);
    for (const EmployeeRecord& e : staff.employees) raise(m.employee, e.id);
    EmploymentFormList forms;
    readEmploymentForms(folder, name, forms);
    // Forms and work kinds raise the same counter, across all usable departments, because they
    // share one ID range.
    for (const EmploymentForm& f : forms.forms) raise(m.kind, f.id);
    WorkKindList kinds;
    readWorkKinds(folder, name, kinds);
    for (const WorkKind& k : kinds.kinds) raise(m.kind, k.id);
    BankAccountList accounts;
    readBankAccounts(folder, name, accounts);
    for (const BankAccount& a : accounts.accounts) raise(m.bankAccount, a.id);
    MenuClassList classes;
    readMenuClasses(folder, name, classes);
    for (const MenuClass& c : classes.classes) raise(m.deptMenu, c.id);
    MenuItemList items;
    readMenuItems(folder, name, items);
    for (const MenuItem& i : items.items) raise(m.deptMenu, i.id);
  }
  return m;
}

WriteResult writeIdCounters(const DataFolder& folder, const IdCounters& counters) {
  // Whatever the counters in memory are (ttid.dat lost at the start, an
  // older copy), none is written below an ID already handed out.
  return kIdCountersFile.write(folder, largerCounters(counters, idsInUse(folder)));
}

// A counter added to IdCounters needs its line here too; without it every save would write that
// counter as 0.
IdCounters largerCounters(const IdCounters& a, const IdCounters& b) {
  IdCounters r;
  r.employee = std::max(a.employee, b.employee);
  r.storeMode = std::max(a.storeMode, b.storeMode);
  r.manager = std::max(a.manager, b.manager);
  r.kind = std::max(a.kind, b.kind);
  r.supplier = std::max(a.supplier, b.supplier);
  r.accountTitle = std::max(a.accountTitle, b.accountTitle);
  r.subAccount = std::max(a.subAccount, b.subAccount);
  r.spare = std::max(a.spare, b.spare);
  r.bankAccount = std::max(a.bankAccount, b.bankAccount);
  r.deptMenu = std::max(a.deptMenu, b.deptMenu);
  return r;
}

// With counter 5 and largest 9, c becomes 10 and the new ID is 11; the next call gives 13.
std::optional<std::int32_t> allotAboveLargest(std::int32_t& counter, std::int32_t largest) {
  std::int64_t c = counter;
  c = c < largest ? std::int64_t{largest} + 1 : c + 1;
  return commit(counter, c + 1);
}

// The counter steps first and is then lifted to largest itself, not past it: counter 5 and largest
// 9 give 10, but counter 9 and largest 9 give 11.
std::optional<std::int32_t> allotEmployeeId(std::int32_t& counter, std::int32_t largest) {
  std::int64_t c = std::int64_t{counter} + 1;
  if (c < largest) c = largest;
  return commit(counter, c + 1);
}

std::optional<std::int32_t> allotPlain(std::int32_t& counter, std::int32_t largest) {
  return commit(counter, std::max<std::int64_t>(counter, largest) + 1);
}

// The reserved ID is noticed only after allotPlain has moved the counter onto it, so a second call
// steps on: from 9998 the first gives 9999, the second 10000. The saved value keeps the rule that
// a call without an ID leaves the counter unchanged.
std::optional<std::int32_t> allotKindId(std::int32_t& counter, std::int32_t largest) {
  const std::int32_t before = counter;
  auto id = allotPlain(counter, largest);
  if (id && *id == kReservedKindId) {
    id = allotPlain(counter, *id);
    if (!id) counter = before;
  }
  return id;
}

std::int32_t largestId(std::span<const std::int32_t> ids) {
  std::int32_t m = 0;
  for (std::int32_t id : ids) m = std::max(m, id);
  return m;
}

}  // namespace kotori::files
