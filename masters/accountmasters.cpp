/*
 * Backs the list editors for suppliers, account titles, sub-accounts and a department's bank
 * accounts. Each host edits a list in memory: reload fills it and notes how the read went, the
 * entry methods change it, and save writes it through saveWith. New entries take their IDs from
 * counters that all hosts share, so saveWith writes the counters after the list. Sub-accounts
 * differ from the rest, as their editor shows only the rows of one chosen title and works through
 * a table of positions.
 */
#include "masters/accountmasters.h"

#include "files/textutil.h"
#include "files/idcounters.h"
#include "files/vbformat.h"
#include "masters/ruletexts.h"

#include <algorithm>
#include <cmath>

namespace kotori::masters {

namespace {

using B = ui::Dialogs::Buttons;
using I = ui::Dialogs::Icon;

// Starts from 0, so an empty list gives 0 and negative IDs do not count. The inserts pass the
// result to the ID allotment along with the counter.
template <class Entry>
std::int32_t largestOf(const std::vector<Entry>& entries) {
  std::int32_t m = 0;
  for (const Entry& e : entries) m = std::max<std::int32_t>(m, e.id);
  return m;
}

template <class Entry>
bool hasName(const std::vector<Entry>& entries, const QString& name) {
  return std::any_of(entries.begin(), entries.end(), [&name](const Entry& e) { return e.name == name; });
}

// The checks of an insert: a name, not yet in the list, room for `places`
// more entries. True when the insert may go on.
template <class Entry>
bool admits(const std::vector<Entry>& entries, const QString& name, int capacity, int places, ui::InsertOutcome& out) {
  // An empty name is refused without a message; the two refusals below explain themselves.
  if (name.isEmpty()) return false;
  if (hasName(entries, name)) {
    out.message = ui::duplicateNameMessage();
    return false;
  }
  // A list filled exactly to capacity is allowed: with room for 100, 99 entries admit one more
  // place but not two.
  if (int(entries.size()) + places > capacity) {
    out.message = ui::listFullMessage();
    return false;
  }
  return true;
}

template <class Entry>
void removeAt(std::vector<Entry>& entries, int index) {
  if (index >= 0 && index < int(entries.size())) entries.erase(entries.begin() + index);
}

}  // namespace

// The shared part.

bool AccountListHost::saveWith(const QString& path, const std::function<files::WriteResult()>& write) {
  // The order matters. A damaged file is replaced only if mayReplace agrees, and the damage note
  // is lifted only after the write has succeeded, so a failed write keeps it. The path serves the
  // message alone; write knows its own target. False can also mean that the list was written but
  // the counters were not.
  if (!damaged_.mayReplace(dialogs_)) return false;
  if (!write().ok) {
    tellUnwritable(dialogs_, ruletexts::kFileUnwritable.arg(path));
    return false;
  }
  damaged_.replaced();
  return saveIdCounters();
}

bool AccountListHost::saveIdCounters() {
  if (files::writeIdCounters(shared_.folder, shared_.idCounters).ok) return true;
  tellUnwritable(dialogs_, ruletexts::kFileUnwritable.arg(shared_.folder.rootFile(QStringLiteral("ttid.dat"))));
  return false;
}

// Suppliers.

files::Supplier newSupplier(const QString& name, std::int32_t id) {
  files::Supplier s;
  s.name = name;
  s.id = id;
  s.payKind = 1;
  s.closingDay = 31;
  s.payMonthsLater = 1;
  s.storeId = 0;
  s.category = 0;
  return s;
}

void SupplierListHost::reload() {
  const QString path = files::kSuppliersFile.path(shared_.folder);
  damaged_.noteRead(dialogs_, path, files::readSuppliers(shared_.folder, list()));
}

QString SupplierListHost::nameAt(int index) const {
  return index >= 0 && index < count() ? supplier(index).name : QString();
}

// The checks run before an ID is allotted, so a refused insert leaves the counter alone. The
// position is worked out from the count before the list grows.
ui::InsertOutcome SupplierListHost::insertEntry(const QString& name, int selected) {
  ui::InsertOutcome out;
  auto& entries = list().suppliers;
  if (!admits(entries, name, files::kMaxSuppliers, 1, out)) return out;
  const auto id = files::allotAboveLargest(shared_.idCounters.supplier, largestOf(entries));
  if (!id) {
    out.message = accounttexts::kIdsExhausted;
    return out;
  }
  out.position = ui::insertPosition(selected, count());
  entries.insert(entries.begin() + out.position, newSupplier(name, *id));
  out.ok = true;
  return out;
}

void SupplierListHost::removeEntry(int index) { removeAt(list().suppliers, index); }
void SupplierListHost::moveEntry(int from, int to) { ui::moveWithin(list().suppliers, from, to); }

ui::ListEditorHost::Renamed SupplierListHost::renameEntry(int index, const QString& newName) {
  if (index >= 0 && index < count()) supplier(index).name = newName;
  return {};
}

bool SupplierListHost::save() {
  return saveWith(files::kSuppliersFile.path(shared_.folder),
                  [this] { return files::writeSuppliers(shared_.folder, list()); });
}

// Figures are narrowed first because leadingNumber counts only half-width digits. Halves go to
// even, so "2.5" gives 2 and "3.5" gives 4. The box keeps the narrowed text unless the number lies
// outside 0 to 31: "45" becomes "31" and "-3" becomes "0". An empty box gives 0 and stays empty.
// The limits are applied before the cast, so a huge number cannot overflow the 16-bit value.
DayBoxValue dayBoxValue(const QString& typed) {
  DayBoxValue v;
  const double n = roundHalfEven(leadingNumber(halfWidthFigures(typed)));
  v.boxText = halfWidthFigures(typed);
  if (n < 0) {
    v.value = 0;
    v.boxText = QStringLiteral("0");
  } else if (n > 31) {
    v.value = 31;
    v.boxText = QStringLiteral("31");
  } else {
    v.value = static_cast<std::int16_t>(n);
  }
  // Day 0 puts the spinner at 31, since its steps run over 1 to 31 only.
  v.spinner = v.value == 0 ? 31 : v.value;
  return v;
}

// Steps around the circle 1 to 31. From 31 up: (30 + 1) % 31 = 0, which gives 1. From 1 down: -1 %
// 31 stays -1 in C++, so 31 is added and the result is 31. A value of 0 counts as 1 before the
// step.
int dayBoxStep(int value, int delta) {
  const int v = (std::clamp(value, 1, 31) - 1 + delta) % 31;
  return (v < 0 ? v + 31 : v) + 1;
}

// Account titles.

void AccountTitleListHost::reload() {
  // Loading may also write default titles, which is why the counters go in. The read and that
  // write are reported separately.
  const files::DefaultsResult d = files::loadAccountTitles(shared_.folder, list(), shared_.idCounters);
  damaged_.noteRead(dialogs_, files::kAccountTitlesFile.path(shared_.folder), d.read);
  if (d.wroteDefaults && !d.write.ok)
    dialogs_.message(ruletexts::kFileUnwritable.arg(files::kAccountTitlesFile.path(shared_.folder)), {}, B::Ok,
                     I::Warning);
}

QString AccountTitleListHost::nameAt(int index) const {
  return index >= 0 && index < count() ? list().titles[std::size_t(index)].name : QString();
}

ui::InsertOutcome AccountTitleListHost::insertEntry(const QString& name, int selected) {
  ui::InsertOutcome out;
  auto& entries = list().titles;
  if (!admits(entries, name, files::kMaxAccountTitles, 1, out)) return out;
  const auto id = files::allotAboveLargest(shared_.idCounters.accountTitle, largestOf(entries));
  if (!id) {
    out.message = accounttexts::kIdsExhausted;
    return out;
  }
  out.position = ui::insertPosition(selected, count());
  entries.insert(entries.begin() + out.position, files::AccountTitle{name, *id});
  out.ok = true;
  return out;
}

void AccountTitleListHost::removeEntry(int index) { removeAt(list().titles, index); }
void AccountTitleListHost::moveEntry(int from, int to) { ui::moveWithin(list().titles, from, to); }

ui::ListEditorHost::Renamed AccountTitleListHost::renameEntry(int index, const QString& newName) {
  if (index >= 0 && index < count()) list().titles[std::size_t(index)].name = newName;
  return {};
}

bool AccountTitleListHost::save() {
  return saveWith(files::kAccountTitlesFile.path(shared_.folder),
                  [this] { return files::writeAccountTitles(shared_.folder, list()); });
}

// Sub-accounts.

void SubAccountListHost::chooseTitle(int titleIndex) {
  const int n = int(shared_.accountTitles.titles.size());
  // Any index outside the list becomes -1, no title chosen, and the rows are then empty.
  title_ = titleIndex >= 0 && titleIndex < n ? titleIndex : -1;
  rebuildRows();
}

// The index is checked again because the titles are shared and may have become fewer since the
// choice. 0 means no title.
std::int32_t SubAccountListHost::chosenTitleId() const {
  return title_ >= 0 && title_ < int(shared_.accountTitles.titles.size())
             ? shared_.accountTitles.titles[std::size_t(title_)].id
             : 0;
}

// For credit customers the title is found by its ID, as its place in the list can change; -1 when
// the list lacks it.
int SubAccountListHost::openingTitle(bool creditCustomers) const {
  const auto& titles = shared_.accountTitles.titles;
  if (!creditCustomers) return titles.empty() ? -1 : 0;
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (titles[i].id == kReceivableTitleId) return int(i);
  return -1;
}

// rows_ maps each visible row to its position in the full list: with parents 5, 7, 5 and title 5
// chosen it holds 0 and 2. Every insert, removal or move shifts those positions, so it must be
// rebuilt after each.
void SubAccountListHost::rebuildRows() {
  rows_.clear();
  // Without this return, the ID 0 for no title would match sub-accounts whose parent is 0.
  if (title_ < 0) return;
  const std::int32_t id = chosenTitleId();
  const auto& all = list().subAccounts;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].parentId == id) rows_.push_back(int(i));
}

