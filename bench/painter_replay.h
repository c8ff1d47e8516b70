#pragma once

#include "primitives.h"
#include "toolkit/damage.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QFont;

namespace vodogled::bench {

/// The limit of a drawing step: the primitives the program issued, sent
/// straight to QPainter with none of the program's work. Colours, fonts,
/// text cells, strings and the pen state each step starts from are all made
/// ready beforehand, so a replay is QPainter calls and nothing else, and
/// the damage of what they touch, built as the program builds its own.
class PainterReplay {
public:
    PainterReplay(const std::vector<Step>& steps, qt::FontBook& fonts);

    /// Draws step `index` on `image` with one painter, as a handler that
    /// drew with QPainter would, and adds the pixels it touched to `damage`.
    void replay(size_t index, QImage& image, DamageRegion& damage) const;

    [[nodiscard]] size_t size() const noexcept { return steps_.size(); }

    /// The device pixels step `index` covers on a picture of `size` picture
    /// pixels at `scale`, each shape counted as the rasterizer covers it:
    /// what drawing the step writes at the least, glyphs apart.
    [[nodiscard]] uint64_t coveredPixels(size_t index, PixelScale scale, QSize size) const;

private:
    struct Op {
        enum Kind : uint8_t { Pen, Brush, Rect, Ellipse, Line, Text, Restore } kind = Pen;
        // The pen or brush; the background of text.
        QColor colour;
        QRect rect;
        QPoint from;
        QPoint to;
        // Text: its string, font and ink, and the pen in force after it.
        QString text;
        const QFont* font = nullptr;
        QColor ink;
        QColor pen;
        const QImage* pixels = nullptr;
        // Pen and Line: the pen draws dashes.
        bool dashed = false;
        // The pixels a rectangle, ellipse, text or restore touches.
        Bounds touched;
    };
    /// Makes the ops of each step from its primitives.
    class Translator;

    std::vector<std::vector<Op>> steps_;
    std::vector<std::unique_ptr<QImage>> underlays_;
};

/// What the window does with a handler's damage: copies that part of the
/// picture into its own window-sized image, as its paintEvent does. The
/// damage is in picture pixels; both images carry the screen's device pixel
/// ratio.
qt::CopyCount copyDamage(QImage& window, const QImage& picture, PixelScale scale,
                         const QRegion& damage);
/// The same from the program's picture, as the window copies it: the rows
/// nothing was drawn on in the window colour.
qt::CopyCount copyDamage(QImage& window, const qt::RasterSurface& picture, PixelScale scale,
                         const QRegion& damage);

/// The damage of a replay as the window is given it: taken as a region in
/// the same way the program's surface gives its own.
class LimitDamage {
public:
    explicit LimitDamage(QSize picture) : damage_(picture.width(), picture.height()) {}
    DamageRegion& region() noexcept { return damage_; }
    QRegion take();

private:
    DamageRegion damage_;
    std::vector<Box> boxes_;
    std::vector<QRect> rects_;
};

} // namespace vodogled::bench
