#pragma once
// The bank master 銀行マスター and the branch master (its branch form): a
// cursor over the banks of the bank database, or over the branches of one
// chosen bank, with the buttons the windows show.
//
// The list is loaded from the database when the master opens (the branch
// form: whenever the chosen bank changes), in code order, and keeps the
// order of the last sort. One row is shown; what is typed into the three boxes
// changes the shown row and stays pending until the row is left, stored or
// cancelled. Every store goes to the database at once (there is no save
// step), refused when the code is not one to four (bank) or three (branch)
// digits, when another row has the code, or when another row has the kanji
// name (the transfer run finds banks and branches by these names); a refused
// change is undone and its message shown. A kanji name is copied into the
// shop's CP932 files with a department's or an employee's bank: one holding
// a character CP932 lacks is named before it is stored, and いいえ (the
// default) keeps the change pending and shown, the step that would have
// stored it (a move, 登録, a sort, a search, another bank, the close) not
// taken.
//
//   BankMaster m(BankMaster::Kind::Banks, db, dialogs);
//   m.open();                 // shows the first bank
//   m.add();                  // proposes the highest code plus one
//   m.typeName(u"ことり銀行"_s); m.store();
//
// Nothing here needs a window; the windows show shown() and enabled() after
// every call.
#include "masters/bankdb.h"
#include "ui/dialogs.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kotori::masters {

namespace bankmasterTexts {
inline const QString kBankCaption = QStringLiteral("銀行マスター");
// The bank database keeps every character as typed; the employee and
// department files that take the name when the bank or branch is chosen
// cannot, and the transfer run finds banks and branches by those names.
inline const QString kUnheldInOtherFiles = QStringLiteral(
    "次の文字は銀行データベースには入力どおりに保存されますが、従業員や部署のファイルには保存できません。\n%1\n"
    "この名前を従業員や部署で選ぶと、そのファイルでは「?」になり、振込みのときにこの名前の銀行・支店が見つかりません。\n"
    "このまま保存しますか？\n（「いいえ」で入力に戻り、書き直すことができます）");
inline const QString kDuplicateBankCode = QStringLiteral("銀行コードが重複していたのでデータは更新されません");
inline const QString kDuplicateBranchCode = QStringLiteral("支店コードが重複していたのでデータは更新されません");
inline const QString kDuplicateBankName = QStringLiteral("漢字金融機関名が他の銀行と重複していたのでデータは更新されません");
inline const QString kDuplicateBranchName = QStringLiteral("漢字支店名がこの銀行の他の支店と重複していたのでデータは更新されません");
inline const QString kBadBankCode = QStringLiteral("金融機関コードは4桁以内の数字で入力してください。データは更新されません");
inline const QString kBadBranchCode = QStringLiteral("支店コードは3桁以内の数字で入力してください。データは更新されません");
inline const QString kDatabaseFailure = QStringLiteral("銀行データベースに書き込めませんでした。データは更新されません");
inline const QString kCannotOpen = QStringLiteral("銀行データベースを開けません。");
inline const QString kDeleteQuestion = QStringLiteral("表示中の銀行を削除します。よろしいですか");
inline const QString kDeleteTitle = QStringLiteral("銀行削除");
inline const QString kSearchTitle = QStringLiteral("銀行検索");
inline const QString kBankCodePrompt = QStringLiteral("銀行番号を入力してください");
inline const QString kBankNamePrompt = QStringLiteral("銀行名を入力してください");
inline const QString kBranchCodePrompt = QStringLiteral("支店番号を入力してください");
inline const QString kBranchNamePrompt = QStringLiteral("支店名を入力してください");
inline const QString kNotFound = QStringLiteral("該当する銀行が見つかりません。");
inline const QString kChooseBank = QStringLiteral("銀行を選択してください");
}  // namespace bankmasterTexts

// One bank or branch as the master's boxes show it.
struct MasterRow {
  QString code;      // 金融機関コード or 支店コード, as stored ("0005", "001") or as typed
  QString name;      // 漢字金融機関名 / 漢字支店名
  QString kana;      // カナ金融機関名 / カナ支店名
  QString bankCode;  // the branch form: the bank the branch belongs to
  bool operator==(const MasterRow&) const = default;
};

