#pragma once

#include "optics/extended.h"

#include <cstdint>

namespace vodogled {

// The solver's results are defined by arithmetic on a 64-bit significand
// (the x87 extended format), each named result rounded to a double when it is
// stored. Extended computes it in integers, the same on every processor.

/// π rounded to nearest at 64 significant bits: 0xc.90fdaa22168c235p-2.
inline constexpr Extended kPi = Extended::fromBits({0x4000, 0xc90fdaa22168c235});

/// Degrees to radians at extended precision, multiplied by π first and then
/// divided by 180, as every angle of the program is formed.
[[nodiscard]] inline Extended radians(Extended degrees)
{
    return degrees * kPi / 180;
}

/// numerator / denominator; a zero denominator (0/0 included) is a failure.
[[nodiscard]] inline Extended quotient(Extended numerator, Extended denominator)
{
    return numerator / denominator;
}

/// The square root; a negative argument is a failure.
[[nodiscard]] inline Extended squareRoot(Extended value)
{
    return value.squareRoot();
}

/// Rounds an extended value to the double it is stored as. A value whose
/// rounding lies beyond the range of a double is a failure.
[[nodiscard]] inline double toDouble(Extended value)
{
    return value.toDouble();
}

/// Round to nearest, ties to even, as a signed 64-bit integer. Throws
/// ArithmeticFailure when the value does not fit.
[[nodiscard]] inline int64_t roundHalfEven(Extended value)
{
    return value.roundHalfEven();
}

/// The low 32 bits of a rounded value, as the pixel fields keep it.
[[nodiscard]] constexpr int32_t lowWord(int64_t value) noexcept
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

/// A real position as a window pixel: rounded half to even, low 32 bits.
[[nodiscard]] inline int32_t pixel(Extended value)
{
    return lowWord(roundHalfEven(value));
}

/// 32-bit integer division truncated toward zero; a zero divisor is a
/// failure, and the one quotient that does not fit (INT32_MIN / -1) wraps.
[[nodiscard]] int32_t truncatingQuotient(int32_t dividend, int32_t divisor);

} // namespace vodogled
