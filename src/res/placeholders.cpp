/*
 * Copies the text byte by byte into a new string and swaps in values on the way; UTF-8 letters
 * pass unharmed, since none of their bytes equals '%'.
 */
#include "res/placeholders.h"

#include <cstddef>

namespace vodogled::res {

std::string filledIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The '\0' stands in past the end and fails the digit test, so a final '%' is copied as it
        // is.
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        // One digit is read: "%12" with the single value "7" gives "72".
        if (text[at] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < values.size()) {
            out += *(values.begin() + (next - '1'));
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

} // namespace vodogled::res
