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
