#include "heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> allocations{0};

} // namespace

namespace vodogled::bench {

uint64_t heapAllocations() noexcept
{
    return allocations.load(std::memory_order_relaxed);
}

} // namespace vodogled::bench

// The plain forms only: the array and nothrow forms of the library call
// these, and the aligned forms keep their own pairs of allocation and release.
void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
