/*
 * Holds the editing state of one employee window: edits go straight into a record of the shared
 * employee table, addressed by index_, and touched() notes that something changed. readLists()
 * comes first, then open() picks or appends the record, and only once it has returned true is
 * there a record for the setters to write. Appended records are remembered with the ID counter
 * before them, so that closing can undo the ones nobody used. On closing, writeLists() saves the
 * learned address and bank lists, and its outcomes go to finish(), which reports trouble and does
 * the undoing.
 */
#include "masters/employeesession.h"

#include "files/bankbranchlist.h"
#include "masters/employees.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace kotori::masters {

namespace {

// The postal-code table beside the program, read once and again only when
// the file changes.
const files::PostalCodeTable& postalTable() {
  // The statics are shared by every session, so a pointer to the table outlives a session, while
  // its rows may be replaced when a later call reads the file again.
  static files::PostalCodeTable table;
  static QString path;
  static QDateTime stamp;
  static qint64 size = -1;
  static bool read = false;
  const QString p = files::postalCodesPath();
  const QFileInfo info(p);
  // Path, time stamp and size together stand for the file's content. A missing file is tried again
  // at every call, so one that turns up later is picked up.
  if (!read || p != path || !info.exists() || info.lastModified() != stamp || info.size() != size) {
    table = files::readPostalCodes(p);
    path = p;
    stamp = info.lastModified();
    size = info.size();
    read = true;
  }
  return table;
}

}  // namespace

EmployeeSession::EmployeeSession(PersContext context, PersOpening opening) : ctx_(context), opening_(opening) {
  // Both groups are built on the one tree_, which readLists() fills afterwards and writeLists()
  // saves.
  for (auto& g : groups_) g = std::make_unique<AddressComboGroup>(tree_);
}

// index_ is not checked here, so the table must hold a record at it; on an empty table this must
// not be called. Don't keep the reference across newEmployee() or finish(), which add and remove
// records.
files::EmployeeRecord& EmployeeSession::rec() { return ctx_.shared.employees.employees[static_cast<std::size_t>(index_)]; }

const files::EmployeeRecord& EmployeeSession::record() const {
  return ctx_.shared.employees.employees[static_cast<std::size_t>(index_)];
}

// ---- Opening ------------------------------------------------------------------

void EmployeeSession::readLists() {
  const auto& folder = ctx_.shared.folder;
  files::loadAddressTree(folder, tree_);
  // The legacy bank list is read when the program starts; a list that was
  // never read must not be written over the file at the first close.
  auto& banks = ctx_.shared.bankBranches;
  if (banks.lastRead.status == files::ReadResult::Status::Missing && !banks.changed &&
      QFileInfo::exists(folder.rootFile(QStringLiteral("GKitem.dat"))))
    files::loadBankBranchList(folder, banks);
  postal_ = &postalTable();
  banks_ = ctx_.banks.banks();
  // Has to follow loadAddressTree(), because the groups were built while tree_ was still empty.
  for (auto& g : groups_) g->fillPrefectureList();
}

bool EmployeeSession::open() {
  const auto& table = ctx_.shared.employees;
  switch (opening_.mode) {
    case PersOpening::Mode::NewEmployee:
      return newEmployee();
    case PersOpening::Mode::Existing:
      if (table.count() == 0) return newEmployee();
      // A slot outside the table opens the nearest record: slot 7 of 5 records shows index 4, slot
      // -1 shows index 0.
      show(std::clamp(opening_.index, 0, table.count() - 1));
      return true;
    case PersOpening::Mode::ById: {
      // The loop runs on after a match, so when two records carry the same ID the last one is
      // shown.
      int found = -1;
      for (int i = 0; i < table.count(); ++i)
        if (table.employees[static_cast<std::size_t>(i)].id == opening_.id) found = i;
      if (found >= 0) {
        show(found);
        return true;
      }
      const auto answer = ctx_.dialogs.message(persTexts::kUnknownEmployee, persTexts::kUnknownEmployeeTitle,
                                               ui::Dialogs::Buttons::YesNo, ui::Dialogs::Icon::Question);
      // Yes alone is not enough: newEmployee() can still refuse, and open() then returns false
      // just as it does for No.
      return answer == ui::Dialogs::Answer::Yes && newEmployee();
    }
  }
  return false;
}

// ---- The record shown -------------------------------------------------------------

bool EmployeeSession::show(int index) {
  if (index < 0 || index >= count()) return false;
  index_ = index;
  // Cleared even when the record at index was added in this session; that it is a newcomer stays
  // known through newcomers_.
  showingNew_ = false;
  return true;
}

