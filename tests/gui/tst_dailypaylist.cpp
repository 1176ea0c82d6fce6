// 給料一覧(当日) as a user works it: in the evening it asks whether the date
// has changed and shows today (as the clock says, not the day the program
// started) with the staff still at work counted up to now; 前の日 / 次の日
// move across months; the print and the CSV give the list shown.
#include "files/attendance.h"
#include "files/cp932.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "pay/gui/dailypaylistwindow.h"
#include "pay/dailypaylist.h"
#include "pay/stampexceptions.h"
#include "rulewindows_support.h"
#include "files/clock.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QtTest>

using namespace kotori;
using rulewindows_test::Office;

namespace {

void stamp(files::AttendanceDay& d, int inH, int inM, int outH, int outM) {
  d.clockInHour = std::int16_t(inH);
  d.clockInMinute = std::int16_t(inM);
  d.clockOutHour = std::int16_t(outH);
  d.clockOutMinute = std::int16_t(outM);
}

// 本店 with the preset bands, the forms 正社員 and アルバイト, and three
// employees: 青木 (アルバイト) works 9:00 to 17:00 every day of June 2007 and
// on the 20th is still at work; 井上 (正社員) works on the 30th from 22:00 and
// has not clocked out; 上田 (アルバイト) works on 1 July 10:00 to 15:00.
struct DailyOffice : Office {
  DailyOffice() : Office({QStringLiteral("本店"), QStringLiteral("駅前店")}) {
    const QString dept = QStringLiteral("本店");
    files::TimeBandSettings bands;
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) {
      bands.bandStartHours[b] = starts[b];
      bands.bandNames[b] = files::defaultBandName(int(b));
    }
    bands.overtimeThreshold = 1.0;
    files::writeTimeBands(shared.folder, dept, bands);
    files::EmploymentFormList forms;
    forms.forms = {{10, QStringLiteral("正社員"), QStringLiteral("正")}, {11, QStringLiteral("アルバイト"), QStringLiteral("ア")}};
    files::writeEmploymentForms(shared.folder, dept, forms);
    files::EmployeeTable roster;
    const std::pair<const char*, int> people[] = {{"青木", 11}, {"井上", 10}, {"上田", 11}};
    for (int i = 0; i < 3; ++i) {
      files::EmployeeRecord e;
      e.id = 2 + 2 * i;
      e.name = QString::fromUtf8(people[i].first);
      e.text(files::EmployeeNumber) = QString::number(101 + i);
      e.choices[files::EmploymentFormId] = people[i].second;
      e.wages.push_back(files::WageEntry{2007, 1, 1, 1000});
      roster.employees.push_back(e);
    }
    files::writeEmployees(shared.folder, dept, roster);

    files::AttendanceMonth june;
    june.rows.resize(2);
    june.rows[0].employeeId = 2;
    for (int d = 1; d <= 30; ++d) stamp(june.rows[0].day(d), 9, 0, 17, 0);
    stamp(june.rows[0].day(20), 9, 0, 0, 0);
    june.rows[1].employeeId = 4;
    stamp(june.rows[1].day(30), 22, 0, 0, 0);
    files::writeAttendanceMonth(files::attendancePath(shared.folder, dept, 2007, 6), june);
    files::AttendanceMonth july;
    july.rows.resize(1);
    july.rows[0].employeeId = 6;
    stamp(july.rows[0].day(1), 10, 0, 15, 0);
    files::writeAttendanceMonth(files::attendancePath(shared.folder, dept, 2007, 7), july);
  }
};

QString cell(const pay::DailyPayListWindow& w, int row, int col) { return w.gridModel().text(row, col); }

}  // namespace

class TstDailyPayList : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheClocksTodayWithOpenShifts();
  void yesAfterMidnightAndTheDayMoves();
  void printsAndExportsTheListShown();
  void showsTheMarkOfAMissingStampWhole();
};