class BankMaster {
 public:
  enum class Kind { Banks, Branches };
  enum class State {
    NoList,    // the branch form before a bank is chosen
    Browsing,  // rows to browse
    Empty,     // the list has no rows
    Adding,    // a new row is being entered
  };
  // Which controls are on.
  struct Enabled {
    bool moves = false;   // << < > >>
    bool add = false;     // 新しい銀行 / 新しい支店
    bool store = false;   // 銀行登録 / 支店登録
    bool cancel = false;  // 取消
    bool remove = false;  // 銀行削除 / 支店削除
    bool menus = false;   // 銀行検索 / 支店検索, 並べ替え
    bool operator==(const Enabled&) const = default;
  };

  BankMaster(Kind kind, BankDatabase& db, ui::Dialogs& dialogs);

  // The system beep before the delete question and a search that finds
  // nothing; none by default.
  void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

  Kind kind() const { return kind_; }
  // Loads the banks and shows the first (Banks); the branch form waits for
  // its bank. A database that cannot be opened says so and leaves an empty
  // list.
  void open();

  // ---- the branch form: the bank-code box above the branches. Every
  // change of its text stores the pending change of the shown branch, then
  // lists the branches of the bank whose code is the text's leading number
  // (0 without one), even when no bank has that code.
  // False when the pending change was kept (いいえ to the name question):
  // the branches of the bank before stay listed.
  bool chooseBank(const QString& bankCodeText);
  // The bank whose branches are listed ("0005"); empty before the first.
  const QString& bankCode() const { return bankCode_; }

  State state() const;
  Enabled enabled() const;
  int count() const { return static_cast<int>(rows_.size()); }
  // The shown row's index in the list; -1 for none (and while adding).
  int position() const { return adding_ ? -1 : pos_; }
  // What the boxes show: the current row with what was typed, the new row
  // while adding, empty rows when there is nothing to show.
  MasterRow shown() const;
  bool pending() const { return pending_.has_value(); }
  // The list in its current order, as stored.
  const std::vector<MasterRow>& rows() const { return rows_; }

  // Typing into the boxes (the branch's own bank-code box cannot be typed).
  void typeCode(const QString& text);
  void typeName(const QString& text);
  void typeKana(const QString& text);

  // << < > >>: each stores the pending change of the row left first.
  void first();
  void previous();
  void next();
  void last();

  // 新しい銀行: sorts the list by code, proposes the last code plus one
  // (1 for an empty list) and empties the names; the branch form also gives
  // the new branch the chosen bank, which must be one of the bank table.
  void add();
  // 銀行登録: stores the pending change; true when it was stored.
  bool store();
  // 取消: undoes the pending change (a new row is dropped).
  void cancel();
  // 銀行削除: after the question, deletes the shown row and shows the one
  // before it (the new first row when it was the first).
  void remove();

  // 銀行検索: asks for a code or the beginning of a kanji name and shows the
  // first row of the list, in its current order, that has it; back where it
  // was when nothing is found. The name is matched as typed, letter for
  // letter.
  void findCode();
  void findName();

  // 並べ替え: コード順 and 名前順 (by the kana name), ascending; then shows
  // the first row.
  void sortByCode();
  void sortByKana();

  // Closing the window: stores the pending change; a refusal is shown and
  // the change dropped. False when the change was kept to be typed again.
  bool close();

 private:
  QString refusalText(BankDatabase::Store s) const;
  // Stores the pending change (the new row while adding); false when it was
  // refused, with the change undone and the message shown. True when there
  // was nothing to store.
  bool storePending();
  // The question about a pending name the files cannot hold; true when
  // there is none, or after はい.
  bool mayStorePending();
  void showAt(int index);
  void moveBy(int delta);
  void sortBy(bool byCode);
  void find(bool byCode);
  void reload();
  MasterRow& editRow();

  Kind kind_;
  BankDatabase& db_;
  ui::Dialogs& dialogs_;
  std::function<void()> beep_;
  bool listed_ = false;  // the branch form: a bank has been chosen
  QString bankCode_;
  std::vector<MasterRow> rows_;
  int pos_ = -1;
  bool adding_ = false;
  int posBeforeAdd_ = -1;
  std::optional<MasterRow> pending_;  // the shown row as typed
};

}  // namespace kotori::masters
