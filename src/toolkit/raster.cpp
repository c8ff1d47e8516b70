#include "toolkit/raster.h"

#include "toolkit/floor_div.h"
#include "toolkit/pixel_count.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <numeric>
#include <utility>

namespace vodogled {

namespace {

__extension__ using Wide = __int128;
__extension__ using Unsigned = unsigned __int128;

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

struct Span {
    int64_t from;
    int64_t to; // excluded
};

// The part of [from, to) that the view's range [origin, origin + size) holds.
Span clip(int64_t from, int64_t to, int origin, int size)
{
    return {std::max<int64_t>(from, origin), std::min<int64_t>(to, int64_t{origin} + size)};
}

void sortBox(int& x1, int& y1, int& x2, int& y2)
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
[[gnu::noinline]] void fillLongRun(uint32_t* from, size_t count, uint32_t colour)
{
    std::wmemset(reinterpret_cast<wchar_t*>(from), static_cast<wchar_t>(colour), count);
}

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

bool unscaled(const PixelView& view)
{
    return view.scaleNum == view.scaleDen;
}

uint32_t* pixel(const PixelView& view, int64_t x, int64_t y)
{
    return view.bits + (y - view.originY) * view.stride + (x - view.originX);
}

// The first device pixel of picture pixel p, counted from the device pixel
// of the view's origin. The mapping is taken from the picture's own origin,
// so that views of one picture at different origins (the image and the
// drawing kept under a label) agree on every pixel. Only pixels the view
// holds (and the one past them) are mapped, all within the int range, and a
// ratio's fraction is small: 64 bits hold the product.
int64_t device(const PixelView& view, int64_t p, int origin)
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
uint64_t putSpan(const PixelView& view, int64_t y, int64_t from, int64_t to, uint32_t colour)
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
uint64_t putRow(const PixelView& view, int64_t y, Span row, Span inner, uint32_t pen,
                uint32_t brush)
{
    if (inner.from >= inner.to) {
        return putSpan(view, y, row.from, row.to, pen);
    }
    return putSpan(view, y, row.from, inner.from, pen) +
           putSpan(view, y, inner.from, inner.to, brush) + putSpan(view, y, inner.to, row.to, pen);
}

} // namespace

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

void drawEllipse(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen,
                 uint32_t brush)
{
    sortBox(x1, y1, x2, y2);
    if (x1 == x2 || y1 == y2) {
        return;
    }
    // In units of half a pixel, so that centres and radii are whole numbers:
    // pixel column x has its centre at 2x + 1, the box spans 2·x1 … 2·x2.
    const int64_t cx = int64_t{x1} + x2;
    const int64_t cy = int64_t{y1} + y2;
    const int64_t rx = int64_t{x2} - x1;
    const int64_t ry = int64_t{y2} - y1;
    const Wide rx2 = Wide{rx} * rx;
    const Wide ry2 = Wide{ry} * ry;

    // Half-width, in pixels, of the row whose centre lies dy half-pixels
    // from the centre: the columns x with (2x + 1 − cx)² ry² ≤ rx² (ry² − dy²).
    // With radii below 2^32 both sides stay below 2^128, so the rim is exact
    // for every box.
    auto rowSpan = [&](int64_t y, int64_t& from, int64_t& to) {
        const Wide dy = Wide{2 * y + 1 - cy};
        const Wide height = ry2 - dy * dy;
        if (height < 0) {
            return false;
        }
        const Unsigned room = static_cast<Unsigned>(rx2) * static_cast<Unsigned>(height);
        // Largest d ≥ 0 with d² · ry² ≤ room: d · ry ≤ ⌊√room⌋.
        const auto limit = static_cast<Wide>(squareRootFloor(room) / static_cast<Unsigned>(ry));
        // 2x + 1 − cx in [−limit, limit], and of the parity of 1 − cx.
        from = static_cast<int64_t>(floorDiv<Wide>(cx - 1 - limit + 1, 2));
        to = static_cast<int64_t>(floorDiv<Wide>(cx - 1 + limit, 2)) + 1;
        return from < to;
    };

    const Span ys = clip(y1, y2, view.originY, view.height);
    uint64_t written = 0;
    for (int64_t y = ys.from; y < ys.to; ++y) {
        int64_t from = 0;
        int64_t to = 0;
        if (!rowSpan(y, from, to)) {
            continue;
        }
        int64_t aboveFrom = 0;
        int64_t aboveTo = 0;
        int64_t belowFrom = 0;
        int64_t belowTo = 0;
        const bool above = rowSpan(y - 1, aboveFrom, aboveTo) && y - 1 >= y1;
        const bool below = rowSpan(y + 1, belowFrom, belowTo) && y + 1 < y2;
        // Interior pixels have all four neighbours inside the ellipse.
        int64_t innerFrom = from + 1;
        int64_t innerTo = to - 1;
        if (above) {
            innerFrom = std::max(innerFrom, aboveFrom);
            innerTo = std::min(innerTo, aboveTo);
        }
        if (below) {
            innerFrom = std::max(innerFrom, belowFrom);
            innerTo = std::min(innerTo, belowTo);
        }
        if (!above || !below) {
            innerTo = innerFrom;
        }
        const Span row = clip(from, to, view.originX, view.width);
        const Span inner = clip(std::max(innerFrom, row.from), std::min(innerTo, row.to),
                                view.originX, view.width);
        written += putRow(view, y, row, inner, pen, brush);
    }
    countPixelsWritten(written);
}

namespace {

// The pixels of a line, t = 0 … length − 1 along its longer axis, as drawLine
// and lineRuns both see them: pixel t lies at start + step·t on that axis and
// at across + floor((2·minor·t + length) / (2·length)) on the other, the
// nearest pixel with halves rounded up.
class LineWalk {
public:
    /// The walk over the pixels whose longer-axis coordinate lies in `clip`;
    /// empty() when there are none.
    LineWalk(const Bounds& clip, int x1, int y1, int x2, int y2)
    {
        const int64_t dx = int64_t{x2} - x1;
        const int64_t dy = int64_t{y2} - y1;
        if (dx == 0 && dy == 0) {
            return;
        }
        alongX_ = std::llabs(dx) >= std::llabs(dy);
        const int64_t major = alongX_ ? dx : dy;
        const int64_t minor = alongX_ ? dy : dx;
        start_ = alongX_ ? x1 : y1;
        across_ = alongX_ ? y1 : x1;
        step_ = major > 0 ? 1 : -1;
        const int64_t length = std::llabs(major);

        // Only the pixels inside the clip are visited, so a line thousands
        // of pixels long costs no more than the part of it that shows.
        const int64_t low = alongX_ ? clip.left : clip.top;
        const int64_t high = alongX_ ? clip.right : clip.bottom;
        t_ = 0;
        end_ = length;
        if (step_ > 0) {
            t_ = std::max<int64_t>(t_, low - start_);
            end_ = std::min<int64_t>(end_, high - start_);
        } else {
            t_ = std::max<int64_t>(t_, start_ - (high - 1));
            end_ = std::min<int64_t>(end_, start_ - low + 1);
        }
        if (t_ >= end_) {
            end_ = t_;
            return;
        }
        // Found once in 128 bits at the first visible t and then stepped: the
        // remainder moves by 2·minor each pixel, which is at most one divisor.
        divisor_ = 2 * length;
        const Wide first = Wide{2} * minor * t_ + length;
        quotient_ = static_cast<int64_t>(floorDiv<Wide>(first, divisor_));
        remainder_ = static_cast<int64_t>(first - Wide{quotient_} * divisor_);
        stepBy_ = 2 * minor;
    }

