// The annual pay list: the twelve months of a year, confirmed against
// computed months, the year's texts and totals, its print and its CSV.
#include <gtest/gtest.h>

#include "test_support.h"
#include "payroll_support.h"

#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/confirmedpay.h"
#include "files/cp932.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "files/timecardsettings.h"
#include "pay/annualpay.h"
#include "pay/annualprints.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "ui/exportflow.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"
#include "print_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <set>

using namespace kotori;
using namespace kotori::pay;

namespace {

// The tables are read once, at the first call, and shared by all tests here. The withholding
// folder is looked up beside the data tool's executable, so that must be in place before these
// tests run.
const WithholdingTables& tables() {
  static const WithholdingTables t(
      QFileInfo(QStringLiteral(KOTORI_DATA_TOOL)).absolutePath() + QStringLiteral("/share/kotori/withholding"),
      QStringLiteral(KOTORI_FIXTURES "/tax.csv"));
  return t;
}

// Leaves the minutes at their defaults, so day(9, 17) is a plain eight hours, 28,800 seconds in
// the year's sums.
files::AttendanceDay day(int inH, int outH) {
  files::AttendanceDay d;
  d.clockInHour = static_cast<std::int16_t>(inH);
  d.clockOutHour = static_cast<std::int16_t>(outH);
  return d;
}

// A data folder with departments; each is written by hand in a test.
struct Shop {
  QTemporaryDir dir;
  files::DataFolder folder{dir.path()};
  files::DeptList depts;

  // Returns a reference into the roster so that a test can set further fields. Finish with it
  // before the next call, since push_back may move the records. The wage of 1000 starts in 2000,
  // before any month tested, and form 10 matches the form that addDept writes, which gives names
  // their (正).
  files::EmployeeRecord& employee(files::EmployeeTable& roster, std::int32_t id, const char* name, int payType) {
    files::EmployeeRecord e;
    e.id = id;
    e.name = QString::fromUtf8(name);
    e.params[files::PayType] = payType;
    e.choices[files::EmploymentFormId] = 10;
    e.wages.push_back(files::WageEntry{2000, 1, 1, 1000});
    roster.employees.push_back(e);
    return roster.employees.back();
  }

  // A department with closing day `closing`, pay next month when asked.
  void addDept(const QString& name, int closing, bool payNextMonth, const files::EmployeeTable& roster,
               bool withPayDay = true) {
    QDir().mkpath(folder.deptFolder(name));
    files::DeptRecord rec;
    rec.name = name;
    rec.id = static_cast<std::int32_t>(depts.records.size()) + 1;
    depts.records.push_back(rec);
    files::buildSharedLists(depts);
    // The whole list is written again with each department, so the file holds all departments
    // added so far.
    EXPECT_TRUE(files::writeDeptList(folder, depts).ok);
    files::ClosingDays c;
    c.workClosingDay = static_cast<std::int16_t>(closing);
    EXPECT_TRUE(files::writeClosingDays(folder, name, c).ok);
    const files::TimeBandSettings bands = payroll_support::shopBands();
    EXPECT_TRUE(files::writeTimeBands(folder, name, bands).ok);
    // Without the pay day file the department counts as paying in the same month; payNextMonth has
    // no effect then.
    if (withPayDay) {
      files::PayDaySetting payDay;
      payDay.payDayOfMonth = 25;
      payDay.payMonthOffset = payNextMonth ? 1 : 0;
      EXPECT_TRUE(files::writePayDay(folder, name, payDay).ok);
    }
    EXPECT_TRUE(files::writeTimecardSettings(folder, files::TimecardSettings{}).ok);
    files::EmploymentFormList forms;
    forms.forms = {{10, "正社員", "正"}};
    EXPECT_TRUE(files::writeEmploymentForms(folder, name, forms).ok);
    EXPECT_TRUE(files::writeEmployees(folder, name, roster).ok);
  }

  // Adds a 9 to 17 stamp for each given day and keeps what the month's file already has, so
  // several employees can be stamped by separate calls. The month is the calendar month of the
  // file, not the pay period.
  void stamps(const QString& dept, int year, int month, std::int32_t id, const std::vector<int>& days) {
    const QString path = files::attendancePath(folder, dept, year, month);
    files::AttendanceMonth m;
    if (QFileInfo::exists(path)) files::readAttendanceMonth(path, m);
    files::AttendanceRow* row = nullptr;
    for (auto& r : m.rows)
      if (r.employeeId == id) row = &r;
    if (!row) {
      m.rows.emplace_back().employeeId = static_cast<std::int16_t>(id);
      // The pointer is taken after the row has been added, since growing the list may move the
      // rows.
      row = &m.rows.back();
    }
    for (int d : days) row->day(d) = day(9, 17);
    ASSERT_TRUE(files::writeAttendanceMonth(path, m).ok);
  }

