// 仕入先一覧 as a user works it: three suppliers added (IDs stepping by two),
// one renamed (saved at once), moved to the top, its terms, closing day and
// store edited, 保存, and the list read back by a second opening; the save
// question's three answers on 戻る; a detail clicked with no supplier
// selected only says so, also after a Ctrl+click took the selection away.
#include "files/accountlists.h"
#include "files/idcounters.h"
#include "masters/gui/accountlistwindow.h"
#include "rulewindows_support.h"
#include "ui/qt/listeditorpanel.h"
#include "ui/qt/stepper.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace kotori;
using A = ui::Dialogs::Answer;
using rulewindows_test::Office;

namespace {

QStringList listed(QListWidget* list) {
  QStringList l;
  for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
  return l;
}

void clickRow(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void clickChoice(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

void insert(ui::ListEditorPanel& p, const QString& name) {
  rulewindows_test::typeText(p.nameBox, name);
  QTest::mouseClick(p.insert, Qt::LeftButton);
}

files::SupplierList onDisk(const Office& o) {
  files::SupplierList l;
  files::readSuppliers(o.shared.folder, l);
  return l;
}

}  // namespace

class TstSupplierListWindow : public QObject {
  Q_OBJECT

 private slots:
  void addRenameMoveSaveReopen();
  void backDialogue();
  void nothingStoredOnceTheSelectionIsCleared();
};

void TstSupplierListWindow::nothingStoredOnceTheSelectionIsCleared() {
  Office office({QStringLiteral("本店")});
  masters::SupplierListWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  ui::ListEditorPanel& p = w.panel();
  insert(p, QStringLiteral("酒屋"));
  insert(p, QStringLiteral("魚屋"));
  clickRow(p.list, 0);
  clickChoice(w.payKind(1));
  clickChoice(w.category(2));
  const files::Supplier chosen = office.shared.suppliers.suppliers[0];
  QCOMPARE(chosen.payKind, std::int16_t(1));
  QCOMPARE(chosen.category, 2);
  QVERIFY(office.dialogs.log.empty());

  // Ctrl+click on 酒屋: nothing is selected; the row buttons wait for a click.
  QTest::mouseClick(p.list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    p.list->visualItemRect(p.list->item(0)).center());
  QVERIFY(p.list->selectedItems().isEmpty());
  QCOMPARE(w.editor().selected(), -1);
  QVERIFY(!p.remove->isEnabled());
  const QString none =
      QStringLiteral("仕入先が選択されていません。左のリストの中から仕入先を選択してから記述を行ってください。");
  // Every detail only says so and stores nothing.
  const files::SupplierList before = office.shared.suppliers;
  office.dialogs.answer(A::Ok).answer(A::Ok).answer(A::Ok);
  clickChoice(w.payKind(0));
  QVERIFY(!w.payKind(0)->isChecked());
  clickChoice(w.category(0));
  QVERIFY(!w.category(0)->isChecked());
  clickRow(w.storeList(), 1);
  QCOMPARE(office.dialogs.messageTexts(), (QStringList{none, none, none}));
  QVERIFY(office.dialogs.allScripted());
  QCOMPARE(office.shared.suppliers.suppliers, before.suppliers);

  // A click selects again and the details take edits again.
  office.dialogs.log.clear();
  clickRow(p.list, 0);
  QVERIFY(p.remove->isEnabled());
  clickChoice(w.payKind(0));
  QCOMPARE(office.shared.suppliers.suppliers[0].payKind, std::int16_t(0));
  QVERIFY(office.dialogs.log.empty());
}

void TstSupplierListWindow::addRenameMoveSaveReopen() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  office.shared.idCounters.supplier = 20;
  masters::SupplierListWindow w(office.shared, office.dialogs);
  QString renameCaption;
  w.setRenamePrompt([&](const QString& caption, const QString&) {
    renameCaption = caption;
    return QStringLiteral("魚政");
  });
  QVERIFY(w.prepare());
  w.show();
  ui::ListEditorPanel& p = w.panel();
  QCOMPARE(w.windowTitle(), QStringLiteral("仕入先一覧"));
  QCOMPARE(listed(w.storeList()), (QStringList{QStringLiteral("全て"), QStringLiteral("本店"), QStringLiteral("駅前店")}));
  QVERIFY(!w.dayBox(0)->isEnabled());

  // A detail clicked before any supplier is selected only says so, and the
  // options show nothing stored.
  office.dialogs.answer(A::Ok);
  clickChoice(w.category(1));
  QCOMPARE(office.dialogs.messageTexts(),
           QStringList{QStringLiteral("仕入先が選択されていません。左のリストの中から仕入先を選択してから記述を行ってください。")});
  QVERIFY(!w.category(1)->isChecked());
  office.dialogs.answer(A::Ok);
  clickChoice(w.payKind(0));
  QVERIFY(!w.payKind(0)->isChecked());
  office.dialogs.log.clear();

  insert(p, QStringLiteral("酒屋"));
  insert(p, QStringLiteral("八,百屋"));  // the comma goes as it is typed
  insert(p, QStringLiteral("魚屋"));
  QCOMPARE(listed(p.list), (QStringList{QStringLiteral("酒屋"), QStringLiteral("八百屋"), QStringLiteral("魚屋")}));
  QCOMPARE(office.shared.idCounters.supplier, 26);

  // A new supplier: cash purchase (days disabled), 31 and 1, 酒類, 全て.
  clickRow(p.list, 2);
  QVERIFY(w.payKind(1)->isChecked());
  QVERIFY(!w.dayBox(0)->isEnabled());
  QCOMPARE(w.dayBox(0)->text(), QStringLiteral("31"));
  QCOMPARE(w.dayBox(1)->text(), QStringLiteral("1"));
  QVERIFY(w.category(0)->isChecked());
  QCOMPARE(w.storeList()->currentRow(), 0);

  // 変更 warns, renames and saves at once.
  office.dialogs.answer(A::Ok);
  QTest::mouseClick(p.rename, Qt::LeftButton);
  QCOMPARE(renameCaption, QStringLiteral("仕入先名変更"));
  QCOMPARE(office.dialogs.log.back().text,
           QStringLiteral("名前を変更しても過去のデータはそのまま維持されます\n異なる仕入先にする場合は「削除」「挿入」を行ってください。"));
  QCOMPARE(office.dialogs.log.back().title, QStringLiteral("変更確認"));
  QVERIFY(!w.editor().changed());
  QCOMPARE(onDisk(office).suppliers.size(), std::size_t(3));
  QCOMPARE(onDisk(office).suppliers[2].name, QStringLiteral("魚政"));

  // ≫ takes it to the top and keeps it selected.
  clickRow(p.list, 2);
  QTest::mouseClick(p.moves[2], Qt::LeftButton);
  QCOMPARE(listed(p.list), (QStringList{QStringLiteral("魚政"), QStringLiteral("酒屋"), QStringLiteral("八百屋")}));
  QCOMPARE(p.list->currentRow(), 0);
  QVERIFY(p.moves[1]->isEnabled());

  // On account: the days can be typed and spun; the store is picked.
  clickChoice(w.payKind(0));
  QVERIFY(w.dayBox(0)->isEnabled());
  rulewindows_test::retype(w.dayBox(0), QStringLiteral("45"));
  QCOMPARE(w.dayBox(0)->text(), QStringLiteral("31"));
  rulewindows_test::arrow(w.daySpinner(0), +1);
  QCOMPARE(w.dayBox(0)->text(), QStringLiteral("1"));
  rulewindows_test::arrow(w.daySpinner(1), -1);
  QCOMPARE(w.dayBox(1)->text(), QStringLiteral("31"));
  clickRow(w.storeList(), 2);
  clickChoice(w.category(2));
  rulewindows_test::saveShot(&w, QStringLiteral("frmiin2"));
  QTest::mouseClick(p.save, Qt::LeftButton);
  QVERIFY(!w.editor().changed());
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());

