// The shift schedule of a department of 1001 hourly employees over a 31-day
// period (closing day 20, 21 May to 20 June 2007), every day planned: the
// full recount with the pay estimate (after a load, an undo or a fill), and
// what one click costs (the cell changed, its person and day recounted, its
// row's estimate and the totals). Goals: a click under 5 ms, a full recount
// under 100 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "files/employees.h"
#include "shift/schedule.h"
#include "shift/schedulecounts.h"
#include "shift/scheduleestimate.h"

namespace {

using namespace kotori;

files::WorkKind kind(std::int32_t id, const char* abbrev, std::array<std::int16_t, 8> t) {
  files::WorkKind k;
  k.id = id;
  k.abbrev = QString::fromUtf8(abbrev);
  k.name = k.abbrev;
  for (int i = 0; i < 8; ++i) k.times[std::size_t(i)] = t[std::size_t(i)];
  return k;
}

struct BigSchedule {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  const QString dept = QStringLiteral("本店");
  shift::Schedule schedule;
  shift::ScheduleEstimate::Settings settings;

  BigSchedule() {
    folder.ensureTree();
    folder.ensureDeptFolder(dept);
    files::EmployeeTable roster;
    for (int i = 0; i < files::kMaxEmployees; ++i) {
      files::EmployeeRecord e;
      e.id = 2 + 2 * i;
      e.name = QStringLiteral("従業員 %1号").arg(i + 1);
      e.wages.push_back({2000, 1, 1, 1000});
      e.wages.push_back({2007, 6, 1, 1050});
      e.allowances[0] = QStringLiteral("500");
      roster.employees.push_back(e);
    }
    files::WorkKindList kinds;
    kinds.kinds = {kind(11, "早", {9, 0, 0, 0, 0, 0, 17, 0}), kind(12, "遅", {13, 0, 0, 0, 0, 0, 22, 30}),
                   kind(13, "分", {9, 0, 12, 0, 13, 0, 18, 0}), kind(14, "夜", {22, 0, 0, 0, 0, 0, 6, 0})};
    schedule = shift::Schedule::load(folder, dept, 2007, 6, 20, roster, kinds);
    for (int r = 0; r < schedule.rowCount(); ++r)
      for (int c = 1; c <= schedule.columnCount(); ++c) schedule.putKind(r, c, (r + c) % 4);
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) settings.bands.bandStartHours[b] = starts[b];
    settings.bands.bandPremiums[3] = 25;
    settings.timeRounding = 1;
  }
};

BigSchedule& fixture() {
  static BigSchedule s;
  return s;
}

void BM_ScheduleFullRecount(benchmark::State& state) {
  BigSchedule& f = fixture();
  shift::ScheduleCounts counts;
  shift::ScheduleEstimate estimate;
  for (auto _ : state) {
    counts.recountAll(f.schedule.period(), f.schedule.kindIndex());
    estimate.recomputeAll(f.schedule, f.settings);
    benchmark::DoNotOptimize(estimate.totals());
  }
}
BENCHMARK(BM_ScheduleFullRecount)->Unit(benchmark::kMillisecond);

void BM_ScheduleOneCellEdit(benchmark::State& state) {
  BigSchedule& f = fixture();
  shift::ScheduleCounts counts;
  shift::ScheduleEstimate estimate;
  counts.recountAll(f.schedule.period(), f.schedule.kindIndex());
  estimate.recomputeAll(f.schedule, f.settings);
  int i = 0;
  for (auto _ : state) {
    const int r = (i * 37) % f.schedule.rowCount(), c = 1 + i % f.schedule.columnCount();
    f.schedule.putKind(r, c, i % 4);
    counts.recountCell(f.schedule.period(), f.schedule.kindIndex(), r, c);
    estimate.recomputeRow(f.schedule, f.settings, r);
    benchmark::DoNotOptimize(estimate.totals());
    ++i;
  }
}
BENCHMARK(BM_ScheduleOneCellEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
