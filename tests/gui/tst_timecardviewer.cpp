// タイムカード表示 as staff use it: opened from the main window on its
// department and employee, another department and month looked at, the card
// printed (recorded, and as a PDF), closed; the main window then stamps into
// its own department as before, and the viewer changed no file.
//
// With KOTORI_SHOTS set to a folder, the window and the printed page are
// saved there (PNG, PDF).
#include "app/mainwindow.h"
#include "files/attendance.h"
#include "files/employees.h"
#include "pay/gui/timecardviewerwindow.h"
#include "pay/paytexts.h"
#include "rulewindows_support.h"
#include "files/clock.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kotori;

namespace {

// 本店 (month end) and 支店 (closing day 20) of the period fixtures.
struct Shop : rulewindows_test::Office {
  Shop() : Office({QStringLiteral("本店"), QStringLiteral("支店")}) {
    const QString from = QStringLiteral(KOTORI_FIXTURES "/period");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      const QString rel = QDir(from).relativeFilePath(f);
      if (!rel.contains(QLatin1Char('/'))) continue;
      const QString to = shared.folder.dataRoot() + QLatin1Char('/') + rel;
      QFile::remove(to);
      QFile::copy(f, to);
    }
    shared.today = QDate(2007, 6, 10);
    shared.workYear = 2007;
    shared.workMonth = 6;
    ageFiles();
  }
  // Every file an hour old, so that a rewrite of the same bytes shows.
  void ageFiles() const {
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    QDirIterator it(shared.folder.dataRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (f.open(QIODevice::ReadWrite)) f.setFileTime(old, QFileDevice::FileModificationTime);
    }
  }
  QMap<QString, QPair<QByteArray, qint64>> snapshot() const {
    QMap<QString, QPair<QByteArray, qint64>> m;
    QDirIterator it(shared.folder.dataRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      m.insert(path, {f.readAll(), QFileInfo(path).lastModified().toMSecsSinceEpoch()});
    }
    return m;
  }
};

}  // namespace

class TstTimecardViewer : public QObject {
  Q_OBJECT

 private slots:
  void lookAroundAndPrint();
  void fromTheMainWindow();
};

// The window on 本店's 山田 花子 for June 2007: the day grid with its colours,
// 支店 and a month back, the print, 戻る; nothing written, the shared
// department and month as they were.
void TstTimecardViewer::lookAroundAndPrint() {
  Shop shop;
  shop.shared.isChildMachine = true;  // the department box stays usable on a child too
  const auto before = shop.snapshot();
  ui::RecordingPrinter printer;
  pay::TimecardViewerWindow w(shop.shared, shop.dialogs);
  w.setPrinter(&printer);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));

  QCOMPARE(w.departmentList()->currentText(), QStringLiteral("本店"));
  QVERIFY(w.departmentList()->isEnabled());
  QCOMPARE(w.employeeList()->currentText(), QStringLiteral("山田 花子"));
  QCOMPARE(w.windowTitle(), QStringLiteral("山田 花子 さんのタイムカード：  2007 年  6 月のタイムカード"));
  const ui::GridModel& m = w.grid()->model();
  QCOMPARE(m.rowCount(), 2 + 30);
  QCOMPARE(m.text(0, 2), QStringLiteral("出勤"));
  QCOMPARE(m.text(1, 3), QStringLiteral("分"));
  QCOMPARE(m.text(2, 0), QStringLiteral(" 6月 1日"));
  QCOMPARE(m.text(2, 1), QStringLiteral("金"));
  for (int d = 1; d <= 30; ++d)
    for (int c = 0; c < 8; ++c) {
      const std::optional<std::uint32_t> colour = w.viewer().cellColour(d, c);
      QVERIFY(colour);
      QCOMPARE(m.backColor(d + 1, c + 2), 0xFF000000u | *colour);
      // A missing stamp that holds no time reads by its name.
      const QString named = w.viewer().dayMissing(d).cellText(c);
      const QString hour = w.viewer().cellText(d, c - c % 2), minute = w.viewer().cellText(d, c - c % 2 + 1);
      const bool noTime = hour.trimmed().toDouble() == 0 && minute.trimmed().toDouble() == 0;
      QCOMPARE(m.text(d + 1, c + 2), !named.isEmpty() && noTime ? named : w.viewer().cellText(d, c));
    }
  QCOMPARE(w.grid()->editTriggers(), ui::qt::GridWidget::NoEditing);
  rulewindows_test::saveShot(&w, QStringLiteral("timecard3"));

  // 支店, then a month back: its first employee, the period of May.
  w.departmentList()->setCurrentIndex(1);
  emit w.departmentList()->activated(1);
  QCOMPARE(w.viewer().dayCount(), 31);
  QCOMPARE(m.text(2, 0), QStringLiteral(" 5月 21日"));
  // 31 May, a clock-in at 21:00 and no clock-out: marked as the timecard
  // marks it, the stamp named in its cells.
  QCOMPARE(w.viewer().dayMissing(11).markText(), QStringLiteral("打刻漏れ(退出)"));
  QCOMPARE(m.text(12, 0), QStringLiteral(" 5月 31日※"));
  QCOMPARE(m.text(12, 2), QStringLiteral("21"));
  QCOMPARE(m.text(12, 8), QStringLiteral("退出"));
  QCOMPARE(m.text(12, 9), QStringLiteral("なし"));
  QCOMPARE(m.backColor(12, 9), 0xFF000000u | pay::kOddStampsColour);
  QCOMPARE(m.foreColor(12, 9), 0xFF000000u | pay::kMissingStampInk);
  rulewindows_test::saveShot(&w, QStringLiteral("timecard3-marked"));
  QTest::mouseClick(w.previousMonthButton(), Qt::LeftButton);
  QCOMPARE(w.viewer().month(), 5);
  QCOMPARE(w.windowTitle(), QStringLiteral("山田 花子 さんのタイムカード：  2007 年  4 月～ 5 月のタイムカード"));
  QTest::mouseClick(w.nextMonthButton(), Qt::LeftButton);

  // Searching a number that nobody has clears the box and keeps the card.
  rulewindows_test::typeText(w.numberSearch(), QStringLiteral("x"));
  QCOMPARE(w.employeeList()->currentIndex(), -1);
  QCOMPARE(m.rowCount(), 2 + 31);

  shop.dialogs.log.clear();
  QTest::mouseClick(w.printButton(), Qt::LeftButton);
  QCOMPARE(shop.dialogs.messageTexts(), QStringList{QStringLiteral("印刷の向きを縦に指定してください    ")});
  QCOMPARE(printer.pageCount(), 1);
  QVERIFY(printer.pages[0].value(1).contains(QStringLiteral("山田 花子 さん ：  2007 年  5 月～ 6 月のタイムカード")));

  // The same page as a PDF.
  QTemporaryDir pdfDir;
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  const QString pdf = (shots.isEmpty() ? pdfDir.path() : shots) + QStringLiteral("/timecard3.pdf");
  if (!shots.isEmpty()) QDir().mkpath(shots);
  std::unique_ptr<ui::QtPrinter> toPdf = ui::QtPrinter::toPdf(pdf);
  w.setPrinter(toPdf.get());
  QTest::mouseClick(w.printButton(), Qt::LeftButton);
  QFile out(pdf);
  QVERIFY(out.open(QIODevice::ReadOnly));
  QVERIFY(out.read(5) == "%PDF-");

  QTest::mouseClick(w.backButton(), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QCOMPARE(shop.shared.currentDept, 0);
  QCOMPARE(shop.shared.workMonth, 6);
  QCOMPARE(shop.shared.selectedEmployee, 0);
  const auto after = shop.snapshot();
  QCOMPARE(after.keys(), before.keys());
  for (auto it = before.begin(); it != before.end(); ++it) QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
}

