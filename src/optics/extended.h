#pragma once

// Extended precision of our own: a 64-bit significand and a 15-bit exponent
// with subnormals, every operation rounded to nearest with ties to even. The
// bits are those of the x87 80-bit format at its default precision, computed
// in integers alone, so that every processor and compiler gives the same
// results whatever its floating-point unit or rounding mode.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <stdexcept>

namespace vodogled {

/// An invalid operation, a division by zero or an overflow. The type has no
/// infinities and no NaN: where IEEE arithmetic would make one, it throws.
class ArithmeticFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Extended {
public:
    /// The 80-bit layout: sign and biased exponent in 16 bits, and the
    /// significand with its explicit integer bit.
    struct Bits {
        uint16_t signAndExponent = 0;
        uint64_t significand = 0;
        friend bool operator==(const Bits&, const Bits&) = default;
    };

    static constexpr int kExponentBias = 16383;
    static constexpr uint16_t kMaxBiasedExponent = 0x7ffe;

    /// +0.
    constexpr Extended() noexcept = default;

    // Doubles and integers convert implicitly, as they did to long double,
    // so that the solver's formulas read as they are written.

    /// Exact. An infinity or a NaN is a failure.
    Extended(double value);

    /// Exact for every 64-bit integer.
    template <std::signed_integral T>
    constexpr Extended(T value) noexcept : Extended(fromInteger(static_cast<int64_t>(value)))
    {
    }

    /// The value of a canonical 80-bit pattern; an infinity, a NaN, an
    /// unnormal or a pseudo-denormal is a failure.
    static constexpr Extended fromBits(Bits bits)
    {
        const uint16_t biased = bits.signAndExponent & 0x7fff;
        const bool integerBit = (bits.significand >> 63) != 0;
        if (biased > kMaxBiasedExponent || integerBit != (biased != 0)) {
            throw ArithmeticFailure("not a canonical extended value");
        }
        Extended e;
        e.bits_ = bits;
        return e;
    }

    [[nodiscard]] constexpr Bits bits() const noexcept { return bits_; }
    [[nodiscard]] constexpr bool isNegative() const noexcept
    {
        return (bits_.signAndExponent & 0x8000) != 0;
    }
    [[nodiscard]] constexpr bool isZero() const noexcept { return bits_.significand == 0; }

    /// Rounded to the nearest double, ties to even, subnormals included; a
    /// magnitude that rounds beyond the largest double is an overflow.
    [[nodiscard]] double toDouble() const;

    /// Rounded to the nearest integer, ties to even; a result outside the
    /// signed 64-bit range is a failure.
    [[nodiscard]] int64_t roundHalfEven() const;

    /// The correctly rounded square root; a negative argument is invalid
    /// (the root of −0 is −0).
    [[nodiscard]] Extended squareRoot() const;

    constexpr Extended operator-() const noexcept
    {
        Extended e = *this;
        e.bits_.signAndExponent ^= 0x8000;
        return e;
    }

    friend Extended operator+(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a, const Extended& b) { return a + -b; }
    friend Extended operator*(const Extended& a, const Extended& b);
    /// A zero divisor (0/0 included) is a failure.
    friend Extended operator/(const Extended& a, const Extended& b);

    /// −0 equals +0.
    friend bool operator==(const Extended& a, const Extended& b) noexcept
    {
        return compare(a, b) == 0;
    }
    friend std::weak_ordering operator<=>(const Extended& a, const Extended& b) noexcept
    {
        return compare(a, b) <=> 0;
    }

private:
    static constexpr Extended fromInteger(int64_t value) noexcept
    {
        Extended e;
        if (value == 0) {
            return e;
        }
        const bool negative = value < 0;
        const uint64_t magnitude =
            negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        const int shift = std::countl_zero(magnitude);
        e.bits_.significand = magnitude << shift;
        e.bits_.signAndExponent =
            static_cast<uint16_t>((negative ? 0x8000 : 0) | (kExponentBias + 63 - shift));
        return e;
    }

    /// −1, 0 or 1 as a is below, equal to or above b.
    static int compare(const Extended& a, const Extended& b) noexcept;

    Bits bits_;
};

/// Sine and cosine of a double, correctly rounded to the 64-bit significand
/// for every finite double; an infinity or a NaN is invalid.
[[nodiscard]] Extended sine(double angle);
[[nodiscard]] Extended cosine(double angle);

} // namespace vodogled
