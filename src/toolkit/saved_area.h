#pragma once

#include "toolkit/damage.h"
#include "toolkit/raster.h"

namespace vodogled {

/// What is saved, copied and printed of the picture: the picture as the
/// window shows it from x = 1 to 1023 and from y = 70 (the question line
/// included) to 799, 1023 × 730 pixels at 1×. Child widgets and open panels
/// lie above the picture, never in it, so they are left out by themselves.
inline constexpr Box kSavedArea{1, 70, 1024, 800};

/// The device pixels that picture pixels of `box` cover at a scale, as the
/// picture lays them out.
[[nodiscard]] inline Box deviceBox(const Box& box, PixelScale scale) noexcept
{
    return {scale.toDevice(box.left), scale.toDevice(box.top), scale.toDevice(box.right),
            scale.toDevice(box.bottom)};
}

} // namespace vodogled
