#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace vodogled {

/// Why a file was not written; Kind::None when it was.
struct WriteFailure {
    enum class Kind {
        None,
        /// The folder of the name does not exist.
        MissingFolder,
        /// No file may be made in the folder, or the file may not be replaced.
        NoPermission,
        /// No room: a full disk, a quota, or a limit on a file's size.
        DiskFull,
        /// The name is a folder, a device, a pipe or a socket.
        NotAFile,
        /// A symbolic link that the kernel's protected-symlinks rule would
        /// not follow: in a sticky world-writable folder, owned by neither
        /// the user nor the folder's owner.
        SharedLink,
        /// Any other reason, the system's error number in `error`.
        Other,
    };
    Kind kind = Kind::None;
    int error = 0;

    explicit operator bool() const noexcept { return kind != Kind::None; }
};

/// The kernel's protected-symlinks rule: a link is followed outside a sticky
/// world-writable folder, or where its owner is the one following it or the
/// folder's owner.
[[nodiscard]] bool followsLink(mode_t folderMode, uid_t folderOwner, uid_t linkOwner,
                               uid_t follower) noexcept;

/// Writes `bytes` as the file `name`, whole or not at all. The bytes go to a
/// new temporary file in the target's folder (".NAME.vodogled.XXXXXX");
/// every write, the flush to the disk and the close are checked; only then
/// is it renamed over the target. On any failure the temporary file is
/// removed and an existing file stays byte for byte as it was; such files
/// that a kill left in the folder, the user's own and a day old, are removed
/// first. A target is a regular file or a new name (never a folder, device
/// or pipe, which are refused before anything is opened); every symbolic
/// link on the way, a folder's too, is followed by followsLink, and a file
/// that may not be written is not replaced. Where no temporary file can be
/// made, nothing is written. A replaced file keeps its mode and nothing
/// else (it is a new file: the writer's, no longer linked where the old one
/// was); a new one gets what open() gives a new file, and the umask is never
/// set.
[[nodiscard]] WriteFailure writeFileWhole(const std::string& name, std::string_view bytes);

} // namespace vodogled
