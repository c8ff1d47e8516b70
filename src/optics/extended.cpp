#include "optics/extended.h"

#include "optics/extended_detail.h"

#include <array>
#include <bit>

namespace vodogled {

namespace {

using extended_detail::kMinExponent;
using extended_detail::unpack;
using extended_detail::Unpacked;
using extended_detail::Wide;

// Exact double parameters: 52 stored fraction bits, the exponent of the
// smallest subnormal's last bit, the bias of a significand read as an integer.
constexpr int kDoubleFractionBits = 52;
constexpr int64_t kDoubleMinExponent = -1074;
constexpr int kDoubleIntegerBias = 1075;

/// Bits below `shift` (1 to 127) of `value`.
constexpr Wide lowBits(Wide value, unsigned shift)
{
    return value & ((Wide{1} << shift) - 1);
}

/// Whether dropping the low `shift` bits (1 to 127) of `value` rounds up,
/// ties to even; `sticky` says that something nonzero lies below bit 0.
constexpr bool roundsUp(Wide value, unsigned shift, bool sticky)
{
    const Wide rest = lowBits(value, shift);
    const Wide half = Wide{1} << (shift - 1);
    const bool odd = ((value >> shift) & 1) != 0;
    return rest > half || (rest == half && (sticky || odd));
}

/// a ≥ b in magnitude.
bool magnitudeAtLeast(const Unpacked& a, const Unpacked& b)
{
    return a.exponent != b.exponent ? a.exponent > b.exponent : a.significand >= b.significand;
}

/// ⌈√value⌉, by Newton's iteration: for the table below, at compile time.
constexpr uint64_t ceilingSquareRoot(Wide value)
{
    Wide root = value;
    Wide next = (root + 1) / 2;
    while (next < root) {
        root = next;
        next = (root + value / root) / 2;
    }
    return static_cast<uint64_t>(root * root < value ? root + 1 : root);
}

/// ⌈√((i + 1) · 2^58)⌉ for the top six bits i of a 64-bit value: a root
/// from above within 3 %, where Newton's iteration starts.
constexpr std::array<uint64_t, 64> kRootStarts = [] {
    std::array<uint64_t, 64> starts{};
    for (size_t i = 0; i < starts.size(); ++i) {
        starts[i] = ceilingSquareRoot(Wide{i + 1} << 58);
    }
    return starts;
}();

/// ⌊√value⌋ for a value in [2^126, 2^128): three Newton steps on the top 64
/// bits and one on all of it come within one of the root, and the last
/// corrections make it exact, however good the steps were.
uint64_t integerSquareRoot(Wide value)
{
    const auto top = static_cast<uint64_t>(value >> 64);
    uint64_t guess = kRootStarts[top >> 58];
    for (int i = 0; i < 3; ++i) {
        guess = (guess + top / guess) / 2;
    }
    const Wide start = Wide{guess} << 32;
    Wide root = (start + value / start) / 2;
    constexpr Wide kLargest = ~uint64_t{0};
    if (root > kLargest) {
        root = kLargest;
    }
    while (root * root > value) {
        --root;
    }
    while (root < kLargest && (root + 1) * (root + 1) <= value) {
        ++root;
    }
    return static_cast<uint64_t>(root);
}

} // namespace

namespace extended_detail {

Extended pack(bool negative, int64_t exponent, Wide significand, bool sticky)
{
    if (significand == 0) {
        return negative ? -Extended() : Extended();
    }
    const int leading = countLeadingZeros(significand);
    significand <<= leading;
    exponent -= leading;
    // The kept 64 bits have their last bit at 2^(exponent + 64); below the
    // smallest normal the result is shifted further into a subnormal.
    int64_t resultExponent = exponent + 64;
    if (resultExponent >= kMinExponent) {
        // A normal result, the common case: the low 64 bits decide.
        uint64_t kept = static_cast<uint64_t>(significand >> 64);
        const auto rest = static_cast<uint64_t>(significand);
        constexpr uint64_t kHalf = uint64_t{1} << 63;
        if (rest > kHalf || (rest == kHalf && (sticky || (kept & 1) != 0))) {
            ++kept;
            if (kept == 0) {
                kept = kHalf;
                ++resultExponent;
            }
        }
        const int64_t b = resultExponent - kMinExponent + 1;
        if (b > Extended::kMaxBiasedExponent) {
            throw ArithmeticFailure("overflow");
        }
        return Extended::fromBits({static_cast<uint16_t>((negative ? 0x8000 : 0) | b), kept});
    }
    const int64_t shift = 64 + kMinExponent - resultExponent;
    resultExponent = kMinExponent;
    uint64_t kept = 0;
    bool up = false;
    if (shift < 128) {
        kept = static_cast<uint64_t>(significand >> shift);
        up = roundsUp(significand, static_cast<unsigned>(shift), sticky);
    } else if (shift == 128) {
        const Wide half = Wide{1} << 127;
        up = significand > half || (significand == half && sticky);
    }
    if (up) {
        ++kept;
        if (kept == 0) {
            kept = uint64_t{1} << 63;
            ++resultExponent;
        }
    }
    if (kept == 0) {
        return negative ? -Extended() : Extended();
    }
    uint16_t biased = 0;
    if ((kept >> 63) != 0) {
        const int64_t b = resultExponent - kMinExponent + 1;
        if (b > Extended::kMaxBiasedExponent) {
            throw ArithmeticFailure("overflow");
        }
        biased = static_cast<uint16_t>(b);
    }
    return Extended::fromBits({static_cast<uint16_t>((negative ? 0x8000 : 0) | biased), kept});
}

} // namespace extended_detail

Extended::Extended(double value)
{
    const auto raw = std::bit_cast<uint64_t>(value);
    const bool negative = (raw >> 63) != 0;
    const auto biased = static_cast<int>((raw >> kDoubleFractionBits) & 0x7ff);
    uint64_t fraction = raw & ((uint64_t{1} << kDoubleFractionBits) - 1);
    if (biased == 0x7ff) {
        throw ArithmeticFailure("invalid operation");
    }
    if (biased == 0) {
        if (fraction == 0) {
            *this = negative ? -Extended() : Extended();
            return;
        }
        // A subnormal double is a normal extended value.
        *this = extended_detail::pack(negative, kDoubleMinExponent, fraction, false);
        return;
    }
    fraction |= uint64_t{1} << kDoubleFractionBits;
    *this = extended_detail::pack(negative, biased - kDoubleIntegerBias, fraction, false);
}

double Extended::toDouble() const
{
    const uint64_t sign = isNegative() ? uint64_t{1} << 63 : 0;
    const Unpacked u = unpack(*this);
    if (u.significand == 0 || u.exponent == kMinExponent) {
        // Zero, or a subnormal far below half the smallest double.
        return std::bit_cast<double>(sign);
    }
    // 53 of the 64 bits, or fewer where the double is subnormal.
    int64_t exponent = u.exponent + 11;
    unsigned shift = 11;
    if (exponent < kDoubleMinExponent) {
        const int64_t more = kDoubleMinExponent - exponent;
        if (more > 53) { // below half the smallest subnormal
            return std::bit_cast<double>(sign);
        }
        shift += static_cast<unsigned>(more);
        exponent = kDoubleMinExponent;
    }
    uint64_t kept = static_cast<uint64_t>(Wide{u.significand} >> shift);
    if (roundsUp(u.significand, shift, false)) {
        ++kept;
        if (kept == uint64_t{1} << 53) {
            kept >>= 1;
            ++exponent;
        }
    }
    if (kept < (uint64_t{1} << kDoubleFractionBits)) {
        return std::bit_cast<double>(sign | kept); // subnormal or zero
    }
    const int64_t biased = exponent + kDoubleIntegerBias;
    if (biased >= 0x7ff) {
        throw ArithmeticFailure("overflow");
    }
    const uint64_t fraction = kept & ((uint64_t{1} << kDoubleFractionBits) - 1);
    return std::bit_cast<double>(sign | static_cast<uint64_t>(biased) << kDoubleFractionBits |
                                 fraction);
}

int64_t Extended::roundHalfEven() const
{
    const Unpacked u = unpack(*this);
    constexpr uint64_t kTwoTo63 = uint64_t{1} << 63;
    uint64_t magnitude = 0;
    if (u.exponent >= 0) {
        // At least 2^63: only −2^63 itself fits.
        if (u.significand != kTwoTo63 || u.exponent != 0 || !u.negative) {
            throw ArithmeticFailure("rounding beyond the signed 64-bit range");
        }
        return INT64_MIN;
    }
    const int64_t shift = -u.exponent;
    if (shift < 64) {
        magnitude = u.significand >> shift;
        if (roundsUp(u.significand, static_cast<unsigned>(shift), false)) {
            ++magnitude;
        }
    } else if (shift == 64) {
        magnitude = u.significand > kTwoTo63 ? 1 : 0;
    }
    if (magnitude >= kTwoTo63) {
        if (u.negative && magnitude == kTwoTo63) {
            return INT64_MIN;
        }
        throw ArithmeticFailure("rounding beyond the signed 64-bit range");
    }
    const auto value = static_cast<int64_t>(magnitude);
    return u.negative ? -value : value;
}

Extended Extended::squareRoot() const
{
    if (isZero()) {
        return *this;
    }
    if (isNegative()) {
        throw ArithmeticFailure("square root of a negative number");
    }
    Unpacked u = unpack(*this);
    extended_detail::normalize(u);
    // The radicand m·2^e as X·2^(e − s) with e − s even and X in [2^126,
    // 2^128), so that its root has 64 bits.
    const int s = (u.exponent & 1) != 0 ? 63 : 64;
    const Wide x = Wide{u.significand} << s;
    const uint64_t root = integerSquareRoot(x);
    // The root is never a tie: sqrt(X) = r + 1/2 would make X = r² + r + 1/4.
    const Wide remainder = x - Wide{root} * root;
    const Wide rounded = Wide{root} + (remainder > root ? 1 : 0);
    return extended_detail::pack(false, (u.exponent - s) / 2, rounded, false);
}

Extended operator+(const Extended& a, const Extended& b)
{
    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    if (y.significand == 0) {
        if (x.significand == 0) {
            // −0 only when both are −0.
            return x.negative && y.negative ? -Extended() : Extended();
        }
        return a;
    }
    if (x.significand == 0) {
        return b;
    }
    if (!magnitudeAtLeast(x, y)) {
        std::swap(x, y);
    }
    // The larger operand in bits 126 to 63, the smaller shifted right by the
    // difference of exponents; bits shifted out are kept as a sticky bit.
    const Wide big = Wide{x.significand} << 63;
    const Wide small = Wide{y.significand} << 63;
    const int64_t distance = x.exponent - y.exponent;
    Wide aligned = 0;
    bool lost = true;
    if (distance < 127) {
        aligned = small >> distance;
        lost = distance > 0 && lowBits(small, static_cast<unsigned>(distance)) != 0;
    }
    const int64_t exponent = x.exponent - 63;
    if (x.negative == y.negative) {
        return extended_detail::pack(x.negative, exponent, big + aligned, lost);
    }
    if (big == aligned) {
        return Extended(); // exact cancellation is +0
    }
    // With bits lost, the exact difference lies strictly between
    // big − aligned − 1 and big − aligned.
    const Wide difference = big - aligned - (lost ? 1 : 0);
    return extended_detail::pack(x.negative, exponent, difference, lost);
}

Extended operator*(const Extended& a, const Extended& b)
{
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    return extended_detail::pack(x.negative != y.negative, int64_t{x.exponent} + y.exponent,
                                 Wide{x.significand} * y.significand, false);
}

Extended operator/(const Extended& a, const Extended& b)
{
    if (b.isZero()) {
        throw ArithmeticFailure("division by zero");
    }
    const bool negative = a.isNegative() != b.isNegative();
    if (a.isZero()) {
        return negative ? -Extended() : Extended();
    }
    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    extended_detail::normalize(x);
    extended_detail::normalize(y);
    // One long division gives 64 or 65 quotient bits; a 65th bit from the
    // remainder where there are only 64, and the rest of the remainder is
    // the sticky bit.
    const Wide numerator = Wide{x.significand} << 64;
    Wide quotient = numerator / y.significand;
    Wide remainder = numerator - quotient * y.significand;
    int64_t exponent = int64_t{x.exponent} - y.exponent - 64;
    if ((quotient >> 64) == 0) {
        remainder <<= 1;
        const bool bit = remainder >= y.significand;
        quotient = quotient << 1 | (bit ? 1 : 0);
        remainder -= bit ? y.significand : 0;
        --exponent;
    }
    return extended_detail::pack(negative, exponent, quotient, remainder != 0);
}

int Extended::compare(const Extended& a, const Extended& b) noexcept
{
    if (a.isZero() && b.isZero()) {
        return 0;
    }
    if (a.isNegative() != b.isNegative()) {
        return a.isNegative() ? -1 : 1;
    }
    // Canonical patterns order by magnitude as (exponent, significand).
    const auto key = [](const Extended& e) {
        return Wide{static_cast<uint16_t>(e.bits_.signAndExponent & 0x7fff)} << 64 |
               e.bits_.significand;
    };
    const Wide ka = key(a);
    const Wide kb = key(b);
    if (ka == kb) {
        return 0;
    }
    const bool aLarger = ka > kb;
    return aLarger != a.isNegative() ? 1 : -1;
}

} // namespace vodogled
