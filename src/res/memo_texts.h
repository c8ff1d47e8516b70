#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vodogled::res {

/// The lines a memo holds as loaded ("Memo1" … "Memo8"), in the current
/// language.
[[nodiscard]] std::vector<std::string> memoLines(std::string_view memoName);

} // namespace vodogled::res
