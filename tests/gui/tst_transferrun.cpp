// 給料一覧 → 全銀データ作成 and CSVファイル → 振込み一覧 as a user works them:
// the pattern and the date, the file, the not-paid grid below the list, the
// prints offered; the fee pattern dialog's buttons.
#include "files/attendance.h"
#include "files/confirmedpay.h"
#include "files/cp932.h"
#include "files/employees.h"
#include "masters/bankdb.h"
#include "pay/gui/payrolllistwindow.h"
#include "rulewindows_support.h"
#include "transfer/gui/feepatterndialog.h"
#include "transfer_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace kotori;
using rulewindows_test::Office;
using A = ui::Dialogs::Answer;

namespace {

// Loaded on the first call and kept until the program ends, as the windows are handed its address.
const pay::WithholdingTables& tables() {
  static const pay::WithholdingTables t(QStringLiteral(KOTORI_FIXTURES "/withholding"),
                                        QStringLiteral(KOTORI_FIXTURES "/tax.csv"));
  return t;
}

// Read without the Text flag, so CR LF pairs stay as they are and the comparisons below hold byte
// for byte.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stands in for the pattern and date questions, so the run goes through without a person. Patterns
// count from 0: the 0 here is パターン1.
struct Answers : transfer::TransferRunAnswers {
  std::optional<int> pickFeePattern() override { return 0; }
  std::optional<transfer::TransferDate> pickDate(int, int, int, int) override { return transfer::TransferDate{2007, 6, 25}; }
};

// The shared transfer office (transfer_fixture.h) with 青木 paid by hand;
// June 2007 confirmed.
struct TransferOffice : Office {
  // Declared before banks, whose path is made from it. Members are destroyed in reverse order, so
  // the database object goes before its folder is removed.
  QTemporaryDir bankDir;
  masters::BankDatabase banks{bankDir.filePath(QStringLiteral("db2.sqlite")), QString(), QStringLiteral("transfergui")};
  Answers answers;

  TransferOffice() : Office({QStringLiteral("本店")}) {
    transfer_fixture::setTransferAccount(shared.depts.records[0]);
    files::writeDeptList(shared.folder, shared.depts);

    files::EmployeeTable roster;
    // 鈴木 stands before 山田 here, while the CSV below expects 山田 first: the output does not simply
    // follow the roster.
    roster.employees = {transfer_fixture::suzuki(), transfer_fixture::yamada(),
                        transfer_fixture::transferEmployee(20, "青木 一郎", "本店", "普通", "1111111", "ｱｵｷ ｲﾁﾛｳ", 1, 0)};
    // His bank account is filled in all the same, so it is the payment method alone that keeps him
    // out of the transfer.
    roster.employees[2].paymentMethod = 1;
    files::writeEmployees(shared.folder, QStringLiteral("本店"), roster);

    files::ConfirmedPayMonth kkd;
    files::AttendanceMonth sif;
    // Matched to the roster by position: 鈴木 150000, 山田 200000, 青木 180000.
    const std::int32_t nets[] = {150000, 200000, 180000};
    for (int i = 0; i < 3; ++i) {
      files::ConfirmedPayRecord r;
      // The id ties the confirmed pay and the attendance row to the employee, so all three must
      // carry the same one.
      r.employeeId = roster.employees[size_t(i)].id;
      r.grossPay = r.taxableAmount = r.netPay = r.totalWage = nets[i];
      kkd.records.push_back(r);
      files::AttendanceRow row;
      row.employeeId = r.employeeId;
      sif.rows.push_back(row);
    }
    files::writeConfirmedPays(files::confirmedPayPath(shared.folder, QStringLiteral("本店"), 2007, 6), kkd);
    files::writeAttendanceMonth(files::attendancePath(shared.folder, QStringLiteral("本店"), 2007, 6), sif);

    transfer_fixture::setPatternOneFees(shared.transferFees);

    banks.open();
    // A failed check in a constructor would only leave the constructor and let the test run on
    // without banks; qFatal ends the program at once.
    if (const QString e = transfer_fixture::fillBankDatabase(banks.database()); !e.isEmpty())
      qFatal("cannot fill the bank database: %s", qPrintable(e));
  }
};

// Looks up the object name, not the menu caption; an unknown name gives null.
QAction* action(QWidget& w, const char* name) { return w.findChild<QAction*>(QString::fromUtf8(name)); }

}  // namespace

// Each slot has an office, files and bank database of its own; only the withholding tables are
// shared, and they are const.
class TstTransferRun : public QObject {
  Q_OBJECT

 private slots:
  void transferRunFromTheMenu();
  void transferListCsv();
  void feePatternDialog();
};

