#pragma once

#include "toolkit/qt/fonts.h"
#include "toolkit/raster_picture.h"
#include "toolkit/vector_picture.h"

#include <QRectF>

class QPainter;

namespace vodogled::qt {

/// The shapes of a picture's record drawn by QPainter in the painter's
/// coordinates, which are picture pixels: on a printer they stay shapes,
/// drawn at its resolution.
class PainterVectors final : public VectorTarget {
public:
    PainterVectors(QPainter& painter, FontBook& fonts) : painter_(painter), fonts_(fonts) {}

    void image(const uint32_t* pixels, int deviceWidth, int deviceHeight, PixelScale scale,
               int left, int top) override;
    void fill(double x, double y, double width, double height, Colour colour) override;
    void outlinedBox(double x, double y, double width, double height, Colour pen,
                     Colour brush) override;
    void ellipse(double cx, double cy, double rx, double ry, Colour pen, Colour brush,
                 bool outlined) override;
    void line(double x1, double y1, double x2, double y2, Colour pen) override;
    void clipTo(const Box& area) override;
    void unclip() override;
    void text(double x, double y, double width, std::string_view text,
              const FontSpec& font) override;

private:
    void setPen(Colour pen);

    QPainter& painter_;
    FontBook& fonts_;
};

/// Draws the saved area (kSavedArea) of the picture as shapes, as large as
/// fits into `target` (in the painter's coordinates) with its proportions
/// kept, and centred there: on paper (`onPaper`) with white for the window
/// colour, else in the screen's colours.
void paintSavedArea(QPainter& painter, const QRectF& target, const RasterPicture& picture,
                    FontBook& fonts, bool onPaper = false);

} // namespace vodogled::qt
