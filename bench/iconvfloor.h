#pragma once
// The floor the engine's and the lists' benchmarks are measured against:
// iconv alone on the same bytes (CP932 to UTF-8, and for a round trip back
// to CP932), no value parsed. Each benchmark beside it reports "x_iconv",
// its best time over the floor's best time.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <iconv.h>

#include <algorithm>
#include <chrono>

namespace kotori::bench {

// in converted through cd in one call; empty when iconv refuses it.
inline QByteArray iconvConvert(iconv_t cd, const QByteArray& in) {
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

// The best of a few runs of f, in seconds.
template <class F>
double bestSeconds(F f, int runs = 7) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

class IconvFloor {
 public:
  IconvFloor() = default;
  IconvFloor(const IconvFloor&) = delete;
  IconvFloor& operator=(const IconvFloor&) = delete;
  ~IconvFloor() {
    iconv_close(decode_);
    iconv_close(encode_);
  }

  // Bytes already in memory decoded and encoded again.
  QByteArray roundTrip(const QByteArray& bytes) const { return iconvConvert(encode_, iconvConvert(decode_, bytes)); }
  // The files read and decoded, as a list that reads them does; the bytes
  // decoded, or -1 when a file cannot be read or is not CP932.
  qint64 readAndDecode(const QStringList& files) const {
    qint64 total = 0;
    for (const QString& path : files) {
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) return -1;
      const QByteArray bytes = f.readAll();
      const QByteArray text = iconvConvert(decode_, bytes);
      if (text.isEmpty() && !bytes.isEmpty()) return -1;
      total += bytes.size();
    }
    return total;
  }

  double roundTripSeconds(const QByteArray& bytes) const {
    return bestSeconds([&] { benchmark::DoNotOptimize(roundTrip(bytes).size()); });
  }
  double readSeconds(const QStringList& files) const {
    return bestSeconds([&] { benchmark::DoNotOptimize(readAndDecode(files)); });
  }

 private:
  iconv_t decode_ = iconv_open("UTF-8", "CP932");
  iconv_t encode_ = iconv_open("CP932", "UTF-8");
};

// Runs body once per iteration, timing each run; body answers whether its
// result is what it should be (else the benchmark stops with an error).
// Reports "x_iconv": the best run over floorSeconds.
template <class Body>
void timedAgainstFloor(benchmark::State& state, double floorSeconds, Body body) {
  double best = 1e9;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool right = body();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (!right) {
      state.SkipWithError("the result is not what was written");
      return;
    }
  }
  state.counters["x_iconv"] = best / floorSeconds;
}

}  // namespace kotori::bench
