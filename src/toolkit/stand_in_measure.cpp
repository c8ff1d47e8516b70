/*
 * Estimates a text's size from its count of code points and the font's height.
 */
#include "toolkit/stand_in_measure.h"

#include "toolkit/utf8.h"

#include <optional>
#include <string>

namespace vodogled {

TextSize standInTextSize(const FontSpec& font, std::string_view text)
{
    const std::optional<std::u32string> codes = fromUtf8(text);
    // Text that is not UTF-8 counts a character for each byte.
    const auto count = static_cast<int>(codes ? codes->size() : text.size());
    // Half the height is rounded up: three characters at height 13 give 21 by 15.
    return {count * ((font.pixelHeight + 1) / 2), font.pixelHeight + 2};
}

} // namespace vodogled
