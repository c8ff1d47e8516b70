#pragma once

#include "toolkit/font.h"
#include "toolkit/surface.h"

#include <string_view>

namespace vodogled {

/// The size of a text where no font measures it (the runner without Qt,
/// tests with no pixels): half the font's height a character, which is near
/// the window's font but not its metrics, and the font's height and two.
[[nodiscard]] TextSize standInTextSize(const FontSpec& font, std::string_view text);

} // namespace vodogled