  // Appends to the month's records and never replaces one, so confirm an employee once per month.
  // The read's result goes unchecked because the first record of a month is confirmed before its
  // file exists; m is then empty.
  void confirm(const QString& dept, int year, int month, const files::ConfirmedPayRecord& r) {
    const QString path = files::confirmedPayPath(folder, dept, year, month);
    files::ConfirmedPayMonth m;
    files::readConfirmedPays(path, m);
    m.records.push_back(r);
    ASSERT_TRUE(files::writeConfirmedPays(path, m).ok);
  }

  // Reads the department from disk at each call, so whatever a test has written before it counts.
  // The default date in 2030 puts all of 2006 and 2007 in the past, so no month counts as still to
  // come.
  AnnualYear year(int index, int year, QDate today = QDate(2030, 1, 1)) {
    const PayrollDepartment d = readPayrollDepartment(folder, depts, index);
    return buildAnnualYear(folder, d, year, today, tables());
  }
};

files::ConfirmedPayRecord confirmed(std::int32_t id, std::int32_t net) {
  files::ConfirmedPayRecord r;
  r.employeeId = id;
  r.daysWorked = 20;
  // Work times are stored as fractions of a day: 160 / 24 days comes back as 160 x 3600 seconds in
  // the annual items.
  r.workTimes[0] = 160.0f / 24.0f;
  r.totalWage = net;
  r.allowanceAmounts[1] = 1000;
  r.allowanceTotal = 1500;  // 500 of it transport
  r.grossPay = net + 1500;
  // The gross pay less the 500 of transport: net + 1500 - 500. netPay is set directly, so a test
  // can tell by the amount which record was used.
  r.taxableAmount = net + 1000;
  r.netPay = net;
  return r;
}

}  // namespace

// ---- months and periods

TEST(AnnualMonths, TheYearOrTheYearFromDecemberWhenPayIsNextMonth) {
  const auto same = annualMonths(2007, false);
  const auto next = annualMonths(2007, true);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(same[std::size_t(i)].year, 2007);
    EXPECT_EQ(same[std::size_t(i)].month, i + 1);
  }
  // Pay in the next month means that January's pay is for December's work, so the year starts one
  // month earlier and ends with November.
  EXPECT_EQ(next[0].year, 2006);
  EXPECT_EQ(next[0].month, 12);
  EXPECT_EQ(next[1].year, 2007);
  EXPECT_EQ(next[1].month, 1);
  EXPECT_EQ(next[11].month, 11);
}

// The twelve periods of a year cover every day once, for the month end and
// closing days 20 and 30 (29 and 30 March belong to March's period), and
// stamps on those days are paid.
TEST(AnnualMonths, ThePeriodsOfAYearLoseNoDayAndCountNoneTwice) {
  // 31 stands for the month end. 29 and 30 are days that February 2007 doesn't have, so its period
  // must close early without losing or repeating a day.
  for (int closing : {31, 20, 30, 29}) {
    for (bool next : {false, true}) {
      // Names the failing case by one number: 301 is closing day 30 with pay in the next month,
      // 300 the same day without.
      SCOPED_TRACE(closing * 10 + next);
      std::set<QDate> seen;
      // Invalid until the first period has been read, so the first one has nothing to be compared
      // with. From then on a period must begin on the day after the last one ended.
      QDate expectedFirst;
      for (const masters::YearMonth& ym : annualMonths(2007, next)) {
        const masters::PayPeriod p = masters::payPeriod(ym.year, ym.month, closing);
        ASSERT_TRUE(p.isValid());
        if (expectedFirst.isValid()) { EXPECT_EQ(p.first, expectedFirst); }
        // insert gives false for a date already in the set, which catches a day that two periods
        // share.
        for (QDate d = p.first; d <= p.last; d = d.addDays(1)) EXPECT_TRUE(seen.insert(d).second) << d.toString().toStdString();
        expectedFirst = p.last.addDays(1);
      }
    }
  }

  Shop shop;
  files::EmployeeTable roster;
  shop.employee(roster, 1, "青木", 0);
  shop.addDept(QStringLiteral("本店"), 30, false, roster);
  // 29 and 30 March 2007 after a February of 28 days; 31 March and 1 April.
  shop.stamps(QStringLiteral("本店"), 2007, 3, 1, {29, 30, 31});
  shop.stamps(QStringLiteral("本店"), 2007, 4, 1, {1});
  const AnnualYear y = shop.year(0, 2007);
  ASSERT_EQ(y.employees.size(), 1u);
  // Index 2 is March, and item 3 is the days worked. The 31st lies after the closing day, so it
  // moves on to April and joins the stamp of 1 April.
  EXPECT_EQ(y.employees[0].months[2].items[3], 2);  // March: 29 and 30
  EXPECT_EQ(y.employees[0].months[3].items[3], 2);  // April: 31 March and 1 April
  EXPECT_EQ(y.employees[0].sums[3], 4);
  // Item 4 is the working time in seconds: four days of eight hours, 115,200.
  EXPECT_EQ(y.employees[0].sums[4], 4 * 8 * 3600);
}

