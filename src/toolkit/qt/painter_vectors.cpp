/*
 * Draws a picture's recorded shapes through a QPainter, in picture pixels. paintSavedArea sets up
 * the transform, the clip and the background, then gives drawVectors a PainterVectors as its
 * target, directly or behind an OnPaper. The outlined and filled shapes set their own pen and
 * brush before drawing, so they do not depend on what the shape before them left in the painter.
 * clipTo and unclip save and restore the painter's whole state, so they must be called in pairs.
 */
#include "toolkit/qt/painter_vectors.h"

#include "toolkit/qt/colours.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/saved_area.h"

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

void PainterVectors::setPen(Colour pen)
{
    // One picture pixel wide whatever the painter's scale.
    QPen p(qcolour(pen), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setCosmetic(false);
    painter_.setPen(p);
}

void PainterVectors::image(const uint32_t* pixels, int deviceWidth, int deviceHeight,
                           PixelScale scale, int left, int top)
{
    const QImage image(reinterpret_cast<const uchar*>(pixels), deviceWidth, deviceHeight,
                       qsizetype{deviceWidth} * 4, QImage::Format_RGB32);
    // The target is in picture pixels, the image in device pixels: 200 device pixels at ratio 2
    // cover 100 picture pixels, and a finer printer still gets all 200.
    painter_.drawImage(QRectF(left, top, deviceWidth / scale.ratio(), deviceHeight / scale.ratio()),
                       image);
}

void PainterVectors::fill(double x, double y, double width, double height, Colour colour)
{
    painter_.fillRect(QRectF(x, y, width, height), qcolour(colour));
}

void PainterVectors::outlinedBox(double x, double y, double width, double height, Colour pen,
                                 Colour brush)
{
    setPen(pen);
    painter_.setBrush(qcolour(brush));
    // The pen is centred on the rectangle's edge, so a box 10 wide covers 11 with its outline.
    painter_.drawRect(QRectF(x, y, width, height));
}

void PainterVectors::ellipse(double cx, double cy, double rx, double ry, Colour pen, Colour brush,
                             bool outlined)
{
    if (outlined) {
        setPen(pen);
    } else {
        painter_.setPen(Qt::NoPen);
    }
    painter_.setBrush(qcolour(brush));
    painter_.drawEllipse(QPointF(cx, cy), rx, ry);
}

void PainterVectors::line(double x1, double y1, double x2, double y2, Colour pen)
{
    setPen(pen);
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterVectors::clipTo(const Box& area)
{
    painter_.save();
    // Intersecting keeps the clip that paintSavedArea set; replacing it would let shapes out of
    // the saved area.
    painter_.setClipRect(QRectF(area.left, area.top, area.width(), area.height()),
                         Qt::IntersectClip);
}

void PainterVectors::unclip()
{
    painter_.restore();
}

void PainterVectors::text(double x, double y, double width, std::string_view text,
                          const FontSpec& font)
{
    const QFont& face = fonts_.font(font, true);
    const QString s = fromUtf8(text);
    const double natural = QFontMetricsF(face).horizontalAdvance(s);
    painter_.save();
    // The origin moves to the text's start on its baseline first, so that the stretch below leaves
    // x alone. A natural width of 40 in a cell of 50 gives 1.25 across, with the height unchanged.
    painter_.translate(x, y);
    // Fitted to its cell, as the picture measured it: the printer's
    // unhinted glyphs run a little wider or narrower than the screen's.
    if (natural > 0 && width > 0) {
        painter_.scale(width / natural, 1.0);
    }
    painter_.setFont(face);
    painter_.setPen(qcolour(font.colour));
    painter_.drawText(QPointF(0, 0), s);
    painter_.restore();
}

void paintSavedArea(QPainter& painter, const QRectF& target, const RasterPicture& picture,
                    FontBook& fonts, bool onPaper)
{
    const QRectF area(kSavedArea.left, kSavedArea.top, kSavedArea.width(), kSavedArea.height());
    // The smaller ratio fits both ways: an area of 400 by 300 in a target of 800 by 900 gets
    // min(2, 3) = 2 and leaves 150 free above and below.
    const double factor = std::min(target.width() / area.width(), target.height() / area.height());
    painter.save();
    // Shapes are not smoothed where the painter rasterizes them: the program
    // takes a line off by drawing it again in the window's colour, which
    // leaves a smoothed line's fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // These three apply to a point in reverse order: the area's centre goes to the origin, is
    // scaled there, then lands on the target's centre.
    painter.translate(target.center());
    painter.scale(factor, factor);
    painter.translate(-area.center());
    painter.setClipRect(area);
    painter.fillRect(area, qcolour(onPaper ? OnPaper::onPaper(clBtnFace) : clBtnFace));
    const QtTextMetrics metrics(fonts);
    PainterVectors vectors(painter, fonts);
    OnPaper paper(vectors);
    drawVectors(picture.record(), metrics, onPaper ? static_cast<VectorTarget&>(paper) : vectors);
    painter.restore();
}

} // namespace vodogled::qt
