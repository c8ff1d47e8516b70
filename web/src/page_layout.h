#pragma once

// The page's own rules for laying the design out in a browser's window, in
// CSS pixels; the design's size and its factor are the program's.

#include "res/picture_geometry.h"
#include "toolkit/fit_factor.h"

#include <cmath>

namespace vodogled::web {

/// The least a finger or a pointer is given to hit.
inline constexpr int kHitSize = 24;

/// Below this factor a window held upright (a phone) is asked to be turned,
/// in a line of this height above the design.
inline constexpr double kTurnBelow = 0.5;
inline constexpr int kTurnHeight = 24;

struct PageFit {
    double factor = 1;
    /// Whether the line that asks for the device to be turned stands above.
    bool turn = false;
};

/// The factor for a window of that size: the program's rule, here also
/// below 1; on a window held upright where it falls below kTurnBelow, the
/// factor for the window less the line above it.
[[nodiscard]] constexpr PageFit pageFit(int width, int height) noexcept
{
    const double factor = fitFactor(res::kDesignSize, width, height, true);
    if (height <= width || factor >= kTurnBelow) {
        return {factor, false};
    }
    return {fitFactor(res::kDesignSize, width, height - kTurnHeight, true), true};
}

/// The screen the program is told of for a window `width` CSS pixels wide
/// fitted at `factor`: the design's pixels across the window, both the
/// screen's width and the width the design is fitted into. Where the whole
/// design fits (a phone or a tablet too, at a factor below 1) the screen is
/// the design's own, so that the layout for 1024 is taken and its panels
/// stand right of the picture's curves.
[[nodiscard]] inline int pageScreenWidth(int width, double factor) noexcept
{
    const int across = static_cast<int>(std::floor(width / factor));
    return givenScreenWidth(res::kDesignSize, across, across);
}

} // namespace vodogled::web
