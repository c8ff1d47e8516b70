#pragma once

#include "toolkit/raster.h"

#include <cstdint>
#include <vector>

namespace vodogled {

/// A rectangle of picture pixels: columns left … right−1, rows top … bottom−1.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] int width() const noexcept { return right - left; }
    [[nodiscard]] int height() const noexcept { return bottom - top; }
    [[nodiscard]] int64_t area() const noexcept { return int64_t{width()} * height(); }
    friend bool operator==(const Box&, const Box&) = default;
};

/// The part of the picture that changed since it was last shown, kept as
/// small rectangles so that the screen is given only what changed: a step
/// draws a few thin slanting lines across the picture, and the one box that
/// holds them all is most of the picture.
///
/// The picture is cut into bands of kBandHeight rows. In each band the
/// damage is a row of disjoint column spans, all over the rows of the band
/// that anything reached; spans closer than kSpanGap columns are joined,
/// since copying a few columns more costs less than one more rectangle.
/// Lines are added as the boxes of their short runs (lineRuns), so a
/// slanting line damages a thin staircase of boxes.
class DamageRegion {
public:
    static constexpr int kBandHeight = 16;
    static constexpr int kSpanGap = 16;

    /// Damage is kept only inside width × height picture pixels.
    DamageRegion(int width, int height);
    void setExtent(int width, int height);

    void add(const Bounds& box);
    /// The pixels drawLine draws from (x1, y1) to (x2, y2).
    void addLine(int x1, int y1, int x2, int y2);

    [[nodiscard]] bool empty() const noexcept { return empty_; }

    /// Replaces `boxes` with the damage, and empties it. The boxes are
    /// disjoint and banded as Qt's and X's regions are: sorted by top, then
    /// left; boxes of one top have one height; no two of them touch side by
    /// side. Bands that hold the same spans one under the other are one box.
    void takeInto(std::vector<Box>& boxes);

    /// Adds to `out` the region's boxes within `box`, cut at its edges,
    /// leaving the region as it is: for a region kept rather than taken.
    void within(const Box& box, std::vector<Box>& out) const;
    /// Empties it.
    void clear();

private:
    struct Span {
        int from;
        int to;
        friend bool operator==(const Span&, const Span&) = default;
    };
    struct Band {
        int top = 0;
        int bottom = 0;
        std::vector<Span> spans;
    };

    void addSpan(Band& band, Span span);

    int width_ = 0;
    int height_ = 0;
    bool empty_ = true;
    // Cleared, never freed, between steps: taking the damage allocates nothing.
    std::vector<Band> bands_;
};

} // namespace vodogled
