// kotori-data schedule on a department's data folder: the counts, the hourly
// head counts and the pay estimate the schedule shows on opening the month.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "files/timecardsettings.h"
#include "files/workkinds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori;

namespace {

struct ToolRun {
  // Stays -1 until a run has filled it in, a value that none of the expected codes match.
  int exitCode = -1;
  // Output that ends with a newline leaves an empty last element, which the expected sizes and
  // lists below count.
  QStringList lines;
  QString err;
};

// Runs the built command-line tool as a separate process, waits up to 60 seconds and then collects
// its exit code and both outputs, decoded as UTF-8.
ToolRun tool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')),
          QString::fromUtf8(p.readAllStandardError())};
}

// Sets the kind and the first and last hour of a day's plan; minutes and break times keep their
// defaults.
void plan(files::AttendanceDay& d, std::int32_t kind, int from, int to) {
  d.kindId = kind;
  d.planStartHour = static_cast<std::int16_t>(from);
  d.planFinalEndHour = static_cast<std::int16_t>(to);
}

// 本店, month end; June 2007: 青木 (hourly, 1,000 yen) 早番 on the 4th and
// 遅番 on the 5th, 馬場 (monthly 250,000) 早番 on the 4th.
struct Fixture {
  // Must stay above folder: members are initialised in the order of declaration, and folder takes
  // its path from dir.
  QTemporaryDir dir;
  files::DataFolder folder{dir.path()};
  const QString dept = QStringLiteral("本店");
  QString root() const { return folder.dataRoot(); }

  // Writes a complete data folder for one department. It uses EXPECT because gtest's ASSERT macros
  // return from the function, which a constructor does not allow.
  Fixture() {
    QDir().mkpath(folder.deptFolder(dept));
    files::DeptList depts;
    files::DeptRecord rec;
    rec.name = dept;
    rec.id = 1;
    depts.records.push_back(rec);
    files::buildSharedLists(depts);
    EXPECT_TRUE(files::writeDeptList(folder, depts).ok);
    files::ClosingDays closing;
    closing.workClosingDay = 31;
    EXPECT_TRUE(files::writeClosingDays(folder, dept, closing).ok);
    files::TimeBandSettings bands;
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) bands.bandStartHours[b] = starts[b];
    EXPECT_TRUE(files::writeTimeBands(folder, dept, bands).ok);
    EXPECT_TRUE(files::writeTimecardSettings(folder, files::TimecardSettings{}).ok);
    files::EmploymentFormList forms;
    // The third value is the short form shown after an employee's name, as in 青木(正).
    forms.forms = {{10, "正社員", "正"}, {20, "パート", "パ"}};
    EXPECT_TRUE(files::writeEmploymentForms(folder, dept, forms).ok);
    files::WorkKindList kinds;
    files::WorkKind early{11, QStringLiteral("早番"), QStringLiteral("早"), {}};
    // 9 to 17 makes 8 hours and the late shift's 13 to 22 makes 9, so 青木 has 17 hours in the
    // month.
    early.times[files::kClockInHour] = 9;
    early.times[files::kClockOutHour] = 17;
    files::WorkKind late{12, QStringLiteral("遅番"), QStringLiteral("遅"), {}};
    late.times[files::kClockInHour] = 13;
    late.times[files::kClockOutHour] = 22;
    // The order here is the order of the columns in the counts: 早, then 遅.
    kinds.kinds = {early, late};
    EXPECT_TRUE(files::writeWorkKinds(folder, dept, kinds).ok);

    files::EmployeeTable roster;
    files::EmployeeRecord a;
    a.id = 1;
    a.name = QStringLiteral("青木");
    a.choices[files::EmploymentFormId] = 10;
    // The hourly rate of the estimate: 17 hours × 1000 = 17000.
    a.wages.push_back({2007, 1, 1, 1000});
    files::EmployeeRecord b;
    b.id = 2;
    b.name = QStringLiteral("馬場");
    b.choices[files::EmploymentFormId] = 20;
    // Marks 馬場 as paid by the month: the pay stays 250000, and the hourly figure is worked out
    // from it, 250000 / 8 hours = 31250.
    b.params[files::PayType] = 1;
    b.text(files::MonthlyWage) = QStringLiteral("250000");
    // Appears in the 交通費 column of the estimate.
    b.allowances[0] = QStringLiteral("2000");
    roster.employees = {a, b};
    EXPECT_TRUE(files::writeEmployees(folder, dept, roster).ok);

