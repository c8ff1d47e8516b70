/*
 * Turns recorded primitives into ready-made QPainter calls and replays them as the limit of a
 * drawing step. The translator walks the steps in order, carrying pen, brush, font size and
 * position from one to the next, and opens every step with its own pen and brush ops. Because of
 * these, replay() can draw a step with a fresh painter, while coveredPixels() runs the same ops
 * through the program's rasterizer to count pixels. The ops point at fonts from the font book and
 * at the kept underlay images, so both must outlive them.
 */
#include "painter_replay.h"

#include "toolkit/colour.h"
#include "toolkit/pixel_count.h"
#include "toolkit/qt/colours.h"
#include "toolkit/raster.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <utility>

namespace vodogled::bench {

namespace {

QColor qcolour(int c)
{
    return qt::qcolour(static_cast<Colour>(c));
}

/// The box of corners (x1, y1), (x2, y2) with right and bottom excluded, as
/// QPainter's rectangle whose one-pixel outline covers the same pixels.
QRect outlineBox(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2);
    const int bottom = std::max(y1, y2);
    // The minus one makes up for the outline's own width: corners (10, 20) and (15, 24) give a 4
    // by 3 rectangle at (10, 20), whose outline covers columns 10 to 14 and rows 20 to 23.
    return {left, top, right - left - 1, bottom - top - 1};
}

Bounds boundsOf(const QRect& r)
{
    // QRect::right() is the last column inside, so the excluded edge is built from left plus
    // width, widened first so that the sum cannot overflow.
    return {r.left(), r.top(), int64_t{r.left()} + r.width(), int64_t{r.top()} + r.height()};
}

} // namespace

/// The state the surface carries from one handler to the next, which a
/// painter, starting each step afresh, is given first; and the ops of the
/// step being made.
class PainterReplay::Translator {
public:
    Translator(qt::FontBook& fonts, std::vector<std::unique_ptr<QImage>>& underlays)
        : fonts_(fonts), underlays_(underlays)
    {
    }

    std::vector<Op> step(const Step& step)
    {
        // The previous step's list was moved out, which leaves ops_ in an unspecified state until
        // it is cleared.
        ops_.clear();
        setting(Op::Pen, pen_);
        setting(Op::Brush, brush_);
        for (const Primitive& p : step) {
            primitive(p);
        }
        return std::move(ops_);
    }

private:
    void primitive(const Primitive& p)
    {
        switch (p.kind) {
        case Primitive::Pen:
            pen_ = p.a;
            setting(Op::Pen, pen_);
            break;
        case Primitive::PenStyle:
            dashed_ = p.a != 0;
            setting(Op::Pen, pen_);
            break;
        case Primitive::Brush:
            brush_ = p.a;
            setting(Op::Brush, brush_);
            break;
        case Primitive::FontSize:
            // No op of its own: the size picks the face of later Text primitives, in later steps
            // too.
            points_ = p.a;
            break;
        case Primitive::Rectangle:
        case Primitive::Ellipse:
            // A box with no width or no height draws nothing, and outlineBox would give it a
            // negative size.
            if (p.a != p.c && p.b != p.d) {
                shape(p.kind == Primitive::Rectangle ? Op::Rect : Op::Ellipse,
                      outlineBox(p.a, p.b, p.c, p.d), {}, {});
            }
            break;
        case Primitive::MoveTo:
            position_ = {p.a, p.b};
            break;
        case Primitive::LineTo:
            // A Line gets an empty rect, so its touched box says nothing of it; replay() and
            // coveredPixels() go by from and to.
            shape(Op::Line, {}, position_, {p.a, p.b});
            position_ = {p.a, p.b};
            break;
        case Primitive::Text: {
            const FontSpec face{pointsToPixels(points_), false, clWindowText};
            const QString s = QString::fromStdString(p.text);
            const QFontMetrics& fm = fonts_.metrics(face);
            text(QRect(p.a, p.b, fm.horizontalAdvance(s), fm.height()), brush_, s, face);
            break;
        }
        case Primitive::PaintLabel:
            text(QRect(p.a, p.b, p.c, p.d), clBtnFace, QString::fromStdString(p.text), p.font);
            break;
        case Primitive::ClearOverlay:
            break;
        case Primitive::EraseLabel:
            restore(p);
            break;
        }
    }

    void setting(Op::Kind kind, int colour)
    {
        Op op;
        op.kind = kind;
        op.colour = qcolour(colour);
        op.dashed = dashed_;
        ops_.push_back(op);
    }

    void shape(Op::Kind kind, QRect rect, QPoint from, QPoint to)
    {
        Op op;
        op.kind = kind;
        op.rect = rect;
        op.from = from;
        op.to = to;
        op.dashed = dashed_;
        // An aliased one-pixel outline covers the outline box's right and
        // bottom edge too.
        op.touched = boundsOf(rect.adjusted(0, 0, 1, 1));
        ops_.push_back(op);
    }

    void text(QRect cell, int background, const QString& s, const FontSpec& face)
    {
        Op op;
        op.kind = Op::Text;
        op.colour = qcolour(background);
        op.rect = cell;
        // drawText takes the baseline, not the top: a cell at top 40 in a font of ascent 11 puts
        // it at 51.
        op.to = {cell.left(), cell.top() + fonts_.metrics(face).ascent()};
        op.text = s;
        op.font = &fonts_.font(face, false);
        op.ink = qcolour(face.colour);
        op.pen = qcolour(pen_);
        op.touched = boundsOf(cell);
        ops_.push_back(op);
    }

