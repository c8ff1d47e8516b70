#pragma once

#include "toolkit/damage.h"
#include "toolkit/raster.h"

#include <algorithm>

namespace vodogled {

/// A box of picture pixels as bounds.
[[nodiscard]] inline Bounds boundsOf(const Box& box) noexcept
{
    return {box.left, box.top, box.right, box.bottom};
}

[[nodiscard]] inline bool isEmpty(const Bounds& b) noexcept
{
    return b.left >= b.right || b.top >= b.bottom;
}

/// What both hold; empty where they do not meet.
[[nodiscard]] inline Bounds intersection(const Bounds& a, const Bounds& b) noexcept
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

/// Whether `inner` lies inside `outer`; an empty one lies anywhere.
[[nodiscard]] inline bool within(const Bounds& inner, const Bounds& outer) noexcept
{
    return isEmpty(inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                              inner.right <= outer.right && inner.bottom <= outer.bottom);
}

/// The smallest bounds that hold both; `a` may be empty, `b` may not.
[[nodiscard]] inline Bounds widened(const Bounds& a, const Bounds& b) noexcept
{
    return isEmpty(a) ? b
                      : Bounds{std::min(a.left, b.left), std::min(a.top, b.top),
                               std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace vodogled
