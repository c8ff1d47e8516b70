#pragma once

// The file writer's temporary file beside its target,
// ".NAME.vodogled.XXXXXX": the mark tells it from any other program's, so
// that those a kill left behind can be removed.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace vodogled::file_writing {

/// The temporary file, removed unless it was renamed over the target.
class TemporaryFile {
public:
    /// Made new in the target's folder, with `mode` less the umask as open()
    /// gives it; the umask is never set, which would change it for every
    /// thread at once.
    TemporaryFile(const std::string& target, mode_t mode);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    /// The error of the open, 0 when the file was made.
    [[nodiscard]] int openError() const noexcept { return error_; }
    [[nodiscard]] int fd() const noexcept { return fd_; }
    [[nodiscard]] const std::string& path() const noexcept { return path_; }

    /// Closes the file; the error of the close, 0 when it succeeded.
    int close();
    void renamed() noexcept { renamed_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool renamed_ = false;
};

/// Whether a folder entry's name is one of the writer's temporary files.
[[nodiscard]] bool isTemporaryName(std::string_view name);

} // namespace vodogled::file_writing
