#include "toolkit/vector_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vodogled {

namespace {

constexpr double kHalf = 0.5;

/// Which labels the record takes off again: the paints among its entries,
/// and the labels on its base. A label is taken off where it was painted
/// first and not yet taken off, as the picture finds its underlay.
struct TakenOff {
    std::vector<bool> entries;
    std::vector<bool> base;
};

TakenOff takenOff(const PictureRecord& record)
{
    // One flag for each entry, so that an entry's index serves for both; those of drawings and
    // erasures stay false.
    TakenOff out;
    out.entries.assign(record.entries.size(), false);
    out.base.assign(record.hasBase ? record.base.underlays.size() : 0, false);
    // What is on the picture, oldest first: a base label by its index, a
    // painted one by its entry's index past the base's.
    struct OnPicture {
        const Label* label;
        size_t index;
        bool fromBase;
    };
    std::vector<OnPicture> shown;
    for (size_t i = 0; i < out.base.size(); ++i) {
        shown.push_back({record.base.underlays[i].label.label, i, true});
    }
    for (size_t i = 0; i < record.entries.size(); ++i) {
        const RecordEntry& entry = record.entries[i];
        if (entry.kind == RecordEntry::Kind::Draw) {
            continue;
        }
        const Label* label = record.labels[entry.painted].label;
        if (entry.kind == RecordEntry::Kind::PaintLabel) {
            shown.push_back({label, i, false});
            continue;
        }
        // The search runs from the oldest, and the match is removed afterwards so that the next
        // erasure finds the following one. A label painted by entries 2 and 5 and erased by entry
        // 7 flags entry 2, and the paint of entry 5 stays. An erasure without a match changes
        // nothing.
        const auto it = std::find_if(shown.begin(), shown.end(),
                                     [&](const OnPicture& s) { return s.label == label; });
        if (it != shown.end()) {
            (it->fromBase ? out.base : out.entries)[it->index] = true;
            shown.erase(it);
        }
    }
    return out;
}

/// The raster's dashes, counted in pixels of the longer axis, as lengths
/// along a line that runs (dx, dy).
LineDash dashAlong(double dx, double dy)
{
    const double major = std::max(std::fabs(dx), std::fabs(dy));
    const double along = major > 0 ? std::hypot(dx, dy) / major : 1;
    return {DashPattern::on * along, DashPattern::off * along};
}

// Fills the whole cell before the glyphs, so the text hides what lay under it. The target takes
// the baseline, not the top: a cell at y = 100 with an ascent of 11 puts the text at 111.
void writeText(VectorTarget& target, const TextMetrics& metrics, int x, int y,
               std::string_view text, const FontSpec& font, Colour background)
{
    const TextSize cell = metrics.measure(font, text);
    target.fill(x, y, cell.width, cell.height, background);
    target.text(x, static_cast<double>(y) + metrics.ascent(font), cell.width, text, font);
}

/// The record's base: its pixels, and the drawing under each of its labels
/// that the record takes off again.
void drawBase(const PictureBase& base, const std::vector<bool>& takenOffBase, VectorTarget& target)
{
    target.image(base.pixels.data(), base.deviceWidth, base.deviceHeight, base.scale, 0, 0);
    for (size_t i = 0; i < base.underlays.size(); ++i) {
        const PictureBase::Underlay& under = base.underlays[i];
        if (takenOffBase[i]) {
            target.image(under.pixels.data(), under.deviceWidth, under.deviceHeight, base.scale,
                         under.label.box.left, under.label.box.top);
        }
    }
}

/// One canvas operation as the shape the raster draws for it, in the
/// canvas's state before it.
void drawShape(const CanvasOp& op, const CanvasState& state, const TextMetrics& metrics,
               VectorTarget& target)
{
    // In doubles: corners may lie anywhere in the 32-bit range, and a box's
    // width beyond it.
    const double left = std::min(op.x1, op.x2);
    const double top = std::min(op.y1, op.y2);
    const double width = std::max(op.x1, op.x2) - left;
    const double height = std::max(op.y1, op.y2) - top;
    switch (op.kind) {
    case CanvasOp::Kind::Pen:
    case CanvasOp::Kind::Brush:
    case CanvasOp::Kind::Font:
    case CanvasOp::Kind::PenStyle:
    case CanvasOp::Kind::MoveTo:
        break;
    case CanvasOp::Kind::Rectangle:
        // A box two pixels wide or high or less is all border.
        if (width <= 2 || height <= 2) {
            target.fill(left, top, width, height, state.pen);
        } else {
            target.outlinedBox(left + kHalf, top + kHalf, width - 1, height - 1, state.pen,
                               state.brush);
        }
        break;
    case CanvasOp::Kind::Ellipse:
        if (width <= 2 || height <= 2) {
            target.ellipse(left + width / 2, top + height / 2, width / 2, height / 2, state.pen,
                           state.pen, false);
        } else {
            target.ellipse(left + width / 2, top + height / 2, width / 2 - kHalf,
                           height / 2 - kHalf, state.pen, state.brush, true);
        }
        break;
    case CanvasOp::Kind::LineTo:
        target.line(state.penX + kHalf, state.penY + kHalf, op.x1 + kHalf, op.y1 + kHalf, state.pen,
                    state.penStyle == PenStyle::Dash
                        ? dashAlong(op.x1 - static_cast<double>(state.penX),
                                    op.y1 - static_cast<double>(state.penY))
                        : LineDash{});
        break;
    case CanvasOp::Kind::Text:
        writeText(target, metrics, op.x1, op.y1, op.text,
                  {pointsToPixels(state.fontPoints), false, clWindowText}, state.brush);
        break;
    }
}

/// The target's clip to the picture area, set and lifted only on a change:
/// canvas operations are cut off at the area, labels are not.
class AreaClip {
public:
    AreaClip(VectorTarget& target, const Box& area) : target_(target), area_(area) {}
    void set(bool on)
    {
        if (on != on_) {
            on_ = on;
            if (on) {
                target_.clipTo(area_);
            } else {
                target_.unclip();
            }
        }
    }

private:
    VectorTarget& target_;
    const Box& area_;
    bool on_ = false;
};

} // namespace

