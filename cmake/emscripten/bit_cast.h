#pragma once

// Emscripten 3.1.6's C++ library (Debian 12's) predates std::bit_cast, with
// which the extended type reads the bits of a double: here it is, on the
// compiler's builtin. The WebAssembly build includes this ahead of every
// source file; a library that has its own keeps it.

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
// The builtin itself refuses types of different sizes or not trivially
// copyable, as the standard's does.
template <class To, class From> constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
