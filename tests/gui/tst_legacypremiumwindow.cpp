// 割増設定, the older premium editor that no window opens, as a user works
// it: the root jikan.dat shown (a missing one shows everything 0), band 0's
// start moving band 4's end, premiums held to 0..200, ok writing the starts
// and the five premiums into the root file and keeping every other value.
#include "files/timebands.h"
#include "masters/gui/legacypremiumwindow.h"
#include "masters/timebands.h"
#include "rulewindows_support.h"
#include "ui/qt/stepper.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using rulewindows_test::arrow;
using rulewindows_test::Office;
using TB = masters::TimeRowsForm::TimeBox;

// Both cases start with no department, so the only jikan.dat in play is the one in the root
// folder. One edits a prepared file and compares the whole record afterwards, the other opens the
// window with no file there.
class TstLegacyPremiumWindow : public QObject {
  Q_OBJECT

 private slots:
  void editAndOk();
  void missingFileShowsZeros();
};

// Fills values the window must show and values it must carry through untouched: premium 5 lies
// beyond the five edited ones, and the band name and noIncomeTax belong to other settings. Losing
// any of them on ok fails the final comparison.
void TstLegacyPremiumWindow::editAndOk() {
  Office office({});
  const QString root = office.shared.folder.rootFile(QStringLiteral("jikan.dat"));
  files::TimeBandSettings s = masters::newDepartmentTimeBands();
  s.bandPremiums[0] = 10;
  s.bandPremiums[4] = 35;
  s.bandPremiums[5] = 99;
  s.bandNames[2] = QStringLiteral("普通");
  s.noIncomeTax = 1;
  QVERIFY(files::writeTimeBandsFile(root, s).ok);

  masters::LegacyPremiumWindow w(office.shared, office.dialogs);
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("割増設定"));
  QCOMPARE(w.timeBox(TB::StartHour, 3)->text(), QStringLiteral("20"));
  // Band 4 runs until band 0 begins, so its end is band 0's start hour, 3 here. Typing 4 into that
  // start below must change this box as well.
  QCOMPARE(w.timeBox(TB::EndHour, 4)->text(), QStringLiteral("3"));
  QCOMPARE(w.numberBox(4)->text(), QStringLiteral("35"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmJiSet"));

  w.timeBox(TB::StartHour, 0)->selectAll();
  QTest::keyClicks(w.timeBox(TB::StartHour, 0), QStringLiteral("4"));
  QCOMPARE(w.timeBox(TB::EndHour, 4)->text(), QStringLiteral("4"));
  w.numberBox(1)->selectAll();
  QTest::keyClicks(w.numberBox(1), QStringLiteral("300"));
  QCOMPARE(w.numberBox(1)->text(), QStringLiteral("200"));
  // An arrow up at the top of the range wraps: 200 goes to 0. That is also the value premium 1 had
  // in the file, so it needs no entry in the expected record.
  arrow(w.numberSpinner(1), +1);
  QCOMPARE(w.numberBox(1)->text(), QStringLiteral("0"));
  arrow(w.numberSpinner(3), +1);
  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QCOMPARE(w.result(), int(QDialog::Accepted));

  files::TimeBandSettings back;
  QVERIFY(files::readTimeBandsFile(root, back).read.ok());
  // Starts from the record first written, so only the two edits may differ: start hour 0 from 3 to
  // 4, and premium 3 from 0 to 1 by one arrow step.
  files::TimeBandSettings expected = s;
  expected.bandStartHours[0] = 4;
  expected.bandPremiums[3] = 1;
  QCOMPARE(back == expected, true);
}

void TstLegacyPremiumWindow::missingFileShowsZeros() {
  Office office({});
  masters::LegacyPremiumWindow w(office.shared, office.dialogs);
  w.show();
  for (int row = 0; row < 5; ++row) QCOMPARE(w.timeBox(TB::StartHour, row)->text(), QStringLiteral("0"));
  QCOMPARE(w.numberBox(4)->text(), QStringLiteral("0"));
  QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
  // Showing the zeros must not create the file, and neither must cancel.
  QVERIFY(!QFile::exists(office.shared.folder.rootFile(QStringLiteral("jikan.dat"))));
}

QTEST_MAIN(TstLegacyPremiumWindow)
#include "tst_legacypremiumwindow.moc"