void drawVectors(const PictureRecord& record, const Box& area, const TextMetrics& metrics,
                 VectorTarget& target)
{
    const TakenOff off = takenOff(record);
    if (record.hasBase) {
        drawBase(record.base, off.base, target);
    }
    CanvasState state = record.start;
    AreaClip clip(target, area);
    for (size_t i = 0; i < record.entries.size(); ++i) {
        const RecordEntry& entry = record.entries[i];
        if (entry.kind == RecordEntry::Kind::PaintLabel) {
            if (!off.entries[i]) {
                clip.set(false);
                const PaintedLabel& painted = record.labels[entry.painted];
                writeText(target, metrics, painted.box.left, painted.box.top, painted.caption,
                          painted.font, clBtnFace);
            }
            continue;
        }
        if (entry.kind == RecordEntry::Kind::EraseLabel) {
            continue;
        }
        clip.set(true);
        drawShape(entry.op, state, metrics, target);
        follow(state, entry.op);
    }
    clip.set(false);
}

// Compares the argb values, so whatever Colour comes out as the window colour's pixel turns white;
// others are returned unchanged.
Colour OnPaper::onPaper(Colour c) noexcept
{
    return argb(c) == argb(clBtnFace) ? clWhite : c;
}

void OnPaper::image(const uint32_t* pixels, int deviceWidth, int deviceHeight, PixelScale scale,
                    int left, int top)
{
    // The caller's pixels are const, so a copy is recoloured; it lasts only until the target's
    // call returns. Negative sizes count as zero, and widening before the multiplication keeps the
    // product from overflowing an int.
    std::vector<uint32_t> paper(pixels,
                                pixels + static_cast<size_t>(std::max(deviceWidth, 0)) *
                                             static_cast<size_t>(std::max(deviceHeight, 0)));
    // Only exact matches change; pixels blended with the window colour keep their tint.
    std::replace(paper.begin(), paper.end(), argb(clBtnFace), argb(clWhite));
    target_.image(paper.data(), deviceWidth, deviceHeight, scale, left, top);
}

void OnPaper::fill(double x, double y, double width, double height, Colour colour)
{
    target_.fill(x, y, width, height, onPaper(colour));
}

void OnPaper::outlinedBox(double x, double y, double width, double height, Colour pen, Colour brush)
{
    target_.outlinedBox(x, y, width, height, onPaper(pen), onPaper(brush));
}

void OnPaper::ellipse(double cx, double cy, double rx, double ry, Colour pen, Colour brush,
                      bool outlined)
{
    target_.ellipse(cx, cy, rx, ry, onPaper(pen), onPaper(brush), outlined);
}

void OnPaper::line(double x1, double y1, double x2, double y2, Colour pen, LineDash dash)
{
    target_.line(x1, y1, x2, y2, onPaper(pen), dash);
}

void OnPaper::text(double x, double y, double width, std::string_view text, const FontSpec& font)
{
    FontSpec ink = font;
    // Only the colour differs, so the text keeps the size and cell width it was measured with.
    ink.colour = onPaper(font.colour);
    target_.text(x, y, width, text, ink);
}

} // namespace vodogled
