// タイムカード印刷 and 明細表印刷 of the timecard window as a manager uses
// them: on 本店's first employee for June 2007 the card is printed, then the
// pay slip, whose question Yes stores the month's confirmed pay. Both pages
// are also printed into PDF files (kept in KOTORI_SHOTS when it is set).
#include "pay/gui/timecardwindow.h"
#include "files/clock.h"
#include "pay/stampexceptions.h"
#include "rulewindows_support.h"

#include "files/confirmedpay.h"
#include "files/employees.h"
#include "files/timebands.h"
#include "files/vbformat.h"
#include "pay/timecardprints.h"
#include "ui/exportflow.h"
#include "ui/printjob.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using Answer = ui::Dialogs::Answer;

namespace {

// The fixture department 本店 (month end) with bands, a pay day, an hourly
// wage of 1000 yen and 500 yen transport a day for 山田 花子, and the
// department's pay-item names.
struct Shop : rulewindows_test::Office {
  // The moment the marks and their questions take: 29 June 2007 at 23:00,
  // while the shift 山田 began at 22:00 (本店's open shift) goes on.
  files::SetClock present{QDateTime(QDate(2007, 6, 29), QTime(23, 0))};
  // The clock is handed to pay by address, and this body runs before the member present is
  // destroyed, so clearing it here keeps pay from holding a pointer to a dead clock.
  ~Shop() { pay::setPresentClock(nullptr); }
  // The order matters: the fixture files are laid down first, then the bands, pay day, wage and
  // department list are written over them. A copy made later could put the fixture's own values
  // back.
  Shop() : Office({QStringLiteral("本店")}) {
    pay::setPresentClock(&present);
    const QString from = QStringLiteral(KOTORI_FIXTURES "/period/本店");
    QDirIterator it(from, QDir::Files);
    while (it.hasNext()) {
      const QString f = it.next();
      const QString to = path(QStringLiteral("本店"), QFileInfo(f).fileName());
      // QFile::copy refuses to overwrite, so a file already in the department's folder has to go
      // first or the fixture would silently not arrive.
      QFile::remove(to);
      QFile::copy(f, to);
    }
    files::TimeBandSettings bands;
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) bands.bandStartHours[b] = starts[b];
    bands.overtimeThreshold = 1.0;
    files::writeTimeBands(shared.folder, QStringLiteral("本店"), bands);
    files::writePayDay(shared.folder, QStringLiteral("本店"), files::PayDaySetting{25, 0});
    files::EmployeeTable t;
    // The table is read back, changed in its first record only and written whole, so the other
    // employees keep their fixture data. The fixture must hold at least one employee.
    files::readEmployees(shared.folder, QStringLiteral("本店"), t);
    t.employees[0].wages = {files::WageEntry{2000, 1, 1, 1000}};
    t.employees[0].allowances[0] = QStringLiteral("500");
    files::writeEmployees(shared.folder, QStringLiteral("本店"), t);
    const QString names[11] = {QStringLiteral("皆勤手当"), QStringLiteral("家族手当"), QStringLiteral("役職手当"),
                               QStringLiteral("食事代"),   QStringLiteral("前借"),     QStringLiteral("寮費"),
                               QStringLiteral("その他"),   QStringLiteral("健康保険"), QStringLiteral("厚生年金"),
                               QStringLiteral("雇用保険"), QStringLiteral("介護保険")};
    // Kept in the department list, which the window reads as it opens.
    for (int k = 0; k < 11; ++k) shared.depts.records[0].payItemNames[std::size_t(k)] = names[k];
    // The names are in the record before this call and the write, so both work from a list that
    // already carries them.
    files::buildSharedLists(shared.depts);
    files::writeDeptList(shared.folder, shared.depts);
    // This date and the clock's 29 June both fall in June 2007, the month the tests expect the
    // window to open on.
    shared.today = QDate(2007, 6, 10);
  }
};

// Gives a path in KOTORI_SHOTS, made if needed, or else in tmp. A path in tmp is good only while
// the caller's QTemporaryDir lives, since its destructor deletes the folder. A kept path may still
// hold the file of an earlier run, so callers remove it before printing.
QString keptPdf(QTemporaryDir& tmp, const QString& name) {
  const QString folder = qEnvironmentVariable("KOTORI_SHOTS");
  if (folder.isEmpty()) return tmp.filePath(name);
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + name;
}

// A file that cannot be opened gives false before anything is read. The size limit turns down a
// file that has the PDF signature but next to no content.
bool isPdf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
}

}  // namespace

// Each test builds its own Shop and window, so scripted answers and the message log never carry
// over from one to the next.
class TstTimecardPrints : public QObject {
  Q_OBJECT

