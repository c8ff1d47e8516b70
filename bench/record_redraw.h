#pragma once

#include "app/form1.h"
#include "painter_replay.h"
#include "primitives.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <memory>

namespace vodogled::bench {

/// The picture after a long point run: `presses` key presses after "Slika
/// točke P", the rays toggled every 97 presses so that every press draws.
/// Its record has outgrown its bound many times over and starts from a
/// base.
class LongRun {
public:
    explicit LongRun(int presses);

    [[nodiscard]] const qt::RasterSurface& picture() const noexcept { return picture_; }

private:
    qt::FontBook fonts_;
    qt::RasterSurface picture_;
    TForm1 form_;
};

/// The limit of drawing a record again at a scale: its base drawn by
/// QPainter onto an image of that scale, then its operations issued
/// straight to QPainter as one step (PainterReplay), from the pen, brush,
/// font and position the record starts from.
class RecordLimit {
public:
    RecordLimit(const PictureRecord& record, QSize size, PixelScale scale, qt::FontBook& fonts);

    /// Draws the whole record on a fresh image of the scale; returns it.
    QImage draw() const;

private:
    QSize size_;
    double ratio_;
    QImage base_;
    std::unique_ptr<PainterReplay> replay_;
};

} // namespace vodogled::bench