// With pay in the next month the year reads December of the year before to
// November; a department without kyday.dat, read after it, is January to
// December again.
TEST(AnnualYearBuild, PayNextMonthReadsDecemberToNovemberAndEachDepartmentItsOwn) {
  Shop shop;
  files::EmployeeTable roster;
  shop.employee(roster, 1, "青木", 0);
  shop.addDept(QStringLiteral("本店"), 31, true, roster);
  shop.addDept(QStringLiteral("支店"), 31, false, roster, false);
  for (const QString& d : {QStringLiteral("本店"), QStringLiteral("支店")}) {
    // The two Decembers carry amounts that can't be mistaken: a sum of 1000 means that December
    // 2006 was read, 100000 that December 2007 was.
    shop.confirm(d, 2006, 12, confirmed(1, 1000));
    shop.confirm(d, 2007, 12, confirmed(1, 100000));
  }
  const AnnualYear next = shop.year(0, 2007);
  EXPECT_TRUE(next.payNextMonth);
  EXPECT_EQ(next.months[0].year, 2006);
  EXPECT_EQ(next.employees[0].months[0].kind, AnnualMonthKind::Confirmed);
  // Item 0 counts the confirmed months, and item 25 is the net pay.
  EXPECT_EQ(next.employees[0].sums[0], 1);
  EXPECT_EQ(next.employees[0].sums[25], 1000);
  const AnnualYear same = shop.year(1, 2007);
  EXPECT_FALSE(same.payNextMonth);
  // Without the pay day file December 2007 is the twelfth month, although the department read
  // before it pays in the next month.
  EXPECT_EQ(same.employees[0].months[11].kind, AnnualMonthKind::Confirmed);
  EXPECT_EQ(same.employees[0].sums[25], 100000);
}

