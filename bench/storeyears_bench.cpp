// A store's years (bench/fixtures/storeyears.h: 12 vouchers a day, 40 slips
// a day) as the user meets them, each beside its floor:
//
//   BM_CashBookCarry/YEARS       the 出納帳 of the last month opened: the
//                                carried balance over every voucher month
//                                (floor: iconv of every voucher file)
//   BM_MenuAnalysisRange/YEARS   売れ筋メニュー over the whole range (floor:
//                                iconv of every daily-report file)
//   BM_TrafficAnalysisRange/YEARS 集客状況 over the whole range (floor: iconv
//                                of every daily-report and hourly-sales file)
//   BM_AutomaticBackupOneChanged the automatic backup of a 10-year store
//                                after one voucher month changed (floor:
//                                every file of the data folder and of its
//                                backup read, what finding the change takes;
//                                the two in turns, x_floor the median of the
//                                ratios of the pairs)
//
// Goals: 20 years at most 4.6 times what 5 years take, and the 20-year cash
// book at most 2 times its floor; the backup within 0.3 s.
#include <benchmark/benchmark.h>

#include "analysis/aggregation.h"
#include "backup/backup.h"
#include "bench/fixtures/storeyears.h"
#include "bench/iconvfloor.h"
#include "books/cashbook.h"
#include "files/deptlist.h"
#include "files/vouchers.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace kotori;

const QString kStore = QStringLiteral("駅前店");

struct Store {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  bench::StoreYears years;
  explicit Store(int count) { years = bench::writeStoreYears(folder, kStore, 2026, count); }
};

Store& store(int years) {
  static std::map<int, std::unique_ptr<Store>> stores;
  auto& s = stores[years];
  if (!s) s = std::make_unique<Store>(years);
  return *s;
}

const bench::IconvFloor& iconvFloor() {
  static const bench::IconvFloor floor;
  return floor;
}

void BM_CashBookCarry(benchmark::State& state) {
  Store& s = store(int(state.range(0)));
  files::DeptList depts;
  files::readDeptList(s.folder, depts);
  const double floor = iconvFloor().readSeconds(s.years.voucherFiles);
  bench::timedAgainstFloor(state, floor, [&] {
    books::CashBookSetup setup;
    setup.folder = s.folder;
    setup.store = depts.records.front();
    books::readPurchaseClosingDay(setup);
    setup.year = s.years.lastYear;
    setup.month = 12;
    books::CashBookSession session(setup);
    benchmark::DoNotOptimize(session.opening());
    return session.takeMessages().isEmpty() && session.opening() != 0;
  });
  state.counters["floor_ms"] = floor * 1e3;
}
BENCHMARK(BM_CashBookCarry)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void rangeAnalysis(benchmark::State& state, analysis::AnalysisKind kind) {
  Store& s = store(int(state.range(0)));
  QStringList files = s.years.dailyReportFiles;
  if (kind == analysis::AnalysisKind::Traffic) files += s.years.hourlySalesFiles;
  const double floor = iconvFloor().readSeconds(files);
  analysis::CountConditions c;
  c.period = {s.years.firstYear, 1, 1, s.years.lastYear, 12, 31};
  bench::timedAgainstFloor(state, floor, [&] {
    analysis::PeriodRead read;
    const analysis::AnalysisCounts r = analysis::countPeriod(s.folder, kStore, kind, c, &read);
    benchmark::DoNotOptimize(r);
    return read.damagedFiles.isEmpty();
  });
  state.counters["floor_ms"] = floor * 1e3;
}

void BM_MenuAnalysisRange(benchmark::State& state) { rangeAnalysis(state, analysis::AnalysisKind::Menu); }
BENCHMARK(BM_MenuAnalysisRange)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_TrafficAnalysisRange(benchmark::State& state) { rangeAnalysis(state, analysis::AnalysisKind::Traffic); }
BENCHMARK(BM_TrafficAnalysisRange)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(0.5);

QStringList filesUnder(const QString& root) {
  QStringList out;
  QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) out << it.next();
  return out;
}

void BM_AutomaticBackupOneChanged(benchmark::State& state) {
  Store& s = store(10);
  const QString data = s.folder.dataRoot(), backup = s.folder.backupRoot();
  QStringList kept;
  if (!backup::backUpFolder(data, backup, nullptr, kept).ok()) {
    state.SkipWithError("the first backup failed");
    return;
  }
  const QStringList both = filesUnder(data) + filesUnder(backup);
  const auto readBoth = [&] {
    qint64 bytes = 0;
    for (const QString& path : both) {
      QFile f(path);
      if (f.open(QIODevice::ReadOnly)) bytes += f.readAll().size();
    }
    benchmark::DoNotOptimize(bytes);
  };
  const auto seconds = [](auto&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  // One day's work: the last month's vouchers changed, a yen more each turn.
  files::VoucherMonth month;
  files::loadVoucherMonth(s.folder, kStore, s.years.lastYear, 12, month);
  const QString changed = files::voucherPath(s.folder, kStore, s.years.lastYear, 12);
  // The backup and its floor taken in turns, so that both meet the same
  // load; the medians of both and of the ratio of each pair.
  std::vector<double> backups, floors, ratios;
  for (auto _ : state) {
    state.PauseTiming();
    month.day(31)->vouchers.front().amount += 1;
    files::writeVoucherMonth(changed, month);
    const double floor = seconds(readBoth);
    state.ResumeTiming();
    files::CopyResult r;
    const double backupTime = seconds([&] { r = backup::backUpFolder(data, backup, nullptr, kept); });
    if (!r.ok() || !kept.isEmpty()) {
      state.SkipWithError("the backup failed");
      return;
    }
    state.counters["copied"] = double(r.files);
    backups.push_back(backupTime);
    floors.push_back(floor);
    ratios.push_back(backupTime / floor);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  state.counters["x_floor"] = median(ratios);
  state.counters["backup_ms"] = median(backups) * 1e3;
  state.counters["floor_ms"] = median(floors) * 1e3;
  state.counters["files"] = double(both.size() / 2);
}
BENCHMARK(BM_AutomaticBackupOneChanged)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
