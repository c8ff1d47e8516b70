#pragma once

#include "toolkit/colour.h"
#include "toolkit/damage.h"
#include "toolkit/font.h"
#include "toolkit/picture_record.h"
#include "toolkit/raster.h"
#include "toolkit/surface.h"

#include <cstdint>
#include <string_view>

namespace vodogled {

/// What shapes need of the window's text engine: the cell a text takes, as
/// the picture measures it, and how far below the cell's top its baseline
/// lies.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    [[nodiscard]] virtual TextSize measure(const FontSpec& font, std::string_view text) const = 0;
    [[nodiscard]] virtual int ascent(const FontSpec& font) const = 0;
};

/// The dashes of a dashed line as lengths along it: `on` drawn, `off` left,
/// from its start; none for a solid line.
struct LineDash {
    double on = 0;
    double off = 0;

    [[nodiscard]] bool dashed() const noexcept { return on > 0; }
};

/// Where a picture's record is drawn as shapes rather than pixels, for a
/// file or a page of any resolution. Coordinates are in picture pixels, the
/// pixel at column x covering x … x + 1, so that a one-pixel line through
/// pixel centres lies at x + ½.
class VectorTarget {
public:
    virtual ~VectorTarget() = default;

    /// Pixels laid over the picture: `deviceWidth` × `deviceHeight` device
    /// pixels at `scale`, row after row, their top left at picture pixel
    /// (left, top).
    virtual void image(const uint32_t* pixels, int deviceWidth, int deviceHeight, PixelScale scale,
                       int left, int top) = 0;
    /// A box filled, with no outline.
    virtual void fill(double x, double y, double width, double height, Colour colour) = 0;
    /// A box filled with `brush` and outlined in `pen` by a line one pixel
    /// wide along its edges.
    virtual void outlinedBox(double x, double y, double width, double height, Colour pen,
                             Colour brush) = 0;
    /// An ellipse filled with `brush`; outlined in `pen` by a line one pixel
    /// wide along its rim when `outlined`.
    virtual void ellipse(double cx, double cy, double rx, double ry, Colour pen, Colour brush,
                         bool outlined) = 0;
    /// A line one pixel wide, with flat ends, solid or dashed.
    virtual void line(double x1, double y1, double x2, double y2, Colour pen, LineDash dash) = 0;
    /// From now on every shape is cut off outside `area`, until unclip.
    virtual void clipTo(const Box& area) = 0;
    virtual void unclip() = 0;
    /// Text in the font's colour on its baseline at (x, y), fitted to
    /// `width`, the width of its cell in the picture.
    virtual void text(double x, double y, double width, std::string_view text,
                      const FontSpec& font) = 0;
};

/// Draws the record as the picture's pixels show it, in the record's order:
/// the window colour is left to the target; a base of pixels first, then
/// each operation as the shapes of its pixels (a rectangle as one box, an
/// ellipse as one ellipse, a line as one line, a text or a label as its
/// cell's fill and its text; a dashed line with the raster's dashes, each
/// as long along the line as DashPattern's pixels of its longer axis), the
/// pen, its style, the brush, font and position in force
/// carried from the record's start. A label taken off again is left out,
/// since the picture gives back what lay under it; a label on the base
/// that is taken off later has the pixels under it laid over the base.
/// Each canvas operation is clipped to the program's picture area `area`
/// (PictureGeometry::area), as the picture's pixels are; labels are not.
void drawVectors(const PictureRecord& record, const Box& area, const TextMetrics& metrics,
                 VectorTarget& target);

/// The window's colour as paper shows it: white. Every shape and pixel in
/// the window colour (and so the strokes that take a line off in it) goes
/// to the target in white, every other colour as it is.
class OnPaper final : public VectorTarget {
public:
    explicit OnPaper(VectorTarget& target) : target_(target) {}

    void image(const uint32_t* pixels, int deviceWidth, int deviceHeight, PixelScale scale,
               int left, int top) override;
    void fill(double x, double y, double width, double height, Colour colour) override;
    void outlinedBox(double x, double y, double width, double height, Colour pen,
                     Colour brush) override;
    void ellipse(double cx, double cy, double rx, double ry, Colour pen, Colour brush,
                 bool outlined) override;
    void line(double x1, double y1, double x2, double y2, Colour pen, LineDash dash) override;
    void clipTo(const Box& area) override { target_.clipTo(area); }
    void unclip() override { target_.unclip(); }
    void text(double x, double y, double width, std::string_view text,
              const FontSpec& font) override;

    /// The colour paper shows for a colour of the screen.
    [[nodiscard]] static Colour onPaper(Colour c) noexcept;

private:
    VectorTarget& target_;
};

} // namespace vodogled
