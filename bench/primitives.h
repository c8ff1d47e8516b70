#pragma once

#include "toolkit/font.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vodogled::bench {

/// One drawing primitive as the program issued it to its surface: a canvas
/// operation, or a label painted over the picture or taken off it again.
struct Primitive {
    enum Kind : uint8_t {
        Pen,
        Brush,
        FontSize,
        Rectangle,
        Ellipse,
        MoveTo,
        LineTo,
        Text,
        PaintLabel,
        EraseLabel,
        PenStyle,
        ClearOverlay,
    };
    Kind kind = Pen;
    // Colour or points for the settings (1 for a dashed pen style); x1, y1, x2, y2 for boxes and
    // lines (MoveTo and LineTo use the first two); left, top, width, height of a label's box; x, y
    // of text.
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    std::string text;
    FontSpec font;
};

/// What one key press or one click drew, in order.
using Step = std::vector<Primitive>;

} // namespace vodogled::bench
