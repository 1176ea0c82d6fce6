// 決算日の設定 as a user works it: a department without kesan.dat shows 3 and
// 31; the month spinner down to 2 pulls the day back to 28 (never the 29th);
// closing by the close box saves the change; typing only the month keeps the day; the
// values the voucher book hands over are shown as they are; a close whose
// write fails asks, and はい leaves without saving.
#include "files/childdept.h"
#include "ui/closeunsaved.h"
#include "files/fiscalclosing.h"
#include "masters/ruletexts.h"
#include "masters/gui/fiscalclosingwindow.h"
#include "rulewindows_support.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/stepper.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using rulewindows_test::arrow;
using rulewindows_test::Office;

class TstFiscalClosingWindow : public QObject {
  Q_OBJECT

 private slots:
  void closeBoxSaves();
  void okAfterTypingTheMonth();
  void startsFromTheCallersValues();
  void fullDateEntryGroup();
  void closesAfterAFailedWrite();
};

void TstFiscalClosingWindow::closeBoxSaves() {
  Office office({QStringLiteral("本店")});
  masters::FiscalClosingWindow w(office.shared, office.dialogs);
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("決算日の設定"));
  ui::DateEntryWidget* d = w.dateEntry();
  QVERIFY(d->yearBox() == nullptr);
  QVERIFY(d->weekdayLabel()->isHidden());
  QCOMPARE(d->monthBox()->text(), QStringLiteral("3"));
  QCOMPARE(d->dayBox()->text(), QStringLiteral("31"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmKoguti"));

  arrow(d->monthSpinner(), -1);
  QCOMPARE(d->monthBox()->text(), QStringLiteral("2"));
  QCOMPARE(d->dayBox()->text(), QStringLiteral("28"));
  arrow(d->daySpinner(), +1);  // there is no 29 February in 1999
  QCOMPARE(d->monthBox()->text(), QStringLiteral("3"));
  QCOMPARE(d->dayBox()->text(), QStringLiteral("1"));
  arrow(d->daySpinner(), -1);
  QCOMPARE(w.closing(), (files::FiscalClosing{2, 28}));
  w.close();
  QVERIFY(!w.isVisible());
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("kesan.dat")),
           (QStringList{QStringLiteral("2"), QStringLiteral("28")}));
  QVERIFY(office.dialogs.log.empty());
}

void TstFiscalClosingWindow::okAfterTypingTheMonth() {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  office.shared.currentDept = 1;
  office.put(QStringLiteral("駅前店"), QStringLiteral("kesan.dat"), {QStringLiteral("12"), QStringLiteral("20")});
  masters::FiscalClosingWindow w(office.shared, office.dialogs);
  w.show();
  QCOMPARE(w.dateEntry()->monthBox()->text(), QStringLiteral("12"));
  w.dateEntry()->monthBox()->selectAll();
  QTest::keyClicks(w.dateEntry()->monthBox(), QStringLiteral("6"));
  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QCOMPARE(w.result(), int(QDialog::Accepted));
  QCOMPARE(office.lines(QStringLiteral("駅前店"), QStringLiteral("kesan.dat")),
           (QStringList{QStringLiteral("6"), QStringLiteral("20")}));
  QVERIFY(!office.exists(QStringLiteral("本店"), QStringLiteral("kesan.dat")));
}

void TstFiscalClosingWindow::startsFromTheCallersValues() {
  Office office({QStringLiteral("本店")});
  office.put(QStringLiteral("本店"), QStringLiteral("kesan.dat"), {QStringLiteral("12"), QStringLiteral("20")});
  masters::FiscalClosingWindow w(office.shared, office.dialogs, files::FiscalClosing{9, 30});
  w.show();
  QCOMPARE(w.dateEntry()->monthBox()->text(), QStringLiteral("9"));
  QCOMPARE(w.dateEntry()->dayBox()->text(), QStringLiteral("30"));
  // Typing 31 in September goes on to 1 October while the box keeps "31".
  w.dateEntry()->dayBox()->selectAll();
  QTest::keyClicks(w.dateEntry()->dayBox(), QStringLiteral("31"));
  QCOMPARE(w.dateEntry()->dayBox()->text(), QStringLiteral("31"));
  QCOMPARE(w.dateEntry()->monthBox()->text(), QStringLiteral("10"));
  QCOMPARE(w.closing(), (files::FiscalClosing{10, 1}));
  w.close();
  QCOMPARE(office.lines(QStringLiteral("本店"), QStringLiteral("kesan.dat")),
           (QStringList{QStringLiteral("10"), QStringLiteral("1")}));
}

