// 日報印刷 as a user works it: a day typed into the daily report window,
// the button pressed, one portrait page with the typed figures where they
// belong; then the same day on paper (a PDF), and the detailed report of 44
// slips on paper (two pages). With KOTORI_SHOTS set the PDFs are kept there.
#include "daily/gui/frmnippou2.h"
#include "rulewindows_support.h"

#include "daily/reportprints.h"
#include "files/accountlists.h"
#include "ui/printjob.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace kotori;

namespace {

struct Shop : rulewindows_test::Office {
  Shop() : Office({QStringLiteral("本店")}) {
    files::SupplierList suppliers;
    suppliers.suppliers = {{QStringLiteral("酒屋"), 10, 0}, {QStringLiteral("八百屋"), 12, 1}};
    files::writeSuppliers(shared.folder, suppliers);
  }
};

void typeFigure(daily::FrmNippou2& w, int i, const QString& text) {
  for (int t = 0; t < w.tabs()->count(); ++t)
    if (w.tabs()->widget(t)->isAncestorOf(w.figureLabel(i))) w.tabs()->setCurrentIndex(t);
  QTest::mouseClick(w.figureLabel(i), Qt::LeftButton);
  QTest::keyClicks(w.figureBox(i), text);
  QTest::keyClick(w.figureBox(i), Qt::Key_Return);
}

void keep(const QString& pdf, const QString& name) {
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  if (shots.isEmpty()) return;
  QDir().mkpath(shots);
  QFile::remove(shots + u'/' + name);
  QFile::copy(pdf, shots + u'/' + name);
}

}  // namespace

class TstDayReportPrint : public QObject {
  Q_OBJECT

 private slots:
  void printTheTypedDay() {
    Shop shop;
    daily::FrmNippou2 w(shop.shared, shop.dialogs);
    w.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.printButton()->isEnabled());
    typeFigure(w, files::CashSales, QStringLiteral("120000"));
    typeFigure(w, files::CardSales, QStringLiteral("30000"));
    typeFigure(w, files::CustomerCount, QStringLiteral("42"));
    w.tabs()->setCurrentIndex(3);
    QTest::keyClicks(w.countBox(daily::CashCounts::Afternoon, 0), QStringLiteral("12"));

    ui::RecordingPrinter recording;
    w.setPrinter(&recording);
    w.printButton()->click();
    QCOMPARE(recording.log.front(), QStringLiteral("begin Portrait \"営業日報\""));
    QCOMPARE(recording.pageCount(), 1);
    QVERIFY(shop.dialogs.log.empty());  // no orientation reminder
    const QStringList& page = recording.pages[0];
    QVERIFY(page.contains(QStringLiteral("units 2100x2970")));
    QVERIFY(page.contains(QStringLiteral("text 100,20 \"本店\" ＭＳ ゴシック 12pt")));
    QVERIFY(page.contains(QStringLiteral("text 1140,20 \" 2007年 6月\u3000 15日 (金)晴れ\" ＭＳ ゴシック 12pt")));
    QVERIFY(page.contains(QStringLiteral("text 588,100 \"¥150,000\" ＭＳ ゴシック 10pt")));
    QVERIFY(page.contains(QStringLiteral("text 1107,100 \"42\" ＭＳ ゴシック 10pt")));
    QCOMPARE(w.sheetTotal(daily::CashCounts::Afternoon)->text(), QStringLiteral("¥120,000"));
    QVERIFY(page.contains(QStringLiteral("text 588,1825 \"¥120,000\" ＭＳ ゴシック 10pt")));
    // The typed day is in the record the page was printed from.
    QCOMPARE(w.session().shownDay()->figure(files::CashSales), 120000.0);

    // On paper.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nippou.pdf"));
    auto paper = ui::QtPrinter::toPdf(pdf);
    w.setPrinter(paper.get());
    w.printReport();
    QVERIFY(QFileInfo(pdf).size() > 1000);
    keep(pdf, QStringLiteral("nippou.pdf"));
    w.setPrinter(nullptr);
  }

  void slipDetailsOnPaper() {
    std::vector<files::DailySlip> slips;
    for (int k = 0; k < 44; ++k) {
      files::DailySlip s;
      s.values = {float(k % 3), 1, float(k % 2), 0, 18, float(k % 60), 19, 30, float(3000 + 100 * k), 1, 0};
      slips.push_back(s);
    }
    ui::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("shousai.pdf"));
    auto paper = ui::QtPrinter::toPdf(pdf);
    QVERIFY(daily::printSlipDetails(*paper, dialogs, QStringLiteral("本店"), 2007, 6, 7, slips));
    QVERIFY(dialogs.log.empty());
    QVERIFY(QFileInfo(pdf).size() > 1000);
    keep(pdf, QStringLiteral("shousai.pdf"));
  }
};

QTEST_MAIN(TstDayReportPrint)
#include "tst_dayreportprint.moc"
