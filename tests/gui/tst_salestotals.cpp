// 売上集計 as a user works it: it opens on this month of the current store,
// another store or month switches the view (the older file name too) without
// changing the current department, the year and month boxes and arrows
// carry over the year, a child machine keeps its store, and 印刷 and
// CSVファイル give the month shown.
#include "daily/gui/salestotalswindow.h"
#include "files/accountlists.h"
#include "files/cp932.h"
#include "files/dailyreport.h"
#include "rulewindows_support.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/stepper.h"
#include "ui/recordingprinter.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using rulewindows_test::Office;

namespace {

files::DailyReportMonth monthWithSales(int day, double sales, int supplier = 0, float petty = 0) {
  files::DailyReportMonth m;
  m.day(day)->values[files::TotalSales] = sales;
  if (supplier) {
    m.day(day)->petty.push_back({supplier, petty, 0});
    m.day(day)->values[files::PayoutTotal] = petty;
  }
  return m;
}

// 本店, 駅前店 and 三号店; 駅前店 has June 2007 under its name, 本店 only under
// the older name with the blanks, and one supplier (ID 1001, 酒類).
struct SalesOffice : Office {
  SalesOffice() : Office({QStringLiteral("本店"), QStringLiteral("駅前店"), QStringLiteral("三号店")}) {
    shared.currentDept = 1;
    files::SupplierList suppliers;
    suppliers.suppliers.push_back({QStringLiteral("酒屋"), 1001, 1, 0, 0, 0, 0});
    files::writeSuppliers(shared.folder, suppliers);
    files::writeDailyReportMonth(files::dailyReportPath(shared.folder, QStringLiteral("駅前店"), 2007, 6),
                                 monthWithSales(7, 30000, 1001, 3000));
    files::writeDailyReportMonth(files::olderDailyReportPath(shared.folder, QStringLiteral("本店"), 2007, 6),
                                 monthWithSales(1, 2000));
    files::writeDailyReportMonth(files::dailyReportPath(shared.folder, QStringLiteral("駅前店"), 2008, 1),
                                 monthWithSales(31, 777));
  }
};

QString cell1(const daily::SalesTotalsWindow& w, int r, int c) { return w.grid1().text(r, c); }

}  // namespace

class TstSalesTotals : public QObject {
  Q_OBJECT

 private slots:
  void opensOnThisMonthOfTheCurrentStore();
  void storesAndMonthsSwitchTheView();
  void childMachineKeepsItsStore();
  void withoutADepartmentListItDoesNotOpen();
  void aDamagedMonthIsNamedAndLeftAlone();
  void printsAndExportsTheMonthShown();
};

void TstSalesTotals::opensOnThisMonthOfTheCurrentStore() {
  SalesOffice office;
  office.shared.workYear = 2001;  // another window's month
  office.shared.workMonth = 3;
  daily::SalesTotalsWindow w(office.shared, office.dialogs);
  w.show();
  QVERIFY(w.usable());
  QCOMPARE(w.windowTitle(), QStringLiteral("駅前店の売上げ一覧を表示しています"));
  auto* combo = w.findChild<QComboBox*>("Combo1");
  QCOMPARE(combo->count(), 3);
  QCOMPARE(combo->currentIndex(), 1);
  QVERIFY(combo->isEnabled());
  QCOMPARE(w.findChild<QLineEdit*>("txy")->text(), QStringLiteral("2007"));
  QCOMPARE(w.findChild<QLineEdit*>("txm")->text(), QStringLiteral("6"));
  QCOMPARE(office.shared.workYear, 2007);
  QCOMPARE(office.shared.workMonth, 6);
  QCOMPARE(w.monthLoads(), 1);
  QCOMPARE(w.grid1().rowCount(), 31);
  QCOMPARE(cell1(w, 7, 2), QStringLiteral("30000"));
  QCOMPARE(cell1(w, 7, 9), QStringLiteral("3000"));  // supplier 1001 found: 酒類
  QCOMPARE(cell1(w, 7, 12), QStringLiteral("10%"));
  QCOMPARE(w.grid2().text(1, 1), QStringLiteral("30000"));
  QVERIFY(office.dialogs.log.empty());
  rulewindows_test::saveShot(&w, QStringLiteral("frmUitiran"));
}

