#include "toolkit/raster_picture.h"

#include "toolkit/controls.h"

#include <algorithm>

namespace vodogled {

namespace {

Bounds boundsOf(const Box& box)
{
    return {box.left, box.top, box.right, box.bottom};
}

} // namespace

RasterPicture::RasterPicture(int width, int height, GlyphPainter& glyphs, PixelScale scale)
    : glyphs_(glyphs), scale_(scale), width_(std::max(width, 1)), height_(std::max(height, 1)),
      deviceWidth_(scale.toDevice(width_)), deviceHeight_(scale.toDevice(height_)),
      pixels_(static_cast<size_t>(deviceWidth_) * static_cast<size_t>(deviceHeight_),
              argb(clBtnFace)),
      damage_(width_, height_)
{
}

PixelView RasterPicture::view() noexcept
{
    return scaledView(pixels_.data(), deviceWidth_, deviceHeight_, deviceWidth_, 0, 0, scale_.num,
                      scale_.den);
}

PixelView RasterPicture::viewOf(Underlay& under) const noexcept
{
    return scaledView(under.pixels.data(), under.deviceWidth, under.deviceHeight, under.deviceWidth,
                      under.box.left, under.box.top, scale_.num, scale_.den);
}

template <typename Draw> void RasterPicture::draw(const Bounds& bounds, Draw&& drawOn)
{
    drawOn(view());
    for (Underlay& under : underlays_) {
        if (bounds.intersects(boundsOf(under.box))) {
            drawOn(viewOf(under));
        }
    }
}

void RasterPicture::rectangle(int x1, int y1, int x2, int y2)
{
    const uint32_t pen = argb(pen_);
    const uint32_t brush = argb(brush_);
    const Bounds bounds = boxBounds(x1, y1, x2, y2);
    draw(bounds, [&](const PixelView& v) { drawRectangle(v, x1, y1, x2, y2, pen, brush); });
    damage_.add(bounds);
}

void RasterPicture::ellipse(int x1, int y1, int x2, int y2)
{
    const uint32_t pen = argb(pen_);
    const uint32_t brush = argb(brush_);
    const Bounds bounds = boxBounds(x1, y1, x2, y2);
    draw(bounds, [&](const PixelView& v) { drawEllipse(v, x1, y1, x2, y2, pen, brush); });
    damage_.add(bounds);
}

void RasterPicture::moveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void RasterPicture::lineTo(int x, int y)
{
    const uint32_t pen = argb(pen_);
    const int x1 = penX_;
    const int y1 = penY_;
    draw(lineBounds(x1, y1, x, y), [&](const PixelView& v) { drawLine(v, x1, y1, x, y, pen); });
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
    const FontSpec font{pointsToPixels(fontPoints_), false, clWindowText};
    const TextSize cell = glyphs_.measure(font, text);
    const Bounds bounds{x, y, int64_t{x} + cell.width, int64_t{y} + cell.height};
    const uint32_t background = argb(brush_);
    draw(bounds, [&](const PixelView& v) { writeText(v, x, y, cell, text, font, background); });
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
    // What lies under the label is kept, device pixel for device pixel, for
    // when it is hidden again; what lies beyond the picture is kept as 0.
    const int left = scale_.toDevice(box.left);
    const int top = scale_.toDevice(box.top);
    Underlay under{
        &label, {}, scale_.toDevice(box.right) - left, scale_.toDevice(box.bottom) - top, box};
    under.pixels.assign(static_cast<size_t>(std::max(under.deviceWidth, 0)) *
                            static_cast<size_t>(std::max(under.deviceHeight, 0)),
                        0);
    for (int row = 0; row < under.deviceHeight; ++row) {
        const int y = top + row;
        const int from = std::max(left, 0);
        const int to = std::min(left + under.deviceWidth, deviceWidth_);
        if (y < 0 || y >= deviceHeight_ || from >= to) {
            continue;
        }
        const uint32_t* source = pixels_.data() + static_cast<size_t>(y) * deviceWidth_;
        std::copy(source + from, source + to,
                  under.pixels.data() + static_cast<size_t>(row) * under.deviceWidth +
                      (from - left));
    }
    underlays_.push_back(std::move(under));

    const FontSpec& font = label.font();
    const TextSize cell = glyphs_.measure(font, label.caption());
    writeText(view(), label.left(), label.top(), cell, label.caption(), font, argb(clBtnFace));
    damage_.add(boundsOf(box));
    damage_.add({label.left(), label.top(), int64_t{label.left()} + cell.width,
                 int64_t{label.top()} + cell.height});
}

void RasterPicture::erasePaintedLabel(const Label& label)
{
    auto it = std::find_if(underlays_.begin(), underlays_.end(),
                           [&](const Underlay& u) { return u.label == &label; });
    if (it == underlays_.end()) {
        return;
    }
    // A raw copy of the device pixels: at a fractional ratio drawing them
    // again would resample them.
    const int left = scale_.toDevice(it->box.left);
    const int top = scale_.toDevice(it->box.top);
    const int from = std::max(left, 0);
    const int to = std::min(left + it->deviceWidth, deviceWidth_);
    for (int row = 0; row < it->deviceHeight && from < to; ++row) {
        const int y = top + row;
        if (y < 0 || y >= deviceHeight_) {
            continue;
        }
        const uint32_t* source =
            it->pixels.data() + static_cast<size_t>(row) * it->deviceWidth + (from - left);
        std::copy(source, source + (to - from),
                  pixels_.data() + static_cast<size_t>(y) * deviceWidth_ + from);
    }
    damage_.add(boundsOf(it->box));
    underlays_.erase(it);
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
    std::vector<uint32_t> grown(static_cast<size_t>(newDeviceWidth) *
                                    static_cast<size_t>(newDeviceHeight),
                                argb(clBtnFace));
    for (int y = 0; y < deviceHeight_; ++y) {
        const uint32_t* from = pixels_.data() + static_cast<size_t>(y) * deviceWidth_;
        std::copy(from, from + deviceWidth_,
                  grown.data() + static_cast<size_t>(y) * newDeviceWidth);
    }
    pixels_ = std::move(grown);
    width_ = newWidth;
    height_ = newHeight;
    deviceWidth_ = newDeviceWidth;
    deviceHeight_ = newDeviceHeight;
    damage_.setExtent(width_, height_);
}

} // namespace vodogled
