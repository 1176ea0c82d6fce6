// 日報印刷 as a user works it: a day typed into the daily report window,
// the button pressed, one portrait page with the typed figures where they
// belong; then the same day on paper (a PDF), and the detailed report of 44
// slips on paper (two pages). With KOTORI_SHOTS set the PDFs are kept there.
#include "daily/gui/dailyreportwindow.h"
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

// Office's constructor runs before this body, so shared.folder can already be written to here. The
// supplier list goes to that folder rather than to a window, so a Shop has to exist before the
// report window that is built on its shared state.
struct Shop : rulewindows_test::Office {
  Shop() : Office({QStringLiteral("本店")}) {
    files::SupplierList suppliers;
    suppliers.suppliers = {{QStringLiteral("酒屋"), 10, 0}, {QStringLiteral("八百屋"), 12, 1}};
    files::writeSuppliers(shared.folder, suppliers);
  }
};

// Enters one figure by mouse and keys rather than through a setter, so the window's own handlers
// run. The label is clicked first, then the box of the same index takes the text, and Return ends
// the entry.
void typeFigure(daily::DailyReportWindow& w, int i, const QString& text) {
  // The figures are spread over several tabs. The tab that holds this label is brought to the
  // front first, so that the click and the keys go to widgets on the visible page.
  for (int t = 0; t < w.tabs()->count(); ++t)
    if (w.tabs()->widget(t)->isAncestorOf(w.figureLabel(i))) w.tabs()->setCurrentIndex(t);
  QTest::mouseClick(w.figureLabel(i), Qt::LeftButton);
  QTest::keyClicks(w.figureBox(i), text);
  QTest::keyClick(w.figureBox(i), Qt::Key_Return);
}

// Copies a finished PDF out of its temporary folder, which is deleted when the calling test
// returns. With KOTORI_SHOTS unset or empty it does nothing.
void keep(const QString& pdf, const QString& name) {
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  if (shots.isEmpty()) return;
  QDir().mkpath(shots);
  // QFile::copy refuses to overwrite, so without this a second run would leave the old PDF in
  // place.
  QFile::remove(shots + u'/' + name);
  QFile::copy(pdf, shots + u'/' + name);
}

}  // namespace

class TstDayReportPrint : public QObject {
  Q_OBJECT

 private slots:
  void printTheTypedDay() {
    Shop shop;
    daily::DailyReportWindow w(shop.shared, shop.dialogs);
    w.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.printButton()->isEnabled());
    typeFigure(w, files::CashSales, QStringLiteral("120000"));
    typeFigure(w, files::CardSales, QStringLiteral("30000"));
    typeFigure(w, files::CustomerCount, QStringLiteral("42"));
    w.tabs()->setCurrentIndex(3);
    // No Return follows here: the sheet total is expected to have taken in the count without one.
    // Twelve in box 0 gives ¥120,000 below, so that box counts 10,000 yen notes.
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
    // Figures end on their right edges, measured in the face they are set in.
    const auto right = [](double edge, double y, const QString& t) {
      // A second recorder does the measuring, so nothing of it gets into the log under test. The
      // page units are set before measuring because the width is subtracted from an edge given in
      // those units: a text 200 wide ending at 720 starts at 520. The result has to equal a log
      // entry character for character, as contains() compares whole strings.
      ui::RecordingPrinter measure;
      auto s = measure.begin(ui::Orientation::Portrait, QStringLiteral("measure"));
      s->setPageUnits(2100, 2970);
      const double x = edge - s->textWidth(t, ui::Font{QStringLiteral("ＭＳ ゴシック"), 10});
      return QStringLiteral("text %1,%2 \"%3\" ＭＳ ゴシック 10pt").arg(ui::formatNumber(x), ui::formatNumber(y), t);
    };
    // This figure was never typed: it is the cash and card sales added up, 120,000 + 30,000.
    QVERIFY(page.contains(right(720, 100, QStringLiteral("¥150,000"))));
    QVERIFY(page.contains(right(1140, 100, QStringLiteral("42"))));
    QCOMPARE(w.sheetTotal(daily::CashCounts::Afternoon)->text(), QStringLiteral("¥120,000"));
    QVERIFY(page.contains(right(720, 1825, QStringLiteral("¥120,000"))));
    // The typed day is in the record the page was printed from.
    QCOMPARE(w.session().shownDay()->figure(files::CashSales), 120000.0);

