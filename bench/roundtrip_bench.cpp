// The record-text engine beside the iconv floor: reading and writing again
// the meibo.dat of a full department (1001 employees) and an attendance month
// of 1001 rows, next to iconv alone decoding the same bytes to UTF-8 and
// encoding them back. Each engine benchmark also reports "x_iconv", its time
// over the floor's for the same bytes. bench/roundtrip-ratio.sh measures the
// same as whole processes (kotori-data roundtrip).
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/fixtures/roundtripfixtures.h"
#include "files/attendance.h"
#include "files/employees.h"

namespace {

using namespace kotori::files;

const QByteArray& meiboBytes() {
  static const QByteArray b = kotori::bench::fullEmployeeFileBytes();
  return b;
}
const QByteArray& sifBytes() {
  static const QByteArray b = kotori::bench::fullAttendanceMonthBytes();
  return b;
}

QByteArray convert(iconv_t cd, const QByteArray& in) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  QByteArray out(in.size() * 3 / 2 + 16, Qt::Uninitialized);
  char* src = const_cast<char*>(in.constData());
  size_t srcLeft = static_cast<size_t>(in.size());
  char* dst = out.data();
  size_t dstLeft = static_cast<size_t>(out.size());
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return {};
  out.resize(out.size() - static_cast<qsizetype>(dstLeft));
  return out;
}

// The floor: CP932 to UTF-8 and back through iconv, no value parsed.
struct Floor {
  iconv_t decode = iconv_open("UTF-8", "CP932");
  iconv_t encode = iconv_open("CP932", "UTF-8");
  ~Floor() {
    iconv_close(decode);
    iconv_close(encode);
  }
  QByteArray roundTrip(const QByteArray& bytes) const { return convert(encode, convert(decode, bytes)); }
  // The best of a few round trips, in seconds.
  double seconds(const QByteArray& bytes) const {
    double best = 1e9;
    for (int i = 0; i < 7; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(roundTrip(bytes).size());
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
  }
};

template <class R>
void roundTrip(benchmark::State& state, const Layout<R>& layout, const QByteArray& bytes) {
  Floor floor;
  double best = 1e9;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    R value{};
    const ReadResult r = layout.read(bytes, value);
    const QByteArray again = layout.write(value);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (r.status != ReadResult::Status::Ok || again != bytes) {
      state.SkipWithError("the file does not read back as written");
      return;
    }
  }
  state.counters["x_iconv"] = best / floor.seconds(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}

void BM_MeiboRoundTrip1001(benchmark::State& state) { roundTrip(state, employeeFileLayout(), meiboBytes()); }
BENCHMARK(BM_MeiboRoundTrip1001)->Unit(benchmark::kMillisecond);

void BM_SifRoundTrip1001(benchmark::State& state) { roundTrip(state, attendanceLayout(), sifBytes()); }
BENCHMARK(BM_SifRoundTrip1001)->Unit(benchmark::kMillisecond);

void iconvFloor(benchmark::State& state, const QByteArray& bytes) {
  Floor floor;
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
