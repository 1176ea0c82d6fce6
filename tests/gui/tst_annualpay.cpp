// 年間給料 and 個人年間給料 as a user works them: each opens on today's year of
// the current department; 前の年 / 次の年 and the department choice rebuild
// the year; the one-employee list follows the employee choice, shows
// 確定給料 or 計算 per month, and clears itself for a department without
// employees; both print and export the year shown.
#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/confirmedpay.h"
#include "files/employees.h"
#include "pay/gui/annualemployeewindow.h"
#include "pay/gui/annualpaywindow.h"
#include "rulewindows_support.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace kotori;
using rulewindows_test::Office;

namespace {

const pay::WithholdingTables& tables() {
  static const pay::WithholdingTables t(QStringLiteral(KOTORI_FIXTURES "/withholding"),
                                        QStringLiteral(KOTORI_FIXTURES "/tax.csv"));
  return t;
}

// 本店: 青木 (hourly) stamped 9:00 to 17:00 on the 1st to the 10th of each
// month of 2007 and of 2006, with May 2007 confirmed; 馬場 (monthly). 空き店:
// no employees. Today is 15 June 2007.
struct AnnualOffice : Office {
  AnnualOffice() : Office({QStringLiteral("本店"), QStringLiteral("空き店")}) {
    const QString dept = QStringLiteral("本店");
    files::EmployeeTable roster;
    files::EmployeeRecord a;
    a.id = 1;
    a.name = QStringLiteral("青木");
    a.wages.push_back(files::WageEntry{2000, 1, 1, 1000});
    roster.employees.push_back(a);
    files::EmployeeRecord b;
    b.id = 2;
    b.name = QStringLiteral("馬場");
    b.params[files::PayType] = 1;
    b.text(files::MonthlyWage) = QStringLiteral("200000");
    b.taxColumnKou = 1;  // 甲: the tax by the method of its years, no tax.csv row needed
    roster.employees.push_back(b);
    files::writeEmployees(shared.folder, dept, roster);
    for (int year : {2006, 2007}) {
      for (int month = 1; month <= 12; ++month) {
        files::AttendanceMonth m;
        m.rows.resize(1);
        m.rows[0].employeeId = 1;
        for (int d = 1; d <= 10; ++d) {
          m.rows[0].day(d).clockInHour = 9;
          m.rows[0].day(d).clockOutHour = 17;
        }
        files::writeAttendanceMonth(files::attendancePath(shared.folder, dept, year, month), m);
      }
    }
    files::ConfirmedPayMonth may;
    files::ConfirmedPayRecord r;
    r.employeeId = 1;
    r.daysWorked = 3;
    r.totalWage = 24000;
    r.grossPay = 24000;
    r.taxableAmount = 24000;
    r.netPay = 24000;
    may.records.push_back(r);
    files::writeConfirmedPays(files::confirmedPayPath(shared.folder, dept, 2007, 5), may);
    files::writeEmployees(shared.folder, QStringLiteral("空き店"), files::EmployeeTable{});
  }
};

QAction* menuAction(QWidget& w, const char* name) { return w.findChild<QAction*>(QString::fromLatin1(name)); }

}  // namespace

class TstAnnualPay : public QObject {
  Q_OBJECT

 private slots:
  void allEmployeesYearAndMoves();
  void oneEmployeeMonthsAndAnEmptyDepartment();
};

// The print on paper (a PDF), kept in KOTORI_SHOTS when that is set.
template <class Window>
void printOnPaper(Window& w, const QString& name) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
  auto paper = ui::QtPrinter::toPdf(pdf);
  w.setPrinter(paper.get());
  menuAction(w, "mnupri")->trigger();
  paper.reset();
  w.setPrinter(nullptr);
  QVERIFY(QFileInfo(pdf).size() > 1000);
  const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    QFile::remove(shots + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    QFile::copy(pdf, shots + QLatin1Char('/') + name + QStringLiteral(".pdf"));
  }
}