    // On paper.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nippou.pdf"));
    auto paper = ui::QtPrinter::toPdf(pdf);
    // The window gets a bare pointer while paper keeps ownership.
    w.setPrinter(paper.get());
    w.printReport();
    QVERIFY(QFileInfo(pdf).size() > 1000);
    keep(pdf, QStringLiteral("nippou.pdf"));
    // paper was declared after w and is therefore destroyed before it, so the window lets go of
    // the pointer first.
    w.setPrinter(nullptr);
  }

  // A busy day: purchases beyond the rows of their own and a staff table of
  // 60 rows, which goes on over a second page.
  void aFullDayOnPaper() {
    daily::DayReportPage p;
    p.store = QStringLiteral("駅前店");
    p.year = 2007;
    p.month = 6;
    p.day = 7;
    p.weather = QStringLiteral("晴れ");
    p.staff = QStringLiteral("山田 花子");
    // The figures agree with each other: 1,000,000 cash and 234,567 card make the total, and
    // 1,234,567 over 120 groups gives 10,288.1.
    auto& v = p.record.values;
    v[files::TotalSales] = 1234567;
    v[files::CashSales] = 1000000;
    v[files::CardSales] = 234567;
    v[files::RegisterCashSales] = 1000000;
    v[files::CumulativeSales] = 9876543;
    v[files::CustomerCount] = 321;
    v[files::GroupCount] = 120;
    v[files::SalesPerCustomer] = 3846.0;
    v[files::SalesPerGroup] = 10288.1;
    p.record.morningCash = {3, 2, 0, 10, 4, 20, 10, 30, 10, 25};
    p.record.afternoonCash = {98, 2, 0, 10, 4, 20, 10, 30, 10, 25};
    p.morningTotal = QStringLiteral("¥59,375");
    p.afternoonTotal = QStringLiteral("¥1,009,375");
    p.countedTotal = QStringLiteral("1,009,375");
    p.startCash = QStringLiteral("30,000");
    p.cashSales = QStringLiteral("1,000,000");
    // Counted cash less the starting cash less the cash sales: 1,009,375 - 30,000 - 1,000,000 =
    // -20,625.
    p.difference = QStringLiteral("-20,625");
    p.suppliers.suppliers = {{QStringLiteral("酒屋"), 10, 0}, {QStringLiteral("八百屋"), 12, 1}};
    // 10 and 12 are the numbers given to the two suppliers above; the -1 in the petty cash matches
    // neither.
    p.record.credit = {{10, 52000, 0}, {12, 18000, 0}, {10, 3000, 0}, {12, 400, 0}, {12, 500, 0}};
    p.record.petty = {{12, 1200, 0}, {-1, 800, 0}, {10, 300, 0}};
    p.creditShare = QStringLiteral("6.05");
    p.pettyShare = QStringLiteral("0.18");
    p.wageDivisorDays = 20;
    p.itemNames = {QStringLiteral("酒"), QStringLiteral("料理"), QStringLiteral("宴会")};
    p.record.labourCost = 187500;
    p.record.extraValues = {400000, 700000, 134567};
    // 187,500 of 1,234,567 is 15.187 percent, cut rather than rounded to two places. The three
    // extra values add up to the same total sales.
    p.labourShare = QStringLiteral("15.18%");
    p.extraShares = {QStringLiteral("32.4%"), QStringLiteral("56.7%"), QStringLiteral("10.9%")};
    for (int k = 1; k <= 59; ++k)
      p.staffRows.push_back({QStringLiteral("社員 %1").arg(k), QStringLiteral("1000"), QStringLiteral(" 7: 30"),
                             QStringLiteral(" 0: 15"), QStringLiteral("7500")});
    // The total row is the 60th and sums the 59 before it: 59 times 7:30 is 442:30, 59 times 0:15
    // is 14:45, and 59 times 7,500 is 442,500.
    p.staffRows.push_back({QStringLiteral("合計"), QStringLiteral("59名"), QStringLiteral(" 442: 30"),
                           QStringLiteral(" 14: 45"), QStringLiteral("442500")});
    ui::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nippou-full.pdf"));
    auto paper = ui::QtPrinter::toPdf(pdf);
    // Runs the drawing function as a print job of its own, without a report window, so the page
    // depends only on what was put into p.
    QVERIFY(ui::runPrintJob(dialogs, *paper, ui::Orientation::Portrait, QStringLiteral("営業日報"),
                            [&](ui::PrintSurface& s) { daily::drawDayReport(s, p); }, false));
    QVERIFY(QFileInfo(pdf).size() > 1000);
    keep(pdf, QStringLiteral("nippou-full.pdf"));
  }

  void slipDetailsOnPaper() {
    std::vector<files::DailySlip> slips;
    for (int k = 0; k < 44; ++k) {
      files::DailySlip s;
      // The casts are required: braces do not allow a run-time int to narrow to float. The amount
      // rises by 100 a slip, from 3,000 to 7,300, which tells the rows apart on paper.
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
