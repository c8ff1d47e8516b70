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
template <typename U> U squareRootFloor(U value)
{
    constexpr U kLargestRoot = ~uint64_t{0};
    U root = static_cast<U>(std::sqrt(static_cast<double>(value)));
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
        : cx_(int64_t{x1} + x2), cy_(int64_t{y1} + y2), rx_(int64_t{x2} - x1),
          ry_(int64_t{y2} - y1), narrow_(rx_ < kNarrow && ry_ < kNarrow)
    {
    }

    /// The columns [from, to) of row y inside the ellipse, those x with
    /// (2x + 1 − cx)² ry² ≤ rx² (ry² − dy²), dy the row centre's distance
    /// from the centre; false for a row with none. With radii below 2^32
    /// both sides stay below 2^128, so the rim is exact for every box; below
    /// kNarrow they stay below 2^60, and 64 bits give the same columns
    /// without 128-bit division, which WebAssembly has only as a call.
    bool span(int64_t y, int64_t& from, int64_t& to) const
    {
        return narrow_ ? spanIn<int64_t, uint64_t>(y, from, to)
                       : spanIn<Wide, Unsigned>(y, from, to);
    }

private:
    static constexpr int64_t kNarrow = int64_t{1} << 15;

    template <typename S, typename U> bool spanIn(int64_t y, int64_t& from, int64_t& to) const
    {
        const S dy = S{2 * y + 1 - cy_};
        const S height = S{ry_} * ry_ - dy * dy;
        if (height < 0) {
            return false;
        }
        const U room = static_cast<U>(S{rx_} * rx_) * static_cast<U>(height);
        // Largest d ≥ 0 with d² · ry² ≤ room: d · ry ≤ ⌊√room⌋.
        const auto limit = static_cast<S>(squareRootFloor(room) / static_cast<U>(ry_));
        // 2x + 1 − cx in [−limit, limit], and of the parity of 1 − cx.
        from = static_cast<int64_t>(floorDiv<S>(cx_ - 1 - limit + 1, 2));
        to = static_cast<int64_t>(floorDiv<S>(cx_ - 1 + limit, 2)) + 1;
        return from < to;
    }

    int64_t cx_;
    int64_t cy_;
    int64_t rx_;
    int64_t ry_;
    bool narrow_;
};

/// A row's columns inside the ellipse, found once for the row, its
/// interior's and its neighbours' alike.
struct EllipseRow {
    bool inside = false;
    int64_t from = 0;
    int64_t to = 0;
};

EllipseRow rowOf(const EllipseRows& rows, int64_t y)
{
    EllipseRow row;
    row.inside = rows.span(y, row.from, row.to);
    return row;
}

/// The interior of row y, columns [from, to) of the ellipse: the pixels
/// whose four neighbours lie inside it too, in the box of rows y1 … y2 − 1;
/// empty on its first and last rows.
Span interior(const EllipseRow& above, const EllipseRow& row, const EllipseRow& below, int64_t y,
              int y1, int y2)
{
    if (!(above.inside && y - 1 >= y1) || !(below.inside && y + 1 < y2)) {
        return {row.from + 1, row.from + 1};
    }
    return {std::max({row.from + 1, above.from, below.from}),
            std::min({row.to - 1, above.to, below.to})};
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
    // Each row's columns are found once, as the row above, the row and the
    // row below of the next rows in turn.
    EllipseRow above;
    EllipseRow row;
    EllipseRow below;
    if (ys.from < ys.to) {
        above = rowOf(rows, ys.from - 1);
        row = rowOf(rows, ys.from);
    }
    for (int64_t y = ys.from; y < ys.to; ++y) {
        below = rowOf(rows, y + 1);
        if (row.inside) {
            const Span inside = interior(above, row, below, y, y1, y2);
            const Span columns = clip(row.from, row.to, view.originX, view.width);
            const Span inner = clip(std::max(inside.from, columns.from),
                                    std::min(inside.to, columns.to), view.originX, view.width);
            written += putRow(view, y, columns, inner, pen, brush);
        }
        above = row;
        row = below;
    }
    countPixelsWritten(written);
}
} // namespace vodogled
