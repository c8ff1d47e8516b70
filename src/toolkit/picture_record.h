#pragma once

#include "toolkit/canvas_op.h"
#include "toolkit/damage.h"
#include "toolkit/font.h"
#include "toolkit/raster.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vodogled {

class Label;

/// The pen, brush, font and current position a canvas has at some moment.
struct CanvasState {
    Colour pen = clBlack;
    Colour brush = clWhite;
    PenStyle penStyle = PenStyle::Solid;
    int fontPoints = 8;
    int penX = 0;
    int penY = 0;
};

/// The state a canvas is left in by an operation: the setting it makes, or
/// the pen's place after a move or a line; a shape or a text keeps it.
inline void follow(CanvasState& state, const CanvasOp& op) noexcept
{
    switch (op.kind) {
    case CanvasOp::Kind::Pen:
        state.pen = op.colour;
        break;
    case CanvasOp::Kind::Brush:
        state.brush = op.colour;
        break;
    case CanvasOp::Kind::Font:
        state.fontPoints = op.points;
        break;
    case CanvasOp::Kind::PenStyle:
        state.penStyle = op.style;
        break;
    case CanvasOp::Kind::MoveTo:
    case CanvasOp::Kind::LineTo:
        state.penX = op.x1;
        state.penY = op.y1;
        break;
    case CanvasOp::Kind::Rectangle:
    case CanvasOp::Kind::Ellipse:
    case CanvasOp::Kind::Text:
        break;
    }
}

/// A label as it was painted: its caption, font and box then, which it may
/// no longer have.
struct PaintedLabel {
    const Label* label = nullptr;
    std::string caption;
    FontSpec font;
    Box box;
};

/// One thing the picture was given: a canvas operation, or a label painted
/// or taken off.
struct RecordEntry {
    enum class Kind : uint8_t { Draw, PaintLabel, EraseLabel };
    Kind kind = Kind::Draw;
    /// Draw.
    CanvasOp op;
    /// PaintLabel, EraseLabel: an index into the record's labels.
    uint32_t painted = 0;
};

/// The picture's pixels at some moment, from which a record may start
/// instead of the window colour when its oldest part has been dropped.
struct PictureBase {
    PixelScale scale;
    int deviceWidth = 0;
    int deviceHeight = 0;
    std::vector<uint32_t> pixels;
    /// The labels on it then, each with the device pixels kept under it.
    struct Underlay {
        PaintedLabel label;
        int deviceWidth = 0;
        int deviceHeight = 0;
        std::vector<uint32_t> pixels;
        /// The picture's own bookkeeping: the box and the caption's cell
        /// together, and whether the drawing under the label is the window
        /// colour alone, with nothing drawn over the label since.
        Bounds extent;
        bool plain = false;
    };
    std::vector<Underlay> underlays;
};

/// Everything the picture was given since it was last cleared, in order, so
/// that it can be drawn again at any scale: the same picture each time as
/// the one on the screen at that scale. It starts from the window colour and
/// the canvas state at that moment, or, once it has outgrown its bound, from
/// a base of pixels into which its oldest part was drawn.
struct PictureRecord {
    /// Beyond this, the record is drawn into a base and starts again: some
    /// 58 000 entries, 3 000 key presses of a point run with rays.
    static constexpr size_t kBoundBytes = 4u << 20;

    CanvasState start;
    bool hasBase = false;
    PictureBase base;
    std::vector<PaintedLabel> labels;
    std::vector<RecordEntry> entries;
};

} // namespace vodogled
