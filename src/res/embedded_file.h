#pragma once

#include <string_view>

namespace vodogled::res {

/// A file compiled into the program (cmake/EmbedFiles.cmake), by its name
/// without the extension, and its text as the file holds it.
struct EmbeddedFile {
    std::string_view name;
    std::string_view text;
};

} // namespace vodogled::res
