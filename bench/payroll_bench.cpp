// Opening the payroll list on a full department: the department's files
// read, the two-month period (closing day 20, 21 May to 20 June 2007) loaded,
// every row computed by the pay engine and the grid model filled, as the
// window does on opening the month. The list holds 1001 rows with its group
// and total rows: 1001 employees in one employment form, every day stamped.
//
// The salary transfer run of the same month, as 全銀データ作成 and
// kotori-data transfer make it: the department and the month loaded as the
// list loads them, the fee table read, the list's net pays computed, the
// banks looked up in the bank database and the Zengin file of 1001
// transfers built.
//
// Both report "x_iconv", their time over iconv reading and decoding the
// same files (BM_FullDeptIconvFloor).
#include <benchmark/benchmark.h>

#include "bench/iconvfloor.h"
#include "bench/payrollfixture.h"
#include "files/transferfees.h"
#include "masters/bankdb.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "transfer/zenginfile.h"
#include "ui/grid.h"

#include <array>
#include <chrono>
#include <memory>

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
  const bench::IconvFloor floor;
  bench::timedAgainstFloor(state, floor.readSeconds(s.inputFiles()), [&] {
    const pay::PayrollDepartment dept = pay::readPayrollDepartment(s.folder, s.depts, 0);
    const pay::PayrollMonth month = pay::loadPayrollMonth(s.folder, dept, 2007, 6);
    const pay::PayrollTable table =
        pay::buildPayrollTable(pay::payrollInputs(dept, month, pay::WithholdingTables::installed()));
    pay::fillPayrollGrid(table, grid);
    return table.netPays.size() == static_cast<std::size_t>(bench::kEmployees);
  });
}
BENCHMARK(BM_OpenPayrollList)->Unit(benchmark::kMillisecond);

// The same opening, stage by stage: each counter is the best time of its
// stage in milliseconds (the department read, the month's period loaded,
// the table built, the grid filled, the table and the rest freed), for
// finding where the time of BM_OpenPayrollList goes.
void BM_OpenPayrollListStages(benchmark::State& state) {
  FullDept& s = shop();
  ui::GridModel grid;
  enum { Dept, Month, Build, Fill, FreeTable, FreeRest, Stages };
  std::array<double, Stages> best;
  best.fill(1e9);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    Clock::time_point t[Stages + 1];
    t[0] = Clock::now();
    auto dept = std::make_unique<pay::PayrollDepartment>(pay::readPayrollDepartment(s.folder, s.depts, 0));
    t[1] = Clock::now();
    auto month = std::make_unique<pay::PayrollMonth>(pay::loadPayrollMonth(s.folder, *dept, 2007, 6));
    t[2] = Clock::now();
    auto table = std::make_unique<pay::PayrollTable>(
        pay::buildPayrollTable(pay::payrollInputs(*dept, *month, pay::WithholdingTables::installed())));
    t[3] = Clock::now();
    pay::fillPayrollGrid(*table, grid);
    t[4] = Clock::now();
    table.reset();
    t[5] = Clock::now();
    month.reset();
    dept.reset();
    t[6] = Clock::now();
    for (int i = 0; i < Stages; ++i)
      best[static_cast<std::size_t>(i)] = std::min(
          best[static_cast<std::size_t>(i)], std::chrono::duration<double, std::milli>(t[i + 1] - t[i]).count());
  }
  const char* names[Stages] = {"dept_ms", "month_ms", "build_ms", "fill_ms", "free_table_ms", "free_rest_ms"};
  for (int i = 0; i < Stages; ++i) state.counters[names[i]] = best[static_cast<std::size_t>(i)];
}
BENCHMARK(BM_OpenPayrollListStages)->Unit(benchmark::kMillisecond);

// The bank database beside the data folder, written once; empty, or why it
// could not be made.
const QString& transferBanks(const QString& path) {
  static const QString why = bench::writeTransferBanks(path);
  return why;
}

void BM_TransferRun(benchmark::State& state) {
  FullDept& s = shop();
  const QString bankPath = s.base.filePath(QStringLiteral("bank.db"));
  if (const QString& why = transferBanks(bankPath); !why.isEmpty()) {
    state.SkipWithError(why.toStdString().c_str());
    return;
  }
  masters::BankDatabase banks(bankPath, QString(), QStringLiteral("bench-transfer-run"));
  if (!banks.open()) {
    state.SkipWithError(banks.lastError().toStdString().c_str());
    return;
  }
  const bench::IconvFloor floor;
  bench::timedAgainstFloor(state, floor.readSeconds(s.inputFiles()), [&] {
    const pay::PayrollDepartment dept = pay::readPayrollDepartment(s.folder, s.depts, 0);
    const pay::PayrollMonth month = pay::loadPayrollMonth(s.folder, dept, 2007, 6);
    files::TransferFeeTable fees;
    files::readTransferFees(s.folder, fees);
    const pay::PayrollTable table =
        pay::buildPayrollTable(pay::payrollInputs(dept, month, pay::WithholdingTables::installed()));
    QStringList bankNames{s.depts.records[0].bankName};
    for (const files::EmployeeRecord& e : dept.pay.roster.employees) bankNames << e.bankName;
    const transfer::BankTables tables = transfer::loadBankTables(banks, bankNames);
    transfer::TransferSource source;
    source.dept = &s.depts.records[0];
    source.employees = &dept.pay.roster;
    source.netPays = &table.netPays;
    source.fees = &fees;
    source.banks = &tables;
    const transfer::TransferFile file = transfer::buildTransferFile(source, {2007, 6, 25}, false);
    benchmark::DoNotOptimize(file.bytes.size());
    return file.ok() && file.summary.transferCount == bench::kEmployees;
  });
}
BENCHMARK(BM_TransferRun)->Unit(benchmark::kMillisecond);

// The floor: every file of the department read and decoded by iconv.
void BM_FullDeptIconvFloor(benchmark::State& state) {
  FullDept& s = shop();
  const QStringList files = s.inputFiles();
  const bench::IconvFloor floor;
  qint64 bytes = 0;
  for (auto _ : state) {
    bytes = floor.readAndDecode(files);
    if (bytes < 0) {
      state.SkipWithError("a data file cannot be read or is not CP932");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_FullDeptIconvFloor)->Unit(benchmark::kMillisecond);

}  // namespace
