#include "toolkit/qt/raster_surface.h"

#include "toolkit/controls.h"
#include "toolkit/floor_div.h"
#include "toolkit/qt/colours.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace vodogled::qt {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Device pixel ratios are kept as a fraction over 120, which holds the usual
// ratios (1.25, 1.5, 1.75, 2, 3) exactly.
constexpr int kRatioDenominator = 120;

} // namespace

RasterSurface::RasterSurface(int width, int height, FontBook& fonts, double devicePixelRatio)
    : size_(std::max(width, 1), std::max(height, 1)), fonts_(fonts)
{
    const long ratio = std::lround(std::clamp(devicePixelRatio, 1.0, 8.0) * kRatioDenominator);
    const int divisor = std::gcd(static_cast<int>(ratio), kRatioDenominator);
    scaleNum_ = static_cast<int>(ratio) / divisor;
    scaleDen_ = kRatioDenominator / divisor;
    image_ = QImage(toDevice(size_.width()), toDevice(size_.height()), QImage::Format_RGB32);
    image_.setDevicePixelRatio(static_cast<double>(scaleNum_) / scaleDen_);
    image_.fill(qcolour(clBtnFace));
}

int RasterSurface::toDevice(int v) const
{
    return static_cast<int>(floorDiv<int64_t>(int64_t{v} * scaleNum_, scaleDen_));
}

QRect RasterSurface::toDevice(const QRect& box) const
{
    const int left = toDevice(box.left());
    const int top = toDevice(box.top());
    return {left, top, toDevice(box.left() + box.width()) - left,
            toDevice(box.top() + box.height()) - top};
}

PixelView RasterSurface::viewOf(QImage& image, QPoint origin) const
{
    return scaledView(reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                      static_cast<int>(image.bytesPerLine() / 4), origin.x(), origin.y(), scaleNum_,
                      scaleDen_);
}

