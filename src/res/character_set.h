#pragma once

namespace vodogled::res {

/// Whether the program's texts may hold the character: printable ASCII and
/// what else Windows code page 1250 holds, the set the panels were written
/// in and the page's font is cut to. Words from outside (a lesson's notes)
/// are held to it too, so that every face can show them.
[[nodiscard]] bool inTextCharacterSet(char32_t code) noexcept;

} // namespace vodogled::res
