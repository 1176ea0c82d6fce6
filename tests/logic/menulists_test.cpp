// The menu classes and menu items as their windows edit them through the
// list editor: nothing selected after a load (so inserts append), inserts
// before a clicked entry, the IDs from the shared counter within 16 bits,
// delete and rename with their questions, the save question and what the
// files hold afterwards, and the item details.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/cp932.h"
#include "files/deptlist.h"
#include "files/idcounters.h"
#include "files/menus.h"
#include "files/sharedstate.h"
#include "masters/menulists.h"
#include "ui/listeditor.h"
#include "ui/scripteddialogs.h"
#include "ui/unheldtext.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kotori;
using A = ui::Dialogs::Answer;
using masters::MenuClassesHost;
using masters::MenuItemsHost;

namespace {

struct Office {
  QTemporaryDir base;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;

  explicit Office(const QStringList& names) {
    shared.folder = files::DataFolder(base.path());
    shared.folder.ensureTree();
    for (const QString& n : names) {
      files::DeptRecord r;
      r.name = n;
      shared.depts.records.push_back(r);
      shared.folder.ensureDeptFolder(n);
    }
    files::buildSharedLists(shared.depts);
  }
  void classes(const QString& dept, const std::vector<files::MenuClass>& list) const {
    ASSERT_TRUE(files::writeMenuClasses(shared.folder, dept, {list}).ok);
  }
  std::vector<files::MenuClass> storedClasses(const QString& dept) const {
    files::MenuClassList l;
    EXPECT_TRUE(files::readMenuClasses(shared.folder, dept, l).ok());
    return l.classes;
  }
  QStringList lines(const QString& dept, const QString& file) const {
    QFile f(shared.folder.deptFile(dept, file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = cp932::decodeLossy(f.readAll()).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
  }
};

QStringList names(const ui::ListEditorHost& h) {
  QStringList l;
  for (int i = 0; i < h.count(); ++i) l << h.nameAt(i);
  return l;
}

const QString kA = QStringLiteral("本店");
const QString kB = QStringLiteral("駅前店");

}  // namespace

TEST(MenuListWindows, ClassesInsertAppendsUntilAClassIsClicked) {
  Office office({kA});
  office.classes(kA, {{2, QStringLiteral("前菜")}, {4, QStringLiteral("主菜")}, {5, QStringLiteral("甘味")}});
  office.shared.idCounters.deptMenu = 8;
  MenuClassesHost host(office.shared, office.dialogs);
  ui::ListEditor ed(masters::menuClassesEditorOptions(), host, office.dialogs);
  host.open(ed);
  EXPECT_EQ(ed.selected(), -1);
  EXPECT_FALSE(ed.rowButtonsEnabled());

  ASSERT_TRUE(ed.insert(QStringLiteral("飲物")));  // appended
  EXPECT_EQ(host.list().classes.back(), (files::MenuClass{10, QStringLiteral("飲物")}));  // counter 8, largest 5
  EXPECT_EQ(office.shared.idCounters.deptMenu, 10);
  ed.click(2);
  ASSERT_TRUE(ed.insert(QStringLiteral("酒")));  // before the third
  EXPECT_EQ(names(host), (QStringList{QStringLiteral("前菜"), QStringLiteral("主菜"), QStringLiteral("酒"),
                                      QStringLiteral("甘味"), QStringLiteral("飲物")}));
  EXPECT_EQ(ed.selected(), -1);
  EXPECT_FALSE(ed.insert(QStringLiteral("酒")));
  EXPECT_EQ(office.dialogs.messageTexts().back(), QStringLiteral("同じ名前があります"));

  // Saved: the class file and the counters.
  ASSERT_TRUE(host.save());
  EXPECT_EQ(office.lines(kA, QStringLiteral("mbun.dat")).front(), QStringLiteral("5"));
  files::IdCounters c;
  ASSERT_TRUE(files::readIdCounters(office.shared.folder, c).ok());
  EXPECT_EQ(c.deptMenu, 12);
}

TEST(MenuListWindows, IdsStopAtTheSixteenBitLimit) {
  Office office({kA});
  office.classes(kA, {{32765, QStringLiteral("前菜")}});
  office.shared.idCounters.deptMenu = 100;
  MenuClassesHost host(office.shared, office.dialogs);
  ui::ListEditor ed(masters::menuClassesEditorOptions(), host, office.dialogs);
  host.open(ed);
  ASSERT_TRUE(ed.insert(QStringLiteral("主菜")));
  EXPECT_EQ(host.list().classes.back().id, 32767);
  EXPECT_FALSE(ed.insert(QStringLiteral("甘味")));
  EXPECT_TRUE(office.dialogs.messageTexts().back().contains(QStringLiteral("これ以上登録できません")));
  EXPECT_EQ(host.count(), 2);
  EXPECT_EQ(office.shared.idCounters.deptMenu, 32767);
}

TEST(MenuListWindows, DeleteRenameMoveAndTheSaveQuestion) {
  Office office({kA, kB});
  office.classes(kA, {{2, QStringLiteral("前菜")}});
  office.classes(kB, {{6, QStringLiteral("定食")}, {8, QStringLiteral("麺")}});
  MenuClassesHost host(office.shared, office.dialogs);
  ui::ListEditor ed(masters::menuClassesEditorOptions(), host, office.dialogs);
  QString renameTo;
  ui::ListEditor::View view;
  view.renameDialog = [&](int index) { return renameTo.isEmpty() ? host.nameAt(index) : renameTo; };
  ed.setView(view);
  host.open(ed);

  // Deleting the only class asks twice; saving writes the single line 0.
  ed.click(0);
  office.dialogs.answer(A::Ok).answer(A::Ok);
  ASSERT_TRUE(ed.remove());
  EXPECT_EQ(host.count(), 0);
  const auto& warn = office.dialogs.log[0];
  EXPECT_EQ(warn.text, QStringLiteral("削除すると日報詳細やメニューのデータも変わってしまいます。本当に削除しますか？"));
  EXPECT_EQ(warn.title, QStringLiteral("削除"));
  EXPECT_EQ(warn.icon, ui::Dialogs::Icon::Critical);
  EXPECT_EQ(office.dialogs.log[1].title, QStringLiteral("再確認"));
  ASSERT_TRUE(host.save());
  EXPECT_EQ(office.lines(kA, QStringLiteral("mbun.dat")), QStringList{QStringLiteral("0")});
  ed.clearChanged();

  // Another department: it becomes current; an unchanged list asks nothing.
  const auto asked = office.dialogs.log.size();
  ASSERT_TRUE(host.switchTo(ed, 1));
  EXPECT_EQ(office.shared.currentDept, 1);
  EXPECT_EQ(office.dialogs.log.size(), asked);
  EXPECT_EQ(names(host), (QStringList{QStringLiteral("定食"), QStringLiteral("麺")}));
  EXPECT_EQ(ed.selected(), -1);

  // Renaming to its own name counts as a change; to the other's name is refused.
  ed.click(0);
  office.dialogs.answer(A::Ok);
  ASSERT_TRUE(ed.rename());
  EXPECT_TRUE(ed.changed());
  EXPECT_TRUE(office.dialogs.log.back().text.startsWith(QStringLiteral("名前を変更しても過去のデータはそのまま維持されます")));
  ed.click(0);
  renameTo = QStringLiteral("麺");
  office.dialogs.answer(A::Ok).answer(A::Ok);
  EXPECT_FALSE(ed.rename());
  EXPECT_EQ(office.dialogs.messageTexts().back(), QStringLiteral("同じ名前があります"));
  // A move that cannot happen still counts.
  ed.click(1);
  ed.move(ui::ListEditor::Move::Bottom);

  // Going back: Cancel holds the switch back; No then Yes reads the file again.
  office.dialogs.answer(A::Cancel);
  EXPECT_FALSE(host.switchTo(ed, 0));
  EXPECT_EQ(office.shared.currentDept, 1);
  EXPECT_EQ(host.dept(), 1);
  EXPECT_TRUE(ed.changed());
  ed.click(1);
  ed.move(ui::ListEditor::Move::Top);
  EXPECT_EQ(names(host), (QStringList{QStringLiteral("麺"), QStringLiteral("定食")}));
  office.dialogs.answer(A::No).answer(A::Yes);
  ASSERT_TRUE(host.switchTo(ed, 0));
  EXPECT_EQ(office.storedClasses(kB), (std::vector<files::MenuClass>{{6, QStringLiteral("定食")}, {8, QStringLiteral("麺")}}));
  EXPECT_EQ(office.dialogs.log.back().text,
            QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください"));
  const auto q = office.dialogs.log[office.dialogs.log.size() - 2];
  EXPECT_EQ(q.text, QStringLiteral("メニュー分類項目に変更があります。保存しますか？"));
  EXPECT_EQ(host.count(), 0);  // 本店 has no class left
  EXPECT_TRUE(office.dialogs.allScripted()) << office.dialogs.problems().toStdString();
}

// A typed name with a character CP932 lacks is named before the list is
// written: いいえ (the default) writes nothing and keeps the edit, はい writes
// it with "?" in its place.
TEST(MenuListWindows, ANameTheFilesCannotHoldIsAskedAboutFirst) {
  Office office({kA});
  office.classes(kA, {{2, QStringLiteral("前菜")}});
  MenuClassesHost host(office.shared, office.dialogs);
  ui::ListEditor ed(masters::menuClassesEditorOptions(), host, office.dialogs);
  host.open(ed);
  ASSERT_TRUE(ed.insert(QStringLiteral("𠮷田の麺")));
  office.dialogs.answer(A::No);
  EXPECT_FALSE(ed.save());
  ASSERT_EQ(office.dialogs.log.size(), 1u);
  const auto& q = office.dialogs.log.back();
  EXPECT_EQ(q.text, ui::kUnheldCharacters.arg(QStringLiteral("「𠮷」")));
  EXPECT_EQ(q.buttons, ui::Dialogs::Buttons::YesNo);
  EXPECT_EQ(q.defaultButton, 1);
  EXPECT_EQ(office.storedClasses(kA), (std::vector<files::MenuClass>{{2, QStringLiteral("前菜")}}));
  EXPECT_TRUE(ed.changed());

  office.dialogs.answer(A::Yes);
  EXPECT_TRUE(ed.save());
  EXPECT_FALSE(ed.changed());
  QStringList stored;
  for (const files::MenuClass& c : office.storedClasses(kA)) stored << c.name;
  EXPECT_EQ(stored, (QStringList{QStringLiteral("前菜"), QStringLiteral("?田の麺")}));
  EXPECT_TRUE(office.dialogs.allScripted()) << office.dialogs.problems().toStdString();
}

TEST(MenuListWindows, ItemsKeepTheirDetails) {
  Office office({kA, kB});
  office.classes(kA, {{3, QStringLiteral("カレー類")}, {5, QStringLiteral("飲物")}});
  MenuItemsHost host(office.shared, office.dialogs);
  ui::ListEditor ed(masters::menuItemsEditorOptions(), host, office.dialogs);
  // The details on screen, as the window's boxes would hold them.
  masters::MenuItemDetails onScreen;
  ui::ListEditor::View view;
  view.store = [&](int i) { masters::storeMenuItemDetails(host.item(i), onScreen, host.classes()); };
  view.show = [&](int i) {
    onScreen = ed.selected() < 0 || i < 0 ? masters::MenuItemDetails{}
                                          : masters::menuItemDetails(host.item(i), host.classes());
  };
  ed.setView(view);
  host.open(ed);
  ASSERT_EQ(host.classes().classes.size(), 2u);

  office.shared.idCounters.deptMenu = 5;
  ASSERT_TRUE(ed.insert(QStringLiteral("カレー")));
  EXPECT_EQ(host.item(0).id, 7);
  // The new item is selected and shown: its price takes typing at once.
  EXPECT_EQ(ed.selected(), 0);
  EXPECT_EQ(onScreen.price, QStringLiteral("0"));
  EXPECT_TRUE(ed.detailEdited());
  ed.click(0);
  EXPECT_EQ(onScreen.price, QStringLiteral("0"));
  onScreen = {QStringLiteral("750"), QStringLiteral("A1"), 0};
  // The price typed for the selected item survives the next insert.
  ASSERT_TRUE(ed.insert(QStringLiteral("ラッシー")));
  EXPECT_EQ(host.item(1).price, 750.0f);
  EXPECT_EQ(host.item(1).code, QStringLiteral("A1"));
  EXPECT_EQ(host.item(1).classId, 3);
  EXPECT_EQ(names(host), (QStringList{QStringLiteral("ラッシー"), QStringLiteral("カレー")}));

  ASSERT_TRUE(host.save());
  EXPECT_EQ(office.lines(kA, QStringLiteral("menud.dat")),
            (QStringList{QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("\"\""), QStringLiteral("0"),
                         QStringLiteral("\"ラッシー\""), QStringLiteral("0"), QStringLiteral("7"),
                         QStringLiteral("\"A1\""), QStringLiteral("3"), QStringLiteral("\"カレー\""),
                         QStringLiteral("750")}));
  EXPECT_TRUE(office.lines(kA, QStringLiteral("mbun.dat")).size() == 5);  // the class file is only read

  // A department without menu or class files shows neither.
  ASSERT_TRUE(host.switchTo(ed, 1));
  EXPECT_EQ(host.count(), 0);
  EXPECT_TRUE(host.classes().classes.empty());
}

TEST(MenuListWindows, ItemDetailTexts) {
  struct Price {
    float value;
    const char* shown;
  } prices[] = {{480, "480"}, {12.5f, "12.5"}, {0, "0"}, {1234567, "1234567"}, {12345678, "12345680"},
                {0.25f, "0.25"}, {-30, "-30"}, {1e-5f, "0.00001"}};
  for (const Price& p : prices) EXPECT_EQ(masters::menuPriceText(p.value), QString::fromLatin1(p.shown)) << p.value;

  files::MenuClassList classes{{{3, QStringLiteral("カレー類")}, {5, QStringLiteral("飲物")}}};
  struct Store {
    const char* price;
    int classIndex;
    float storedPrice;
    int storedClass;
  } stores[] = {{"12.5円", -1, 12.5f, 9}, {"", 1, 0, 5}, {" 1 200", 0, 1200, 3}, {"abc", -1, 0, 9}};
  for (const Store& s : stores) {
    files::MenuItem item;
    item.classId = 9;  // a class that was deleted
    EXPECT_EQ(masters::menuItemDetails(item, classes).classIndex, -1);
    masters::storeMenuItemDetails(item, {QString::fromUtf8(s.price), QStringLiteral("B2"), s.classIndex}, classes);
    EXPECT_EQ(item.price, s.storedPrice) << s.price;
    EXPECT_EQ(item.classId, s.storedClass) << s.price;
    EXPECT_EQ(item.code, QStringLiteral("B2"));
  }
}
