/*
 * Draws a picture's recorded shapes with a QPainter, so that they stay shapes on a printer.
 * paintSavedArea sets the transform, clip and background, then drawVectors replays the record as
 * calls on a PainterVectors, or on an OnPaper wrapped round it. Pens, brushes, fills and text take
 * their colours through one function that applies the grey setting, while images are converted on
 * their own. Pen and brush stay in the painter between calls, so a shape sets those it uses, and
 * each clipTo needs its unclip.
 */
#include "toolkit/qt/painter_vectors.h"

#include "toolkit/qt/colours.h"
#include "toolkit/qt/raster_surface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace vodogled::qt {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The shade is weighted by qGray, (11 r + 16 g + 5 b) / 32: pure red becomes 2805 / 32, so 87.
QColor PainterVectors::colour(Colour c) const
{
    const QColor shown = qcolour(c);
    if (!grey_) {
        return shown;
    }
    const int shade = qGray(shown.rgb());
    return {shade, shade, shade};
}

// Replaces the whole pen, so no dash pattern of an earlier line survives. Flat caps keep dashes at
// their exact length.
void PainterVectors::setPen(Colour pen)
{
    // One picture pixel wide whatever the painter's scale.
    QPen p(colour(pen), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setCosmetic(false);
    painter_.setPen(p);
}

void PainterVectors::image(const uint32_t* pixels, int deviceWidth, int deviceHeight,
                           PixelScale scale, int left, int top)
{
    // A view without a copy: rows must be packed, four bytes a pixel.
    const QImage image(reinterpret_cast<const uchar*>(pixels), deviceWidth, deviceHeight,
                       qsizetype{deviceWidth} * 4, QImage::Format_RGB32);
    // At a ratio of 2, 200 device pixels cover 100 picture pixels.
    const QRectF box(left, top, deviceWidth / scale.ratio(), deviceHeight / scale.ratio());
    painter_.drawImage(box, grey_ ? image.convertToFormat(QImage::Format_Grayscale8) : image);
}

void PainterVectors::fill(double x, double y, double width, double height, Colour c)
{
    painter_.fillRect(QRectF(x, y, width, height), colour(c));
}

void PainterVectors::outlinedBox(double x, double y, double width, double height, Colour pen,
                                 Colour brush)
{
    setPen(pen);
    painter_.setBrush(colour(brush));
    painter_.drawRect(QRectF(x, y, width, height));
}

void PainterVectors::ellipse(double cx, double cy, double rx, double ry, Colour pen, Colour brush,
                             bool outlined)
{
    if (outlined) {
        setPen(pen);
    } else {
        // Without this, the pen of an earlier shape would outline this one.
        painter_.setPen(Qt::NoPen);
    }
    painter_.setBrush(colour(brush));
    painter_.drawEllipse(QPointF(cx, cy), rx, ry);
}

void PainterVectors::line(double x1, double y1, double x2, double y2, Colour pen, LineDash dash)
{
    setPen(pen);
    if (dash.dashed()) {
        // In units of the pen's width, one picture pixel.
        QPen dashed = painter_.pen();
        dashed.setDashPattern({dash.on, dash.off});
        painter_.setPen(dashed);
    }
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Intersecting means a clip can only narrow the one in force, so nothing drawn escapes the saved
// area. The save is undone by unclip, so the two must pair.
void PainterVectors::clipTo(const Box& area)
{
    painter_.save();
    painter_.setClipRect(QRectF(area.left, area.top, area.width(), area.height()),
                         Qt::IntersectClip);
}

void PainterVectors::unclip()
{
    painter_.restore();
}

// The origin moves to the start of the baseline first, so that the stretch leaves x and y alone.
void PainterVectors::text(double x, double y, double width, std::string_view text,
                          const FontSpec& font)
{
    const QFont& face = fonts_.font(font, true);
    const QString s = fromUtf8(text);
    const double natural = QFontMetricsF(face).horizontalAdvance(s);
    painter_.save();
    painter_.translate(x, y);
    // Fitted to its cell, as the picture measured it: the printer's
    // unhinted glyphs run a little wider or narrower than the screen's.
    if (natural > 0 && width > 0) {
        // An advance of 52 in a cell of 50 is scaled by about 0.96, in width only. The test keeps
        // empty text from dividing by zero.
        painter_.scale(width / natural, 1.0);
    }
    painter_.setFont(face);
    painter_.setPen(colour(font.colour));
    painter_.drawText(QPointF(0, 0), s);
    painter_.restore();
}

void paintSavedArea(QPainter& painter, const QRectF& target, const RasterPicture& picture,
                    FontBook& fonts, Paper paper)
{
    const Box& saved = picture.geometry().saved;
    const QRectF area(saved.left, saved.top, saved.width(), saved.height());
    // The smaller ratio fits both ways: 400 × 200 into 1000 × 800 gives min(2.5, 4) = 2.5, so 1000
    // × 500. The saved area must not be empty.
    const double factor = std::min(target.width() / area.width(), target.height() / area.height());
    painter.save();
    // Shapes are not smoothed where the painter rasterizes them: the program
    // takes a line off by drawing it again in the window's colour, which
    // leaves a smoothed line's fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Points pass through these three steps in reverse: the area's centre goes to the origin, is
    // scaled, then lands on the target's centre.
    painter.translate(target.center());
    painter.scale(factor, factor);
    painter.translate(-area.center());
    painter.setClipRect(area);
    const bool onPaper = paper != Paper::None;
    PainterVectors vectors(painter, fonts, paper == Paper::Grey);
    // This goes past the OnPaper target, so the colour is mapped here by hand.
    vectors.fill(area.x(), area.y(), area.width(), area.height(),
                 onPaper ? OnPaper::onPaper(clBtnFace) : clBtnFace);
    const QtTextMetrics metrics(fonts);
    OnPaper white(vectors);
    VectorTarget& drawn = onPaper ? static_cast<VectorTarget&>(white) : vectors;
    drawVectors(picture.record(), picture.geometry().area, metrics, drawn);
    // The layer comes second, to lie on top, and uses the picture's own area to stay aligned with
    // it.
    if (const RasterPicture* layer = picture.layer()) {
        drawVectors(layer->record(), picture.geometry().area, metrics, drawn);
    }
    painter.restore();
}

} // namespace vodogled::qt
