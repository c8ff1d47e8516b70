#pragma once

#include "toolkit/qt/program_resources.h"

namespace vodogled {

/// The program's words and design for its window, from its resources
/// (src/res), in the language of the moment.
[[nodiscard]] const qt::ProgramResources& windowResources();

} // namespace vodogled
