// The annual pay list of a full department: 1001 employees, a year of
// calendar-month periods (closing day 31) with every day stamped, so 24
// month files (12 attendance and 12 holiday months) are read and every
// employee's twelve months computed by the payroll list's computation, then
// the table's texts and the grid model filled, as the window does on
// choosing the department. Goal: under 2 s; the window shows progress
// beyond half a second. "x_iconv" is its time over iconv reading and
// decoding the same files.
#include <benchmark/benchmark.h>

#include "bench/iconvfloor.h"
#include "bench/payrollfixture.h"
#include "files/holidaymonth.h"
#include "pay/annualpay.h"
#include "pay/payrollsource.h"
#include "ui/grid.h"

namespace {

using namespace kotori;
using bench::FullDept;

std::vector<std::pair<int, int>> yearOf(int year) {
  std::vector<std::pair<int, int>> months;
  for (int m = 1; m <= 12; ++m) months.emplace_back(year, m);
  return months;
}

FullDept& shop() {
  static FullDept s(31, yearOf(2007));
  return s;
}

FullDept& shopWithHolidays() {
  static FullDept& s = [] () -> FullDept& {
    FullDept& d = shop();
    for (int m = 1; m <= 12; ++m) {
      files::HolidayMonth hm;
      const QDate first(2007, m, 1);
      for (int day = 1; day <= first.daysInMonth(); ++day) {
        const int dow = QDate(2007, m, day).dayOfWeek();
        hm.setMark(day, dow == 7 ? files::kHolidayMark : dow == 6 ? files::kSaturdayMark : files::kOrdinaryDay);
      }
      files::writeHolidayMonth(d.folder, d.dept, 2007, m, hm);
    }
    return d;
  }();
  return s;
}

void BM_AnnualPayListYear(benchmark::State& state) {
  FullDept& s = shopWithHolidays();
  ui::GridModel grid;
  const bench::IconvFloor floor;
  bench::timedAgainstFloor(state, floor.readSeconds(s.inputFiles()), [&] {
    const pay::PayrollDepartment dept = pay::readPayrollDepartment(s.folder, s.depts, 0);
    const pay::AnnualYear year =
        pay::buildAnnualYear(s.folder, dept, 2007, QDate(2008, 1, 31), pay::WithholdingTables::installed());
    pay::fillAnnualGrid(pay::annualTable(year), grid);
    return grid.rowCount() > bench::kEmployees;
  });
}
BENCHMARK(BM_AnnualPayListYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
