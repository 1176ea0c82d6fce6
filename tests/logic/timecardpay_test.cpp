// The pay of one employee's timecard as the window, the payroll list and
// `kotori-data timecard` compute it: the department's files read once, the
// period's stamps, the employee's amounts, the pay day's tax table.
#include <gtest/gtest.h>

#include "datatool_support.h"
#include "test_support.h"
#include "timecard_support.h"

#include "files/closingdays.h"
#include "files/employees.h"
#include "files/timebands.h"
#include "files/timecardsettings.h"
#include "pay/paydept.h"
#include "pay/timecardpay.h"
#include "pay/withholding.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori;
using namespace timecard_support;

namespace {

using datatool_support::tool;
using datatool_support::ToolRun;

QJsonObject rowOf(const QJsonArray& rows, int id) {
  for (const QJsonValue& v : rows)
    if (v.toObject().value("EmployeeId").toInt() == id) return v.toObject();
  return {};
}

std::vector<qint64> numbers(const QJsonValue& v) {
  std::vector<qint64> n;
  for (const QJsonValue& x : v.toArray()) n.push_back(x.toInteger());
  return n;
}

}  // namespace

// 本店 June 2007: employee 1 worked 9:00–18:00 on the 4th and 9:05–12:00,
// 13:00–18:30 on the 5th, and clocked in at 22:00 on the 29th without a
// clock-out (counted until midnight, in the 22 o'clock band).
TEST(TimecardCommand, CalendarMonthPaysAsTheWindowShows) {
  PayRoot root;
  root.listDepartments();
  const ToolRun r = tool({"timecard", root.folder.dataRoot(), kMainShop, "2007", "6"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
  // Rows 1 and 2 of the month file and employee 3 added for the period; the
  // row of ID 9 has no employee and is named, not paid.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(r.err.contains("9"));

  const QJsonObject a = rowOf(rows, 1);
  EXPECT_EQ(a.value("Name").toString(), QStringLiteral("山田 花子"));
  EXPECT_EQ(a.value("DaysWorked").toInt(), 3);
  EXPECT_EQ(numbers(a.value("BandMinutes")), (std::vector<qint64>{0, 0, 1015, 30, 120, 0, 0}));
  EXPECT_EQ(numbers(a.value("OutingMinutes")), (std::vector<qint64>{0, 0, 60, 0, 0, 0, 0}));
  EXPECT_EQ(numbers(a.value("BandPay")), (std::vector<qint64>{0, 0, 16916, 500, 2000, 0, 0}));
  EXPECT_EQ(a.value("OvertimeMinutes").toInt(), 0);
  EXPECT_EQ(a.value("PayTotal").toInteger(), 9000 + 8416 + 2000);  // per day: 540, 505, 120 minutes at 1000 yen
  EXPECT_EQ(a.value("TransportAmount").toInteger(), 1500);  // 500 a day × 3 days
  EXPECT_EQ(a.value("AllowanceTotal").toInteger(), 2500);   // with "1,000"
  EXPECT_EQ(a.value("InsuranceTotal").toInteger(), 300);
  EXPECT_EQ(a.value("DeductionTotal").toInteger(), 200);
  EXPECT_EQ(a.value("GrossPay").toInteger(), 21916);
  EXPECT_EQ(a.value("TaxableAmount").toInteger(), 21916 - 300 - 1500);
  EXPECT_EQ(a.value("IncomeTax").toInteger(), 603);  // 乙 before 2020: 3 % of 20116, dropped to the yen
  EXPECT_EQ(a.value("NetPay").toInteger(), 21916 - 300 - 603 - 200);

  const QJsonObject m = rowOf(rows, 3);  // monthly wage, no stamps
  EXPECT_EQ(m.value("DaysWorked").toInt(), 0);
  EXPECT_EQ(m.value("PayTotal").toInteger(), 200000);
  EXPECT_EQ(m.value("TransportAmount").toInteger(), 800);  // per month for a monthly wage
  EXPECT_EQ(m.value("GrossPay").toInteger(), 200800);
  EXPECT_EQ(m.value("TaxableAmount").toInteger(), 200000);
  EXPECT_EQ(m.value("IncomeTax").toInteger(), pay::kouTaxBefore2020(200000, 0));
  EXPECT_EQ(m.value("NetPay").toInteger(), 200800 - pay::kouTaxBefore2020(200000, 0));

  EXPECT_EQ(rowOf(rows, 2).value("GrossPay").toInteger(), 5 * 850);  // retired, but worked 10:00–15:00 on the 1st
}

// 支店, closing day 20: the June period runs 21 May to 20 June over two files
// (8:30–17:15 on 25 May, a clock-in at 21:00 on 31 May, 9:00–12:00 and
// 13:00–18:00 on 5 June); 18 May and 25 June lie outside.
TEST(TimecardCommand, TwoMonthPeriodAndTheSameFigureInProcess) {
  PayRoot root;
  root.listDepartments();
  const ToolRun r = tool({"timecard", root.folder.base(), kBranch, "2007", "6"});  // the base folder works too
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonObject a = rowOf(QJsonDocument::fromJson(r.out.toUtf8()).array(), 1);
  EXPECT_EQ(a.value("DaysWorked").toInt(), 3);
  EXPECT_EQ(numbers(a.value("BandMinutes")), (std::vector<qint64>{0, 30, 495 + 480, 60, 120, 0, 0}));
  EXPECT_EQ(a.value("PayTotal").toInteger(), 8750 + 3000 + 8000);

  // The window's path gives the very same figures.
  const pay::PayDepartment dept = pay::loadPayDepartment(root.folder, kBranch);
  ASSERT_TRUE(dept.ok()) << dept.problemText().toStdString();
  EXPECT_EQ(dept.workClosingDay, 20);
  const pay::TimecardPeriod period = pay::loadPeriod(root.folder, kBranch, 2007, 6, dept.workClosingDay, dept.roster);
  const int row = period.rowOf(1);
  ASSERT_GE(row, 0);
  const pay::TimecardPay p =
      pay::computeTimecardPay(dept, period, row, dept.roster.employees[0], pay::WithholdingTables::installed(), 2007, 6);
  EXPECT_EQ(p.payDate, QDate(2007, 6, 25));
  EXPECT_EQ(p.net.grossPay, a.value("GrossPay").toInteger());
  EXPECT_EQ(p.net.netPay.value_or(-1), a.value("NetPay").toInteger());
}

// The stamp rounding of tcdt.dat counts: under "15分未満切り捨て" 9:05 counts
// from 9:15 and 18:30 until 18:30.
TEST(TimecardCommand, RoundingOfTheTimecardSettings) {
  PayRoot root;
  root.listDepartments();
  files::TimecardSettings s;
  s.timeRounding = 1;
  ASSERT_TRUE(files::writeTimecardSettings(root.folder, s).ok);
  const ToolRun r = tool({"timecard", root.folder.dataRoot(), kMainShop, "2007", "6"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonObject a = rowOf(QJsonDocument::fromJson(r.out.toUtf8()).array(), 1);
  EXPECT_EQ(numbers(a.value("BandMinutes"))[2], 540 + 165 + 300);
}

TEST(TimecardCommand, UnknownDepartmentOrDamagedFileIsAnError) {
  PayRoot root;
  root.listDepartments();
  ToolRun r = tool({"timecard", root.folder.dataRoot(), QStringLiteral("倉庫"), "2007", "6"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(QStringLiteral("倉庫"))) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty());

  EXPECT_EQ(tool({"timecard", root.folder.dataRoot(), kMainShop, "2007", "13"}).exitCode, 2);
  EXPECT_EQ(tool({"timecard", root.base.filePath("nowhere"), kMainShop, "2007", "6"}).exitCode, 2);

  put(root.file(kMainShop, "jikan.dat"), "x\r\n");
  r = tool({"timecard", root.folder.dataRoot(), kMainShop, "2007", "6"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("jikan.dat")) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty());

  PayRoot other;  // a damaged attendance month is named too
  other.listDepartments();
  put(other.file(kMainShop, "sif20076.dat"), "1\r\nx\r\n");
  r = tool({"timecard", other.folder.dataRoot(), kMainShop, "2007", "6"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("sif20076.dat")) << r.err.toStdString();
}

// Each file the pay reads is named when it exists but cannot be read; one
// that is missing gives its defaults.
TEST(PayDepartmentLoad, DamagedFilesAreNamedMissingOnesDefault) {
  const char* files[] = {"meibo.dat", "jikan.dat", "simebi.dat", "kyday.dat"};
  for (const char* name : files) {
    PayRoot root;
    put(root.file(kMainShop, name), "x\r\n");
    const pay::PayDepartment d = pay::loadPayDepartment(root.folder, kMainShop);
    EXPECT_TRUE(d.isValid());
    ASSERT_EQ(d.damagedFiles.size(), 1) << name;
    EXPECT_TRUE(d.damagedFiles[0].endsWith(QLatin1String(name)));
    EXPECT_TRUE(d.problemText().contains(QLatin1String(name)));
  }
  PayRoot root;
  put(root.folder.rootFile("tcdt.dat"), "x\r\n");
  EXPECT_TRUE(pay::loadPayDepartment(root.folder, kMainShop).damagedFiles.value(0).endsWith("tcdt.dat"));

  PayRoot bare;  // no jikan.dat, kyday.dat, tcdt.dat, kinmu.dat, jpt.dat
  QFile::remove(bare.file(kMainShop, "jikan.dat"));
  QFile::remove(bare.file(kMainShop, "kyday.dat"));
  const pay::PayDepartment d = pay::loadPayDepartment(bare.folder, kMainShop);
  EXPECT_TRUE(d.ok());
  EXPECT_EQ(d.payDay.payDayOfMonth, 31);
  EXPECT_EQ(d.timeRounding(), 0);
  EXPECT_EQ(d.roster.count(), 3);

  EXPECT_FALSE(pay::loadPayDepartment(bare.folder, QStringLiteral("../x")).isValid());
}

// Amounts the pay fields hold, in whole yen.
TEST(TimecardPayAmounts, YenOfTheFields) {
  const std::pair<const char*, qint64> cases[] = {
      {"1,500", 1500}, {"1500円", 1500}, {"", 0}, {"abc", 0}, {"1000.5", 1000}, {"-200", -200}};
  for (const auto& [text, yen] : cases) EXPECT_EQ(pay::yenOfText(QString::fromUtf8(text)), yen) << text;
  EXPECT_EQ(pay::yenOfSingle(300.f), 300);
  EXPECT_EQ(pay::yenOfSingle(1000.1f), 1000);
}
