#pragma once

#include "toolkit/controls.h"

#include <string>

namespace vodogled::script {

/// An assignment to a control in the runner's log: "show Button1",
/// "caption Label2 5°", "left Memo5 800", "height Memo2 280", "lines Memo2".
[[nodiscard]] std::string changeLine(const Control& control, ControlChange change);

} // namespace vodogled::script