void SubAccountListHost::reload() {
  damaged_.noteRead(dialogs_, files::kSubAccountsFile.path(shared_.folder),
                    files::readSubAccounts(shared_.folder, list()));
  rebuildRows();
}

QString SubAccountListHost::nameAt(int row) const {
  return row >= 0 && row < count() ? list().subAccounts[std::size_t(rows_[std::size_t(row)])].name : QString();
}

// The selected row is ignored and the new entry goes to the end. Names need to differ only within
// the chosen title, so two titles may each have a sub-account of the same name.
ui::InsertOutcome SubAccountListHost::insertEntry(const QString& name, int) {
  ui::InsertOutcome out;
  if (name.isEmpty()) return out;
  if (title_ < 0) {
    out.message = accounttexts::kNoTitleChosen;
    return out;
  }
  for (int r = 0; r < count(); ++r)
    if (nameAt(r) == name) {
      out.message = ui::duplicateNameMessage();
      return out;
    }
  auto& all = list().subAccounts;
  const std::int32_t parent = chosenTitleId();
  // A sub-account of the receivable title is stored twice under one ID, the second time under the
  // sales title. It needs two free places, and both are checked before either is added.
  const bool twin = parent == kReceivableTitleId;
  if (int(all.size()) + (twin ? 2 : 1) > files::kMaxSubAccounts) {
    out.message = ui::listFullMessage();
    return out;
  }
  const auto id = files::allotAboveLargest(shared_.idCounters.subAccount, largestOf(all));
  if (!id) {
    out.message = accounttexts::kIdsExhausted;
    return out;
  }
  all.push_back({name, *id, parent});
  if (twin) all.push_back({name, *id, kSalesTitleId});
  rebuildRows();
  out.position = count() - 1;
  out.ok = true;
  return out;
}

