// 給料一覧 as a user works it: it opens on today's month of the current
// department, 前の月 / 次の月 and the department choice rebuild the table,
// and the 期間計算 frame recomputes a shorter range or says why it cannot.
#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/employees.h"
#include "masters/bankdb.h"
#include "pay/gui/payrolllistwindow.h"
#include "rulewindows_support.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"
#include "ui/qt/stepper.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using rulewindows_test::Office;

namespace {

// Built on the first call and kept until the program ends, so the tests share one set of tables.
// Each window gets a pointer to it, which therefore outlives the window.
const pay::WithholdingTables& tables() {
  static const pay::WithholdingTables t(QStringLiteral(KOTORI_FIXTURES "/withholding"),
                                        QStringLiteral(KOTORI_FIXTURES "/tax.csv"));
  return t;
}

// 本店 (month end) and 駅前店 (closing day 20), each with one hourly employee
// who worked 9:00 to 17:00 from the 1st to the 10th of May and of June 2007.
struct PayrollOffice : Office {
  // Must stay declared before banks: members are built in declaration order, and the database path
  // is taken from this folder. Destruction runs the other way, so the database object is gone
  // before its folder is deleted.
  QTemporaryDir bankDir;
  masters::BankDatabase banks{bankDir.filePath(QStringLiteral("db2.sqlite")), QString(), QStringLiteral("payrolltest")};

  // Writes every file before a test builds its window, which shows its table straight from these
  // files. The Office base is complete by then, so shared.folder can be used here.
  PayrollOffice() : Office({QStringLiteral("本店"), QStringLiteral("駅前店")}) {
    files::ClosingDays c;
    c.workClosingDay = 20;
    files::writeClosingDays(shared.folder, QStringLiteral("駅前店"), c);
    for (const QString& dept : {QStringLiteral("本店"), QStringLiteral("駅前店")}) {
      files::EmployeeTable roster;
      files::EmployeeRecord e;
      e.id = 1;
      e.name = QStringLiteral("青木");
      // An hourly wage of 1000 from 1 January 2007, before both months of stamps. A day of 9:00 to
      // 17:00 counts 8 hours and so pays 8000.
      e.wages.push_back(files::WageEntry{2007, 1, 1, 1000});
      roster.employees.push_back(e);
      files::writeEmployees(shared.folder, dept, roster);
      // Both months are needed because the June period of 駅前店 starts on 21 May. Its stamps of 1 to
      // 10 May fall outside that period, so counting them by mistake would show 20 days instead of
      // 10.
      for (int month : {5, 6}) {
        files::AttendanceMonth m;
        m.rows.resize(1);
        m.rows[0].employeeId = 1;
        for (int d = 1; d <= 10; ++d) {
          m.rows[0].day(d).clockInHour = 9;
          m.rows[0].day(d).clockOutHour = 17;
        }
        files::writeAttendanceMonth(files::attendancePath(shared.folder, dept, 2007, month), m);
      }
    }
  }
  // An empty log gives an empty string, so a missing message fails the comparison instead of
  // reading the back of an empty container.
  QString lastMessage() const { return dialogs.log.empty() ? QString() : dialogs.log.back().text; }
};

// Row 0 holds the headings, so the one employee is row 1 and the totals are row 2.
QString cell(const pay::PayrollListWindow& w, int row, int col) { return w.gridModel().text(row, col); }

// Searches by object name, not by the visible Japanese text. The result is null when no action has
// that name, and the callers use it without a check, so the names must match the window's.
QAction* menuAction(QWidget& w, const QString& name) { return w.findChild<QAction*>(name); }

}  // namespace

// Each slot builds its own office and window, because moving the month or choosing a department
// writes to the shared state and would otherwise carry over into the next test.
class TstPayrollList : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTodaysMonthAndMoves();
  void subRangeAndItsMessages();
  void printsAndExportsTheTableShown();
  void workSummaryAndTimeRecordsForTheAccountant();
};

