// Debian 12's emscripten ships a libc++ older than std::bit_cast; the
// compiler's builtin is the same operation. Included ahead of every source
// of the page's build only.
#pragma once

#include <bit>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From> constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
