// Backing up a data folder of 50 MB in 2,000 files (20 departments of 100
// month files, 5 to 45 KB each, years of months) with the folder copier, as
// the automatic backup and the backup to another medium do, beside `cp -r`
// of the same tree.
//
//   BM_BackupCopy/0          the copier into a fresh folder, without the final flush
//   BM_BackupCopy/1          the same with the flush to the disk (what the program does)
//   BM_BackupOverCopy        the copier over an earlier backup (every file replaced)
//   BM_CpR                   `cp -r` into a fresh folder
//   BM_BackupAgainstCp       both in turns; counters copier_MBps, cp_MBps and
//                            ratio (copier time / cp time, goal at most 1.5)
//   BM_RecoveryAgainstCpSync the recovery (all or nothing: staged, its
//                            record written, every file of the folder kept
//                            aside and replaced, flushed) over the folder it
//                            replaces, and `cp -r` over it followed by
//                            `sync -f` of its file system, in turns; counters
//                            recovery_ms, cp_sync_ms (the best of each) and
//                            ratio (goal at most 1.5)
#include <benchmark/benchmark.h>

#include "files/foldercopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>

namespace {

using kotori::files::FolderCopier;
using kotori::files::FolderCopyOptions;

constexpr int kDepts = 20;
constexpr int kFilesPerDept = 100;

struct DataTree {
  QTemporaryDir dir;
  QString source;
  qint64 bytes = 0;
  int files = 0;
  int round = 0;

  DataTree() {
    source = dir.filePath(QStringLiteral("hnkotori"));
    QRandomGenerator random(19);
    for (int d = 0; d < kDepts; ++d) {
      const QString dept = source + QStringLiteral("/部署%1").arg(d + 1);
      QDir().mkpath(dept);
      for (int f = 0; f < kFilesPerDept; ++f) {
        // 5 to 45 KB, 25 KB on average: 2,000 files of 50 MB.
        const int size = 5000 + int((f * 7919 + d * 104729) % 40001);
        QByteArray content(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i) content[i] = char(0x30 + random.bounded(64));
        const int year = 2000 + f / 12;
        const int month = f % 12 + 1;
        QFile out(dept + QStringLiteral("/sif%1%2.dat").arg(year).arg(month));
        out.open(QIODevice::WriteOnly);
        out.write(content);
        bytes += size;
        ++files;
      }
    }
  }

  QString freshTarget() { return dir.filePath(QStringLiteral("target%1/hnkotori").arg(++round)); }
  void remove(const QString& target) { QDir(QFileInfo(target).absolutePath()).removeRecursively(); }
};

DataTree& tree() {
  static DataTree t;
  return t;
}

double copierSeconds(const QString& target, bool flush) {
  FolderCopyOptions options;
  options.flushToDisk = flush;
  const auto start = std::chrono::steady_clock::now();
  const auto r = FolderCopier(tree().source, target, options).run();
  const auto end = std::chrono::steady_clock::now();
  if (!r.ok()) std::abort();
  return std::chrono::duration<double>(end - start).count();
}

double cpSeconds(const QString& target) {
  QDir().mkpath(QFileInfo(target).absolutePath());
  const QByteArray command = "cp -r '" + QFile::encodeName(tree().source) + "' '" + QFile::encodeName(target) + "'";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.constData()) != 0) std::abort();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count();
}

void BM_BackupCopy(benchmark::State& state) {
  DataTree& t = tree();
  for (auto _ : state) {
    const QString target = t.freshTarget();
    state.SetIterationTime(copierSeconds(target, state.range(0) != 0));
    t.remove(target);
  }
  state.SetBytesProcessed(state.iterations() * t.bytes);
  state.counters["files"] = t.files;
}
BENCHMARK(BM_BackupCopy)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BackupOverCopy(benchmark::State& state) {
  DataTree& t = tree();
  const QString target = t.freshTarget();
  copierSeconds(target, false);
  for (auto _ : state) state.SetIterationTime(copierSeconds(target, false));
  t.remove(target);
  state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_BackupOverCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CpR(benchmark::State& state) {
  DataTree& t = tree();
  for (auto _ : state) {
    const QString target = t.freshTarget();
    state.SetIterationTime(cpSeconds(target));
    t.remove(target);
  }
  state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_CpR)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in turns, so that a busy machine slows both alike; the best of each.
void BM_BackupAgainstCp(benchmark::State& state) {
  DataTree& t = tree();
  double bestCopier = 1e9, bestCp = 1e9;
  for (auto _ : state) {
    const QString a = t.freshTarget();
    const double copier = copierSeconds(a, false);
    t.remove(a);
    const QString b = t.freshTarget();
    const double cp = cpSeconds(b);
    t.remove(b);
    bestCopier = std::min(bestCopier, copier);
    bestCp = std::min(bestCp, cp);
    state.SetIterationTime(copier + cp);
  }
  const double mb = double(t.bytes) / 1e6;
  state.counters["copier_MBps"] = mb / bestCopier;
  state.counters["cp_MBps"] = mb / bestCp;
  state.counters["ratio"] = bestCopier / bestCp;
}
BENCHMARK(BM_BackupAgainstCp)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// The recovery over a data folder (a copy of the tree made before), beside
// its floor: the same files copied over it by `cp -r` and flushed.
void BM_RecoveryAgainstCpSync(benchmark::State& state) {
  DataTree& t = tree();
  const QString target = t.freshTarget();
  copierSeconds(target, false);
  const QByteArray floor = "cp -r '" + QFile::encodeName(t.source) + "/.' '" + QFile::encodeName(target) +
                           "' && sync -f '" + QFile::encodeName(target) + "'";
  double bestRecovery = 1e9, bestFloor = 1e9;
  for (auto _ : state) {
    FolderCopyOptions options;
    options.allOrNothing = true;
    auto start = std::chrono::steady_clock::now();
    if (!FolderCopier(t.source, target, options).run().ok()) std::abort();
    const double recovery = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    if (std::system(floor.constData()) != 0) std::abort();
    const double cp = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bestRecovery = std::min(bestRecovery, recovery);
    bestFloor = std::min(bestFloor, cp);
    state.SetIterationTime(recovery + cp);
  }
  t.remove(target);
  state.counters["recovery_ms"] = bestRecovery * 1e3;
  state.counters["cp_sync_ms"] = bestFloor * 1e3;
  state.counters["ratio"] = bestRecovery / bestFloor;
}
BENCHMARK(BM_RecoveryAgainstCpSync)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
