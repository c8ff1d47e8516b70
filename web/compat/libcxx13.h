// Debian 12's emscripten ships libc++ 13, which predates std::bit_cast and
// the conversions of floating-point numbers in <charconv>. Included ahead of
// every source of the page's build only, this adds them: bit_cast on the
// compiler's builtin, the conversions of a double on the C library's, with
// the same results for what the program converts (the runner's scale).
#pragma once

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From> constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
#endif

/// The shortest decimal that reads back as `value`.
inline to_chars_result to_chars(char* first, char* last, double value)
{
    char text[32];
    int length = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    if (length < 0 || length > last - first) {
        return {last, errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

/// A decimal in fixed notation: digits with at most one point, a sign only
/// in front, no exponent.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format)
{
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    bool digits = false;
    bool point = false;
    for (; p != last; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits = true;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits || format != chars_format::fixed) {
        return {first, errc::invalid_argument};
    }
    value = std::strtod(std::string(first, p).c_str(), nullptr);
    return {p, errc()};
}

} // namespace std
#endif
