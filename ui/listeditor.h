#pragma once
// The list editor: the pattern every window that edits a named list follows
// (departments, employment forms, work kinds, menu classes and items, the
// accounting masters). A list box of names, a name box with 挿入, and 削除,
// 変更 and four move buttons; the entry clicked in the list shows its details
// beside it.
//
// ListEditor holds the pattern's state and runs its steps (insert before the
// selection, delete after its questions, rename through the rename dialog
// with the duplicate test, the four moves, the save question); the list
// itself and what an entry holds beyond its name stay with the window, which
// hands them over as a ListEditorHost and a few view callbacks. Nothing here
// needs a window, so the whole pattern can be run by a test.
//
// Two forms:
//   Plain (employment forms, work kinds): one delete question, renaming
//     without a warning, the single save question "データを保存しますか".
//   Guarded (departments, menus, accounting masters): a warning before the
//     delete question, a warning before renaming, and a save question that
//     names the list, followed after No by a second question.
#include "ui/listinsert.h"
#include "ui/closeunsaved.h"
#include "ui/dialogs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace kotori::ui {

// The list a ListEditor works on, and what its window adds to the common
// steps.
class ListEditorHost {
 public:
  virtual ~ListEditorHost() = default;

  virtual int count() const = 0;
  virtual QString nameAt(int index) const = 0;

  // A new entry named name before entry `selected` (at the end when
  // selected is -1): the window's capacity test, the duplicate test, its
  // default details and a new ID. Refusals come back with their message.
  virtual ui::InsertOutcome insertEntry(const QString& name, int selected) = 0;
  // Removes the entry; the entries after it move one place up.
  virtual void removeEntry(int index) = 0;
  // Takes the entry out and puts it back at position `to`, the entries in
  // between moving one place.
  virtual void moveEntry(int from, int to) = 0;
  // The same, told whether it is a step to the neighbour (∧ ∨) or a move to
  // the top or the bottom (≫ ≪). A host that shows only part of a longer
  // list moves differently in the two cases; the others need not care.
  virtual void moveEntryBy(int from, int to, bool step) {
    (void)step;
    moveEntry(from, to);
  }

  // Gives entry index the new name (the duplicate test is done). A window
  // may refuse with a message (the department list: a name that cannot be a
  // folder name, a folder that cannot be moved); then nothing changes.
  struct Renamed {
    bool ok = true;
    QString message;
  };
  virtual Renamed renameEntry(int index, const QString& newName) = 0;

  // Writes the list's file (and whatever goes with it). False when a write
  // failed; the host has told the user (a failed write through
  // tellUnwritable), and the window counts as changed.
  virtual bool save() = 0;
  // The typed texts save() writes, for the question about characters the
  // files cannot hold: every text of every entry, the names and each detail
  // a window types into them (a host whose entries keep more than a name
  // lists those texts too).
  virtual QStringList typedTexts() const {
    QStringList texts;
    for (int i = 0; i < count(); ++i) texts << nameAt(i);
    return texts;
  }
  // Guarded form: the answer "discard" reads the list back from its file.
  virtual void reload() {}

 protected:
  // A file the save could not write, message naming it. Told at once; while
  // the editor's window closes it is kept for the question whether to close
  // without saving.
  void tellUnwritable(Dialogs& dialogs, const QString& message) { closingFailures_.tell(dialogs, message); }

 private:
  friend class ListEditor;
  ClosingFailures closingFailures_;
};

// Moves an element of a vector the way the list editor moves an entry.
template <class T>
void moveWithin(std::vector<T>& v, int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= int(v.size()) || to >= int(v.size())) return;
  T e = std::move(v[std::size_t(from)]);
  v.erase(v.begin() + from);
  v.insert(v.begin() + to, std::move(e));
}

class ListEditor {
 public:
  enum class Form { Plain, Guarded };
  enum class Move { Up, Down, Top, Bottom };  // ∧ ∨ ≫ ≪

