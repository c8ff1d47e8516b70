#pragma once

#include "toolkit/picture_record.h"

namespace vodogled {

/// The record with every colour as paper shows it (OnPaper): glyphs drawn
/// again from it blend into white, where white pixels made afterwards would
/// leave a fringe of the window colour around them. A base keeps its
/// pixels, the window colour in them white.
[[nodiscard]] PictureRecord onPaper(const PictureRecord& record);

} // namespace vodogled
