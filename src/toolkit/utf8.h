#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vodogled {

/// The program's texts, captions and keys are UTF-8 inside; these are its one
/// encoder and decoder.

/// Appends the UTF-8 bytes of a code point (one that is not a surrogate and
/// not beyond U+10FFFF).
void appendUtf8(std::string& out, char32_t code);
[[nodiscard]] std::string toUtf8(char32_t code);

/// A code point and the bytes of its UTF-8.
struct CodePoint {
    char32_t code = 0;
    size_t bytes = 0;
};

/// The code point that well-formed UTF-8 at the text's start spells (no
/// overlong form, surrogate, code point beyond U+10FFFF or cut-off
/// sequence); nothing where the text is empty or its first bytes spell
/// none.
[[nodiscard]] std::optional<CodePoint> firstCodePoint(std::string_view text) noexcept;

/// The code points of well-formed UTF-8: no overlong forms, surrogates,
/// code points beyond U+10FFFF or cut-off sequences; nothing otherwise.
[[nodiscard]] std::optional<std::u32string> fromUtf8(std::string_view text);

} // namespace vodogled
