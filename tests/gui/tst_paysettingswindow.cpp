// 給料計算設定 as a user works it: the current department's switch shown,
// "しない" chosen, another department chosen (which saves the first one
// without a question), "ok" (which creates the second department's file with
// the default bands), closing without "ok", a child machine, and no
// department at all.
#include "files/timebands.h"
#include "masters/gui/paysettingswindow.h"
#include "masters/gui/rulewindows.h"
#include "ui/launcher.h"
#include "masters/timebands.h"
#include "rulewindows_support.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace kotori;
using rulewindows_test::Office;

// Each case builds its own Office, sets up departments and files in it, drives the window by mouse
// clicks, and then looks at jikan.dat on disk. No state passes from one case to the next, so they
// can run in any order. The launcher case shows no window and only matches names against buttons.
class TstPaySettingsWindow : public QObject {
  Q_OBJECT

 private slots:
  void switchSavesAndOkCreatesTheFile();
  void closingWithoutOkAndChildMachine();
  void noDepartments();
  void launcherButtonsFindTheirWindows();
};

void TstPaySettingsWindow::switchSavesAndOkCreatesTheFile() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  files::TimeBandSettings a = masters::newDepartmentTimeBands();
  a.bandPremiums[0] = 25;
  a.breakMinutes[1] = 45;
  QVERIFY(files::writeTimeBands(office.shared.folder, QStringLiteral("本店"), a).ok);
  // Read before the window opens, so the later comparison covers the whole file and not just the
  // changed switch.
  const QStringList before = office.lines(QStringLiteral("本店"), QStringLiteral("jikan.dat"));

  masters::PaySettingsWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("給料計算設定"));
  QCOMPARE(w.tabs()->tabText(0), QStringLiteral("所得税計算"));
  QCOMPARE(w.tabs()->tabText(1), QStringLiteral("その他"));
  QCOMPARE(w.departmentChoice()->currentText(), QStringLiteral("本店"));
  QVERIFY(w.option(0)->isChecked());
  QCOMPARE(w.option(1)->text(), QStringLiteral("しない"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmKS"));

  QTest::mouseClick(w.option(1), Qt::LeftButton);
  // The click reaches the session at once; the file is looked at only after the department
  // changes.
  QCOMPARE(w.session().noIncomeTax(), 1);
  w.departmentChoice()->setCurrentIndex(1);
  QStringList expected = before;
  // Index 19 is the twentieth line. With that line alone set to "1", a save that disturbs the
  // premium of 25 or the break of 45 minutes fails too.
  expected[19] = QStringLiteral("1");
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("jikan.dat")), expected);
  QVERIFY(w.option(0)->isChecked());  // 駅前店 has no file: する
  QVERIFY(!office.exists(QStringLiteral("駅前店"), QStringLiteral("jikan.dat")));
  QCOMPARE(office.shared.currentDept, 0);  // its own choice only

  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QCOMPARE(w.result(), int(QDialog::Accepted));
  files::TimeBandSettings b;
  QVERIFY(files::readTimeBands(office.shared.folder, QStringLiteral("駅前店"), b).read.ok());
  QCOMPARE(b.bandStartHours[0], std::int16_t(3));
  QCOMPARE(b.bandStartHours[4], std::int16_t(22));
  // "しない" was clicked for 本店 alone, so the new file must hold 0: the choice may not carry over to
  // 駅前店.
  QCOMPARE(b.noIncomeTax, std::int16_t(0));
  QVERIFY(office.dialogs.log.empty());
}

void TstPaySettingsWindow::closingWithoutOkAndChildMachine() {
  Office office({QStringLiteral("本店")});
  office.shared.isChildMachine = true;
  masters::PaySettingsWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  QVERIFY(!w.departmentChoice()->isEnabled());
  QTest::mouseClick(w.option(1), Qt::LeftButton);
  w.reject();  // the close box
  // 本店 had no file to begin with, so its mere presence would show that closing saved something.
  QVERIFY(!office.exists(QStringLiteral("本店"), QStringLiteral("jikan.dat")));
}

void TstPaySettingsWindow::noDepartments() {
  Office office({});
  masters::PaySettingsWindow w(office.shared, office.dialogs);
  // With no department prepare() returns false after one message, and the window is not shown.
  QVERIFY(!w.prepare());
  QCOMPARE(office.dialogs.messageTexts(), QStringList{QStringLiteral("先に部署を登録する必要があります。")});
}

void TstPaySettingsWindow::launcherButtonsFindTheirWindows() {
  const std::set<QString> names = masters::ruleWindowNames();
  for (const char* window : {"frmKS", "frmcalender", "frmSime", "frmKyDay", "frmMenuB", "frmMenuD", "frmKyukei"}) {
    // The window's name is passed as the message, so a failure in the loop says which entry broke.
    QVERIFY2(names.count(QString::fromLatin1(window)), window);
    QVERIFY2(ui::launcherButtonFor(QString::fromLatin1(window)) != nullptr, window);
  }
  Office office({});
  const masters::MasterWindowContext ctx{office.shared, office.dialogs, nullptr, nullptr, {}, {}};
  QVERIFY(!masters::openRuleWindow(QStringLiteral("frmNone"), ctx));
}

QTEST_MAIN(TstPaySettingsWindow)
#include "tst_paysettingswindow.moc"