void TstPayrollList::opensOnTodaysMonthAndMoves() {
  PayrollOffice office;
  office.shared.currentDept = 0;
  pay::PayrollListWindow w(office.shared, office.dialogs, &office.banks, &tables());
  w.show();
  QVERIFY(office.banks.isOpen());
  QCOMPARE(w.windowTitle(), QStringLiteral("本店  ：  2007 年  6 月"));
  QCOMPARE(w.gridModel().rowCount(), 3);  // headings, 青木, 合計
  QCOMPARE(cell(w, 0, 0), QStringLiteral("名前"));
  QCOMPARE(cell(w, 1, 0), QStringLiteral("青木"));
  QCOMPARE(cell(w, 1, 6), QStringLiteral("10"));
  // 10 days of 8 hours at 1000 make 80000.
  QCOMPARE(cell(w, 1, 9), QStringLiteral("80000"));
  QCOMPARE(cell(w, 2, 0), QStringLiteral("合計"));
  QCOMPARE(cell(w, 2, 2), QStringLiteral(" 1名"));
  // Every entry of the menus is built.
  const QStringList built = {"mae",  "tugi",    "mnuPriAll", "mnuPri",    "mnucsv", "zengin",
                             "zest", "zestcsv", "tcp",       "csvti", "mnucsvzen"};
  // Entries that open a submenu and separators without text are skipped. The comparison works both
  // ways: a listed action must be enabled, and an unlisted one must be disabled.
  for (QAction* a : w.findChildren<QAction*>())
    if (a->menu() == nullptr && !a->text().isEmpty())
      QVERIFY2(a->isEnabled() == built.contains(a->objectName()), qPrintable(a->text()));
  rulewindows_test::saveShot(&w, QStringLiteral("frmItiran"));

  menuAction(w, "mae")->trigger();
  QCOMPARE(w.windowTitle(), QStringLiteral("本店  ：  2007 年  5 月"));
  // The month is kept in the shared state, not just in the window's title.
  QCOMPARE(office.shared.workMonth, 5);
  QCOMPARE(cell(w, 1, 6), QStringLiteral("10"));
  // Eight steps on from May 2007 pass December and reach January 2008, which tests the carry into
  // the next year.
  for (int i = 0; i < 8; ++i) menuAction(w, "tugi")->trigger();
  QCOMPARE(office.shared.workYear, 2008);
  QCOMPARE(office.shared.workMonth, 1);
  QCOMPARE(cell(w, 1, 6), QStringLiteral("0"));  // no attendance file: an empty row

  // Another department: closing day 20, June 2007 runs from 21 May.
  menuAction(w, "mae")->trigger();
  // The step above went back to December 2007; six more lead to June 2007.
  for (int i = 0; i < 6; ++i) menuAction(w, "mae")->trigger();
  QCOMPARE(office.shared.workMonth, 6);
  // Changing the index raises the same signal as a user's choice, so the window rebuilds itself
  // for the other department and keeps the month.
  w.findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
  QCOMPARE(office.shared.currentDept, 1);
  QCOMPARE(w.windowTitle(), QStringLiteral("駅前店  ：  2007 年  5 月～ 6 月"));
  QCOMPARE(cell(w, 1, 6), QStringLiteral("10"));  // 1 to 10 June; 1 to 10 May lie before the period
  QVERIFY(office.dialogs.log.empty());
}

void TstPayrollList::subRangeAndItsMessages() {
  PayrollOffice office;
  office.shared.currentDept = 1;  // closing day 20: 21 May to 20 June
  pay::PayrollListWindow w(office.shared, office.dialogs, &office.banks, &tables());
  w.show();
  // A reference to the window's own state, so the checks below see each step as it is made. Index
  // 0 is the start of the range and 1 its end.
  const pay::RangeSpinners& s = w.spinners();
  QCOMPARE(s.month[0].value, 5);
  QCOMPARE(s.day[0].value, 21);
  QCOMPARE(s.day[1].value, 20);

  // 1 to 5 June: the start month up to June and its day down to 1.
  w.stepSpinner(1, 0, 1);
  // From 21 down to 1. The first argument of stepSpinner picks month (1) or day (2), the second
  // start or end, and the third is the step.
  for (int i = 0; i < 20; ++i) w.stepSpinner(2, 0, -1);
  QCOMPARE(s.month[0].value, 6);
  QCOMPARE(s.day[0].value, 1);
  // From 20 down to 5.
  for (int i = 0; i < 15; ++i) w.stepSpinner(2, 1, -1);
  QCOMPARE(s.day[1].value, 5);
  QTest::mouseClick(w.findChild<QPushButton*>("Command9"), Qt::LeftButton);
  QVERIFY(office.dialogs.log.empty());
  // 1 to 5 June holds five stamped days: 5 × 8 × 1000 = 40000 in the wage column.
  QCOMPARE(cell(w, 1, 6), QStringLiteral("5"));
  QCOMPARE(cell(w, 1, 9), QStringLiteral("40000"));

  // The end before the start.
  for (int i = 0; i < 5; ++i) w.stepSpinner(2, 1, -1);
  // The month alone settles the order: whatever day the end now shows, a date in May lies before 1
  // June.
  w.stepSpinner(1, 1, -1);  // May
  w.stepSpinner(1, 0, 1);   // the start stays June (the month spinner's top)
  QTest::mouseClick(w.findChild<QPushButton*>("Command9"), Qt::LeftButton);
  QCOMPARE(office.lastMessage(), QStringLiteral("計算期間の順序が逆になっています。"));
  QCOMPARE(cell(w, 1, 6), QStringLiteral("5"));  // the table stays

  // A start before the period: 1 May.
  w.stepSpinner(1, 0, -1);
  // With the end back in June the order is right again, so the start before 21 May is the one
  // thing left to refuse.
  w.stepSpinner(1, 1, 1);
  QTest::mouseClick(w.findChild<QPushButton*>("Command9"), Qt::LeftButton);
  QCOMPARE(office.lastMessage(), QStringLiteral("計算期間が範囲外です"));
  // One message for each refused click; the accepted range added none.
  QCOMPARE(office.dialogs.log.size(), std::size_t(2));

  // A month move resets the range to the whole period.
  w.findChild<QAction*>("tugi")->trigger();
  w.findChild<QAction*>("mae")->trigger();
  // Going one month on and back lands on the same period, so 10 instead of the earlier 5 shows
  // that the shortened range was dropped.
  QCOMPARE(cell(w, 1, 6), QStringLiteral("10"));
  QCOMPARE(w.spinners().day[0].value, 21);
}

