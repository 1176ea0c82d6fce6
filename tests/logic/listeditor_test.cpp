// The list editor without a window: inserting before the selection,
// deleting after its questions, renaming with the duplicate test, the four
// moves, the details that follow the selection, and the save questions of
// both forms. Each case runs a small script of user actions on a list and
// checks the list, the editor's state and the questions asked.
#include <gtest/gtest.h>

#include "test_support.h"

#include "ui/listeditor.h"
#include "ui/scripteddialogs.h"
#include "ui/unheldtext.h"

#include <deque>

using namespace kotori;
using ui::ListEditor;
using A = ui::Dialogs::Answer;

namespace {

// One row of the list. Name and detail travel together, so a move or a removal cannot leave a
// detail behind with another name.
struct Entry {
  int id = 0;
  QString name;
  QString detail;
};

// A list of names with one detail each, kept in memory; "saving" copies it.
class MemoryList : public ui::ListEditorHost {
 public:
  // The editor works on entries; saved is the state the last save left and the one reload() goes
  // back to. A test that needs a reload has to fill saved itself first.
  std::vector<Entry> entries, saved;
  int nextId = 100;
  int capacity = 100;
  int saves = 0;
  int reloads = 0;

  int count() const override { return int(entries.size()); }
  QString nameAt(int i) const override { return entries[std::size_t(i)].name; }
  // Refuses a full list first, then a name that is already there, compared exactly; either way
  // entries stays untouched and the message says why. The position is worked out from the count
  // before the insert: with three entries and nothing selected (-1) it is 3, the end.
  ui::InsertOutcome insertEntry(const QString& name, int selected) override {
    ui::InsertOutcome out;
    if (count() >= capacity) {
      out.message = ui::listFullMessage();
      return out;
    }
    for (const Entry& e : entries)
      if (e.name == name) {
        out.message = ui::duplicateNameMessage();
        return out;
      }
    out.position = ui::insertPosition(selected, count());
    entries.insert(entries.begin() + out.position, Entry{++nextId, name, {}});
    out.ok = true;
    return out;
  }
  // The index has to be that of an existing entry; the entries after it move up by one, so indexes
  // taken before the call no longer fit.
  void removeEntry(int i) override { entries.erase(entries.begin() + i); }
  void moveEntry(int from, int to) override { ui::moveWithin(entries, from, to); }
  // Takes any name and never refuses, so the refusal of another entry's name in the cases below
  // comes from the editor and not from the list.
  Renamed renameEntry(int i, const QString& n) override {
    entries[std::size_t(i)].name = n;
    return {};
  }
  // Copies the whole list, so later edits of entries do not reach the saved state. It does not
  // fail, and the counter lets a test tell one save from two.
  bool save() override {
    saved = entries;
    ++saves;
    return true;
  }
  // Drops everything since the last save, typed details included.
  void reload() override {
    entries = saved;
    ++reloads;
  }
};

struct Case {
  const char* what;
  ListEditor::Form form;
  QStringList start;    // names; entry i has the detail "d<i>"
  QStringList actions;  // click:N insert:NAME delete rename:REPLY up down top bottom type:TEXT close switch
  // Used up in order, one for each question; too many or too few fail the case.
  std::vector<A> answers;
  // Expected afterwards.
  QStringList names;
  bool changed;
  // -1 means that no entry is selected. It is separate from the entry whose details are shown:
  // after an insert before entry 2 the selection is -1 while the new entry 2 is on screen.
  int selected;
  // The plain form gives 0 here even when the last entry has just been deleted.
  int shown;
  QStringList asked;  // the message texts shown, in order
  int saves = 0;
  // A click returns nothing and leaves the result of the action before it. In the case "insert:B",
  // "type:x", "click:0" the expected false is therefore that of the refused typing.
  bool lastResult = true;  // what the last action returned
  QString details = {};    // "name=detail" of every entry, when checked
};

// An entry without a detail ends in a bare "=", as X does in "A=d0 X= B=new".
QString detailsOf(const MemoryList& l) {
  QStringList out;
  for (const Entry& e : l.entries) out << e.name + u'=' + e.detail;
  return out.join(u' ');
}

QStringList namesOf(const MemoryList& l) {
  QStringList out;
  for (const Entry& e : l.entries) out << e.name;
  return out;
}

const QString kDel = ui::listtexts::kDeleteQuestion;
const QString kDup = ui::duplicateNameMessage();
const QString kPlainSave = ui::listtexts::kPlainSave;
// The word 勤務 in this text and in kNoSelection comes from the options, so the cases have to set up
// the editor with that same word.
const QString kGuardedSave = QStringLiteral("勤務に変更があります。保存しますか？");
const QString kDiscard = ui::listtexts::kReallyDiscard;
// Expects each character the files cannot hold once, in the order of its first appearance: 𠮷田😀𠮷
// gives 𠮷 and 😀, while 田 is not named.
const QString kUnheld = ui::kUnheldCharacters.arg(QStringLiteral("「𠮷」「😀」"));
const QString kWarnDelete = QStringLiteral("消すと戻せません");
// The first line is the editor's own; the second is the renameWarning the tests hand over in the
// options, so the two copies of that text must agree.
const QString kWarnRename = ui::listtexts::kRenameFirstLine + u'\n' + QStringLiteral("異なる項目にする場合は「削除」「挿入」を行ってください。");
const QString kNoSelection =
    QStringLiteral("勤務が選択されていません。左のリストの中から勤務を選択してから記述を行ってください。");

using F = ListEditor::Form;

// A row that stops early expects no save, true from the last action and no check of the details.
// As an example, with A and B the opening selects entry 0, so "insert:X" puts X at 0 and clears
// the selection; "insert:Y" then finds -1 and three entries and goes to 3, which gives X, A, B, Y
// with entry 3 shown.
const std::vector<Case> kCases = {
    // Inserting.
    {"after opening the first entry is selected, so an insert goes to the top", F::Plain, {"A", "B"},
     {"insert:C"}, {}, {"C", "A", "B"}, true, -1, 0, {}},
    {"with an entry clicked the new one goes before it", F::Plain, {"A", "B", "C"}, {"click:2", "insert:X"}, {},
     {"A", "B", "X", "C"}, true, -1, 2, {}},
    {"after an insert nothing is selected, so the next one goes to the end", F::Plain, {"A", "B"},
     {"insert:X", "insert:Y"}, {}, {"X", "A", "B", "Y"}, true, -1, 3, {}},
    {"inserting into an empty list", F::Plain, {}, {"insert:A"}, {}, {"A"}, true, -1, 0, {}},
    {"an existing name is refused and nothing changes", F::Plain, {"A", "B"}, {"insert:B"}, {A::Ok}, {"A", "B"}, false,
     0, 0, {kDup}, 0, false},
    {"the details on screen go into their entry before an insert", F::Plain, {"A", "B"},
     {"click:1", "type:new", "insert:X"}, {}, {"A", "X", "B"}, true, -1, 1, {}, 0, true, "A=d0 X= B=new"},

    // Deleting.
    {"plain delete asks once and shows the first entry afterwards", F::Plain, {"A", "B", "C"},
     {"click:1", "delete"}, {A::Ok}, {"A", "C"}, true, -1, 0, {kDel}},
    {"Cancel at the delete question changes nothing", F::Plain, {"A", "B"}, {"click:1", "delete"}, {A::Cancel},
     {"A", "B"}, false, 1, 1, {kDel}, 0, false},
    {"delete with nothing selected asks nothing", F::Plain, {"A"}, {"insert:B", "delete"}, {}, {"B", "A"}, true, -1,
     0, {}, 0, false},
    {"guarded delete warns, then asks again", F::Guarded, {"A", "B"}, {"click:0", "delete"}, {A::Ok, A::Ok}, {"B"},
     true, -1, 0, {kWarnDelete, kDel}},
    {"Cancel at the guarded second question changes nothing", F::Guarded, {"A", "B"}, {"click:0", "delete"},
     {A::Ok, A::Cancel}, {"A", "B"}, false, 0, 0, {kWarnDelete, kDel}, 0, false},
    {"deleting the last entry leaves empty details", F::Plain, {"A"}, {"click:0", "delete"}, {A::Ok}, {}, true, -1, 0,
     {kDel}},

    // Renaming.
    {"plain rename takes the dialog's name without a warning", F::Plain, {"A", "B"}, {"click:1", "rename:Z"}, {},
     {"A", "Z"}, true, -1, 1, {}},
    {"renaming to another entry's name is refused", F::Plain, {"A", "B"}, {"click:1", "rename:A"}, {A::Ok}, {"A", "B"},
     false, 1, 1, {kDup}, 0, false},
    {"renaming to its own name is accepted and counts as a change", F::Plain, {"A", "B"}, {"click:1", "rename:B"},
     {}, {"A", "B"}, true, -1, 1, {}},
    {"a cancelled (or emptied) rename dialog keeps the name but the list is changed", F::Plain, {"A", "B"},
     {"click:0", "rename:"}, {}, {"A", "B"}, true, -1, 0, {}},
    {"guarded rename warns first; Cancel renames nothing", F::Guarded, {"A", "B"}, {"click:0", "rename:Z"},
     {A::Cancel}, {"A", "B"}, false, 0, 0, {kWarnRename}, 0, false},
    {"guarded rename after the warning", F::Guarded, {"A", "B"}, {"click:0", "rename:Z"}, {A::Ok}, {"Z", "B"}, true,
     -1, 0, {kWarnRename}},

    // Moving.
    {"∨ on the first of three", F::Plain, {"A", "B", "C"}, {"click:0", "down"}, {}, {"B", "A", "C"}, true, 1, 1, {}},
    {"∧ on the first moves nothing but marks the list changed", F::Plain, {"A", "B"}, {"click:0", "up"}, {},
     {"A", "B"}, true, 0, 0, {}, 0, false},
    {"∨ on the last moves nothing", F::Plain, {"A", "B"}, {"click:1", "down"}, {}, {"A", "B"}, true, 1, 1, {}, 0,
     false},
    {"≫ takes the entry to the top", F::Plain, {"A", "B", "C"}, {"click:2", "top"}, {}, {"C", "A", "B"}, true, 0, 0,
     {}},
    {"≪ takes the entry to the bottom, whole with its details", F::Plain, {"A", "B", "C"}, {"click:0", "bottom"}, {},
     {"B", "C", "A"}, true, 2, 2, {}, 0, true, "B=d1 C=d2 A=d0"},
    {"moves keep the selection, so they can be repeated", F::Plain, {"A", "B", "C"}, {"click:0", "down", "down"}, {},
     {"B", "C", "A"}, true, 2, 2, {}},

    // Details.
    {"a detail edit without a selection is refused and stored nowhere", F::Plain, {"A"},
     {"insert:B", "type:x", "click:0"}, {A::Ok}, {"B", "A"}, true, 0, 0, {kNoSelection}, 0, false, "B= A=d0"},
    {"clicking another entry keeps the edit of the shown one", F::Plain, {"A", "B"}, {"type:x", "click:1"}, {},
     {"A", "B"}, true, 1, 1, {}, 0, true, "A=x B=d1"},

    // Saving.
    {"nothing changed: no question", F::Plain, {"A"}, {"close"}, {}, {"A"}, false, 0, 0, {}},
    {"plain Yes saves, with the details on screen", F::Plain, {"A"}, {"type:x", "close"}, {A::Yes}, {"A"}, false, 0,
     0, {kPlainSave}, 1, true, "A=x"},
    {"plain No discards without saving", F::Plain, {"A"}, {"insert:B", "close"}, {A::No}, {"B", "A"}, false, -1, 0,
     {kPlainSave}, 0, true},
    {"plain Cancel stays, still changed", F::Plain, {"A"}, {"insert:B", "close"}, {A::Cancel}, {"B", "A"}, true, -1,
     0, {kPlainSave}, 0, false},
    {"a cancelled question asks again next time", F::Plain, {"A"}, {"insert:B", "close", "close"},
     {A::Cancel, A::Yes}, {"B", "A"}, false, -1, 0, {kPlainSave, kPlainSave}, 1, true},
    {"guarded Yes saves", F::Guarded, {"A"}, {"insert:B", "close"}, {A::Yes}, {"B", "A"}, false, -1, 0,
     {kGuardedSave}, 1, true},
    {"guarded No, then Yes, reads the list back", F::Guarded, {"A"}, {"insert:B", "close"}, {A::No, A::Yes}, {"A"},
     false, -1, 0, {kGuardedSave, kDiscard}, 0, true},
    {"guarded No, then No, stays with the changes", F::Guarded, {"A"}, {"insert:B", "close"}, {A::No, A::No},
     {"B", "A"}, true, -1, 0, {kGuardedSave, kDiscard}, 0, false},
    {"a name the files cannot hold is named before the save; いいえ saves nothing and stays", F::Plain, {"A"},
     {"insert:𠮷田😀𠮷", "close"}, {A::Yes, A::No}, {"𠮷田😀𠮷", "A"}, true, -1, 0, {kPlainSave, kUnheld}, 0, false},
    {"はい to it saves the list as it stands", F::Guarded, {"A"}, {"insert:𠮷田😀", "close"}, {A::Yes, A::Yes},
     {"𠮷田😀", "A"}, false, -1, 0, {kGuardedSave, kUnheld}, 1, true},
    {"a cancelled department switch keeps the list", F::Plain, {"A"}, {"insert:B", "switch"}, {A::Cancel},
     {"B", "A"}, true, -1, 0, {kPlainSave}, 0, false},
    {"a department switch after No loads the other list with its first entry selected", F::Plain, {"A"},
     {"insert:B", "switch"}, {A::No}, {"P", "Q"}, false, 0, 0, {kPlainSave}, 0, true},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ListEditorCases : public ::testing::TestWithParam<Case> {};

// Plays one row of kCases: the list is filled, the answers are queued, the actions run one after
// another, and only then is the end state compared. The screen is a single string that the editor
// reads and fills through the view callbacks, so a detail reaches its entry only when the editor
// asks for it to be stored.
TEST_P(ListEditorCases, Runs) {
  const Case& c = GetParam();
  MemoryList list;
  for (int i = 0; i < c.start.size(); ++i) list.entries.push_back({i + 1, c.start[i], QStringLiteral("d%1").arg(i)});
  // Without this copy the guarded discard, which reads the list back, would end with an empty list
  // instead of the one the case started with.
  list.saved = list.entries;

  ui::ScriptedDialogs dialogs;
  for (A a : c.answers) dialogs.answer(a);
  ListEditor::Options o;
  o.form = c.form;
  o.word = QStringLiteral("勤務");
  o.listName = QStringLiteral("勤務");
  o.deleteWarning = kWarnDelete;
  o.renameWarning = QStringLiteral("異なる項目にする場合は「削除」「挿入」を行ってください。");
  ListEditor editor(o, list, dialogs);

  QString screen;  // the one detail control
  std::deque<QString> renameReplies;
  int refills = 0;
  // In this order: store the screen into entry i, show entry i, refill the list, ask for a new
  // name. Storing needs a valid index, while showing takes a negative one and blanks the screen.
  editor.setView({
      [&](int i) { list.entries[std::size_t(i)].detail = screen; },
      [&](int i) { screen = i < 0 ? QString() : list.entries[std::size_t(i)].detail; },
      [&] { ++refills; },
      [&](int) {
        // The reply must be queued before the editor asks, as front() on an empty queue is
        // undefined. Where the warning is cancelled the reply stays in the queue, which does no
        // harm with one rename in a script.
        QString r = renameReplies.front();
        renameReplies.pop_front();
        return r;
      },
  });
  editor.loaded(true);
  // Opening selects entry 0, which is why an insert goes before it, but the row buttons follow a
  // click and not the selection alone.
  EXPECT_FALSE(editor.rowButtonsEnabled()) << "the row buttons wait for a click after opening";

  bool result = true;
  for (const QString& action : c.actions) {
    const QString verb = action.section(u':', 0, 0);
    // Everything after the first colon is the argument. An action without one gives an empty text,
    // and so does "rename:", which stands for the cancelled dialog.
    const QString arg = action.section(u':', 1);
    if (verb == u"click") editor.click(arg.toInt());
    else if (verb == u"insert") result = editor.insert(arg);
    else if (verb == u"delete") result = editor.remove();
    else if (verb == u"rename") {
      renameReplies.push_back(arg);
      result = editor.rename();
    } else if (verb == u"up") result = editor.move(ListEditor::Move::Up);
    else if (verb == u"down") result = editor.move(ListEditor::Move::Down);
    else if (verb == u"top") result = editor.move(ListEditor::Move::Top);
    else if (verb == u"bottom") result = editor.move(ListEditor::Move::Bottom);
    else if (verb == u"type") {
      // The control changes first and the editor is told afterwards, as when a user types. If the
      // editor refuses the edit, the entry keeps its old detail: in the case without a selection A
      // still has d0.
      screen = arg;
      result = editor.detailEdited();
    } else if (verb == u"close") result = editor.askSave();
    else if (verb == u"switch")
      result = editor.switchList([&] {
        list.entries = {{7, QStringLiteral("P"), {}}, {8, QStringLiteral("Q"), {}}};
      });
    else
      FAIL() << "unknown action " << action.toStdString();
  }

  EXPECT_EQ(namesOf(list), c.names);
  EXPECT_EQ(editor.changed(), c.changed);
  EXPECT_EQ(editor.selected(), c.selected);
  EXPECT_EQ(editor.shown(), c.shown);
  EXPECT_EQ(dialogs.messageTexts(), c.asked) << dialogs.transcript().toStdString();
  // Checks the script from both sides: a question without a prepared answer and an answer nobody
  // asked for both fail the case.
  EXPECT_TRUE(dialogs.allScripted() && dialogs.unusedAnswers() == 0) << dialogs.problems().toStdString();
  EXPECT_EQ(list.saves, c.saves);
  EXPECT_EQ(result, c.lastResult);
  if (!c.details.isEmpty()) { EXPECT_EQ(detailsOf(list), c.details); }
}

INSTANTIATE_TEST_SUITE_P(Steps, ListEditorCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// The questions themselves: texts, titles, buttons and icons as the two
// forms ask them.
TEST(ListEditorQuestions, TitlesButtonsAndIcons) {
  using B = ui::Dialogs::Buttons;
  using I = ui::Dialogs::Icon;
  // One short script with the exact dialogs it must bring up, each as text, title, buttons and
  // icon.
  struct Q {
    F form;
    QStringList actions;
    std::vector<A> answers;
    std::vector<std::tuple<QString, QString, B, I>> expected;
  };
  // "up" on the first entry moves nothing but marks the list changed, which is the shortest way to
  // the save question. The guarded delete has a title and an icon of its own for each of its two
  // questions.
  const std::vector<Q> qs = {
      {F::Plain, {"delete"}, {A::Ok}, {{kDel, "削除", B::OkCancel, I::Critical}}},
      {F::Guarded, {"delete"}, {A::Ok, A::Ok}, {{kWarnDelete, "削除", B::OkCancel, I::Critical},
                                                 {kDel, "再確認", B::OkCancel, I::Warning}}},
      {F::Guarded, {"rename"}, {A::Cancel}, {{kWarnRename, "変更確認", B::OkCancel, I::Critical}}},
      {F::Plain, {"up", "close"}, {A::Cancel}, {{kPlainSave, "確認", B::YesNoCancel, I::Question}}},
      {F::Guarded, {"up", "close"}, {A::No, A::No}, {{kGuardedSave, "保存確認", B::YesNoCancel, I::Question},
                                                      {kDiscard, "保存再確認", B::YesNo, I::Question}}},
      {F::Plain, {"insert:A"}, {}, {{kDup, "ことり帳", B::Ok, I::None}}},
  };
  for (const Q& q : qs) {
    MemoryList list;
    list.entries = {{1, QStringLiteral("A"), {}}, {2, QStringLiteral("B"), {}}};
    ui::ScriptedDialogs dialogs;
    for (A a : q.answers) dialogs.answer(a);
    ListEditor::Options o;
    o.form = q.form;
    o.word = o.listName = QStringLiteral("勤務");
    o.deleteWarning = kWarnDelete;
    o.renameWarning = QStringLiteral("異なる項目にする場合は「削除」「挿入」を行ってください。");
    // No view is set here, so no name dialog exists; the one rename row is cancelled at the
    // warning that comes before it.
    ListEditor editor(o, list, dialogs);
    editor.loaded(true);
    editor.click(0);
    // Any word not listed is taken as an insert, so a new kind of action needs its own branch.
    for (const QString& a : q.actions) {
      if (a == u"delete") editor.remove();
      else if (a == u"rename") editor.rename();
      else if (a == u"up") editor.move(ListEditor::Move::Up);
      else if (a == u"close") editor.askSave();
      else editor.insert(a.section(u':', 1));
    }
    // This has to stop the test, because the loop below reads the log by the index of the expected
    // dialogs and would run past the end of a shorter one.
    ASSERT_EQ(dialogs.log.size(), q.expected.size()) << dialogs.transcript().toStdString();
    for (std::size_t i = 0; i < q.expected.size(); ++i) {
      const auto& [text, title, buttons, icon] = q.expected[i];
      EXPECT_EQ(dialogs.log[i].text, text);
      EXPECT_EQ(dialogs.log[i].title, title);
      EXPECT_EQ(dialogs.log[i].buttons, buttons);
      EXPECT_EQ(dialogs.log[i].icon, icon);
    }
  }
}

// The department style: after every rebuild its first entry is selected and
// shown, so the row buttons stay usable; and 変更 offers to save first.
TEST(ListEditorDepartments, FirstEntryStaysSelectedAndRenameSavesAround) {
  MemoryList list;
  list.entries = {{1, QStringLiteral("A"), {}}, {2, QStringLiteral("B"), {}}};
  ui::ScriptedDialogs dialogs;
  ListEditor::Options o;
  o.form = F::Guarded;
  o.word = QStringLiteral("部署");
  o.departmentStyle = true;
  ListEditor editor(o, list, dialogs);
  QString reply;
  // Only the question for the new name has a callback; the details and the refill are left empty.
  // The lambda holds reply by reference, so each rename gets the text set last.
  editor.setView({{}, {}, {}, [&](int) { return reply; }});
  editor.loaded(true);
  EXPECT_EQ(editor.selected(), 0);
  EXPECT_FALSE(editor.rowButtonsEnabled());

  ASSERT_TRUE(editor.insert(QStringLiteral("C")));
  EXPECT_EQ(namesOf(list), (QStringList{"C", "A", "B"}));
  // In the other style an insert leaves -1 here and the buttons wait for a click; this style
  // selects entry 0 again after the rebuild.
  EXPECT_EQ(editor.selected(), 0);
  EXPECT_EQ(editor.shown(), 0);
  EXPECT_TRUE(editor.rowButtonsEnabled());

  // Unsaved changes: the offer to save comes first; No renames nothing.
  dialogs.answer(A::No);
  reply = QStringLiteral("Z");
  EXPECT_FALSE(editor.rename());
  EXPECT_EQ(namesOf(list), (QStringList{"C", "A", "B"}));
  EXPECT_EQ(list.saves, 0);

  // Yes saves, the warning follows, the name changes and everything is saved
  // again, yet the window still counts as changed.
  dialogs.answer(A::Yes).answer(A::Ok);
  EXPECT_TRUE(editor.rename());
  EXPECT_EQ(namesOf(list), (QStringList{"Z", "A", "B"}));
  // One save comes before the rename and one after it; the attempt answered with No added none.
  EXPECT_EQ(list.saves, 2);
  EXPECT_TRUE(editor.changed());
  // Text 0 is the offer answered with No, so text 1 is the same offer made again, now answered
  // with Yes.
  EXPECT_EQ(dialogs.messageTexts().at(1), ui::listtexts::kSaveBeforeRename);

  // A detail edit needs a shown department, not a clicked one.
  EXPECT_TRUE(editor.detailEdited());
  // Each removal asks two questions in the guarded form, hence two answers a round. No click is
  // needed in between, as the first entry stays selected. The ASSERT also ends the loop if a
  // removal is refused, since the count would then never reach 0.
  while (list.count() > 0) {
    dialogs.answer(A::Ok).answer(A::Ok);
    ASSERT_TRUE(editor.remove());
  }
  // With the list empty nothing is shown, so the edit that was accepted before the loop is now
  // refused with the message below.
  EXPECT_EQ(editor.shown(), -1);
  EXPECT_FALSE(editor.rowButtonsEnabled());
  EXPECT_FALSE(editor.detailEdited());
  EXPECT_EQ(dialogs.messageTexts().back(),
            QStringLiteral("部署が選択されていません。左のリストの中から部署を選択してから記述を行ってください。"));
}

}  // namespace
