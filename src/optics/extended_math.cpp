#include "optics/extended_math.h"

#include "scene/wrapping.h"

#include <cmath>

namespace vodogled {

namespace {

// The smallest magnitude that rounds to infinity as a double: DBL_MAX plus
// half its last place. Below it, the rounding is DBL_MAX at worst.
constexpr long double kDoubleOverflow = 0x1.fffffffffffff8p+1023L;

// Every integer of magnitude up to 2^64 is exact in the extended format, so
// the bounds of int64_t compare exactly.
constexpr long double kTwoTo63 = 0x1p63L;

} // namespace

long double quotient(long double numerator, long double denominator)
{
    if (denominator == 0) {
        throw ArithmeticFailure("division by zero");
    }
    return numerator / denominator;
}

long double squareRoot(long double value)
{
    if (!(value >= 0)) {
        throw ArithmeticFailure("square root of a negative number");
    }
    return std::sqrt(value);
}

long double sine(double angle) noexcept
{
    return std::sin(static_cast<long double>(angle));
}

long double cosine(double angle) noexcept
{
    return std::cos(static_cast<long double>(angle));
}

double toDouble(long double value)
{
    if (!std::isfinite(value)) {
        throw ArithmeticFailure("invalid operation");
    }
    const long double magnitude = std::fabs(value);
    if (magnitude >= kDoubleOverflow) {
        throw ArithmeticFailure("overflow");
    }
    if (magnitude > std::numeric_limits<double>::max()) {
        return value < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return static_cast<double>(value);
}

int64_t roundHalfEven(long double value)
{
    if (!std::isfinite(value)) {
        throw ArithmeticFailure("rounding of a value that is not finite");
    }
    // Below 2^64 in magnitude the fraction value - floor(value) is exact, so
    // the tie is recognised exactly, whatever the rounding mode in force.
    long double result = std::floor(value);
    const long double fraction = value - result;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(result, 2.0L) != 0)) {
        result += 1;
    }
    if (result < -kTwoTo63 || result >= kTwoTo63) {
        throw ArithmeticFailure("rounding beyond the signed 64-bit range");
    }
    return static_cast<int64_t>(result);
}

int32_t truncatingQuotient(int32_t dividend, int32_t divisor)
{
    if (divisor == 0) {
        throw ArithmeticFailure("integer division by zero");
    }
    if (divisor == -1) {
        return neg32(dividend);
    }
    return dividend / divisor;
}

} // namespace vodogled
