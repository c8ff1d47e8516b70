/*
 * Turns each drawing call into a CanvasOp value and sends it through one shared step, so the sink
 * and the target canvas get the same operations in the same order.
 */
#include "toolkit/canvas_tap.h"

#include <utility>

namespace vodogled {

// The target is held by reference and must outlive the tap.
CanvasTap::CanvasTap(Canvas& target, Sink sink) : target_(target), sink_(std::move(sink)) {}

void CanvasTap::pass(const CanvasOp& op)
{
    // The sink runs before the target is touched; if it throws, the operation is not drawn.
    sink_(op);
    apply(op, target_);
}

void CanvasTap::setPen(Colour c)
{
    pass(CanvasOp::setting(CanvasOp::Kind::Pen, c));
}

void CanvasTap::setBrush(Colour c)
{
    pass(CanvasOp::setting(CanvasOp::Kind::Brush, c));
}

void CanvasTap::setPenStyle(PenStyle style)
{
    pass(CanvasOp::penStyle(style));
}

void CanvasTap::setFontSize(int points)
{
    pass(CanvasOp::font(points));
}

void CanvasTap::rectangle(int x1, int y1, int x2, int y2)
{
    pass(CanvasOp::box(CanvasOp::Kind::Rectangle, x1, y1, x2, y2));
}

void CanvasTap::ellipse(int x1, int y1, int x2, int y2)
{
    pass(CanvasOp::box(CanvasOp::Kind::Ellipse, x1, y1, x2, y2));
}

void CanvasTap::moveTo(int x, int y)
{
    pass(CanvasOp::point(CanvasOp::Kind::MoveTo, x, y));
}

void CanvasTap::lineTo(int x, int y)
{
    pass(CanvasOp::point(CanvasOp::Kind::LineTo, x, y));
}

void CanvasTap::textOut(int x, int y, std::string_view text)
{
    pass(CanvasOp::point(CanvasOp::Kind::Text, x, y, text));
}

} // namespace vodogled
