/*
 * Saves the device pixels under a label before it is painted and copies them back when it is taken
 * off. keep stores them through capture and notes by isPlain whether they were bare window colour;
 * takeOff finds the underlay by its label, writes it back and erases it. Both clip to the picture
 * in the same way, so a buffer has the full size of its box even where the box hangs over an edge.
 */
#include "toolkit/label_underlays.h"

#include "toolkit/bounds_arithmetic.h"
#include "toolkit/pixel_count.h"

#include <algorithm>

namespace vodogled {

// Has to run before the label is drawn, or the label's own pixels would be saved. The reference
// returned holds until the next keep or takeOff, which may move the elements of underlays_.
LabelUnderlays::Underlay& LabelUnderlays::keep(const PaintedLabel& label, BandedPixels& pixels)
{
    Underlay& under = underlays_.emplace_back();
    under.label = label;
    capture(under, pixels, true);
    under.plain = isPlain(under, pixels);
    return under;
}

void LabelUnderlays::capture(Underlay& under, BandedPixels& pixels, bool copy)
{
    const PixelScale scale = pixels.scale();
    const Box& box = under.label.box;
    const int left = scale.toDevice(box.left);
    const int top = scale.toDevice(box.top);
    under.deviceWidth = scale.toDevice(box.right) - left;
    under.deviceHeight = scale.toDevice(box.bottom) - top;
    const size_t width = static_cast<size_t>(std::max(under.deviceWidth, 0));
    const size_t size = width * static_cast<size_t>(std::max(under.deviceHeight, 0));
    if (!copy) {
        // A buffer of the right size keeps its old pixels, so the caller has to draw over the
        // whole box.
        if (under.pixels.size() != size) {
            under.pixels.assign(size, 0);
        }
        return;
    }
    // The label is written over these rows at once.
    pixels.hold(box.top, box.bottom);
    // Built row by row, so that each pixel is written once; what lies beyond
    // the picture is kept as 0.
    under.pixels.clear();
    under.pixels.reserve(size);
    // The part of each row that lies on the picture: with left at -3 and a width of 10 on a wide
    // picture, from is 0 and to is 7, so a row is three zeros and then seven pixels.
    const int from = std::max(left, 0);
    const int to = std::min(left + under.deviceWidth, pixels.deviceWidth());
    for (int row = 0; row < under.deviceHeight; ++row) {
        const int y = top + row;
        // A row off the picture still adds its full width, because takeOff finds rows by
        // multiplying by deviceWidth.
        if (y < 0 || y >= pixels.deviceHeight() || from >= to) {
            under.pixels.insert(under.pixels.end(), width, 0);
            continue;
        }
        const uint32_t* source = pixels.row(y);
        under.pixels.insert(under.pixels.end(), static_cast<size_t>(from - left), 0);
        under.pixels.insert(under.pixels.end(), source + from, source + to);
        under.pixels.insert(under.pixels.end(), static_cast<size_t>(left + under.deviceWidth - to),
                            0);
    }
    countPixelsWritten(size);
}

bool LabelUnderlays::isPlain(const Underlay& under, const BandedPixels& pixels)
{
    const Box& box = under.label.box;
    const uint32_t face = pixels.face();
    // The box is tested first because pixels beyond the picture were saved as 0, which says
    // nothing of the window colour. An empty box on the picture counts as plain.
    return box.left >= 0 && box.top >= 0 && box.right <= pixels.width() &&
           box.bottom <= pixels.height() &&
           std::all_of(under.pixels.begin(), under.pixels.end(),
                       [face](uint32_t p) { return p == face; });
}

// The view points into under.pixels, so it must not be used after capture resizes that buffer or
// takeOff erases the underlay.
PixelView LabelUnderlays::viewOf(Underlay& under, PixelScale scale) noexcept
{
    return scaledView(under.pixels.data(), under.deviceWidth, under.deviceHeight, under.deviceWidth,
                      under.label.box.left, under.label.box.top, scale.num, scale.den);
}

std::optional<LabelUnderlays::TakenOff> LabelUnderlays::takeOff(const Label& label,
                                                                BandedPixels& pixels)
{
    auto it = std::find_if(underlays_.begin(), underlays_.end(),
                           [&](const Underlay& u) { return u.label.label == &label; });
    if (it == underlays_.end()) {
        return std::nullopt;
    }
    // A raw copy of the device pixels: at a fractional ratio drawing them
    // again would resample them.
    const PixelScale scale = pixels.scale();
    // The position is worked out from the scale of now but the size is the one saved, so the scale
    // must be the same as at the last capture.
    const Box& box = it->label.box;
    const int left = scale.toDevice(box.left);
    const int top = scale.toDevice(box.top);
    const int from = std::max(left, 0);
    const int to = std::min(left + it->deviceWidth, pixels.deviceWidth());
    pixels.hold(box.top, box.bottom);
    for (int row = 0; row < it->deviceHeight && from < to; ++row) {
        const int y = top + row;
        if (y < 0 || y >= pixels.deviceHeight()) {
            continue;
        }
        // Skips the columns left of the picture: with left at -3 and a width of 10, row 2 is read
        // from index 23 and written from column 0.
        const uint32_t* source = it->pixels.data() +
                                 static_cast<size_t>(row) * static_cast<size_t>(it->deviceWidth) +
                                 (from - left);
        std::copy(source, source + (to - from), pixels.row(y) + from);
        countPixelsWritten(static_cast<uint64_t>(to - from));
    }
    // A label taken off plain window colour leaves the window colour, unless
    // its text reached beyond its box or it lay over another label.
    bool clean = it->plain && within(it->extent, boundsOf(box));
    // The underlay itself is still in the list and is passed over. Extents are compared rather
    // than boxes, since a caption can reach into a neighbour.
    for (const Underlay& other : underlays_) {
        clean = clean && (&other == &*it || !other.extent.intersects(it->extent));
    }
    // Copied out before the erase, as box and it both refer to the element that goes.
    const TakenOff off{box, it->extent, clean};
    underlays_.erase(it);
    return off;
}

} // namespace vodogled
