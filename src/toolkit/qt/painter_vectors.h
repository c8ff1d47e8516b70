#pragma once

#include "toolkit/qt/fonts.h"
#include "toolkit/raster_picture.h"
#include "toolkit/vector_picture.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace vodogled::qt {

/// The shapes of a picture's record drawn by QPainter in the painter's
/// coordinates, which are picture pixels: on a printer they stay shapes,
/// drawn at its resolution.
class PainterVectors final : public VectorTarget {
public:
    /// `grey`: every colour and pixel in its shade of grey, as a printer set
    /// to print in grey shows it.
    PainterVectors(QPainter& painter, FontBook& fonts, bool grey = false)
        : painter_(painter), fonts_(fonts), grey_(grey)
    {
    }

    void image(const uint32_t* pixels, int deviceWidth, int deviceHeight, PixelScale scale,
               int left, int top) override;
    void fill(double x, double y, double width, double height, Colour colour) override;
    void outlinedBox(double x, double y, double width, double height, Colour pen,
                     Colour brush) override;
    void ellipse(double cx, double cy, double rx, double ry, Colour pen, Colour brush,
                 bool outlined) override;
    void line(double x1, double y1, double x2, double y2, Colour pen, LineDash dash) override;
    void clipTo(const Box& area) override;
    void unclip() override;
    void text(double x, double y, double width, std::string_view text,
              const FontSpec& font) override;

private:
    void setPen(Colour pen);
    [[nodiscard]] QColor colour(Colour c) const;

    QPainter& painter_;
    FontBook& fonts_;
    bool grey_;
};

/// Where the saved area is painted: in the screen's colours, or on paper
/// (white for the window colour), in colour or in grey.
enum class Paper { None, Colour, Grey };

/// Draws the saved area (PictureGeometry::saved) of the picture as shapes, as large as
/// fits into `target` (in the painter's coordinates) with its proportions
/// kept, and centred there, on the paper given.
void paintSavedArea(QPainter& painter, const QRectF& target, const RasterPicture& picture,
                    FontBook& fonts, Paper paper = Paper::None);

} // namespace vodogled::qt
