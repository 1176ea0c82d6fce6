// 締め日 as a user works it: the stored closing day shown, typing (45 shows
// 31, "1,5" shows 15, 0 stores 31), the spinner wrapping, another department
// chosen (which writes the first one's four closing days), OK and Esc (both
// save a change, and a text that stores the day shown changes nothing;
// there is no Cancel), and a child machine.
#include "masters/gui/closingdaywindow.h"
#include "rulewindows_support.h"
#include "ui/qt/stepper.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using rulewindows_test::arrow;
using rulewindows_test::Office;

class TstClosingDayWindow : public QObject {
  Q_OBJECT

 private slots:
  void typingAndSpinning_data();
  void typingAndSpinning();
  void switchingAndOkSave();
  void escSavesAndChildMachine();
};

void TstClosingDayWindow::typingAndSpinning_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("stored");
  QTest::addColumn<bool>("written");  // the day stored differs from the 31 shown for no file
  QTest::newRow("in range") << "20" << "20" << 20 << true;
  QTest::newRow("above 31") << "45" << "31" << 31 << false;  // "4" on the way, then 31 again
  QTest::newRow("comma") << "1,5" << "15" << 15 << true;
  QTest::newRow("zero is the month's end") << "0" << "0" << 31 << false;
  QTest::newRow("no number") << "x" << "x" << 31 << false;
}

void TstClosingDayWindow::typingAndSpinning() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(int, stored);
  QFETCH(bool, written);
  Office office({QStringLiteral("本店")});
  masters::ClosingDayWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  w.dayBox()->selectAll();
  QTest::keyClicks(w.dayBox(), typed);
  QCOMPARE(w.dayBox()->text(), shown);
  QCOMPARE(int(w.session().days().workClosingDay), stored);
  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  // A department without a file shows 31: a text that ends at 31 changed
  // nothing, whatever it stored on the way.
  if (!written)
    QVERIFY(!office.exists(QStringLiteral("本店"), QStringLiteral("simebi.dat")));
  else
    QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("simebi.dat")).value(0), QString::number(stored));
}

void TstClosingDayWindow::switchingAndOkSave() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  office.put(QStringLiteral("本店"), QStringLiteral("simebi.dat"),
             {QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("10"), QStringLiteral("15")});
  masters::ClosingDayWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("締め日"));
  QCOMPARE(w.dayBox()->text(), QStringLiteral("20"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmSime"));

  arrow(w.daySpinner(), +1);
  QCOMPARE(w.dayBox()->text(), QStringLiteral("21"));
  w.departmentChoice()->setCurrentIndex(1);  // 本店 is written, 駅前店 shown
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("simebi.dat")),
           (QStringList{QStringLiteral("21"), QStringLiteral("25"), QStringLiteral("10"), QStringLiteral("15")}));
  QCOMPARE(w.dayBox()->text(), QStringLiteral("31"));
  arrow(w.daySpinner(), +1);  // 31 wraps to 1
  QCOMPARE(w.dayBox()->text(), QStringLiteral("1"));
  arrow(w.daySpinner(), -1);  // 1 wraps to 31
  QCOMPARE(w.dayBox()->text(), QStringLiteral("31"));
  QVERIFY(!office.exists(QStringLiteral("駅前店"), QStringLiteral("simebi.dat")));
  // Changed and back: OK writes nothing.
  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QCOMPARE(w.result(), int(QDialog::Accepted));
  QVERIFY(!office.exists(QStringLiteral("駅前店"), QStringLiteral("simebi.dat")));
  QCOMPARE(office.shared.currentDept, 0);
  QVERIFY(office.dialogs.log.empty());
}

void TstClosingDayWindow::escSavesAndChildMachine() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  office.shared.isChildMachine = true;
  office.shared.currentDept = 1;
  masters::ClosingDayWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  QVERIFY(!w.departmentChoice()->isEnabled());
  QCOMPARE(w.departmentChoice()->currentText(), QStringLiteral("駅前店"));
  QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
  arrow(w.daySpinner(), +1);
  QTest::keyClick(&w, Qt::Key_Escape);
  QVERIFY(!w.isVisible());
  QCOMPARE(office.lines(QStringLiteral("駅前店"), QStringLiteral("simebi.dat")),
           (QStringList{QStringLiteral("1"), QStringLiteral("31"), QStringLiteral("31"), QStringLiteral("31")}));
}

QTEST_MAIN(TstClosingDayWindow)
#include "tst_closingdaywindow.moc"
