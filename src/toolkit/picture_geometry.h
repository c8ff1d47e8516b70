#pragma once

#include "toolkit/damage.h"
#include "toolkit/raster.h"

namespace vodogled {

/// The size of a program's design: what every screen fits by one factor.
struct DesignSize {
    int width = 0;
    int height = 0;
};

/// The places a program gives its picture, which the toolkit is handed and
/// does not hold: the picture, its SVG and its print all draw by them.
struct PictureGeometry {
    /// Where canvas operations draw: each is cut off at its edges, and a
    /// rectangle that covers it starts a new picture. Labels are painted
    /// wherever they stand.
    Box area;
    /// What is saved, copied and printed of the picture.
    Box saved;
    /// The picture's least height: every drawing lies above it.
    int height = 0;
    /// The design a window fits to its screen.
    DesignSize design;
};

/// Whether a rectangle with these bounds starts a new picture: it covers
/// the whole picture area.
[[nodiscard]] inline bool startsNewPicture(const Bounds& box, const Box& area) noexcept
{
    return box.left <= area.left && box.top <= area.top && box.right >= area.right &&
           box.bottom >= area.bottom;
}

/// The device pixels that picture pixels of `box` cover at a scale, as the
/// picture lays them out.
[[nodiscard]] inline Box deviceBox(const Box& box, PixelScale scale) noexcept
{
    return {scale.toDevice(box.left), scale.toDevice(box.top), scale.toDevice(box.right),
            scale.toDevice(box.bottom)};
}

} // namespace vodogled
