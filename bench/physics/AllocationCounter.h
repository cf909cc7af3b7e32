#pragma once
#include <cstdint>

// Heap allocations made by this program so far (operator new is counted).
uint64_t AllocationCount();
