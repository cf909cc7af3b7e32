#pragma once
#include <atomic>
#include <cstddef>

// Every operator new of this test program, counted (AllocationCounter.cpp
// replaces the global allocation functions).
extern std::atomic<std::size_t> g_allocations;
