// 銀行マスター as a user works it on a temporary bank database: browse, add a
// bank with the proposed code, a duplicate code and a duplicate kanji name
// refused, find by the beginning of a name, delete after the question; and
// the refusal on a child machine.
#include "masters/bankdb.h"
#include "masters/bankmaster.h"
#include "masters/gui/bankmasterwindow.h"
#include "rulewindows_support.h"
#include "ui/launcher.h"
#include "ui/unheldtext.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kotori;
using rulewindows_test::Office;
using A = ui::Dialogs::Answer;
namespace T = masters::bankmasterTexts;

namespace {

struct Db {
  QTemporaryDir dir;
  masters::BankDatabase db{dir.path() + QStringLiteral("/db2.sqlite"), dir.path() + QStringLiteral("/none"),
                           QStringLiteral("tst_frmginko")};
  Db() {
    if (!db.open()) qFatal("cannot open the bank database");
    const char* banks[][3] = {{"0001", "みずほ銀行", "ﾐｽﾞﾎ"}, {"0005", "三菱ＵＦＪ銀行", "ﾐﾂﾋﾞｼﾕ-ｴﾌｼﾞｴ-"},
                              {"0009", "三井住友銀行", "ﾐﾂｲｽﾐﾄﾓ"}};
    for (const auto& b : banks) {
      QSqlQuery q(db.database());
      q.prepare(QStringLiteral("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)"));
      for (const char* v : b) q.addBindValue(QString::fromUtf8(v));
      if (!q.exec()) qFatal("cannot fill the bank database");
    }
  }
};

}  // namespace

class TstBankMasterWindow : public QObject {
  Q_OBJECT

 private slots:
  void addRefuseFindDelete();
  void refusedOnAChildMachine();
};

