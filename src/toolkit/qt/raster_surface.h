#pragma once

#include "toolkit/canvas.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/raster.h"
#include "toolkit/surface.h"

#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

namespace vodogled::qt {

/// The picture of the window kept in an image, so that nothing drawn is lost
/// when the window is covered, minimised or resized: the window only copies
/// from it. The scripted runner writes the same image out as its PNG.
///
/// Labels are painted into the image. While a label is on it, the drawing
/// under its box is kept beside it as well (every later operation that
/// reaches the box is drawn there too), so that hiding the label gives the
/// drawing back rather than a hole.
class RasterSurface final : public Surface, public Canvas {
public:
    /// width × height picture pixels. At a device pixel ratio above 1 the
    /// image holds the screen's own pixels, so that text is drawn at the
    /// screen's resolution and lines as sharp as the ratio allows.
    RasterSurface(int width, int height, FontBook& fonts, double devicePixelRatio = 1.0);

    // Surface
    Canvas& canvas() override { return *this; }
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override;
    void paintLabel(const Label& label) override;
    void erasePaintedLabel(const Label& label) override;

    // Canvas
    void setPen(Colour c) override { pen_ = c; }
    void setBrush(Colour c) override { brush_ = c; }
    void setFontSize(int points) override { fontPoints_ = points; }
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, std::string_view text) override;

    /// The picture, at the device pixel ratio (set on the image).
    [[nodiscard]] const QImage& image() const noexcept { return image_; }
    /// Its size in picture pixels.
    [[nodiscard]] QSize size() const noexcept { return size_; }
    /// The part of the image changed since the last call.
    QRect takeDamage();
    /// Grows the image to hold at least this size; what is drawn stays, and
    /// the new part shows the window colour.
    void growTo(int width, int height);

private:
    struct Underlay {
        const Label* label;
        QImage pixels;
        QPoint origin;
        /// The box the label was painted in; by the time it is taken off, the
        /// label may already have been fitted to a new caption.
        QSize size;
    };

    template <typename Draw> void draw(const Bounds& bounds, Draw&& drawOn);
    void drawText(QImage& target, QPoint origin, int x, int y, const QString& text,
                  const FontSpec& font, Colour background);
    [[nodiscard]] PixelView viewOf(QImage& image, QPoint origin) const;
    /// The device pixel where picture coordinate v begins.
    [[nodiscard]] int toDevice(int v) const;
    [[nodiscard]] QRect toDevice(const QRect& box) const;
    void damage(const Bounds& bounds);

    int scaleNum_ = 1;
    int scaleDen_ = 1;
    QSize size_;
    QImage image_;
    FontBook& fonts_;
    Colour pen_ = clBlack;
    Colour brush_ = clWhite;
    int fontPoints_ = 8;
    int penX_ = 0;
    int penY_ = 0;
    std::vector<Underlay> underlays_;
    QRect damage_;
};

} // namespace vodogled::qt