// A confirmed month gives the record's figures even where stamps exist; a
// computed month is the payroll list's month of that employee; a month to
// come and the months before the hire date add nothing; a retired employee
// adds only what he has.
TEST(AnnualYearBuild, ConfirmedAgainstComputedMonthsAsThePayrollListShowsThem) {
  Shop shop;
  files::EmployeeTable roster;
  files::EmployeeRecord& a = shop.employee(roster, 1, "青木", 0);
  a.allowances[0] = "300";
  a.insuranceAmounts[0] = 5000;
  a.taxColumnKou = 1;
  files::EmployeeRecord& b = shop.employee(roster, 2, "馬場", 1);
  b.text(files::MonthlyWage) = "250000";
  b.allowances[0] = "10000";
  b.dateYears[files::HireDate] = 2007;
  b.dateMonths[files::HireDate] = 4;
  b.dateDays[files::HireDate] = 1;
  files::EmployeeRecord& c = shop.employee(roster, 3, "千葉", 0);
  c.retired = 1;
  const QString dept = QStringLiteral("本店");
  shop.addDept(dept, 20, false, roster);
  shop.stamps(dept, 2007, 2, 1, {25, 26});
  // With closing day 20 March's period runs from 21 February to 20 March, so it takes stamps from
  // two attendance files.
  shop.stamps(dept, 2007, 3, 1, {1, 2, 5});
  shop.stamps(dept, 2007, 5, 1, {10, 11});
  shop.stamps(dept, 2007, 5, 3, {10});
  files::ConfirmedPayRecord r = confirmed(1, 123456);
  // Employee 1 has stamps on 10 and 11 May as well. The record must win over them, and for this
  // employee alone: 千葉's stamp of 10 May is still computed.
  shop.confirm(dept, 2007, 5, r);

  // Today is 15 June 2007: June's period (21 May to 20 June) has begun, July's not.
  const AnnualYear y = shop.year(0, 2007, QDate(2007, 6, 15));
  ASSERT_EQ(y.employees.size(), 3u);
  const AnnualEmployee& ea = y.employees[0];
  EXPECT_EQ(ea.months[4].kind, AnnualMonthKind::Confirmed);
  EXPECT_EQ(ea.months[4].items[25], 123456);
  EXPECT_EQ(ea.months[4].items[7], 500);  // the record's own transport
  EXPECT_EQ(ea.months[4].items[4], 160 * 3600);
  EXPECT_EQ(ea.sums[0], 1);
  // A begun month is computed even without stamps, as January here, and even if its period hasn't
  // ended, as June.
  for (int m : {0, 1, 2, 3, 5}) EXPECT_EQ(ea.months[std::size_t(m)].kind, AnnualMonthKind::Computed) << m;
  for (int m = 6; m < 12; ++m) EXPECT_EQ(ea.months[std::size_t(m)].kind, AnnualMonthKind::None) << m;

  // Each computed month is the payroll list's row of the month.
  const PayrollDepartment d = readPayrollDepartment(shop.folder, shop.depts, 0);
  for (int m : {3, 4, 6}) {
    SCOPED_TRACE(m);
    const PayrollMonth month = loadPayrollMonth(shop.folder, d, 2007, m);
    const PayrollTable t = buildPayrollTable(payrollInputs(d, month, tables()));
    const PayrollRow* row = nullptr;
    // The table can also hold rows that aren't employees, so the kind is checked along with the
    // id.
    for (const PayrollRow& pr : t.rows)
      if (pr.kind == PayrollRowKind::Employee && pr.employeeId == 1) row = &pr;
    ASSERT_NE(row, nullptr);
    // The months are numbered from 1 here and indexed from 0. Annual item k stands in cell k + 3
    // of the payroll grid, as the pairs below show.
    const AnnualItems& items = ea.months[std::size_t(m - 1)].items;
    EXPECT_EQ(QString::number(items[3]), payrollGridCells(*row)[6]);    // 出勤日数
    EXPECT_EQ(QString::number(items[6]), payrollGridCells(*row)[9]);    // 基本給
    EXPECT_EQ(QString::number(items[12]), payrollGridCells(*row)[15]);  // 支給額合計
    EXPECT_EQ(QString::number(items[17]), payrollGridCells(*row)[20]);  // 保健等合計
    EXPECT_EQ(QString::number(items[18]), payrollGridCells(*row)[21]);  // 課税対象額
    EXPECT_EQ(QString::number(items[25]), payrollGridCells(*row)[28]);  // 差引支給額
  }
  EXPECT_EQ(ea.months[2].items[3], 5);  // 25, 26 Feb and 1, 2, 5 Mar
  // For the hourly 青木 the allowance of 300 counts per day worked, so five days give 1500. The
  // monthly 馬場 gets his 10000 once a month.
  EXPECT_EQ(ea.months[2].items[7], 5 * 300);

  // 馬場, monthly, hired on 1 April: April's period (21 Mar to 20 Apr) is
  // the first; June's too, then nothing.
  const AnnualEmployee& eb = y.employees[1];
  for (int m = 0; m < 12; ++m) {
    // Indexes 3 to 5 are April to June. The hire date falls inside April's period, which began on
    // 21 March, and that month already counts as a paid one.
    const bool paid = m >= 3 && m <= 5;
    EXPECT_EQ(eb.months[std::size_t(m)].kind, paid ? AnnualMonthKind::Computed : AnnualMonthKind::None) << m;
  }
  // The full wage for each of the three months, 750,000; the days of April's period before the
  // hire date take nothing off.
  EXPECT_EQ(eb.sums[6], 3 * 250000);
  EXPECT_EQ(eb.sums[7], 3 * 10000);

  // 千葉, retired: only May's row.
  const AnnualEmployee& ec = y.employees[2];
  // The stamp of 10 May lies in the period from 21 April to 20 May. For a retired employee a month
  // counts only if there is something in it.
  EXPECT_EQ(ec.months[4].kind, AnnualMonthKind::Computed);
  EXPECT_EQ(ec.sums[3], 1);
  EXPECT_EQ(ec.months[0].kind, AnnualMonthKind::None);
  // In the employee's own list a begun month without a row is 計算 with 0
  // in every figure; the months to come stay empty.
  const AnnualEmployeeTable own = annualEmployeeTable(y, 2);
  const auto& noRow = own.rows[0];
  EXPECT_EQ(noRow[1], "計算");
  EXPECT_EQ(noRow[2], "0");
  EXPECT_EQ(noRow[3], "乙");
  // Columns 5 and 6 hold times, so their zero reads 0:00 with a space in front; the others show a
  // plain 0.
  for (int c = 4; c < kAnnualColumns; ++c) EXPECT_EQ(noRow[std::size_t(c)], c == 5 || c == 6 ? " 0:00" : "0") << c;
  EXPECT_EQ(own.rows[4][4], "1");
  for (int m = 6; m < 12; ++m) EXPECT_EQ(own.rows[std::size_t(m)][1], "") << m;
  EXPECT_EQ(own.rows[12][4], "1") << "the total of the one month worked";

  // The department's total is the sum over all three employees, the retired one included.
  for (int k = 0; k < kAnnualItems; ++k)
    EXPECT_EQ(y.totals[std::size_t(k)], ea.sums[std::size_t(k)] + eb.sums[std::size_t(k)] + ec.sums[std::size_t(k)]);
}

