/*
 * Takes paths apart at their slashes and puts them together again, as text alone. For "a/b/" the
 * folder is "a/b" and the base is empty.
 */
#include "toolkit/path_names.h"

#include <algorithm>

namespace vodogled::file_writing {

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // The slash at 0 is the root itself; cutting there would leave an empty folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::string& folder, const std::string& name)
{
    // Appended, never prepended: GCC 12 at -O3 takes "/" + name for an
    // overlapping copy (-Werror=restrict, a false positive).
    std::string path = folder;
    // The root already ends in its slash.
    if (path != "/") {
        path += '/';
    }
    path += name;
    return path;
}

std::vector<std::string> componentsOf(const std::string& path)
{
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        // No further slash counts as one at the end. "/a//b" gives "a" and "b", so a leading slash
        // leaves no trace.
        const size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) {
            parts.push_back(path.substr(at, slash - at));
        }
        at = slash + 1;
    }
    return parts;
}

} // namespace vodogled::file_writing