void TstSalesTotals::storesAndMonthsSwitchTheView() {
  SalesOffice office;
  daily::SalesTotalsWindow w(office.shared, office.dialogs);
  w.show();
  w.chooseStore(0);  // 本店: only the older name holds June
  QCOMPARE(w.windowTitle(), QStringLiteral("本店の売上げ一覧を表示しています"));
  QCOMPARE(cell1(w, 1, 2), QStringLiteral("2000"));
  QCOMPARE(office.shared.currentDept, 1);  // the view only
  w.chooseStore(2);  // 三号店: no file, a month of zeros
  QCOMPARE(cell1(w, 1, 2), QStringLiteral("0"));
  QCOMPARE(w.grid2().text(5, 1), QString());
  w.chooseStore(1);

  // Typing loads at every key that leaves a month: "1" shows January, "13"
  // changes nothing and the box keeps it; "12" then shows December. The up
  // arrow then gives January of the next year, both boxes rewritten.
  auto* txm = w.findChild<QLineEdit*>("txm");
  auto* txy = w.findChild<QLineEdit*>("txy");
  const int loads = w.monthLoads();
  rulewindows_test::retype(txm, QStringLiteral("13"));
  QCOMPARE(txm->text(), QStringLiteral("13"));
  QCOMPARE(w.monthLoads(), loads + 1);
  QCOMPARE(office.shared.workMonth, 1);
  rulewindows_test::retype(txm, QStringLiteral("12"));
  QCOMPARE(w.monthLoads(), loads + 2);
  QCOMPARE(office.shared.workMonth, 12);
  QCOMPARE(txm->text(), QStringLiteral("12"));
  QCOMPARE(w.grid1().rowCount(), 32);
  QCOMPARE(cell1(w, 7, 2), QStringLiteral("0"));
  rulewindows_test::arrow(w.findChild<ui::Stepper*>("VSm"), 1);
  QCOMPARE(txm->text(), QStringLiteral(" 1"));
  QCOMPARE(txy->text(), QStringLiteral(" 2008"));
  QCOMPARE(office.shared.workYear, 2008);
  QCOMPARE(office.shared.workMonth, 1);
  QCOMPARE(cell1(w, 31, 2), QStringLiteral("777"));
  QCOMPARE(cell1(w, 31, 1), QStringLiteral("木"));
  rulewindows_test::arrow(w.findChild<ui::Stepper*>("VSy"), -1);
  QCOMPARE(txy->text(), QStringLiteral(" 2007"));
  QCOMPARE(cell1(w, 31, 2), QStringLiteral("0"));
  QCOMPARE(office.shared.currentDept, 1);
  QVERIFY(office.dialogs.log.empty());
}

void TstSalesTotals::childMachineKeepsItsStore() {
  SalesOffice office;
  office.shared.isChildMachine = true;
  office.shared.currentDept = 2;
  daily::SalesTotalsWindow w(office.shared, office.dialogs);
  auto* combo = w.findChild<QComboBox*>("Combo1");
  QVERIFY(!combo->isEnabled());
  QCOMPARE(combo->currentText(), QStringLiteral("三号店"));
}

void TstSalesTotals::withoutADepartmentListItDoesNotOpen() {
  Office office({});
  daily::SalesTotalsWindow w(office.shared, office.dialogs);
  QVERIFY(!w.usable());
  QCOMPARE(office.dialogs.messageTexts(), QStringList{QStringLiteral("先に店舗を登録する必要があります。")});
}

