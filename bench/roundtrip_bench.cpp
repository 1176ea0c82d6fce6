// The record-text engine beside the iconv floor: reading and writing again
// the meibo.dat of a full department (1001 employees) and an attendance month
// of 1001 rows, next to iconv alone decoding the same bytes to UTF-8 and
// encoding them back. Each engine benchmark also reports "x_iconv", its time
// over the floor's for the same bytes. bench/roundtrip-ratio.sh measures the
// same as whole processes (kotori-data roundtrip).
#include <benchmark/benchmark.h>

#include "bench/fixtures/roundtripfixtures.h"
#include "bench/iconvfloor.h"
#include "files/attendance.h"
#include "files/employees.h"

namespace {

using namespace kotori::files;
using kotori::bench::IconvFloor;

const QByteArray& meiboBytes() {
  static const QByteArray b = kotori::bench::fullEmployeeFileBytes();
  return b;
}
const QByteArray& sifBytes() {
  static const QByteArray b = kotori::bench::fullAttendanceMonthBytes();
  return b;
}

template <class R>
void roundTrip(benchmark::State& state, const Layout<R>& layout, const QByteArray& bytes) {
  const IconvFloor floor;
  kotori::bench::timedAgainstFloor(state, floor.roundTripSeconds(bytes), [&] {
    R value{};
    const ReadResult r = layout.read(bytes, value);
    const QByteArray again = layout.write(value);
    return r.status == ReadResult::Status::Ok && again == bytes;
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}

void BM_MeiboRoundTrip1001(benchmark::State& state) { roundTrip(state, employeeFileLayout(), meiboBytes()); }
BENCHMARK(BM_MeiboRoundTrip1001)->Unit(benchmark::kMillisecond);

void BM_SifRoundTrip1001(benchmark::State& state) { roundTrip(state, attendanceLayout(), sifBytes()); }
BENCHMARK(BM_SifRoundTrip1001)->Unit(benchmark::kMillisecond);

void iconvFloor(benchmark::State& state, const QByteArray& bytes) {
  const IconvFloor floor;
  if (floor.roundTrip(bytes) != bytes) {
    state.SkipWithError("iconv does not give the same bytes back");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(floor.roundTrip(bytes).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}

void BM_MeiboIconvFloor(benchmark::State& state) { iconvFloor(state, meiboBytes()); }
BENCHMARK(BM_MeiboIconvFloor)->Unit(benchmark::kMillisecond);

void BM_SifIconvFloor(benchmark::State& state) { iconvFloor(state, sifBytes()); }
BENCHMARK(BM_SifIconvFloor)->Unit(benchmark::kMillisecond);

}  // namespace
