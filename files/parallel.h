#pragma once
// Work spread over the machine's cores: the pay of a department's employees,
// the two month files of a pay period. Each call waits for all of its work;
// nothing runs on after it returns.
//
// work(i) must write only what index i owns and may read what every index
// shares; the results are then the same as one thread's, in the same places.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kotori {

// How many threads parallelFor uses at most (the cores, at least 1).
inline std::size_t parallelThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n;
}

// Runs work(i) for every i in 0..count-1, at least minPerThread indexes to a
// thread, and returns when all have run. The first exception a work throws
// is thrown here once every thread has stopped; the indexes not yet taken
// then do not run. Where no thread can be started, the caller's thread does
// it all.
template <class Work>
void parallelFor(std::size_t count, Work&& work, std::size_t minPerThread = 1) {
  const std::size_t threads =
      std::min(parallelThreads(), std::max<std::size_t>(1, count / std::max<std::size_t>(1, minPerThread)));
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex errorMutex;
  auto run = [&] {
    for (;;) {
      if (failed.load(std::memory_order_relaxed)) return;
      const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) return;
      try {
        work(i);
      } catch (...) {
        const std::lock_guard lock(errorMutex);
        if (!error) error = std::current_exception();
        failed.store(true, std::memory_order_relaxed);
      }
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // fewer helpers: the caller's thread takes what is left
    }
  }
  run();
  for (std::thread& h : helpers) h.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace kotori
