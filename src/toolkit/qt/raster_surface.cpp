#include "toolkit/qt/raster_surface.h"

#include "toolkit/floor_div.h"
#include "toolkit/qt/colours.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vodogled::qt {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Enough for the picture and the underlays of the labels shown at once.
constexpr size_t kKeptImages = 8;

} // namespace

TextSize QtGlyphs::measure(const FontSpec& font, std::string_view text) const
{
    return {fonts_.advance(font, text), fonts_.metrics(font).height()};
}

TextSize QtTextMetrics::measure(const FontSpec& font, std::string_view text) const
{
    const QFontMetrics& fm = fonts_.metrics(font);
    return {fm.horizontalAdvance(fromUtf8(text)), fm.height()};
}

int QtTextMetrics::ascent(const FontSpec& font) const
{
    return fonts_.metrics(font).ascent();
}

QImage& QtGlyphs::imageOver(const PixelView& view)
{
    const auto* bits = reinterpret_cast<const uchar*>(view.bits);
    const qsizetype bytesPerLine = qsizetype{view.stride} * 4;
    for (QImage& image : images_) {
        if (image.constBits() == bits && image.width() == view.deviceWidth &&
            image.height() == view.deviceHeight && image.bytesPerLine() == bytesPerLine) {
            return image;
        }
    }
    if (images_.size() == kKeptImages) {
        images_.erase(images_.begin());
    }
    // Over the pixels, not a copy of them; the image is never shared, so
    // painting on it never detaches it from them.
    // In device pixels: the text is placed on them as the rasterizer places
    // the cell.
    return images_.emplace_back(reinterpret_cast<uchar*>(view.bits), view.deviceWidth,
                                view.deviceHeight, bytesPerLine, QImage::Format_RGB32);
}

void QtGlyphs::drawGlyphs(const PixelView& view, int x, int y, TextSize cell, std::string_view text,
                          const FontSpec& font)
{
    if (view.deviceWidth <= 0 || view.deviceHeight <= 0) {
        return;
    }
    QImage& target = imageOver(view);
    const QFontMetrics& fm = fonts_.metrics(font);
    // The cell's device pixels, as the rasterizer fills it; the cell reaches
    // the view, so they lie within an int of its origin.
    const auto device = [&](int64_t v, int origin) {
        return static_cast<int>(floorDiv<int64_t>(v * view.scaleNum, view.scaleDen) -
                                floorDiv<int64_t>(int64_t{origin} * view.scaleNum, view.scaleDen));
    };
    const int left = device(x, view.originX);
    const int top = device(y, view.originY);
    const QRect box(left, top, device(int64_t{x} + cell.width, view.originX) - left,
                    device(int64_t{y} + cell.height, view.originY) - top);
    QPainter painter(&target);
    // A glyph that reaches beyond its cell (a caron over a capital) is cut
    // off there, so that the text covers exactly the cell that is damaged,
    // kept under a label and given back.
    painter.setClipRect(box);
    painter.setPen(qcolour(font.colour));
    const QString words = fromUtf8(text);
    if (view.scaleNum == view.scaleDen) {
        painter.setFont(fonts_.font(font, false));
        painter.drawText(left, top + fm.ascent(), words);
        return;
    }
    // At another scale the text is laid out in a font of the scaled size,
    // its letters spaced so that it spans the cell as it does at the
    // design's size. The design's layout scaled instead would put each glyph
    // hinted at one size where the hinting of another placed it: uneven
    // gaps, and letters that touch.
    const double ratio = static_cast<double>(view.scaleNum) / view.scaleDen;
    FontSpec scaled = font;
    scaled.pixelHeight = std::max(1, static_cast<int>(std::lround(font.pixelHeight * ratio)));
    QFont spaced = fonts_.font(scaled, false);
    const int natural = fonts_.advance(scaled, text);
    if (!words.isEmpty() && natural != box.width()) {
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, static_cast<double>(box.width() - natural) /
                                                            static_cast<double>(words.size()));
    }
    painter.setFont(spaced);
    painter.drawText(left, top + static_cast<int>(std::lround(fm.ascent() * ratio)), words);
}

