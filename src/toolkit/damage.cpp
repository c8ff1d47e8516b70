/*
 * Collects changed rectangles into bands of rows and gives them back as few disjoint boxes. A box
 * added is cut to the extent, split over the bands it crosses and merged into each band's sorted
 * spans; a line arrives as a series of such boxes, joined beforehand where possible. The damage is
 * then either taken, which empties the region, or queried and left in place. A band counts as
 * damaged only while it has spans, since its top and bottom are not reset on emptying.
 */
#include "toolkit/damage.h"

#include <algorithm>

namespace vodogled {

DamageRegion::DamageRegion(int width, int height)
{
    setExtent(width, height);
}

void DamageRegion::setExtent(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // The count rounds up: 40 rows need (40 + 15) / 16 = 3 bands, the last with 8 rows in use.
    bands_.resize(static_cast<size_t>((height_ + kBandHeight - 1) / kBandHeight));
}

void DamageRegion::add(const Bounds& box)
{
    const auto left = static_cast<int>(std::max<int64_t>(box.left, 0));
    const auto right = static_cast<int>(std::min<int64_t>(box.right, width_));
    const auto top = static_cast<int>(std::max<int64_t>(box.top, 0));
    const auto bottom = static_cast<int>(std::min<int64_t>(box.bottom, height_));
    // A box with nothing inside the extent returns before the region is marked as not empty.
    if (left >= right || top >= bottom) {
        return;
    }
    empty_ = false;
    // Rows 10 to 40 touch three bands, as 10–16, 16–32 and 32–40.
    for (int b = top / kBandHeight; b * kBandHeight < bottom; ++b) {
        Band& band = bands_[static_cast<size_t>(b)];
        const int from = std::max(top, b * kBandHeight);
        const int to = std::min(bottom, (b + 1) * kBandHeight);
        // An empty band may still hold the rows of damage already taken, so they are overwritten
        // here rather than merged.
        if (band.spans.empty()) {
            band.top = from;
            band.bottom = to;
        } else {
            band.top = std::min(band.top, from);
            band.bottom = std::max(band.bottom, to);
        }
        addSpan(band, {left, right});
    }
}

void DamageRegion::addSpan(Band& band, Span span)
{
    std::vector<Span>& spans = band.spans;
    // The spans are sorted and more than kSpanGap apart: the new one joins
    // every span within the gap of it.
    auto first = std::find_if(spans.begin(), spans.end(),
                              [&](const Span& s) { return s.to + kSpanGap >= span.from; });
    // With spans 0–10 and 40–50, adding 20–30 joins the first (10 + 16 ≥ 20), giving 0–30, then
    // the second (40 ≤ 30 + 16), giving 0–50.
    auto last = first;
    while (last != spans.end() && last->from <= span.to + kSpanGap) {
        span.from = std::min(span.from, last->from);
        span.to = std::max(span.to, last->to);
        ++last;
    }
    if (first == last) {
        // Nothing lies within the gap, and inserting before the first later span keeps the order.
        spans.insert(first, span);
    } else {
        *first = span;
        spans.erase(first + 1, last);
    }
}

void DamageRegion::addLine(int x1, int y1, int x2, int y2)
{
    // Runs as long as a band is high: a steep line gives one box per band.
    // A shallow line's next run in the same band, within the gap of the runs
    // before, would join them as it is added: they are joined first and
    // added once. Each is cut to the extent first, as add() cuts it.
    const Bounds extent{0, 0, width_, height_};
    Bounds pending;
    bool held = false;
    // A run that crosses a band edge, such as rows 14 to 18, gives −1 and is not joined to the
    // pending box.
    const auto bandOf = [](const Bounds& b) {
        const auto first = b.top / kBandHeight;
        return first == (b.bottom - 1) / kBandHeight ? first : -1;
    };
    lineRuns(extent, x1, y1, x2, y2, kBandHeight, [&](const Bounds& run) {
        const Bounds box{std::max(run.left, extent.left), std::max(run.top, extent.top),
                         std::min(run.right, extent.right), std::min(run.bottom, extent.bottom)};
        if (box.left >= box.right || box.top >= box.bottom) {
            return;
        }
        if (held && bandOf(box) >= 0 && bandOf(box) == bandOf(pending) &&
            box.left <= pending.right + kSpanGap && pending.left <= box.right + kSpanGap) {
            pending = {std::min(pending.left, box.left), std::min(pending.top, box.top),
                       std::max(pending.right, box.right), std::max(pending.bottom, box.bottom)};
            return;
        }
        if (held) {
            add(pending);
        }
        pending = box;
        held = true;
    });
    // The last run, or joined group of runs, is still pending when the walk ends.
    if (held) {
        add(pending);
    }
}

void DamageRegion::takeInto(std::vector<Box>& boxes)
{
    boxes.clear();
    // Index of the first box of the current group: the boxes that a matching band below extends
    // downwards.
    size_t groupBegin = 0;
    const Band* previous = nullptr;
    for (const Band& band : bands_) {
        if (band.spans.empty()) {
            previous = nullptr;
            continue;
        }
        // Bands 0–16 and 16–32 that both hold the span 5–20 become one box of rows 0 to 32. Damage
        // that stops short of the band's edge breaks the group, because the rows no longer meet.
        if (previous != nullptr && previous->bottom == band.top && previous->spans == band.spans) {
            for (size_t i = groupBegin; i < boxes.size(); ++i) {
                boxes[i].bottom = band.bottom;
            }
        } else {
            groupBegin = boxes.size();
            for (const Span& s : band.spans) {
                boxes.push_back({s.from, band.top, s.to, band.bottom});
            }
        }
        previous = &band;
    }
    // The spans are cleared in a second pass because the first compares each band with the one
    // above it.
    for (Band& band : bands_) {
        band.spans.clear();
    }
    empty_ = true;
}

void DamageRegion::within(const Box& box, std::vector<Box>& out) const
{
    if (empty_) {
        return;
    }
    const int first = std::max(box.top, 0) / kBandHeight;
    for (int b = first; b * kBandHeight < std::min(box.bottom, height_); ++b) {
        const Band& band = bands_[static_cast<size_t>(b)];
        const int top = std::max(band.top, box.top);
        const int bottom = std::min(band.bottom, box.bottom);
        // The spans are checked as well as the rows, since an emptied band keeps its old top and
        // bottom.
        if (band.spans.empty() || top >= bottom) {
            continue;
        }
        for (const Span& s : band.spans) {
            const int left = std::max(s.from, box.left);
            const int right = std::min(s.to, box.right);
            if (left < right) {
                out.push_back({left, top, right, bottom});
            }
        }
    }
}

void DamageRegion::clear()
{
    for (Band& band : bands_) {
        band.spans.clear();
    }
    empty_ = true;
}

} // namespace vodogled
