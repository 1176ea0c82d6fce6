// メニュー分類項目設定 as a user works it: the current department's classes
// listed with nothing selected, a class typed and inserted (appended), one
// inserted before a clicked class, one renamed through the rename dialog and
// one deleted after both questions, 保存 writing mbun.dat and ttid.dat; the
// department choice asking first and making the chosen department current;
// 戻る with changes asking, Cancel keeping the window open.
#include "files/idcounters.h"
#include "files/menus.h"
#include "masters/gui/menuclasseswindow.h"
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

namespace {

// Rows are read from top to bottom, so a single compare checks both the names and their order.
QStringList listed(QListWidget* list) {
  QStringList l;
  for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
  return l;
}

// Item rectangles are given in viewport coordinates and the viewport receives the mouse presses,
// so the click goes there and not to the list widget. The row must exist and be visible.
void clickRow(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

}  // namespace

// Qt Test runs each private slot as a separate test. Both build their own Office, so no saved file
// or counter passes from one to the other.
class TstMenuClassesWindow : public QObject {
  Q_OBJECT

 private slots:
  void editAndSave();
  void departmentChoiceAndClosing();
};

// Follows one list through insert, rename, delete and save, so the row numbers used later depend
// on the earlier steps.
void TstMenuClassesWindow::editAndSave() {
  Office office({QStringLiteral("本店")});
  QVERIFY(files::writeMenuClasses(office.shared.folder, QStringLiteral("本店"),
                                  {{{2, QStringLiteral("前菜")}, {4, QStringLiteral("主菜")}, {5, QStringLiteral("甘味")}}})
              .ok);
  // New ids come from this counter in steps of two: from 8, the first insert gets 10 and the
  // second 12.
  office.shared.idCounters.deptMenu = 8;
  masters::MenuClassesWindow w(office.shared, office.dialogs);
  QString renamedCaption;
  // Answers in place of the rename dialog, and keeps the caption it was given for the check below.
  w.setRenamePrompt([&](const QString& caption, const QString&) {
    renamedCaption = caption;
    return QStringLiteral("デザート");
  });
  w.prepare();
  w.show();
  ui::ListEditorPanel& p = w.panel();
  QCOMPARE(w.windowTitle(), QStringLiteral("メニュー分類項目設定"));
  QCOMPARE(listed(p.list), (QStringList{QStringLiteral("前菜"), QStringLiteral("主菜"), QStringLiteral("甘味")}));
  QCOMPARE(p.list->currentRow(), -1);
  QVERIFY(!p.remove->isEnabled());
  // 挿入 waits for a name, not for a selection: once text is typed it works with no row selected.
  QVERIFY(!p.insert->isEnabled());

  // The comma is dropped as it is typed.
  rulewindows_test::typeText(p.nameBox, QStringLiteral("飲,物"));
  QCOMPARE(p.nameBox->text(), QStringLiteral("飲物"));
  QTest::mouseClick(p.insert, Qt::LeftButton);
  QCOMPARE(listed(p.list).back(), QStringLiteral("飲物"));  // appended
  // The clicked row sets the insert position: 酒 takes row 2 and 甘味 moves down to row 3.
  clickRow(p.list, 2);
  QVERIFY(p.remove->isEnabled());
  rulewindows_test::typeText(p.nameBox, QStringLiteral("酒"));
  QTest::keyClick(p.nameBox, Qt::Key_Return);  // Enter acts as 挿入
  QCOMPARE(listed(p.list), (QStringList{QStringLiteral("前菜"), QStringLiteral("主菜"), QStringLiteral("酒"),
                                        QStringLiteral("甘味"), QStringLiteral("飲物")}));

  clickRow(p.list, 3);
  office.dialogs.answer(A::Ok);
  QTest::mouseClick(p.rename, Qt::LeftButton);
  QCOMPARE(renamedCaption, QStringLiteral("メニュー分類項目名変更"));
  QCOMPARE(p.list->item(3)->text(), QStringLiteral("デザート"));
  clickRow(p.list, 0);
  // Answers are queued before the click, because the questions are asked while the click is being
  // handled.
  office.dialogs.answer(A::Ok).answer(A::Ok);
  QTest::mouseClick(p.remove, Qt::LeftButton);
  QCOMPARE(p.list->count(), 4);
  rulewindows_test::saveShot(&w, QStringLiteral("frmMenuB"));

  QTest::mouseClick(p.save, Qt::LeftButton);
  files::MenuClassList saved;
  QVERIFY(files::readMenuClasses(office.shared.folder, QStringLiteral("本店"), saved).ok());
  QCOMPARE(saved.classes.size(), std::size_t(4));
  // File order follows the list, not the ids. 酒 has 12 because it was inserted after 飲物 (10), and
  // デザート keeps id 5 through its rename.
  QCOMPARE(saved.classes[0], (files::MenuClass{4, QStringLiteral("主菜")}));
  QCOMPARE(saved.classes[1], (files::MenuClass{12, QStringLiteral("酒")}));
  QCOMPARE(saved.classes[2], (files::MenuClass{5, QStringLiteral("デザート")}));
  QCOMPARE(saved.classes[3], (files::MenuClass{10, QStringLiteral("飲物")}));
  // Read back from disk, so this proves that 保存 wrote the counter as well as the classes.
  files::IdCounters c;
  QVERIFY(files::readIdCounters(office.shared.folder, c).ok());
  QCOMPARE(c.deptMenu, 12);

  // Saved: 戻る closes without a question.
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QVERIFY(office.dialogs.allScripted());
}

// Only 駅前店 gets a class file, so the listed names show which department is loaded.
void TstMenuClassesWindow::departmentChoiceAndClosing() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  QVERIFY(files::writeMenuClasses(office.shared.folder, QStringLiteral("駅前店"), {{{6, QStringLiteral("麺")}}}).ok);
  masters::MenuClassesWindow w(office.shared, office.dialogs);
  w.prepare();
  w.show();
  ui::ListEditorPanel& p = w.panel();
  QCOMPARE(p.list->count(), 0);  // 本店 has no mbun.dat
  rulewindows_test::typeText(p.nameBox, QStringLiteral("丼"));
  QTest::mouseClick(p.insert, Qt::LeftButton);

