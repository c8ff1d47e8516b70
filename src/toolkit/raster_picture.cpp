#include "toolkit/raster_picture.h"

#include "toolkit/bounds_arithmetic.h"
#include "toolkit/controls.h"
#include "toolkit/picture_clearing.h"
#include "toolkit/pixel_count.h"

#include <algorithm>

namespace vodogled {

RasterPicture::RasterPicture(const PictureGeometry& geometry, int width, int height,
                             GlyphPainter& glyphs, PixelScale scale)
    : RasterPicture(geometry, width, height, glyphs, scale, argb(clBtnFace))
{
}

RasterPicture::RasterPicture(const PictureGeometry& geometry, int width, int height,
                             GlyphPainter& glyphs, PixelScale scale, uint32_t windowColour)
    : geometry_(geometry), glyphs_(glyphs), scale_(scale),
      damage_(std::max(width, 1), std::max(height, 1))
{
    resetPixels(std::max(width, 1), std::max(height, 1), scale, windowColour);
    // A layer keeps where it is drawn on, so that only that part of it is
    // laid over the picture.
    if (windowColour == 0) {
        covered_ = std::make_unique<DamageRegion>(std::max(width, 1), std::max(height, 1));
    }
}

PixelView RasterPicture::inPictureArea(const PixelView& view) const noexcept
{
    const Box& area = geometry_.area;
    return clippedView(view, area.left, area.top, area.right, area.bottom);
}

template <typename Draw>
void RasterPicture::draw(const Bounds& bounds, bool faceOnly, Draw&& drawOn)
{
    // The program's drawing stays in its picture area: a ray of an image far
    // above the picture ends at its top edge, and nothing is drawn over the
    // strip of controls and labels or beyond the frame. Labels are painted
    // past this. What is noted as drawn may reach beyond what was drawn,
    // which only widens the next clearing.
    if (faceOnly) {
        pixels_.onHeld(inPictureArea(pixels_.view()), bounds.top, bounds.bottom, drawOn);
    } else {
        pixels_.hold(bounds.top, bounds.bottom);
        drawOn(inPictureArea(pixels_.view()));
    }
    noteDrawn(bounds);
    for (Underlay& under : underlays_.all()) {
        if (bounds.intersects(under.extent)) {
            under.plain = false;
        }
        if (bounds.intersects(boundsOf(under.label.box))) {
            drawOn(inPictureArea(LabelUnderlays::viewOf(under, pixels_.scale())));
        }
    }
}

void RasterPicture::noteDrawn(const Bounds& bounds)
{
    const Bounds b = intersection(bounds, {0, 0, width(), height()});
    if (!isEmpty(b)) {
        drawn_ = widened(drawn_, b);
    }
}

void RasterPicture::rectangle(int x1, int y1, int x2, int y2)
{
    const Bounds box = boxBounds(x1, y1, x2, y2);
    if (startsNewPicture(box, geometry_.area)) {
        // Only the picture area is drawn: what lies beyond it is not covered.
        startAfresh(intersection(box, boundsOf(geometry_.area)));
    }
    note(CanvasOp::box(CanvasOp::Kind::Rectangle, x1, y1, x2, y2));
    const uint32_t pen = argb(pen_);
    const uint32_t brush = argb(brush_);
    const uint32_t face = pixels_.face();
    const Bounds bounds = boxBounds(x1, y1, x2, y2);
    draw(bounds, pen == face && brush == face,
         [&](const PixelView& v) { drawRectangle(v, x1, y1, x2, y2, pen, brush); });
    noteDamage(bounds);
    if (covered_) {
        // On a layer every colour hides what lies under it: the picture need
        // not be shown there (within the picture area, where it is drawn).
        const Bounds hidden = intersection(bounds, boundsOf(geometry_.area));
        if (!isEmpty(hidden)) {
            const Box opaque{static_cast<int>(hidden.left), static_cast<int>(hidden.top),
                             static_cast<int>(hidden.right), static_cast<int>(hidden.bottom)};
            if (std::find(opaque_.begin(), opaque_.end(), opaque) == opaque_.end()) {
                opaque_.push_back(opaque);
            }
        }
    }
}

void RasterPicture::ellipse(int x1, int y1, int x2, int y2)
{
    note(CanvasOp::box(CanvasOp::Kind::Ellipse, x1, y1, x2, y2));
    const uint32_t pen = argb(pen_);
    const uint32_t brush = argb(brush_);
    const uint32_t face = pixels_.face();
    const Bounds bounds = boxBounds(x1, y1, x2, y2);
    draw(bounds, pen == face && brush == face,
         [&](const PixelView& v) { drawEllipse(v, x1, y1, x2, y2, pen, brush); });
    noteDamage(bounds);
}

void RasterPicture::setPen(Colour c)
{
    note(CanvasOp::setting(CanvasOp::Kind::Pen, c));
    pen_ = c;
}

void RasterPicture::setBrush(Colour c)
{
    note(CanvasOp::setting(CanvasOp::Kind::Brush, c));
    brush_ = c;
}

void RasterPicture::setPenStyle(PenStyle style)
{
    note(CanvasOp::penStyle(style));
    penStyle_ = style;
}

void RasterPicture::setFontSize(int points)
{
    note(CanvasOp::font(points));
    fontPoints_ = points;
}

void RasterPicture::moveTo(int x, int y)
{
    note(CanvasOp::point(CanvasOp::Kind::MoveTo, x, y));
    penX_ = x;
    penY_ = y;
}

void RasterPicture::lineTo(int x, int y)
{
    note(CanvasOp::point(CanvasOp::Kind::LineTo, x, y));
    const uint32_t pen = argb(pen_);
    const int x1 = penX_;
    const int y1 = penY_;
    const bool dashed = penStyle_ == PenStyle::Dash;
    draw(lineBounds(x1, y1, x, y), pen == pixels_.face(),
         [&](const PixelView& v) { drawLine(v, x1, y1, x, y, pen, dashed); });
    noteLineDamage(x1, y1, x, y);
    penX_ = x;
    penY_ = y;
}

void RasterPicture::writeText(const PixelView& view, int x, int y, TextSize cell,
                              std::string_view text, const FontSpec& font, uint32_t background)
{
    // Text may be placed anywhere in the 32-bit range; only a cell that
    // reaches the view is drawn, and then its far edges fit in an int.
    const Bounds bounds{x, y, int64_t{x} + cell.width, int64_t{y} + cell.height};
    if (!bounds.intersects(viewBounds(view))) {
        return;
    }
    // The cell is filled by the rasterizer, so that it covers exactly the
    // device pixels a rectangle there would.
    fillBox(view, x, y, static_cast<int>(bounds.right), static_cast<int>(bounds.bottom),
            background);
    glyphs_.drawGlyphs(view, x, y, cell, text, font);
}

void RasterPicture::textOut(int x, int y, std::string_view text)
{
    note(CanvasOp::point(CanvasOp::Kind::Text, x, y, text));
    const FontSpec font{pointsToPixels(fontPoints_), false, clWindowText};
    const TextSize cell = glyphs_.measure(font, text);
    const Bounds bounds{x, y, int64_t{x} + cell.width, int64_t{y} + cell.height};
    const uint32_t background = argb(brush_);
    draw(bounds, false,
         [&](const PixelView& v) { writeText(v, x, y, cell, text, font, background); });
    noteDamage(bounds);
}

TextSize RasterPicture::measure(const FontSpec& font, std::string_view text) const
{
    return glyphs_.measure(font, text);
}

void RasterPicture::paintLabel(const Label& label)
{
    const Box box{label.left(), label.top(), label.left() + label.width(),
                  label.top() + label.height()};
    PaintedLabel painted{&label, label.caption(), label.font(), box};
    noteLabel(RecordEntry::Kind::PaintLabel, painted);
    paint(painted);
}

void RasterPicture::erasePaintedLabel(const Label& label)
{
    noteLabel(RecordEntry::Kind::EraseLabel, {&label, {}, {}, {}});
    erase(label);
}

void RasterPicture::startBlank()
{
    resetPixels(width(), height(), scale_, pixels_.face());
    underlays_ = LabelUnderlays{};
    record_ = BoundedRecord{};
    drawn_ = {};
    pen_ = clBlack;
    brush_ = clWhite;
    fontPoints_ = 8;
    penX_ = 0;
    penY_ = 0;
    // Its overlay too, which is made again when something is drawn on it.
    layer_.reset();
    noteDamage({0, 0, width(), height()});
}

void RasterPicture::writeLabel(Underlay& under)
{
    const PaintedLabel& painted = under.label;
    const Box& box = painted.box;
    const TextSize cell = glyphs_.measure(painted.font, painted.caption);
    const Bounds text{box.left, box.top, int64_t{box.left} + cell.width,
                      int64_t{box.top} + cell.height};
    pixels_.hold(text.top, text.bottom);
    writeText(pixels_.view(), box.left, box.top, cell, painted.caption, painted.font,
              pixels_.face());
    noteDamage(boundsOf(box));
    noteDamage(text);
    under.extent = {std::min<int64_t>(box.left, text.left), std::min<int64_t>(box.top, text.top),
                    std::max<int64_t>(box.right, text.right),
                    std::max<int64_t>(box.bottom, text.bottom)};
}

void RasterPicture::paint(const PaintedLabel& painted)
{
    writeLabel(underlays_.keep(painted, pixels_));
}

void RasterPicture::erase(const Label& label)
{
    const std::optional<LabelUnderlays::TakenOff> off = underlays_.takeOff(label, pixels_);
    if (!off) {
        return;
    }
    noteDamage(boundsOf(off->box));
    if (!off->clean) {
        noteDrawn(off->extent);
    }
}

void RasterPicture::startAfresh(const Bounds& cover)
{
    // The rectangle about to be drawn covers `cover` on the picture and on
    // every underlay it reaches; only what lies beyond it is cleared here.
    std::vector<Underlay>& underlays = underlays_.all();
    planClearing(drawn_, {0, 0, width(), height()}, cover, underlays, clearing_, again_);
    const uint32_t face = pixels_.face();
    for (const Bounds& b : clearing_) {
        pixels_.onHeld(pixels_.view(), b.top, b.bottom, [&](const PixelView& v) {
            fillBox(v, static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.right),
                    static_cast<int>(b.bottom), face);
        });
        noteDamage(b);
    }
    // The labels come back as they were painted, on nothing but the window
    // colour; one that the rectangle covers whole is not written, since the
    // rectangle is drawn over it at once.
    for (size_t i = 0; i < underlays.size(); ++i) {
        Underlay& under = underlays[i];
        if (again_[i] == 0) {
            continue;
        }
        const bool covered = within(under.extent, cover);
        LabelUnderlays::capture(under, pixels_, !covered);
        if (!covered) {
            under.plain = LabelUnderlays::isPlain(under, pixels_);
            writeLabel(under);
        } else {
            under.plain = false;
        }
    }
    drawn_ = {};
    if (covered_) {
        covered_->clear();
    }
    opaque_.clear();

