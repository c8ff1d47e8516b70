#pragma once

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

/// The reason an operation on the folder or the file failed, by its errno.
[[nodiscard]] WriteFailure systemFailure(int error) noexcept;

} // namespace vodogled
