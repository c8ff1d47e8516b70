#pragma once

// Which file a name writes: the links on its way followed as the kernel
// would follow them, and refused where its protected-symlinks rule would not.

#include "toolkit/write_failure.h"

#include <string>
#include <sys/types.h>

namespace vodogled {

/// The kernel's protected-symlinks rule: a link is followed outside a sticky
/// world-writable folder, or where its owner is the one following it or the
/// folder's owner.
[[nodiscard]] bool followsLink(mode_t folderMode, uid_t folderOwner, uid_t linkOwner,
                               uid_t follower) noexcept;

namespace file_writing {

/// The file a name finally writes: the name itself, or where its links lead,
/// in a folder named without links.
struct WriteTarget {
    std::string folder;
    std::string path;
    bool exists = false;
    /// The permission bits of an existing file.
    mode_t mode = 0;
};

/// Finds the target of `name`: every link on the way, a folder's too, is
/// followed by followsLink, up to the kernel's limit. Fails where a folder
/// is missing, a link may not be followed, the name is no regular file, or
/// an existing file may not be written.
[[nodiscard]] WriteFailure resolveTarget(const std::string& name, WriteTarget& target);

} // namespace file_writing

} // namespace vodogled
