/*
 * Checks that parallelFor runs the work once for each index, has finished them all when it
 * returns, and hands an exception from the work to its caller. The counters are atomic because the
 * work may run on several threads at once.
 */
#include <gtest/gtest.h>

#include "files/parallel.h"

#include <atomic>
#include <stdexcept>
#include <vector>

using kotori::parallelFor;

TEST(ParallelFor, RunsEveryIndexOnceAndWaitsForAll) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{1001}}) {
    std::vector<std::atomic<int>> runs(count);
    parallelFor(count, [&](std::size_t i) { runs[i].fetch_add(1); });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i << " of " << count;
  }
}

TEST(ParallelFor, AFailingWorkIsThrownToTheCaller) {
  std::atomic<int> done{0};
  EXPECT_THROW(parallelFor(
                   1000,
                   [&](std::size_t i) {
                     if (i == 500) throw std::runtime_error("work 500");
                     done.fetch_add(1);
                   },
                   1),
               std::runtime_error);
  // Every thread has stopped by then: nothing counts on afterwards.
  const int after = done.load();
  // Index 500 throws before it counts, so even if all the others run the sum stops at 999.
  EXPECT_LT(after, 1000);
  EXPECT_EQ(done.load(), after);
}
