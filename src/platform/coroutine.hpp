#pragma once
/// C++20 coroutines under both standard libraries the game is built with. libc++ 13 (the
/// browser build) has them only as <experimental/coroutine>, in std::experimental; the names
/// are brought into std so that the rest of the code writes std::coroutine_handle either way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
