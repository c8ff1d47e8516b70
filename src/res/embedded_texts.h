#pragma once

#include <string_view>

namespace vodogled::res {

/// The bytes of the text file src/res/texts/NAME.txt, compiled into the
/// program; empty for a name that has no file.
[[nodiscard]] std::string_view embeddedText(std::string_view name) noexcept;

} // namespace vodogled::res
