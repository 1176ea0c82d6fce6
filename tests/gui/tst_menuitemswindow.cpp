// メニュー情報登録 as a user works it: the current department's menu with its
// class choice; clicking the price box with nothing selected says so; an item
// inserted (and selected), given a price, a code and a class; the price kept when
// the next item is inserted; 保存 writing menud.dat in its own order; an item
// whose class was deleted shows none; the department choice loading the
// other department's menu and classes.
#include "files/menus.h"
#include "masters/gui/menuitemswindow.h"
#include "rulewindows_support.h"
#include "ui/qt/listeditorpanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using A = ui::Dialogs::Answer;
using rulewindows_test::Office;
using rulewindows_test::typeText;

namespace {

void clickRow(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

}  // namespace

class TstMenuItemsWindow : public QObject {
  Q_OBJECT

 private slots:
  void itemsWithDetails();
  void departmentChoice();
};

void TstMenuItemsWindow::itemsWithDetails() {
  Office office({QStringLiteral("本店")});
  QVERIFY(files::writeMenuClasses(office.shared.folder, QStringLiteral("本店"),
                                  {{{3, QStringLiteral("カレー類")}, {5, QStringLiteral("飲物")}}})
              .ok);
  files::MenuItem old;
  old.id = 4;
  old.name = QStringLiteral("ナン");
  old.price = 12.5f;
  old.classId = 9;  // a class that was deleted
  QVERIFY(files::writeMenuItems(office.shared.folder, QStringLiteral("本店"), {{old}}).ok);
  office.shared.idCounters.deptMenu = 5;

  masters::MenuItemsWindow w(office.shared, office.dialogs);
  w.prepare();
  w.show();
  ui::ListEditorPanel& p = w.panel();
  QCOMPARE(w.windowTitle(), QStringLiteral("メニュー情報登録"));
  QCOMPARE(w.classChoice()->count(), 2);
  QCOMPARE(w.priceBox()->text(), QString());

  office.dialogs.answer(A::Ok);
  QTest::mouseClick(w.priceBox(), Qt::LeftButton);
  QCOMPARE(office.dialogs.messageTexts().back(),
           QStringLiteral("メニューが選択されていません。左のリストの中からメニューを選択してから記述を行ってください。"));

  clickRow(p.list, 0);
  QCOMPARE(w.priceBox()->text(), QStringLiteral("12.5"));
  QCOMPARE(w.classChoice()->currentIndex(), -1);  // its class is gone

  typeText(p.nameBox, QStringLiteral("カレー"));
  QTest::mouseClick(p.insert, Qt::LeftButton);  // before ナン
  QCOMPARE(p.list->item(0)->text(), QStringLiteral("カレー"));
  // The new item is selected: its price takes typing at once.
  QCOMPARE(p.list->currentRow(), 0);
  QCOMPARE(w.priceBox()->text(), QStringLiteral("0"));
  const int messages = int(office.dialogs.messageTexts().size());
  QTest::mouseClick(w.priceBox(), Qt::LeftButton);
  QCOMPARE(int(office.dialogs.messageTexts().size()), messages);
  w.priceBox()->selectAll();
  typeText(w.priceBox(), QStringLiteral("7,50"));
  QCOMPARE(w.priceBox()->text(), QStringLiteral("750"));
  typeText(w.codeBox(), QStringLiteral("A1"));
  w.classChoice()->setCurrentIndex(0);
  emit w.classChoice()->activated(0);
  QVERIFY(w.editor().changed());
  // The next insert stores the details shown into カレー first.
  typeText(p.nameBox, QStringLiteral("ラッシー"));
  QTest::mouseClick(p.insert, Qt::LeftButton);
  rulewindows_test::saveShot(&w, QStringLiteral("frmMenuD"));

  QTest::mouseClick(p.save, Qt::LeftButton);
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("menud.dat")),
           (QStringList{QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("\"\""), QStringLiteral("0"),
                        QStringLiteral("\"ラッシー\""), QStringLiteral("0"), QStringLiteral("7"),
                        QStringLiteral("\"A1\""), QStringLiteral("3"), QStringLiteral("\"カレー\""),
                        QStringLiteral("750"), QStringLiteral("4"), QStringLiteral("\"\""), QStringLiteral("9"),
                        QStringLiteral("\"ナン\""), QStringLiteral("12.5")}));
  clickRow(p.list, 1);
  QCOMPARE(w.priceBox()->text(), QStringLiteral("750"));
  QCOMPARE(w.codeBox()->text(), QStringLiteral("A1"));
  QCOMPARE(w.classChoice()->currentText(), QStringLiteral("カレー類"));
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QVERIFY(office.dialogs.allScripted());
}

void TstMenuItemsWindow::departmentChoice() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  files::MenuItem soba;
  soba.id = 6;
  soba.name = QStringLiteral("そば");
  soba.price = 480;
  QVERIFY(files::writeMenuItems(office.shared.folder, QStringLiteral("本店"), {{soba}}).ok);
  QVERIFY(files::writeMenuClasses(office.shared.folder, QStringLiteral("本店"), {{{2, QStringLiteral("麺")}}}).ok);
  masters::MenuItemsWindow w(office.shared, office.dialogs);
  w.prepare();
  w.show();
  ui::ListEditorPanel& p = w.panel();
  clickRow(p.list, 0);
  QCOMPARE(w.priceBox()->text(), QStringLiteral("480"));
  w.priceBox()->selectAll();
  typeText(w.priceBox(), QStringLiteral("500"));

  // No, then Yes: the edits are dropped; 駅前店 has neither menu nor classes.
  office.dialogs.answer(A::No).answer(A::Yes);
  w.departmentChoice()->setCurrentIndex(1);
  QCOMPARE(office.shared.currentDept, 1);
  QCOMPARE(p.list->count(), 0);
  QCOMPARE(w.classChoice()->count(), 0);
  QCOMPARE(office.dialogs.log[0].text, QStringLiteral("メニューに変更があります。保存しますか？"));
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("menud.dat")).last(), QStringLiteral("480"));

  w.departmentChoice()->setCurrentIndex(0);
  clickRow(p.list, 0);
  QCOMPARE(w.priceBox()->text(), QStringLiteral("480"));
  QCOMPARE(w.classChoice()->count(), 1);
  QVERIFY(office.dialogs.allScripted());
}

QTEST_MAIN(TstMenuItemsWindow)
#include "tst_menuitemswindow.moc"