    /// A label taken off: its box given back in the window colour.
    void restore(const Primitive& p)
    {
        // A QImage with a zero side is null, so a box without area still gets one pixel.
        auto pixels =
            std::make_unique<QImage>(std::max(p.c, 1), std::max(p.d, 1), QImage::Format_RGB32);
        pixels->fill(qcolour(clBtnFace));
        Op op;
        op.kind = Op::Restore;
        op.from = {p.a, p.b};
        // A bare pointer is enough: moving the unique_ptr into underlays_ below, and later growth
        // of that vector, leave the image itself in place.
        op.pixels = pixels.get();
        op.touched = boundsOf(QRect(op.from, pixels->size()));
        ops_.push_back(op);
        underlays_.push_back(std::move(pixels));
    }

    qt::FontBook& fonts_;
    std::vector<std::unique_ptr<QImage>>& underlays_;
    std::vector<Op> ops_;
    int pen_ = clBlack;
    int brush_ = clWhite;
    bool dashed_ = false;
    int points_ = 8;
    QPoint position_;
};

PainterReplay::PainterReplay(const std::vector<Step>& steps, qt::FontBook& fonts)
{
    // One translator serves all the steps, so a pen set in step 0 still opens step 1 even if step
    // 1 sets none.
    Translator translator(fonts, underlays_);
    for (const Step& step : steps) {
        steps_.push_back(translator.step(step));
    }
}

// The index is not checked, so it must be below size().
void PainterReplay::replay(size_t index, QImage& image, DamageRegion& damage) const
{
    QPainter painter(&image);
    for (const Op& op : steps_[index]) {
        switch (op.kind) {
        case Op::Pen:
        case Op::Brush:
            break;
        case Op::Line:
            // QPainter's line ends on its last point, the program's before it.
            damage.addLine(op.from.x(), op.from.y(), op.to.x(), op.to.y());
            damage.add({op.to.x(), op.to.y(), int64_t{op.to.x()} + 1, int64_t{op.to.y()} + 1});
            break;
        default:
            damage.add(op.touched);
            break;
        }
        switch (op.kind) {
        case Op::Pen:
            if (op.dashed) {
                QPen dashedPen(op.colour);
                dashedPen.setDashPattern({DashPattern::on, DashPattern::off});
                painter.setPen(dashedPen);
            } else {
                painter.setPen(op.colour);
            }
            break;
        case Op::Brush:
            painter.setBrush(op.colour);
            break;
        case Op::Rect:
            painter.drawRect(op.rect);
            break;
        case Op::Ellipse:
            painter.drawEllipse(op.rect);
            break;
        case Op::Line:
            painter.drawLine(op.from, op.to);
            break;
        case Op::Text:
            // The background goes down first, as it would cover the glyphs.
            painter.fillRect(op.rect, op.colour);
            painter.setFont(*op.font);
            painter.setPen(op.ink);
            painter.drawText(op.to, op.text);
            painter.setPen(op.pen);
            break;
        case Op::Restore:
            painter.drawImage(op.from, *op.pixels);
            break;
        }
    }
}

uint64_t PainterReplay::coveredPixels(size_t index, PixelScale scale, QSize size) const
{
    // The rasterizer's own count of what it writes, on a picture kept for it.
    static std::vector<uint32_t> scratch;
    // The buffer is static and keeps its storage between calls, so two calls must not run at once.
    const int width = scale.toDevice(size.width());
    const int height = scale.toDevice(size.height());
    scratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const PixelView view =
        scaledView(scratch.data(), width, height, width, 0, 0, scale.num, scale.den);
    // The counter runs on across calls, so the step's share is the difference between its end and
    // this start.
    const uint64_t before = pixelsWritten();
    const auto box = [&](const Bounds& b) {
        return std::array<int, 4>{static_cast<int>(b.left), static_cast<int>(b.top),
                                  static_cast<int>(b.right), static_cast<int>(b.bottom)};
    };
    for (const Op& op : steps_[index]) {
        const auto [x1, y1, x2, y2] = box(op.touched);
        switch (op.kind) {
        case Op::Pen:
        case Op::Brush:
            break;
        case Op::Rect:
            drawRectangle(view, x1, y1, x2, y2, 0, 0);
            break;
        case Op::Ellipse:
            drawEllipse(view, x1, y1, x2, y2, 0, 0);
            break;
        case Op::Line:
            drawLine(view, op.from.x(), op.from.y(), op.to.x(), op.to.y(), 0, op.dashed);
            // Adds the end point that QPainter draws and drawLine leaves out: from (0, 0) to (5,
            // 0) a solid line at scale 1 counts 5 pixels and this one more.
            fillBox(view, op.to.x(), op.to.y(), op.to.x() + 1, op.to.y() + 1, 0);
            break;
        case Op::Text:
        case Op::Restore:
            fillBox(view, x1, y1, x2, y2, 0);
            break;
        }
    }
    return pixelsWritten() - before;
}

qt::CopyCount copyDamage(QImage& window, const QImage& picture, PixelScale scale,
                         const QRegion& damage)
{
    // With no damage, no painter is opened on the window image at all.
    if (damage.isEmpty()) {
        return {};
    }
    QPainter painter(&window);
    return qt::copyPicture(painter, picture, scale, damage);
}

qt::CopyCount copyDamage(QImage& window, const qt::RasterSurface& picture, PixelScale scale,
                         const QRegion& damage)
{
    if (damage.isEmpty()) {
        return {};
    }
    QPainter painter(&window);
    // As the window paints: the picture, then its overlay over it.
    qt::CopyCount copied =
        qt::copyPicture(painter, picture, scale, qt::pictureShown(picture, scale, damage));
    copied += qt::copyOverlay(painter, picture, scale, damage);
    return copied;
}

QRegion LimitDamage::take()
{
    // Both lists are members so that their storage can serve again at the next take.
    damage_.takeInto(boxes_);
    return qt::regionOf(boxes_, rects_);
}

} // namespace vodogled::bench