 private slots:
  void printCardThenSlipAndConfirm();
  void secondStyleCsvAndTheHiddenCombinedPage();
  void printsIntoPdf();
};

void TstTimecardPrints::printCardThenSlipAndConfirm() {
  Shop shop;
  ui::RecordingPrinter printer;
  pay::TimecardWindow w(shop.shared, shop.dialogs);
  // The window is given the printer's address, and printer is declared before w so that it is
  // destroyed after it.
  w.setPrinter(&printer);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.printCardButton()->text(), QStringLiteral("タイムカード印刷"));
  QCOMPARE(w.printSlipButton()->text(), QStringLiteral("明細表印刷"));

  // Answers are queued before the click, because the click runs the whole print, its messages
  // included, before it returns. The card asks for one Ok, to the portrait reminder.
  shop.dialogs.answer(Answer::Ok);
  QTest::mouseClick(w.printCardButton(), Qt::LeftButton);
  QVERIFY(printer.ended);
  QCOMPARE(printer.documentName, QStringLiteral("タイムカード"));
  const QStringList card = printer.pages.front();
  QVERIFY(card.value(1).contains(QStringLiteral("山田 花子 さん ：  2007 年  6 月のタイムカード")));
  QVERIFY(card.contains(QStringLiteral("text 310,450 \" 9\" default 12pt")));  // 4 June, 出勤 9

  // The slip shows the window's figures; Yes to the question confirms.
  const QString wageTotal = yenText(w.wageTotalLabel()->text().toLongLong());
  // In the order asked: Ok to the portrait reminder, Yes to the print question, Ok to the message
  // that the pay was confirmed.
  shop.dialogs.answer(Answer::Ok).answer(Answer::Yes).answer(Answer::Ok);
  QTest::mouseClick(w.printSlipButton(), Qt::LeftButton);
  QCOMPARE(printer.documentName, QStringLiteral("給料明細"));
  // One recorder serves both prints, and its front page is now the slip's; the card's page was
  // copied out above before this print replaced it.
  const QStringList slip = printer.pages.front();
  // The amount is right-aligned by counting 7.5 units a character: six characters start at 1015 -
  // 45 - 70 = 900, seven at 892.5, so the right edge stays put as the figure grows.
  QVERIFY(slip.contains(QStringLiteral("text %1,700 \"%2\" default 9pt")
                            .arg(ui::formatNumber(1015 - 7.5 * wageTotal.size() - 70), wageTotal)));
  QVERIFY(slip.contains(QStringLiteral("text 270,750 \"皆勤手当\" default 9pt")));
  QVERIFY(slip.contains(QStringLiteral("text 90,900 \"健康保険\" default 9pt")));
  // The log covers both prints: the first reminder is the card's, the other three messages are the
  // slip's.
  QCOMPARE(shop.dialogs.messageTexts(),
           (QStringList{ui::kPortraitReminder, ui::kPortraitReminder, pay::confirmTexts::kPrintQuestion,
                        pay::confirmTexts::kConfirmed}));
  files::ConfirmedPayMonth book;
  QVERIFY(files::readConfirmedPays(files::confirmedPayPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6), book)
              .ok());
  QCOMPARE(book.count(), 1);
  // The net pay read back from disk must equal the one on the window, which ties the stored record
  // to the figures the manager saw.
  QCOMPARE(QString::number(book.records[0].netPay), w.totalLabel(7)->text());
  QVERIFY2(shop.dialogs.allScripted(), qPrintable(shop.dialogs.transcript()));
  w.close();
}