  // Cancel must undo the whole switch: the choice returns to 0, the current department stays and
  // the unsaved 丼 remains listed.
  office.dialogs.answer(A::Cancel);
  w.departmentChoice()->setCurrentIndex(1);
  QCOMPARE(w.departmentChoice()->currentIndex(), 0);
  QCOMPARE(office.shared.currentDept, 0);
  QCOMPARE(listed(p.list), QStringList{QStringLiteral("丼")});

  // Yes saves 丼 under 本店 before 駅前店 is loaded.
  office.dialogs.answer(A::Yes);
  w.departmentChoice()->setCurrentIndex(1);
  QCOMPARE(office.shared.currentDept, 1);
  QCOMPARE(listed(p.list), QStringList{QStringLiteral("麺")});
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("mbun.dat")).size(), 3);
  // Entry 0 is the question answered with Cancel, the first one asked.
  QCOMPARE(office.dialogs.log[0].text, QStringLiteral("メニュー分類項目に変更があります。保存しますか？"));

  // ∧ on the top class moves nothing but counts: closing asks; Cancel stays.
  clickRow(p.list, 0);
  QTest::mouseClick(p.moves[0], Qt::LeftButton);
  office.dialogs.answer(A::Cancel);
  w.close();
  QVERIFY(w.isVisible());
  // Two answers are needed to leave without saving: No to saving, then Yes to a second question.
  office.dialogs.answer(A::No).answer(A::Yes);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QVERIFY(office.dialogs.allScripted());
}

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstMenuClassesWindow)
#include "tst_menuclasseswindow.moc"