void TstDailyPayList::opensOnTheClocksTodayWithOpenShifts() {
  DailyOffice office;  // the program started on 15 June
  office.shared.currentDept = 0;
  files::SetClock clock(QDateTime(QDate(2007, 6, 20), QTime(19, 30)));
  office.dialogs.answer(ui::Dialogs::Answer::No);
  pay::DailyPayListWindow w(office.shared, office.dialogs, clock);
  w.show();
  QCOMPARE(office.dialogs.log.size(), std::size_t(1));
  const auto& q = office.dialogs.log.front();
  QCOMPARE(q.text, QStringLiteral("日付は変わっていますか？"));
  QCOMPARE(q.title, QStringLiteral("日付確認"));
  QVERIFY(q.buttons == ui::Dialogs::Buttons::YesNo);
  QVERIFY(q.icon == ui::Dialogs::Icon::Question);
  QCOMPARE(q.defaultButton, 1);  // No: Enter keeps today

  QCOMPARE(w.shownDay(), QDate(2007, 6, 20));
  QCOMPARE(w.windowTitle(), QStringLiteral("本店  ：  2007 年  6 月 20 日"));
  QCOMPARE(office.shared.workMonth, 6);
  // 正社員計, 青木, アルバイト計, 合計.
  QCOMPARE(w.gridModel().rowCount(), 5);
  QCOMPARE(cell(w, 1, 0), QStringLiteral("正社員計"));
  QCOMPARE(cell(w, 1, 1), QStringLiteral(" 0名"));
  QCOMPARE(cell(w, 2, 0), QStringLiteral("青木"));
  QCOMPARE(cell(w, 2, 1), QStringLiteral("アルバイト"));
  QCOMPARE(cell(w, 2, 2), QStringLiteral("勤務中"));
  QCOMPARE(cell(w, 2, 3), QStringLiteral(" 10:30"));  // 9:00 up to now
  QCOMPARE(cell(w, 2, 5), QStringLiteral("10500"));
  QCOMPARE(cell(w, 3, 0), QStringLiteral("アルバイト計"));
  QCOMPARE(cell(w, 4, 0), QStringLiteral("合計"));
  QCOMPARE(cell(w, 4, 1), QStringLiteral(" 1名"));
  QVERIFY(w.findChild<QLabel*>("Label2"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmItiran7"));

  w.findChild<QAction*>("mae")->trigger();
  QCOMPARE(w.shownDay(), QDate(2007, 6, 19));
  QCOMPARE(cell(w, 2, 2), QString());
  QCOMPARE(cell(w, 2, 3), QStringLiteral(" 8:00"));
  QCOMPARE(w.monthLoads(), 1);  // the same month: no file read again

  // Another department: nothing there, a group row for nobody.
  w.findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
  QCOMPARE(office.shared.currentDept, 1);
  QCOMPARE(w.windowTitle(), QStringLiteral("駅前店  ：  2007 年  6 月 19 日"));
  QCOMPARE(w.gridModel().rowCount(), 2);
  QCOMPARE(cell(w, 1, 1), QStringLiteral(" 0名"));
  QCOMPARE(office.dialogs.log.size(), std::size_t(1));
}

void TstDailyPayList::yesAfterMidnightAndTheDayMoves() {
  DailyOffice office;
  office.shared.currentDept = 0;
  files::SetClock clock(QDateTime(QDate(2007, 7, 1), QTime(1, 0)));
  office.dialogs.answer(ui::Dialogs::Answer::Yes);
  pay::DailyPayListWindow w(office.shared, office.dialogs, clock);
  QCOMPARE(w.shownDay(), QDate(2007, 6, 30));
  QCOMPARE(office.shared.workMonth, 6);
  // 井上 clocked in at 22:00 and is still at work at 1:00: three hours, not two.
  QCOMPARE(cell(w, 1, 0), QStringLiteral("井上"));
  QCOMPARE(cell(w, 1, 2), QStringLiteral("勤務中"));
  QCOMPARE(cell(w, 1, 3), QStringLiteral(" 3:00"));
  QCOMPARE(cell(w, 1, 10), QStringLiteral(" 3:00"));  // 深夜
  QCOMPARE(cell(w, 3, 0), QStringLiteral("青木"));

  w.findChild<QAction*>("tugi")->trigger();
  QCOMPARE(w.shownDay(), QDate(2007, 7, 1));
  QCOMPARE(office.shared.workMonth, 7);
  QCOMPARE(w.monthLoads(), 2);
  QCOMPARE(cell(w, 1, 0), QStringLiteral("正社員計"));  // 井上's shift stays on the 30th
  QCOMPARE(cell(w, 2, 0), QStringLiteral("上田"));
  QCOMPARE(cell(w, 2, 3), QStringLiteral(" 5:00"));
  w.findChild<QAction*>("mae")->trigger();
  QCOMPARE(w.shownDay(), QDate(2007, 6, 30));
  QCOMPARE(w.monthLoads(), 3);
  QCOMPARE(cell(w, 1, 0), QStringLiteral("井上"));
}

void TstDailyPayList::printsAndExportsTheListShown() {
  DailyOffice office;
  office.shared.currentDept = 0;
  files::SetClock clock(QDateTime(QDate(2007, 6, 15), QTime(21, 0)));
  pay::DailyPayListWindow w(office.shared, office.dialogs, clock);  // Enter at the question: No
  ui::RecordingPrinter recording;
  w.setPrinter(&recording);
  w.findChild<QAction*>("zest")->trigger();
  QCOMPARE(recording.log.front(), QStringLiteral("begin Landscape \"給料一覧(当日)\""));
  QCOMPARE(recording.pageCount(), 1);
  QVERIFY(recording.pages[0].contains(
      QStringLiteral("text 200,50 \"本店  ：  2007 年  6 月 15 日    1/ 1\" default 12pt")));
  QVERIFY(recording.pages[0].contains(QStringLiteral("text 145,160 \"青木\" default 8pt")));
  QCOMPARE(office.dialogs.log.size(), std::size_t(1));  // only the opening question

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("当日.csv"));
  office.dialogs.choose(path);
  w.findChild<QAction*>("zestcsv")->trigger();
  QCOMPARE(office.dialogs.log.back().text, QStringLiteral("ﾌｧｲﾙ処理に成功しました"));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QString text = cp932::decode(f.readAll()).value_or(QString());
  QCOMPARE(text, QStringLiteral("本店  ：  2007 年  6 月 15日の労働一覧\r\n"
                                "コード,氏名,従業形態,労働時間,外出時間,支給金額,早朝1,早朝2,普通,夜間,深夜,残業対象\r\n"
                                "正社員計,, 0名,,,,,,,,,\r\n"
                                "101,青木,アルバイト, 8: 00, 0: 00,8000, 0: 00, 0: 00, 8: 00, 0: 00, 0: 00, 0: 00\r\n"
                                "アルバイト計,, 1名, 8: 00,,8000,,, 8: 00,,,\r\n"
                                "合計,,1名, 8: 00,,8000,,, 8: 00,,,\r\n\r\n"));

  // On paper (a PDF).
  const QString pdf = dir.filePath(QStringLiteral("dailylist.pdf"));
  auto paper = ui::QtPrinter::toPdf(pdf);
  w.setPrinter(paper.get());
  w.printList();
  QVERIFY(QFileInfo(pdf).size() > 1000);
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    QFile::remove(shots + QStringLiteral("/dailylist.pdf"));
    QFile::copy(pdf, shots + QStringLiteral("/dailylist.pdf"));
  }
  w.setPrinter(nullptr);
}

