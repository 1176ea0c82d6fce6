// The daily pay list of a full department: 1001 employees in three
// employment forms (two of them listed), every day of June stamped. Opening
// reads the department's files and the month, computes every employee's day
// with the pay engine and fills the grid model; 次の日 within the month
// computes the list again from the month already loaded.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/attendance.h"
#include "files/deptlist.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "bench/fixtures/roundtripfixtures.h"
#include "pay/dailypaylist.h"
#include "pay/payrollsource.h"
#include "ui/grid.h"

namespace {

using namespace kotori;

// Builds one department on disk, then times the list in two ways. Opening runs the whole path in
// each iteration: department, month, list, grid. The next-day case does the first two steps once
// before its loop and repeats only the last two. Both work on the same static fixture and only
// read its files, so their order does not matter.
struct DailyShop {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  const QString dept = QStringLiteral("本店");
  files::DeptList depts;

  static void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }

  DailyShop() {
    // The folders come first, since the writers and put below place their files in them.
    folder.ensureTree();
    folder.ensureDeptFolder(dept);
    files::DeptRecord rec;
    rec.name = dept;
    depts.records.push_back(rec);
    // Called after the record is added, so the lists are built from a DeptList that already holds
    // the department.
    files::buildSharedLists(depts);
    files::TimeBandSettings bands;
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) {
      bands.bandStartHours[b] = starts[b];
      bands.bandNames[b] = files::defaultBandName(int(b));
    }
    // Index 3 is the band that starts at 18.
    bands.bandPremiums[3] = 25;
    // Thresholds are fractions of a day while breaks are in minutes: 6.0 / 24 is 0.25, paired with
    // a break of 45.
    bands.breakThresholds[0] = 6.0 / 24;
    bands.breakMinutes[0] = 45;
    bands.overtimeThreshold = 8.0 / 24;
    bands.overtimePremium = 25;
    files::writeTimeBands(folder, dept, bands);
    files::EmploymentFormList forms;
    forms.forms = {{1, QStringLiteral("正社員"), QStringLiteral("正")}, {2, QStringLiteral("アルバイト"), QStringLiteral("ア")}};
    files::writeEmploymentForms(folder, dept, forms);
    put(folder.deptFile(dept, QStringLiteral("meibo.dat")), bench::fullEmployeeFileBytes());
    put(files::attendancePath(folder, dept, 2024, 6), bench::fullAttendanceMonthBytes());
  }
};

// One instance serves both benchmarks, so the files are written once, outside the timed loops.
DailyShop& shop() {
  static DailyShop s;
  return s;
}

void BM_OpenDailyPayList(benchmark::State& state) {
  DailyShop& s = shop();
  ui::GridModel grid;
  const QDate day(2024, 6, 14);
  // A fixed 15:00 on the listed day replaces the clock, so the result does not depend on when the
  // benchmark runs.
  const QDateTime now(day, QTime(15, 0));
  for (auto _ : state) {
    const pay::PayrollDepartment dept = pay::readPayrollDepartment(s.folder, s.depts, 0);
    const pay::TimecardPeriod month = pay::loadDailyMonth(s.folder, dept, day);
    // The input holds pointers to dept and month, so both must outlive this call.
    const pay::DailyPayList list = pay::buildDailyPayList({dept.name, &dept.pay, &dept.forms, &month, day, now});
    pay::fillDailyGrid(list, grid);
    benchmark::DoNotOptimize(grid.rowCount());
  }
}
BENCHMARK(BM_OpenDailyPayList)->Unit(benchmark::kMillisecond);

void BM_DailyPayListNextDay(benchmark::State& state) {
  DailyShop& s = shop();
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(s.folder, s.depts, 0);
  // Any day of June would do here, because the loop stays within that month.
  const pay::TimecardPeriod month = pay::loadDailyMonth(s.folder, dept, QDate(2024, 6, 1));
  ui::GridModel grid;
  int day = 1;
  for (auto _ : state) {
    const QDate d(2024, 6, day);
    const pay::DailyPayList list =
        pay::buildDailyPayList({dept.name, &dept.pay, &dept.forms, &month, d, QDateTime(d, QTime(15, 0))});
    pay::fillDailyGrid(list, grid);
    benchmark::DoNotOptimize(grid.rowCount());
    // Steps 1, 2, up to 30 and back to 1. The 30 is the length of June and must change with the
    // month, or the QDate above becomes invalid.
    day = day % 30 + 1;
  }
}
BENCHMARK(BM_DailyPayListNextDay)->Unit(benchmark::kMillisecond);

}  // namespace
