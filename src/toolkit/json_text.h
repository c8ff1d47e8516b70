#pragma once

#include <string>
#include <string_view>

namespace vodogled {

/// Appends a JSON string: quotes, backslashes and control characters
/// escaped; the rest, UTF-8 included, as it is.
void appendJsonString(std::string& out, std::string_view text);

} // namespace vodogled
