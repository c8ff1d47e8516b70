#pragma once

// The solver's arithmetic on x86-64's hardware long double, the x87 format at
// its default 64-bit precision: what our extended type reproduces in
// integers. The sines are a parameter: the C library's sinl and cosl for the
// benchmark, the program's own correctly rounded ones where the hardware's
// arithmetic is compared with ours bit for bit. Only the benchmark and the
// tests on x86-64 use it; the program never computes in long double.

#include "optics/extended.h"

#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the comparator is the x87 80-bit format");

namespace vodogled::test {

/// Sines is a struct of static sine(double) and cosine(double) that return
/// long double.
template <class Sines> struct LongDoubleArithmetic {
    using Number = long double;

    static Number pi() { return 0xc.90fdaa22168c235p-2L; }
    static Number sine(double angle) { return Sines::sine(angle); }
    static Number cosine(double angle) { return Sines::cosine(angle); }

    static Number quotient(Number numerator, Number denominator)
    {
        if (denominator == 0) {
            throw ArithmeticFailure("division by zero");
        }
        return numerator / denominator;
    }

    static Number squareRoot(Number value)
    {
        if (!(value >= 0)) {
            throw ArithmeticFailure("square root of a negative number");
        }
        return std::sqrt(value);
    }

    /// An infinity, a NaN or a value that rounds beyond the largest double
    /// (from half a last place above it) is a failure.
    static double toDouble(Number value)
    {
        if (!std::isfinite(value)) {
            throw ArithmeticFailure("invalid operation");
        }
        if (std::fabs(value) >= 0x1.fffffffffffff8p+1023L) {
            throw ArithmeticFailure("overflow");
        }
        return static_cast<double>(value);
    }

    static int64_t roundHalfEven(Number value)
    {
        if (!std::isfinite(value)) {
            throw ArithmeticFailure("rounding of a value that is not finite");
        }
        Number result = std::floor(value);
        const Number fraction = value - result;
        if (fraction > 0.5L || (fraction == 0.5L && std::fmod(result, 2.0L) != 0)) {
            result += 1;
        }
        if (result < -0x1p63L || result >= 0x1p63L) {
            throw ArithmeticFailure("rounding beyond the signed 64-bit range");
        }
        return static_cast<int64_t>(result);
    }
};

/// The C library's sine and cosine at long double precision.
struct LibrarySines {
    static long double sine(double angle) { return std::sin(static_cast<long double>(angle)); }
    static long double cosine(double angle) { return std::cos(static_cast<long double>(angle)); }
};

} // namespace vodogled::test
