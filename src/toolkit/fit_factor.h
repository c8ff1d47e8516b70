#pragma once

namespace vodogled {

/// The design's size, which every screen fits by one factor.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

/// The largest factor in quarter steps (… 0.75, 1, 1.25, 1.5 …) at which the
/// design still fits the given area: 1.25 at 1920 × 1080 and at 1280 × 1024,
/// 1.75 at 2560 × 1440. On the desktop it is never below 1 (the design's own
/// size, as a small screen shows it); a page may go down to 0.5, so that a
/// portrait tablet shows the whole design.
[[nodiscard]] constexpr double fitFactor(int width, int height, bool belowOne = false) noexcept
{
    constexpr int kLargestQuarters = 32; // 8 ×
    int quarters = kLargestQuarters;
    while (quarters > 4 &&
           (kDesignWidth * quarters > 4 * width || kDesignHeight * quarters > 4 * height)) {
        --quarters;
    }
    while (belowOne && quarters > 2 &&
           (kDesignWidth * quarters > 4 * width || kDesignHeight * quarters > 4 * height)) {
        --quarters;
    }
    return quarters / 4.0;
}

} // namespace vodogled
