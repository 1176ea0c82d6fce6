// The branch master (支店マスター, titled 銀行マスター) as a user works it on a
// temporary bank database: nothing until a bank is chosen; the picker and
// the bank-code box list that bank's branches; a new branch with the
// proposed code under the chosen bank; a duplicate code and a duplicate
// kanji name refused; delete after the question; the bank remembered.
#include "masters/bankdb.h"
#include "masters/bankmaster.h"
#include "masters/gui/bankmasterwindow.h"
#include "rulewindows_support.h"

#include <QAction>
#include <QComboBox>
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
                           QStringLiteral("tst_frmginko2")};
  void run(const char* sql, std::initializer_list<const char*> values) {
    QSqlQuery q(db.database());
    q.prepare(QString::fromUtf8(sql));
    for (const char* v : values) q.addBindValue(QString::fromUtf8(v));
    if (!q.exec()) qFatal("cannot fill the bank database");
  }
  Db() {
    if (!db.open()) qFatal("cannot open the bank database");
    run("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)", {"0005", "三菱ＵＦＪ銀行", "ﾐﾂﾋﾞｼ"});
    run("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)", {"0009", "三井住友銀行", "ﾐﾂｲ"});
    const char* sql = "INSERT INTO \"支店コード\" (\"金融機関コード\", \"支店コード\", \"漢字支店名\", \"カナ支店名\") VALUES (?, ?, ?, ?)";
    run(sql, {"0005", "001", "本店", "ﾎﾝﾃﾝ"});
    run(sql, {"0005", "002", "丸の内支店", "ﾏﾙﾉｳﾁ"});
  }
};

}  // namespace

class TstBranchMasterWindow : public QObject {
  Q_OBJECT

 private slots:
  void branchesOfTheChosenBank();
};

