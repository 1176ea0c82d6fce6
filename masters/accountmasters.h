#pragma once
// The accounting masters as the list editor edits them, without their
// windows: the suppliers (仕入先一覧), the account titles (勘定科目登録), the
// sub-accounts of a title (補助科目一覧) and a store's own bank accounts
// (銀行登録). Each host holds its list, hands out new IDs, reads its file back
// and writes it with ttid.dat.
//
// A file found damaged is named in a message and never replaced by itself:
// the list keeps what memory holds, and only a save the user confirms
// writes over the file. Missing account titles are made from the defaults
// (with the title counter raised by 20); a damaged tekiyou.dat is not.
#include "files/bankaccounts.h"
#include "files/sharedstate.h"
#include "masters/damagedfile.h"
#include "ui/listinsert.h"
#include "ui/dialogs.h"
#include "ui/listeditor.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace kotori::masters {

namespace accounttexts {
inline const QString kSupplierCaption = QStringLiteral("仕入先一覧");
inline const QString kSupplierWord = QStringLiteral("仕入先");
inline const QString kSupplierInstruction = QStringLiteral(
    "新規で仕入先を登録する場合は仕入先名を下のテキストボックスに記入して挿入ボタンをクリックしてください。");
inline const QString kSupplierDeleteWarning =
    QStringLiteral("削除するとその仕入先に入力したデータもすべて削除されます。本当に削除しますか？");
inline const QString kSupplierRenameWarning = QStringLiteral("異なる仕入先にする場合は「削除」「挿入」を行ってください。");
inline const QString kSupplierListName = QStringLiteral("仕入先名簿");
inline const QString kSupplierRenameCaption = QStringLiteral("仕入先名変更");

inline const QString kTitleCaption = QStringLiteral("勘定科目登録");
inline const QString kTitleInstruction = QStringLiteral(
    "新規で勘定科目を登録する場合は勘定科目名を下のテキストボックスに記入して挿入ボタンをクリックしてください。");
inline const QString kTitleListName = QStringLiteral("勘定科目");
inline const QString kTitleRenameCaption = QStringLiteral("勘定科目名変更");

inline const QString kSubCaption = QStringLiteral("補助科目一覧");
inline const QString kSubInstruction =
    QStringLiteral("勘定科目を選んでから下の登録欄でそれぞれの勘定科目に対する補助科目を登録してください。");
inline const QString kSubDeleteWarning =
    QStringLiteral("削除するとこれまでに入力したデータもすべて削除されます。本当に削除しますか？");
inline const QString kSubListName = QStringLiteral("補助科目名");
inline const QString kSubRenameCaption = QStringLiteral("補助科目名変更");
inline const QString kNoTitleChosen = QStringLiteral("勘定科目が選択されていません。上の一覧から勘定科目を選んでください。");

inline const QString kBankCaption = QStringLiteral("銀行登録");
inline const QString kBankInstruction = QStringLiteral(
    "新規で銀行を登録する場合は銀行名を下のテキストボックスに記入して挿入ボタンをクリックしてください。");
inline const QString kBankListName = QStringLiteral("銀行口座");
inline const QString kBankRenameCaption = QStringLiteral("銀行名変更");

inline const QString kIdsExhausted =
    QStringLiteral("IDが上限に達したため、これ以上登録できません。カスタマイズをお問い合わせください");
}  // namespace accounttexts

// The account titles other windows use by ID.
inline constexpr std::int32_t kSalesTitleId = 2;       // 売上
inline constexpr std::int32_t kReceivableTitleId = 4;  // 売掛金: credit customers, twinned under 売上

// What the four hosts share: the shared state, the message of a damaged
// file and the save of a list file followed by ttid.dat.
class AccountListHost : public ui::ListEditorHost {
 public:
  AccountListHost(files::SharedState& shared, ui::Dialogs& dialogs) : shared_(shared), dialogs_(dialogs) {}
  files::SharedState& shared() const { return shared_; }
  const DamagedFile& damaged() const { return damaged_; }

 protected:
  // Writes the list file at path (asking first when it was found damaged),
  // then ttid.dat. False after a message when either failed.
  bool saveWith(const QString& path, const std::function<files::WriteResult()>& write);
  bool saveIdCounters();

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  DamagedFile damaged_;
};

// 仕入先一覧: the shared supplier list (siire.dat).
class SupplierListHost : public AccountListHost {
 public:
  using AccountListHost::AccountListHost;
  files::SupplierList& list() const { return shared_.suppliers; }
  files::Supplier& supplier(int index) const { return shared_.suppliers.suppliers[std::size_t(index)]; }

  // modosi: reads siire.dat into the shared list; a missing file is passed
  // over, a damaged one named (the list keeps what it holds or could read).
  void reload() override;