void RasterSurface::damage(const Bounds& bounds)
{
    const Bounds whole{0, 0, size_.width(), size_.height()};
    if (!bounds.intersects(whole)) {
        return;
    }
    const auto left = static_cast<int>(std::max(bounds.left, whole.left));
    const auto top = static_cast<int>(std::max(bounds.top, whole.top));
    const auto right = static_cast<int>(std::min(bounds.right, whole.right));
    const auto bottom = static_cast<int>(std::min(bounds.bottom, whole.bottom));
    damage_ |= QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

template <typename Draw> void RasterSurface::draw(const Bounds& bounds, Draw&& drawOn)
{
    drawOn(image_, QPoint(0, 0));
    damage(bounds);
    for (Underlay& under : underlays_) {
        const Bounds box{under.origin.x(), under.origin.y(),
                         int64_t{under.origin.x()} + under.pixels.width(),
                         int64_t{under.origin.y()} + under.pixels.height()};
        if (bounds.intersects(box)) {
            drawOn(under.pixels, under.origin);
        }
    }
}

void RasterSurface::rectangle(int x1, int y1, int x2, int y2)
{
    const uint32_t pen = argb(pen_);
    const uint32_t brush = argb(brush_);
    draw(boxBounds(x1, y1, x2, y2), [&](QImage& target, QPoint origin) {
        drawRectangle(viewOf(target, origin), x1, y1, x2, y2, pen, brush);
    });
}

void RasterSurface::ellipse(int x1, int y1, int x2, int y2)
{
    const uint32_t pen = argb(pen_);
    const uint32_t brush = argb(brush_);
    draw(boxBounds(x1, y1, x2, y2), [&](QImage& target, QPoint origin) {
        drawEllipse(viewOf(target, origin), x1, y1, x2, y2, pen, brush);
    });
}

void RasterSurface::moveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void RasterSurface::lineTo(int x, int y)
{
    const uint32_t pen = argb(pen_);
    const int x1 = penX_;
    const int y1 = penY_;
    draw(lineBounds(x1, y1, x, y), [&](QImage& target, QPoint origin) {
        drawLine(viewOf(target, origin), x1, y1, x, y, pen);
    });
    penX_ = x;
    penY_ = y;
}

void RasterSurface::drawText(QImage& target, QPoint origin, int x, int y, const QString& text,
                             const FontSpec& font, Colour background)
{
    const QFontMetrics& fm = fonts_.metrics(font);
    // Text may be placed anywhere in the 32-bit range; only a cell that
    // reaches the image is brought into its (small) coordinates.
    const int width = fm.horizontalAdvance(text);
    const int height = fm.height();
    const int64_t left = int64_t{x} - origin.x();
    const int64_t top = int64_t{y} - origin.y();
    const QSizeF extent = target.deviceIndependentSize();
    if (left >= std::ceil(extent.width()) || top >= std::ceil(extent.height()) ||
        left + width <= 0 || top + height <= 0) {
        return;
    }
    const QRect cell(static_cast<int>(left), static_cast<int>(top), width, height);
    // The cell is filled by the rasterizer, so that it covers exactly the
    // device pixels a rectangle there would.
    fillBox(viewOf(target, origin), x, y, static_cast<int>(int64_t{x} + width),
            static_cast<int>(int64_t{y} + height), argb(background));
    QPainter painter(&target);
    // A glyph that reaches beyond its cell (a caron over a capital) is cut
    // off there, so that the text covers exactly the cell that is damaged,
    // kept under a label and given back.
    painter.setClipRect(cell);
    painter.setFont(fonts_.font(font, false));
    painter.setPen(qcolour(font.colour));
    painter.drawText(cell.left(), cell.top() + fm.ascent(), text);
}

void RasterSurface::textOut(int x, int y, std::string_view text)
{
    const QString s = fromUtf8(text);
    const FontSpec font{pointsToPixels(fontPoints_), false, clWindowText};
    const QFontMetrics& fm = fonts_.metrics(font);
    const Bounds bounds{x, y, int64_t{x} + fm.horizontalAdvance(s), int64_t{y} + fm.height()};
    const Colour background = brush_;
    draw(bounds, [&](QImage& target, QPoint origin) {
        drawText(target, origin, x, y, s, font, background);
    });
}

TextSize RasterSurface::measure(const FontSpec& font, std::string_view text) const
{
    const QFontMetrics& fm = fonts_.metrics(font);
    return {fm.horizontalAdvance(fromUtf8(text)), fm.height()};
}

void RasterSurface::paintLabel(const Label& label)
{
    const QRect box(label.left(), label.top(), label.width(), label.height());
    // What lies under the label is kept, device pixel for device pixel, for
    // when it is hidden again.
    underlays_.push_back({&label, image_.copy(toDevice(box)), box.topLeft(), box.size()});
    drawText(image_, QPoint(0, 0), label.left(), label.top(), fromUtf8(label.caption()),
             label.font(), clBtnFace);
    damage({box.left(), box.top(), int64_t{box.left()} + box.width(),
            int64_t{box.top()} + box.height()});
}

void RasterSurface::erasePaintedLabel(const Label& label)
{
    auto it = std::find_if(underlays_.begin(), underlays_.end(),
                           [&](const Underlay& u) { return u.label == &label; });
    if (it == underlays_.end()) {
        return;
    }
    // A raw copy, not a painter's: at a fractional ratio a painter would
    // resample the pixels it puts back.
    const QRect target(QPoint(toDevice(it->origin.x()), toDevice(it->origin.y())),
                       it->pixels.size());
    const QRect inside = target.intersected(image_.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(it->pixels.constScanLine(y - target.top()));
        auto* to = reinterpret_cast<uint32_t*>(image_.scanLine(y));
        std::copy(from + (inside.left() - target.left()),
                  from + (inside.right() + 1 - target.left()), to + inside.left());
    }
    damage({it->origin.x(), it->origin.y(), int64_t{it->origin.x()} + it->size.width(),
            int64_t{it->origin.y()} + it->size.height()});
    underlays_.erase(it);
}

QRect RasterSurface::takeDamage()
{
    const QRect d = damage_;
    damage_ = QRect();
    return d;
}

void RasterSurface::growTo(int width, int height)
{
    if (width <= size_.width() && height <= size_.height()) {
        return;
    }
    size_ = size_.expandedTo(QSize(width, height));
    QImage grown(toDevice(size_.width()), toDevice(size_.height()), QImage::Format_RGB32);
    grown.setDevicePixelRatio(image_.devicePixelRatio());
    grown.fill(qcolour(clBtnFace));
    for (int y = 0; y < image_.height(); ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(image_.constScanLine(y));
        std::copy(from, from + image_.width(), reinterpret_cast<uint32_t*>(grown.scanLine(y)));
    }
    image_ = std::move(grown);
}

} // namespace vodogled::qt
