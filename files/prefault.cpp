#include "files/prefault.h"

#include <atomic>
#include <cerrno>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace kotori {

namespace {
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif
// Cleared after the kernel refuses the advice once (an older kernel).
std::atomic<bool> kernelTakesIt{true};
}  // namespace

void prefault(void* data, std::size_t size) {
  if (size < 64 * 1024 || !kernelTakesIt.load(std::memory_order_relaxed)) return;
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // Whole pages inside the buffer only: the advice must not reach memory
  // that belongs to someone else (it would not change it, but there is no
  // reason to fault it in).
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
  const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
  if (to <= from) return;
  // Memory the program had before (a buffer used again) already has its
  // pages; asking again would only cost time. Its last page tells.
  unsigned char resident = 0;
  if (mincore(reinterpret_cast<void*>(to - page), page, &resident) == 0 && (resident & 1) != 0) return;
  if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0 && errno == EINVAL)
    kernelTakesIt.store(false, std::memory_order_relaxed);
}

}  // namespace kotori
