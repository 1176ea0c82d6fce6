#pragma once
// Work spread over the machine's cores: the pay of a department's employees,
// the two month files of a pay period, the pieces of a long file being
// written. Each call waits for all of its work; nothing runs on after it
// returns.
//
// work(i) must write only what index i owns and may read what every index
// shares; the results are then the same as one thread's, in the same places.
//
// The threads are started once, on first use, and wait between calls:
// starting a thread costs more than much of the work they take.
#include <cstddef>
#include <functional>

namespace kotori {

// How many threads parallelFor uses at most (the cores, at least 1).
std::size_t parallelThreads();

namespace detail {
// Runs work(i) for every i below count on the calling thread and at most
// helpers waiting threads.
void runParallel(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& work);
}  // namespace detail

// Runs work(i) for every i in 0..count-1, at least minPerThread indexes to a
// thread, and returns when all have run. The first exception a work throws
// is thrown here once every thread has stopped taking work; the indexes not
// yet taken then do not run.
//
// Work that calls parallelFor itself, or a call made while another thread's
// call holds the threads, runs on its caller's thread; so does everything
// when no thread can be started.
template <class Work>
void parallelFor(std::size_t count, Work&& work, std::size_t minPerThread = 1) {
  if (minPerThread == 0) minPerThread = 1;
  const std::size_t wanted = count / minPerThread;
  const std::size_t threads = wanted < parallelThreads() ? wanted : parallelThreads();
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  detail::runParallel(count, threads - 1, std::function<void(std::size_t)>(std::ref(work)));
}

}  // namespace kotori
