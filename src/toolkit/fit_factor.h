#pragma once

namespace vodogled {

/// The design's size, which every screen fits by one factor.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

/// The largest factor in quarter steps (… 1, 1.25, 1.5 …) at which the
/// design still fits the given area: 1.25 at 1920 × 1080 and at 1280 × 1024,
/// 1.75 at 2560 × 1440. On the desktop it is never below 1 (the design's own
/// size, as a small screen shows it); a page goes on below 1 in eighths
/// (0.875, 0.75 … 0.375), so that a laptop's browser window, a portrait
/// tablet and a phone show the whole design, and no further: a screen
/// narrower than 0.375 of the design scrolls.
[[nodiscard]] constexpr double fitFactor(int width, int height, bool belowOne = false) noexcept
{
    constexpr int kLargestQuarters = 32; // 8 ×
    int quarters = kLargestQuarters;
    while (quarters > 4 &&
           (kDesignWidth * quarters > 4 * width || kDesignHeight * quarters > 4 * height)) {
        --quarters;
    }
    if (!belowOne || quarters > 4 || (kDesignWidth <= width && kDesignHeight <= height)) {
        return quarters / 4.0;
    }
    constexpr int kSmallestEighths = 3;
    int eighths = 7;
    while (eighths > kSmallestEighths &&
           (kDesignWidth * eighths > 8 * width || kDesignHeight * eighths > 8 * height)) {
        --eighths;
    }
    return eighths / 8.0;
}

} // namespace vodogled
