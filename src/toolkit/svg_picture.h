#pragma once

#include "toolkit/picture_geometry.h"
#include "toolkit/picture_record.h"
#include "toolkit/vector_picture.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vodogled {

/// Pixels as the bytes of a PNG file: `width` × `height` pixels of
/// 0xAARRGGBB, row after row. Only the window's toolkit (or the browser)
/// has an encoder; empty when it fails.
using PngEncoder = std::function<std::string(const uint32_t* pixels, int width, int height)>;

/// The picture of a record as an SVG document of the geometry's saved area
/// (in picture pixels, 1 × 1 user units each), its canvas operations
/// clipped to the picture area: the window colour, then a base of pixels
/// if the record has one (an embedded PNG image from `png`), then the
/// lines, ellipses, rectangles and words as vector elements, one for each
/// shape drawVectors gives, in the record's order. Text is measured with
/// `metrics`, so that every word takes the width of its cell in the
/// picture, whichever font the reader has. An overlay's record, where there
/// is one, follows as a group of its own (id "overlay").
[[nodiscard]] std::string svgPicture(const PictureRecord& record, const PictureGeometry& geometry,
                                     const TextMetrics& metrics, const PngEncoder& png,
                                     const PictureRecord* overlay = nullptr);

} // namespace vodogled
