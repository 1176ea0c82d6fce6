// Choosing a department of 1001 employees in the main window: reading
// meibo.dat and the attendance month, adding the missing employee's row and
// writing the month back, as the time clock does on every department choice
// and every return from another window. Next to it the parts on their own:
// reading the employee file, reading and writing the month file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "files/attendance.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/clock.h"
#include "clock/timeclock.h"
#include "ui/scripteddialogs.h"

namespace {

using namespace kotori;

constexpr int kStaff = files::kMaxEmployees;

// A department of 1001 employees with filled-in records, and its June month
// with planned shifts and stamps for all but the last employee.
struct BigShop {
  QTemporaryDir base;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;
  files::SetClock clock{QDateTime(QDate(2007, 6, 15), QTime(9, 0))};
  std::unique_ptr<clock::TimeClock> tc;
  const QString dept = QStringLiteral("本店　ホール");
  QByteArray monthBytes;  // the month without the last employee's row

  BigShop() {
    shared.folder = files::DataFolder(base.path());
    shared.folder.ensureTree();
    shared.folder.ensureDeptFolder(dept);
    files::DeptRecord r;
    r.name = dept;
    r.id = 3;
    shared.depts.records.push_back(r);
    files::buildSharedLists(shared.depts);

    files::EmployeeTable table;
    for (int i = 0; i < kStaff; ++i) {
      files::EmployeeRecord e;
      e.id = 2 + 2 * i;
      e.name = QStringLiteral("従業員 %1号").arg(i + 1);
      e.text(files::Furigana) = QStringLiteral("ジュウギョウイン");
      e.text(files::EmployeeNumber) = QString::number(1000 + i);
      e.text(files::Phone) = QStringLiteral("03-1234-5678");
      e.homeAddress = {QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("丸の内")};
      e.memos[0] = QStringLiteral("備考∨二行目");
      for (int w = 0; w < 5; ++w)
        e.wages.push_back({static_cast<std::int16_t>(2003 + w), 4, 1, static_cast<float>(900 + 50 * w)});
      e.breakStarts = {0.5, 0};
      e.breakEnds = {13.0 / 24, 0};
      e.retired = i % 10 == 9 && i != kStaff - 1 ? 1 : 0;
      table.employees.push_back(e);
    }
    files::writeEmployees(shared.folder, dept, table);

    files::AttendanceMonth m;
    for (int i = 0; i < kStaff - 1; ++i) {
      files::AttendanceRow row;
      row.employeeId = static_cast<std::int16_t>(2 + 2 * i);
      for (int d = 1; d <= 30; ++d) {
        files::AttendanceDay& day = row.day(d);
        day.kindId = 40 + d % 3;
        day.planStartHour = 9;
        day.planFinalEndHour = 18;
        day.clockInHour = 8;
        day.clockInMinute = static_cast<std::int16_t>(50 + d % 10);
        day.clockOutHour = 18;
        day.clockOutMinute = static_cast<std::int16_t>(d % 15);
      }
      row.lastClockInHour = 8;
      row.lastClockInMinute = 55;
      m.rows.push_back(row);
    }
    monthBytes = files::attendanceBytes(m);
    restoreMonth();

    tc = std::make_unique<clock::TimeClock>(shared, dialogs, clock);
    tc->setWorkMonthToToday();
  }

  QString sif() const { return files::attendancePath(shared.folder, dept, 2007, 6); }
  void restoreMonth() const {
    QFile f(sif());
    f.open(QIODevice::WriteOnly);
    f.write(monthBytes);
  }
};

BigShop& shop() {
  static BigShop s;
  return s;
}

void BM_SelectDepartmentOf1001(benchmark::State& state) {
  BigShop& s = shop();
  for (auto _ : state) {
    state.PauseTiming();
    s.restoreMonth();  // one employee without a row, every time
    state.ResumeTiming();
    s.tc->selectDepartment(0);
    benchmark::DoNotOptimize(s.tc->month().count());
  }
  if (s.tc->month().count() != kStaff || !s.dialogs.log.empty()) state.SkipWithError("the selection went wrong");
}
BENCHMARK(BM_SelectDepartmentOf1001)->Unit(benchmark::kMillisecond);

void BM_ReadEmployeeFile1001(benchmark::State& state) {
  BigShop& s = shop();
  files::EmployeeTable table;
  for (auto _ : state) {
    files::readEmployees(s.shared.folder, s.dept, table);
    benchmark::DoNotOptimize(table.count());
  }
}
BENCHMARK(BM_ReadEmployeeFile1001)->Unit(benchmark::kMillisecond);

void BM_ReadAttendanceMonth1000(benchmark::State& state) {
  BigShop& s = shop();
  s.restoreMonth();
  files::AttendanceMonth m;
  for (auto _ : state) {
    files::readAttendanceMonth(s.sif(), m);
    benchmark::DoNotOptimize(m.count());
  }
}
BENCHMARK(BM_ReadAttendanceMonth1000)->Unit(benchmark::kMillisecond);

void BM_WriteAttendanceMonth1001(benchmark::State& state) {
  BigShop& s = shop();
  files::AttendanceMonth m;
  files::readAttendanceMonth(s.monthBytes, m);
  m.rows.push_back(files::AttendanceRow{});
  const QString out = s.base.filePath(QStringLiteral("sif-bench.dat"));
  for (auto _ : state) {
    const files::WriteResult w = files::writeAttendanceMonth(out, m);
    benchmark::DoNotOptimize(w.ok);
  }
}
BENCHMARK(BM_WriteAttendanceMonth1001)->Unit(benchmark::kMillisecond);

}  // namespace