bool EmployeeSession::newEmployee() {
  auto& table = ctx_.shared.employees;
  if (!canAddEmployee(table)) {
    ctx_.dialogs.message(persTexts::kDepartmentFull);
    return false;
  }
  // Taken before appendEmployee(), which changes both values. With 5 records, highest ID 30 and
  // counter 10, this keeps {5, 10}, while the new record gets ID 31 and the counter becomes 31.
  const Untouched before{table.count(), ctx_.shared.idCounters.employee};
  const auto at = appendEmployee(table, ctx_.shared.idCounters.employee);
  if (!at) {
    ctx_.dialogs.message(persTexts::kDepartmentFull);
    return false;
  }
  const QDate today = ctx_.shared.today.isValid() ? ctx_.shared.today : QDate::currentDate();
  index_ = *at;
  showingNew_ = true;
  // Remembered by ID and not by index, since indexes shift when records are erased in
  // takeBackNamelessNewcomers().
  newcomers_.push_back({rec().id, before.counter});
  prepareNewEmployee(rec(), today);
  // Must be tested before dataChanged_ is set below. Of several employees added in a row only the
  // first stores its state, so finish() can go back to the point before all of them. After an
  // earlier edit nothing is stored, because cutting the table back would then also hide that edit.
  if (!dataChanged_) untouched_ = before;
  dataChanged_ = true;
  return true;
}

void EmployeeSession::setLoading(bool loading) {
  loading_ = loading;
  for (auto& g : groups_) g->setLoading(loading);
}

void EmployeeSession::touched() {
  // Setters called while the window fills its boxes end here, so showing a record neither sets the
  // change mark nor drops untouched_.
  if (loading_) return;
  dataChanged_ = true;
  // One real edit is enough to rule out the wholesale undo in finish(); from then on newcomers are
  // judged one by one by their name.
  untouched_.reset();
  if (index_ >= 0 && index_ < count() && !isNewcomer(rec().id)) otherEdits_ = true;
}

bool EmployeeSession::isNewcomer(std::int32_t id) const {
  return std::any_of(newcomers_.begin(), newcomers_.end(), [id](const Newcomer& n) { return n.id == id; });
}

// ---- Edits ------------------------------------------------------------------------------

void EmployeeSession::setName(const QString& name) {
  rec().name = name;
  touched();
}

void EmployeeSession::setText(files::EmployeeText field, const QString& text) {
  rec().text(field) = text;
  touched();
}

void EmployeeSession::setRetired(bool on) {
  rec().retired = on ? 1 : 0;
  touched();
}

void EmployeeSession::setRemarks(const QString& typed) {
  // Leaves before the write, whereas setName() and setText() store their text even while loading
  // and merely skip the change mark.
  if (loading_) return;
  QString s = typed;
  // Each line feed becomes a CR LF pair before storedRemarks() sees the text, so two letters on
  // two lines grow from 3 to 4 characters. The text must come with bare line feeds; an existing
  // pair would get a second CR.
  s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  rec().memos[files::Remarks] = files::storedRemarks(s);
  touched();
}

void EmployeeSession::chooseEmploymentForm(int row) {
  if (loading_ || row < 0 || row >= static_cast<int>(ctx_.forms.forms.size())) return;
  // The record keeps the form's ID and not the row, so the stored choice does not depend on the
  // order of the list.
  rec().choices[files::EmploymentFormId] = ctx_.forms.forms[static_cast<std::size_t>(row)].id;
  touched();
}

void EmployeeSession::setPayType(int type) {
  rec().params[files::PayType] = type;
  touched();
}

void EmployeeSession::setDate(files::EmployeeDate date, int year, int month, int day) {
  auto& e = rec();
  e.dateYears[date] = year;
  e.dateMonths[date] = month;
  e.dateDays[date] = day;
  touched();
}

WageAddResult EmployeeSession::addWage(int year, int month, int day, const QString& rateText) {
  const WageAddResult r = masters::addWage(rec(), year, month, day, rateText);
  // An entry that was not added leaves the change mark alone.
  if (r.status == WageAdd::Added) touched();
  return r;
}

bool EmployeeSession::removeWageLine(int line) {
  // Marked before the line is looked at, so a negative line or one without an entry counts as a
  // change too.
  touched();
  return line >= 0 && masters::removeWageLine(rec(), line);
}

EmployeeSession::FixedWage EmployeeSession::setFixedWage(bool bands, bool on) {
  auto& e = rec();
  const std::int16_t v = on ? 1 : 0;
  // When the two settings are coupled, either box sets both fields; otherwise bands picks the one
  // that changes. Ticking the bands box gives {true, true} when coupled, and leaves the weekday
  // state as it was when not.
  const bool coupled = ctx_.timeBands.bandOptions[1] == 1;
  if (bands || coupled) e.fixedWageAllBands = v;
  if (!bands || coupled) e.fixedWageAllWeekdays = v;
  touched();
  return {e.fixedWageAllBands == 1, e.fixedWageAllWeekdays == 1};
}

