/*
 * Makes text harmless to show by decoding it one code point at a time and escaping what is a
 * control character or not UTF-8.
 */
#include "script/terminal_text.h"

#include "toolkit/utf8.h"

#include <cstdio>
#include <optional>

namespace vodogled::script {

namespace {

bool isControl(char32_t code) noexcept
{
    // Tested on code points, not bytes: "č" is C4 8D, whose second byte alone would fall in the C1
    // range.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace

std::string terminalText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::optional<CodePoint> code = firstCodePoint(text);
        // A code point's bytes, or the one byte that begins none.
        const std::string_view point = text.substr(0, code ? code->bytes : 1);
        text.remove_prefix(point.size());
        if (code && !isControl(code->code)) {
            out += point;
            continue;
        }
        for (const char c : point) {
            char hex[5];
            // U+0085 becomes \xc2\x85. Without the cast a negative char would print as ffffffc2,
            // cut short.
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out += hex;
        }
    }
    return out;
}

bool holdsControl(std::string_view text)
{
    // Malformed text gives false, whatever else it holds.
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