// ---- texts and totals

TEST(AnnualTexts, TimesAndNumbersInPlainDigits) {
  struct Case {
    std::int64_t seconds;
    const char* text;
    const char* csv;
  } cases[] = {{162 * 3600, " 162:00", " 162: 0"},   {7 * 3600 + 45 * 60, " 7:45", " 7: 45"},
               {90 * 3600 + 5 * 60, " 90:05", " 90: 5"}, {0, " 0:00", " 0: 0"},
               {-(3 * 3600 + 5 * 60), "-3:05", "-3:-5"}, {40000LL * 3600, " 40000:00", " 40000: 0"}};
  for (const Case& c : cases) {
    // A time that isn't negative starts with a space where the minus would stand, and the hours
    // run on past 24 without grouping.
    EXPECT_EQ(annualTimeText(c.seconds), QString::fromUtf8(c.text)) << c.text;
    // The CSV form is made from the finished text. The minutes lose their leading zero and get a
    // space, so 90:05 becomes 90: 5; in a negative time both parts carry the minus, so -3:05
    // becomes -3:-5.
    EXPECT_EQ(annualCsvTimeText(annualTimeText(c.seconds)), QString::fromUtf8(c.csv)) << c.text;
  }
  // A text without a colon passes through unchanged.
  EXPECT_EQ(annualCsvTimeText(QStringLiteral("12300")), "12300");
  EXPECT_EQ(annualNumberText(12300000), "12300000");
  EXPECT_EQ(annualNumberText(-5), "-5");
  EXPECT_EQ(annualCaption(QStringLiteral("本店"), 2007), "本店  ：  2007 年の年間給料等合計額");
}

