#pragma once

#include <cstdint>

namespace vodogled::bench {

/// Calls of the global operator new since the benchmark started: the heap
/// allocations of the program's own C++ code (Qt's containers allocate with
/// malloc and are not counted).
[[nodiscard]] uint64_t heapAllocations() noexcept;

} // namespace vodogled::bench