void TstBranchMasterWindow::branchesOfTheChosenBank() {
  Office office({QStringLiteral("本店")});
  Db d;
  {
    masters::BankMasterWindow w(masters::BankMasterWindow::Kind::Branches, office.shared, office.dialogs, d.db);
    QVERIFY(w.prepare());
    w.show();
    QCOMPARE(w.objectName(), QStringLiteral("frmGinko2"));
    QCOMPARE(w.windowTitle(), QStringLiteral("銀行マスター"));
    QCOMPARE(w.bankPicker()->count(), 2);
    QCOMPARE(w.bankPicker()->itemText(0), QStringLiteral("三菱ＵＦＪ銀行"));
    // No bank yet: every button off, the menus on and answering 銀行を選択してください.
    for (QPushButton* b : {w.firstButton(), w.addButton(), w.storeButton(), w.cancelButton(), w.deleteButton()})
      QVERIFY(!b->isEnabled());
    QVERIFY(w.sortCodeAction()->isEnabled());
    w.sortCodeAction()->trigger();
    QCOMPARE(office.dialogs.messageTexts(), QStringList{T::kChooseBank});

    // Choosing a bank in the picker lists its branches and fills the box.
    w.bankPicker()->setCurrentIndex(0);
    emit w.bankPicker()->activated(0);
    QCOMPARE(w.bankCodeBox()->text(), QStringLiteral("0005"));
    QCOMPARE(w.nameBox()->text(), QStringLiteral("本店"));
    QCOMPARE(w.codeBox()->text(), QStringLiteral("001"));
    QCOMPARE(w.branchBankBox()->text(), QStringLiteral("0005"));
    QVERIFY(!w.branchBankBox()->isEnabled());
    QVERIFY(w.nextButton()->isEnabled());
    QCOMPARE(d.db.pickedBank(), QStringLiteral("0005"));
    rulewindows_test::saveShot(&w, QStringLiteral("frmGinko2"));

    // 新しい支店: the bank's highest branch code plus one, under the chosen bank.
    QTest::mouseClick(w.addButton(), Qt::LeftButton);
    QCOMPARE(w.codeBox()->text(), QStringLiteral("3"));
    QCOMPARE(w.branchBankBox()->text(), QStringLiteral("0005"));
    QCOMPARE(w.nameBox()->text(), QString());
    rulewindows_test::typeText(w.nameBox(), QStringLiteral("新宿支店"));
    rulewindows_test::typeText(w.kanaBox(), QStringLiteral("ｼﾝｼﾞｭｸ"));
    QTest::mouseClick(w.storeButton(), Qt::LeftButton);
    QVERIFY(d.db.branch(QStringLiteral("5"), QStringLiteral("3")));
    QCOMPARE(d.db.branch(QStringLiteral("5"), QStringLiteral("3"))->name, QStringLiteral("新宿支店"));

    // A code the bank has, then a kanji name it has: refused.
    QTest::mouseClick(w.addButton(), Qt::LeftButton);
    rulewindows_test::retype(w.codeBox(), QStringLiteral("2"));
    rulewindows_test::typeText(w.nameBox(), QStringLiteral("品川支店"));
    QTest::mouseClick(w.storeButton(), Qt::LeftButton);
    QCOMPARE(office.dialogs.messageTexts().back(), T::kDuplicateBranchCode);
    QTest::mouseClick(w.addButton(), Qt::LeftButton);
    rulewindows_test::typeText(w.nameBox(), QStringLiteral("丸の内支店"));
    QTest::mouseClick(w.storeButton(), Qt::LeftButton);
    QCOMPARE(office.dialogs.messageTexts().back(), T::kDuplicateBranchName);
    QCOMPARE(d.db.branchesOf(QStringLiteral("5")).size(), std::size_t(3));

    // Giving a shown branch another branch's code and pressing ">": refused, restored.
    QTest::mouseClick(w.firstButton(), Qt::LeftButton);
    rulewindows_test::retype(w.codeBox(), QStringLiteral("002"));
    QTest::mouseClick(w.nextButton(), Qt::LeftButton);
    QCOMPARE(office.dialogs.messageTexts().back(), T::kDuplicateBranchCode);
    QCOMPARE(w.nameBox()->text(), QStringLiteral("丸の内支店"));
    QTest::mouseClick(w.previousButton(), Qt::LeftButton);
    QCOMPARE(w.codeBox()->text(), QStringLiteral("001"));

    // 支店削除 after the question: the branch before is shown.
    QTest::mouseClick(w.lastButton(), Qt::LeftButton);
    QCOMPARE(w.nameBox()->text(), QStringLiteral("新宿支店"));
    office.dialogs.answer(A::Yes);
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    QVERIFY(!d.db.branch(QStringLiteral("5"), QStringLiteral("3")));
    QCOMPARE(w.nameBox()->text(), QStringLiteral("丸の内支店"));

    // Typing a bank code: a bank without branches leaves only 新しい支店.
    rulewindows_test::retype(w.bankCodeBox(), QStringLiteral("9"));
    QCOMPARE(w.bankPicker()->currentText(), QStringLiteral("三井住友銀行"));
    QVERIFY(!w.nextButton()->isEnabled());
    QVERIFY(!w.deleteButton()->isEnabled());
    QVERIFY(w.addButton()->isEnabled());
    QVERIFY(!w.findCodeAction()->isEnabled());
    QVERIFY(!w.codeBox()->isEnabled());
    QTest::mouseClick(w.addButton(), Qt::LeftButton);
    QCOMPARE(w.codeBox()->text(), QStringLiteral("1"));
    QCOMPARE(w.branchBankBox()->text(), QStringLiteral("0009"));
    rulewindows_test::typeText(w.nameBox(), QStringLiteral("本店"));  // another bank's name is fine
    QTest::mouseClick(w.storeButton(), Qt::LeftButton);
    QVERIFY(d.db.branch(QStringLiteral("9"), QStringLiteral("1")));
    w.close();
  }
  // The next opening starts on the bank last chosen in the picker.
  masters::BankMasterWindow again(masters::BankMasterWindow::Kind::Branches, office.shared, office.dialogs, d.db);
  QVERIFY(again.prepare());
  QCOMPARE(again.bankCodeBox()->text(), QStringLiteral("0005"));
  QCOMPARE(again.nameBox()->text(), QStringLiteral("本店"));
  QCOMPARE(office.dialogs.unusedAnswers(), 0);  // the refusals are OK boxes; every answer queued was asked for
}

QTEST_MAIN(TstBranchMasterWindow)
#include "tst_branchmasterwindow.moc"
