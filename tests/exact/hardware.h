#pragma once

// The comparator of the extended type: x86-64's own long double, the x87
// format at its default 64-bit precision, and the Debian MPFR for sines.

#include "optics/extended.h"

#include <cstdint>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the comparator is the x87 80-bit format");

namespace vodogled::exact {

inline long double hardware(Extended value)
{
    const Extended::Bits bits = value.bits();
    long double result = 0;
    std::memcpy(&result, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&result) + 8, &bits.signAndExponent, 2);
    return result;
}

/// The 80-bit pattern of a long double (a NaN or an infinity included).
inline Extended::Bits bitsOf(long double value)
{
    Extended::Bits bits;
    std::memcpy(&bits.significand, &value, 8);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return bits;
}

/// How many operations to compare: the sanitizer build is a Debug build,
/// some ten times slower, and checks a hundredth.
#ifdef VODOGLED_SANITIZE_SAMPLE
inline constexpr int64_t kSampleDivisor = 100;
#else
inline constexpr int64_t kSampleDivisor = 1;
#endif

} // namespace vodogled::exact
