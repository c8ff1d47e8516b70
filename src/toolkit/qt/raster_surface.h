#pragma once

#include "toolkit/qt/fonts.h"
#include "toolkit/raster_picture.h"
#include "toolkit/vector_picture.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <vector>

class QPainter;

namespace vodogled::qt {

/// Glyphs drawn by Qt's text engine in the window's own fonts, crisp (no
/// antialiasing), straight into the picture's pixels.
class QtGlyphs : public GlyphPainter {
public:
    explicit QtGlyphs(FontBook& fonts) : fonts_(fonts) {}

    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override;
    void drawGlyphs(const PixelView& view, int x, int y, TextSize cell, std::string_view text,
                    const FontSpec& font) override;

private:
    /// An image over the view's pixels. Each keeps its painting engine, so
    /// the few buffers text is written to (the picture and its underlays)
    /// each get one.
    QImage& imageOver(const PixelView& view);

    FontBook& fonts_;
    std::vector<QImage> images_;
};

/// The same text's cells and baselines, for the picture drawn as shapes.
class QtTextMetrics final : public TextMetrics {
public:
    explicit QtTextMetrics(FontBook& fonts) : fonts_(fonts) {}

    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override;
    [[nodiscard]] int ascent(const FontSpec& font) const override;

private:
    FontBook& fonts_;
};

namespace detail {
// Made before the picture that uses it.
struct GlyphsOf {
    explicit GlyphsOf(FontBook& fonts) : glyphs(fonts) {}
    QtGlyphs glyphs;
};
} // namespace detail

/// The picture of the window (RasterPicture) with Qt's text, seen by Qt as
/// an image. The scripted runner writes the same image out as its PNG.
class RasterSurface final : private detail::GlyphsOf, public RasterPicture {
public:
    /// width × height picture pixels drawn by the program's geometry, at the
    /// screen's device pixel ratio.
    RasterSurface(const PictureGeometry& geometry, int width, int height, FontBook& fonts,
                  double devicePixelRatio = 1.0);

    /// The picture, at the device pixel ratio, sharing the surface's pixels
    /// rather than holding a copy: it shows every later drawing, and is
    /// valid until the picture grows. Take copy() to keep what it shows.
    /// Every band of the picture is held from then on.
    [[nodiscard]] const QImage& image() const;
    /// The same image over the pixels as they are, holding no band: only
    /// the rows of held bands show the picture (copyPicture takes no more).
    [[nodiscard]] const QImage& heldImage() const;
    /// A band's rows in the window colour, as wide as the picture: what the
    /// rows of a band not held show.
    [[nodiscard]] const QImage& unheldBand() const;
    /// Its size in picture pixels.
    [[nodiscard]] QSize size() const noexcept { return {width(), height()}; }

    /// What changed since the last call, as Qt's region in picture pixels.
    QRegion takeDamage();

private:
    mutable QImage image_;
    mutable QImage unheld_;
    std::vector<Box> boxes_;
    std::vector<QRect> rects_;
};

/// Damage as Qt's region, taken as it is since it is banded as a region's
/// rectangles are; `rects` is room kept between calls.
QRegion regionOf(const std::vector<Box>& boxes, std::vector<QRect>& rects);

/// What a copy to the screen moved.
struct CopyCount {
    int64_t bytes = 0;
    int64_t rectangles = 0;

    CopyCount& operator+=(const CopyCount& other) noexcept
    {
        bytes += other.bytes;
        rectangles += other.rectangles;
        return *this;
    }
};

/// Copies `part` of `picture` (in the painter's logical pixels) one to one
/// onto the painter's device, rectangle by rectangle, each from the
/// picture's own device pixels, so that a step that changed a few thin lines
/// moves those and no more. The picture's device pixels are the painter
/// device's, `scale` logical pixels to them: the picture's scale where its
/// pixels are the painter's logical ones, the device's ratio where the
/// picture is drawn larger by a factor.
CopyCount copyPicture(QPainter& painter, const QImage& picture, PixelScale scale,
                      const QRegion& part);
/// The same from the surface, holding none of its bands: the rows of a band
/// not held are copied from rows of the window colour, which they show.
CopyCount copyPicture(QPainter& painter, const RasterSurface& picture, PixelScale scale,
                      const QRegion& part);

/// The picture's overlay (RasterPicture::layer) laid over `part` of what is
/// painted already, as copyPicture lays the picture (`part` in the painter's
/// logical pixels, `scale` of them to the device's, whatever factor the
/// picture is drawn at): only its held bands, each drawn pixel over the
/// picture's and none where nothing is drawn.
CopyCount copyOverlay(QPainter& painter, const RasterPicture& picture, PixelScale scale,
                      const QRegion& part);

/// The part of `part` (logical pixels, `scale` of them to the device's)
/// where the picture shows: less the device pixels that the boxes its
/// overlay fills cover wholly.
[[nodiscard]] QRegion pictureShown(const RasterPicture& picture, PixelScale scale,
                                   const QRegion& part);

/// An image over a layer's pixels, 0 (no colour) where nothing is drawn:
/// valid while the layer is neither changed nor gone.
[[nodiscard]] QImage layerImage(const RasterPicture& layer, bool held);

} // namespace vodogled::qt