void TstTransferRun::transferRunFromTheMenu() {
  TransferOffice office;
  pay::PayrollListWindow w(office.shared, office.dialogs, &office.banks, &tables());
  w.setTransferAnswers(&office.answers);
  std::vector<QString> printed;
  // Recorders take the place of the two prints: the statement notes its row count, the cover sheet
  // its transfer total.
  w.setTransferPrints([&](const transfer::TransferRunSummary& s) { printed.push_back(QStringLiteral("明細 %1").arg(s.rows.size())); },
                      [&](const transfer::TransferRunSummary& s) { printed.push_back(QStringLiteral("添付 %1").arg(s.transferTotal)); });
  w.show();
  QVERIFY(action(w, "zengin")->isEnabled());

  const QString out = office.base.filePath(QStringLiteral("kyuyo.dat"));
  // Queued in the order the run asks, and before trigger(), which returns only when the whole run
  // is over. allScripted() then tells whether script and questions matched.
  office.dialogs.choose(out).answer(A::Yes).answer(A::Ok).answer(A::No).answer(A::No).answer(A::Yes).answer(A::Yes);
  action(w, "zengin")->trigger();
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
  QCOMPARE(bytesOf(out), bytesOf(QStringLiteral(KOTORI_FIXTURES "/zengin/two-employees-crlf.dat")));
  // Two rows, as 青木 is left out. 山田 gets 200000 - 420 = 199580 and 鈴木 150000 - 525 = 149475,
  // together 349055.
  QCOMPARE(printed, (std::vector<QString>{QStringLiteral("明細 2"), QStringLiteral("添付 349055")}));

  // Grid2: no account is faulty; 青木 is paid by hand, listed apart under a
  // heading of its own with the whole net pay (no fee is taken: nothing moves).
  const ui::GridModel& g = w.notPaidModel();
  // The heading for faulty accounts stays even with no one under it; then come the heading for
  // payment by hand and 青木 himself.
  QCOMPARE(g.rowCount(), 3);
  QCOMPARE(g.text(0, 4), QStringLiteral("従業員名(口座不備)"));
  QCOMPARE(g.text(1, 2), QStringLiteral("手渡し（振込みしません）"));
  QCOMPARE(g.text(1, 3), QStringLiteral("差引支給額"));
  QVERIFY(g.cell(1, 2).bold);
  const QStringList hand{g.text(2, 0), g.text(2, 1), g.text(2, 2), g.text(2, 3), g.text(2, 4)};
  QCOMPARE(hand, (QStringList{{}, {}, QStringLiteral("手渡し"), QStringLiteral("180000"), QStringLiteral("青木 一郎")}));
  rulewindows_test::saveShot(&w, QStringLiteral("frmItiran-zengin"));

  // Moving to another month empties the grid again.
  action(w, "mae")->trigger();
  // Only the heading row is left, so nobody from the earlier run is shown against the new month.
  QCOMPARE(w.notPaidModel().rowCount(), 1);
}

// No transfer answers are set here: the list takes its fees without asking for a pattern or a
// date, and the only message is the one on success.
void TstTransferRun::transferListCsv() {
  TransferOffice office;
  pay::PayrollListWindow w(office.shared, office.dialogs, &office.banks, &tables());
  w.show();
  QVERIFY(action(w, "mnucsvzen")->isEnabled());
  const QString csv = office.base.filePath(QStringLiteral("furikomi.csv"));
  office.dialogs.choose(csv).answer(A::Ok);
  action(w, "mnucsvzen")->trigger();
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
  QCOMPARE(office.dialogs.messageTexts(), QStringList({QStringLiteral("ﾌｧｲﾙ処理に成功しました")}));
  // No run yet: パターン1.
  const QString expected = QStringLiteral(
      "本店  ： 2007 年 6 月の給料振込み一覧\r\n"
      "従業員名,銀行名,支店名,口座,口座番号,口座名義,振込み額(手数料引き済み),手数料\r\n"
      "山田 太郎,テスト銀行,本店,普通,123,ﾔﾏﾀﾞ ﾀﾛｳ,199580,420\r\n"
      "鈴木 花子,テスト銀行,駅前,当座,7654321,ｽｽﾞｷ ﾊﾅｺ,149475,525\r\n\r\n");
  // The file is CP932, so the expected text is encoded before comparing. The amounts are net of
  // the fee beside them, and the list closes with an empty line.
  QCOMPARE(bytesOf(csv), cp932::encode(expected));
}

// The choice counts from 0 while the captions count from 1, so パターン4 gives 3. Leaving by the
// button or by Esc gives nullopt, which can't be mistaken for パターン1's 0. The dialogs are opened
// with show(), which returns at once, so the clicks can follow directly.
void TstTransferRun::feePatternDialog() {
  {
    transfer::FeePatternDialog d;
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("振り込み手数料"));
    QCOMPARE(d.patternButton(3)->text(), QStringLiteral("パターン4"));
    QTest::mouseClick(d.patternButton(3), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.chosen(), std::optional<int>(3));
  }
  {
    transfer::FeePatternDialog d;
    d.show();
    QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    QCOMPARE(d.chosen(), std::nullopt);
  }
  {
    transfer::FeePatternDialog d;
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(d.chosen(), std::nullopt);
  }
}

QTEST_MAIN(TstTransferRun)
#include "tst_transferrun.moc"
