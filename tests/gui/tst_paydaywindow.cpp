// 給料日 as a user works it: a stored pay day of 0 with 来月 shows 31 and
// 来月; choosing 当月 and typing 25, then OK, writes 25 and 0; another
// department chosen saves the one shown; an offset the window cannot show
// selects no option and is written back as it was.
#include "masters/gui/paydaywindow.h"
#include "rulewindows_support.h"
#include "ui/qt/stepper.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace kotori;
using rulewindows_test::arrow;
using rulewindows_test::Office;

class TstPayDayWindow : public QObject {
  Q_OBJECT

 private slots:
  void showsAndSaves();
  void unknownOffsetIsCarried();
};

void TstPayDayWindow::showsAndSaves() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  office.put(QStringLiteral("本店"), QStringLiteral("kyday.dat"), {QStringLiteral("0"), QStringLiteral("1")});
  masters::PayDayWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("給料日"));
  QCOMPARE(w.dayBox()->text(), QStringLiteral("31"));
  QVERIFY(w.option(1)->isChecked());
  QCOMPARE(w.option(1)->text(), QStringLiteral("来月"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmKyDay"));

  QTest::mouseClick(w.option(0), Qt::LeftButton);
  w.dayBox()->selectAll();
  QTest::keyClicks(w.dayBox(), QStringLiteral("25"));
  w.departmentChoice()->setCurrentIndex(1);
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("kyday.dat")),
           (QStringList{QStringLiteral("25"), QStringLiteral("0")}));
  QCOMPARE(w.dayBox()->text(), QStringLiteral("31"));  // 駅前店 has no file: 31 and 当月
  QVERIFY(w.option(0)->isChecked());

  QTest::mouseClick(w.option(1), Qt::LeftButton);
  arrow(w.daySpinner(), -1);
  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QCOMPARE(w.result(), int(QDialog::Accepted));
  QCOMPARE(office.lines(QStringLiteral("駅前店"), QStringLiteral("kyday.dat")),
           (QStringList{QStringLiteral("30"), QStringLiteral("1")}));
  QVERIFY(office.dialogs.log.empty());
}

void TstPayDayWindow::unknownOffsetIsCarried() {
  Office office({QStringLiteral("本店")});
  office.put(QStringLiteral("本店"), QStringLiteral("kyday.dat"), {QStringLiteral("10"), QStringLiteral("3")});
  masters::PayDayWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  QVERIFY(!w.option(0)->isChecked());
  QVERIFY(!w.option(1)->isChecked());
  arrow(w.daySpinner(), +1);
  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("kyday.dat")),
           (QStringList{QStringLiteral("11"), QStringLiteral("3")}));
}

QTEST_MAIN(TstPayDayWindow)
#include "tst_paydaywindow.moc"
