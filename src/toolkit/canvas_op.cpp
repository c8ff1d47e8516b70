/*
 * Turns a recorded canvas operation back into what it stands for: apply makes the call on a
 * canvas, logLine writes the line for the log. Both choose by kind, and only the fields belonging
 * to that kind are read.
 */
#include "toolkit/canvas_op.h"

#include <initializer_list>

namespace vodogled {

namespace {

// Puts a space before each number, so "rect" with 1, 2, 30 and 40 gives "rect 1 2 30 40".
std::string numbers(std::string_view word, std::initializer_list<int> values)
{
    std::string line(word);
    for (const int v : values) {
        line += ' ';
        line += std::to_string(v);
    }
    return line;
}

} // namespace

void apply(const CanvasOp& op, Canvas& canvas)
{
    // With no default, a compiler can warn here when a new kind is left out.
    switch (op.kind) {
    case CanvasOp::Kind::Pen:
        canvas.setPen(op.colour);
        break;
    case CanvasOp::Kind::Brush:
        canvas.setBrush(op.colour);
        break;
    case CanvasOp::Kind::Font:
        canvas.setFontSize(op.points);
        break;
    case CanvasOp::Kind::Rectangle:
        canvas.rectangle(op.x1, op.y1, op.x2, op.y2);
        break;
    case CanvasOp::Kind::Ellipse:
        canvas.ellipse(op.x1, op.y1, op.x2, op.y2);
        break;
    case CanvasOp::Kind::MoveTo:
        // Operations with a single point keep it in x1 and y1; x2 and y2 are not looked at.
        canvas.moveTo(op.x1, op.y1);
        break;
    case CanvasOp::Kind::LineTo:
        canvas.lineTo(op.x1, op.y1);
        break;
    case CanvasOp::Kind::Text:
        canvas.textOut(op.x1, op.y1, op.text);
        break;
    case CanvasOp::Kind::PenStyle:
        canvas.setPenStyle(op.style);
        break;
    }
}

std::string logLine(const CanvasOp& op)
{
    switch (op.kind) {
    case CanvasOp::Kind::Pen:
        return "pen " + std::string(colourName(op.colour));
    case CanvasOp::Kind::Brush:
        return "brush " + std::string(colourName(op.colour));
    case CanvasOp::Kind::Font:
        return numbers("font", {op.points});
    case CanvasOp::Kind::Rectangle:
        return numbers("rect", {op.x1, op.y1, op.x2, op.y2});
    case CanvasOp::Kind::Ellipse:
        return numbers("ellipse", {op.x1, op.y1, op.x2, op.y2});
    case CanvasOp::Kind::MoveTo:
        return numbers("move", {op.x1, op.y1});
    case CanvasOp::Kind::LineTo:
        return numbers("line", {op.x1, op.y1});
    case CanvasOp::Kind::Text:
        // The text comes last and unquoted, so its own spaces do no harm: "text 10 20 left eye"
        // has everything after the second number as text.
        return numbers("text", {op.x1, op.y1}) + ' ' + op.text;
    case CanvasOp::Kind::PenStyle:
        return op.style == PenStyle::Dash ? "penstyle psDash" : "penstyle psSolid";
    }
    // Reached only by a value outside the named kinds.
    return {};
}

} // namespace vodogled