  struct Options {
    Form form = Form::Plain;
    // The word for an entry in the message of a detail edit without a
    // selection: 従業形態, 勤務, 部署, メニュー.
    QString word;
    // Guarded form: the warning shown before "本当に削除しますか？"; empty:
    // only that question is asked.
    QString deleteWarning;
    // Guarded form: the second line of the rename warning, e.g.
    // "異なる項目にする場合は「削除」「挿入」を行ってください。".
    QString renameWarning;
    // Guarded form: the warning before the rename dialog; false: the dialog
    // opens at once.
    bool warnBeforeRename = true;
    // 変更 saves the list right after renaming (the supplier and sub-account
    // lists); a save that went through leaves the list unchanged.
    bool saveAfterRename = false;
    // Guarded form: the list's name in the save question "…に変更があります。保存しますか？".
    QString listName;
    // The department list: after every rebuild of the list its first entry
    // is selected and shown (so 削除, 変更 and the moves stay usable), and
    // 変更 first offers to save and saves right after renaming.
    bool departmentStyle = false;
    // After 挿入 the new entry is selected as well as shown (a window whose
    // heading names the shown entry: its details take typing at once, and
    // the next insert goes before it). Otherwise nothing is selected, so the
    // next insert appends.
    bool selectInserted = false;
  };

  // What the window does for the editor.
  struct View {
    std::function<void(int shown)> store;  // the detail controls into entry `shown`
    std::function<void(int shown)> show;   // entry `shown` into the detail controls; -1 or past the end: empty
    std::function<void()> refill;          // rebuild the list box from the host, then select selected()
    // The rename dialog for entry index: the name it hands back (the
    // current name when it was cancelled or left empty).
    std::function<QString(int index)> renameDialog;
  };

  ListEditor(Options options, ListEditorHost& host, Dialogs& dialogs);

  void setView(View view) { view_ = std::move(view); }
  void setSelectInserted(bool on) { options_.selectInserted = on; }
  const Options& options() const { return options_; }

  // State.
  bool changed() const { return changed_; }
  int selected() const { return selected_; }   // SelectedIndex; -1: none
  int shown() const { return shown_; }         // ShownIndex; -1: none (empty list)
  bool filling() const { return filling_ > 0; }
  bool saveCancelled() const { return saveCancelled_; }
  // 削除, 変更 and the four move buttons.
  bool rowButtonsEnabled() const { return rowButtons_; }
  // 挿入 follows the name box alone.
  static bool insertEnabled(const QString& nameBox) { return !nameBox.isEmpty(); }

  void markChanged() { changed_ = true; }
  // The window saved outside the save question (the 保存 button).
  void clearChanged() { changed_ = false; }

  // The window sets its own controls: change handlers store nothing.
  class Filling {
   public:
    explicit Filling(ListEditor& e) : e_(e) { ++e_.filling_; }
    ~Filling() { --e_.filling_; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

   private:
    ListEditor& e_;
  };

  // The host has read its list (opening, or another department): nothing
  // changed, and the first entry selected and shown. At opening the row
  // buttons stay disabled until an entry is clicked.
  void loaded(bool opening);

  // The host shows its list afresh with nothing selected, so the next
  // insert appends: the accounting masters at opening (fresh: the changed
  // mark is cleared) and the sub-account master's title choice (the mark
  // stays as it was).
  void listedUnselected(bool fresh);

  // A department choice (per-department lists): keeps the details on screen
  // (unless filling), asks the save question and, unless it was cancelled,
  // runs loadOther (which reads the other list into the host) and loaded().
  // False when the question was cancelled: the choice goes back.
  bool switchList(const std::function<void()>& loadOther);

  // preHozon: the detail controls into the entry they show.
  void storeShown();
  // The window's 保存 button: the details stored, the list written after
  // the question about characters the files cannot hold (いいえ: nothing is
  // written, false). A save that went through clears the changed mark.
  bool save();

