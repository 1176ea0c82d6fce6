// The transfer statement and the cover sheet on a real printer device: both
// printed into PDF files, the statement of 43 rows on two pages. With
// KOTORI_SHOTS set to a folder, the PDFs are kept there for looking.
#include "transfer/transferprints.h"
#include "ui/qt/qtprinter.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kotori;

namespace {

// Each row's texts and the totals come from the same numbers, so the printed sums agree with the
// rows. Row 0 has net 180000 and no fee; row 1 has 181234 less 220, giving 181014. Every fourth
// row is free of a fee, so 43 rows carry 32 fees, 7040 in total.
transfer::TransferRunSummary runOf(int rows) {
  transfer::TransferRunSummary run;
  const QString holders[] = {QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"), QStringLiteral("ｽｽﾞｷ ﾊﾅｺ"), QStringLiteral("ﾀｶﾊｼ ｲﾁﾛｳ")};
  for (int i = 0; i < rows; ++i) {
    transfer::StatementRow r;
    r.bankName = i % 2 ? QStringLiteral("三菱ＵＦＪ") : QStringLiteral("みずほ");
    r.bankCode = i % 2 ? QStringLiteral("5") : QStringLiteral("1");
    r.branchName = QStringLiteral("渋谷");
    r.branchCode = QStringLiteral("210");
    r.accountType = QStringLiteral("普通");
    r.accountNumber = QString::number(1234500 + i);
    r.holder = holders[i % 3];
    const std::int64_t net = 180000 + 1234 * i;
    const std::int64_t fee = i % 4 ? 220 : 0;
    r.netPay = QString::number(net);
    r.fee = QString::number(fee);
    r.amount = QString::number(net - fee);
    run.rows.push_back(r);
    run.netPayTotal += net;
    run.feeTotal += fee;
    run.transferTotal += net - fee;
  }
  run.transferCount = rows;
  // A date in the year after the December 2025 list that the prints are called with.
  run.date = {2026, 1, 10};
  return run;
}

// Counts page objects in the raw PDF. The [^s] keeps out the /Pages node that holds the page tree,
// and Latin-1 turns each byte into one character, so binary parts do no harm. An unreadable file
// gives -1, which no page count can equal.
int pdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

}  // namespace

class TstTransferPrints : public QObject {
  Q_OBJECT

 private slots:
  // Without KOTORI_SHOTS the PDFs go into the temporary folder and vanish with it when the slot
  // ends.
  void bothIntoPdf() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QString folder = qEnvironmentVariable("KOTORI_SHOTS");
    if (folder.isEmpty()) folder = tmp.path();
    QDir().mkpath(folder);
    ui::ScriptedDialogs dialogs;

    const QString statement = folder + QStringLiteral("/振込み明細票.pdf");
    auto printer = ui::QtPrinter::toPdf(statement);
    QVERIFY(transfer::printTransferStatement(dialogs, *printer, runOf(43), 2025, 12));
    // The printer object is still alive here, so the print call must itself have finished the
    // document for the count to be right.
    QCOMPARE(pdfPages(statement), 2);

    files::DeptRecord dept;
    dept.bankName = QStringLiteral("みずほ銀行");
    dept.branchName = QStringLiteral("渋谷支店");
    dept.consignorName = QStringLiteral("ｶ)ｺﾄﾘ");
    dept.consignorCode = QStringLiteral("0123456789");
    dept.transferKind = 1;
    const QString cover = folder + QStringLiteral("/フロッピーディスク添付書.pdf");
    auto coverPrinter = ui::QtPrinter::toPdf(cover);
    QVERIFY(transfer::printCoverSheet(dialogs, *coverPrinter, dept, runOf(43), 2025, 12));
    // The same 43 rows must not push the cover sheet onto a second page.
    QCOMPARE(pdfPages(cover), 1);
    QVERIFY(dialogs.log.empty());
  }
};

QTEST_MAIN(TstTransferPrints)
#include "tst_transferprints.moc"
