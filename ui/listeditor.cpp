/*
 * Carries out the editing steps of a named list on the host's entries, while the view callbacks
 * move details between entries and controls. Between steps selected_ is either -1 or equal to
 * shown_; shown_ alone remains when details stay on screen with nothing selected. Steps that shift
 * or replace entries first store the details on screen, because shown_ would afterwards point at
 * another entry. Then they change the host, refill the list box and show the entry again under
 * Filling, so the controls' own change signals are not taken for edits. changed_ marks unsaved
 * work and decides whether askSave() asks anything.
 */
#include "ui/listeditor.h"

#include "ui/unheldtext.h"

namespace kotori::ui {

using A = Dialogs::Answer;
using B = Dialogs::Buttons;
using I = Dialogs::Icon;

// The host and dialogs are held by reference and must outlive the editor. The view comes later
// through setView(); each callback is tested before it is called, so the steps also run without
// one.
ListEditor::ListEditor(Options options, ListEditorHost& host, Dialogs& dialogs)
    : options_(std::move(options)), host_(host), dialogs_(dialogs) {}

bool ListEditor::saveHost() {
  // The question reads the host's texts, not the controls, so callers run storeShown() first. If
  // the user declines, host_.save() is not called.
  return mayStoreUnheldCharacters(dialogs_, host_.typedTexts()) && host_.save();
}

bool ListEditor::save() {
  storeShown();
  if (!saveHost()) return false;
  changed_ = false;
  return true;
}

bool ListEditor::storeAllowed() const {
  // The plain form stores only while an entry is selected; the department
  // list whenever a department is shown.
  if (options_.departmentStyle) return shown_ >= 0 && shown_ < host_.count();
  // After a plain insert the new entry is shown but selected_ is -1, so typing is not stored until
  // an entry is clicked.
  return selected_ >= 0 && shown_ >= 0 && shown_ < host_.count();
}

void ListEditor::storeShown() {
  if (storeAllowed() && view_.store) view_.store(shown_);
}

void ListEditor::showShown() {
  Filling f(*this);
  if (view_.show) view_.show(shown_ >= 0 && shown_ < host_.count() ? shown_ : -1);
}

void ListEditor::loaded(bool opening) {
  changed_ = false;
  saveCancelled_ = false;
  // Set before the refill, which selects selected() in the list box.
  selected_ = shown_ = host_.count() > 0 ? 0 : -1;
  rowButtons_ = !opening && host_.count() > 0;
  if (view_.refill) {
    Filling f(*this);
    view_.refill();
  }
  showShown();
}

void ListEditor::listedUnselected(bool fresh) {
  if (fresh) changed_ = false;
  saveCancelled_ = false;
  // With shown_ at -1 as well, showShown() empties the details and storeShown() has no entry to
  // write into.
  selected_ = shown_ = -1;
  rowButtons_ = false;
  if (view_.refill) {
    Filling f(*this);
    view_.refill();
  }
  showShown();
}

bool ListEditor::switchList(const std::function<void()>& loadOther) {
  if (!filling()) storeShown();
  if (!askSave()) return false;
  // Runs only after the save question, because until then the host must still hold the old list
  // for saving.
  if (loadOther) loadOther();
  loaded(false);
  return true;
}

void ListEditor::click(int index) {
  if (index < 0 || index >= host_.count()) return;
  // Stores into the entry shown so far, so this has to come before shown_ takes the new index.
  // During filling the controls may be half set and are not read.
  if (!filling()) storeShown();
  rowButtons_ = true;
  selected_ = shown_ = index;
  showShown();
}

bool ListEditor::selectionCleared() {
  if (options_.departmentStyle) return false;
  if (selected_ < 0) return true;
  // Must precede clearing selected_, since storeAllowed() refuses without a selection.
  if (!filling()) storeShown();
  selected_ = -1;
  rowButtons_ = false;
  return true;
}

bool ListEditor::insert(const QString& name) {
  storeShown();
  // With A, B, C and B selected, the new entry takes index 1 and B moves to 2, which is why the
  // details were stored beforehand.
  const ui::InsertOutcome out = host_.insertEntry(name, selected_);
  if (!out.ok) {
    if (!out.message.isEmpty()) dialogs_.message(out.message);
    return false;
  }
  shown_ = out.position;
  commonEnd(options_.selectInserted);
  return true;
}

// Nothing is stored first, because the details on screen belong to the entry being removed. Any
// answer other than OK leaves the list untouched.
bool ListEditor::remove() {
  if (selected_ < 0 || selected_ >= host_.count()) return false;
  if (options_.form == Form::Plain) {
    if (dialogs_.message(listtexts::kDeleteQuestion, listtexts::kDeleteTitle, B::OkCancel, I::Critical) != A::Ok)
      return false;
  } else {
    if (!options_.deleteWarning.isEmpty() &&
        dialogs_.message(options_.deleteWarning, listtexts::kDeleteTitle, B::OkCancel, I::Critical) != A::Ok)
      return false;
    if (dialogs_.message(listtexts::kDeleteQuestion, listtexts::kDeleteAgainTitle, B::OkCancel, I::Warning) != A::Ok)
      return false;
  }
  host_.removeEntry(selected_);
  // If the list is now empty, 0 is not below the count, so showShown() passes -1 and the details
  // are emptied.
  shown_ = 0;
  commonEnd();
  return true;
}

bool ListEditor::rename() {
  if (selected_ < 0 || selected_ >= host_.count()) return false;
  // The department list is written as part of its rename, so earlier edits are offered for saving
  // first; declining ends the rename before anything has changed.
  if (options_.departmentStyle && changed_) {
    if (dialogs_.message(listtexts::kSaveBeforeRename, listtexts::kGuardedSaveTitle, B::YesNo, I::Question) != A::Yes)
      return false;
    storeShown();
    if (!saveHost()) return false;
    changed_ = false;
  }
  if (options_.form == Form::Guarded && options_.warnBeforeRename) {
    const QString text = options_.renameWarning.isEmpty()
                             ? listtexts::kRenameFirstLine
                             : listtexts::kRenameFirstLine + QLatin1Char('\n') + options_.renameWarning;
    if (dialogs_.message(text, listtexts::kRenameTitle, B::OkCancel, I::Critical) != A::Ok) return false;
  }
  const int index = selected_;  // RenameIndex
  const QString current = host_.nameAt(index);
  QString answer = view_.renameDialog ? view_.renameDialog(index) : current;
  if (answer.isEmpty()) answer = current;  // the dialog never hands back an empty name
  // Coming back from the dialog disables the row buttons, as any return to
  // the window does.
  rowButtons_ = false;

  for (int i = 0; i < host_.count(); ++i) {
    // The entry itself is skipped, so handing back the current name is not a duplicate. The
    // comparison is exact, including case.
    if (i != index && host_.nameAt(i) == answer) {
      dialogs_.message(ui::duplicateNameMessage());
      return false;
    }
  }
  const ListEditorHost::Renamed r = host_.renameEntry(index, answer);
  if (!r.ok) {
    if (!r.message.isEmpty()) dialogs_.message(r.message);
    return false;
  }
  if (options_.departmentStyle) {
    // The folder has moved to the new name: the list is saved with it at
    // once, and when that fails the folder goes back, so that the file and
    // the folders keep agreeing.
    storeShown();
    if (!saveHost()) {
      if (answer != current) host_.renameEntry(index, current);
      return false;
    }
    changed_ = false;
  }
  bool saved = false;
  if (options_.saveAfterRename) {
    storeShown();
    saved = saveHost();
  }
  shown_ = index;
  commonEnd();
  // commonEnd() sets the changed mark, so it can be cleared only afterwards. If the save failed,
  // the new name stays in the list and the mark stays on.
  if (saved) changed_ = false;
  return true;
}

bool ListEditor::move(Move m) {
  storeShown();
  changed_ = true;
  const int n = host_.count();
  const int from = selected_;
  if (from < 0 || from >= n) return false;
  int to = from;
  switch (m) {
    case Move::Up: to = from - 1; break;
    case Move::Down: to = from + 1; break;
    case Move::Top: to = 0; break;
    case Move::Bottom: to = n - 1; break;
  }
  // In a list of 3, Up from 0 gives -1 and Down from 2 gives 3, both refused; Top from 0 ends here
  // too, as the entry is already there.
  if (to < 0 || to >= n || to == from) return false;
  host_.moveEntryBy(from, to, m == Move::Up || m == Move::Down);
  {
    // showShown() opens a second Filling inside this one, which works because filling_ is a
    // counter and not a flag.
    Filling f(*this);
    selected_ = shown_ = to;
    if (view_.refill) view_.refill();
    showShown();
  }
  return true;
}

bool ListEditor::detailEdited() {
  // Tested before the selection, otherwise emptying the controls with nothing selected would bring
  // up the message.
  if (filling()) return false;
  if (!storeAllowed()) {
    dialogs_.message(noSelectionMessage());
    return false;
  }
  // Only the mark is set here; the typed text reaches the host at the next storeShown().
  changed_ = true;
  return true;
}

QString ListEditor::noSelectionMessage() const {
  return options_.word + QStringLiteral("が選択されていません。左のリストの中から") + options_.word +
         QStringLiteral("を選択してから記述を行ってください。");
}

bool ListEditor::askSave() {
  saveCancelled_ = false;
  if (!changed_) return true;
  if (options_.form == Form::Plain) {
    switch (dialogs_.message(listtexts::kPlainSave, listtexts::kPlainSaveTitle, B::YesNoCancel, I::Question)) {
      case A::Yes:
        storeShown();
        if (!saveHost()) {
          saveCancelled_ = true;
          return false;
        }
        changed_ = false;
        return true;
      case A::No:
        // The plain form drops only the mark: the host's entries keep the edits, as nothing is
        // read back.
        changed_ = false;
        return true;
      default:
        saveCancelled_ = true;
        return false;
    }
  }
  const QString question = options_.listName + listtexts::kGuardedSaveSuffix;
  switch (dialogs_.message(question, listtexts::kGuardedSaveTitle, B::YesNoCancel, I::Question)) {
    case A::Yes:
      storeShown();
      if (!saveHost()) {
        saveCancelled_ = true;
        return false;
      }
      changed_ = false;
      return true;
    case A::No:
      if (dialogs_.message(listtexts::kReallyDiscard, listtexts::kReallyDiscardTitle, B::YesNo, I::Question) ==
          A::Yes) {
        // Puts the host's entries back to the file's contents but does not refresh the list box;
        // in switchList() that happens afterwards through loaded().
        host_.reload();
        changed_ = false;
        return true;
      }
      saveCancelled_ = true;
      return false;
    default:
      saveCancelled_ = true;
      return false;
  }
}

bool ListEditor::askClose() {
  switch (host_.closingFailures_.close(dialogs_, [this] { return askSave(); })) {
    case ClosingFailures::Outcome::Saved: return true;
    case ClosingFailures::Outcome::Stays: return false;
    case ClosingFailures::Outcome::LeftUnsaved: break;
  }
  // The failed save had set saveCancelled_ and kept changed_; both are cleared so that the window
  // can close with nothing pending.
  saveCancelled_ = false;
  changed_ = false;
  return true;
}

// Shared ending of insert, remove and rename; shown_ must be set before the call. Inserting at
// position 3 of a list that then has 4 entries leaves 3 selected with selectShown. Without it, the
// department list goes back to entry 0, and other lists show entry 3 with nothing selected and the
// row buttons off.
void ListEditor::commonEnd(bool selectShown) {
  changed_ = true;
  rowButtons_ = false;
  selected_ = -1;
  if (selectShown && shown_ >= 0 && shown_ < host_.count()) {
    selected_ = shown_;
    rowButtons_ = true;
  } else if (options_.departmentStyle) {
    if (host_.count() > 0) {
      Filling f(*this);
      selected_ = shown_ = 0;
      rowButtons_ = true;
    } else {
      shown_ = -1;
    }
  }
  if (view_.refill) {
    Filling f(*this);
    view_.refill();
  }
  showShown();
}

}  // namespace kotori::ui
