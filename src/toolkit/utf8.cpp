/*
 * Converts between code points and UTF-8. firstCodePoint does the strict decoding of one sequence,
 * and fromUtf8 repeats it over a whole text, giving up the result at the first bad sequence.
 */
#include "toolkit/utf8.h"

#include <cstdint>

namespace vodogled {

// The code is not checked: a surrogate would come out as three bytes that firstCodePoint refuses.
void appendUtf8(std::string& out, char32_t code)
{
    const auto byte = [&](uint32_t b) { out += static_cast<char>(b); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC: its top four bits, then six and six.
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

std::string toUtf8(char32_t code)
{
    std::string out;
    appendUtf8(out, code);
    return out;
}

std::optional<CodePoint> firstCodePoint(std::string_view text) noexcept
{
    if (text.empty()) {
        return std::nullopt;
    }
    // The smallest code point that needs each length; anything below it is
    // an overlong form.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass for
    // ASCII below.
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        // A continuation byte (0x80 to 0xBF) or one from 0xF8 up cannot start a sequence.
        return std::nullopt;
    }
    // Checked before the loop, which would otherwise read past the end of a cut-off sequence.
    if (text.size() < length) {
        return std::nullopt;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // The bytes C0 AF decode to 0x2F, below the 0x80 that two bytes need, and so are refused.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return CodePoint{code, length};
}

std::optional<std::u32string> fromUtf8(std::string_view text)
{
    std::u32string codes;
    while (!text.empty()) {
        const std::optional<CodePoint> point = firstCodePoint(text);
        if (!point) {
            return std::nullopt;
        }
        codes += point->code;
        // A decoded point has at least one byte, so the loop ends; an empty text gives an empty
        // string, not nothing.
        text.remove_prefix(point->bytes);
    }
    return codes;
}

} // namespace vodogled
