#pragma once

#include <cstdint>
#include <string>

namespace vodogled::web {

/// Pixels (0xAARRGGBB, row after row) as the bytes of a PNG file, encoded by
/// the browser: the program has no encoder of its own. Empty where the
/// browser gives none.
[[nodiscard]] std::string browserPng(const uint32_t* pixels, int width, int height);

} // namespace vodogled::web
