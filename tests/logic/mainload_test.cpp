// What the main window reads when it loads besides the departments: the
// default account lists of a new data root, damaged lists left alone, and the
// move of an old shared jikan.dat into the department folders.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/accountlists.h"
#include "files/deptlist.h"
#include "files/idcounters.h"
#include "clock/mainload.h"
#include "clock/timeclock.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::files;

namespace {

// Gives each test its own data root: a temporary folder with the folder tree made inside it, the
// shared state pointing there, and scripted dialogs whose log the tests read back. Tests write raw
// files with put, run the loading code on shared and dialogs, then compare the raw bytes on disk.
struct Root {
  // Declared first so that it is destroyed last; the folder is deleted with it, after the state
  // and dialogs that refer to it are gone.
  QTemporaryDir base;
  SharedState shared;
  ui::ScriptedDialogs dialogs;
  Root() {
    shared.folder = DataFolder(base.path());
    shared.folder.ensureTree();
  }
  void addDept(const QString& name, bool withFolder) {
    DeptRecord r;
    r.name = name;
    // Taken before the record is pushed, so departments get 3, 5, 7 and so on, and an id never
    // equals the record's position.
    r.id = 3 + 2 * shared.depts.count();
    shared.depts.records.push_back(r);
    buildSharedLists(shared.depts);
    if (withFolder) shared.folder.ensureDeptFolder(name);
  }
  // Returns void because ASSERT_TRUE needs that; a failed open ends only this helper, and the
  // calling test carries on.
  void put(const QString& path, const QByteArray& bytes) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A file that can't be opened reads as empty, the same as an empty one.
  QByteArray bytes(const QString& path) const {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
};

}  // namespace

TEST(MainWindowLoad, ANewDataRootGetsTheDefaultAccountLists) {
  Root root;
  // Both counters start below the values expected at the end, so the load itself must have raised
  // them.
  root.shared.idCounters.accountTitle = 5;
  root.shared.idCounters.subAccount = 7;
  clock::loadMainWindowLists(root.shared, root.dialogs);
  EXPECT_TRUE(root.dialogs.log.empty());
  // An ASSERT, since front() and back() below are undefined on an empty list.
  ASSERT_EQ(root.shared.accountTitles.titles.size(), 16u);
  EXPECT_EQ(root.shared.accountTitles.titles.front().name, QStringLiteral("仕入"));
  EXPECT_EQ(root.shared.accountTitles.titles.back().id, 16);
  EXPECT_EQ(root.shared.subAccounts.subAccounts.size(), 4u);
  // Read back from the folder, not from shared, to show that the raised counters were also saved.
  IdCounters stored;
  ASSERT_TRUE(readIdCounters(root.shared.folder, stored).ok());
  EXPECT_EQ(stored.accountTitle, 25);
  EXPECT_EQ(stored.subAccount, 17);

  // The next start finds them and changes nothing.
  clock::loadMainWindowLists(root.shared, root.dialogs);
  EXPECT_EQ(root.shared.idCounters.accountTitle, 25);
}

TEST(MainWindowLoad, DamagedAccountListsAreNamedAndLeftAlone) {
  Root root;
  const QString titles = root.shared.folder.rootFile("tekiyou.dat");
  root.put(titles, "3\r\n\"a\"\r\n1\r\n");
  const QByteArray before = root.bytes(titles);
  clock::loadMainWindowLists(root.shared, root.dialogs);
  // Byte for byte, so defaults written over the damaged list would show here.
  EXPECT_EQ(root.bytes(titles), before);
  ASSERT_EQ(root.dialogs.messageTexts().size(), 1);
  EXPECT_EQ(root.dialogs.messageTexts().front(), clock::kDamagedFile + "\n" + titles);
  EXPECT_EQ(root.shared.idCounters.accountTitle, 0);  // raised only with the defaults written

  // The suppliers and the transfer-fee table are named the same way.
  for (const char* name : {"siire.dat", "fkts.dat"}) {
    // A fresh root for each name keeps one file's message out of the other's log; the comparison
    // below then demands exactly one message.
    Root other;
    const QString path = other.shared.folder.rootFile(QString::fromLatin1(name));
    other.put(path, "\"broken\r\n1\r\n");
    clock::loadMainWindowLists(other.shared, other.dialogs);
    EXPECT_EQ(other.bytes(path), QByteArray("\"broken\r\n1\r\n")) << name;
    EXPECT_EQ(other.dialogs.messageTexts(), QStringList{clock::kDamagedFile + "\n" + path}) << name;
  }
}

TEST(MainWindowLoad, ASharedTimeBandFileMovesIntoEveryDepartment) {
  struct Case {
    const char* name;
    bool secondHasFolder;
    bool blockSecond;  // something in the way of the second department's copy
    // The expected outcome: a failed copy keeps the shared file, while a department passed over
    // does not.
    bool removed;
  };
  for (const Case& c : {Case{"every folder takes it", true, false, true},
                        Case{"a department without a folder is passed over", false, false, true},
                        Case{"a copy that fails keeps the shared file", true, true, false}}) {
    SCOPED_TRACE(c.name);
    Root root;
    root.addDept(QStringLiteral("本店"), true);
    root.addDept(QStringLiteral("二号店"), c.secondHasFolder);
    root.addDept(QStringLiteral(".."), false);  // no folder name: never a path
    const QString shared = root.shared.folder.rootFile("jikan.dat");
    root.put(shared, "3\r\n6\r\n9\r\n");
    // The first department already has a file of its own, so the move has to replace "old" with
    // the shared bytes.
    root.put(root.shared.folder.deptFile(QStringLiteral("本店"), "jikan.dat"), "old\r\n");
    // A folder standing at the file's path makes the copy fail without relying on permissions.
    if (c.blockSecond) QDir().mkdir(root.shared.folder.deptFile(QStringLiteral("二号店"), "jikan.dat"));

    const clock::SharedBandsMove moved = clock::moveSharedTimeBands(root.shared.folder, root.shared.depts);
    EXPECT_TRUE(moved.found);
    EXPECT_EQ(moved.removed, c.removed);
    EXPECT_EQ(QFileInfo::exists(shared), !c.removed);
    // Holds in all three cases: when the second department's copy fails, the first one still keeps
    // its new copy.
    EXPECT_EQ(root.bytes(root.shared.folder.deptFile(QStringLiteral("本店"), "jikan.dat")), QByteArray("3\r\n6\r\n9\r\n"));
    if (c.secondHasFolder && !c.blockSecond) {
      EXPECT_EQ(root.bytes(root.shared.folder.deptFile(QStringLiteral("二号店"), "jikan.dat")), QByteArray("3\r\n6\r\n9\r\n"));
    }
    // Only a copy that was tried and failed is listed; neither the department without a folder nor
    // ".." counts as a failure.
    EXPECT_EQ(moved.failed, c.blockSecond ? QStringList({"二号店"}) : QStringList());
  }

  Root none;
  EXPECT_FALSE(clock::moveSharedTimeBands(none.shared.folder, none.shared.depts).found);
}
