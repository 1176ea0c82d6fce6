// `kotori-data timecard` on a department of 1001 hourly employees with a
// two-month period (closing day 20, 21 May to 20 June 2007), every day
// stamped: the reading (the department's files and the period's two
// attendance and holiday month files) and the computing (each row's period
// pay, gross, tax and net) measured apart, and both together as the command
// does them.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/employees.h"
#include "files/holidaymonth.h"
#include "files/timebands.h"
#include "pay/paydept.h"
#include "pay/timecardpay.h"
#include "pay/timecardperiod.h"
#include "pay/withholding.h"

namespace {

using namespace kotori;

// The department lives on disk in a temporary folder that goes away with the object. The order of
// the members matters: folder is built from base.path(), so base must be declared before it.
struct BigDepartment {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  const QString dept = QStringLiteral("本店");

  BigDepartment() {
    folder.ensureTree();
    folder.ensureDeptFolder(dept);
    files::EmployeeTable roster;
    for (int i = 0; i < files::kMaxEmployees; ++i) {
      files::EmployeeRecord e;
      // Ids run 2, 4, 6 and so on. With 1001 employees the last is 2 + 2 * 1000 = 2002, which
      // still fits the 16-bit id of the attendance rows below.
      e.id = 2 + 2 * i;
      e.name = QStringLiteral("従業員 %1号").arg(i + 1);
      // The second wage entry is dated 1 June, inside the period from 21 May to 20 June, so the
      // period holds days on both sides of a wage change.
      e.wages = {files::WageEntry{2000, 1, 1, static_cast<float>(900 + i % 300)},
                 files::WageEntry{2007, 6, 1, static_cast<float>(950 + i % 300)}};
      e.allowances[0] = QStringLiteral("500");
      e.insuranceAmounts[0] = 3000;
      e.taxColumnKou = static_cast<std::int16_t>(i % 2);
      roster.employees.push_back(e);
    }
    files::writeEmployees(folder, dept, roster);
    files::ClosingDays closing{20, 31, 20, 31};
    files::writeClosingDays(folder, dept, closing);
    files::writePayDay(folder, dept, files::PayDaySetting{25, 0});
    files::TimeBandSettings bands;
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) bands.bandStartHours[b] = starts[b];
    bands.bandPremiums[3] = 25;
    // Thresholds are fractions of a day: 6.0 / 24 is 0.25, and the overtime threshold of 8 hours
    // is 0.333.
    bands.breakThresholds[0] = 6.0 / 24;
    bands.breakMinutes[0] = 45;
    bands.overtimeThreshold = 8.0 / 24;
    bands.overtimePremium = 25;
    files::writeTimeBands(folder, dept, bands);
    for (int month : {5, 6}) {
      files::AttendanceMonth m;
      for (const files::EmployeeRecord& e : roster.employees) {
        files::AttendanceRow r;
        r.employeeId = static_cast<std::int16_t>(e.id);
        for (int d = 1; d <= 31; ++d) {
          files::AttendanceDay& day = r.day(d);
          day.clockInHour = 9;
          // The minute varies from 0 to 9 with the day. From stamp to stamp a day lasts between 9
          // h 56 min (9:09 to 19:05) and 10 h 5 min, beyond both the break and the overtime
          // threshold.
          day.clockInMinute = static_cast<std::int16_t>(d % 10);
          day.clockOutHour = 19;
          day.clockOutMinute = 5;
        }
        m.rows.push_back(r);
      }
      files::writeAttendanceMonth(files::attendancePath(folder, dept, 2007, month), m);
      files::HolidayMonth hm;
      hm.setMark(6, 1);
      files::writeHolidayMonth(folder, dept, 2007, month, hm);
    }
  }
};

BigDepartment& shop() {
  // Built on the first call and shared by the three benchmarks. Each calls shop() before its
  // timing loop, so writing the files is not measured.
  static BigDepartment s;
  return s;
}

struct Loaded {
  pay::PayDepartment dept;
  pay::TimecardPeriod period;
};

Loaded read(const BigDepartment& s) {
  Loaded l{pay::loadPayDepartment(s.folder, s.dept), {}};
  // The department has to be loaded first, because its closing day and roster decide what the
  // period reads.
  l.period = pay::loadPeriod(s.folder, s.dept, 2007, 6, l.dept.workClosingDay, l.dept.roster,
                             pay::PeriodLoadOptions::payrollList());
  return l;
}

std::int64_t compute(const Loaded& l) {
  std::int64_t sum = 0;
  for (int row = 0; row < static_cast<int>(l.period.rows.size()); ++row) {
    // One index serves both lists, so period row n must belong to roster employee n.
    const pay::TimecardPay p = pay::computeTimecardPay(l.dept, l.period, row,
                                                       l.dept.roster.employees[static_cast<std::size_t>(row)],
                                                       pay::WithholdingTables::installed(), 2007, 6);
    // A row without a net pay adds 0. The sum gives the caller a result that depends on each row's
    // computation.
    sum += p.net.netPay.value_or(0);
  }
  return sum;
}

void BM_TimecardCommandReading(benchmark::State& state) {
  BigDepartment& s = shop();
  for (auto _ : state) {
    Loaded l = read(s);
    benchmark::DoNotOptimize(l.period.rows.data());
  }
}
BENCHMARK(BM_TimecardCommandReading)->Unit(benchmark::kMillisecond);

void BM_TimecardCommandComputing(benchmark::State& state) {
  BigDepartment& s = shop();
  // Loaded once outside the loop, which leaves the file reading out of this figure.
  const Loaded l = read(s);
  for (auto _ : state) benchmark::DoNotOptimize(compute(l));
}
BENCHMARK(BM_TimecardCommandComputing)->Unit(benchmark::kMillisecond);

void BM_TimecardCommandWhole(benchmark::State& state) {
  BigDepartment& s = shop();
  for (auto _ : state) benchmark::DoNotOptimize(compute(read(s)));
}
BENCHMARK(BM_TimecardCommandWhole)->Unit(benchmark::kMillisecond);

}  // namespace
