#pragma once

#include <cstdint>

namespace vodogled {

/// A window onto 32-bit pixels: `width` × `height` pixels whose top-left pixel
/// stands at (originX, originY) of the picture. Drawing is given in picture
/// coordinates anywhere in the 32-bit range and lands only on the pixels the
/// view holds.
struct PixelView {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    /// Pixels from one row to the next.
    int stride = 0;
    int originX = 0;
    int originY = 0;
};

/// Fills columns x1 … x2−1 of rows y1 … y2−1 (corners sorted first).
void fillBox(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t colour);

/// The box filled with `brush`, its border pixels in `pen`.
void drawRectangle(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen,
                   uint32_t brush);

/// The ellipse inscribed in the box: pixels whose centres lie inside it, in
/// `brush`, and those of them with a neighbour outside it, in `pen`.
void drawEllipse(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen,
                 uint32_t brush);

/// From (x1, y1) up to, not including, (x2, y2). Along the longer axis every
/// pixel is drawn; across it the line takes the nearest pixel, halves rounded
/// toward larger coordinates.
void drawLine(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen);

/// The smallest box that holds every pixel the operation may touch, as
/// (left, top, right, bottom) with right and bottom excluded, in 64 bits so
/// that boxes beyond the 32-bit range are not wrapped.
struct Bounds {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;

    [[nodiscard]] bool intersects(const Bounds& other) const noexcept
    {
        return left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
};

[[nodiscard]] Bounds boxBounds(int x1, int y1, int x2, int y2) noexcept;
[[nodiscard]] Bounds lineBounds(int x1, int y1, int x2, int y2) noexcept;
[[nodiscard]] Bounds viewBounds(const PixelView& view) noexcept;

} // namespace vodogled