  // A click on entry index of the list box.
  void click(int index);
  // The user cleared the list box's selection (a Ctrl+click on the selected
  // entry): what the details show is kept, nothing is selected, and detail
  // edits and the row buttons wait for a new click. The department list
  // always has its shown department selected: false, and the window selects
  // it again.
  bool selectionCleared();

  // 挿入 with the text of the name box. True when the entry went in (the
  // window then empties the name box).
  bool insert(const QString& name);
  // 削除 of the selected entry.
  bool remove();
  // 変更 of the selected entry.
  bool rename();
  // ∧ ∨ ≫ ≪ on the selected entry. True when the entry moved; the list
  // counts as changed even when it could not move.
  bool move(Move m);

  // A detail control changed. Under filling: false, nothing to store. With no
  // entry to store into: the message that none is selected, false. Else the
  // list is changed, true.
  bool detailEdited();
  // The message of a detail edit without a selection.
  QString noSelectionMessage() const;

  // The save question before the window closes or its department changes.
  // True to go on (saved, or discarded), false to stay.
  bool askSave();
  // The save question as the window closes: after a save that failed it
  // offers to close without saving. True to close.
  bool askClose();

 private:
  // selectShown: the entry shown afterwards is also selected.
  void commonEnd(bool selectShown = false);
  void showShown();
  bool storeAllowed() const;
  // Every write of the list: the host's texts that the files cannot hold
  // are asked about first.
  bool saveHost();

  Options options_;
  ListEditorHost& host_;
  Dialogs& dialogs_;
  View view_;

  bool changed_ = false;
  int selected_ = -1;
  int shown_ = -1;
  int filling_ = 0;
  bool saveCancelled_ = false;
  bool rowButtons_ = false;
};

// The texts of the pattern.
namespace listtexts {
inline const QString kDeleteQuestion = QStringLiteral("本当に削除しますか？");
inline const QString kDeleteTitle = QStringLiteral("削除");
inline const QString kDeleteAgainTitle = QStringLiteral("再確認");
inline const QString kRenameFirstLine = QStringLiteral("名前を変更しても過去のデータはそのまま維持されます");
inline const QString kRenameTitle = QStringLiteral("変更確認");
inline const QString kSaveBeforeRename = QStringLiteral("これまでの変更を保存します。よろしいですか？");
inline const QString kPlainSave = QStringLiteral("データを保存しますか");
inline const QString kPlainSaveTitle = QStringLiteral("確認");
inline const QString kGuardedSaveSuffix = QStringLiteral("に変更があります。保存しますか？");
inline const QString kGuardedSaveTitle = QStringLiteral("保存確認");
inline const QString kReallyDiscard = QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください");
inline const QString kReallyDiscardTitle = QStringLiteral("保存再確認");

// Captions and tooltips of the common controls.
inline const QString kInsert = QStringLiteral("挿入");
inline const QString kDelete = QStringLiteral("削除");
inline const QString kRename = QStringLiteral("変更");
inline const QString kSave = QStringLiteral("保存");
inline const QString kBack = QStringLiteral("戻る");
inline const QString kNameBoxTip = QStringLiteral("ここに名前を入れてください");
inline const QString kInsertTip = QStringLiteral("下のテキストボックスにいれた名前を挿入します");
inline const QString kDeleteTip = QStringLiteral("上のリストで選んだ項目を削除します");
inline const QString kRenameTip = QStringLiteral("上のリストで選んだ項目名を変更します");
inline const QString kUpTip = QStringLiteral("ひとつ上へ");
inline const QString kDownTip = QStringLiteral("ひとつ下へ");
inline const QString kTopTip = QStringLiteral("一番上へ");
inline const QString kBottomTip = QStringLiteral("一番下へ");
inline const QString kSaveTip = QStringLiteral("変更したデータを保存します");
}  // namespace listtexts

}  // namespace kotori::ui
