// kotori-data daily on a department's data folder: the list the 給料一覧(当日)
// window shows for a day, as its CSV text.
#include <gtest/gtest.h>

#include "test_support.h"
#include "payroll_support.h"

#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori;

namespace {

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

// Puts "daily" in front of the arguments, waits up to 60 seconds for the program to finish and
// hands back its exit code with both output streams read as UTF-8.
ToolRun tool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(KOTORI_DATA_TOOL), QStringList{QStringLiteral("daily")} + args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// 本店 with closing day 20 (the list still shows the calendar month): 青木 is
// at work since 9:00 on 14 June 2024, 千葉 worked 10:00 to 12:00.
struct DailyFolder {
  // Must stay declared before folder, whose initializer reads its path. QTemporaryDir deletes the
  // directory when the fixture goes.
  QTemporaryDir dir;
  files::DataFolder folder{dir.path()};
  const QString dept = QStringLiteral("本店");

  DailyFolder() {
    QDir().mkpath(folder.deptFolder(dept));
    files::DeptList depts;
    files::DeptRecord rec;
    rec.name = dept;
    rec.id = 1;
    depts.records.push_back(rec);
    files::buildSharedLists(depts);
    EXPECT_TRUE(files::writeDeptList(folder, depts).ok);
    files::ClosingDays closing;
    closing.workClosingDay = 20;
    EXPECT_TRUE(files::writeClosingDays(folder, dept, closing).ok);
    const files::TimeBandSettings bands = payroll_support::shopBands();
    EXPECT_TRUE(files::writeTimeBands(folder, dept, bands).ok);
    files::EmploymentFormList forms;
    forms.forms = {{10, QStringLiteral("アルバイト"), QStringLiteral("ア")}};
    EXPECT_TRUE(files::writeEmploymentForms(folder, dept, forms).ok);
    files::EmployeeTable roster;
    for (const auto& [id, name] : {std::pair{2, "青木"}, std::pair{4, "千葉"}}) {
      files::EmployeeRecord e;
      e.id = id;
      e.name = QString::fromUtf8(name);
      // The list prints this number, 102 or 104, while the attendance rows below refer to the ids
      // 2 and 4.
      e.text(files::EmployeeNumber) = QString::number(100 + id);
      e.choices[files::EmploymentFormId] = 10;
      e.wages.push_back(files::WageEntry{2024, 1, 1, 1200});
      roster.employees.push_back(e);
    }
    EXPECT_TRUE(files::writeEmployees(folder, dept, roster).ok);
    files::AttendanceMonth june;
    june.rows.resize(2);
    june.rows[0].employeeId = 2;
    // The clock-out is left unset, which makes this the open shift.
    june.rows[0].day(14).clockInHour = 9;
    june.rows[1].employeeId = 4;
    june.rows[1].day(14).clockInHour = 10;
    june.rows[1].day(14).clockOutHour = 12;
    EXPECT_TRUE(files::writeAttendanceMonth(files::attendancePath(folder, dept, 2024, 6), june).ok);
  }
};

}  // namespace

TEST(DailyDataTool, TheDaysListAsItsCsvWithTheOpenShiftsUpToTime) {
  DailyFolder f;
  // At 19:30 青木 has 10:30 of work: 9:00 in 普通 up to 18:00 and 1:30 in 夜間. Overtime is the 2:30
  // above eight hours, and the pay is 10.5 × 1200 = 12600. With the 2400 of 千葉 the total is 15000.
  const ToolRun at = tool({f.folder.dataRoot(), f.dept, QStringLiteral("2024-06-14"), QStringLiteral("19:30")});
  ASSERT_EQ(at.exitCode, 0) << at.err.toStdString();
  // The tool's lines end in a plain line feed, and after the CSV comes one more line with the
  // number of open shifts.
  EXPECT_EQ(at.out, QStringLiteral("本店  ：  2024 年  6 月 14日の労働一覧\n"
                                   "コード,氏名,従業形態,労働時間,外出時間,支給金額,早朝1,早朝2,普通,夜間,深夜,残業対象\n"
                                   "102,青木,アルバイト, 10: 30, 0: 00,12600, 0: 00, 0: 00, 9: 00, 1: 30, 0: 00, 2: 30\n"
                                   "104,千葉,アルバイト, 2: 00, 0: 00,2400, 0: 00, 0: 00, 2: 00, 0: 00, 0: 00, 0: 00\n"
                                   "アルバイト計,, 2名, 12: 30,,15000,,, 11: 00, 1: 30,, 2: 30\n"
                                   "合計,,2名, 12: 30,,15000,,, 11: 00, 1: 30,, 2: 30\n"
                                   "open: 1\n"));
  // Without a time the day counts as its stamps stand: 9:00 to midnight.
  const ToolRun past = tool({f.folder.base(), f.dept, QStringLiteral("2024-06-14")});
  ASSERT_EQ(past.exitCode, 0) << past.err.toStdString();
  EXPECT_TRUE(past.out.contains(QStringLiteral("102,青木,アルバイト, 15: 00,"))) << past.out.toStdString();
  // With no time given 青木 is not counted as open, although the clock-out is still missing.
  EXPECT_TRUE(past.out.endsWith(QStringLiteral("open: 0\n")));

  // A month without its leading zero is refused as a date.
  EXPECT_EQ(tool({f.folder.dataRoot(), f.dept, QStringLiteral("2024-6-14")}).exitCode, 2);
  // A department that is not in the department list ends with the same exit code as a bad date.
  EXPECT_EQ(tool({f.folder.dataRoot(), QStringLiteral("支店"), QStringLiteral("2024-06-14")}).exitCode, 2);
}
