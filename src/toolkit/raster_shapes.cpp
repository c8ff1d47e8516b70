// The filled shapes: boxes, rectangles with a border, ellipses.
#include "toolkit/pixel_count.h"
#include "toolkit/raster.h"
#include "toolkit/raster_spans.h"

#include <algorithm>
#include <cmath>

namespace vodogled {

using raster_detail::clip;
using raster_detail::putRow;
using raster_detail::putSpan;
using raster_detail::sortBox;
using raster_detail::Span;
using raster_detail::Unsigned;
using raster_detail::Wide;

namespace {

// ⌊√value⌋, exactly: the double's root is only a first guess, within a
// last place of 53 bits, which one Newton step brings to within one.
Unsigned squareRootFloor(Unsigned value)
{
    constexpr Unsigned kLargestRoot = ~uint64_t{0};
    Unsigned root = static_cast<Unsigned>(std::sqrt(static_cast<double>(value)));
    if (root != 0) {
        root = (root + value / root) / 2;
    }
    root = std::min(root, kLargestRoot);
    while (root * root > value) {
        --root;
    }
    while (root < kLargestRoot && (root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

} // namespace

void fillBox(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t colour)
{
    sortBox(x1, y1, x2, y2);
    const Span xs = clip(x1, x2, view.originX, view.width);
    const Span ys = clip(y1, y2, view.originY, view.height);
    if (xs.from >= xs.to) {
        return;
    }
    uint64_t written = 0;
    for (int64_t y = ys.from; y < ys.to; ++y) {
        written += putSpan(view, y, xs.from, xs.to, colour);
    }
    countPixelsWritten(written);
}

void drawRectangle(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen,
                   uint32_t brush)
{
    sortBox(x1, y1, x2, y2);
    if (x1 == x2 || y1 == y2) {
        return;
    }
    // Boxes two pixels wide or high or less are all border. Otherwise each
    // pixel is written once: the top and bottom rows, and each row between
    // as border, inside, border. x2 − 1 cannot overflow since x2 > x1, but
    // the width itself may exceed the int range.
    if (int64_t{x2} - x1 <= 2 || int64_t{y2} - y1 <= 2) {
        fillBox(view, x1, y1, x2, y2, pen);
        return;
    }
    const Span xs = clip(x1, x2, view.originX, view.width);
    const Span ys = clip(y1, y2, view.originY, view.height);
    if (xs.from >= xs.to) {
        return;
    }
    const Span inner = clip(int64_t{x1} + 1, int64_t{x2} - 1, view.originX, view.width);
    uint64_t written = 0;
    for (int64_t y = ys.from; y < ys.to; ++y) {
        const bool edge = y == y1 || y == int64_t{y2} - 1;
        written += putRow(view, y, xs, edge ? Span{0, 0} : inner, pen, brush);
    }
    countPixelsWritten(written);
}

namespace {

/// The rows of the ellipse inscribed in a box, in units of half a pixel so
/// that centres and radii are whole numbers: pixel column x has its centre
/// at 2x + 1, the box spans 2·x1 … 2·x2.
class EllipseRows {
public:
    EllipseRows(int x1, int y1, int x2, int y2)
        : cx_(int64_t{x1} + x2), cy_(int64_t{y1} + y2), ry_(int64_t{y2} - y1),
          rx2_(Wide{int64_t{x2} - x1} * (int64_t{x2} - x1)), ry2_(Wide{ry_} * ry_)
    {
    }

    /// The columns [from, to) of row y inside the ellipse, those x with
    /// (2x + 1 − cx)² ry² ≤ rx² (ry² − dy²), dy the row centre's distance
    /// from the centre; false for a row with none. With radii below 2^32
    /// both sides stay below 2^128, so the rim is exact for every box.
    bool span(int64_t y, int64_t& from, int64_t& to) const
    {
        const Wide dy = Wide{2 * y + 1 - cy_};
        const Wide height = ry2_ - dy * dy;
        if (height < 0) {
            return false;
        }
        const Unsigned room = static_cast<Unsigned>(rx2_) * static_cast<Unsigned>(height);
        // Largest d ≥ 0 with d² · ry² ≤ room: d · ry ≤ ⌊√room⌋.
        const auto limit = static_cast<Wide>(squareRootFloor(room) / static_cast<Unsigned>(ry_));
        // 2x + 1 − cx in [−limit, limit], and of the parity of 1 − cx.
        from = static_cast<int64_t>(floorDiv<Wide>(cx_ - 1 - limit + 1, 2));
        to = static_cast<int64_t>(floorDiv<Wide>(cx_ - 1 + limit, 2)) + 1;
        return from < to;
    }

private:
    int64_t cx_;
    int64_t cy_;
    int64_t ry_;
    Wide rx2_;
    Wide ry2_;
};

/// The interior of row y, columns [from, to) of the ellipse: the pixels
/// whose four neighbours lie inside it too, in the box of rows y1 … y2 − 1;
/// empty on its first and last rows.
Span interior(const EllipseRows& rows, int64_t y, int y1, int y2, int64_t from, int64_t to)
{
    int64_t aboveFrom = 0;
    int64_t aboveTo = 0;
    int64_t belowFrom = 0;
    int64_t belowTo = 0;
    const bool above = rows.span(y - 1, aboveFrom, aboveTo) && y - 1 >= y1;
    const bool below = rows.span(y + 1, belowFrom, belowTo) && y + 1 < y2;
    if (!above || !below) {
        return {from + 1, from + 1};
    }
    return {std::max({from + 1, aboveFrom, belowFrom}), std::min({to - 1, aboveTo, belowTo})};
}

} // namespace

void drawEllipse(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen,
                 uint32_t brush)
{
    sortBox(x1, y1, x2, y2);
    if (x1 == x2 || y1 == y2) {
        return;
    }
    const EllipseRows rows(x1, y1, x2, y2);
    const Span ys = clip(y1, y2, view.originY, view.height);
    uint64_t written = 0;
    for (int64_t y = ys.from; y < ys.to; ++y) {
        int64_t from = 0;
        int64_t to = 0;
        if (!rows.span(y, from, to)) {
            continue;
        }
        const Span inside = interior(rows, y, y1, y2, from, to);
        const Span row = clip(from, to, view.originX, view.width);
        const Span inner = clip(std::max(inside.from, row.from), std::min(inside.to, row.to),
                                view.originX, view.width);
        written += putRow(view, y, row, inner, pen, brush);
    }
    countPixelsWritten(written);
}
} // namespace vodogled