// A department whose year passes 16,777,216 yen: exact digits; a negative
// total is shown, a zero one left empty; an empty department has the 合計
// row only.
TEST(AnnualTable, LargeAndNegativeTotalsAndAnEmptyDepartment) {
  Shop shop;
  files::EmployeeTable roster;
  shop.employee(roster, 1, "青木", 0).dependants = 2;
  files::EmployeeRecord& b = shop.employee(roster, 2, "馬場", 0);
  // 馬場 has no stamps and no record, so each of his twelve months is computed as 0 less 3000, which
  // makes -36000 for the year.
  b.deductions[0] = "3000";
  b.taxColumnKou = 1;
  const QString dept = QStringLiteral("本店");
  shop.addDept(dept, 31, false, roster);
  shop.addDept(QStringLiteral("空"), 31, false, files::EmployeeTable{});
  // The sum passes 2 to the 24th, above which a float can't hold every whole number, so the digits
  // show that the totals are kept in a wider type.
  for (int m = 1; m <= 12; ++m) shop.confirm(dept, 2007, m, confirmed(1, 1398107));  // 16,777,284 a year
  const AnnualTable t = annualTable(shop.year(0, 2007));
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.headings[9], "手当て1");
  EXPECT_EQ(t.headings[26], "差引支給額");
  EXPECT_EQ(t.rows[0][0], "青木(正)");
  EXPECT_EQ(t.rows[0][1], "12");
  EXPECT_EQ(t.rows[0][2], "2");
  EXPECT_EQ(t.rows[0][3], "乙");
  // Employee 1 keeps the default tax column and shows 乙; taxColumnKou gives 甲 for the other one.
  EXPECT_EQ(t.rows[0][26], "16777284");
  // Twelve confirmed months of 160 hours.
  EXPECT_EQ(t.rows[0][5], " 1920:00");
  EXPECT_EQ(t.rows[1][3], "甲");
  EXPECT_EQ(t.rows[1][26], "-36000");  // no work, a deduction every month
  EXPECT_EQ(t.rows[1][20], "0");
  const auto& total = t.rows[2];
  EXPECT_EQ(total[0], "合計");
  EXPECT_EQ(total[1], "");
  // 16,777,284 less 馬場's 36,000.
  EXPECT_EQ(total[26], "16741284");
  EXPECT_EQ(total[25], "36000");
  EXPECT_EQ(total[20], "");  // no tax: left empty
  // Gross pay is net + 1500 in each record, and 馬場 adds none.
  EXPECT_EQ(total[13], QString::number(12LL * (1398107 + 1500)));

  const AnnualTable empty = annualTable(shop.year(1, 2007));
  ASSERT_EQ(empty.rows.size(), 1u);
  for (int c = 1; c < kAnnualColumns; ++c) EXPECT_TRUE(empty.rows[0][std::size_t(c)].isEmpty());
}

// ---- print and CSV

namespace {

// A table made without any files. Names and net pay are filled, all other cells stay empty, and
// row 0 to employees - 1 are followed by the total. With no employee the total's figure stays
// empty too.
AnnualTable tableOf(int employees) {
  AnnualTable t;
  t.deptName = QStringLiteral("本店");
  t.year = 2007;
  for (int k = 0; k < files::kPayItemCount; ++k) t.payItemNames[std::size_t(k)] = QStringLiteral("項目%1").arg(k);
  t.headings = annualHeadings(t.payItemNames);
  for (int e = 0; e < employees; ++e) {
    auto& row = t.rows.emplace_back();
    row[0] = QStringLiteral("社員%1(正)").arg(e + 1);
    row[26] = QStringLiteral("1000");
  }
  auto& total = t.rows.emplace_back();
  total[0] = annualTexts::kTotal;
  if (employees > 0) total[26] = QString::number(1000 * employees);
  return t;
}

// The recorder's line for a text in the list's 8 point font. Coordinates go through the same
// number format as the log, because the tests compare whole lines.
QString textLine(double x, double y, const QString& text) {
  return QStringLiteral("text %1,%2 \"%3\" %4")
      .arg(ui::formatNumber(x), ui::formatNumber(y), text, ui::describeFont(ui::Font{QString(), 8}));
}
// A figure of the list is right-aligned by its measure on the page of 1330 units.
double listWidth(const QString& text) { return print_support::recordedWidth(text, ui::Font{QString(), 8}, 1330); }

}  // namespace

