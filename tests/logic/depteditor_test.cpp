// The department list as its window edits it, on a temporary data folder:
// new departments with their IDs and folders, an old folder taken over only
// after the user has been told, names that cannot be folder names, a rename
// that moves the folder, deleting that leaves the folder, the three files
// of a save, discarding, and the current department kept by its ID.
#include <gtest/gtest.h>

#include "test_support.h"

#include "backup/exchange.h"
#include "files/idcounters.h"
#include "masters/depteditor.h"
#include "ui/scripteddialogs.h"

#include "exfat_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kotori;
using masters::DeptEditor;
using ui::ListEditor;
using A = ui::Dialogs::Answer;

namespace {

struct Base {
  QTemporaryDir dir;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;
  // On a temporary folder, or on the given base (a mounted stick).
  explicit Base(const QString& base = {}) {
    shared.folder = files::DataFolder(base.isEmpty() ? dir.path() : base);
    shared.folder.ensureTree();
  }
  QString deptDir(const QString& name) const { return shared.folder.dataRoot() + u'/' + name; }
  bool hasFolder(const QString& name) const { return QFileInfo(deptDir(name)).isDir(); }
  void putFile(const QString& dept, const QString& file, const QByteArray& bytes) const {
    QDir().mkpath(deptDir(dept));
    QFile f(deptDir(dept) + u'/' + file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Departments on disk, as a new reader sees them.
  QStringList savedNames() const {
    files::DeptList l;
    files::readDeptList(shared.folder, l);
    return l.names;
  }
  void saveDepts(const QStringList& names, std::int32_t firstId = 2) {
    files::DeptList l;
    std::int32_t id = firstId;
    for (const QString& n : names) {
      files::DeptRecord r;
      r.name = n;
      r.id = id;
      id += 2;
      l.records.push_back(r);
      QDir().mkpath(deptDir(n));
    }
    ASSERT_TRUE(files::writeDeptList(shared.folder, l).ok);
  }
};

ListEditor::Options deptOptions() {
  ListEditor::Options o;
  o.form = ListEditor::Form::Guarded;
  o.word = masters::depttexts::kWord;
  o.listName = masters::depttexts::kListName;
  o.deleteWarning = masters::depttexts::kDeleteWarning;
  o.renameWarning = masters::depttexts::kRenameWarning;
  o.departmentStyle = true;
  return o;
}

TEST(DeptEditor, InsertGivesIdsTwoAboveTheLargerOfCounterAndIdsAndMakesTheFolder) {
  struct Case {
    std::int32_t counter;
    std::int32_t firstId;  // existing departments get firstId, firstId + 2
    std::int32_t expected;
  };
  for (const Case& c : {Case{0, 2, 6}, Case{30, 2, 32}, Case{3, 10, 14}}) {
    Base b;
    b.saveDepts({QStringLiteral("本店"), QStringLiteral("支店")}, c.firstId);
    b.shared.idCounters.deptMenu = c.counter;
    DeptEditor host(b.shared, b.dialogs);
    host.open(QStringLiteral("/nonexistent/KenAll.csv"));
    ListEditor editor(deptOptions(), host, b.dialogs);
    editor.loaded(true);
    ASSERT_TRUE(editor.insert(QStringLiteral("駅前店")));
    EXPECT_EQ(host.depts().records.front().name, QStringLiteral("駅前店")) << "before the selected first department";
    EXPECT_EQ(host.depts().records.front().id, c.expected);
    EXPECT_EQ(b.shared.idCounters.deptMenu, c.expected);
    EXPECT_TRUE(b.hasFolder(QStringLiteral("駅前店")));
    EXPECT_TRUE(b.dialogs.log.empty()) << b.dialogs.transcript().toStdString();
  }
}

TEST(DeptEditor, RefusedNamesChangeNothing) {
  struct Case {
    const char16_t* name;
    QString message;
  };
  const std::vector<Case> cases = {
      {u"本店", ui::duplicateNameMessage()},
      {u"a\\b", masters::depttexts::kBadName},
      {u"c:d", masters::depttexts::kBadName},
      {u"x/y", masters::depttexts::kBadName},
      {u"..", masters::depttexts::kBadName},
      {u"末尾.", masters::depttexts::kBadName},
      {u"末尾 ", masters::depttexts::kBadName},
      {u"　", masters::depttexts::kBadName},
      // 86 kanji: 258 bytes, more than a file system holds in a folder's name.
      {u"長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長長",
       masters::depttexts::kNameTooLong},
      // The folders the program keeps in the data root for itself.
      {u"data", masters::depttexts::kReservedName},
      {u"Sift", masters::depttexts::kReservedName},
      {u"SIIRE", masters::depttexts::kReservedName},
      // A character the department list cannot hold: the folder and the
      // stored name would differ.
      {u"𠮷田店", masters::depttexts::kUnheldName.arg(QStringLiteral("「𠮷」"))},
      // The files of the data root: the program's own, whether there or not
      // and in any case, and any other file standing there.
      {u"misena.dat", masters::depttexts::kRootFileName.arg(QStringLiteral("misena.dat"))},
      {u"MISENA.DAT", masters::depttexts::kRootFileName.arg(QStringLiteral("MISENA.DAT"))},
      {u"opt.dat", masters::depttexts::kRootFileName.arg(QStringLiteral("opt.dat"))},
      {u"kore.dat", masters::depttexts::kRootFileName.arg(QStringLiteral("kore.dat"))},
      {u"メモ.txt", masters::depttexts::kRootFileName.arg(QStringLiteral("メモ.txt"))},
  };
  for (const Case& c : cases) {
    Base b;
    b.saveDepts({QStringLiteral("本店")});
    {
      QFile memo(b.shared.folder.dataRoot() + QStringLiteral("/メモ.txt"));
      ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
    }
    DeptEditor host(b.shared, b.dialogs);
    host.open(QStringLiteral("/nonexistent"));
    ListEditor editor(deptOptions(), host, b.dialogs);
    editor.loaded(true);
    const QString name = QString::fromUtf16(c.name);
    EXPECT_FALSE(editor.insert(name));
    EXPECT_EQ(b.dialogs.messageTexts(), QStringList{c.message}) << name.toStdString();
    EXPECT_EQ(host.count(), 1);
    EXPECT_FALSE(editor.changed());
    EXPECT_EQ(QDir(b.shared.folder.dataRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
              4) << "data, sift, siire, 本店 and nothing new";
  }
}

TEST(DeptEditor, AFullListRefusesTheNext) {
  Base b;
  DeptEditor host(b.shared, b.dialogs);
  host.open(QStringLiteral("/nonexistent"));
  for (int i = 0; i < files::kMaxDepts; ++i) {
    files::DeptRecord r;
    r.name = QStringLiteral("d%1").arg(i);
    r.id = 2 * i + 2;
    host.depts().records.push_back(r);
  }
  ListEditor editor(deptOptions(), host, b.dialogs);
  editor.loaded(true);
  EXPECT_FALSE(editor.insert(QStringLiteral("もう一つ")));
  EXPECT_EQ(b.dialogs.messageTexts(), QStringList{ui::listFullMessage()});
  EXPECT_FALSE(b.hasFolder(QStringLiteral("もう一つ")));
}

TEST(DeptEditor, DeletingLeavesTheFolderAndANewDepartmentOfThatNameIsToldFirst) {
  Base b;
  b.saveDepts({QStringLiteral("本店"), QStringLiteral("旧店")});
  b.putFile(QStringLiteral("旧店"), QStringLiteral("meibo.dat"), "1\r\n");
  DeptEditor host(b.shared, b.dialogs);
  host.open(QStringLiteral("/nonexistent"));
  ListEditor editor(deptOptions(), host, b.dialogs);
  editor.loaded(true);
  editor.click(1);
  b.dialogs.answer(A::Ok).answer(A::Ok);
  ASSERT_TRUE(editor.remove());
  EXPECT_EQ(b.dialogs.messageTexts(),
            (QStringList{masters::depttexts::kDeleteWarning, ui::listtexts::kDeleteQuestion}));
  EXPECT_TRUE(QFileInfo::exists(b.deptDir(QStringLiteral("旧店")) + QStringLiteral("/meibo.dat")));
  EXPECT_EQ(editor.selected(), 0) << "the first remaining department is shown";

  // Cancel: nothing is inserted.
  b.dialogs.log.clear();
  b.dialogs.answer(A::Cancel);
  EXPECT_FALSE(editor.insert(QStringLiteral("旧店")));
  EXPECT_EQ(b.dialogs.messageTexts(), QStringList{masters::depttexts::kOldFolder.arg(QStringLiteral("旧店"))});
  EXPECT_EQ(host.count(), 1);

  // OK: the new department takes the folder over with its files.
  b.dialogs.answer(A::Ok);
  EXPECT_TRUE(editor.insert(QStringLiteral("旧店")));
  EXPECT_EQ(host.count(), 2);
  EXPECT_TRUE(QFileInfo::exists(b.deptDir(QStringLiteral("旧店")) + QStringLiteral("/meibo.dat")));
}

TEST(DeptEditor, RenameMovesTheFolderWithItsFilesAndSavesEverything) {
  Base b;
  b.saveDepts({QStringLiteral("本店"), QStringLiteral("支店")});
  b.putFile(QStringLiteral("支店"), QStringLiteral("kinmu.dat"), "0\r\n");
  DeptEditor host(b.shared, b.dialogs);
  host.open(QStringLiteral("/nonexistent"));
  ListEditor editor(deptOptions(), host, b.dialogs);
  QString reply;
  editor.setView({{}, {}, {}, [&](int) { return reply; }});
  editor.loaded(true);
  editor.click(1);

  // To another department's name: refused, no folder moves.
  reply = QStringLiteral("本店");
  b.dialogs.answer(A::Ok);
  EXPECT_FALSE(editor.rename());
  EXPECT_TRUE(b.hasFolder(QStringLiteral("支店")));
  EXPECT_EQ(b.dialogs.messageTexts().back(), ui::duplicateNameMessage());

  // To a name that cannot be a folder name: refused.
  editor.click(1);
  reply = QStringLiteral("支:店");
  b.dialogs.answer(A::Ok);
  EXPECT_FALSE(editor.rename());
  EXPECT_EQ(b.dialogs.messageTexts().back(), masters::depttexts::kBadName);

  // To the name of one of the program's own folders: refused, its files stay apart.
  editor.click(1);
  reply = QStringLiteral("data");
  b.dialogs.answer(A::Ok);
  EXPECT_FALSE(editor.rename());
  EXPECT_EQ(b.dialogs.messageTexts().back(), masters::depttexts::kReservedName);
  EXPECT_TRUE(QFileInfo::exists(b.deptDir(QStringLiteral("支店")) + QStringLiteral("/kinmu.dat")));

  // To the name of the department list itself: refused, the list stays a file.
  editor.click(1);
  reply = QStringLiteral("Misena.dat");
  b.dialogs.answer(A::Ok);
  EXPECT_FALSE(editor.rename());
  EXPECT_EQ(b.dialogs.messageTexts().back(), masters::depttexts::kRootFileName.arg(reply));
  EXPECT_TRUE(QFileInfo(b.shared.folder.rootFile(QStringLiteral("misena.dat"))).isFile());
  EXPECT_TRUE(b.hasFolder(QStringLiteral("支店")));

  // Onto a folder left by a deleted department: refused, both folders stay.
  QDir().mkpath(b.deptDir(QStringLiteral("倉庫")));
  editor.click(1);
  reply = QStringLiteral("倉庫");
  b.dialogs.answer(A::Ok);
  EXPECT_FALSE(editor.rename());
  EXPECT_EQ(b.dialogs.messageTexts().back(), masters::depttexts::kRenameTargetExists.arg(QStringLiteral("倉庫")));
  EXPECT_EQ(host.nameAt(1), QStringLiteral("支店"));

  // A good name: the folder moves, the file is saved, the window still
  // counts as changed.
  editor.click(1);
  reply = QStringLiteral("駅前店");
  b.dialogs.answer(A::Ok);
  EXPECT_TRUE(editor.rename());
  EXPECT_FALSE(b.hasFolder(QStringLiteral("支店")));
  EXPECT_TRUE(QFileInfo::exists(b.deptDir(QStringLiteral("駅前店")) + QStringLiteral("/kinmu.dat")));
  EXPECT_EQ(b.savedNames(), (QStringList{"本店", "駅前店"}));
  EXPECT_TRUE(editor.changed());
}

// The folder lookup ignores case, so a name that differs from another
// department's only in case would find that department's folder: it is the
// same name, in a new department and in a rename, and nobody is told the
// folder is left over from an earlier department.
TEST(DeptEditor, ANameDifferingOnlyInCaseIsTheSameName) {
  Base b;
  b.saveDepts({QStringLiteral("cafe"), QStringLiteral("本店"), QStringLiteral("ｂａｒ")});
  DeptEditor host(b.shared, b.dialogs);
  host.open(QStringLiteral("/nonexistent"));
  ListEditor editor(deptOptions(), host, b.dialogs);
  QString reply;
  editor.setView({{}, {}, {}, [&](int) { return reply; }});
  editor.loaded(true);

  for (const QString& name : {QStringLiteral("Cafe"), QStringLiteral("CAFE"), QStringLiteral("ＢＡＲ")}) {
    SCOPED_TRACE(name.toStdString());
    b.dialogs.log.clear();
    EXPECT_FALSE(editor.insert(name));
    EXPECT_EQ(b.dialogs.messageTexts(), QStringList{ui::duplicateNameMessage()});
    EXPECT_EQ(host.count(), 3);

    editor.click(1);
    reply = name;
    b.dialogs.answer(A::Ok);
    EXPECT_FALSE(editor.rename());
    EXPECT_EQ(b.dialogs.messageTexts().back(), ui::duplicateNameMessage());
    EXPECT_EQ(host.nameAt(1), QStringLiteral("本店"));
  }
  EXPECT_EQ(QDir(b.shared.folder.dataRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 6)
      << "data, sift, siire and the three departments' folders";

  // Full-width and half-width letters are different names to the lookup.
  b.dialogs.log.clear();
  EXPECT_TRUE(editor.insert(QStringLiteral("bar")));
  EXPECT_TRUE(b.dialogs.messageTexts().isEmpty());
  EXPECT_TRUE(b.hasFolder(QStringLiteral("bar")));

  // A department's own name in another case is a rename of its folder.
  editor.click(0);
  reply = QStringLiteral("Cafe");
  b.dialogs.answer(A::Yes);  // the list changed: saved before the rename
  b.dialogs.answer(A::Ok);
  EXPECT_TRUE(editor.rename());
  EXPECT_TRUE(QDir(b.shared.folder.dataRoot()).entryList(QDir::Dirs).contains(QStringLiteral("Cafe")));
  EXPECT_FALSE(QDir(b.shared.folder.dataRoot()).entryList(QDir::Dirs).contains(QStringLiteral("cafe")));
}

// On a USB stick or an SD card (exFAT) names ignore case: a department
// renamed to its own name in another case takes the new spelling, its files
// with it, and a name one byte short of the file system's limit is a folder.
TEST(DeptEditor, ARenameInAnotherCaseOnAStickThatIgnoresCase) {
  QTemporaryDir tmp;
  ExfatStick stick(tmp.path());
  if (!stick.ready()) GTEST_SKIP() << stick.why().toStdString();
  Base b(stick.mountPoint());
  b.saveDepts({QStringLiteral("cafe"), QStringLiteral("本店")});
  b.putFile(QStringLiteral("cafe"), QStringLiteral("kinmu.dat"), "0\r\n");
  DeptEditor host(b.shared, b.dialogs);
  host.open(QStringLiteral("/nonexistent"));
  ListEditor editor(deptOptions(), host, b.dialogs);
  QString reply;
  editor.setView({{}, {}, {}, [&](int) { return reply; }});
  editor.loaded(true);

  // The child's medium on the same stick, written while the department was
  // still "cafe".
  const QString medium = stick.mountPoint() + QStringLiteral("/medium");
  ASSERT_TRUE(QDir().mkpath(medium));
  const auto exportTo = [&] {
    ui::ScriptedDialogs said;
    said.answer(A::Yes).answer(A::Ok).answer(A::Ok);
    return backup::exportForChild(b.shared, said, {medium, {}, QDate(2007, 6, 15)},
                                  [](const files::DeptList&) { return std::optional<int>(0); });
  };
  ASSERT_EQ(exportTo(), backup::ExchangeOutcome::Done);

  for (const QString& name : {QStringLiteral("CAFE"), QStringLiteral("Cafe")}) {
    editor.click(0);
    reply = name;
    b.dialogs = ui::ScriptedDialogs();
    b.dialogs.answer(A::Yes).answer(A::Ok);  // saved first when the list changed
    EXPECT_TRUE(editor.rename()) << name.toStdString() << "\n" << b.dialogs.transcript().toStdString();
    const QStringList folders = QDir(b.shared.folder.dataRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_TRUE(folders.contains(name)) << folders.join(' ').toStdString();
    EXPECT_EQ(folders.size(), 5) << folders.join(' ').toStdString();  // data, sift, siire, the two departments
    EXPECT_EQ(b.savedNames(), (QStringList{name, QStringLiteral("本店")}));
    EXPECT_TRUE(QFileInfo::exists(b.deptDir(name) + QStringLiteral("/kinmu.dat")));
    // The next export gives the medium's folder the new spelling too.
    EXPECT_EQ(exportTo(), backup::ExchangeOutcome::Done) << name.toStdString();
    const QStringList onMedium = QDir(medium + QStringLiteral("/hnkotori")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_TRUE(onMedium.contains(name)) << onMedium.join(' ').toStdString();
    EXPECT_EQ(onMedium.size(), 1) << onMedium.join(' ').toStdString();
  }

  const QString longest(85, QChar(u'長'));  // 255 bytes
  b.dialogs.log.clear();
  EXPECT_TRUE(editor.insert(longest)) << b.dialogs.transcript().toStdString();
  EXPECT_TRUE(b.hasFolder(longest));
}

TEST(DeptEditor, SaveWritesDepartmentsCountersAndTreeAndDiscardReadsThemBack) {
  Base b;
  b.saveDepts({QStringLiteral("本店")});
  DeptEditor host(b.shared, b.dialogs);
  host.open(QStringLiteral("/nonexistent"));
  ListEditor editor(deptOptions(), host, b.dialogs);
  editor.loaded(true);
  ASSERT_TRUE(editor.insert(QStringLiteral("二号店")));
  host.tree().data.prefectures.push_back({QStringLiteral("北海道"), {}});
  host.tree().changed = true;

  // Close: No, then Yes discards the new department (its folder stays).
  b.dialogs.answer(A::No).answer(A::Yes);
  EXPECT_TRUE(editor.askSave());
  EXPECT_EQ(host.depts().names, QStringList{QStringLiteral("本店")});
  EXPECT_TRUE(host.tree().data.prefectures.empty());
  EXPECT_TRUE(b.hasFolder(QStringLiteral("二号店")));
  const std::int32_t counterAfterInsert = b.shared.idCounters.deptMenu;
  EXPECT_GT(counterAfterInsert, 0) << "the counter keeps what it gave out";

  ASSERT_TRUE(editor.insert(QStringLiteral("三号店")));
  host.tree().data.prefectures.push_back({QStringLiteral("青森県"), {}});
  host.tree().changed = true;
  b.dialogs.answer(A::Yes);
  EXPECT_TRUE(editor.askSave());
  EXPECT_EQ(b.savedNames(), (QStringList{"三号店", "本店"}));
  files::IdCounters counters;
  files::readIdCounters(b.shared.folder, counters);
  EXPECT_EQ(counters.deptMenu, b.shared.idCounters.deptMenu);
  files::AddressTree tree;
  files::readAddressTree(b.shared.folder, tree);
  ASSERT_EQ(tree.prefectures.size(), 1u);
  EXPECT_EQ(tree.prefectures[0].name, QStringLiteral("青森県"));
}

TEST(DeptEditor, ADamagedDepartmentFileIsNamedAndLeftAlone) {
  Base b;
  const QString path = b.shared.folder.rootFile(QStringLiteral("misena.dat"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x\r\n");
  f.close();
  DeptEditor host(b.shared, b.dialogs);
  host.open(QStringLiteral("/nonexistent"));
  EXPECT_EQ(host.count(), 0);
  EXPECT_EQ(b.dialogs.messageTexts(), QStringList{masters::depttexts::kFileUnreadable.arg(path)});
  host.close();
  QFile again(path);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), QByteArray("x\r\n"));
}

// Deleting or moving departments never makes another department current;
// when the current one itself is gone, the one now at its place is.
TEST(DeptEditor, CurrentDepartmentIsKeptByItsId) {
  struct Case {
    const char* what;
    int current;
    QStringList actions;  // del:N, down:N, up:N, top:N
    QString expectedName;
  };
  const std::vector<Case> cases = {
      {"an earlier department deleted", 2, {"del:0"}, "C"},
      {"the current one moved up", 2, {"top:2"}, "C"},
      {"another one moved past it", 1, {"down:0"}, "B"},
      {"the current one deleted", 1, {"del:1"}, "C"},
      {"the current last one deleted", 2, {"del:2"}, "B"},
  };
  for (const Case& c : cases) {
    Base b;
    b.saveDepts({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    files::readDeptList(b.shared.folder, b.shared.depts);
    b.shared.currentDept = c.current;
    DeptEditor host(b.shared, b.dialogs);
    host.open(QStringLiteral("/nonexistent"));
    ListEditor editor(deptOptions(), host, b.dialogs);
    editor.loaded(true);
    for (const QString& a : c.actions) {
      editor.click(a.section(u':', 1).toInt());
      const QString verb = a.section(u':', 0, 0);
      if (verb == u"del") {
        b.dialogs.answer(A::Ok).answer(A::Ok);
        editor.remove();
      } else if (verb == u"down") {
        editor.move(ListEditor::Move::Down);
      } else if (verb == u"top") {
        editor.move(ListEditor::Move::Top);
      }
    }
    host.close();
    EXPECT_EQ(b.shared.currentDeptName(), c.expectedName) << c.what;
    EXPECT_EQ(b.shared.depts.names.size(), host.count()) << "shared lists rebuilt";
  }
}

}  // namespace
