// A year of the sales analyses for one department: twelve daily-report
// months of 100 slips a day (4 lines each) and twelve hourly-sales months,
// 24 files. Each recalculation reads them all again. Beside them, the floor:
// the same month files only read.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "analysis/aggregation.h"
#include "files/dailyreport.h"

namespace {

using namespace kotori;

// Writes its month files into a temporary folder once, then lets three benchmarks read them
// through countPeriod or the loaders. The fixture is const after construction, so each run meets
// the same input. The two analyses differ in kind and conditions, and the third leaves the
// counting out, so the gap between them is the cost of counting.
struct AnalysisYear {
  // Must stay declared before folder, whose initializer takes its path; members are initialized in
  // declaration order.
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  const QString store = QStringLiteral("駅前店");
  const int year = 2026;

  AnalysisYear() {
    folder.ensureTree();
    folder.ensureDeptFolder(store);
    for (int month = 1; month <= 12; ++month) {
      files::DailyReportMonth reports;
      files::HourlySalesMonth sales;
      // All 31 day slots are filled whatever the month, so the twelve months carry identical
      // content.
      for (int d = 1; d <= 31; ++d) {
        files::DailyReportDay& day = *reports.day(d);
        for (int s = 0; s < 100; ++s) {
          files::DailySlip slip;
          // Every value derives from s, so the data are the same on each run. Slip 13 gets 1, 2,
          // 0, 0, 13, 13, 14, 31, 3213, 1, 0.
          slip.values = {float(s % 3), float(1 + s % 2), float(s % 4 == 0), 0, float(11 + s % 11), float(s % 60),
                         float(12 + s % 11), float((s * 7) % 60), 3200.f + float(s), 1, 0};
          // The four first numbers of a slip lie 37 apart and so never coincide: slip 99 gets 199,
          // 236, 273 and 310.
          for (int l = 0; l < 4; ++l) slip.lines.push_back({std::int16_t(100 + (s + l * 37) % 250), std::int16_t(1 + l % 3)});
          day.slips.push_back(slip);
        }
        // Hours 10 to 23 get an amount unique within the month's pattern of hour and day, from
        // 16001 (hour 10, day 1) to 17331 (hour 23, day 31).
        for (int h = 10; h < 24; ++h) sales.set(d, h, 15000 + 100 * h + d);
      }
      files::writeDailyReportMonth(files::dailyReportPath(folder, store, year, month), reports);
      files::writeHourlySales(files::hourlySalesPath(folder, store, year, month), sales);
    }
  }
};

// Built on the first call and kept until the program ends. The benchmarks call it before their
// loops, so writing the files is not timed.
const AnalysisYear& analysisYear() {
  static const AnalysisYear y;
  return y;
}

analysis::CountConditions wholeYear(int year) {
  analysis::CountConditions c;
  c.period = {year, 1, 1, year, 12, 31};
  return c;
}

void BM_MenuAnalysisYear(benchmark::State& state) {
  const AnalysisYear& y = analysisYear();
  analysis::CountConditions c = wholeYear(y.year);
  c.customerType = 2;  // 女性を含む
  for (auto _ : state) {
    // Takes the folder, not loaded months, so the file reading falls inside the timed loop.
    const analysis::AnalysisCounts r = analysis::countPeriod(y.folder, y.store, analysis::AnalysisKind::Menu, c);
    benchmark::DoNotOptimize(r.totals[100]);
  }
}
BENCHMARK(BM_MenuAnalysisYear)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_TrafficAnalysisYear(benchmark::State& state) {
  const AnalysisYear& y = analysisYear();
  const analysis::CountConditions c = wholeYear(y.year);
  for (auto _ : state) {
    const analysis::AnalysisCounts r = analysis::countPeriod(y.folder, y.store, analysis::AnalysisKind::Traffic, c);
    benchmark::DoNotOptimize(r.totals[12]);
  }
}
BENCHMARK(BM_TrafficAnalysisYear)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The floor: the 24 files read and parsed, nothing counted.
void BM_AnalysisYearFilesOnly(benchmark::State& state) {
  const AnalysisYear& y = analysisYear();
  // Both objects are reused for all twelve months, so constructing them is not part of the floor.
  files::DailyReportMonth reports;
  files::HourlySalesMonth sales;
  for (auto _ : state) {
    std::size_t slips = 0;
    for (int month = 1; month <= 12; ++month) {
      files::loadDailyReportMonth(y.folder, y.store, y.year, month, reports);
      files::loadHourlySales(y.folder, y.store, y.year, month, sales);
      // Uses something from each loaded month, so that the result handed to DoNotOptimize depends
      // on the reading.
      slips += reports.day(1)->slips.size();
    }
    benchmark::DoNotOptimize(slips);
  }
}
BENCHMARK(BM_AnalysisYearFilesOnly)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
