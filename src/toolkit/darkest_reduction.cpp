#include "toolkit/darkest_reduction.h"

#include "toolkit/pixel_count.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vodogled {

namespace {

/// The first picture coordinate that device pixel d covers at the scale:
/// ceil(d / scale).
int firstCovered(int d, PixelScale scale) noexcept
{
    const int64_t n = int64_t{d} * scale.den;
    return static_cast<int>((n + scale.num - 1) / scale.num);
}

} // namespace

Box onDevicePixels(const Box& box, PixelScale scale) noexcept
{
    if (box.width() <= 0 || box.height() <= 0) {
        return box;
    }
    return {firstCovered(scale.toDevice(box.left), scale),
            firstCovered(scale.toDevice(box.top), scale),
            firstCovered(scale.toDevice(box.right - 1) + 1, scale),
            firstCovered(scale.toDevice(box.bottom - 1) + 1, scale)};
}

void reduceToDarkest(const BandedPixels& from, BandedPixels& to, const Box& box)
{
    const PixelScale scale = to.scale();
    const Box wide =
        onDevicePixels({std::max(box.left, 0), std::max(box.top, 0),
                        std::min(box.right, from.width()), std::min(box.bottom, from.height())},
                       scale);
    if (wide.width() <= 0 || wide.height() <= 0) {
        return;
    }
    const int left = scale.toDevice(wide.left);
    const int right = std::min(scale.toDevice(wide.right), to.deviceWidth());
    const int top = scale.toDevice(wide.top);
    const int bottom = std::min(scale.toDevice(wide.bottom), to.deviceHeight());
    const uint32_t face = from.face();
    std::vector<const uint32_t*> rows;
    for (int y = top; y < bottom; ++y) {
        // The picture rows this device row covers; a row not held (none
        // here) is the window colour throughout. Where none is held the
        // device row shows the window colour already, held or not.
        rows.clear();
        bool anyHeld = false;
        const int rowStart = firstCovered(y, scale);
        const int rowEnd = std::min(firstCovered(y + 1, scale), from.height());
        for (int sy = rowStart; sy < rowEnd; ++sy) {
            const bool held = from.bands().heldAt(sy);
            rows.push_back(held ? from.row(sy) : nullptr);
            anyHeld = anyHeld || held;
        }
        if (!anyHeld) {
            continue;
        }
        to.hold(rowStart, rowEnd);
        uint32_t* out = to.row(y);
        int sx = firstCovered(left, scale);
        for (int x = left; x < right; ++x) {
            const int columnEnd = std::min(firstCovered(x + 1, scale), from.width());
            uint32_t darkest = face;
            uint32_t least = UINT32_MAX;
            const auto consider = [&](uint32_t pixel) {
                // A layer's pixel of no colour (0) shows what lies under it:
                // any colour drawn there comes first.
                if (pixel == 0 && face == 0) {
                    return;
                }
                if (const uint32_t l = luminance(pixel); l < least) {
                    least = l;
                    darkest = pixel;
                }
            };
            for (const uint32_t* row : rows) {
                if (row == nullptr) {
                    consider(face);
                    continue;
                }
                for (int c = sx; c < columnEnd; ++c) {
                    consider(row[c]);
                }
            }
            out[x] = darkest;
            sx = columnEnd;
        }
        countPixelsWritten(static_cast<uint64_t>(std::max(right - left, 0)));
    }
}

} // namespace vodogled
