#pragma once

#include "toolkit/canvas.h"
#include "toolkit/font.h"

#include <string_view>

namespace vodogled {

class Label;
class Overlay;

struct TextSize {
    int width = 0;
    int height = 0;
};

/// The window's client area: the picture the handlers draw on, with the labels
/// painted into it, and the layer over it.
class Surface {
public:
    virtual ~Surface() = default;

    virtual Canvas& canvas() = 0;

    /// The layer drawn over the picture and kept apart from it; a surface
    /// that shows none gives a NullOverlay.
    virtual Overlay& overlay() = 0;

    /// The cell a caption occupies in the given font.
    [[nodiscard]] virtual TextSize measure(const FontSpec& font, std::string_view text) const = 0;

    /// Paints the label's box opaque in clBtnFace with its caption over
    /// whatever is drawn there; later drawing covers it.
    virtual void paintLabel(const Label& label) = 0;

    /// Takes a painted label off the picture again, leaving what has been drawn
    /// at its place (clBtnFace where nothing has).
    virtual void erasePaintedLabel(const Label& label) = 0;

    /// The picture as it was made: clBtnFace everywhere, no label on it,
    /// nothing kept of what was drawn, and the canvas's pen, brush, font and
    /// place as they start. A surface that keeps nothing has nothing to do.
    virtual void startBlank() {}
};

} // namespace vodogled