  int count() const override { return int(list().suppliers.size()); }
  QString nameAt(int index) const override;
  ui::InsertOutcome insertEntry(const QString& name, int selected) override;
  void removeEntry(int index) override;
  void moveEntry(int from, int to) override;
  Renamed renameEntry(int index, const QString& newName) override;
  bool save() override;
};

// A new supplier: cash purchase, closing day 31, paid one month later,
// class 酒類, for all stores.
files::Supplier newSupplier(const QString& name, std::int32_t id);

// The supplier's day boxes (日締め, 月後): what a typed text stores and what
// the box shows afterwards.
struct DayBoxValue {
  std::int16_t value = 0;  // the number at the start of the text, rounded half to even, held to 0..31
  QString boxText;         // the text the box keeps ("0" or "31" when it was below or above)
  int spinner = 31;        // the spinner's position (1..31; a 0 puts it at 31)
};
DayBoxValue dayBoxValue(const QString& typed);
// The spinners count from 1 to 31 round: up from 31 gives 1, down from 1 gives 31.
int dayBoxStep(int value, int delta);

// 勘定科目登録: the shared account titles (tekiyou.dat).
class AccountTitleListHost : public AccountListHost {
 public:
  using AccountListHost::AccountListHost;
  files::AccountTitleList& list() const { return shared_.accountTitles; }

  // modosi: reads tekiyou.dat; a missing file becomes the sixteen default
  // titles, written with the title counter raised by 20; a damaged one is
  // named and kept, and the list keeps what memory holds.
  void reload() override;

  int count() const override { return int(list().titles.size()); }
  QString nameAt(int index) const override;
  ui::InsertOutcome insertEntry(const QString& name, int selected) override;
  void removeEntry(int index) override;
  void moveEntry(int from, int to) override;
  Renamed renameEntry(int index, const QString& newName) override;
  bool save() override;
};

// 補助科目一覧: the sub-accounts of one chosen title, out of the one shared
// list (ty.dat). The host's entries are the rows shown: those of the chosen
// title in the order of the whole list.
class SubAccountListHost : public AccountListHost {
 public:
  using AccountListHost::AccountListHost;
  files::SubAccountList& list() const { return shared_.subAccounts; }

  // The title whose sub-accounts are shown, by its place in the title list;
  // -1 for none (then no row is shown).
  void chooseTitle(int titleIndex);
  int chosenTitle() const { return title_; }
  std::int32_t chosenTitleId() const;
  // The title chosen at opening: the first, or in credit-customer mode the
  // first with ID 4 (none when there is none).
  int openingTitle(bool creditCustomers) const;
  // Where row `row` stands in the whole list.
  int wholeIndex(int row) const { return rows_[std::size_t(row)]; }

  // Reads ty.dat back (after the answer not to save); a failure is passed
  // over and the list keeps what it holds, a damaged file is named.
  void reload() override;

  int count() const override { return int(rows_.size()); }
  QString nameAt(int row) const override;
  // Appended at the end of the whole list whatever the selection; under
  // 売掛金 with its twin under 売上 (same name, same ID).
  ui::InsertOutcome insertEntry(const QString& name, int selected) override;
  // Removes the row's sub-account, then the first entry of the whole list
  // with the same ID (its twin).
  void removeEntry(int row) override;
  void moveEntry(int from, int to) override { moveEntryBy(from, to, false); }
  // A step swaps the two sub-accounts' places in the whole list; the top and
  // the bottom are those of the whole list. Other titles' entries keep
  // their places.
  void moveEntryBy(int from, int to, bool step) override;
  Renamed renameEntry(int row, const QString& newName) override;
  bool save() override;

 private:
  void rebuildRows();

  int title_ = -1;
  std::vector<int> rows_;
};

// 銀行登録: the bank accounts of the current department (its kouza.dat).
class BankAccountListHost : public AccountListHost {
 public:
  using AccountListHost::AccountListHost;
  const files::BankAccountList& list() const { return list_; }
  // The department whose file is held; empty when there is none to use.
  const QString& dept() const { return dept_; }

  // modosi: reads the current department's kouza.dat. A missing file (or no
  // usable department) gives an empty list silently; a damaged file (a
  // count above 301 included) an empty list after a message naming it.
  void reload() override;

  int count() const override { return int(list_.accounts.size()); }
  QString nameAt(int index) const override;
  // The new ID is one above the counter (and above every ID of the list).
  ui::InsertOutcome insertEntry(const QString& name, int selected) override;
  void removeEntry(int index) override;
  void moveEntry(int from, int to) override;
  Renamed renameEntry(int index, const QString& newName) override;
  bool save() override;

 private:
  files::BankAccountList list_;
  QString dept_;
};

// The list editor's options of the four windows.
ui::ListEditor::Options supplierEditorOptions();
ui::ListEditor::Options accountTitleEditorOptions();
ui::ListEditor::Options subAccountEditorOptions();
ui::ListEditor::Options bankAccountEditorOptions();

}  // namespace kotori::masters
