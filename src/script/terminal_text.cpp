#include "script/terminal_text.h"

#include "toolkit/utf8.h"

#include <cstdio>
#include <optional>

namespace vodogled::script {

namespace {

bool isControl(char32_t code) noexcept
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

/// The bytes of the well-formed UTF-8 code point that starts the text, or
/// none.
size_t codePointBytes(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return length <= text.size() && fromUtf8(text.substr(0, length)) ? length : 0;
}

} // namespace

std::string terminalText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const size_t length = codePointBytes(text);
        const std::optional<std::u32string> code =
            length > 0 ? fromUtf8(text.substr(0, length)) : std::nullopt;
        if (code && !isControl(code->front())) {
            out += text.substr(0, length);
            text.remove_prefix(length);
            continue;
        }
        // A control's own bytes, or the one byte that begins no code point.
        for (const char c : text.substr(0, code ? length : 1)) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out += hex;
        }
        text.remove_prefix(code ? length : 1);
    }
    return out;
}

bool holdsControl(std::string_view text)
{
    const std::optional<std::u32string> codes = fromUtf8(text);
    if (!codes) {
        return false;
    }
    for (const char32_t code : *codes) {
        if (isControl(code)) {
            return true;
        }
    }
    return false;
}

} // namespace vodogled::script
