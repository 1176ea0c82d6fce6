// Opening the payroll list on a full department: the department's files
// read, the two-month period (closing day 20, 21 May to 20 June 2007) loaded,
// every row computed by the pay engine and the grid model filled, as the
// window does on opening the month. The list holds 1001 rows with its group
// and total rows: 999 employees in one employment form, every day stamped.
#include <benchmark/benchmark.h>

#include "bench/payrollfixture.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "ui/grid.h"

namespace {

using namespace kotori;
using bench::FullDept;

FullDept& shop() {
  static FullDept s;
  return s;
}

void BM_OpenPayrollList(benchmark::State& state) {
  FullDept& s = shop();
  ui::GridModel grid;
  for (auto _ : state) {
    const pay::PayrollDepartment dept = pay::readPayrollDepartment(s.folder, s.depts, 0);
    const pay::PayrollMonth month = pay::loadPayrollMonth(s.folder, dept, 2007, 6);
    const pay::PayrollTable table =
        pay::buildPayrollTable(pay::payrollInputs(dept, month, pay::WithholdingTables::installed()));
    pay::fillPayrollGrid(table, grid);
    benchmark::DoNotOptimize(grid.rowCount());
  }
}
BENCHMARK(BM_OpenPayrollList)->Unit(benchmark::kMillisecond);

}  // namespace
