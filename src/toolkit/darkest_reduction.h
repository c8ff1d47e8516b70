#pragma once

#include "toolkit/banded_pixels.h"
#include "toolkit/damage.h"

#include <cstdint>

namespace vodogled {

/// The luminance of an RGB pixel (the Rec. 709 weights, in 256ths):
/// what "darkest" compares.
[[nodiscard]] constexpr uint32_t luminance(uint32_t pixel) noexcept
{
    return 54 * ((pixel >> 16) & 0xFFU) + 183 * ((pixel >> 8) & 0xFFU) + 19 * (pixel & 0xFFU);
}

/// Below a scale of 1 a device pixel covers more than one picture pixel
/// each way, and drawn at that scale a picture row or column would reach
/// no device pixel at all (at 0.75 every fourth): a line one pixel wide
/// that lies on it would vanish. So the picture is drawn at 1 (`from`) and
/// each device pixel of `to`, at the scale below 1, shows the darkest by
/// luminance of the picture pixels it covers (the first of them, row by
/// row, where two are as dark): every line stays visible.
///
/// A layer (`from` in no colour, 0, where nothing is drawn) is shown over
/// the picture `under` (drawn at 1 too): a device pixel that covers any
/// drawn pixel of it shows the darkest of what the two show at 1 there, the
/// layer's pixel where it is drawn and the picture's elsewhere, so that a
/// line of the picture beside one of the layer is not lost under it; one
/// that covers none of the layer's drawn pixels shows none (0), and the
/// picture's own reduction there.
///
/// Brings up to date the device pixels of `to` that picture pixels `box`
/// reach. Device pixel d covers the picture pixels x with floor(x·scale) =
/// d. Rows of `from` (or `under`) not held show its window colour.
void reduceToDarkest(const BandedPixels& from, BandedPixels& to, const Box& box,
                     const BandedPixels* under = nullptr);

/// The box widened to the picture pixels of the device pixels it reaches at
/// a scale below 1: a changed picture pixel changes the whole device pixel
/// that covers it, which a face copying device pixels floor(left·scale) …
/// floor(right·scale) − 1 would otherwise miss.
[[nodiscard]] Box onDevicePixels(const Box& box, PixelScale scale) noexcept;

} // namespace vodogled
