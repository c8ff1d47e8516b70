#pragma once

// A path's names as text, for the file writer: nothing here asks the file
// system.

#include <string>
#include <vector>

namespace vodogled::file_writing {

/// The folder part of a path: "." for a bare name, "/" for one in the root.
[[nodiscard]] std::string folderOf(const std::string& path);

/// The last component of a path (empty where it ends in a slash).
[[nodiscard]] std::string baseOf(const std::string& path);

/// The name in the folder, as a path.
[[nodiscard]] std::string joined(const std::string& folder, const std::string& name);

/// The components of a path, in order, without empty ones.
[[nodiscard]] std::vector<std::string> componentsOf(const std::string& path);

} // namespace vodogled::file_writing
