#pragma once

#include "toolkit/canvas.h"

#include <string>

namespace vodogled {

/// One canvas operation as a value: what a tap hands on, what a record keeps
/// and replays.
struct CanvasOp {
    enum class Kind : uint8_t {
        Pen,
        Brush,
        Font,
        Rectangle,
        Ellipse,
        MoveTo,
        LineTo,
        Text,
        PenStyle
    };

    Kind kind = Kind::Pen;
    /// Pen and Brush.
    Colour colour = clBlack;
    /// PenStyle; beside the colour, so that an operation takes no more
    /// room than it did without it.
    PenStyle style = PenStyle::Solid;
    /// Font: the size in points.
    int points = 0;
    /// The box's corners of Rectangle and Ellipse; the point of MoveTo,
    /// LineTo and Text in (x1, y1).
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    /// Text, in UTF-8.
    std::string text;

    [[nodiscard]] static CanvasOp setting(Kind kind, Colour colour)
    {
        CanvasOp op;
        op.kind = kind;
        op.colour = colour;
        return op;
    }
    [[nodiscard]] static CanvasOp penStyle(PenStyle style)
    {
        CanvasOp op;
        op.kind = Kind::PenStyle;
        op.style = style;
        return op;
    }
    [[nodiscard]] static CanvasOp font(int points)
    {
        CanvasOp op;
        op.kind = Kind::Font;
        op.points = points;
        return op;
    }
    [[nodiscard]] static CanvasOp box(Kind kind, int x1, int y1, int x2, int y2)
    {
        CanvasOp op;
        op.kind = kind;
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        return op;
    }
    [[nodiscard]] static CanvasOp point(Kind kind, int x, int y, std::string_view text = {})
    {
        CanvasOp op;
        op.kind = kind;
        op.x1 = x;
        op.y1 = y;
        op.text = text;
        return op;
    }

    friend bool operator==(const CanvasOp&, const CanvasOp&) = default;
};

/// Issues the operation to a canvas.
void apply(const CanvasOp& op, Canvas& canvas);

/// The operation in the scripted runner's words: `pen clRed`, `brush clAqua`,
/// `font 14`, `rect X1 Y1 X2 Y2`, `ellipse X1 Y1 X2 Y2`, `move X Y`,
/// `line X Y`, `text X Y text`, `penstyle psDash` (or `psSolid`).
[[nodiscard]] std::string logLine(const CanvasOp& op);

} // namespace vodogled
