// Counts each thread's allocations, for the benchmarks that report them. Weak, so that a sanitizer's own operators win.

#include "allocations.h"

#include <cstdlib>
#include <new>

namespace {
constinit thread_local long long allocations = 0;
}

[[gnu::weak]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
[[gnu::weak]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::weak]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace orvessa::bench {

long long ThreadAllocations() { return allocations; }

}  // namespace orvessa::bench
