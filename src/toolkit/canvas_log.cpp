/*
 * Turns each canvas operation into a line of text for the sink, then forwards it unchanged to the
 * target. The line goes out first, so a sink that throws keeps the operation from being drawn.
 */
#include "toolkit/canvas_log.h"

#include <utility>

namespace vodogled {

namespace {

// Puts one space before each value: "move" with 3 and -4 gives "move 3 -4".
std::string numbers(std::string_view op, std::initializer_list<int> values)
{
    std::string line(op);
    for (int v : values) {
        line += ' ';
        line += std::to_string(v);
    }
    return line;
}

} // namespace

// The target is held by reference and must outlive this object.
CanvasLog::CanvasLog(Canvas& target, Sink sink) : target_(target), sink_(std::move(sink)) {}

void CanvasLog::setPen(Colour c)
{
    sink_("pen " + std::string(colourName(c)));
    target_.setPen(c);
}

void CanvasLog::setBrush(Colour c)
{
    sink_("brush " + std::string(colourName(c)));
    target_.setBrush(c);
}

void CanvasLog::setFontSize(int points)
{
    sink_(numbers("font", {points}));
    target_.setFontSize(points);
}

void CanvasLog::rectangle(int x1, int y1, int x2, int y2)
{
    sink_(numbers("rect", {x1, y1, x2, y2}));
    target_.rectangle(x1, y1, x2, y2);
}

void CanvasLog::ellipse(int x1, int y1, int x2, int y2)
{
    sink_(numbers("ellipse", {x1, y1, x2, y2}));
    target_.ellipse(x1, y1, x2, y2);
}

void CanvasLog::moveTo(int x, int y)
{
    sink_(numbers("move", {x, y}));
    target_.moveTo(x, y);
}

void CanvasLog::lineTo(int x, int y)
{
    sink_(numbers("line", {x, y}));
    target_.lineTo(x, y);
}

void CanvasLog::textOut(int x, int y, std::string_view text)
{
    // The text comes last and unescaped, so its own spaces stay in the line.
    sink_(numbers("text", {x, y}) + ' ' + std::string(text));
    target_.textOut(x, y, text);
}

} // namespace vodogled