// 第2方式タイムカード印刷 prints without a reminder and leaves the window's
// figures as they were; CSV writes the card with its slip; 両方印刷 stays
// hidden, its click prints the landscape page.
void TstTimecardPrints::secondStyleCsvAndTheHiddenCombinedPage() {
  Shop shop;
  ui::RecordingPrinter printer;
  pay::TimecardWindow w(shop.shared, shop.dialogs);
  w.setPrinter(&printer);
  w.open();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.printRecordButton()->text(), QStringLiteral("第2方式タイムカード印刷"));
  QCOMPARE(w.exportCsvButton()->text(), QStringLiteral("CSV"));
  QCOMPARE(w.printBothButton()->text(), QStringLiteral("両方印刷"));
  QVERIFY(w.printRecordButton()->isVisible());
  QVERIFY(w.exportCsvButton()->isVisible());
  QVERIFY(!w.printBothButton()->isVisible());

  // Both figures are kept as text before the print, to be compared with the labels after it.
  const QString days = w.daysWorkedLabel()->text();
  const QString net = w.totalLabel(7)->text();
  QTest::mouseClick(w.printRecordButton(), Qt::LeftButton);
  QCOMPARE(printer.documentName, QStringLiteral("タイムレコード一覧"));
  QVERIFY(printer.ended);
  QVERIFY(printer.pages.front().contains(QStringLiteral("text 70,230 \"日付\" default 9pt")));
  QCOMPARE(w.daysWorkedLabel()->text(), days);
  QCOMPARE(w.totalLabel(7)->text(), net);

  QTemporaryDir tmp;
  const QString csv = tmp.filePath(QStringLiteral("card.csv"));
  shop.dialogs.choose(csv).answer(Answer::Ok);
  QTest::mouseClick(w.exportCsvButton(), Qt::LeftButton);
  QFile f(csv);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // The last line of the CSV ends with a comma before its CRLF.
  QVERIFY(f.readAll().endsWith(",\r\n"));

  // No to the print question leaves the pay unconfirmed, so no confirmation message is expected
  // below.
  shop.dialogs.answer(Answer::Ok).answer(Answer::No);
  // The button is hidden, so it is triggered by click() and not by a simulated mouse press, which
  // needs a visible widget.
  w.printBothButton()->click();
  QCOMPARE(printer.orientation, ui::Orientation::Landscape);
  QVERIFY(printer.pages.front().contains(QStringLiteral("line 750,240-750,1190 6px")));
  // The log starts with the export message, which also shows that the second-style print before it
  // asked nothing.
  QCOMPARE(shop.dialogs.messageTexts(), (QStringList{ui::kExportDone, ui::kLandscapeReminder,
                                                      pay::confirmTexts::kPrintQuestion}));
  QVERIFY2(shop.dialogs.allScripted(), qPrintable(shop.dialogs.transcript()));
  w.close();
}

// Calls the print functions directly on the window's session, so the window is opened to load its
// figures but never shown.
void TstTimecardPrints::printsIntoPdf() {
  Shop shop;
  QTemporaryDir tmp;
  pay::TimecardWindow w(shop.shared, shop.dialogs);
  w.open();
  const QString cardPdf = keptPdf(tmp, QStringLiteral("timecard.pdf"));
  const QString slipPdf = keptPdf(tmp, QStringLiteral("payslip.pdf"));
  // With KOTORI_SHOTS set, a PDF left by an earlier run would pass isPdf even if this print wrote
  // nothing.
  QFile::remove(cardPdf);
  QFile::remove(slipPdf);

  auto cardPrinter = ui::QtPrinter::toPdf(cardPdf);
  shop.dialogs.answer(Answer::Ok);
  QCOMPARE(pay::printTimecard(w.session(), *cardPrinter, shop.dialogs), pay::CardPrintOutcome::Printed);
  // Checked while cardPrinter still exists, so the print call itself must have finished the file.
  QVERIFY(isPdf(cardPdf));

  auto slipPrinter = ui::QtPrinter::toPdf(slipPdf);
  std::array<QString, 11> names;
  // Row 0 of the table belongs to 本店, the only department here.
  for (int k = 0; k < 11; ++k) names[std::size_t(k)] = shop.shared.depts.payItemNameTable[0][std::size_t(k)];
  shop.dialogs.answer(Answer::Ok).answer(Answer::No);
  QCOMPARE(pay::printPaySlip(w.session(), names, *slipPrinter, shop.dialogs).print, pay::CardPrintOutcome::Printed);
  QVERIFY(isPdf(slipPdf));

  const QString recordPdf = keptPdf(tmp, QStringLiteral("timerecord.pdf"));
  const QString bothPdf = keptPdf(tmp, QStringLiteral("timecard-and-slip.pdf"));
  QFile::remove(recordPdf);
  QFile::remove(bothPdf);
  auto recordPrinter = ui::QtPrinter::toPdf(recordPdf);
  // No answer is queued, since this print shows no reminder.
  QCOMPARE(pay::printTimeRecord(w.session(), *recordPrinter, shop.dialogs), pay::CardPrintOutcome::Printed);
  QVERIFY(isPdf(recordPdf));
  auto bothPrinter = ui::QtPrinter::toPdf(bothPdf);
  shop.dialogs.answer(Answer::Ok).answer(Answer::No);
  QCOMPARE(pay::printCombined(w.session(), names, *bothPrinter, shop.dialogs).print, pay::CardPrintOutcome::Printed);
  QVERIFY(isPdf(bothPdf));
  QVERIFY2(shop.dialogs.allScripted(), qPrintable(shop.dialogs.transcript()));
}

QTEST_MAIN(TstTimecardPrints)
#include "tst_timecardprints.moc"