// A day without its back-in and clock-out: データ種別 shows the whole mark
// "打刻漏れ(再入・退出)" (its column as wide as the mark), and so does the
// print, at its own size, with the line that says what "※" means.
void TstDailyPayList::showsTheMarkOfAMissingStampWhole() {
  DailyOffice office;
  office.shared.currentDept = 0;
  const QString path = files::attendancePath(office.shared.folder, QStringLiteral("本店"), 2007, 6);
  files::AttendanceMonth june;
  QVERIFY(files::readAttendanceMonth(path, june).ok());
  files::AttendanceDay& day = june.rows[1].day(12);  // 井上
  stamp(day, 9, 0, 0, 0);
  day.goOutHour = 12;
  QVERIFY(files::writeAttendanceMonth(path, june).ok);
  files::SetClock clock(QDateTime(QDate(2007, 6, 13), QTime(10, 0)));
  pay::DailyPayListWindow w(office.shared, office.dialogs, clock);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  w.findChild<QAction*>("mae")->trigger();
  QCOMPARE(w.shownDay(), QDate(2007, 6, 12));
  const QString mark = QStringLiteral("打刻漏れ(再入・退出)");
  QCOMPARE(cell(w, 1, 0), QStringLiteral("井上"));
  QCOMPARE(cell(w, 1, pay::kDailyKindColumn), mark);
  const auto* view = w.findChild<ui::qt::GridWidget*>("Grid1");
  QVERIFY(view);
  QVERIFY2(w.gridModel().columnWidthTwips(pay::kDailyKindColumn) >= view->textWidthTwips(mark),
           qPrintable(QStringLiteral("%1 twips for %2").arg(w.gridModel().columnWidthTwips(pay::kDailyKindColumn)).arg(view->textWidthTwips(mark))));
  rulewindows_test::saveShot(&w, QStringLiteral("frmItiran7-marked"));

  ui::RecordingPrinter recording;
  w.setPrinter(&recording);
  w.printList();
  QCOMPARE(recording.pageCount(), 1);
  const QStringList& page = recording.pages[0];
  QVERIFY2(page.contains(QStringLiteral("text 1275,130 \"※") + mark + QStringLiteral("\" default 8pt #700000")),
           qPrintable(page.join('\n')));
  QVERIFY2(!page.filter(pay::exceptionTexts::kFootNote).isEmpty(), qPrintable(page.join('\n')));
  w.setPrinter(nullptr);
}

QTEST_MAIN(TstDailyPayList)
#include "tst_dailypaylist.moc"