void TstAnnualPay::allEmployeesYearAndMoves() {
  AnnualOffice office;
  office.shared.currentDept = 0;
  pay::AnnualPayWindow w(office.shared, office.dialogs, &tables());
  w.show();
  QCOMPARE(w.windowTitle(), QStringLiteral("本店  ：  2007 年の年間給料等合計額"));
  const ui::GridModel& g = w.gridModel();
  QCOMPARE(g.rowCount(), 4);  // headings, 青木, 馬場, 合計
  QCOMPARE(g.text(0, 1), QStringLiteral("確定データ数"));
  QCOMPARE(g.text(1, 0), QStringLiteral("青木()"));
  QCOMPARE(g.text(1, 1), QStringLiteral("1"));
  // January to June: 5 computed months of 10 days and May's 3 confirmed days.
  QCOMPARE(g.text(1, 4), QStringLiteral("53"));
  QCOMPARE(g.text(1, 5), QStringLiteral(" 400:00"));  // 50 computed days of 8 hours
  QCOMPARE(g.text(2, 7), QStringLiteral("1200000"));  // 馬場: six months begun
  QCOMPARE(g.text(3, 0), QStringLiteral("合計"));
  QCOMPARE(g.text(3, 7), QString::number(400000 + 24000 + 1200000));
  QCOMPARE(office.shared.workYear, 2007);
  QCOMPARE(office.shared.workMonth, 12);
  rulewindows_test::saveShot(&w, QStringLiteral("frmItiran2"));

  menuAction(w, "mae")->trigger();
  QCOMPARE(w.windowTitle(), QStringLiteral("本店  ：  2006 年の年間給料等合計額"));
  QCOMPARE(g.text(1, 4), QStringLiteral("120"));
  QCOMPARE(g.text(1, 1), QStringLiteral("0"));
  menuAction(w, "tugi")->trigger();
  QCOMPARE(g.text(1, 4), QStringLiteral("53"));

  ui::RecordingPrinter printer;
  w.setPrinter(&printer);
  menuAction(w, "mnupri")->trigger();
  QCOMPARE(printer.pageCount(), 1);
  QVERIFY(printer.pages.front().join('\n').contains(QStringLiteral("本店  ：  2007 年の年間給料等合計額 1/ 1")));
  printOnPaper(w, QStringLiteral("annuallist"));

  w.findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
  QCOMPARE(office.shared.currentDept, 1);
  QCOMPARE(g.rowCount(), 2);  // headings and 合計
  QCOMPARE(w.windowTitle(), QStringLiteral("空き店  ：  2007 年の年間給料等合計額"));
  // The reminder before each print, the recorded one and the one on paper.
  QCOMPARE(office.dialogs.messageTexts().join("|"),
           QStringLiteral("印刷の向きを横に指定してください    |印刷の向きを横に指定してください    "));
}

void TstAnnualPay::oneEmployeeMonthsAndAnEmptyDepartment() {
  AnnualOffice office;
  office.shared.currentDept = 0;
  pay::AnnualEmployeeWindow w(office.shared, office.dialogs, &tables());
  w.show();
  QCOMPARE(w.employeeCount(), 2);
  const ui::GridModel& g = w.gridModel();
  QCOMPARE(g.rowCount(), 14);
  QCOMPARE(g.text(0, 0), QStringLiteral("労働月"));
  QCOMPARE(g.text(1, 0), QStringLiteral(" 2007年 1月"));
  QCOMPARE(g.text(1, 1), QStringLiteral("計算"));
  QCOMPARE(g.text(1, 4), QStringLiteral("10"));
  QCOMPARE(g.text(5, 1), QStringLiteral("確定給料"));
  QCOMPARE(g.text(5, 4), QStringLiteral("3"));
  QCOMPARE(g.text(7, 1), QString());  // July has not begun
  QCOMPARE(g.text(13, 0), QStringLiteral("合計"));
  QCOMPARE(g.text(13, 4), QStringLiteral("53"));

  w.chooseEmployee(1);
  QCOMPARE(g.text(1, 7), QStringLiteral("200000"));
  QCOMPARE(g.text(13, 7), QStringLiteral("1200000"));

  ui::RecordingPrinter printer;
  w.setPrinter(&printer);
  menuAction(w, "mnupri")->trigger();
  QCOMPARE(printer.pageCount(), 1);
  QVERIFY(printer.pages.front().join('\n').contains(QStringLiteral("本店  ：  2007 年の年間給料等合計額  馬場 1/ 1")));
  printOnPaper(w, QStringLiteral("annualemployee"));

  menuAction(w, "mae")->trigger();
  QCOMPARE(g.text(1, 0), QStringLiteral(" 2006年 1月"));
  QCOMPARE(g.text(13, 7), QStringLiteral("2400000"));

  // A department without employees clears what the print and CSV read.
  w.chooseDepartment(1);
  QCOMPARE(w.employeeCount(), 0);
  QCOMPARE(g.text(13, 7), QString());
  QVERIFY(w.table().employeeName.isEmpty());
  QCOMPARE(w.table().deptName, QStringLiteral("空き店"));
  // The caption follows the department and the year shown.
  QCOMPARE(w.windowTitle(), QStringLiteral("空き店  ：  2006 年の年間給料等"));
  menuAction(w, "mae")->trigger();
  QCOMPARE(w.windowTitle(), QStringLiteral("空き店  ：  2005 年の年間給料等"));
}

QTEST_MAIN(TstAnnualPay)
#include "tst_annualpay.moc"
