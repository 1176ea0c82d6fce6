// The pay of a whole department for a pay period, as the payroll list
// computes it: 1001 employees × 31 days of stamps, with split shifts, night
// shifts, holidays and Saturdays, break rules, overtime, percent premiums and
// a wage change inside the period. Reported as employees per second; the
// whole department should take well under 20 ms.
#include <benchmark/benchmark.h>

#include "files/employees.h"
#include "pay/payengine.h"

#include <random>
#include <vector>

namespace {

using namespace kotori;
using namespace kotori::pay;

// Prepares the settings and stamps of a department in memory, then times only the pay computation
// over them. The bands made here go into every employee's input, department() collects those
// inputs, and the benchmark sums their pay totals. No file is read, so the figure is that of the
// engine alone. Thresholds are fractions of a day: 6 / 24.0 is 0.25.
files::TimeBandSettings departmentBands() {
  files::TimeBandSettings s;
  const std::int16_t starts[5] = {3, 6, 9, 18, 22};
  for (std::size_t b = 0; b < 5; ++b) s.bandStartHours[b] = starts[b];
  s.bandPremiums = {};
  s.bandPremiums[0] = 10, s.bandPremiums[1] = 5, s.bandPremiums[2] = 15, s.bandPremiums[3] = 25;
  s.bandPremiums[4] = 35, s.bandPremiums[5] = 10;
  s.breakThresholds[0] = 6 / 24.0, s.breakMinutes[0] = 45;
  s.breakThresholds[1] = 8 / 24.0, s.breakMinutes[1] = 60;
  s.overtimeThreshold = 8 / 24.0;
  s.overtimePremium = 25;
  return s;
}

std::vector<PeriodPayInput> department() {
  // The fixed seed repeats the same stamps on each run, which keeps timings comparable. Adding or
  // reordering draws changes all later days.
  std::mt19937 random(1001);
  std::uniform_int_distribution<int> startHour(5, 21), minute(0, 59), length(3, 10), kind(0, 9);
  const files::TimeBandSettings bands = departmentBands();
  std::vector<PeriodPayInput> inputs;
  for (int e = 0; e < files::kMaxEmployees; ++e) {
    files::EmployeeRecord employee;
    employee.id = e + 1;
    // In each ten employees one gets type 1, one type 2 and eight type 0.
    employee.params[files::PayType] = e % 10 == 0 ? 1 : e % 10 == 1 ? 2 : 0;
    employee.text(files::MonthlyWage) = QStringLiteral("250000");
    employee.text(files::DailyWage) = QStringLiteral("8000");
    employee.allowances[0] = QStringLiteral("500");
    // The second wage is dated inside the period, on its 22nd day; employee index 3 goes from
    // 950.5 to 1030.
    employee.wages = {{2007, 4, 1, 950.5f}, {2007, 6, 11, 1000 + float(e % 7) * 10}};
    std::vector<PeriodDay> days;
    for (int d = 0; d < 31; ++d) {
      // The marks follow the offset from 21 May: 1 on offsets 0, 7, 14 and so on, 2 on 6, 13, 20
      // and 27.
      PeriodDay day{QDate(2007, 5, 21).addDays(d), d % 7 == 0 ? 1 : d % 7 == 6 ? 2 : 0, {}, {}};
      const int k = kind(random);
      // Kinds 0 and 1, about a fifth of the days, stay without stamps.
      if (k >= 2) {
        const int h = startHour(random), m = minute(random), len = length(random);
        const Stamp in{h, m, {}};
        // Wraps past midnight: a start at 21 with length 10 ends at hour 7.
        const Stamp out{(h + len) % 24, minute(random), {}};
        // Kind 9 makes a split shift; a start at 21 goes out at 23:00 and returns at 0:15.
        if (k == 9) day.stamped = {in, Stamp{(h + 2) % 24, 0, {}}, Stamp{(h + 3) % 24, 15, {}}, out};
        else day.stamped = {in, Stamp{}, Stamp{}, out};
      }
      days.push_back(day);
    }
    inputs.push_back(periodPayInput(std::move(days), bands, employee, static_cast<std::int16_t>(e % 3)));
  }
  return inputs;
}

void BM_DepartmentPeriodPay(benchmark::State& state) {
  // Built before the loop, so generating the data is not timed.
  const std::vector<PeriodPayInput> inputs = department();
  const PayCalcOptions options = PayCalcOptions::timecard();
  for (auto _ : state) {
    std::int64_t total = 0;
    for (const PeriodPayInput& in : inputs) total += computePeriodPay(in, options).payTotal;
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
  // kIsRate divides the count by the measured time; 1001 employees in 20 ms would show as 50050.
  state.counters["employees/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * inputs.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DepartmentPeriodPay)->Unit(benchmark::kMillisecond);

}  // namespace