    files::AttendanceMonth june;
    june.rows.resize(2);
    // Rows are tied to the roster by this ID.
    june.rows[0].employeeId = 1;
    plan(june.rows[0].day(4), 11, 9, 17);
    plan(june.rows[0].day(5), 12, 13, 22);
    june.rows[1].employeeId = 2;
    plan(june.rows[1].day(4), 11, 9, 17);
    EXPECT_TRUE(files::writeAttendanceMonth(files::attendancePath(folder, dept, 2007, 6), june).ok);
  }
};

}  // namespace

// Runs the tool once for each view of the same folder, then with an unknown view, and last with a
// damaged file. The damage must come last because it overwrites the month that the other runs
// read.
TEST(ScheduleDataTool, CountsHoursAndEstimate) {
  Fixture f;
  const ToolRun estimate = tool({"schedule", f.root(), f.dept, "2007", "6", "estimate"});
  ASSERT_EQ(estimate.exitCode, 0) << estimate.err.toStdString();
  const QStringList expected = {
      QStringLiteral("\t労働時間\t外出時間\t差引時間\t出勤日数\t時給(算出)\t基本給\t交通費\t他手当て"),
      QStringLiteral("青木(正)\t17\t0\t17\t2\t1000\t17000\t0\t0"),
      QStringLiteral("馬場(パ)\t8\t0\t8\t1\t31250\t250000\t2000\t0"),
      QStringLiteral("合計\t25\t0\t25\t3\t\t267000\t2000\t0"),
      QString(),
  };
  EXPECT_EQ(estimate.lines, expected);

  const ToolRun counts = tool({"schedule", f.root(), f.dept, "2007", "6", "counts"});
  ASSERT_EQ(counts.exitCode, 0);
  // A heading, two employees, June's 30 days and the empty element after the last newline.
  ASSERT_EQ(counts.lines.size(), 1 + 2 + 30 + 1);
  EXPECT_EQ(counts.lines[0], QStringLiteral("\t早\t遅\t計"));
  EXPECT_EQ(counts.lines[1], QStringLiteral("青木(正)\t1\t1\t2"));
  EXPECT_EQ(counts.lines[2], QStringLiteral("馬場(パ)\t1\t0\t1"));
  EXPECT_EQ(counts.lines[3], QStringLiteral("2007-06-01\t0\t0\t0"));
  EXPECT_EQ(counts.lines[6], QStringLiteral("2007-06-04\t2\t0\t2"));
  EXPECT_EQ(counts.lines[7], QStringLiteral("2007-06-05\t0\t1\t1"));

  const ToolRun hours = tool({"schedule", f.root(), f.dept, "2007", "6", "hours"});
  ASSERT_EQ(hours.exitCode, 0);
  ASSERT_EQ(hours.lines.size(), 1 + 24 + 1);
  // Builds the expected line of one hour: its label, a count for each of the 30 days and their
  // total. Days other than the 4th and 5th have nobody planned.
  auto hourLine = [](int h, int day4, int day5) {
    QStringList cells{QStringLiteral("%1時～%2時").arg(h).arg(h + 1)};
    for (int d = 1; d <= 30; ++d) cells << QString::number(d == 4 ? day4 : d == 5 ? day5 : 0);
    cells << QString::number(day4 + day5);
    return cells.join(QLatin1Char('\t'));
  };
  EXPECT_EQ(hours.lines[1 + 8], hourLine(8, 0, 0));
  EXPECT_EQ(hours.lines[1 + 9], hourLine(9, 2, 0));
  // At 14 both early shifts of the 4th are running, and 青木's late shift on the 5th, which began at
  // 13.
  EXPECT_EQ(hours.lines[1 + 14], hourLine(14, 2, 1));
  EXPECT_EQ(hours.lines[1 + 21], hourLine(21, 0, 1));
  // The end hour itself is not counted: a shift until 22 has its last hour at 21.
  EXPECT_EQ(hours.lines[1 + 22], hourLine(22, 0, 0));

  // A view name the tool does not know ends with status 2, distinct from the 1 for a damaged file.
  EXPECT_EQ(tool({"schedule", f.root(), f.dept, "2007", "6", "all"}).exitCode, 2);

  // A damaged month file: the text of what could be read, then status 1 naming it.
  QFile sif(files::attendancePath(f.folder, f.dept, 2007, 6));
  // Opening for writing empties the file, so just the two short lines below remain of the month.
  ASSERT_TRUE(sif.open(QIODevice::WriteOnly));
  sif.write("2\r\n1\r\n");
  sif.close();
  const ToolRun damaged = tool({"schedule", f.root(), f.dept, "2007", "6", "counts"});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_TRUE(damaged.err.contains(QStringLiteral("sif20076.dat")));
}