void TstPayrollList::printsAndExportsTheTableShown() {
  PayrollOffice office;
  office.shared.currentDept = 1;  // closing day 20: 21 May to 20 June 2007
  pay::PayrollListWindow w(office.shared, office.dialogs, &office.banks, &tables());
  w.show();
  ui::RecordingPrinter recording;
  w.setPrinter(&recording);

  menuAction(w, "mnuPriAll")->trigger();
  QCOMPARE(recording.pageCount(), 1);
  QCOMPARE(recording.log.front(), QStringLiteral("begin Portrait \"給料明細\""));
  QVERIFY(recording.pages[0].contains(
      QStringLiteral("text 200,100 \"社員コード;    青木 さんの給料明細：  2007 年  5 月～ 6 月分   時給 ¥1,000\" ＭＳ ゴシック 9pt")));
  QVERIFY(recording.pages[0].contains(QStringLiteral("text 300,250 \"10日\" ＭＳ ゴシック 9pt")));

  menuAction(w, "mnuPri")->trigger();
  QCOMPARE(recording.log.count(QStringLiteral("begin Landscape \"給料一覧表\"")), 1);
  // The first page now belongs to the list, although the slips went to the same recorder before
  // it.
  QVERIFY(recording.pages[0].contains(
      QStringLiteral("text 200,50 \"駅前店  ：  2007 年  5 月～ 6 月の給料一覧 1/ 1\" default 12pt")));
  QVERIFY(recording.pages[0].contains(QStringLiteral("text 30,130 \"青木\" default 8pt")));
  QVERIFY(office.dialogs.log.empty());

  // The CSV: asked for in the save dialog, written, and said so.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("給料一覧.csv"));
  // The answer has to be queued before the action runs, since the save dialog takes it during the
  // trigger.
  office.dialogs.choose(path);
  menuAction(w, "mnucsv")->trigger();
  QCOMPARE(office.lastMessage(), QStringLiteral("ﾌｧｲﾙ処理に成功しました"));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // Text that cannot be decoded becomes an empty string and fails the checks below.
  const QString text = cp932::decode(f.readAll()).value_or(QString());
  QVERIFY(text.startsWith(QStringLiteral("駅前店  ：  2007 年  5 月～ 6 月の給料一覧\r\n名前,給料タイプ,給料額,")));
  QVERIFY(text.contains(QStringLiteral("\r\n青木, 時給 ,1000,,")));
  QVERIFY(text.endsWith(QStringLiteral(",\r\n\r\n")));

  // The same two prints on paper (a PDF): the painter draws every page.
  for (const auto& [name, print] :
       {std::pair{QStringLiteral("slips"), &pay::PayrollListWindow::printPayslips},
        std::pair{QStringLiteral("salarylist"), &pay::PayrollListWindow::printSalaryList}}) {
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    // The window receives a bare pointer while paper keeps ownership, so each pass must set its
    // new printer before it prints.
    auto paper = ui::QtPrinter::toPdf(pdf);
    w.setPrinter(paper.get());
    (w.*print)();
    // The size is read while the printer object still exists, so the print itself must have
    // finished the file.
    QVERIFY2(QFileInfo(pdf).size() > 1000, qPrintable(name));
    const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
    if (!shots.isEmpty()) {
      QDir().mkpath(shots);
      // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
      QFile::remove(shots + QLatin1Char('/') + name + QStringLiteral(".pdf"));
      QFile::copy(pdf, shots + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }
  }
  // The last PDF printer was destroyed with its loop pass, so the window must let go of the
  // pointer.
  w.setPrinter(nullptr);
  QCOMPARE(office.dialogs.log.size(), std::size_t(2));  // the save dialog and its success message
}

void TstPayrollList::workSummaryAndTimeRecordsForTheAccountant() {
  PayrollOffice office;
  office.shared.currentDept = 0;  // 本店, June 2007: 青木 worked 9:00 to 17:00 on the 1st to the 10th
  pay::PayrollListWindow w(office.shared, office.dialogs, &office.banks, &tables());
  w.show();
  ui::RecordingPrinter recording;
  w.setPrinter(&recording);

  menuAction(w, "zest")->trigger();
  QCOMPARE(recording.log.front(), QStringLiteral("begin Landscape \"勤務集計表\""));
  QCOMPARE(recording.pageCount(), 1);
  QVERIFY(recording.pages[0].contains(QStringLiteral(
      "text 200,50 \"本店  ：  2007 年  6 月度　勤務集計表　対象期間 2007/ 6/ 1～ 2007/ 6/ 30    1/ 1\" default 12pt")));
  QVERIFY(recording.pages[0].contains(QStringLiteral("text 145,153 \"青木\" default 8pt")));

  // One page per employee with every stamped day.
  menuAction(w, "tcp")->trigger();
  QCOMPARE(recording.log.count(QStringLiteral("begin Portrait \"タイムレコード一覧\"")), 1);
  // Still one page after two jobs: the recorder counts the pages of the latest job, while its log
  // can be searched for the job's opening line.
  QCOMPARE(recording.pageCount(), 1);
  QVERIFY(recording.pages[0].contains(QStringLiteral("text 70,730 \" 6月 10日\" default 9pt")));
  QVERIFY(recording.pages[0].contains(QStringLiteral("text 170,830 \" 10日\" default 9pt")));
  QVERIFY(office.dialogs.log.empty());

  // The two CSV files.
  QTemporaryDir dir;
  // Queues the path, runs the export and returns the decoded file. A file that cannot be opened or
  // decoded gives an empty string, which fails the caller's startsWith.
  const auto exported = [&](const QString& name, const QString& action) {
    const QString path = dir.filePath(name);
    office.dialogs.choose(path);
    menuAction(w, action)->trigger();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? cp932::decode(f.readAll()).value_or(QString()) : QString();
  };
  const QString records = exported(QStringLiteral("タイムカード一覧.csv"), QStringLiteral("csvti"));
  QCOMPARE(office.lastMessage(), QStringLiteral("ﾌｧｲﾙ処理に成功しました"));
  QVERIFY(records.startsWith(QStringLiteral(" 2007 年  6 月度　タイムレコード一覧　対象期間 2007/ 6/ 1～ 2007/ 6/ 30\r\n"
                                            "店舗(部署)名: ,本店,氏名: , 青木, 時給 ,1000\r\n")));
  // The times that the office leaves unstamped are written as 0:00, not as empty fields.
  QVERIFY(records.contains(QStringLiteral("\r\n 6月 1日 (金), 9:00, 17:00, 0:00, 0:00,")));
  QVERIFY(records.endsWith(QStringLiteral(",日数, 10日\r\n\r\n\r\n")));
  const QString summary = exported(QStringLiteral("勤務集計.csv"), QStringLiteral("zestcsv"));
  QCOMPARE(office.lastMessage(), QStringLiteral("ﾌｧｲﾙ処理に成功しました"));
  QVERIFY(summary.startsWith(QStringLiteral("本店  ：  2007 年  6 月の給料一覧\r\nコード,氏名,給料タイプ,")));
  QVERIFY(summary.contains(QStringLiteral("\r\n,青木, 時給 ,1000,,")));
  QVERIFY(summary.contains(QStringLiteral("\r\n合計,,1名,,,")));

  // On paper (a PDF): the painter draws both.
  for (const auto& [name, print] :
       {std::pair{QStringLiteral("worksummary"), &pay::PayrollListWindow::printWorkSummary},
        std::pair{QStringLiteral("timerecords"), &pay::PayrollListWindow::printTimeRecords}}) {
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    auto paper = ui::QtPrinter::toPdf(pdf);
    w.setPrinter(paper.get());
    (w.*print)();
    QVERIFY2(QFileInfo(pdf).size() > 1000, qPrintable(name));
    const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
    if (!shots.isEmpty()) {
      QDir().mkpath(shots);
      QFile::remove(shots + QLatin1Char('/') + name + QStringLiteral(".pdf"));
      QFile::copy(pdf, shots + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }
  }
  w.setPrinter(nullptr);
  // The recorded prints and the PDFs add nothing to the log.
  QCOMPARE(office.dialogs.log.size(), std::size_t(4));  // two save dialogs and their messages
}

// Supplies main with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstPayrollList)
#include "tst_payrolllist.moc"