    [[nodiscard]] bool empty() const noexcept { return t_ >= end_; }
    [[nodiscard]] bool alongX() const noexcept { return alongX_; }
    /// Pixels left to visit.
    [[nodiscard]] int64_t left() const noexcept { return end_ - t_; }
    [[nodiscard]] int step() const noexcept { return step_; }
    /// The current pixel's coordinates along the longer axis and across it.
    [[nodiscard]] int64_t major() const noexcept { return start_ + step_ * t_; }
    [[nodiscard]] int64_t minor() const noexcept { return across_ + quotient_; }

    /// Moves n ≥ 1 pixels on; n·2·minor stays far inside 64 bits for the
    /// short runs it is used with.
    void advance(int64_t n)
    {
        t_ += n;
        if (n == 1) {
            remainder_ += stepBy_;
            if (remainder_ >= divisor_) {
                remainder_ -= divisor_;
                ++quotient_;
            } else if (remainder_ < 0) {
                remainder_ += divisor_;
                --quotient_;
            }
            return;
        }
        const int64_t moved = remainder_ + n * stepBy_;
        const int64_t q = moved / divisor_ - (moved % divisor_ < 0 ? 1 : 0);
        quotient_ += q;
        remainder_ = moved - q * divisor_;
    }

private:
    bool alongX_ = true;
    int64_t start_ = 0;
    int64_t across_ = 0;
    int step_ = 1;
    int64_t t_ = 0;
    int64_t end_ = 0;
    int64_t divisor_ = 1;
    int64_t quotient_ = 0;
    int64_t remainder_ = 0;
    int64_t stepBy_ = 0;
};

} // namespace

void drawLine(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen)
{
    LineWalk walk(viewBounds(view), x1, y1, x2, y2);
    const bool alongX = walk.alongX();
    const int minorOrigin = alongX ? view.originY : view.originX;
    const int minorSize = alongX ? view.height : view.width;
    uint64_t written = 0;
    while (!walk.empty()) {
        const int64_t m = walk.major();
        const int64_t n = walk.minor();
        if (n >= minorOrigin && n < int64_t{minorOrigin} + minorSize) {
            written += alongX ? put(view, m, n, pen) : put(view, n, m, pen);
        }
        walk.advance(1);
    }
    countPixelsWritten(written);
}

void lineRuns(const Bounds& clip, int x1, int y1, int x2, int y2, int run,
              const std::function<void(const Bounds&)>& box)
{
    LineWalk walk(clip, x1, y1, x2, y2);
    while (!walk.empty()) {
        // Up to the next multiple of `run` on the longer axis, or the end.
        const int64_t m = walk.major();
        const int64_t cell = floorDiv<int64_t>(m, run) * run;
        const int64_t count =
            std::min(walk.left(), walk.step() > 0 ? cell + run - m : m - cell + 1);
        const int64_t n = walk.minor();
        if (count > 1) {
            walk.advance(count - 1);
        }
        const int64_t majorFrom = std::min(m, walk.major());
        const int64_t majorTo = std::max(m, walk.major()) + 1;
        const int64_t minorFrom = std::min(n, walk.minor());
        const int64_t minorTo = std::max(n, walk.minor()) + 1;
        if (walk.alongX()) {
            box({majorFrom, minorFrom, majorTo, minorTo});
        } else {
            box({minorFrom, majorFrom, minorTo, majorTo});
        }
        walk.advance(1);
    }
}

} // namespace vodogled
