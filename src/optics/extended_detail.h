#pragma once

// What the arithmetic and the sine share inside the extended type: the
// unpacked form of a value and the one rounding of an exact result.

#include "optics/extended.h"

#include <bit>
#include <cstdint>

namespace vodogled::extended_detail {

__extension__ using Wide = unsigned __int128;

/// The exponent of the last significand bit of the smallest normal and of
/// every subnormal: 1 − 16383 − 63.
inline constexpr int32_t kMinExponent = 1 - Extended::kExponentBias - 63;

/// ±significand · 2^exponent.
struct Unpacked {
    bool negative = false;
    int32_t exponent = 0;
    uint64_t significand = 0;
};

constexpr Unpacked unpack(const Extended& value) noexcept
{
    const Extended::Bits bits = value.bits();
    const int32_t biased = bits.signAndExponent & 0x7fff;
    return {value.isNegative(), (biased == 0 ? 1 : biased) + kMinExponent - 1, bits.significand};
}

/// Shifts a nonzero subnormal significand up to its integer bit.
constexpr void normalize(Unpacked& u) noexcept
{
    const int shift = std::countl_zero(u.significand);
    u.significand <<= shift;
    u.exponent -= shift;
}

constexpr int countLeadingZeros(Wide value) noexcept
{
    const auto high = static_cast<uint64_t>(value >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(value));
}

/// ±(significand + δ) · 2^exponent rounded to nearest, ties to even, where
/// δ lies strictly between 0 and 1 when `sticky` is set and is 0 otherwise.
/// The sticky part must stay below the rounding position (it does when the
/// significand needs a left shift of at most 63 bits). An overflow throws.
Extended pack(bool negative, int64_t exponent, Wide significand, bool sticky);

} // namespace vodogled::extended_detail
