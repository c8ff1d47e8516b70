#pragma once

#include "toolkit/colour.h"

#include <cstdint>
#include <string_view>

namespace vodogled {

/// How lineTo draws: every pixel of the line, or its pixels in dashes
/// (DashPattern in raster.h).
enum class PenStyle : uint8_t { Solid, Dash };

/// The window's drawing surface as the program's handlers use it. Pen colour,
/// brush colour and font size persist between calls: every drawing sequence
/// draws on from what the last one left.
///
/// Pixel conventions (those of the surface the program was designed on):
/// - a box from (a, b) to (c, e) covers columns a … c−1 and rows b … e−1;
///   corners given in any order are sorted first, and an empty box draws
///   nothing;
/// - rectangle: the box filled with the brush, its border pixels in the pen;
/// - ellipse: the pixels whose centres lie inside the ellipse inscribed in the
///   box, filled with the brush, those on its rim in the pen;
/// - lineTo draws from the current position up to, but not including, the
///   given point, which becomes the current position; a dashed pen draws
///   only the line's pixels of its dashes, counted from the current position;
/// - textOut puts the top-left corner of the text's cell at (x, y), fills the
///   cell with the brush and writes the text in clWindowText.
/// Coordinates may lie anywhere in the 32-bit range: the surface clips.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPen(Colour c) = 0;
    virtual void setBrush(Colour c) = 0;
    /// Solid until set otherwise.
    virtual void setPenStyle(PenStyle style) = 0;
    /// Size in points at 96 dots per inch.
    virtual void setFontSize(int points) = 0;

    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    /// text is UTF-8.
    virtual void textOut(int x, int y, std::string_view text) = 0;
};

} // namespace vodogled
