// Lines, and the short runs of a line that its damage is kept as.
#include "toolkit/pixel_count.h"
#include "toolkit/raster.h"
#include "toolkit/raster_spans.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace vodogled {

using raster_detail::put;
using raster_detail::Wide;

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
        // Found once at the first visible t and then stepped: the remainder
        // moves by 2·minor each pixel, which is at most one divisor. In 64
        // bits where the product fits, as it does on every screen (WebAssembly
        // divides 128 bits only by a call), else in 128.
        divisor_ = 2 * length;
        stepBy_ = 2 * minor;
        constexpr int64_t kNarrowMinor = int64_t{1} << 30;
        constexpr int64_t kNarrowT = int64_t{1} << 31;
        if (std::llabs(minor) < kNarrowMinor && t_ < kNarrowT) {
            const int64_t first = 2 * minor * t_ + length;
            quotient_ = floorDiv<int64_t>(first, divisor_);
            remainder_ = first - quotient_ * divisor_;
            return;
        }
        const Wide first = Wide{2} * minor * t_ + length;
        quotient_ = static_cast<int64_t>(floorDiv<Wide>(first, divisor_));
        remainder_ = static_cast<int64_t>(first - Wide{quotient_} * divisor_);
    }

    [[nodiscard]] bool empty() const noexcept { return t_ >= end_; }
    [[nodiscard]] bool alongX() const noexcept { return alongX_; }
    /// Pixels left to visit.
    [[nodiscard]] int64_t left() const noexcept { return end_ - t_; }
    /// The current pixel's place along the line, 0 at its first pixel.
    [[nodiscard]] int64_t index() const noexcept { return t_; }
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

#if defined(__wasm__)
    /// Writes `pen` on every pixel left whose coordinate across the
    /// longer axis lies in [low, high), on a view of one device pixel a
    /// picture pixel, and returns how many; the walk is then empty. The
    /// pixel's place in the buffer is stepped with it, as its coordinates
    /// are.
    uint64_t fillUnscaled(const PixelView& view, int64_t low, int64_t high, uint32_t pen)
    {
        return stepBy_ >= 0 ? fillUnscaledToward<true>(view, low, high, pen)
                            : fillUnscaledToward<false>(view, low, high, pen);
    }
#endif

    /// n ≥ 1 pixels, and what moving by them adds to the quotient and the
    /// remainder (in [0, divisor)), for a walk that moves by them often.
    struct Stride {
        int64_t pixels = 1;
        int64_t quotient = 0;
        int64_t remainder = 0;
    };
    [[nodiscard]] Stride strideOf(int64_t n) const
    {
        const int64_t moved = n * stepBy_;
        const int64_t q = moved / divisor_ - (moved % divisor_ < 0 ? 1 : 0);
        return {n, q, moved - q * divisor_};
    }

    /// advance(stride.pixels), without a division.
    void advance(const Stride& stride)
    {
        t_ += stride.pixels;
        quotient_ += stride.quotient;
        remainder_ += stride.remainder;
        if (remainder_ >= divisor_) {
            remainder_ -= divisor_;
            ++quotient_;
        }
    }

private:
#if defined(__wasm__)
    // The line's minor coordinate only grows (Up) or only falls, so each
    // pixel's step across is a comparison and masks, not a branch that a
    // slanting line's pixels would make hard to foresee.
    template <bool Up>
    uint64_t fillUnscaledToward(const PixelView& view, int64_t low, int64_t high, uint32_t pen)
    {
        const int64_t stride = view.stride;
        const int64_t majorStep = alongX_ ? step_ : step_ * stride;
        const int64_t minorStep = alongX_ ? stride : 1;
        int64_t n = minor();
        const int64_t m = major();
        int64_t at = alongX_ ? (n - view.originY) * stride + (m - view.originX)
                             : (m - view.originY) * stride + (n - view.originX);
        int64_t remainder = remainder_;
        uint64_t written = 0;
        for (; t_ < end_; ++t_) {
            if (n >= low && n < high) {
                view.bits[at] = pen;
                ++written;
            }
            at += majorStep;
            remainder += stepBy_;
            const int64_t carry = -static_cast<int64_t>(Up ? remainder >= divisor_ : remainder < 0);
            if constexpr (Up) {
                remainder -= divisor_ & carry;
                n -= carry;
                at += minorStep & carry;
            } else {
                remainder += divisor_ & carry;
                n += carry;
                at -= minorStep & carry;
            }
        }
        remainder_ = remainder;
        quotient_ = n - across_;
        return written;
    }
#endif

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

void drawLine(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen, bool dashed)
{
    LineWalk walk(viewBounds(view), x1, y1, x2, y2);
    const bool alongX = walk.alongX();
    const int minorOrigin = alongX ? view.originY : view.originX;
    const int minorSize = alongX ? view.height : view.width;
    uint64_t written = 0;
    if (dashed) {
        // The pattern is counted from the line's own first pixel, so that a
        // clipped view draws the dashes where the whole line has them.
        constexpr int64_t kPeriod = DashPattern::on + DashPattern::off;
        while (!walk.empty()) {
            const int64_t m = walk.major();
            const int64_t n = walk.minor();
            if (walk.index() % kPeriod < DashPattern::on && n >= minorOrigin &&
                n < int64_t{minorOrigin} + minorSize) {
                written += alongX ? put(view, m, n, pen) : put(view, n, m, pen);
            }
            walk.advance(1);
        }
        countPixelsWritten(written);
        return;
    }
#if defined(__wasm__)
    // WebAssembly's engines compile the walk below as it is written, each
    // pixel's place found afresh; stepping the place with the pixel is twice
    // as fast there. Native compilers do better with the plain walk, which
    // the stepping makes a fifth slower: each build takes its faster way to
    // the same pixels.
    if (raster_detail::unscaled(view)) {
        countPixelsWritten(
            walk.fillUnscaled(view, minorOrigin, int64_t{minorOrigin} + minorSize, pen));
        return;
    }
#endif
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
    if (walk.empty()) {
        return;
    }
    // Every run but the first and the last is `run` pixels long.
    const LineWalk::Stride whole = walk.strideOf(run - 1);
    while (!walk.empty()) {
        // Up to the next multiple of `run` on the longer axis, or the end.
        const int64_t m = walk.major();
        const int64_t cell = floorDiv<int64_t>(m, run) * run;
        const int64_t count =
            std::min(walk.left(), walk.step() > 0 ? cell + run - m : m - cell + 1);
        const int64_t n = walk.minor();
        if (count == run && run > 1) {
            walk.advance(whole);
        } else if (count > 1) {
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
