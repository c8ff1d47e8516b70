#pragma once

#include "toolkit/colour.h"

namespace vodogled {

/// A font of the window's one family ("MS Sans Serif" in the design), given by
/// its character height in pixels as the controls' fonts are.
struct FontSpec {
    int pixelHeight = 11;
    bool bold = false;
    Colour colour = clWindowText;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

/// The window's own font: 11 pixels, which is 8 points at 96 dots per inch.
inline constexpr FontSpec kWindowFont{};

/// Points at 96 dots per inch to pixels, rounded half up as the design's
/// toolkit did: 8 → 11, 10 → 13, 12 → 16, 14 → 19.
[[nodiscard]] constexpr int pointsToPixels(int points) noexcept
{
    return (points * 96 + 36) / 72;
}

} // namespace vodogled