// Removes the entry and the first other one with the same ID, so a twin goes whichever of its two
// titles is chosen. The ID is copied out first because the erase shifts the entries.
void SubAccountListHost::removeEntry(int row) {
  if (row < 0 || row >= count()) return;
  auto& all = list().subAccounts;
  const std::size_t k = std::size_t(rows_[std::size_t(row)]);
  const std::int32_t id = all[k].id;
  all.erase(all.begin() + std::ptrdiff_t(k));
  const auto twin = std::find_if(all.begin(), all.end(), [id](const files::SubAccount& s) { return s.id == id; });
  if (twin != all.end()) all.erase(twin);
  rebuildRows();
}

// A step swaps the two entries in the full list, leaving entries of other titles between them in
// place: with rows at 0, 2 and 5, moving row 1 to row 2 swaps positions 2 and 5. Otherwise the
// entry goes to the very start of the full list for row 0, and to its very end for any other
// target.
void SubAccountListHost::moveEntryBy(int from, int to, bool step) {
  if (from < 0 || from >= count() || to < 0 || to >= count() || from == to) return;
  auto& all = list().subAccounts;
  const int a = rows_[std::size_t(from)];
  if (step)
    std::swap(all[std::size_t(a)], all[std::size_t(rows_[std::size_t(to)])]);
  else
    ui::moveWithin(all, a, to == 0 ? 0 : int(all.size()) - 1);
  rebuildRows();
}

ui::ListEditorHost::Renamed SubAccountListHost::renameEntry(int row, const QString& newName) {
  if (row >= 0 && row < count()) list().subAccounts[std::size_t(rows_[std::size_t(row)])].name = newName;
  return {};
}

