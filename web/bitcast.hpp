#pragma once
// std::bit_cast for the browser's libc++ 13, which lacks it, given only to the files that still
// use it (the preference store and its test); nothing new should.
#include <version>
#if !defined(__cpp_lib_bit_cast)
#include <cstring>
#include <type_traits>
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    memcpy(&to, &from, sizeof to);
    return to;
}
}  // namespace std
#endif