RasterSurface::RasterSurface(const PictureGeometry& geometry, int width, int height,
                             FontBook& fonts, double devicePixelRatio)
    : GlyphsOf(fonts),
      RasterPicture(geometry, width, height, glyphs, PixelScale::of(devicePixelRatio))
{
}

const QImage& RasterSurface::image() const
{
    static_cast<void>(pixels());
    return heldImage();
}

const QImage& RasterSurface::heldImage() const
{
    const auto* bits = reinterpret_cast<const uchar*>(heldPixels());
    if (image_.constBits() != bits || image_.width() != deviceWidth() ||
        image_.height() != deviceHeight()) {
        // Read-only over the pixels: whoever paints on a copy of it paints
        // on a copy of the pixels, never on the picture.
        image_ = QImage(bits, deviceWidth(), deviceHeight(), qsizetype{deviceWidth()} * 4,
                        QImage::Format_RGB32);
        image_.setDevicePixelRatio(scale().ratio());
    }
    return image_;
}

const QImage& RasterSurface::unheldBand() const
{
    const QSize size(deviceWidth(), std::min(bands().deviceRows(), deviceHeight()));
    if (unheld_.size() != size || unheld_.pixel(0, 0) != windowColour()) {
        unheld_ = QImage(size, QImage::Format_RGB32);
        unheld_.fill(windowColour());
    }
    return unheld_;
}

QRegion RasterSurface::takeDamage()
{
    RasterPicture::takeDamage(boxes_);
    return regionOf(boxes_, rects_);
}

