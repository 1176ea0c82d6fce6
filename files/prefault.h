#pragma once
// Asks the kernel to give a fresh buffer all its pages in one call, before it
// is written. Touching a large new buffer page by page (a file read into it,
// a table filled) costs one page fault per 4 KiB, which on a virtual machine
// can take longer than the work itself. Left as they are: a buffer under
// 64 KiB, a buffer whose last page is already there (memory used again), and
// every buffer on a kernel without MADV_POPULATE_WRITE (Linux before 5.14);
// their pages then come one by one as before. Nothing is written into the
// buffer.
#include <cstddef>
#include <vector>

namespace kotori {

void prefault(void* data, std::size_t size);

// A vector's room for n elements, its new pages taken in one step.
template <class T>
void reservePrefaulted(std::vector<T>& v, std::size_t n) {
  v.reserve(n);
  prefault(v.data(), n * sizeof(T));
}

}  // namespace kotori
