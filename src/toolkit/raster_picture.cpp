#include "toolkit/raster_picture.h"

#include "toolkit/controls.h"
#include "toolkit/pixel_count.h"
#include "toolkit/vector_picture.h"

#include <algorithm>

namespace vodogled {

namespace {

Bounds boundsOf(const Box& box)
{
    return {box.left, box.top, box.right, box.bottom};
}

bool isEmpty(const Bounds& b)
{
    return b.left >= b.right || b.top >= b.bottom;
}

Bounds intersection(const Bounds& a, const Bounds& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool within(const Bounds& inner, const Bounds& outer)
{
    return isEmpty(inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                              inner.right <= outer.right && inner.bottom <= outer.bottom);
}

/// Adds to `out` up to four boxes that together cover `box` less `hole`.
void subtract(const Bounds& box, const Bounds& hole, std::vector<Bounds>& out)
{
    if (isEmpty(box)) {
        return;
    }
    const Bounds middle = intersection(box, hole);
    if (isEmpty(middle)) {
        out.push_back(box);
        return;
    }
    const auto keep = [&](const Bounds& part) {
        if (!isEmpty(part)) {
            out.push_back(part);
        }
    };
    keep({box.left, box.top, box.right, middle.top});
    keep({box.left, middle.bottom, box.right, box.bottom});
    keep({box.left, middle.top, middle.left, middle.bottom});
    keep({middle.right, middle.top, box.right, middle.bottom});
}

/// The record with every colour as paper shows it: glyphs drawn again from
/// it blend into white, where white pixels made afterwards would leave a
/// fringe of the window colour around them. A base keeps its pixels, the
/// window colour in them white.
PictureRecord onPaper(const PictureRecord& record)
{
    PictureRecord paper = record;
    paper.start.pen = OnPaper::onPaper(paper.start.pen);
    paper.start.brush = OnPaper::onPaper(paper.start.brush);
    for (RecordEntry& entry : paper.entries) {
        entry.op.colour = OnPaper::onPaper(entry.op.colour);
    }
    for (PaintedLabel& label : paper.labels) {
        label.font.colour = OnPaper::onPaper(label.font.colour);
    }
    const auto whiten = [](std::vector<uint32_t>& pixels) {
        std::replace(pixels.begin(), pixels.end(), argb(clBtnFace), argb(clWhite));
    };
    whiten(paper.base.pixels);
    for (PictureBase::Underlay& under : paper.base.underlays) {
        under.label.font.colour = OnPaper::onPaper(under.label.font.colour);
        whiten(under.pixels);
    }
    return paper;
}

/// Room for the device pixels, not written: the system gives memory its
/// pages only once they are written, so that the bands never held take
/// none.
std::unique_ptr<uint32_t[]> untouched(int deviceWidth, int deviceHeight)
{
    return std::unique_ptr<uint32_t[]>(
        new uint32_t[static_cast<size_t>(std::max(deviceWidth, 0)) *
                     static_cast<size_t>(std::max(deviceHeight, 0))]);
}

} // namespace

RasterPicture::RasterPicture(int width, int height, GlyphPainter& glyphs, PixelScale scale)
    : glyphs_(glyphs), scale_(scale), width_(std::max(width, 1)), height_(std::max(height, 1)),
      deviceWidth_(scale.toDevice(width_)), deviceHeight_(scale.toDevice(height_)),
      pixels_(untouched(deviceWidth_, deviceHeight_)), bands_(scale_, height_),
      damage_(width_, height_)
{
}

PixelView RasterPicture::view() noexcept
{
    return scaledView(pixels_.get(), deviceWidth_, deviceHeight_, deviceWidth_, 0, 0, scale_.num,
                      scale_.den);
}

const uint32_t* RasterPicture::pixels() const
{
    if (!bands_.allHeld()) {
        hold(0, height_);
    }
    return pixels_.get();
}

void RasterPicture::hold(int64_t top, int64_t bottom) const
{
    const auto [first, last] = bands_.reaching(top, bottom);
    for (int band = first; band < last; ++band) {
        if (!bands_.held(band)) {
            holdBand(band);
        }
    }
}

void RasterPicture::holdBand(int band) const
{
    const int top = std::min(band * bands_.deviceRows(), deviceHeight_);
    const int bottom = std::min(top + bands_.deviceRows(), deviceHeight_);
    const size_t count = static_cast<size_t>(bottom - top) * static_cast<size_t>(deviceWidth_);
    std::fill_n(pixels_.get() + static_cast<size_t>(top) * static_cast<size_t>(deviceWidth_), count,
                face_);
    countPixelsWritten(count);
    bands_.markHeld(band);
}

template <typename Draw>
void RasterPicture::onHeldBands(const PixelView& whole, int64_t top, int64_t bottom,
                                Draw&& drawOn) const
{
    const auto [first, last] = bands_.reaching(top, bottom);
    const int rows = bands_.rows();
    for (int band = first; band < last;) {
        if (!bands_.held(band)) {
            ++band;
            continue;
        }
        int end = band + 1;
        while (end < last && bands_.held(end)) {
            ++end;
        }
        drawOn(clippedView(whole, whole.originX, band * rows, whole.originX + whole.width,
                           end * rows));
        band = end;
    }
}

std::vector<uint32_t> RasterPicture::wholeCopy() const
{
    const size_t width = static_cast<size_t>(deviceWidth_);
    std::vector<uint32_t> copy(width * static_cast<size_t>(deviceHeight_), face_);
    for (int band = 0; band < bands_.count(); ++band) {
        const int top = std::min(band * bands_.deviceRows(), deviceHeight_);
        const int bottom = std::min(top + bands_.deviceRows(), deviceHeight_);
        if (bands_.held(band)) {
            std::copy(pixels_.get() + static_cast<size_t>(top) * width,
                      pixels_.get() + static_cast<size_t>(bottom) * width,
                      copy.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(top) * width));
        }
    }
    return copy;
}

PixelView RasterPicture::viewOf(Underlay& under) const noexcept
{
    return scaledView(under.pixels.data(), under.deviceWidth, under.deviceHeight, under.deviceWidth,
                      under.label.box.left, under.label.box.top, scale_.num, scale_.den);
}

PixelView RasterPicture::inPictureArea(const PixelView& view) noexcept
{
    return clippedView(view, kPictureArea.left, kPictureArea.top, kPictureArea.right,
                       kPictureArea.bottom);
}

template <typename Draw>
void RasterPicture::draw(const Bounds& bounds, bool faceOnly, Draw&& drawOn)
{
    // The sketches' drawing stays in the picture area: a ray of an image far
    // above the picture ends at its top edge, and nothing is drawn over the
    // strip of controls and labels or beyond the frame. Labels are painted
    // past this. What is noted as drawn may reach beyond what was drawn,
    // which only widens the next clearing.
    if (faceOnly) {
        onHeldBands(inPictureArea(view()), bounds.top, bounds.bottom, drawOn);
    } else {
        hold(bounds.top, bounds.bottom);
        drawOn(inPictureArea(view()));
    }
    noteDrawn(bounds);
    for (Underlay& under : underlays_) {
        if (bounds.intersects(under.extent)) {
            under.plain = false;
        }
        if (bounds.intersects(boundsOf(under.label.box))) {
            drawOn(inPictureArea(viewOf(under)));
        }
    }
}

void RasterPicture::noteDrawn(const Bounds& bounds)
{
    const Bounds b = intersection(bounds, {0, 0, width_, height_});
    if (isEmpty(b)) {
        return;
    }
    drawn_ = isEmpty(drawn_)
                 ? b
                 : Bounds{std::min(drawn_.left, b.left), std::min(drawn_.top, b.top),
                          std::max(drawn_.right, b.right), std::max(drawn_.bottom, b.bottom)};
}

void RasterPicture::rectangle(int x1, int y1, int x2, int y2)
{
    const Bounds box = boxBounds(x1, y1, x2, y2);
    if (box.left <= kPictureArea.left && box.top <= kPictureArea.top &&
        box.right >= kPictureArea.right && box.bottom >= kPictureArea.bottom) {
        // Only the picture area is drawn: what lies beyond it is not covered.
        startAfresh(intersection(box, boundsOf(kPictureArea)));
    }
    note(CanvasOp::box(CanvasOp::Kind::Rectangle, x1, y1, x2, y2));
    const uint32_t pen = argb(pen_);
    const uint32_t brush = argb(brush_);
    const Bounds bounds = boxBounds(x1, y1, x2, y2);
    draw(bounds, pen == face_ && brush == face_,
         [&](const PixelView& v) { drawRectangle(v, x1, y1, x2, y2, pen, brush); });
    damage_.add(bounds);
}

void RasterPicture::ellipse(int x1, int y1, int x2, int y2)
{
    note(CanvasOp::box(CanvasOp::Kind::Ellipse, x1, y1, x2, y2));
    const uint32_t pen = argb(pen_);
    const uint32_t brush = argb(brush_);
    const Bounds bounds = boxBounds(x1, y1, x2, y2);
    draw(bounds, pen == face_ && brush == face_,
         [&](const PixelView& v) { drawEllipse(v, x1, y1, x2, y2, pen, brush); });
    damage_.add(bounds);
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
    draw(lineBounds(x1, y1, x, y), pen == face_,
         [&](const PixelView& v) { drawLine(v, x1, y1, x, y, pen); });
    damage_.addLine(x1, y1, x, y);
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
    damage_.add(bounds);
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

void RasterPicture::capture(Underlay& under, bool copy)
{
    const Box& box = under.label.box;
    const int left = scale_.toDevice(box.left);
    const int top = scale_.toDevice(box.top);
    under.deviceWidth = scale_.toDevice(box.right) - left;
    under.deviceHeight = scale_.toDevice(box.bottom) - top;
    const size_t width = static_cast<size_t>(std::max(under.deviceWidth, 0));
    const size_t size = width * static_cast<size_t>(std::max(under.deviceHeight, 0));
    if (!copy) {
        if (under.pixels.size() != size) {
            under.pixels.assign(size, 0);
        }
        return;
    }
    // The label is written over these rows at once.
    hold(box.top, box.bottom);
    // Built row by row, so that each pixel is written once; what lies beyond
    // the picture is kept as 0.
    under.pixels.clear();
    under.pixels.reserve(size);
    const int from = std::max(left, 0);
    const int to = std::min(left + under.deviceWidth, deviceWidth_);
    for (int row = 0; row < under.deviceHeight; ++row) {
        const int y = top + row;
        if (y < 0 || y >= deviceHeight_ || from >= to) {
            under.pixels.insert(under.pixels.end(), width, 0);
            continue;
        }
        const uint32_t* source =
            pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(deviceWidth_);
        under.pixels.insert(under.pixels.end(), static_cast<size_t>(from - left), 0);
        under.pixels.insert(under.pixels.end(), source + from, source + to);
        under.pixels.insert(under.pixels.end(), static_cast<size_t>(left + under.deviceWidth - to),
                            0);
    }
    countPixelsWritten(size);
}

void RasterPicture::writeLabel(Underlay& under)
{
    const PaintedLabel& painted = under.label;
    const Box& box = painted.box;
    const TextSize cell = glyphs_.measure(painted.font, painted.caption);
    const Bounds text{box.left, box.top, int64_t{box.left} + cell.width,
                      int64_t{box.top} + cell.height};
    hold(text.top, text.bottom);
    writeText(view(), box.left, box.top, cell, painted.caption, painted.font, face_);
    damage_.add(boundsOf(box));
    damage_.add(text);
    under.extent = {std::min<int64_t>(box.left, text.left), std::min<int64_t>(box.top, text.top),
                    std::max<int64_t>(box.right, text.right),
                    std::max<int64_t>(box.bottom, text.bottom)};
}

void RasterPicture::paint(const PaintedLabel& painted)
{
    // What lies under the label is kept, device pixel for device pixel, for
    // when it is hidden again.
    Underlay& under = underlays_.emplace_back();
    under.label = painted;
    capture(under, true);
    under.plain = isPlain(under);
    writeLabel(under);
}

bool RasterPicture::isPlain(const Underlay& under) const
{
    const Box& box = under.label.box;
    const uint32_t face = face_;
    return box.left >= 0 && box.top >= 0 && box.right <= width_ && box.bottom <= height_ &&
           std::all_of(under.pixels.begin(), under.pixels.end(),
                       [face](uint32_t p) { return p == face; });
}

void RasterPicture::erase(const Label& label)
{
    auto it = std::find_if(underlays_.begin(), underlays_.end(),
                           [&](const Underlay& u) { return u.label.label == &label; });
    if (it == underlays_.end()) {
        return;
    }
    // A raw copy of the device pixels: at a fractional ratio drawing them
    // again would resample them.
    const Box& box = it->label.box;
    const int left = scale_.toDevice(box.left);
    const int top = scale_.toDevice(box.top);
    const int from = std::max(left, 0);
    const int to = std::min(left + it->deviceWidth, deviceWidth_);
    hold(box.top, box.bottom);
    for (int row = 0; row < it->deviceHeight && from < to; ++row) {
        const int y = top + row;
        if (y < 0 || y >= deviceHeight_) {
            continue;
        }
        const uint32_t* source = it->pixels.data() +
                                 static_cast<size_t>(row) * static_cast<size_t>(it->deviceWidth) +
                                 (from - left);
        std::copy(source, source + (to - from),
                  pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(deviceWidth_) +
                      from);
        countPixelsWritten(static_cast<uint64_t>(to - from));
    }
    damage_.add(boundsOf(box));
    // A label taken off plain window colour leaves the window colour, unless
    // its text reached beyond its box or it lay over another label.
    bool clean = it->plain && within(it->extent, boundsOf(box));
    for (const Underlay& other : underlays_) {
        clean = clean && (&other == &*it || !other.extent.intersects(it->extent));
    }
    if (!clean) {
        noteDrawn(it->extent);
    }
    underlays_.erase(it);
}

void RasterPicture::startAfresh(const Bounds& cover)
{
    // The rectangle about to be drawn covers `cover` on the picture and on
    // every underlay it reaches; only what lies beyond it is cleared here.
    const Bounds whole{0, 0, width_, height_};
    clearing_.clear();
    subtract(intersection(drawn_, whole), cover, clearing_);
    const size_t drawnParts = clearing_.size();
    // A label is painted again where what lies under it or over it may have
    // changed since it was painted, or where it shares pixels with another;
    // a label painted on plain window colour and left alone is as a new
    // picture would paint it.
    again_.assign(underlays_.size(), 0);
    for (size_t i = 0; i < underlays_.size(); ++i) {
        const Bounds& extent = underlays_[i].extent;
        bool again = !underlays_[i].plain;
        for (size_t k = 0; k < drawnParts && !again; ++k) {
            again = clearing_[k].intersects(extent);
        }
        for (size_t j = 0; j < underlays_.size() && !again; ++j) {
            again = j != i && underlays_[j].extent.intersects(extent);
        }
        again_[i] = again ? 1 : 0;
    }
    for (size_t i = 0; i < underlays_.size(); ++i) {
        if (again_[i] != 0) {
            subtract(intersection(underlays_[i].extent, whole), cover, clearing_);
        }
    }
    const uint32_t face = face_;
    for (const Bounds& b : clearing_) {
        onHeldBands(view(), b.top, b.bottom, [&](const PixelView& v) {
            fillBox(v, static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.right),
                    static_cast<int>(b.bottom), face);
        });
        damage_.add(b);
    }
    // The labels come back as they were painted, on nothing but the window
    // colour; one that the rectangle covers whole is not written, since the
    // rectangle is drawn over it at once.
    for (size_t i = 0; i < underlays_.size(); ++i) {
        Underlay& under = underlays_[i];
        if (again_[i] == 0) {
            continue;
        }
        const bool covered = within(under.extent, cover);
        capture(under, !covered);
        if (!covered) {
            under.plain = isPlain(under);
            writeLabel(under);
        } else {
            under.plain = false;
        }
    }
    drawn_ = {};

    // The new picture's record begins with the labels on it; its room is
    // kept for what follows.
    record_.entries.clear();
    record_.labels.clear();
    record_.hasBase = false;
    record_.base = PictureBase{};
    record_.start = state();
    recordBytes_ = 0;
    for (const Underlay& under : underlays_) {
        noteLabel(RecordEntry::Kind::PaintLabel, under.label);
    }
}

CanvasState RasterPicture::state() const noexcept
{
    return {pen_, brush_, fontPoints_, penX_, penY_};
}

void RasterPicture::note(const CanvasOp& op)
{
    record_.entries.push_back({RecordEntry::Kind::Draw, op, 0});
    recordBytes_ += sizeof(RecordEntry) + (op.text.size() > 15 ? op.text.size() : 0);
    if (recordBytes_ > PictureRecord::kBoundBytes) {
        dropOldest();
    }
}

void RasterPicture::noteLabel(RecordEntry::Kind kind, PaintedLabel label)
{
    record_.labels.push_back(std::move(label));
    record_.entries.push_back({kind, {}, static_cast<uint32_t>(record_.labels.size() - 1)});
    recordBytes_ +=
        sizeof(RecordEntry) + sizeof(PaintedLabel) + record_.labels.back().caption.size();
}

void RasterPicture::dropOldest()
{
    // The whole record so far becomes the base: the pixels as they are, with
    // the labels on them and the drawing under each.
    PictureRecord base;
    base.start = state();
    base.hasBase = true;
    base.base.scale = scale_;
    base.base.deviceWidth = deviceWidth_;
    base.base.deviceHeight = deviceHeight_;
    base.base.pixels = wholeCopy();
    base.base.underlays = underlays_;
    countPixelsWritten(base.base.pixels.size());
    for (const Underlay& under : underlays_) {
        countPixelsWritten(under.pixels.size());
    }
    record_ = std::move(base);
    recordBytes_ = 0;
}

namespace {

/// Device pixels of one scale drawn at another into `out`, newWidth ×
/// newHeight of them, each new pixel taking the old one its centre falls in.
void resample(const std::vector<uint32_t>& pixels, int width, int height, PixelScale from,
              uint32_t* out, int newWidth, int newHeight, PixelScale to, uint32_t outside)
{
    const size_t size =
        static_cast<size_t>(std::max(newWidth, 0)) * static_cast<size_t>(std::max(newHeight, 0));
    std::fill_n(out, size, outside);
    // New device pixel d covers picture coordinates d·to.den/to.num …; its
    // centre, in old device pixels, is (2d + 1)·to.den·from.num / (2·to.num·from.den).
    const int64_t num = int64_t{to.den} * from.num;
    const int64_t den = int64_t{to.num} * from.den;
    const auto source = [&](int d) { return ((2 * int64_t{d} + 1) * num) / (2 * den); };
    for (int y = 0; y < newHeight; ++y) {
        const int64_t sy = source(y);
        if (sy >= height) {
            break;
        }
        const uint32_t* row = pixels.data() + sy * width;
        uint32_t* target = out + static_cast<size_t>(y) * static_cast<size_t>(newWidth);
        for (int x = 0; x < newWidth; ++x) {
            const int64_t sx = source(x);
            if (sx < width) {
                target[x] = row[sx];
            }
        }
        countPixelsWritten(static_cast<uint64_t>(std::max(newWidth, 0)));
    }
    countPixelsWritten(size);
}

std::vector<uint32_t> resample(const std::vector<uint32_t>& pixels, int width, int height,
                               PixelScale from, int newWidth, int newHeight, PixelScale to,
                               uint32_t outside)
{
    std::vector<uint32_t> out(static_cast<size_t>(std::max(newWidth, 0)) *
                              static_cast<size_t>(std::max(newHeight, 0)));
    resample(pixels, width, height, from, out.data(), newWidth, newHeight, to, outside);
    return out;
}

} // namespace

void RasterPicture::replay(const PictureRecord& record)
{
    if (record.hasBase) {
        const PictureBase& base = record.base;
        resample(base.pixels, base.deviceWidth, base.deviceHeight, base.scale, pixels_.get(),
                 deviceWidth_, deviceHeight_, scale_, face_);
        for (int band = 0; band < bands_.count(); ++band) {
            bands_.markHeld(band);
        }
        // Whatever the base holds may lie anywhere.
        drawn_ = {0, 0, width_, height_};
        underlays_.clear();
        for (const Underlay& under : base.underlays) {
            const Box& box = under.label.box;
            const int w = scale_.toDevice(box.right) - scale_.toDevice(box.left);
            const int h = scale_.toDevice(box.bottom) - scale_.toDevice(box.top);
            underlays_.push_back({under.label, w, h,
                                  resample(under.pixels, under.deviceWidth, under.deviceHeight,
                                           base.scale, w, h, scale_, 0),
                                  under.extent, false});
        }
        record_.hasBase = true;
        record_.base = base;
    }
    pen_ = record.start.pen;
    brush_ = record.start.brush;
    fontPoints_ = record.start.fontPoints;
    penX_ = record.start.penX;
    penY_ = record.start.penY;
    record_.start = record.start;
    for (const RecordEntry& entry : record.entries) {
        switch (entry.kind) {
        case RecordEntry::Kind::Draw:
            apply(entry.op, *this);
            break;
        case RecordEntry::Kind::PaintLabel:
            noteLabel(entry.kind, record.labels[entry.painted]);
            paint(record.labels[entry.painted]);
            break;
        case RecordEntry::Kind::EraseLabel:
            noteLabel(entry.kind, record.labels[entry.painted]);
            erase(*record.labels[entry.painted].label);
            break;
        }
    }
}

void RasterPicture::setScale(PixelScale scale)
{
    PictureRecord record = std::move(record_);
    scale_ = scale;
    deviceWidth_ = scale_.toDevice(width_);
    deviceHeight_ = scale_.toDevice(height_);
    pixels_.reset();
    pixels_ = untouched(deviceWidth_, deviceHeight_);
    bands_ = PictureBands(scale_, height_);
    underlays_.clear();
    drawn_ = {};
    record_ = PictureRecord{};
    recordBytes_ = 0;
    replay(record);
    damage_.add({0, 0, width_, height_});
}

std::unique_ptr<RasterPicture> RasterPicture::copyAt(PixelScale scale) const
{
    return copyAt(scale, width_, height_);
}

std::unique_ptr<RasterPicture> RasterPicture::copyAt(PixelScale scale, int width, int height) const
{
    auto copy = std::make_unique<RasterPicture>(width, height, glyphs_, scale);
    copy->replay(record_);
    return copy;
}

std::unique_ptr<RasterPicture> RasterPicture::copyOnPaper(PixelScale scale, int width,
                                                          int height) const
{
    auto copy = std::make_unique<RasterPicture>(width, height, glyphs_, scale);
    // Nothing is held yet: every band starts white.
    copy->face_ = argb(clWhite);
    copy->replay(onPaper(record_));
    return copy;
}

void RasterPicture::growTo(int width, int height)
{
    if (width <= width_ && height <= height_) {
        return;
    }
    const int newWidth = std::max(width, width_);
    const int newHeight = std::max(height, height_);
    const int newDeviceWidth = scale_.toDevice(newWidth);
    const int newDeviceHeight = scale_.toDevice(newHeight);
    std::unique_ptr<uint32_t[]> grown = untouched(newDeviceWidth, newDeviceHeight);
    PictureBands bands(scale_, newHeight);
    // The bands held stay held, as wide as the picture now is and, for the
    // last one, as high; the others, old and new, stay untouched.
    const size_t oldRow = static_cast<size_t>(deviceWidth_);
    const size_t newRow = static_cast<size_t>(newDeviceWidth);
    for (int band = 0; band < bands_.count(); ++band) {
        if (!bands_.held(band)) {
            continue;
        }
        const int top = std::min(band * bands.deviceRows(), newDeviceHeight);
        const int bottom = std::min(top + bands.deviceRows(), newDeviceHeight);
        for (int y = top; y < bottom; ++y) {
            uint32_t* row = grown.get() + static_cast<size_t>(y) * newRow;
            size_t kept = 0;
            if (y < deviceHeight_) {
                const uint32_t* from = pixels_.get() + static_cast<size_t>(y) * oldRow;
                std::copy(from, from + oldRow, row);
                kept = oldRow;
            }
            std::fill(row + kept, row + newRow, face_);
            countPixelsWritten(newRow);
        }
        bands.markHeld(band);
    }
    pixels_ = std::move(grown);
    bands_ = std::move(bands);
    width_ = newWidth;
    height_ = newHeight;
    deviceWidth_ = newDeviceWidth;
    deviceHeight_ = newDeviceHeight;
    damage_.setExtent(width_, height_);
}

} // namespace vodogled