  files::IdCounters counters;
  QVERIFY(files::readIdCounters(office.shared.folder, counters).ok());
  QCOMPARE(counters.supplier, 26);
  office.shared.suppliers = {};
  masters::SupplierListWindow again(office.shared, office.dialogs);
  QVERIFY(again.prepare());
  QCOMPARE(listed(again.panel().list),
           (QStringList{QStringLiteral("魚政"), QStringLiteral("酒屋"), QStringLiteral("八百屋")}));
  const files::Supplier expected{QStringLiteral("魚政"), 26, 0, 1, 6, 31, 2};
  QCOMPARE(office.shared.suppliers.suppliers[0], expected);
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
}

void TstSupplierListWindow::backDialogue() {
  Office office({QStringLiteral("本店")});
  office.shared.suppliers.suppliers = {masters::newSupplier(QStringLiteral("酒屋"), 2)};
  QVERIFY(files::writeSuppliers(office.shared.folder, office.shared.suppliers).ok);
  masters::SupplierListWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  ui::ListEditorPanel& p = w.panel();
  insert(p, QStringLiteral("米屋"));

  const QString question = QStringLiteral("仕入先名簿に変更があります。保存しますか？");
  office.dialogs.answer(A::Cancel);  // キャンセル: stays open
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(w.isVisible());
  QCOMPARE(office.dialogs.log.back().text, question);
  office.dialogs.answer(A::No).answer(A::No);  // いいえ, then いいえ: stays open
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(w.isVisible());
  QCOMPARE(office.dialogs.log.back().title, QStringLiteral("保存再確認"));
  office.dialogs.answer(A::No).answer(A::Yes);  // いいえ, then はい: the file is read back
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QCOMPARE(office.shared.suppliers.suppliers.size(), std::size_t(1));
  QCOMPARE(onDisk(office).suppliers.size(), std::size_t(1));

  masters::SupplierListWindow w2(office.shared, office.dialogs);
  QVERIFY(w2.prepare());
  w2.show();
  insert(w2.panel(), QStringLiteral("米屋"));
  office.dialogs.answer(A::Yes);  // はい: saved, closed
  QTest::mouseClick(w2.panel().back, Qt::LeftButton);
  QVERIFY(!w2.isVisible());
  QCOMPARE(onDisk(office).suppliers.size(), std::size_t(2));
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
}

QTEST_MAIN(TstSupplierListWindow)
#include "tst_supplierlistwindow.moc"
