// 休憩時間設定 (the legacy break table, which no button opens) as a user works
// it: the rows of kkjikan.dat with each end a minute before the next start;
// a changed end moving the next start; a break above 200 pulled back; ok
// writing rows 0..4 and keeping row 5; キャンセル writing nothing.
#include "files/breaktable.h"
#include "masters/gui/breaktablewindow.h"
#include "rulewindows_support.h"
#include "ui/qt/stepper.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using rulewindows_test::arrow;
using rulewindows_test::Office;
using TB = masters::TimeRowsForm::TimeBox;

// Each slot runs by itself with its own Office folder. One starts from a written table and reads
// it back after ok, the other starts with no table and checks that none appears.
class TstBreakTableWindow : public QObject {
  Q_OBJECT

 private slots:
  void editAndOk();
  void cancelWritesNothing();
};

namespace {

// A row is start hour, start minute and break. Row 5 has the odd break of 7, so a row 5 rewritten
// by the window would show up.
files::BreakTable sample() {
  files::BreakTable t;
  const int rows[][3] = {{0, 0, 0}, {4, 0, 15}, {6, 0, 45}, {8, 0, 60}, {10, 0, 90}, {12, 0, 7}};
  for (int i = 0; i < 6; ++i)
    t.rules[std::size_t(i)] = {std::int16_t(rows[i][0]), std::int16_t(rows[i][1]), std::int16_t(rows[i][2])};
  return t;
}

}  // namespace

void TstBreakTableWindow::editAndOk() {
  Office office({});
  // The table is written before the window is built, so the boxes have these rows to show.
  QVERIFY(files::writeBreakTable(office.shared.folder, sample()).ok);
  masters::BreakTableWindow w(office.shared, office.dialogs);
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("休憩時間設定"));
  // Row 2 starts at 6:00, so row 1 ends at 5:59.
  QCOMPARE(w.timeBox(TB::EndHour, 1)->text(), QStringLiteral("5"));
  QCOMPARE(w.timeBox(TB::EndMinute, 1)->text(), QStringLiteral("59"));
  QCOMPARE(w.numberBox(2)->text(), QStringLiteral("45"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmKyukei"));

  // selectAll makes the typed keys replace the old text instead of joining it.
  w.timeBox(TB::EndHour, 1)->selectAll();
  QTest::keyClicks(w.timeBox(TB::EndHour, 1), QStringLiteral("7"));
  w.timeBox(TB::EndMinute, 1)->selectAll();
  QTest::keyClicks(w.timeBox(TB::EndMinute, 1), QStringLiteral("30"));
  // The next start takes over the typed end unchanged: 7:30, not 7:31.
  QCOMPARE(w.timeBox(TB::StartHour, 2)->text(), QStringLiteral("7"));
  QCOMPARE(w.timeBox(TB::StartMinute, 2)->text(), QStringLiteral("30"));
  w.numberBox(4)->selectAll();
  // "25" is within the limit; the third key makes 250, which is cut to 200 before ok is pressed.
  QTest::keyClicks(w.numberBox(4), QStringLiteral("250"));
  QCOMPARE(w.numberBox(4)->text(), QStringLiteral("200"));
  arrow(w.numberSpinner(0), -1);  // 0 cycles to 200
  QCOMPARE(w.numberBox(0)->text(), QStringLiteral("200"));

  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QCOMPARE(w.result(), int(QDialog::Accepted));
  files::BreakTable back;
  QVERIFY(files::readBreakTable(office.shared.folder, back).ok());
  QCOMPARE(back.rules[0], (files::BreakRule{0, 0, 200}));
  // Only the start moved; the break of 45 stays with its row.
  QCOMPARE(back.rules[2], (files::BreakRule{7, 30, 45}));
  QCOMPARE(back.rules[4], (files::BreakRule{10, 0, 200}));
  QCOMPARE(back.rules[5], (files::BreakRule{12, 0, 7}));
}

void TstBreakTableWindow::cancelWritesNothing() {
  Office office({});
  masters::BreakTableWindow w(office.shared, office.dialogs);  // no file: every row 0
  w.show();
  // Row 1 starts at 0:00, and a minute before that wraps round to 23:59.
  QCOMPARE(w.timeBox(TB::EndHour, 0)->text(), QStringLiteral("23"));
  // The link also works backwards: row 1 now starts at 1:00, so row 0 ends at 0:59.
  arrow(w.timeSpinner(TB::StartHour, 1), +1);
  QCOMPARE(w.timeBox(TB::StartHour, 1)->text(), QStringLiteral("1"));
  QCOMPARE(w.timeBox(TB::EndHour, 0)->text(), QStringLiteral("0"));
  QCOMPARE(w.timeBox(TB::EndMinute, 0)->text(), QStringLiteral("59"));
  QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
  QCOMPARE(w.result(), int(QDialog::Rejected));
  // The file did not exist before, so its absence shows that nothing was written.
  QVERIFY(!QFile::exists(office.shared.folder.rootFile(QStringLiteral("kkjikan.dat"))));
  QVERIFY(office.dialogs.log.empty());
}

QTEST_MAIN(TstBreakTableWindow)
#include "tst_breaktablewindow.moc"
