// Views of a picture's device pixels and the bounds of what a shape covers.
#include "toolkit/raster.h"
#include "toolkit/raster_spans.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vodogled {

using raster_detail::clip;
using raster_detail::device;
using raster_detail::sortBox;
using raster_detail::Span;

Bounds boxBounds(int x1, int y1, int x2, int y2) noexcept
{
    sortBox(x1, y1, x2, y2);
    return {x1, y1, x2, y2};
}

Bounds lineBounds(int x1, int y1, int x2, int y2) noexcept
{
    return {std::min(x1, x2), std::min(y1, y2), int64_t{std::max(x1, x2)} + 1,
            int64_t{std::max(y1, y2)} + 1};
}

PixelView scaledView(uint32_t* bits, int deviceWidth, int deviceHeight, int stride, int originX,
                     int originY, int scaleNum, int scaleDen) noexcept
{
    // Enough picture pixels to reach the last device pixel; any part beyond
    // it is cut off when a row is filled.
    const auto span = [&](int deviceSize) {
        if (scaleNum == scaleDen) {
            return deviceSize;
        }
        return static_cast<int>((int64_t{deviceSize} * scaleDen + scaleNum - 1) / scaleNum + 1);
    };
    return {bits,    span(deviceWidth), span(deviceHeight), stride,      originX,
            originY, scaleNum,          scaleDen,           deviceWidth, deviceHeight};
}

PixelView clippedView(const PixelView& view, int left, int top, int right, int bottom) noexcept
{
    const Span xs = clip(left, right, view.originX, view.width);
    const Span ys = clip(top, bottom, view.originY, view.height);
    if (xs.from >= xs.to || ys.from >= ys.to) {
        return {view.bits,     0, 0, view.stride, view.originX, view.originY, view.scaleNum,
                view.scaleDen, 0, 0};
    }
    // The device pixels of the part, counted from the view's origin as the
    // rasterizer counts them, and cut where the view's buffer ends.
    const int64_t dx = device(view, xs.from, view.originX);
    const int64_t dy = device(view, ys.from, view.originY);
    const int64_t dr = std::min<int64_t>(device(view, xs.to, view.originX), view.deviceWidth);
    const int64_t db = std::min<int64_t>(device(view, ys.to, view.originY), view.deviceHeight);
    if (dx >= dr || dy >= db) {
        return {view.bits,     0, 0, view.stride, view.originX, view.originY, view.scaleNum,
                view.scaleDen, 0, 0};
    }
    return {view.bits + dy * view.stride + dx,
            static_cast<int>(xs.to - xs.from),
            static_cast<int>(ys.to - ys.from),
            view.stride,
            static_cast<int>(xs.from),
            static_cast<int>(ys.from),
            view.scaleNum,
            view.scaleDen,
            static_cast<int>(dr - dx),
            static_cast<int>(db - dy)};
}

PixelScale PixelScale::of(double ratio) noexcept
{
    // A fraction over 120 holds the usual ratios exactly.
    constexpr int kDenominator = 120;
    const long scaled = std::lround(std::clamp(ratio, 0.25, 8.0) * kDenominator);
    const int divisor = std::gcd(static_cast<int>(scaled), kDenominator);
    return {static_cast<int>(scaled) / divisor, kDenominator / divisor};
}

int PixelScale::toDevice(int v) const noexcept
{
    const int64_t n = int64_t{v} * num;
    return static_cast<int>(n / den - (n % den < 0 ? 1 : 0));
}

Bounds viewBounds(const PixelView& view) noexcept
{
    return {view.originX, view.originY, int64_t{view.originX} + view.width,
            int64_t{view.originY} + view.height};
}

} // namespace vodogled
