// Loading and saving a two-month pay period (closing day 20, 21 May to 20
// June 2007) of a department of 1001 employees, as the timecard window and
// the payroll list do on every change of month or department: two attendance
// month files and two holiday month files read and laid out by period day.
// The save is measured with nothing changed (both files read again and
// compared) and with one stamp edited (both read again, one written).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "files/attendance.h"
#include "files/employees.h"
#include "files/holidaymonth.h"
#include "pay/timecardperiod.h"

namespace {

using namespace kotori;

struct BigPeriod {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  const QString dept = QStringLiteral("本店");
  files::EmployeeTable roster;

  BigPeriod() {
    folder.ensureTree();
    folder.ensureDeptFolder(dept);
    for (int i = 0; i < files::kMaxEmployees; ++i) {
      files::EmployeeRecord e;
      e.id = 2 + 2 * i;
      e.name = QStringLiteral("従業員 %1号").arg(i + 1);
      roster.employees.push_back(e);
    }
    for (int month : {5, 6}) {
      files::AttendanceMonth m;
      for (const files::EmployeeRecord& e : roster.employees) {
        files::AttendanceRow r;
        r.employeeId = static_cast<std::int16_t>(e.id);
        for (int d = 1; d <= 31; ++d) {
          files::AttendanceDay& day = r.day(d);
          day.kindId = 3;
          day.planStartHour = 9;
          day.planFinalEndHour = 18;
          day.clockInHour = 9;
          day.clockInMinute = static_cast<std::int16_t>(d % 10);
          day.clockOutHour = 18;
          day.clockOutMinute = 5;
        }
        r.stampState = 0;
        m.rows.push_back(r);
      }
      files::writeAttendanceMonth(files::attendancePath(folder, dept, 2007, month), m);
      files::HolidayMonth hm;
      hm.setMark(6, 1);
      files::writeHolidayMonth(folder, dept, 2007, month, hm);
    }
  }
};

BigPeriod& shop() {
  static BigPeriod s;
  return s;
}

void BM_LoadTimecardPeriod(benchmark::State& state) {
  BigPeriod& s = shop();
  for (auto _ : state) {
    pay::TimecardPeriod p = pay::loadPeriod(s.folder, s.dept, 2007, 6, 20, s.roster);
    benchmark::DoNotOptimize(p.rows.data());
  }
}
BENCHMARK(BM_LoadTimecardPeriod)->Unit(benchmark::kMillisecond);

void BM_LoadPayrollListPeriod(benchmark::State& state) {
  BigPeriod& s = shop();
  for (auto _ : state) {
    pay::TimecardPeriod p =
        pay::loadPeriod(s.folder, s.dept, 2007, 6, 20, s.roster, pay::PeriodLoadOptions::payrollList());
    benchmark::DoNotOptimize(p.rows.data());
  }
}
BENCHMARK(BM_LoadPayrollListPeriod)->Unit(benchmark::kMillisecond);

void BM_SavePeriodUnchanged(benchmark::State& state) {
  BigPeriod& s = shop();
  pay::TimecardPeriod p = pay::loadPeriod(s.folder, s.dept, 2007, 6, 20, s.roster);
  for (auto _ : state) {
    pay::PeriodSave r = pay::savePeriod(p);
    benchmark::DoNotOptimize(r.files.data());
  }
}
BENCHMARK(BM_SavePeriodUnchanged)->Unit(benchmark::kMillisecond);

void BM_SavePeriodOneEdit(benchmark::State& state) {
  BigPeriod& s = shop();
  pay::TimecardPeriod p = pay::loadPeriod(s.folder, s.dept, 2007, 6, 20, s.roster);
  std::int16_t minute = 0;
  for (auto _ : state) {
    p.rows[500].day(20).clockOutMinute = static_cast<std::int16_t>(++minute % 60);
    pay::PeriodSave r = pay::savePeriod(p);
    benchmark::DoNotOptimize(r.files.data());
  }
}
BENCHMARK(BM_SavePeriodOneEdit)->Unit(benchmark::kMillisecond);

}  // namespace
