/*
 * Finds the box worth saving by replaying a picture's record without drawing it. Each entry is
 * turned into bounds under the pen, brush and position in force at that point, and the bounds are
 * united, starting from the ink of the record's base if it has one. The overlay's record is
 * measured in the same way and joined in. The result is widened by the margin and cut to the saved
 * area.
 */
#include "toolkit/cropped_area.h"

#include "toolkit/bounds_arithmetic.h"
#include "toolkit/colour.h"
#include "toolkit/font.h"

#include <algorithm>
#include <cstdint>

namespace vodogled {

namespace {

/// The picture pixels that hold the device pixels of the base other than
/// the window colour.
Bounds inkOf(const PictureBase& base, uint32_t face)
{
    // The box starts inside out, so the first ink pixel sets every edge; if none is found, left
    // stays at or beyond right and the result is empty.
    int left = base.deviceWidth;
    int right = 0;
    int top = base.deviceHeight;
    int bottom = 0;
    for (int y = 0; y < base.deviceHeight; ++y) {
        const uint32_t* row =
            base.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(base.deviceWidth);
        for (int x = 0; x < base.deviceWidth; ++x) {
            if (row[x] != face) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                // Rows are visited downwards, so the latest ink row is the lowest and needs no
                // max.
                bottom = y + 1;
            }
        }
    }
    if (left >= right) {
        return {};
    }
    // Device pixel d lies in the picture pixels floor(d / scale) …
    // ceil((d + 1) / scale) − 1.
    const PixelScale s = base.scale;
    // At a scale of 3/2, device pixel 4 gives down(4) = 8/3 = 2 and up(5) = (10 + 2)/3 = 4, so it
    // covers picture pixels 2 and 3. The right and bottom edges already lie one past the last
    // pixel, as up() needs.
    const auto down = [&](int d) { return int64_t{d} * s.den / s.num; };
    const auto up = [&](int d) { return (int64_t{d} * s.den + s.num - 1) / s.num; };
    return {down(left), down(top), up(right), up(bottom)};
}

/// The bounds of what a picture's record leaves drawn within its saved area.
Bounds drawnOf(const RasterPicture& picture)
{
    const PictureRecord& record = picture.record();
    const Bounds area = boundsOf(picture.geometry().area);
    const Bounds saved = boundsOf(picture.geometry().saved);
    const uint32_t face = picture.windowColour();
    Bounds drawn = record.hasBase ? intersection(inkOf(record.base, face), saved) : Bounds{};
    // A piece that lies wholly outside its limit leaves the box as it was.
    const auto add = [&](const Bounds& bounds, const Bounds& within) {
        const Bounds b = intersection(bounds, within);
        if (!isEmpty(b)) {
            drawn = widened(drawn, b);
        }
    };
    CanvasState state = record.start;
    for (const RecordEntry& entry : record.entries) {
        // Erasing does not shrink the box: a label painted earlier in the record still counts.
        if (entry.kind == RecordEntry::Kind::EraseLabel) {
            continue;
        }
        if (entry.kind == RecordEntry::Kind::PaintLabel) {
            const PaintedLabel& label = record.labels[entry.painted];
            const TextSize cell = picture.measure(label.font, label.caption);
            // The caption's measured cell may reach beyond the label's box, so both are covered.
            // Labels are limited by the saved area, canvas operations by the picture area.
            const Box& box = label.box;
            add(widened(boundsOf(box), {box.left, box.top, int64_t{box.left} + cell.width,
                                        int64_t{box.top} + cell.height}),
                saved);
            continue;
        }
        const CanvasOp& op = entry.op;
        // What leaves only the window colour (a new picture's rectangle, a
        // stroke that takes a line off) draws nothing to keep.
        const bool penShows = argb(state.pen) != face;
        switch (op.kind) {
        case CanvasOp::Kind::Pen:
        case CanvasOp::Kind::Brush:
        case CanvasOp::Kind::Font:
        case CanvasOp::Kind::PenStyle:
        case CanvasOp::Kind::MoveTo:
            break;
        case CanvasOp::Kind::Rectangle:
        case CanvasOp::Kind::Ellipse:
            // The outline or the fill alone is enough: a box in the window colour's pen still
            // counts if its brush differs.
            if (penShows || argb(state.brush) != face) {
                add(boxBounds(op.x1, op.y1, op.x2, op.y2), area);
            }
            break;
        case CanvasOp::Kind::LineTo:
            if (penShows) {
                add(lineBounds(state.penX, state.penY, op.x1, op.y1), area);
            }
            break;
        case CanvasOp::Kind::Text: {
            // Text counts whatever the pen and brush are; only its measured size matters here.
            const FontSpec font{pointsToPixels(state.fontPoints), false, clWindowText};
            const TextSize cell = picture.measure(font, op.text);
            add({op.x1, op.y1, int64_t{op.x1} + cell.width, int64_t{op.y1} + cell.height}, area);
            break;
        }
        }
        // This has to come after the switch: a LineTo is measured from the position before it,
        // which following the operation replaces.
        follow(state, op);
    }
    return drawn;
}

} // namespace

Box croppedArea(const RasterPicture& picture, int margin)
{
    const Bounds saved = boundsOf(picture.geometry().saved);
    Bounds drawn = drawnOf(picture);
    // What the overlay shows over it is kept too.
    if (const RasterPicture* layer = picture.layer()) {
        const Bounds over = drawnOf(*layer);
        if (!isEmpty(over)) {
            drawn = widened(drawn, over);
        }
    }
    if (isEmpty(drawn)) {
        return picture.geometry().saved;
    }
    // Widening comes before cutting: with a margin of 8 and a saved area starting at 0, ink from
    // column 5 gives −3, cut back to 0. The cut also brings the edges back into int range for the
    // casts.
    const Bounds cropped = intersection(
        {drawn.left - margin, drawn.top - margin, drawn.right + margin, drawn.bottom + margin},
        saved);
    return {static_cast<int>(cropped.left), static_cast<int>(cropped.top),
            static_cast<int>(cropped.right), static_cast<int>(cropped.bottom)};
}

} // namespace vodogled