    // The new picture's record begins with the labels on it; its room is
    // kept for what follows.
    record_.restart(state());
    for (const Underlay& under : underlays) {
        noteLabel(RecordEntry::Kind::PaintLabel, under.label);
    }
}

CanvasState RasterPicture::state() const noexcept
{
    return {pen_, brush_, penStyle_, fontPoints_, penX_, penY_};
}

void RasterPicture::note(const CanvasOp& op)
{
    if (record_.note(op)) {
        dropOldest();
    }
}

void RasterPicture::noteLabel(RecordEntry::Kind kind, PaintedLabel label)
{
    record_.noteLabel(kind, std::move(label));
}

void RasterPicture::dropOldest()
{
    // The whole record so far becomes the base: the pixels as they are, with
    // the labels on them and the drawing under each.
    PictureBase base;
    base.scale = pixels_.scale();
    base.deviceWidth = pixels_.deviceWidth();
    base.deviceHeight = pixels_.deviceHeight();
    base.pixels = pixels_.wholeCopy();
    base.underlays = underlays_.all();
    countPixelsWritten(base.pixels.size());
    for (const Underlay& under : underlays_.all()) {
        countPixelsWritten(under.pixels.size());
    }
    record_.restartFrom(std::move(base), state());
}

} // namespace vodogled