// From the main window: タイムカード表示 opens on its department and
// employee; 支店 chosen there and the viewer closed, the main window is still
// on 本店 and 出勤 lands in 本店's month file.
void TstTimecardViewer::fromTheMainWindow() {
  Shop shop;
  shop.shared.currentDept = 0;
  files::SetClock clock;
  clock.set(2007, 6, 10, 9, 0, 0);
  app::MainWindow main(shop.shared, shop.dialogs, clock);
  main.setConfirm([](const QString&, const QString&) { return true; });
  main.load();
  main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main));
  main.staffList()->setCurrentRow(1);  // 鈴木 三郎 (the retired one is not listed)
  const int chosen = shop.shared.selectedEmployee;
  QCOMPARE(chosen, 2);

  QString openedOn, shownFirst, deptAfterChoice;
  QTimer::singleShot(0, [&] {
    auto* v = qobject_cast<pay::TimecardViewerWindow*>(QApplication::activeModalWidget());
    if (!v) return;
    openedOn = v->departmentList()->currentText();
    shownFirst = v->employeeList()->currentText();
    v->departmentList()->setCurrentIndex(1);
    emit v->departmentList()->activated(1);
    deptAfterChoice = v->departmentList()->currentText();
    QTest::mouseClick(v->backButton(), Qt::LeftButton);
  });
  QPushButton* viewerButton = main.launcherButton(QStringLiteral("Command21"));
  QVERIFY(viewerButton->isEnabled());
  QTest::mouseClick(viewerButton, Qt::LeftButton);
  QCOMPARE(openedOn, QStringLiteral("本店"));
  QCOMPARE(shownFirst, QStringLiteral("鈴木 三郎"));
  QCOMPARE(deptAfterChoice, QStringLiteral("支店"));

  QCOMPARE(shop.shared.currentDept, 0);
  QCOMPARE(main.departmentList()->currentText(), QStringLiteral("本店"));
  QCOMPARE(shop.shared.selectedEmployee, chosen);  // another department's employee is not handed back
  main.staffList()->setCurrentRow(0);
  shop.dialogs.log.clear();
  main.stampButton(files::StampKind::ClockIn)->click();
  files::AttendanceMonth june;
  QVERIFY(files::readAttendanceMonth(files::attendancePath(shop.shared.folder, QStringLiteral("本店"), 2007, 6), june).ok());
  const auto row = june.rowOf(1);
  QVERIFY(row.has_value());
  QCOMPARE(june.rows[*row].day(10).clockInHour, 9);
  files::AttendanceMonth branch;
  files::readAttendanceMonth(files::attendancePath(shop.shared.folder, QStringLiteral("支店"), 2007, 6), branch);
  const auto branchRow = branch.rowOf(1);
  QVERIFY(!branchRow || branch.rows[*branchRow].day(10).clockInHour == 0);
}

QTEST_MAIN(TstTimecardViewer)
#include "tst_timecardviewer.moc"
