#pragma once

#include "toolkit/damage.h"
#include "toolkit/raster.h"
#include "toolkit/raster_picture.h"

#include <memory>

namespace vodogled {

/// An area of the picture at a scale, as a save, a copy or a print takes
/// it: the picture's own pixels where it is at that scale, else the picture
/// drawn again from its record at the scale (on white for paper, always
/// drawn again), as large as the area reaches into it.
class SavedPicture {
public:
    /// The picture's saved area (its geometry's `saved`).
    SavedPicture(const RasterPicture& picture, PixelScale scale, bool paper = false);
    /// Another area of it, in picture pixels: a cropped save's
    /// (croppedArea).
    SavedPicture(const RasterPicture& picture, PixelScale scale, bool paper, const Box& area);

    /// The pixels to copy from.
    [[nodiscard]] const RasterPicture& source() const noexcept { return *source_; }
    /// The area's device pixels in the source, and so the copy's size.
    [[nodiscard]] const Box& device() const noexcept { return device_; }
    /// How much of the area the source holds from its top left: a narrow
    /// screen's picture ends before the area does, and the rest shows the
    /// window's colour (or the paper's). Either may be 0 or less.
    [[nodiscard]] int shownWidth() const noexcept;
    [[nodiscard]] int shownHeight() const noexcept;

private:
    std::unique_ptr<RasterPicture> copy_;
    const RasterPicture* source_;
    Box device_;
};

} // namespace vodogled