// The same widget with its year box and weekday label, as the employee
// window and the other date windows use it.
void TstFiscalClosingWindow::fullDateEntryGroup() {
  ui::DateEntryWidget d(ui::DateEntryGroup::Boxes::YearMonthDay);
  int changes = 0;
  connect(&d, &ui::DateEntryWidget::changed, this, [&] { ++changes; });
  d.showDate(2007, 1, 31);
  d.show();
  QCOMPARE(changes, 0);
  QCOMPARE(d.weekdayLabel()->text(), QStringLiteral("水"));
  rulewindows_test::saveShot(&d, QStringLiteral("dateentry"));
  arrow(d.daySpinner(), +1);
  QCOMPARE(d.monthBox()->text(), QStringLiteral("2"));
  QCOMPARE(d.dayBox()->text(), QStringLiteral("1"));
  QCOMPARE(d.weekdayLabel()->text(), QStringLiteral("木"));
  arrow(d.monthSpinner(), -1);
  arrow(d.monthSpinner(), -1);  // December of the year before
  QCOMPARE(d.yearBox()->text(), QStringLiteral("2006"));
  QCOMPARE(d.monthBox()->text(), QStringLiteral("12"));
  d.yearBox()->selectAll();
  QTest::keyClicks(d.yearBox(), QStringLiteral("2008"));
  d.monthBox()->selectAll();
  QTest::keyClicks(d.monthBox(), QStringLiteral("4"));
  d.dayBox()->selectAll();
  QTest::keyClicks(d.dayBox(), QStringLiteral("31"));  // April has no 31st
  QCOMPARE(d.dayBox()->text(), QStringLiteral("31"));
  QCOMPARE(d.monthBox()->text(), QStringLiteral("5"));
  QCOMPARE(d.group().date(), QDate(2008, 5, 1));
  QCOMPARE(d.weekdayLabel()->text(), QStringLiteral("木"));
  QVERIFY(changes > 0);
}

void TstFiscalClosingWindow::closesAfterAFailedWrite() {
  Office office({QStringLiteral("本店")});
  const QString kesan = office.path(QStringLiteral("本店"), QStringLiteral("kesan.dat"));
  files::setFencedFolders({office.shared.folder.deptFolder(QStringLiteral("本店"))});
  masters::FiscalClosingWindow w(office.shared, office.dialogs);
  w.show();
  arrow(w.dateEntry()->monthSpinner(), -1);
  // いいえ stays to try again, as often as asked; はい closes, nothing written.
  office.dialogs.answer(ui::Dialogs::Answer::No).answer(ui::Dialogs::Answer::No).answer(ui::Dialogs::Answer::Yes);
  const QString asked = masters::ruletexts::kFileUnwritable.arg(kesan) + QLatin1Char('\n') +
                        ui::kCloseUnsaved;
  w.close();
  QVERIFY(w.isVisible());
  QTest::mouseClick(w.okButton(), Qt::LeftButton);
  QVERIFY(w.isVisible());
  w.close();
  files::setFencedFolders({});
  QVERIFY(!w.isVisible());
  QCOMPARE(office.dialogs.messageTexts(), (QStringList{asked, asked, asked}));
  QVERIFY(office.dialogs.allScripted());
  QVERIFY(!QFileInfo::exists(kesan));
}

QTEST_MAIN(TstFiscalClosingWindow)
#include "tst_fiscalclosingwindow.moc"
