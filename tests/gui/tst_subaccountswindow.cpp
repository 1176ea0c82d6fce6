// 補助科目一覧 as a user works it: opened from the main window on the first
// title, in credit-customer mode on 売掛金; a customer inserted under 売掛金
// shows its twin under 売上; a sub-account added under another title,
// renamed after the warning (saved at once) and taken to the top; a
// customer deleted after both questions with its twin; the save question's
// three answers, the answer not to save reading ty.dat back.
#include "files/accountlists.h"
#include "files/idcounters.h"
#include "masters/gui/accountlistwindow.h"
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

files::SubAccountList onDisk(const Office& o) {
  files::SubAccountList l;
  files::readSubAccounts(o.shared.folder, l);
  return l;
}

void setUp(Office& o) {
  o.shared.accountTitles = files::defaultAccountTitles();
  o.shared.subAccounts = files::defaultSubAccounts();
  o.shared.idCounters.subAccount = 12;
  QVERIFY(files::writeSubAccounts(o.shared.folder, o.shared.subAccounts).ok);
}

}  // namespace

class TstSubAccountsWindow : public QObject {
  Q_OBJECT

 private slots:
  void customersTwinsAndTitles();
  void backDialogue();
};

void TstSubAccountsWindow::customersTwinsAndTitles() {
  Office office({QStringLiteral("本店")});
  setUp(office);
  {
    masters::SubAccountsWindow fromMain(office.shared, office.dialogs);
    QVERIFY(fromMain.prepare());
    QCOMPARE(fromMain.titleChoice()->currentText(), QStringLiteral("仕入"));
    QCOMPARE(fromMain.panel().list->count(), 0);
  }
  masters::SubAccountsWindow w(office.shared, office.dialogs, true);
  w.setRenamePrompt([](const QString& caption, const QString&) {
    return caption == QStringLiteral("補助科目名変更") ? QStringLiteral("ガス") : QString();
  });
  QVERIFY(w.prepare());
  w.show();
  ui::ListEditorPanel& p = w.panel();
  QCOMPARE(w.windowTitle(), QStringLiteral("補助科目一覧"));
  QCOMPARE(w.titleChoice()->currentText(), QStringLiteral("売掛金"));

  insert(p, QStringLiteral("山田様"));
  QCOMPARE(listed(p.list), QStringList{QStringLiteral("山田様")});
  const auto& all = office.shared.subAccounts.subAccounts;
  QCOMPARE(all.size(), std::size_t(6));
  QCOMPARE(all[4], (files::SubAccount{QStringLiteral("山田様"), 14, 4}));
  QCOMPARE(all[5], (files::SubAccount{QStringLiteral("山田様"), 14, 2}));
  w.titleChoice()->setCurrentIndex(1);  // 売上
  QCOMPARE(listed(p.list), QStringList{QStringLiteral("山田様")});
  QVERIFY(w.editor().changed());  // the title choice keeps the mark

  // 水道光熱費: a new entry is appended even with a row selected; renamed
  // after the warning and saved at once; ≫ makes it the first entry.
  w.titleChoice()->setCurrentIndex(12);
  QCOMPARE(listed(p.list), (QStringList{QStringLiteral("電気"), QStringLiteral("水道")}));
  clickRow(p.list, 0);
  insert(p, QStringLiteral("瓦斯"));
  QCOMPARE(listed(p.list), (QStringList{QStringLiteral("電気"), QStringLiteral("水道"), QStringLiteral("瓦斯")}));
  clickRow(p.list, 2);
  office.dialogs.answer(A::Ok);
  QTest::mouseClick(p.rename, Qt::LeftButton);
  QCOMPARE(office.dialogs.log.back().text, QStringLiteral("名前を変更しても過去のデータはそのまま維持されます"));
  QCOMPARE(listed(p.list), (QStringList{QStringLiteral("電気"), QStringLiteral("水道"), QStringLiteral("ガス")}));
  QVERIFY(!w.editor().changed());
  QCOMPARE(onDisk(office), office.shared.subAccounts);
  clickRow(p.list, 2);
  QTest::mouseClick(p.moves[2], Qt::LeftButton);
  QCOMPARE(all.front().name, QStringLiteral("ガス"));
  QCOMPARE(p.list->currentRow(), 0);
  QCOMPARE(all[3].name, QStringLiteral("日払い給料"));  // other titles' entries keep their order

  // Deleting the customer under 売上 removes its twin under 売掛金 too.
  w.titleChoice()->setCurrentIndex(1);
  clickRow(p.list, 0);
  office.dialogs.answer(A::Ok).answer(A::Ok);
  QTest::mouseClick(p.remove, Qt::LeftButton);
  QCOMPARE(office.dialogs.log[office.dialogs.log.size() - 2].text,
           QStringLiteral("削除するとこれまでに入力したデータもすべて削除されます。本当に削除しますか？"));
  QCOMPARE(p.list->count(), 0);
  QCOMPARE(all.size(), std::size_t(5));
  rulewindows_test::saveShot(&w, QStringLiteral("frmiin3"));

  QTest::mouseClick(p.save, Qt::LeftButton);
  QCOMPARE(onDisk(office), office.shared.subAccounts);
  files::IdCounters counters;
  QVERIFY(files::readIdCounters(office.shared.folder, counters).ok());
  QCOMPARE(counters.subAccount, 16);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
}

void TstSubAccountsWindow::backDialogue() {
  Office office({QStringLiteral("本店")});
  setUp(office);
  masters::SubAccountsWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  ui::ListEditorPanel& p = w.panel();
  insert(p, QStringLiteral("米"));

  office.dialogs.answer(A::Cancel);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(w.isVisible());
  QCOMPARE(office.dialogs.log.back().text, QStringLiteral("補助科目名に変更があります。保存しますか？"));
  office.dialogs.answer(A::No).answer(A::No);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(w.isVisible());
  office.dialogs.answer(A::No).answer(A::Yes);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QCOMPARE(office.shared.subAccounts, files::defaultSubAccounts());

  masters::SubAccountsWindow w2(office.shared, office.dialogs);
  QVERIFY(w2.prepare());
  w2.show();
  insert(w2.panel(), QStringLiteral("米"));
  office.dialogs.answer(A::Yes);
  QTest::mouseClick(w2.panel().back, Qt::LeftButton);
  QVERIFY(!w2.isVisible());
  // The ID of the insert thrown away is not given out again.
  QCOMPARE(onDisk(office).subAccounts.back(), (files::SubAccount{QStringLiteral("米"), 16, 1}));
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
}

QTEST_MAIN(TstSubAccountsWindow)
#include "tst_subaccountswindow.moc"
