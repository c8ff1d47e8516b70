#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace vodogled {

// The solver's results are defined by arithmetic on a 64-bit significand
// (the x87 extended format), each named result rounded to a double when it is
// stored. A platform whose long double is narrower would give other pixels.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit significand");
static_assert(std::numeric_limits<double>::digits == 53, "double must be IEEE 754 binary64");

/// An invalid operation, a division by zero or an overflow in the solver.
class ArithmeticFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// π rounded to nearest at 64 significant bits.
inline constexpr long double kPi = 0xc.90fdaa22168c235p-2L;

/// Degrees to radians at extended precision, multiplied by π first and then
/// divided by 180, as every angle of the program is formed.
[[nodiscard]] constexpr long double radians(long double degrees) noexcept
{
    return degrees * kPi / 180;
}

/// numerator / denominator; a zero denominator (0/0 included) is a failure.
[[nodiscard]] long double quotient(long double numerator, long double denominator);

/// The square root; a negative argument is a failure.
[[nodiscard]] long double squareRoot(long double value);

/// Sine and cosine of a stored angle, returned at extended precision.
[[nodiscard]] long double sine(double angle) noexcept;
[[nodiscard]] long double cosine(double angle) noexcept;

/// Rounds an extended value to the double it is stored as. A value that is
/// not finite, or whose rounding lies beyond the range of a double, is a
/// failure.
[[nodiscard]] double toDouble(long double value);

/// Round to nearest, ties to even, as a signed 64-bit integer. Throws
/// ArithmeticFailure when the value is not finite or does not fit.
[[nodiscard]] int64_t roundHalfEven(long double value);

/// The low 32 bits of a rounded value, as the pixel fields keep it.
[[nodiscard]] constexpr int32_t lowWord(int64_t value) noexcept
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

/// A real position as a window pixel: rounded half to even, low 32 bits.
[[nodiscard]] inline int32_t pixel(long double value)
{
    return lowWord(roundHalfEven(value));
}

/// 32-bit integer division truncated toward zero; a zero divisor is a
/// failure, and the one quotient that does not fit (INT32_MIN / -1) wraps.
[[nodiscard]] int32_t truncatingQuotient(int32_t dividend, int32_t divisor);

} // namespace vodogled
