#pragma once

#include "toolkit/canvas.h"
#include "toolkit/canvas_op.h"

#include <functional>

namespace vodogled {

/// Hands every operation, as a value, to a sink and then passes it on to
/// another canvas: the scripted runner's log, the benchmark's recording and
/// the tests' checks all listen here. A setting is handed on every time it is
/// made, also when it repeats the value in force.
class CanvasTap final : public Canvas {
public:
    using Sink = std::function<void(const CanvasOp&)>;

    CanvasTap(Canvas& target, Sink sink);

    void setPen(Colour c) override;
    void setBrush(Colour c) override;
    void setPenStyle(PenStyle style) override;
    void setFontSize(int points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, std::string_view text) override;

private:
    void pass(const CanvasOp& op);

    Canvas& target_;
    Sink sink_;
};

/// A canvas with no pixels that keeps only the settings in force.
class NullCanvas final : public Canvas {
public:
    void setPen(Colour c) override { pen = c; }
    void setBrush(Colour c) override { brush = c; }
    void setPenStyle(PenStyle style) override { penStyle = style; }
    void setFontSize(int points) override { fontPoints = points; }
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textOut(int, int, std::string_view) override {}

    Colour pen = clBlack;
    Colour brush = clWhite;
    PenStyle penStyle = PenStyle::Solid;
    int fontPoints = 8;
};

} // namespace vodogled
