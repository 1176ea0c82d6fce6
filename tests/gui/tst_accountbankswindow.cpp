// 銀行登録 as a user works it: a store without kouza.dat opens empty; a name
// keeps its commas while typed and loses the half-width ones at 挿入 (the
// cleaned name stays in the box when it is refused as a duplicate); IDs one
// above the counter; 変更 without a warning marks the list changed; 保存
// writes the store's kouza.dat and ttid.dat; another store shows its own
// file; the save question's three answers; a damaged file is named.
#include "files/bankaccounts.h"
#include "files/idcounters.h"
#include "masters/gui/accountlistwindow.h"
#include "rulewindows_support.h"
#include "ui/qt/listeditorpanel.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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

void insert(ui::ListEditorPanel& p, const QString& name) {
  rulewindows_test::typeText(p.nameBox, name);
  QTest::mouseClick(p.insert, Qt::LeftButton);
}

}  // namespace

class TstAccountBanksWindow : public QObject {
  Q_OBJECT

 private slots:
  void editSaveAndStores();
  void backDialogueAndDamagedFile();
};

void TstAccountBanksWindow::editSaveAndStores() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  office.shared.idCounters.bankAccount = 41;
  office.put(QStringLiteral("駅前店"), QStringLiteral("kouza.dat"), {QStringLiteral("1"), QStringLiteral("\"りそな\""),
                                                                     QStringLiteral("7")});
  masters::AccountBanksWindow w(office.shared, office.dialogs);
  w.setRenamePrompt([](const QString& caption, const QString&) {
    return caption == QStringLiteral("銀行名変更") ? QStringLiteral("三井住友銀行本店") : QString();
  });
  QVERIFY(w.prepare());
  w.show();
  ui::ListEditorPanel& p = w.panel();
  QCOMPARE(w.windowTitle(), QStringLiteral("銀行登録"));
  QCOMPARE(p.list->count(), 0);

  rulewindows_test::typeText(p.nameBox, QStringLiteral("三井,本店"));
  QCOMPARE(p.nameBox->text(), QStringLiteral("三井,本店"));  // kept while typing
  QTest::mouseClick(p.insert, Qt::LeftButton);
  insert(p, QStringLiteral("ゆうちょ，通常"));  // a full-width comma stays
  QCOMPARE(listed(p.list), (QStringList{QStringLiteral("三井本店"), QStringLiteral("ゆうちょ，通常")}));
  office.dialogs.answer(A::Ok);
  insert(p, QStringLiteral("三井本,店"));
  QCOMPARE(office.dialogs.messageTexts(), QStringList{QStringLiteral("同じ名前があります")});
  QCOMPARE(p.nameBox->text(), QStringLiteral("三井本店"));
  p.nameBox->clear();

  clickRow(p.list, 0);
  QTest::mouseClick(p.rename, Qt::LeftButton);  // no warning
  QCOMPARE(p.list->item(0)->text(), QStringLiteral("三井住友銀行本店"));
  QVERIFY(w.editor().changed());
  rulewindows_test::saveShot(&w, QStringLiteral("frmiinGK"));
  QTest::mouseClick(p.save, Qt::LeftButton);
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("kouza.dat")),
           (QStringList{QStringLiteral("2"), QStringLiteral("\"三井住友銀行本店\""), QStringLiteral("42"),
                        QStringLiteral("\"ゆうちょ，通常\""), QStringLiteral("43")}));
  files::IdCounters counters;
  QVERIFY(files::readIdCounters(office.shared.folder, counters).ok());
  QCOMPARE(counters.bankAccount, 43);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());

  // The other store: its own file, not the list just saved.
  office.shared.currentDept = 1;
  masters::AccountBanksWindow other(office.shared, office.dialogs);
  QVERIFY(other.prepare());
  QCOMPARE(listed(other.panel().list), QStringList{QStringLiteral("りそな")});
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
}

void TstAccountBanksWindow::backDialogueAndDamagedFile() {
  Office office({QStringLiteral("本店")});
  masters::AccountBanksWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  ui::ListEditorPanel& p = w.panel();
  insert(p, QStringLiteral("当座"));

  office.dialogs.answer(A::Cancel);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(w.isVisible());
  QCOMPARE(office.dialogs.log.back().text, QStringLiteral("銀行口座に変更があります。保存しますか？"));
  office.dialogs.answer(A::No).answer(A::No);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(w.isVisible());
  office.dialogs.answer(A::No).answer(A::Yes);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QVERIFY(!office.exists(QStringLiteral("本店"), QStringLiteral("kouza.dat")));

  masters::AccountBanksWindow w2(office.shared, office.dialogs);
  QVERIFY(w2.prepare());
  w2.show();
  insert(w2.panel(), QStringLiteral("当座"));
  office.dialogs.answer(A::Yes);
  QTest::mouseClick(w2.panel().back, Qt::LeftButton);
  QVERIFY(!w2.isVisible());
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("kouza.dat")).size(), 3);

  // A count above 301: an empty list after a message naming the file, which stays.
  office.put(QStringLiteral("本店"), QStringLiteral("kouza.dat"), {QStringLiteral("302")});
  masters::AccountBanksWindow w3(office.shared, office.dialogs);
  office.dialogs.answer(A::Ok);
  QVERIFY(w3.prepare());
  QCOMPARE(w3.panel().list->count(), 0);
  QVERIFY(office.dialogs.log.back().text.contains(office.path(QStringLiteral("本店"), QStringLiteral("kouza.dat"))));
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("kouza.dat")), QStringList{QStringLiteral("302")});
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
}

QTEST_MAIN(TstAccountBanksWindow)
#include "tst_accountbankswindow.moc"
