#pragma once

#include "toolkit/raster.h"

#include <cstdint>
#include <vector>

namespace vodogled {

/// Device pixels of one scale (`width` × `height` of them at `from`) drawn
/// at another into `out`, newWidth × newHeight of them at `to`, each new
/// pixel taking the old one its centre falls in; `outside` where it falls
/// beyond them.
void resample(const std::vector<uint32_t>& pixels, int width, int height, PixelScale from,
              uint32_t* out, int newWidth, int newHeight, PixelScale to, uint32_t outside);

/// The same, as pixels of their own.
[[nodiscard]] std::vector<uint32_t> resample(const std::vector<uint32_t>& pixels, int width,
                                             int height, PixelScale from, int newWidth,
                                             int newHeight, PixelScale to, uint32_t outside);

} // namespace vodogled
