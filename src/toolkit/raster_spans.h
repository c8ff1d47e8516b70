#pragma once

// The rasterizer's own pieces, which its shapes, lines and views share: the
// runs of one row and the mapping of picture pixels to device pixels. Not
// for use outside the rasterizer (raster_view.cpp, raster_shapes.cpp,
// raster_line.cpp).

#include "toolkit/floor_div.h"
#include "toolkit/raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vodogled::raster_detail {

__extension__ using Wide = __int128;
__extension__ using Unsigned = unsigned __int128;

struct Span {
    int64_t from;
    int64_t to; // excluded
};

// The part of [from, to) that the view's range [origin, origin + size) holds.
inline Span clip(int64_t from, int64_t to, int origin, int size)
{
    return {std::max<int64_t>(from, origin), std::min<int64_t>(to, int64_t{origin} + size)};
}

inline void sortBox(int& x1, int& y1, int& x2, int& y2)
{
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
}

// Long runs of one colour (the backdrop clears a million pixels a click) go
// through the C library's vectorised fill of 32-bit units.
static_assert(sizeof(wchar_t) == sizeof(uint32_t));
[[gnu::noinline]] void fillLongRun(uint32_t* from, size_t count, uint32_t colour);

// Inlined where it is called: a line's pixel at a ratio of 2 is two runs of
// two, for which a call costs more than the writes.
[[gnu::always_inline]] inline void fillRun(uint32_t* from, uint32_t* to, uint32_t colour)
{
    constexpr std::ptrdiff_t kShortRun = 8;
    const std::ptrdiff_t count = to - from;
    if (count <= 0) {
        return;
    }
    if (count <= kShortRun) {
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            from[i] = colour;
        }
    } else {
        fillLongRun(from, static_cast<size_t>(count), colour);
    }
}

inline bool unscaled(const PixelView& view)
{
    return view.scaleNum == view.scaleDen;
}

inline uint32_t* pixel(const PixelView& view, int64_t x, int64_t y)
{
    return view.bits + (y - view.originY) * view.stride + (x - view.originX);
}

// The first device pixel of picture pixel p, counted from the device pixel
// of the view's origin. The mapping is taken from the picture's own origin,
// so that views of one picture at different origins (the image and the
// drawing kept under a label) agree on every pixel. Only pixels the view
// holds (and the one past them) are mapped, all within the int range, and a
// ratio's fraction is small: 64 bits hold the product.
inline int64_t device(const PixelView& view, int64_t p, int origin)
{
    if (view.scaleDen == 1) {
        // A whole ratio (2 on a 4K screen): no division on a line's every pixel.
        return (p - origin) * view.scaleNum;
    }
    const auto at = [&](int64_t q) { return floorDiv<int64_t>(q * view.scaleNum, view.scaleDen); };
    return at(p) - at(origin);
}

// Picture pixels [from, to) of row y, which the caller has clipped to the
// view. Each of these returns the device pixels it wrote, which a shape
// counts once for all its rows (countPixelsWritten).
inline uint64_t putSpan(const PixelView& view, int64_t y, int64_t from, int64_t to, uint32_t colour)
{
    if (from >= to) {
        return 0;
    }
    if (unscaled(view)) {
        fillRun(pixel(view, from, y), pixel(view, to, y), colour);
        return static_cast<uint64_t>(to - from);
    }
    const int64_t top = device(view, y, view.originY);
    const int64_t left = device(view, from, view.originX);
    // Below a scale of 1 several picture pixels share a device pixel: each
    // span still takes one, so that a thin line does not vanish.
    const int64_t bottom =
        std::min<int64_t>(std::max(device(view, y + 1, view.originY), top + 1), view.deviceHeight);
    const int64_t right =
        std::min<int64_t>(std::max(device(view, to, view.originX), left + 1), view.deviceWidth);
    for (int64_t row = top; row < bottom; ++row) {
        uint32_t* line = view.bits + row * view.stride;
        fillRun(line + left, line + right, colour);
    }
    return right > left && bottom > top ? static_cast<uint64_t>((right - left) * (bottom - top))
                                        : 0;
}

// Inlined in a line's loop, with a way of its own at a whole ratio (2 on a
// 4K screen), where a pixel is a square of device pixels cut only where the
// buffer ends: a sweep draws some hundred thousand of them.
[[gnu::always_inline]] inline uint64_t put(const PixelView& view, int64_t x, int64_t y,
                                           uint32_t colour)
{
    if (unscaled(view)) {
        *pixel(view, x, y) = colour;
        return 1;
    }
    if (view.scaleDen != 1) {
        return putSpan(view, y, x, x + 1, colour);
    }
    const int64_t size = view.scaleNum;
    const int64_t top = (y - view.originY) * size;
    const int64_t left = (x - view.originX) * size;
    const int64_t bottom = std::min<int64_t>(top + size, view.deviceHeight);
    const int64_t right = std::min<int64_t>(left + size, view.deviceWidth);
    if (right <= left) {
        return 0;
    }
    uint32_t* line = view.bits + top * view.stride + left;
    for (int64_t row = top; row < bottom; ++row, line += view.stride) {
        for (int64_t i = 0; i < right - left; ++i) {
            line[i] = colour;
        }
    }
    return bottom > top ? static_cast<uint64_t>((right - left) * (bottom - top)) : 0;
}

// A row of a filled shape: its pixels [row) in the pen, those of [inner) in
// the brush; both are already clipped to the view.
inline uint64_t putRow(const PixelView& view, int64_t y, Span row, Span inner, uint32_t pen,
                       uint32_t brush)
{
    if (inner.from >= inner.to) {
        return putSpan(view, y, row.from, row.to, pen);
    }
    return putSpan(view, y, row.from, inner.from, pen) +
           putSpan(view, y, inner.from, inner.to, brush) + putSpan(view, y, inner.to, row.to, pen);
}

} // namespace vodogled::raster_detail
