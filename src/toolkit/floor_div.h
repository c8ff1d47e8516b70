#pragma once

namespace vodogled {

/// a / b rounded toward minus infinity, for a positive divisor: device pixels
/// of negative picture coordinates and half-pixel rims need it.
template <typename Int> [[nodiscard]] constexpr Int floorDiv(Int a, Int b) noexcept
{
    const Int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

} // namespace vodogled
