#pragma once

#include <string>

namespace vodogled::file_writing {

/// Removes the writer's temporary files in the folder that a kill left
/// behind: the user's own regular files of that name, a day old. Anything
/// that goes wrong leaves them; the write goes on.
void removeLeftBehind(const std::string& folder);

} // namespace vodogled::file_writing