void TstSalesTotals::aDamagedMonthIsNamedAndLeftAlone() {
  SalesOffice office;
  const QString path = files::dailyReportPath(office.shared.folder, QStringLiteral("駅前店"), 2007, 6);
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("not a month\r\n");
  f.close();
  daily::SalesTotalsWindow w(office.shared, office.dialogs);
  QCOMPARE(office.dialogs.messages().size(), std::size_t(1));
  QVERIFY(office.dialogs.messages().front().text.endsWith(QLatin1Char('\n') + QDir::toNativeSeparators(path)));
  QCOMPARE(cell1(w, 7, 2), QStringLiteral("0"));
  QCOMPARE(office.lines(QStringLiteral("駅前店"), QFileInfo(path).fileName()), QStringList{QStringLiteral("not a month")});

  // A damaged supplier list is named too (the classes come from the list
  // the program holds).
  SalesOffice other;
  QFile siire(other.shared.folder.rootFile(QStringLiteral("siire.dat")));
  QVERIFY(siire.open(QIODevice::WriteOnly | QIODevice::Truncate));
  siire.write("\"broken\r\n1\r\n");
  siire.close();
  daily::SalesTotalsWindow again(other.shared, other.dialogs);
  QVERIFY(again.usable());
  QCOMPARE(other.dialogs.messages().size(), std::size_t(1));
  QVERIFY(other.dialogs.messages().front().text.startsWith(QStringLiteral("次のファイルが壊れているため読めません。")));
  QVERIFY(other.dialogs.messages().front().text.contains(QStringLiteral("siire.dat")));
}

void TstSalesTotals::printsAndExportsTheMonthShown() {
  SalesOffice office;
  daily::SalesTotalsWindow w(office.shared, office.dialogs);
  ui::RecordingPrinter recording;
  w.setPrinter(&recording);
  w.findChild<QPushButton*>("Command2")->click();
  QCOMPARE(recording.log.front(), QStringLiteral("begin Landscape \"売上集計\""));
  QCOMPARE(recording.pageCount(), 1);
  QVERIFY(recording.pages[0].contains(QStringLiteral("units 4450x2680")));
  QVERIFY(recording.pages[0].contains(QStringLiteral("text 1500,50 \" 2007年 6月\u3000駅前店\" default 12pt")));
  QVERIFY(recording.pages[0].contains(QStringLiteral("text 409.285447063,670 \"30000\" default 8pt")));
  QVERIFY(office.dialogs.log.empty());  // no orientation reminder

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("売上.csv"));
  office.dialogs.choose(path);
  w.findChild<QPushButton*>("Command3")->click();
  QCOMPARE(office.dialogs.log.back().text, QStringLiteral("ﾌｧｲﾙ処理に成功しました"));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QStringList lines = cp932::decode(f.readAll()).value_or(QString()).split(QStringLiteral("\r\n"));
  QCOMPARE(lines.size(), 30 + 10 + 2);  // n + 10 lines and the writer's own line end
  QCOMPARE(lines[0], QStringLiteral(" 2007年 6月\u3000駅前店"));
  QCOMPARE(lines[8], QStringLiteral("7,木,30000,0,0,0,0,0,3000,3000,0,0,10.%,,,,"));
  QCOMPARE(lines[32], QString());
  QVERIFY(lines[33].startsWith(QStringLiteral(",,総売上,仮想粗利")));
  QCOMPARE(lines[39], QString());

  // On paper (a PDF).
  const QString pdf = dir.filePath(QStringLiteral("uriage.pdf"));
  auto paper = ui::QtPrinter::toPdf(pdf);
  w.setPrinter(paper.get());
  w.printTotals();
  QVERIFY(QFileInfo(pdf).size() > 1000);
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    QFile::remove(shots + QStringLiteral("/uriage.pdf"));
    QFile::copy(pdf, shots + QStringLiteral("/uriage.pdf"));
  }
  w.setPrinter(nullptr);
}

QTEST_MAIN(TstSalesTotals)
#include "tst_salestotals.moc"