// i goes into the array unchecked, here and in setDeduction() and setInsurance(), so the caller
// must keep it in range.
void EmployeeSession::setAllowance(int i, const QString& typed) {
  rec().allowances[static_cast<std::size_t>(i)] = amountText(typed);
  touched();
}

void EmployeeSession::setDeduction(int i, const QString& typed) {
  rec().deductions[static_cast<std::size_t>(i)] = amountText(typed);
  touched();
}

void EmployeeSession::setInsurance(int i, const QString& typed) {
  rec().insuranceAmounts[static_cast<std::size_t>(i)] = insuranceAmount(typed);
  touched();
}

DependantsEntry EmployeeSession::setDependants(const QString& typed) {
  const DependantsEntry d = dependantsEntry(typed);
  rec().dependants = d.value;
  touched();
  return d;
}

void EmployeeSession::setTaxColumnKou(bool on) {
  rec().taxColumnKou = on ? 1 : 0;
  touched();
}

void EmployeeSession::setHostessTaxation(bool on) {
  rec().hostessTaxation = on ? 1 : 0;
  touched();
}

void EmployeeSession::setPaymentMethod(int method) {
  rec().paymentMethod = static_cast<std::int16_t>(method);
  touched();
}

void EmployeeSession::setAccountType(const QString& text) {
  rec().accountTypeText = text;
  touched();
}

void EmployeeSession::setFirstTransfer(bool checked) {
  rec().firstTransferState = firstTransferState(checked);
  touched();
}

void EmployeeSession::setAccountChanged(bool checked) {
  rec().accountChangedState = accountChangedState(checked);
  touched();
}

void EmployeeSession::chooseWeekday(int day, int row) {
  rec().weekdayKinds[static_cast<std::size_t>(day)] = weekdayKindAt(row, ctx_.workKinds);
  touched();
}

void EmployeeSession::clearWeekday(int day) {
  rec().weekdayKinds[static_cast<std::size_t>(day)] = files::kNoWeekdayKind;
  touched();
}

void EmployeeSession::setBreak(int w, bool start, const QString& hourText, const QString& minuteText) {
  if (loading_) return;
  auto& e = rec();
  (start ? e.breakStarts : e.breakEnds)[static_cast<std::size_t>(w)] = breakTime(hourText, minuteText);
  touched();
}

void EmployeeSession::setPhotoPath(const QString& path) {
  rec().photoPath = path;
  touched();
}

void EmployeeSession::setEra(int row) {
  if (loading_) return;
  // The row itself is stored, here and for the zodiac and commute mode, so reordering those lists
  // would change the meaning of saved records.
  rec().choices[files::BirthEra] = row;
  touched();
}

void EmployeeSession::setZodiac(int row) {
  if (loading_) return;
  rec().choices[files::ZodiacIndex] = row;
  touched();
}

void EmployeeSession::setCommuteMode(int row) {
  if (loading_) return;
  rec().choices[files::CommuteMode] = row;
  touched();
}

void EmployeeSession::setSex(int sex) {
  rec().params[files::Sex] = sex;
  touched();
}

// ---- Banks --------------------------------------------------------------------------------

void EmployeeSession::loadBranches() { branches_ = ctx_.banks.branchesOf(bankCodeText(record().text(files::BankCode))); }

// The returned pointer leads into banks_ and is good until readLists() replaces that list. The
// branch fields and branches_ still belong to the former bank; loadBranches() fetches the list for
// the code stored here.
const Bank* EmployeeSession::chooseBank(int row) {
  if (row < 0 || row >= static_cast<int>(banks_.size())) return nullptr;
  const Bank& bank = banks_[static_cast<std::size_t>(row)];
  auto& e = rec();
  e.bankName = bank.name;
  e.text(files::BankCode) = bank.code;
  touched();
  return &bank;
}

const Branch* EmployeeSession::chooseBranch(int row) {
  // Rows count in branches_ as loadBranches() last filled it, so that call has to come first.
  if (row < 0 || row >= static_cast<int>(branches_.size())) return nullptr;
  const Branch& branch = branches_[static_cast<std::size_t>(row)];
  auto& e = rec();
  e.branchName = branch.name;
  e.text(files::BranchCode) = branch.code;
  touched();
  return &branch;
}

// Changes the shared bank list and not the record, hence no touched(); writeLists() saves it.
void EmployeeSession::learnAccountType(const QString& text) { masters::learnAccountType(ctx_.shared.bankBranches, text); }

