#pragma once

#include <cstdint>

namespace vodogled {

// Pixel sums and products of the scene are 32-bit integers that wrap like the
// machine registers they were designed for. Signed overflow is undefined in
// C++, so they are formed on unsigned values and converted back (C++20 makes
// the conversion modular).
[[nodiscard]] constexpr int32_t add32(int32_t a, int32_t b) noexcept
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

[[nodiscard]] constexpr int32_t sub32(int32_t a, int32_t b) noexcept
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

[[nodiscard]] constexpr int32_t mul32(int32_t a, int32_t b) noexcept
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

[[nodiscard]] constexpr int32_t neg32(int32_t a) noexcept
{
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}

/// Integer division by 2, truncated toward zero (never overflows).
[[nodiscard]] constexpr int32_t div2(int32_t a) noexcept
{
    return a / 2;
}

} // namespace vodogled
