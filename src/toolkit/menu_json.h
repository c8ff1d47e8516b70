#pragma once

#include "toolkit/menu.h"

#include <string>

namespace vodogled {

/// The menu as JSON for a face in a browser: a list of items, each
/// {"id", "words", "kind" ("action", "check", "radio", "submenu",
/// "separator"), "checked", "enabled", "items"}.
[[nodiscard]] std::string menuJson(const Menu& menu);

} // namespace vodogled
