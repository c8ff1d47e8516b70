#pragma once

#include <string>
#include <string_view>

namespace vodogled::script {

/// A message as the runner writes it to a terminal: every control character
/// (C0 but none, DEL, C1) and every byte that is not UTF-8 written as
/// `\xHH`, so that what a script or a file name holds can neither clear nor
/// recolour the terminal nor move its cursor; the rest as it is.
[[nodiscard]] std::string terminalText(std::string_view text);

/// Whether the text holds a control character (C0, DEL, C1) in its UTF-8.
[[nodiscard]] bool holdsControl(std::string_view text);

} // namespace vodogled::script
