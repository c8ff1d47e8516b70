#pragma once

#include "toolkit/strip.h"

#include <string>

namespace vodogled {

/// The strip as JSON for a face in a browser: {"shown", "box", "name",
/// "text", "textBox", "counter", "counterSpoken", "counterBox", "buttons":
/// [{"id", "words", "spoken", "box", "enabled", "keys"}]}, each box
/// [left, top, right, bottom].
[[nodiscard]] std::string stripJson(const Strip& strip);

} // namespace vodogled
