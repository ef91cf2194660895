#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by this process so far (global operator new is counted).
std::uint64_t allocation_count();

}  // namespace bench
