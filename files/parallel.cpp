#include "files/parallel.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kotori {

namespace {

// Set on every thread while it runs parallel work (the helpers always).
thread_local bool inParallelWork = false;

// One call's work: the indexes are handed out one at a time.
struct Job {
  const std::function<void(std::size_t)>* work = nullptr;
  std::size_t count = 0;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorMutex;
  std::exception_ptr error;

  void drain() {
    while (!failed.load(std::memory_order_relaxed)) {
      const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) return;
      try {
        (*work)(i);
      } catch (...) {
        const std::lock_guard lock(errorMutex);
        if (!error) error = std::current_exception();
        failed.store(true, std::memory_order_relaxed);
      }
    }
  }
};

// The helper threads. A call posts its job, works on it itself, and waits
// until every helper it asked for is done with it; so a helper never misses
// a job it was asked to help with.
class Helpers {
 public:
  // The program's helpers, never destroyed: they wait to the end.
  static Helpers& shared() {
    static Helpers* helpers = new Helpers;
    return *helpers;
  }

  // False when another thread's call holds the helpers.
  bool run(std::size_t count, std::size_t wanted, const std::function<void(std::size_t)>& work) {
    std::unique_lock call(callMutex_, std::try_to_lock);
    if (!call.owns_lock()) return false;
    startUpTo(wanted);
    Job job;
    job.work = &work;
    job.count = count;
    {
      const std::lock_guard lock(mutex_);
      job_ = &job;
      asked_ = std::min(wanted, threads_.size());
      busy_ = asked_;
      ++generation_;
    }
    wake_.notify_all();
    inParallelWork = true;
    job.drain();
    inParallelWork = false;
    {
      std::unique_lock lock(mutex_);
      done_.wait(lock, [&] { return busy_ == 0; });
      job_ = nullptr;
    }
    if (job.error) std::rethrow_exception(job.error);
    return true;
  }

 private:
  void startUpTo(std::size_t wanted) {
    while (threads_.size() < wanted) {
      const std::size_t index = threads_.size();
      try {
        threads_.emplace_back([this, index] { serve(index); });
      } catch (const std::system_error&) {
        return;  // fewer helpers: the caller's thread takes what is left
      }
    }
  }

  void serve(std::size_t index) {
    inParallelWork = true;
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return generation_ != seen; });
      seen = generation_;
      if (index >= asked_) continue;
      Job* job = job_;
      lock.unlock();
      job->drain();
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex callMutex_;  // one call at a time
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;  // only the calling thread adds to it
  Job* job_ = nullptr;
  std::uint64_t generation_ = 0;
  std::size_t asked_ = 0;
  std::size_t busy_ = 0;
};

}  // namespace

std::size_t parallelThreads() {
  // Asked once: the answer is read from the system's files.
  static const std::size_t threads = [] {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? std::size_t{1} : std::size_t{n};
  }();
  return threads;
}

namespace detail {

void runParallel(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& work) {
  if (!inParallelWork && Helpers::shared().run(count, helpers, work)) return;
  for (std::size_t i = 0; i < count; ++i) work(i);
}

}  // namespace detail

}  // namespace kotori
