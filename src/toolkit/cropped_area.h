#pragma once

#include "toolkit/damage.h"
#include "toolkit/raster_picture.h"

namespace vodogled {

/// The room a cropped picture keeps around what is drawn, in picture pixels.
inline constexpr int kCropMargin = 8;

/// What "Save cropped" saves of the picture: the box of all that was drawn
/// on it since it was last started afresh (every canvas operation that
/// leaves more than the window colour, within the picture area, and every
/// label painted in the saved area, the question line among them), widened
/// by the margin each way and kept within the saved area. A record that has
/// outgrown its bound adds what its base holds other than the window
/// colour. The whole saved area where nothing was drawn.
[[nodiscard]] Box croppedArea(const RasterPicture& picture, int margin = kCropMargin);

} // namespace vodogled
