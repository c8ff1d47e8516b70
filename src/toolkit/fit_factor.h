#pragma once

#include "toolkit/picture_geometry.h"

namespace vodogled {

/// The largest factor in quarter steps (… 1, 1.25, 1.5 …) at which the
/// design still fits the given area. On the desktop it is never below 1
/// (the design's own size, as a small screen shows it); a page goes on
/// below 1 in eighths (0.875, 0.75 … 0.375), so that a laptop's browser
/// window, a portrait tablet and a phone show the whole design, and no
/// further: a screen narrower than 0.375 of the design scrolls.
[[nodiscard]] constexpr double fitFactor(DesignSize design, int width, int height,
                                         bool belowOne = false) noexcept
{
    constexpr int kLargestQuarters = 32; // 8 ×
    int quarters = kLargestQuarters;
    while (quarters > 4 &&
           (design.width * quarters > 4 * width || design.height * quarters > 4 * height)) {
        --quarters;
    }
    if (!belowOne || quarters > 4 || (design.width <= width && design.height <= height)) {
        return quarters / 4.0;
    }
    constexpr int kSmallestEighths = 3;
    int eighths = 7;
    while (eighths > kSmallestEighths &&
           (design.width * eighths > 8 * width || design.height * eighths > 8 * height)) {
        --eighths;
    }
    return eighths / 8.0;
}

/// The width of screen the program's layout rule is given. Where the screen
/// a fitted window has (the work area less the frame; in the page, the
/// viewport) is at least the design's width, the program is given the
/// design's own screen, exactly as wide as the design: the rule takes the
/// design's own layout, the picture is as wide, and the design is centred
/// on the screen at its factor. A narrower screen keeps its own width.
[[nodiscard]] constexpr int givenScreenWidth(DesignSize design, int screenWidth,
                                             int fittedWidth) noexcept
{
    return fittedWidth >= design.width ? design.width : screenWidth;
}

/// Where a design `design` pixels long begins in an area `area` pixels long:
/// centred, the odd pixel to the far side, and at 0 where it does not fit,
/// so that its top and left are always shown.
[[nodiscard]] constexpr int centredStart(int area, int design) noexcept
{
    return area > design ? (area - design) / 2 : 0;
}

} // namespace vodogled
