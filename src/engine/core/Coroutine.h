#pragma once

// C++20 coroutines from <coroutine>, or, with a standard library that has
// only the experimental header (the browser build's), the same names
// brought into std so one source serves both.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