// ---- Addresses --------------------------------------------------------------------------------

void EmployeeSession::storeAddresses() {
  auto& e = rec();
  for (int level = 0; level < 3; ++level) {
    e.homeAddress[static_cast<std::size_t>(level)] = groups_[0]->text(level);
    e.emergencyAddress[static_cast<std::size_t>(level)] = groups_[1]->text(level);
  }
  touched();
}

bool EmployeeSession::postalLookup(const QString& typed) {
  static const files::PostalCodeTable none;
  // Before readLists() has set postal_, the empty table takes its place.
  const PostalLookup found = lookupPostalCode(postal_ ? *postal_ : none, typed);
  if (!found.found()) {
    ctx_.dialogs.message(found.message());
    return false;
  }
  auto& g = *groups_[0];
  g.setLoading(loading_);
  // Fills only the group's boxes; the record gets the address through storeAddresses().
  g.fill(found.row);
  return true;
}

// ---- Closing --------------------------------------------------------------------------------------

EmployeeSession::ListWrites EmployeeSession::writeLists() {
  const auto& folder = ctx_.shared.folder;
  ListWrites w;
  // Both saves are attempted whatever the other's outcome, and nothing is reported until finish().
  w.addresses = files::saveAddressTreeIfChanged(folder, tree_);
  w.banks = files::saveBankBranchListIfChanged(folder, ctx_.shared.bankBranches);
  return w;
}

void EmployeeSession::finish(const ListWrites& writes) {
  const auto& folder = ctx_.shared.folder;
  auto report = [&](const files::LearnedWrite& w, const QString& name) {
    const QString path = folder.rootFile(name);
    if (w.outcome == files::LearnedWrite::Outcome::Failed)
      ctx_.dialogs.message(persTexts::kUnwritable.arg(path), {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    else if (w.outcome == files::LearnedWrite::Outcome::KeptDamaged)
      ctx_.dialogs.message(persTexts::kKeptDamaged.arg(path), {}, ui::Dialogs::Buttons::Ok,
                           ui::Dialogs::Icon::Warning);
  };
  report(writes.addresses, QStringLiteral("Sitem.dat"));
  report(writes.banks, QStringLiteral("GKitem.dat"));
  // Said once: an account type learned into a damaged list stays in memory
  // only, and the next close does not ask again.
  if (writes.banks.outcome == files::LearnedWrite::Outcome::KeptDamaged) ctx_.shared.bankBranches.changed = false;

  // New employees of a window in which nothing else was changed and nothing
  // typed are no change: taken back with the counter as it was.
  if (untouched_) {
    // New records are appended at the end, so cutting the table to the old count removes exactly
    // them. In the example of 5 records and counter 10, two additions give IDs 31 and 33; the
    // table goes from 7 back to 5 and the counter from 33 to 10.
    ctx_.shared.employees.employees.resize(std::size_t(untouched_->count));
    ctx_.shared.idCounters.employee = untouched_->counter;
    index_ = std::clamp(index_, 0, std::max(0, untouched_->count - 1));
    untouched_.reset();
    dataChanged_ = false;
    newcomers_.clear();
  }
  takeBackNamelessNewcomers();
}

// A new employee still without a name is not stored (the roster drops such
// records when it saves): the user is told a name is needed and the record
// goes, with its ID when no later one was handed out, so that neither
// meibo.dat nor ttid.dat is written for it.
void EmployeeSession::takeBackNamelessNewcomers() {
  auto& staff = ctx_.shared.employees.employees;
  bool tookBack = false;
  // Newest first, so the counter can unwind step by step: with nameless 31 and 33 it goes from 33
  // to 31 and then to 10. Oldest first, 31 would not match the counter 33, and it would stop at
  // 31.
  for (auto n = newcomers_.rbegin(); n != newcomers_.rend(); ++n) {
    const auto it = std::find_if(staff.begin(), staff.end(), [&](const files::EmployeeRecord& e) { return e.id == n->id; });
    if (it == staff.end() || !isBlankName(it->name)) continue;
    staff.erase(it);
    tookBack = true;
    // If a later ID is still in use the counter stays, and the erased ID is left as a gap.
    if (ctx_.shared.idCounters.employee == n->id) ctx_.shared.idCounters.employee = n->counterBefore;
  }
  newcomers_.clear();
  if (!tookBack) return;
  ctx_.dialogs.message(persTexts::kBlankName);
  // The inner max keeps the upper bound from falling below 0 when the table is empty, which
  // std::clamp does not allow.
  index_ = std::clamp(index_, 0, std::max(0, count() - 1));
  // Nothing but the records taken back was changed: nothing to save.
  if (!otherEdits_) dataChanged_ = false;
}

}  // namespace kotori::masters
