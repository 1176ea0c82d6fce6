/*
 * Holds one store's vouchers for a shown month in memory, along with the month before, and carries
 * out the window's edits, import, saving and grid filling on them. chooseStore() or a showDate()
 * into another month loads the data through reload(). Edits then reach a voucher by its row
 * through voucherFor(), which may create it, and end in edited(). The shown date decides both the
 * day being edited and its tax rate, so a day's taxes are settled before the date moves on.
 * Nothing reaches the disk until save(), and settle() is the question to put before the month in
 * memory is given up.
 */
#include "books/voucherbooksession.h"

#include "files/dailyreport.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/taxrates.h"
#include "ui/closeunsaved.h"
#include "ui/unheldtext.h"

#include <QFileInfo>

#include <algorithm>

namespace kotori::books {

using files::Voucher;

namespace vouchertexts {
QString deleteQuestion(int rowNumber) { return QStringLiteral("%1の行を削除します。よろしいですか？").arg(rowNumber); }
QString dayFull() { return QStringLiteral("一日の伝票は%1件までです。").arg(files::kMaxVouchersPerDay); }
}  // namespace vouchertexts

// The position in this list is the ioKind number held in a voucher, so a text that changes place
// would relabel existing vouchers. Position 0, the blank text, is a voucher without a kind.
const QStringList& ioKindTexts() {
  static const QStringList texts = {QString(), QStringLiteral("支払い"), QStringLiteral("入金"),
                                    QStringLiteral("銀行から出金"), QStringLiteral("銀行へ入金")};
  return texts;
}

// A number outside the list gives an empty text, so an odd kind in a voucher shows as a blank cell
// instead of indexing past the end.
QString ioKindText(int ioKind) {
  return ioKind >= 0 && ioKind < ioKindTexts().size() ? ioKindTexts()[ioKind] : QString();
}

// The order must match the Col constants, and there must be at least kVoucherColumns entries,
// because fillVoucherGrid() indexes this list by column number without a check. The 消費税 header
// here is replaced there by taxHeader(), which adds the rate.
const std::vector<VoucherGridColumn>& voucherGridColumns() {
  static const std::vector<VoucherGridColumn> columns = {
      {u"No.", 500},           {u"非課税", 450},   {u"入出金別", 1350}, {u"どこから", 1350},
      {u"金額(税込み)", 1350}, {u"消費税", 1350},  {u"税抜き額", 1350}, {u"どこへ", 1350},
      {u"勘定科目", 1350},     {u"補助科目", 1350}, {u"備考", 2050}};
  return columns;
}

namespace {

// A number that is not negative gets a leading space where the minus sign would stand: 6 gives "
// 6", -6 gives "-6".
QString num(int n) { return n < 0 ? QString::number(n) : QStringLiteral(" %1").arg(n); }

QString accountTypeWord(int type) {
  switch (type) {
    case 0: return QStringLiteral("普通");
    case 1: return QStringLiteral("当座");
    case 2: return QStringLiteral("その他");
    default: return QString();
  }
}

// A typed amount or tax: the number its text starts with, commas left out.
double typedNumber(const QString& text) { return leadingNumber(typedNumberText(text)); }

const ui::GridColor kExemptBack = ui::gridRgb(255, 255, 0);

}  // namespace

// Sets only the date and reads no vouchers; the months are loaded once chooseStore() succeeds. The
// system date stands in when the shared state has no valid today.
VoucherBook::VoucherBook(files::SharedState& shared) : shared_(shared) {
  const QDate today = shared.today.isValid() ? shared.today : QDate::currentDate();
  setDate(today.year(), today.month(), today.day());
}

QString VoucherBook::storeName() const {
  return shared_.depts.contains(store_) ? shared_.depts.records[std::size_t(store_)].name : QString();
}

// Moves the date and nothing else: it neither settles the day being left nor loads a month, which
// is showDate()'s work. The year and month are also published to the shared state, the day is not.
void VoucherBook::setDate(int year, int month, int day) {
  year_ = year;
  month_ = month;
  day_ = day;
  shared_.workYear = year;
  shared_.workMonth = month;
}

// The index is checked before anything changes, so a refusal leaves the former store fully in
// place. On success reload() discards the vouchers in memory and clears the changed mark, so
// settle() has to be asked beforehand.
bool VoucherBook::chooseStore(int index) {
  if (!shared_.depts.contains(index)) return false;
  store_ = index;
  shared_.currentDept = index;
  const QString name = storeName();
  storeDamaged_.clear();
  files::ReadResult closingRead = files::ReadResult::missing();
  closingDays_ = files::loadClosingDays(shared_.folder, name, &closingRead);
  // Only a failed read counts as damage. A store that has no such file is not reported.
  if (closingRead.status == files::ReadResult::Status::Failed)
    storeDamaged_ << shared_.folder.deptFile(name, QStringLiteral("simebi.dat"));
  // Reset first, so that values of the store chosen before cannot remain when the read fills in
  // nothing.
  fiscal_ = files::FiscalClosing{};
  if (files::readFiscalClosing(shared_.folder, name, fiscal_).status == files::ReadResult::Status::Failed)
    storeDamaged_ << shared_.folder.deptFile(name, QStringLiteral("kesan.dat"));
  reload();
  return true;
}

// An empty result means there is nothing to tell the user.
QString VoucherBook::storeDamageMessage() const {
  if (storeDamaged_.isEmpty()) return {};
  return QStringLiteral("次のファイルが壊れているため読めません。締め日は読めた分で扱い、このファイルは書き換えません。\n%1")
      .arg(pathLines(storeDamaged_));
}

// Everything is emptied before the store check, so without a store both months are blank instead
// of holding the last store's vouchers. The date must already be set, since the rate and both file
// names come from it.
void VoucherBook::reload() {
  changed_ = false;
  month_v_ = files::VoucherMonth{};
  previous_ = files::VoucherMonth{};
  load_ = files::MonthFileLoad{};
  shared_.currentTaxRate = rate();
  if (!hasStore()) return;
  // January looks back to December of the year before: for 2024/1 the previous month is 2023/12.
  const int prevYear = month_ == 1 ? year_ - 1 : year_;
  const int prevMonth = month_ == 1 ? 12 : month_ - 1;
  files::loadVoucherMonth(shared_.folder, storeName(), prevYear, prevMonth, previous_);
  load_ = files::loadVoucherMonth(shared_.folder, storeName(), year_, month_, month_v_);
}

// Within the month, the day being left is settled before setDate(), because settleShownDay() takes
// both the day and its rate from the current date; afterwards it would work on the wrong day.
// Going to another month replaces the vouchers in memory, so unsaved ones must have been dealt
// with by then.
void VoucherBook::showDate(int year, int month, int day) {
  const bool sameMonth = isShownMonth(year, month);
  if (sameMonth) settleShownDay();
  setDate(year, month, day);
  if (!sameMonth) reload();
  // Needed for a move inside the month too, as a new rate can come into force between two of its
  // days.
  shared_.currentTaxRate = rate();
}

// The shared empty day gives callers a valid reference when the month has no such day, so they can
// read count() without a null check.
const files::VoucherDay& VoucherBook::shownDay() const {
  static const files::VoucherDay none;
  const files::VoucherDay* d = month_v_.day(day_);
  return d ? *d : none;
}

// Only called once month_v_.day(day_) is known to exist.
files::VoucherDay& VoucherBook::editableDay() { return *month_v_.day(day_); }

// The row just after the last voucher is the blank entry row, and asking for it creates the
// voucher. With 3 vouchers, rows 0 to 2 return existing ones, row 3 appends one, and row 4 gives
// nullptr. Callers therefore check their input before calling, or a rejected entry would leave an
// empty voucher behind. The pointer holds only until the day's list next grows or shrinks.
Voucher* VoucherBook::voucherFor(int row) {
  if (!month_v_.day(day_) || row < 0) return nullptr;
  files::VoucherDay& d = editableDay();
  if (row < d.count()) return &d.vouchers[std::size_t(row)];
  if (row != d.count() || d.count() >= files::kMaxVouchersPerDay) return nullptr;
  d.vouchers.emplace_back();
  return &d.vouchers.back();
}

// The reading counterpart of voucherFor(): the blank entry row gives nullptr and nothing is
// created.
const Voucher* VoucherBook::voucherAt(int row) const {
  const files::VoucherDay& d = shownDay();
  return row >= 0 && row < d.count() ? &d.vouchers[std::size_t(row)] : nullptr;
}

// A day that no tax period covers counts as 0 percent, at which a split leaves the whole amount as
// net.
int VoucherBook::rateOn(int year, int month, int day) const {
  return masters::taxRateOn(shared_.options.taxPeriods, year, month, day).value_or(0);
}

int VoucherBook::rate() const { return rateOn(year_, month_, day_); }

// The kind is checked before voucherFor(), so an invalid one cannot create a voucher on the entry
// row.
bool VoucherBook::setIoKind(int row, int ioKind) {
  if (ioKind < 0 || ioKind > files::ToBank) return false;
  Voucher* v = voucherFor(row);
  if (!v) return false;
  v->ioKind = std::int16_t(ioKind);
  // Bank movements carry no consumption tax; the other kinds do.
  const bool exempt = ioKind == files::FromBank || ioKind == files::ToBank;
  // Runs only when the exempt mark really changes, so switching between 支払い and 入金 keeps a tax
  // typed by hand. The kind overrules a mark set by hand: an exempt voucher given the kind 入金
  // becomes taxable again.
  if ((v->taxExempt != 0) != exempt) setVoucherExempt(*v, exempt, rate(), shared_.options.taxRounding);
  edited();
  return true;
}

// Kind and ID are set together because an ID has meaning only within its kind; partyText() reads 2
// as a supplier or as an extra bank account depending on it.
bool VoucherBook::setFromParty(int row, const PartyChoice& party) {
  Voucher* v = voucherFor(row);
  if (!v) return false;
  v->fromKind = party.kind;
  v->fromId = party.id;
  edited();
  return true;
}

bool VoucherBook::setToParty(int row, const PartyChoice& party) {
  Voucher* v = voucherFor(row);
  if (!v) return false;
  v->toKind = party.kind;
  v->toId = party.id;
  edited();
  return true;
}

bool VoucherBook::setAccountTitle(int row, std::int32_t titleId) {
  Voucher* v = voucherFor(row);
  if (!v) return false;
  // A sub-account is chosen under a title, so a different title clears it. Choosing the same title
  // again keeps it.
  if (v->accountId != titleId) v->subAccountId = 0;
  v->accountId = titleId;
  edited();
  return true;
}

bool VoucherBook::setSubAccount(int row, std::int32_t subAccountId) {
  Voucher* v = voucherFor(row);
  if (!v) return false;
  v->subAccountId = subAccountId;
  edited();
  return true;
}

bool VoucherBook::setTaxExempt(int row, bool exempt) {
  Voucher* v = voucherFor(row);
  if (!v) return false;
  setVoucherExempt(*v, exempt, rate(), shared_.options.taxRounding);
  edited();
  return true;
}

// Empty text on the blank entry row is refused, so passing through the cell creates no voucher. On
// an existing voucher it is accepted as an entry.
bool VoucherBook::typeAmount(int row, const QString& text) {
  if (row >= count() && stripCommas(text).isEmpty()) return false;
  Voucher* v = voucherFor(row);
  if (!v) return false;
  setVoucherAmount(*v, typedNumber(text), rate(), shared_.options.taxRounding);
  edited();
  return true;
}

// Changes the tax alone and leaves the amount as it is; the net shown in the grid follows, being
// the amount less this tax.
bool VoucherBook::typeTax(int row, const QString& text) {
  if (row >= count() && stripCommas(text).isEmpty()) return false;
  Voucher* v = voucherFor(row);
  if (!v) return false;
  v->tax = double(wholeYen(typedNumber(text)));
  edited();
  return true;
}

bool VoucherBook::typeMemo(int row, const QString& text) {
  // Emptiness is judged on the text as it will be stored. What strips down to nothing creates no
  // voucher on the entry row, but clears the memo of an existing one.
  const QString memo = stripCommas(text);
  if (row >= count() && memo.isEmpty()) return false;
  Voucher* v = voucherFor(row);
  if (!v) return false;
  v->memo = memo;
  edited();
  return true;
}

// voucherAt() refuses the blank entry row and also proves that the day exists, which editableDay()
// relies on. The vouchers below move up by one, so row numbers held from before no longer fit.
bool VoucherBook::removeVoucher(int row) {
  if (!voucherAt(row)) return false;
  settleShownDay();
  files::VoucherDay& d = editableDay();
  d.vouchers.erase(d.vouchers.begin() + row);
  edited();
  return true;
}

// One rate serves the whole list because all its vouchers are of the same day. It does not call
// edited(), so merely moving between days does not raise the question about saving.
void VoucherBook::settleShownDay() {
  files::VoucherDay* d = month_v_.day(day_);
  if (!d) return;
  const int r = rate();
  for (Voucher& v : d->vouchers) settleVoucherTax(v, r, shared_.options.taxRounding);
}

PartySources VoucherBook::partySources() const { return storePartySources(shared_, store_); }

// The result points into the shared supplier list and must not outlive it. For an unknown store
// only the suppliers are filled in.
PartySources storePartySources(const files::SharedState& shared, int store) {
  PartySources s;
  s.suppliers = &shared.suppliers;
  if (!shared.depts.contains(store)) return s;
  const files::DeptRecord& r = shared.depts.records[std::size_t(store)];
  s.storeId = r.id;
  s.storeName = r.name;
  // The parts are joined with spaces even when they are empty, so a store without a bank still
  // gets a text of two spaces here, not an empty one.
  s.mainAccount = r.bankName + QLatin1Char(' ') + r.branchName + QLatin1Char(' ') + r.accountNumber;
  // Slot i stands for bank party ID i + 2, since ID 1 is the main account; partyText() maps it
  // back the same way.
  for (std::size_t i = 0; i < s.extraAccounts.size() && i < r.extraBankCodes.size(); ++i)
    s.extraAccounts[i] =
        r.extraBankCodes[i] + QLatin1Char(' ') + r.extraBranchCodes[i] + QLatin1Char(' ') + r.extraAccountNumbers[i];
  return s;
}

// The blank entry row has no voucher yet and is offered the parties of a voucher without a kind.
std::vector<PartyChoice> VoucherBook::fromChoices(int row) const {
  const Voucher* v = voucherAt(row);
  return fromParties(v ? v->ioKind : std::int16_t(files::NoIo), partySources());
}

std::vector<PartyChoice> VoucherBook::toChoices(int row) const {
  const Voucher* v = voucherAt(row);
  return toParties(v ? v->ioKind : std::int16_t(files::NoIo), partySources());
}

std::vector<files::SubAccount> VoucherBook::subAccountChoices(int row) const {
  const Voucher* v = voucherAt(row);
  const std::int32_t title = v ? v->accountId : 0;
  std::vector<files::SubAccount> out;
  // Without a title every sub-account is offered. With title 5, those under 5 are offered and also
  // those with parent 0, which fit any title.
  for (const files::SubAccount& s : shared_.subAccounts.subAccounts)
    if (title == 0 || s.parentId == title || s.parentId == 0) out.push_back(s);
  return out;
}

// Adds to the vouchers in memory only; they are written by a later save(). Without a store, or
// without such a day in either month, the outcome stays empty with no message.
VoucherBook::ImportOutcome VoucherBook::importDailyReport() {
  ImportOutcome out;
  if (!hasStore() || !month_v_.day(day_)) return out;
  files::DailyReportMonth report;
  const files::MonthFileLoad load = files::loadDailyReportMonth(shared_.folder, storeName(), year_, month_, report);
  if (load.damaged()) {
    // Entries of a report that cannot be read whole are not taken over.
    out.message = load.damageMessage();
    return out;
  }
  const files::DailyReportDay* reportDay = report.day(day_);
  if (!reportDay) return out;
  settleShownDay();
  // The books:: prefix is needed because the member function of the same name hides the free one
  // that does the matching.
  const ImportResult r = books::importDailyReport(*reportDay, shared_.options.salesRecognition, rate(),
                                                    shared_.options.taxRounding, editableDay());
  out.added = r.added;
  out.notAdded = r.notAdded;
  if (r.notAdded > 0)
    out.message = vouchertexts::dayFull() + QStringLiteral("\n%1件は取り込めませんでした。").arg(r.notAdded);
  // An import that adds nothing leaves the book unchanged, so repeating it does not lead to a
  // question about saving.
  if (r.added > 0) edited();
  return out;
}

VoucherBook::SaveOutcome VoucherBook::save() {
  SaveOutcome out;
  const QString path = hasStore() ? files::voucherPath(shared_.folder, storeName(), year_, month_) : QString();
  // An empty path covers both a missing store and a store name from which no path can be made.
  if (path.isEmpty()) {
    out.message = QStringLiteral("店舗名がフォルダー名として使えないため、伝票を保存できません。");
    return out;
  }
  // Settling the shown day is enough for the whole month, because showDate() settles each day of
  // it as it is left.
  settleShownDay();
  const files::WriteResult w = files::writeVoucherMonth(path, month_v_);
  // The changed mark stays set on failure, so settle() asks again and the vouchers can be saved
  // later.
  if (!w.ok) {
    out.message = QStringLiteral("伝票ファイルに書き込めませんでした。入力した伝票はそのまま残っています。\n%1")
                      .arg(QFileInfo(path).absoluteFilePath());
    return out;
  }
  // What is on disk now is what is in memory.
  load_ = files::MonthFileLoad{};
  // The fresh load state also drops any damage found earlier, as the file has just been replaced
  // by the vouchers in memory.
  load_.path = path;
  load_.source = files::MonthFileLoad::Source::FirstName;
  changed_ = false;
  out.ok = true;
  return out;
}

// True means the caller may go on and give up the month; false means it must stay where it is.
// closing only alters what a failed save leads to.
bool VoucherBook::settle(ui::Dialogs& dialogs, bool closing) {
  if (!changed_) return true;
  using D = ui::Dialogs;
  const D::Answer a = dialogs.message(vouchertexts::kSaveQuestion, vouchertexts::kSaveTitle, D::Buttons::YesNoCancel,
                                      D::Icon::Question, 0);
  if (a == D::Answer::Cancel) return false;
  // Only the mark is cleared. The edited vouchers remain in memory until the caller reloads or
  // closes.
  if (a == D::Answer::No) {
    changed_ = false;
    return true;
  }
  // The 備考 go into the month file as CP932: a character it lacks is named,
  // and いいえ goes back to the vouchers as they stand.
  QStringList memos;
  // The memos of all days are gathered, not just the shown day's, because save() writes the whole
  // month.
  for (const files::VoucherDay& d : month_v_.days)
    for (const Voucher& v : d.vouchers) memos << v.memo;
  if (!ui::mayStoreUnheldCharacters(dialogs, memos)) return false;
  // Memory holds only what could be read of a damaged file, and saving replaces that file, so this
  // takes a second consent; any answer but Yes stops before writing.
  if (load_.damaged() &&
      dialogs.message(QStringLiteral("次のファイルは壊れているため読めませんでした。保存すると、このファイルを今の伝票で"
                                     "置き換えます。よろしいですか？\n%1")
                          .arg(pathLines({load_.damagedPath})),
                      vouchertexts::kSaveTitle, D::Buttons::YesNo, D::Icon::Warning, 1) != D::Answer::Yes)
    return false;
  const SaveOutcome s = save();
  if (s.ok) return true;
  if (!closing) {
    dialogs.message(s.message, {}, D::Buttons::Ok, D::Icon::Critical);
    return false;
  }
  // When closing, the user may still leave without saving, or a folder that cannot be written to
  // would keep the window open for good.
  if (!ui::closeWithoutSaving(dialogs, s.message)) return false;
  changed_ = false;
  return true;
}

TotalsPeriod VoucherBook::period() const { return totalsPeriod(year_, month_, day_, closingDays_.purchaseClosingDay); }

// Worked out afresh from memory on each call, so unsaved edits count. The month before is needed
// when the period crosses the month's start: closing on the 20th and showing June 10 takes in May
// 21 to 31.
VoucherTotals VoucherBook::totals() const { return voucherTotals(period(), month_v_, previous_, shared_.options); }

QString VoucherBook::caption() const {
  return QStringLiteral("仕入仕訳票(") + storeName() + QStringLiteral(")  ") + num(year_) + QStringLiteral("年") +
         num(month_) + QStringLiteral("月") + num(day_) + QStringLiteral("日");
}

QString VoucherBook::taxHeader() const { return QStringLiteral("消費税(") + num(rate()) + QStringLiteral("%)"); }

QString VoucherBook::partyText(std::int16_t kind, std::int32_t id, bool toParty) const {
  switch (kind) {
    case files::SupplierParty:
      // その他 is used only on the receiving side; on the paying side the same ID is looked up in the
      // supplier list like any other.
      if (toParty && id == files::kOtherSupplierId) return QStringLiteral("その他");
      for (const files::Supplier& s : shared_.suppliers.suppliers)
        if (s.id == id) return s.name;
      return {};
    case files::StoreParty: return id == files::kStoreId ? storeName() : QStringLiteral("本部");
    case files::BankParty: {
      if (!shared_.depts.contains(store_)) return {};
      const files::DeptRecord& r = shared_.depts.records[std::size_t(store_)];
      const QChar sp(QLatin1Char(' '));
      if (id == 1) return r.bankName + sp + r.branchName + sp + accountTypeWord(r.accountType) + sp + r.accountNumber;
      if (id >= 2 && id <= 4) {
        // IDs 2 to 4 become positions 0 to 2, so ID 3 reads the second extra account. The range
        // check above keeps the index inside the arrays.
        const std::size_t i = std::size_t(id - 2);
        return r.extraBankCodes[i] + sp + r.extraBranchCodes[i] + sp + accountTypeWord(r.extraAccountTypes[i]) + sp +
               r.extraAccountNumbers[i];
      }
      return {};
    }
    default: return {};
  }
}

void VoucherBook::fillVoucherGrid(ui::GridModel& g) const {
  ui::GridModel::Batch batch(g);
  const auto& columns = voucherGridColumns();
  g.setColumnCount(kVoucherColumns);
  g.setRowCount(1);
  g.clear();
  g.setFixedRows(1);
  g.setFixedColumns(1);
  for (int c = 0; c < kVoucherColumns; ++c) {
    g.setColumnWidthTwips(c, columns[std::size_t(c)].twips);
    g.setText(0, c, c == ColTax ? taxHeader() : QString::fromUtf16(columns[std::size_t(c)].header));
    if (c == ColExempt) g.setPointSize(0, c, 6);
    else if (c > ColExempt) g.setPointSize(0, c, 8);
  }
  for (int c : {ColAmount, ColTax, ColNet}) g.setColumnAlignment(c, ui::GridAlign::Right);
  const int r = rate();
  const std::int16_t rounding = shared_.options.taxRounding;
  const files::VoucherDay& d = shownDay();
  // Runs one step past the last voucher to add the blank entry row. Row 0 is the header, so
  // voucher i sits in grid row i + 1: two vouchers fill rows 1 and 2, and row 3 is blank.
  for (int i = 0; i <= d.count(); ++i) {
    const int row = g.appendRow();
    g.setText(row, ColNumber, QString::number(i + 1));
    g.setBackColor(row, ColExempt, kExemptBack);
    if (i == d.count()) break;  // the blank entry row
    const Voucher& v = d.vouchers[std::size_t(i)];
    const std::int64_t amount = wholeYen(v.amount);
    const std::int64_t tax = voucherTax(v, r, rounding);
    g.setText(row, ColExempt, v.taxExempt == 1 ? QStringLiteral("◎") : QString());
    g.setText(row, ColIoKind, ioKindText(v.ioKind));
    g.setText(row, ColFrom, partyText(v.fromKind, v.fromId, false));
    g.setText(row, ColAmount, plainAmountText(amount));
    g.setText(row, ColTax, plainAmountText(tax));
    // Taken from the two figures beside it, so the three cells agree even when the tax was typed.
    // An amount of 1000 with a tax of 91 shows 909.
    g.setText(row, ColNet, plainAmountText(amount - tax));
    g.setText(row, ColTo, partyText(v.toKind, v.toId, true));
    // ID 0 means no title; an ID missing from the list leaves the cell blank.
    for (const files::AccountTitle& t : shared_.accountTitles.titles)
      if (v.accountId != 0 && t.id == v.accountId) {
        g.setText(row, ColTitle, t.name);
        break;
      }
    for (const files::SubAccount& s : shared_.subAccounts.subAccounts)
      if (v.subAccountId != 0 && s.id == v.subAccountId) {
        g.setText(row, ColSubAccount, s.name);
        break;
      }
    g.setText(row, ColMemo, v.memo);
  }
}

namespace {

// Cuts the grid back to its header row, so addTotalsRow() can append to it and refilling does not
// pile up old rows.
void layoutTotalsGrid(ui::GridModel& g, const QString& a, const QString& b, const QString& c) {
  g.setColumnCount(3);
  g.setRowCount(1);
  g.clear();
  g.setFixedRows(1);
  g.setFixedColumns(0);
  const int widths[] = {2000, 1500, 1500};
  for (int i = 0; i < 3; ++i) g.setColumnWidthTwips(i, widths[i]);
  g.setColumnAlignment(1, ui::GridAlign::Right);
  g.setColumnAlignment(2, ui::GridAlign::Right);
  g.setText(0, 0, a);
  g.setText(0, 1, b);
  g.setText(0, 2, c);
}

void addTotalsRow(ui::GridModel& g, const QString& name, const AmountPair& p) {
  const int row = g.appendRow();
  g.setText(row, 0, name);
  g.setText(row, 1, yenText(qint64(p.amount)));
  g.setText(row, 2, yenText(qint64(p.net)));
}

}  // namespace

void VoucherBook::fillTotalsGrids(ui::GridModel& g2, ui::GridModel& g3, ui::GridModel& g4, ui::GridModel& g5) const {
  // Computed once for all four grids, so they show the same state of the vouchers. Each block
  // below ends its grid's batch before the next one starts.
  const VoucherTotals t = totals();
  const QString out = QStringLiteral("出金額(税込み)"), outNet = QStringLiteral("税抜き出金額");
  {
    ui::GridModel::Batch batch(g2);
    layoutTotalsGrid(g2, QStringLiteral("仕入先"), out, outNet);
    for (const TotalsRow& r : supplierRows(t, shared_.suppliers)) addTotalsRow(g2, r.name, r.sums);
  }
  {
    ui::GridModel::Batch batch(g3);
    layoutTotalsGrid(g3, QStringLiteral("出金元"), out, outNet);
    addTotalsRow(g3, storeName(), t.store);
  }
  {
    ui::GridModel::Batch batch(g4);
    layoutTotalsGrid(g4, QStringLiteral("勘定科目名"), out, outNet);
    for (const TotalsRow& r : titleRows(t, shared_.accountTitles)) addTotalsRow(g4, r.name, r.sums);
  }
  {
    ui::GridModel::Batch batch(g5);
    layoutTotalsGrid(g5, QStringLiteral("店舗名"), QStringLiteral("入金額(税込み)"), QStringLiteral("税抜き入金額"));
    addTotalsRow(g5, storeName(), t.customerDeposits);
  }
}

QString VoucherBook::dayTotalText() const { return yenText(qint64(totals().dayTotal)); }

}  // namespace kotori::books
