// Reading a year of one store's month files as the sales analyses and the
// voucher summaries do: twelve daily-report months and twelve voucher
// months (24 files) found by name and read from disk, beside the floor of
// the same files' bytes read, decoded from CP932 and split into lines.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "files/cp932.h"
#include "files/dailyreport.h"
#include "files/io.h"
#include "files/vouchers.h"

namespace {

using namespace kotori;

// A busy month: every day 60 customer slips of 4 lines, a few purchases and
// bank movements, and about 15 vouchers with Japanese memos.
struct StoreYear {
  // Declared before folder, which is built from its path, and so destroyed after it.
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  const QString store = QStringLiteral("駅前店");
  const int year = 2026;
  // Size of all the files together, the amount one pass of either benchmark reads.
  std::int64_t bytes = 0;
  QStringList paths;

  StoreYear() {
    // The data tree and then the store's folder are made before the first month is written into
    // them.
    folder.ensureTree();
    folder.ensureDeptFolder(store);
    for (int month = 1; month <= 12; ++month) {
      files::DailyReportMonth reports;
      reports.monthlyFixedCost = 310000;
      files::VoucherMonth vouchers;
      // All twelve months get 31 filled days, February included, so the files carry the same load
      // and day(31) has figures to read in each month. A year comes to 372 days, 22,320 slips and
      // 5,580 vouchers.
      for (int d = 1; d <= 31; ++d) {
        files::DailyReportDay& day = *reports.day(d);
        // Each figure differs by day and by position: figure 3 of day 2 is 2000 + 3 * 37.5 =
        // 2112.5.
        for (int i = 0; i < files::kDailyFigures; ++i) day.values[std::size_t(i)] = 1000.0 * d + i * 37.5;
        for (int k = 0; k < 5; ++k) day.petty.push_back({10 + 2 * k, 1234.5f + float(k), std::int16_t(k % 2)});
        day.deposits.push_back({1, 150000});
        day.withdrawals.push_back({2, 30000});
        day.receivables = {{41, 12000}, {43, 8800}};
        day.credit = {{10, 45000, 0}, {12, 3300.5f, 1}};
        for (int s = 0; s < 60; ++s) {
          files::DailySlip slip;
          // Some values vary with the slip and the others are fixed. Slip 7, for example, has 18,
          // 7 and 21 in the middle, then 15 and 5407.
          slip.values = {2, 1, 0, 1, float(17 + s % 6), float(s % 60), float(19 + s % 5), 15, 5400.f + float(s), 1, 0};
          for (int l = 0; l < 4; ++l) slip.lines.push_back({std::int16_t(100 + l), std::int16_t(1 + l % 2)});
          day.slips.push_back(slip);
        }
        day.morningCash = {3, 4, 0, 20, 10, 30, 10, 40, 10, 50};
        day.afternoonCash = day.morningCash;
        // Fifteen vouchers a day, to parties 10 to 24 with amounts 1080 to 1094. The Japanese memo
        // gives the decoder double-byte text.
        for (int v = 0; v < 15; ++v) {
          files::Voucher x;
          x.toKind = files::SupplierParty;
          x.toId = 10 + v;
          x.amount = 1080 + v;
          x.tax = 80;
          x.ioKind = files::Payment;
          x.fromKind = files::StoreParty;
          x.accountId = 5;
          x.memo = QStringLiteral("仕入れ 第%1便 酒類・食品").arg(v + 1);
          vouchers.day(d)->vouchers.push_back(x);
        }
      }
      // The paths come from the same folder, store, year and month that the loaders are given
      // later, which is how BM_ReadStoreYear finds the files again.
      const QString dailyPath = files::dailyReportPath(folder, store, year, month);
      const QString voucherPath = files::voucherPath(folder, store, year, month);
      files::writeDailyReportMonth(dailyPath, reports);
      files::writeVoucherMonth(voucherPath, vouchers);
      for (const QString& p : {dailyPath, voucherPath}) {
        paths << p;
        // Has to follow the writes, since QFile reports size 0 for a file that does not exist yet.
        bytes += QFile(p).size();
      }
    }
  }
};

const StoreYear& storeYear() {
  static const StoreYear y;
  return y;
}

void BM_ReadStoreYear(benchmark::State& state) {
  const StoreYear& y = storeYear();
  // Both month objects are reused for all the files, so each load after the first replaces an
  // earlier month's contents.
  files::DailyReportMonth reports;
  files::VoucherMonth vouchers;
  for (auto _ : state) {
    double sales = 0;
    int count = 0;
    for (int month = 1; month <= 12; ++month) {
      const files::MonthFileLoad a = files::loadDailyReportMonth(y.folder, y.store, y.year, month, reports);
      const files::MonthFileLoad b = files::loadVoucherMonth(y.folder, y.store, y.year, month, vouchers);
      if (a.result.status != files::ReadResult::Status::Ok || b.result.status != files::ReadResult::Status::Ok) {
        state.SkipWithError("a month file did not read back");
        return;
      }
      // One figure and one count are taken from each month and handed to DoNotOptimize below, so
      // the loaded data is really used.
      sales += reports.day(31)->figure(files::TotalSales);
      count += vouchers.voucherCount();
    }
    benchmark::DoNotOptimize(sales);
    benchmark::DoNotOptimize(count);
  }
  // Bytes over all passes. The floor reports the same product, so the two rates can be set side by
  // side.
  state.SetBytesProcessed(state.iterations() * y.bytes);
}
BENCHMARK(BM_ReadStoreYear)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The floor: the same 24 files read whole, decoded and split, nothing parsed.
void BM_ReadStoreYearFloor(benchmark::State& state) {
  const StoreYear& y = storeYear();
  for (auto _ : state) {
    qsizetype lines = 0;
    // Goes straight to the stored paths, so finding a file by its name is not part of the floor.
    for (const QString& p : y.paths) {
      QByteArray content;
      if (!files::readBytes(p, content).ok()) {
        state.SkipWithError("a month file is missing");
        return;
      }
      auto text = cp932::decode(content);
      if (!text) {
        state.SkipWithError("a month file is not CP932");
        return;
      }
      // Only keeps the split from being optimised away. An empty piece after a final line break is
      // counted too, so this is not an exact number of values.
      lines += text->split(QStringLiteral("\r\n")).size();
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * y.bytes);
}
BENCHMARK(BM_ReadStoreYearFloor)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
