#pragma once

#include "script/script_runner.h"

namespace vodogled::script {

/// The runner's pictures drawn as the real window draws them, into the
/// backing image, and written as PNG files.
[[nodiscard]] PictureMaker qtPictures();

} // namespace vodogled::script