void TstBankMasterWindow::addRefuseFindDelete() {
  Office office({QStringLiteral("本店")});
  Db d;
  masters::BankMasterWindow w(masters::BankMasterWindow::Kind::Banks, office.shared, office.dialogs, d.db);
  QVERIFY(w.prepare());
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("銀行マスター"));
  QCOMPARE(w.codeBox()->text(), QStringLiteral("0001"));
  QCOMPARE(w.nameBox()->text(), QStringLiteral("みずほ銀行"));
  QCOMPARE(w.kanaBox()->text(), QStringLiteral("ﾐｽﾞﾎ"));
  QVERIFY(w.nextButton()->isEnabled());
  QVERIFY(w.addButton()->isEnabled());
  QVERIFY(!w.storeButton()->isEnabled());
  QVERIFY(!w.cancelButton()->isEnabled());
  QVERIFY(w.findNameAction()->isEnabled());
  rulewindows_test::saveShot(&w, QStringLiteral("frmGinko"));

  // 新しい銀行 proposes 10; the names are typed and 銀行登録 stores it.
  QTest::mouseClick(w.addButton(), Qt::LeftButton);
  QCOMPARE(w.codeBox()->text(), QStringLiteral("10"));
  QCOMPARE(w.nameBox()->text(), QString());
  QVERIFY(!w.addButton()->isEnabled());
  QVERIFY(!w.nextButton()->isEnabled());
  QVERIFY(w.storeButton()->isEnabled());
  QVERIFY(!w.findNameAction()->isEnabled());
  rulewindows_test::typeText(w.nameBox(), QStringLiteral("ことり銀行"));
  rulewindows_test::typeText(w.kanaBox(), QStringLiteral("ｺﾄﾘ"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmGinko-adding"));
  QTest::mouseClick(w.storeButton(), Qt::LeftButton);
  QVERIFY(d.db.bank(QStringLiteral("10")));
  QCOMPARE(d.db.bank(QStringLiteral("10"))->name, QStringLiteral("ことり銀行"));
  QCOMPARE(w.codeBox()->text(), QStringLiteral("0010"));
  QVERIFY(w.addButton()->isEnabled());
  QVERIFY(!w.storeButton()->isEnabled());

  // A duplicate code, then a duplicate kanji name: refused, nothing stored.
  QTest::mouseClick(w.addButton(), Qt::LeftButton);
  rulewindows_test::retype(w.codeBox(), QStringLiteral("5"));
  rulewindows_test::typeText(w.nameBox(), QStringLiteral("新しい信用金庫"));
  QTest::mouseClick(w.storeButton(), Qt::LeftButton);
  QCOMPARE(office.dialogs.messageTexts(), QStringList{T::kDuplicateBankCode});
  QCOMPARE(d.db.bank(QStringLiteral("5"))->name, QStringLiteral("三菱ＵＦＪ銀行"));
  QVERIFY(w.addButton()->isEnabled());  // back to browsing
  QTest::mouseClick(w.addButton(), Qt::LeftButton);
  QCOMPARE(w.codeBox()->text(), QStringLiteral("11"));
  rulewindows_test::typeText(w.nameBox(), QStringLiteral("三井住友銀行"));
  QTest::mouseClick(w.storeButton(), Qt::LeftButton);
  QCOMPARE(office.dialogs.messageTexts().back(), T::kDuplicateBankName);
  QVERIFY(!d.db.bank(QStringLiteral("11")));
  QCOMPARE(d.db.banks().size(), std::size_t(4));

  // A correction typed into the shown bank is stored on leaving it.
  QTest::mouseClick(w.firstButton(), Qt::LeftButton);
  rulewindows_test::retype(w.kanaBox(), QStringLiteral("ﾐｽﾞﾎｷﾞﾝｺｳ"));
  QTest::mouseClick(w.nextButton(), Qt::LeftButton);
  QCOMPARE(w.codeBox()->text(), QStringLiteral("0005"));
  QCOMPARE(d.db.bank(QStringLiteral("1"))->kana, QStringLiteral("ﾐｽﾞﾎｷﾞﾝｺｳ"));

  // 銀行検索 > 銀行名: the beginning of the kanji name.
  office.dialogs.type(QStringLiteral("三井"));
  w.findNameAction()->trigger();
  QCOMPARE(w.codeBox()->text(), QStringLiteral("0009"));

  // 銀行削除 asks; いいえ keeps the bank, はい deletes it and shows the one before.
  QTest::mouseClick(w.lastButton(), Qt::LeftButton);
  QCOMPARE(w.codeBox()->text(), QStringLiteral("0010"));
  office.dialogs.answer(A::No);
  QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
  QVERIFY(d.db.bank(QStringLiteral("10")));
  office.dialogs.answer(A::Yes);
  QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
  QVERIFY(!d.db.bank(QStringLiteral("10")));
  QCOMPARE(w.codeBox()->text(), QStringLiteral("0009"));
  QCOMPARE(office.dialogs.messages().back().text, T::kDeleteQuestion);
  QCOMPARE(office.dialogs.messages().back().title, T::kDeleteTitle);

  // 名前順 sorts by the kana name and shows the first.
  w.sortKanaAction()->trigger();
  QCOMPARE(w.codeBox()->text(), QStringLiteral("0001"));
  QTest::mouseClick(w.nextButton(), Qt::LeftButton);
  QCOMPARE(w.codeBox()->text(), QStringLiteral("0009"));  // ﾐﾂｲ before ﾐﾂﾋﾞ

  // A kanji name the files cannot hold is named as the window closes; いいえ
  // keeps it open with the name as typed, nothing stored.
  w.nameBox()->setFocus();
  w.nameBox()->selectAll();
  QTest::sendKeyEvent(QTest::Click, w.nameBox(), Qt::Key_unknown, QStringLiteral("𠮷井"), Qt::NoModifier);
  office.dialogs.answer(A::No);
  w.close();
  QVERIFY(w.isVisible());
  QCOMPARE(w.nameBox()->text(), QStringLiteral("𠮷井"));
  QCOMPARE(office.dialogs.messages().back().text, masters::bankmasterTexts::kUnheldInOtherFiles.arg(QStringLiteral("「𠮷」")));
  QCOMPARE(d.db.bank(QStringLiteral("9"))->name, QStringLiteral("三井住友銀行"));

  // Closing stores what was typed.
  rulewindows_test::retype(w.nameBox(), QStringLiteral("三井住友"));
  w.close();
  QCOMPARE(d.db.bank(QStringLiteral("9"))->name, QStringLiteral("三井住友"));
  QCOMPARE(office.dialogs.unusedAnswers(), 0);  // the refusals are OK boxes; every answer queued was asked for
}

void TstBankMasterWindow::refusedOnAChildMachine() {
  Office office({QStringLiteral("本店")});
  office.shared.isChildMachine = true;
  Db d;
  masters::BankMasterWindow w(masters::BankMasterWindow::Kind::Banks, office.shared, office.dialogs, d.db);
  QVERIFY(!w.run());
  QCOMPARE(office.dialogs.messageTexts(), QStringList{ui::childRefusalMessage()});
}

QTEST_MAIN(TstBankMasterWindow)
#include "tst_bankmasterwindow.moc"