TEST(AnnualListPrint, TwentySevenEmployeesOnOnePageTwentyEightOnTwo) {
  struct Case {
    int rows;
    int pages;
    double lastRowY;
    // Rows start at y 130 and are 30 apart, so row 27 stands at 130 + 26 x 30 = 910 and the total
    // fits below it at 940. Row 28 opens the second page at 130 again. The -1 for an empty list is
    // never used, as the checks on rows are skipped.
    double totalY;
  } cases[] = {{27, 1, 910, 940}, {28, 2, 130, 160}, {0, 1, -1, 130}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const AnnualTable t = tableOf(c.rows);
    ui::ScriptedDialogs dialogs;
    ui::RecordingPrinter printer;
    ASSERT_TRUE(printAnnualList(dialogs, printer, t));
    // The user is asked to set the paper to landscape by one message; the print job itself is
    // started as landscape too.
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"印刷の向きを横に指定してください    "});
    EXPECT_EQ(printer.log.front(), "begin Landscape \"年間給料\"");
    ASSERT_EQ(printer.pageCount(), c.pages);
    const QStringList& first = printer.pages.front();
    EXPECT_TRUE(first.contains("units 1330x1000"));
    EXPECT_TRUE(first.contains(QStringLiteral("text 200,50 \"本店  ：  2007 年の年間給料等合計額 1/ %1\" %2")
                                   .arg(c.pages)
                                   .arg(ui::describeFont(ui::Font{QString(), 12}))));
    EXPECT_TRUE(first.contains(textLine(1175, 100, "差引支給額")));
    const QStringList& last = printer.pages.back();
    if (c.pages == 2) {
      EXPECT_TRUE(first.contains(textLine(30, 910, "社員27(正)")));
      // A page that is continued closes its frame 25 below its last row, at 910 + 25, and carries
      // no total.
      EXPECT_TRUE(first.contains("line 25,935-1280,935 4px"));
      EXPECT_FALSE(first.contains(textLine(40, 940, "合計")));
      EXPECT_TRUE(last.contains(QStringLiteral("text 200,50 \"本店  ：  2007 年の年間給料等合計額 2/ 2\" %1")
                                    .arg(ui::describeFont(ui::Font{QString(), 12}))));
    }
    if (c.rows > 0) {
      EXPECT_TRUE(last.contains(textLine(30, c.lastRowY, QStringLiteral("社員%1(正)").arg(c.rows))));
      // Right-aligned means that the text starts at the right edge, 1265, less its measured width,
      // so the x changes with the number of digits.
      EXPECT_TRUE(last.contains(textLine(1265 - listWidth("1000"), c.lastRowY, "1000")));
      const QString total = QString::number(1000 * c.rows);
      EXPECT_TRUE(last.contains(textLine(1265 - listWidth(total), c.totalY, total)));
    }
    EXPECT_TRUE(last.contains(textLine(40, c.totalY, "合計")));
    // On the last page the frame and the column lines end 25 below the total, so their length
    // follows the number of rows.
    const QString bottom = ui::formatNumber(c.totalY + 25);
    EXPECT_TRUE(last.contains(QStringLiteral("line 25,%1-1280,%1 4px").arg(bottom)));
    EXPECT_TRUE(last.contains(QStringLiteral("line 1170,95-1170,%1 1px").arg(bottom)));
    EXPECT_EQ(printer.log.back(), "end");
  }
}

TEST(AnnualListCsv, BytesWithANegativeTotalAndACommaInAPayItemName) {
  AnnualTable t = tableOf(1);
  t.payItemNames[0] = QStringLiteral("住宅,手当");
  // The headings are derived from the pay item names and must be built again after a name has
  // changed.
  t.headings = annualHeadings(t.payItemNames);
  // The grid names the column 保険等合計; the file keeps the heading it always had.
  EXPECT_EQ(t.headings[18], "保険等合計");
  t.rows[0][2] = QStringLiteral("1");
  t.rows[0][3] = QStringLiteral("甲");
  t.rows[0][5] = QStringLiteral(" 7:45");
  // Set by hand in both rows, since tableOf has put 1000 in each.
  t.rows[0][26] = QStringLiteral("-2000");
  t.rows[1][26] = QStringLiteral("-2000");
  // The text leaves out column 1, so 名前 is followed by 扶養家族. The comma inside the pay item's name
  // is dropped, which keeps the heading at one field per column, and data rows end with a comma
  // that the heading row doesn't have.
  const QString text = annualListCsv(t);
  const QString expected = QStringLiteral(
      "本店  ：  2007 年の年間給料等合計額\r\n"
      "名前,扶養家族,申告,出勤日数,労働時間,外出時間,基本給,交通費,住宅手当,項目1,項目2,手当て合計,支給額合計,"
      "項目7,項目8,項目9,項目10,保健等合計,課税対象額,所得税,項目3,項目4,項目5,項目6,控除額合計,差引支給額\r\n"
      "社員1(正),1,甲,, 7: 45,,,,,,,,,,,,,,,,,,,,,-2000,\r\n"
      "合計,,,,,,,,,,,,,,,,,,,,,,,,,-2000,\r\n");
  EXPECT_EQ(text, expected);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("年間.csv"));
  ui::ScriptedDialogs dialogs;
  dialogs.choose(path);
  ASSERT_TRUE(ui::exportCsv(dialogs, dir.path(), text));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The export without options also adds one more CR LF behind the text's own last line end.
  EXPECT_EQ(f.readAll(), cp932::encode(expected + "\r\n"));
}
