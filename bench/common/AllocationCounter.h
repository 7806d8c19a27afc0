#pragma once
// Counts heap allocations made through operator new, so a benchmark can show
// that a steady frame or step allocates nothing. Link AllocationCounter.cpp
// into the benchmark (vorlan_add_bench does).
#include <cstdint>

namespace bench {
int64_t AllocationCount();
}  // namespace bench
