/*
 * Walks a cursor over an in-memory copy of the bank or branch rows and writes edits back one row
 * at a time. Typing never touches rows_: the first keystroke copies the shown row into pending_,
 * and the list takes the change only once the database has accepted it. Steps that leave a row
 * call mayStorePending() first, which may ask and stop the step, and then storePending(), which
 * writes. While adding_ is set, the new row exists in pending_ alone and pos_ must not be taken
 * for its index.
 */
#include "masters/bankmaster.h"

#include "files/textutil.h"
#include "files/vbformat.h"
#include "ui/unheldtext.h"

#include <algorithm>
#include <cmath>

namespace kotori::masters {

namespace T = bankmasterTexts;
using Store = BankDatabase::Store;

namespace {

// Codes are digits with their leading zeros; one not made of digits (none
// should be) sorts after them by its text.
bool codeBefore(const QString& a, const QString& b) {
  // Comparing as numbers makes "5" and "0005" equivalent, so a stable sort leaves such a pair in
  // the order it had.
  bool okA = false, okB = false;
  const qlonglong na = a.toLongLong(&okA), nb = b.toLongLong(&okB);
  if (okA && okB) return na < nb;
  if (okA != okB) return okA;
  return a < b;
}

// The typed text as a whole number, when it is one (full-width digits and
// blanks allowed).
std::optional<qlonglong> wholeNumber(const QString& typed) {
  // Width 0 asks for no leading zeros; only the clean-up of blanks and full-width digits is wanted
  // here.
  const QString digits = codeText(typed, 0);
  // Eighteen digits stay below the largest qlonglong (about 9.2e18), so the conversion at the end
  // cannot overflow.
  if (digits.isEmpty() || digits.size() > 18) return std::nullopt;
  // codeText() hands back text that is not all digits, so "-5" or "12a" must still be turned away
  // here.
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  return digits.toLongLong();
}

}  // namespace

BankMaster::BankMaster(Kind kind, BankDatabase& db, ui::Dialogs& dialogs) : kind_(kind), db_(db), dialogs_(dialogs) {}

void BankMaster::open() {
  rows_.clear();
  pos_ = -1;
  adding_ = false;
  pending_.reset();
  if (!db_.open()) {
    dialogs_.message(T::kCannotOpen + QLatin1Char('\n') + db_.path(), T::kBankCaption, ui::Dialogs::Buttons::Ok,
                     ui::Dialogs::Icon::Critical);
    // After a failed open the bank form counts as listed and reports Empty, while the branch form
    // stays at NoList.
    listed_ = kind_ == Kind::Banks;
    return;
  }
  if (kind_ == Kind::Branches) {
    listed_ = false;
    bankCode_.clear();
    return;
  }
  listed_ = true;
  reload();
  if (!rows_.empty()) pos_ = 0;
}

void BankMaster::reload() {
  rows_.clear();
  if (kind_ == Kind::Banks) {
    for (const Bank& b : db_.banks()) rows_.push_back({b.code, b.name, b.kana, {}});
  } else {
    for (const Branch& b : db_.branchesOf(bankCode_)) rows_.push_back({b.code, b.name, b.kana, b.bankCode});
  }
}

bool BankMaster::chooseBank(const QString& bankCodeText) {
  if (kind_ != Kind::Branches) return true;
  if (listed_) {
    if (!mayStorePending()) return false;
    // The result is ignored on purpose of the flow: a refused change has been reported and dropped
    // by then, and the new bank is listed all the same.
    storePending();
  }
  // The box's leading number as a whole number; one no bank can have still
  // lists (nothing).
  const double v = roundHalfEven(leadingNumber(halfWidthFigures(bankCodeText)));
  // The range is tested before the cast because converting a double that int cannot hold is
  // undefined. 5 becomes "0005"; 12345 stays "12345", which is longer than a stored bank code.
  bankCode_ = (v >= 0 && v <= 9999) ? codeText(QString::number(static_cast<int>(v)), 4) : QString::number(v, 'f', 0);
  listed_ = true;
  adding_ = false;
  pending_.reset();
  reload();
  pos_ = rows_.empty() ? -1 : 0;
  return true;
}

BankMaster::State BankMaster::state() const {
  if (!listed_) return State::NoList;
  // Tested before the row count: adding to an empty list leaves rows_ empty, and that must report
  // Adding, not Empty.
  if (adding_) return State::Adding;
  return rows_.empty() ? State::Empty : State::Browsing;
}

BankMaster::Enabled BankMaster::enabled() const {
  switch (state()) {
    case State::NoList: return {.menus = true};
    case State::Browsing: return {.moves = true, .add = true, .remove = true, .menus = true};
    case State::Empty: return {.add = true};
    case State::Adding: return {.store = true, .cancel = true};
  }
  return {};
}

MasterRow BankMaster::shown() const {
  if (pending_) return *pending_;
  if (pos_ >= 0 && pos_ < count()) return rows_[static_cast<std::size_t>(pos_)];
  return {};
}

MasterRow& BankMaster::editRow() {
  // Needs a valid pos_ unless pending_ is already set. The type methods check this, and add()
  // fills pending_ itself, so a new row never reaches the index even when pos_ is -1.
  if (!pending_) pending_ = rows_[static_cast<std::size_t>(pos_)];
  return *pending_;
}

void BankMaster::typeCode(const QString& text) {
  if (!adding_ && pos_ < 0) return;
  editRow().code = text;
}

void BankMaster::typeName(const QString& text) {
  if (!adding_ && pos_ < 0) return;
  editRow().name = text;
}

void BankMaster::typeKana(const QString& text) {
  if (!adding_ && pos_ < 0) return;
  editRow().kana = text;
}

QString BankMaster::refusalText(Store s) const {
  const bool banks = kind_ == Kind::Banks;
  switch (s) {
    case Store::Stored: return {};
    case Store::BadCode: return banks ? T::kBadBankCode : T::kBadBranchCode;
    case Store::DuplicateCode: return banks ? T::kDuplicateBankCode : T::kDuplicateBranchCode;
    case Store::DuplicateName: return banks ? T::kDuplicateBankName : T::kDuplicateBranchName;
    case Store::Failed: break;
  }
  // Only Failed gets here; the database's own reason, when it has one, follows on a second line.
  QString text = T::kDatabaseFailure;
  if (!db_.lastError().isEmpty()) text += QLatin1Char('\n') + db_.lastError();
  return text;
}

bool BankMaster::mayStorePending() {
  // A row typed back to its stored text counts as unchanged and raises no question. adding_ is
  // tested first because pos_ may be -1 during an add into an empty list.
  if (!pending_ || (!adding_ && *pending_ == rows_[static_cast<std::size_t>(pos_)])) return true;
  return ui::mayStoreUnheldCharacters(dialogs_, {pending_->name}, T::kUnheldInOtherFiles);
}

bool BankMaster::storePending() {
  if (!pending_) return true;
  if (!adding_ && *pending_ == rows_[static_cast<std::size_t>(pos_)]) {
    pending_.reset();
    return true;
  }
  const MasterRow row = *pending_;
  // The key comes from the list, not from the typed row, so a changed code still replaces the
  // right record. An empty key makes the database add a row.
  const QString oldCode = adding_ ? QString() : rows_[static_cast<std::size_t>(pos_)].code;
  MasterRow stored;
  Store s;
  if (kind_ == Kind::Banks) {
    Bank b;
    s = db_.storeBank(oldCode, {row.code, row.name, row.kana}, &b);
    // The list takes the row as the database returned it, so a typed "5" shows as "0005"
    // afterwards.
    stored = {b.code, b.name, b.kana, {}};
  } else {
    Branch b;
    s = db_.storeBranch(oldCode, {row.bankCode, row.code, row.name, row.kana}, &b);
    stored = {b.code, b.name, b.kana, b.bankCode};
  }
  // Cleared on success and refusal alike; row keeps the copy used for the call. After a refusal
  // shown() therefore falls back to the stored row.
  pending_.reset();
  if (s == Store::Stored) {
    if (adding_) {
      // The new row goes to the end whatever its code, and the list is not sorted again until a
      // sort or the next add().
      rows_.push_back(stored);
      pos_ = count() - 1;
      adding_ = false;
    } else {
      rows_[static_cast<std::size_t>(pos_)] = stored;
    }
    return true;
  }
  if (adding_) {
    adding_ = false;
    pos_ = posBeforeAdd_;
  }
  dialogs_.message(refusalText(s), {}, ui::Dialogs::Buttons::Ok);
  return false;
}

void BankMaster::showAt(int index) {
  // The empty list is handled apart because std::clamp needs its lower bound not above its upper
  // one, and count() - 1 would be -1.
  pos_ = rows_.empty() ? -1 : std::clamp(index, 0, count() - 1);
}

void BankMaster::moveBy(int delta) {
  if (adding_ || rows_.empty() || !mayStorePending()) return;
  // A refused change does not stop the move: its message has been shown, the edit is gone, and the
  // cursor goes on.
  storePending();
  showAt(pos_ + delta);
}

void BankMaster::first() {
  if (adding_ || rows_.empty() || !mayStorePending()) return;
  storePending();
  showAt(0);
}

void BankMaster::previous() { moveBy(-1); }
void BankMaster::next() { moveBy(+1); }

void BankMaster::last() {
  if (adding_ || rows_.empty() || !mayStorePending()) return;
  storePending();
  showAt(count() - 1);
}

void BankMaster::add() {
  if (adding_ || !listed_) return;
  // chooseBank() also lists codes that no bank has, so the bank is looked up before a branch can
  // be added to it.
  if (kind_ == Kind::Branches && !db_.bank(bankCode_)) {
    dialogs_.message(T::kChooseBank);
    return;
  }
  if (!mayStorePending()) return;
  // Must come before the sort, since storePending() finds the edited row through pos_, which the
  // sort would make point at another row.
  storePending();
  qlonglong highest = 0;
  if (!rows_.empty()) {
    std::stable_sort(rows_.begin(), rows_.end(), [](const MasterRow& a, const MasterRow& b) { return codeBefore(a.code, b.code); });
    highest = rows_.back().code.toLongLong();
  }
  // A cancelled or refused add returns to the last row of the sorted list, not to the row shown
  // before; -1 when the list is empty.
  posBeforeAdd_ = count() - 1;
  pos_ = posBeforeAdd_;
  // With "0009" as the highest code this proposes "10"; the leading zeros are added when the row
  // is stored.
  pending_ = MasterRow{QString::number(highest + 1), {}, {}, kind_ == Kind::Branches ? bankCode_ : QString()};
  adding_ = true;
}

bool BankMaster::store() {
  if (!pending_) {
    // Nothing typed since 新しい銀行 cannot happen; a store without a change
    // has nothing to do.
    return !adding_;
  }
  return mayStorePending() && storePending();
}

void BankMaster::cancel() {
  // Dropping the copy is the whole undo for an edited row, because rows_ and pos_ were not changed
  // by the typing.
  pending_.reset();
  if (adding_) {
    adding_ = false;
    pos_ = posBeforeAdd_;
  }
}

void BankMaster::remove() {
  if (adding_ || pos_ < 0) return;
  if (beep_) beep_();
  const auto answer = dialogs_.message(T::kDeleteQuestion, T::kDeleteTitle, ui::Dialogs::Buttons::YesNo,
                                       ui::Dialogs::Icon::Question, 1);
  if (answer != ui::Dialogs::Answer::Yes) return;
  // Deletes by the stored code, even when another code has been typed into the box. The pending
  // edit is dropped only once the delete has succeeded.
  const MasterRow& row = rows_[static_cast<std::size_t>(pos_)];
  const bool deleted = kind_ == Kind::Banks ? db_.deleteBank(row.code) : db_.deleteBranch(row.bankCode, row.code);
  if (!deleted) {
    dialogs_.message(refusalText(Store::Failed), {}, ui::Dialogs::Buttons::Ok);
    return;
  }
  pending_.reset();
  rows_.erase(rows_.begin() + pos_);
  // Deleting index 0 asks for -1, which showAt() turns into the new first row, or into no row when
  // none is left.
  showAt(pos_ - 1);
}

void BankMaster::find(bool byCode) {
  if (!listed_) {
    dialogs_.message(T::kChooseBank);
    return;
  }
  if (adding_ || !mayStorePending()) return;
  const int noted = pos_;
  const bool banks = kind_ == Kind::Banks;
  const QString prompt = byCode ? (banks ? T::kBankCodePrompt : T::kBranchCodePrompt)
                                : (banks ? T::kBankNamePrompt : T::kBranchNamePrompt);
  const std::optional<QString> typed = dialogs_.input(prompt, T::kSearchTitle);
  if (!typed || typed->isEmpty()) return;
  // Stored only after a search text was given, so leaving the prompt keeps the edit pending.
  storePending();
  const std::optional<qlonglong> number = byCode ? wholeNumber(*typed) : std::nullopt;
  for (int i = 0; i < count(); ++i) {
    const MasterRow& r = rows_[static_cast<std::size_t>(i)];
    bool ok = false;
    // Codes match by value: "5" finds "0005". ok is needed because a code that does not convert
    // yields 0 and would otherwise match a typed 0.
    const bool hit = byCode ? (number && r.code.toLongLong(&ok) == *number && ok) : r.name.startsWith(*typed);
    if (hit) {
      pos_ = i;
      return;
    }
  }
  if (beep_) beep_();
  dialogs_.message(T::kNotFound, T::kSearchTitle, ui::Dialogs::Buttons::Ok);
  pos_ = noted;
}

void BankMaster::findCode() { find(true); }
void BankMaster::findName() { find(false); }

void BankMaster::sortBy(bool byCode) {
  if (!listed_) {
    dialogs_.message(T::kChooseBank);
    return;
  }
  if (adding_ || rows_.empty() || !mayStorePending()) return;
  // Stores while pos_ still points at the edited row; the sort then reorders the list under it.
  storePending();
  if (byCode)
    std::stable_sort(rows_.begin(), rows_.end(), [](const MasterRow& a, const MasterRow& b) { return codeBefore(a.code, b.code); });
  else
    std::stable_sort(rows_.begin(), rows_.end(), [](const MasterRow& a, const MasterRow& b) { return a.kana < b.kana; });
  showAt(0);
}

void BankMaster::sortByCode() { sortBy(true); }
void BankMaster::sortByKana() { sortBy(false); }

bool BankMaster::close() {
  if (!listed_) return true;
  if (!mayStorePending()) return false;
  // A refusal here still lets the window close; only declining the character question keeps it
  // open.
  storePending();
  return true;
}

}  // namespace kotori::masters
