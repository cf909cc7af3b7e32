#pragma once
#include <cstdint>

// Heap allocations made by this program so far (every operator new is counted),
// for benchmarks that check a path allocates nothing.
uint64_t AllocationCount();
