#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vodogled::res {

/// `text` with each placeholder "%1" … "%9" replaced by that value (the
/// first, second, … of `values`), in one pass: a value that itself holds
/// "%2" stays as it is, and a language may put the placeholders in any
/// order. A placeholder without a value stays in the text.
[[nodiscard]] std::string filledIn(std::string_view text,
                                   std::initializer_list<std::string_view> values);

} // namespace vodogled::res
