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

/// The picture rows that one device row covers, [start, end), and whether
/// any of them is held.
struct CoveredRows {
    int start;
    int end;
    bool anyHeld;
};

/// The rows device row y covers, into `rows`: each picture row, or null
/// where it is not held (the window colour throughout).
CoveredRows coveredRows(const BandedPixels& from, int y, PixelScale scale,
                        std::vector<const uint32_t*>& rows)
{
    rows.clear();
    CoveredRows covered{firstCovered(y, scale), std::min(firstCovered(y + 1, scale), from.height()),
                        false};
    for (int sy = covered.start; sy < covered.end; ++sy) {
        const bool held = from.bands().heldAt(sy);
        rows.push_back(held ? from.row(sy) : nullptr);
        covered.anyHeld = covered.anyHeld || held;
    }
    return covered;
}

/// The darkest, by luminance, of the pixels in columns [sx, columnEnd) of
/// the rows, a row not held counting as the window colour `face`.
uint32_t darkestCovered(const std::vector<const uint32_t*>& rows, int sx, int columnEnd,
                        uint32_t face)
{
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
    return darkest;
}

/// The darkest, by luminance, of what a layer's rows show over the
/// picture's rows `under` in columns [sx, columnEnd): the layer's pixel
/// where it is drawn, the picture's elsewhere (a row of it not held counting
/// as its window colour `underFace`); none (0) where the layer draws none of
/// them.
uint32_t darkestOver(const std::vector<const uint32_t*>& rows,
                     const std::vector<const uint32_t*>& under, int sx, int columnEnd,
                     uint32_t underFace)
{
    bool drawn = false;
    for (size_t r = 0; r < rows.size() && !drawn; ++r) {
        for (int c = sx; rows[r] != nullptr && c < columnEnd && !drawn; ++c) {
            drawn = rows[r][c] != 0;
        }
    }
    if (!drawn) {
        return 0;
    }
    uint32_t darkest = 0;
    uint32_t least = UINT32_MAX;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = sx; c < columnEnd; ++c) {
            const uint32_t mine = rows[r] != nullptr ? rows[r][c] : 0;
            const uint32_t pixel =
                mine != 0 ? mine : (under[r] != nullptr ? under[r][c] : underFace);
            if (const uint32_t l = luminance(pixel); l < least) {
                least = l;
                darkest = pixel;
            }
        }
    }
    return darkest;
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

void reduceToDarkest(const BandedPixels& from, BandedPixels& to, const Box& box,
                     const BandedPixels* under)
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
    // Only a layer lies over a picture.
    const BandedPixels* below = face == 0 ? under : nullptr;
    std::vector<const uint32_t*> rows;
    std::vector<const uint32_t*> belowRows;
    for (int y = top; y < bottom; ++y) {
        // Where none of the rows is held the device row shows the window
        // colour already, held or not.
        const CoveredRows covered = coveredRows(from, y, scale, rows);
        if (!covered.anyHeld) {
            continue;
        }
        if (below != nullptr) {
            coveredRows(*below, y, scale, belowRows);
        }
        to.hold(covered.start, covered.end);
        uint32_t* out = to.row(y);
        int sx = firstCovered(left, scale);
        for (int x = left; x < right; ++x) {
            const int columnEnd = std::min(firstCovered(x + 1, scale), from.width());
            out[x] = below != nullptr ? darkestOver(rows, belowRows, sx, columnEnd, below->face())
                                      : darkestCovered(rows, sx, columnEnd, face);
            sx = columnEnd;
        }
        countPixelsWritten(static_cast<uint64_t>(std::max(right - left, 0)));
    }
}

} // namespace vodogled
