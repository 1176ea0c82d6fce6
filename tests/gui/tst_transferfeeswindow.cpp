// 振り込み手数料設定 as a user works it: seven pattern tabs, the boxes of a
// pattern, OK writing fkts.dat (read back here), closing without OK keeping
// nothing, and the refusal on a child machine.
#include "files/transferfees.h"
#include "masters/gui/transferfeeswindow.h"
#include "rulewindows_support.h"
#include "ui/launcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

using namespace kotori;
using masters::FeeBox;
using rulewindows_test::Office;

namespace {

// Works through key events instead of setText(), so the box's own rules on typed text take part.
// The selection has to stand before Delete, which clears the old figure even when the new text
// starts with a refused character.
void retype(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

}  // namespace

// Each slot builds its own Office, so no slot sees the fees another one saved.
class TstTransferFeesWindow : public QObject {
  Q_OBJECT

 private slots:
  void okWritesTheTable();
  void closingWithoutOkKeepsNothing();
  void refusedOnAChildMachine();
};

// Boxes are addressed by pattern, row and column; the saved table by column and one running row,
// which is pattern * 5 + row. Row 0 of パターン2 is therefore row 5 of the table, and its last row is
// row 9.
void TstTransferFeesWindow::okWritesTheTable() {
  Office office({QStringLiteral("本店")});
  masters::TransferFeesWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("振り込み手数料設定"));
  QCOMPARE(w.tabs()->count(), 7);
  QCOMPARE(w.tabs()->tabText(0), QStringLiteral("パターン1"));
  QCOMPARE(w.tabs()->tabText(6), QStringLiteral("パターン7"));
  QCOMPARE(w.pages()->currentIndex(), 0);
  QCOMPARE(w.box(0, 0, FeeBox::Bound)->text(), QStringLiteral("0"));
  QVERIFY(w.box(0, 0, FeeBox::Bound)->isVisible());
  // isVisible() is true only for a box on the page in front, which is why the window is shown
  // before these checks.
  QVERIFY(!w.box(1, 0, FeeBox::Bound)->isVisible());

  // パターン1: 30000 円未満 and the last row; パターン2 on its own tab.
  retype(w.box(0, 0, FeeBox::Bound), QStringLiteral("30000"));
  retype(w.box(0, 0, FeeBox::OtherBank), QStringLiteral("210"));
  retype(w.box(0, 4, FeeBox::SameBranch), QStringLiteral("105"));
  retype(w.box(0, 4, FeeBox::OtherBranch), QStringLiteral("210"));
  retype(w.box(0, 4, FeeBox::OtherBank), QStringLiteral("420"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmTesuu"));
  w.tabs()->setCurrentIndex(1);
  QCOMPARE(w.pages()->currentIndex(), 1);
  QVERIFY(w.box(1, 0, FeeBox::Bound)->isVisible());
  retype(w.box(1, 0, FeeBox::Bound), QStringLiteral("10,000"));  // a comma ends the number
  // Text with no number in it is saved as 0, see cell(4, 9) below, and raises no message.
  retype(w.box(1, 4, FeeBox::OtherBank), QStringLiteral("abc"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmTesuu-pattern2"));
  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QCOMPARE(w.result(), int(QDialog::Accepted));

  files::TransferFeeTable back;
  QCOMPARE(files::readTransferFees(office.shared.folder, back).status, files::ReadResult::Status::Ok);
  QCOMPARE(*back.cell(1, 0), 30000.0f);
  QCOMPARE(*back.cell(4, 0), 210.0f);
  QCOMPARE(*back.cell(2, 4), 105.0f);
  QCOMPARE(*back.cell(3, 4), 210.0f);
  QCOMPARE(*back.cell(4, 4), 420.0f);
  // "10,000" is read up to its comma, so 10 is stored, not 10000.
  QCOMPARE(*back.cell(1, 5), 10.0f);
  QCOMPARE(*back.cell(4, 9), 0.0f);
  // OK updates the table in memory as well as the file; the two must agree, since other windows
  // work from the shared one.
  QVERIFY(back == office.shared.transferFees);
  // The transfer run's fee from it: 30000 is not below 30000.
  QCOMPARE(*files::transferFee(back, 0, 20000, files::AccountRelation::OtherBank), 210.0f);
  // The rows between still have the bound 0, which 30000 is not below either, so the search ends
  // at the last row and its 420.
  QCOMPARE(*files::transferFee(back, 0, 30000, files::AccountRelation::OtherBank), 420.0f);

  // Opened again, the boxes show what was saved.
  masters::TransferFeesWindow again(office.shared, office.dialogs);
  QVERIFY(again.prepare());
  QCOMPARE(again.box(0, 0, FeeBox::Bound)->text(), QStringLiteral("30000"));
  QCOMPARE(again.box(1, 0, FeeBox::Bound)->text(), QStringLiteral("10"));
  QVERIFY(office.dialogs.log.empty());
}

// The typed 420 may reach neither the file nor the shared table. That fkts.dat is absent also
// shows that opening the window doesn't create it.
void TstTransferFeesWindow::closingWithoutOkKeepsNothing() {
  Office office({QStringLiteral("本店")});
  masters::TransferFeesWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  retype(w.box(0, 4, FeeBox::OtherBank), QStringLiteral("420"));
  w.close();
  QVERIFY(!QFile::exists(office.shared.folder.rootFile(QStringLiteral("fkts.dat"))));
  QVERIFY(office.shared.transferFees == files::TransferFeeTable{});
}

// The flag is set before the window is built, and run() is called instead of prepare() because the
// refusal is to come with its message and a false result.
void TstTransferFeesWindow::refusedOnAChildMachine() {
  Office office({QStringLiteral("本店")});
  office.shared.isChildMachine = true;
  masters::TransferFeesWindow w(office.shared, office.dialogs);
  QVERIFY(!w.run());
  QCOMPARE(office.dialogs.messageTexts(), QStringList{ui::childRefusalMessage()});
}

QTEST_MAIN(TstTransferFeesWindow)
#include "tst_transferfeeswindow.moc"