QRegion regionOf(const std::vector<Box>& boxes, std::vector<QRect>& rects)
{
    rects.clear();
    for (const Box& b : boxes) {
        rects.emplace_back(b.left, b.top, b.width(), b.height());
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

namespace {

/// Each rectangle of `part` in the device pixels of a picture `inside`
/// holds, as `copy` gets them.
template <typename Copy>
CopyCount copyDevice(PixelScale scale, const QRect& inside, const QRegion& part, Copy&& copy)
{
    CopyCount count;
    for (const QRect& r : part) {
        const int left = scale.toDevice(r.left());
        const int top = scale.toDevice(r.top());
        const QRect device = QRect(left, top, scale.toDevice(r.left() + r.width()) - left,
                                   scale.toDevice(r.top() + r.height()) - top)
                                 .intersected(inside);
        if (device.isEmpty()) {
            continue;
        }
        copy(device);
        count.bytes += int64_t{device.width()} * device.height() * 4;
        ++count.rectangles;
    }
    return count;
}

/// Device pixel to device pixel: the target is the same rectangle in the
/// painter's logical pixels, so nothing is resampled.
void copyOneToOne(QPainter& painter, double ratio, const QRect& device, const QImage& image,
                  const QRect& source)
{
    const QRectF target(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                        device.height() / ratio);
    painter.drawImage(target, image, QRectF(source));
}

} // namespace

CopyCount copyPicture(QPainter& painter, const QImage& picture, PixelScale scale,
                      const QRegion& part)
{
    const double ratio = scale.ratio();
    return copyDevice(scale, picture.rect(), part, [&](const QRect& device) {
        copyOneToOne(painter, ratio, device, picture, device);
    });
}

CopyCount copyPicture(QPainter& painter, const RasterSurface& picture, PixelScale scale,
                      const QRegion& part)
{
    const double ratio = scale.ratio();
    const QImage& held = picture.heldImage();
    const PictureBands& bands = picture.bands();
    return copyDevice(scale, held.rect(), part, [&](const QRect& device) {
        // Row by row of bands alike: a band not held is copied from the
        // window colour's rows, in pieces of a band each, the same
        // rectangles one to one as from the picture itself.
        const int end = device.y() + device.height();
        for (int row = device.y(); row < end;) {
            const int runEnd = std::min(bands.runEnd(row), end);
            if (bands.heldAt(row)) {
                const QRect run(device.x(), row, device.width(), runEnd - row);
                copyOneToOne(painter, ratio, run, held, run);
                row = runEnd;
                continue;
            }
            const QImage& unheld = picture.unheldBand();
            for (; row < runEnd; row = std::min(row + unheld.height(), runEnd)) {
                const int rows = std::min(unheld.height(), runEnd - row);
                copyOneToOne(painter, ratio, QRect(device.x(), row, device.width(), rows), unheld,
                             QRect(device.x(), 0, device.width(), rows));
            }
        }
    });
}

QRegion pictureShown(const RasterPicture& picture, PixelScale scale, const QRegion& part)
{
    const RasterPicture* layer = picture.layer();
    if (layer == nullptr || layer->opaqueBoxes().empty()) {
        return part;
    }
    // Each box in the logical pixels whose device pixels it fills wholly:
    // the least logical pixel at or past its first device pixel, the last
    // before its end.
    const PixelScale to = picture.scale();
    const auto inside = [&](int from, int end) {
        const int64_t first =
            -floorDiv<int64_t>(-int64_t{to.toDevice(from)} * scale.den, scale.num);
        const int64_t last = floorDiv<int64_t>(int64_t{to.toDevice(end)} * scale.den, scale.num);
        return std::pair<int, int>{static_cast<int>(first), static_cast<int>(last)};
    };
    QRegion shown = part;
    for (const Box& b : layer->opaqueBoxes()) {
        const auto [left, right] = inside(b.left, b.right);
        const auto [top, bottom] = inside(b.top, b.bottom);
        if (left < right && top < bottom) {
            shown -= QRect(left, top, right - left, bottom - top);
        }
    }
    return shown;
}

QImage layerImage(const RasterPicture& layer, bool held)
{
    // Every drawn pixel is opaque and every other 0: as premultiplied ARGB
    // the layer blends over the picture pixel by pixel, exactly.
    const uint32_t* pixels = held ? layer.heldPixels() : layer.pixels();
    QImage image(reinterpret_cast<const uchar*>(pixels), layer.deviceWidth(), layer.deviceHeight(),
                 qsizetype{layer.deviceWidth()} * 4, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(layer.scale().ratio());
    return image;
}

CopyCount copyOverlay(QPainter& painter, const RasterPicture& picture, PixelScale scale,
                      const QRegion& part)
{
    const RasterPicture* layer = picture.layer();
    if (layer == nullptr) {
        return {};
    }
    const double ratio = scale.ratio();
    const QImage image = layerImage(*layer, true);
    const PixelScale to = layer->scale();
    // The picture pixels whose device pixels reach device pixels from..end−1.
    const auto reaching = [&](int from, int end) {
        return std::pair<int, int>{
            static_cast<int>(floorDiv<int64_t>(int64_t{from} * to.den, to.num)),
            static_cast<int>(-floorDiv<int64_t>(-int64_t{end} * to.den, to.num))};
    };
    // Only where the layer is drawn on: its held bands hold nothing more.
    // The part is in the painter's logical pixels, the layer's boxes in
    // picture pixels; both meet in device pixels.
    std::vector<Box> covered;
    CopyCount count;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const QRect& r : part) {
        const QRect device = QRect(QPoint(scale.toDevice(r.left()), scale.toDevice(r.top())),
                                   QPoint(scale.toDevice(r.left() + r.width()) - 1,
                                          scale.toDevice(r.top() + r.height()) - 1))
                                 .intersected(image.rect());
        if (device.isEmpty()) {
            continue;
        }
        const auto [left, right] = reaching(device.left(), device.right() + 1);
        const auto [top, bottom] = reaching(device.top(), device.bottom() + 1);
        covered.clear();
        layer->coveredWithin({left, top, right, bottom}, covered);
        for (const Box& b : covered) {
            const QRect drawn = QRect(QPoint(to.toDevice(b.left), to.toDevice(b.top)),
                                      QPoint(to.toDevice(b.right) - 1, to.toDevice(b.bottom) - 1))
                                    .intersected(device);
            if (drawn.isEmpty()) {
                continue;
            }
            copyOneToOne(painter, ratio, drawn, image, drawn);
            count.bytes += int64_t{drawn.width()} * drawn.height() * 4;
            ++count.rectangles;
        }
    }
    painter.restore();
    return count;
}

} // namespace vodogled::qt