bool SubAccountListHost::save() {
  return saveWith(files::kSubAccountsFile.path(shared_.folder),
                  [this] { return files::writeSubAccounts(shared_.folder, list()); });
}

// Store bank accounts.

void BankAccountListHost::reload() {
  // Everything is cleared first, so an unusable department leaves an empty list and an empty
  // dept_, which save takes as nothing loaded.
  list_.accounts.clear();
  damaged_.clear();
  dept_.clear();
  if (!shared_.depts.isUsable(shared_.currentDept)) return;
  // The name is kept so that save writes to the department the list came from, even if the current
  // one has changed since.
  dept_ = shared_.currentDeptName();
  const files::ReadResult r = files::readBankAccounts(shared_.folder, dept_, list_);
  if (!r.ok()) list_.accounts.clear();
  damaged_.noteRead(dialogs_, files::kBankAccountsFile.path(shared_.folder, dept_), r);
}

QString BankAccountListHost::nameAt(int index) const {
  return index >= 0 && index < count() ? list_.accounts[std::size_t(index)].name : QString();
}

ui::InsertOutcome BankAccountListHost::insertEntry(const QString& name, int selected) {
  ui::InsertOutcome out;
  if (!admits(list_.accounts, name, files::kMaxBankAccounts, 1, out)) return out;
  const auto id = files::allotPlain(shared_.idCounters.bankAccount, largestOf(list_.accounts));
  if (!id) {
    out.message = accounttexts::kIdsExhausted;
    return out;
  }
  out.position = ui::insertPosition(selected, count());
  list_.accounts.insert(list_.accounts.begin() + out.position, files::BankAccount{name, *id});
  out.ok = true;
  return out;
}

void BankAccountListHost::removeEntry(int index) { removeAt(list_.accounts, index); }
void BankAccountListHost::moveEntry(int from, int to) { ui::moveWithin(list_.accounts, from, to); }

ui::ListEditorHost::Renamed BankAccountListHost::renameEntry(int index, const QString& newName) {
  if (index >= 0 && index < count()) list_.accounts[std::size_t(index)].name = newName;
  return {};
}

bool BankAccountListHost::save() {
  // Stops before saveWith, so neither the list nor the counters are written. The message tells a
  // department that exists but cannot be used from having none selected in the list.
  if (dept_.isEmpty()) {
    if (shared_.depts.contains(shared_.currentDept))
      dialogs_.message(ruletexts::kUnusableDept.arg(shared_.currentDeptName()), {}, B::Ok, I::Warning);
    else
      dialogs_.message(ruletexts::kNoDepartments, {}, B::Ok, I::Warning);
    return false;
  }
  return saveWith(files::kBankAccountsFile.path(shared_.folder, dept_),
                  [this] { return files::writeBankAccounts(shared_.folder, dept_, list_); });
}

// Options.

ui::ListEditor::Options supplierEditorOptions() {
  // Options not set here keep the defaults of ListEditor. Suppliers and sub-accounts ask for a
  // save right after a rename; titles and bank accounts do not set it.
  ui::ListEditor::Options o;
  o.form = ui::ListEditor::Form::Guarded;
  o.word = accounttexts::kSupplierWord;
  o.deleteWarning = accounttexts::kSupplierDeleteWarning;
  o.renameWarning = accounttexts::kSupplierRenameWarning;
  o.listName = accounttexts::kSupplierListName;
  o.saveAfterRename = true;
  return o;
}

ui::ListEditor::Options accountTitleEditorOptions() {
  ui::ListEditor::Options o;
  o.form = ui::ListEditor::Form::Guarded;
  o.word = accounttexts::kTitleListName;
  o.warnBeforeRename = false;
  o.listName = accounttexts::kTitleListName;
  return o;
}

ui::ListEditor::Options subAccountEditorOptions() {
  ui::ListEditor::Options o;
  o.form = ui::ListEditor::Form::Guarded;
  o.word = QStringLiteral("補助科目");
  o.deleteWarning = accounttexts::kSubDeleteWarning;
  o.listName = accounttexts::kSubListName;
  o.saveAfterRename = true;
  return o;
}

ui::ListEditor::Options bankAccountEditorOptions() {
  ui::ListEditor::Options o;
  o.form = ui::ListEditor::Form::Guarded;
  o.word = QStringLiteral("銀行");
  o.warnBeforeRename = false;
  o.listName = accounttexts::kBankListName;
  return o;
}

}  // namespace kotori::masters
