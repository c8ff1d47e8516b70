#include "toolkit/file_writer.h"

#include "toolkit/left_behind_files.h"
#include "toolkit/path_names.h"
#include "toolkit/temporary_file.h"
#include "toolkit/write_target.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vodogled {

namespace {

using Kind = WriteFailure::Kind;

bool writeAll(int fd, std::string_view bytes, int& error)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

WriteFailure writeFileWhole(const std::string& name, std::string_view bytes)
{
    using namespace file_writing;
    if (name.find('\0') != std::string::npos) {
        return {Kind::Other, EINVAL};
    }
    WriteTarget target;
    if (const WriteFailure refused = resolveTarget(name, target)) {
        return refused;
    }
    removeLeftBehind(target.folder);
    // A new file gets everyone's read and write less the umask, as open()
    // gives it (or what the folder's default ACL gives); a replaced file's
    // bytes stay its owner's alone until they take its permissions.
    TemporaryFile temporary(target.path, target.exists ? S_IRUSR | S_IWUSR : 0666);
    if (temporary.openError() != 0) {
        // The folder was found a moment ago; one that takes no new name
        // (as /proc says ENOENT) is one that may not be written.
        return temporary.openError() == ENOENT ? WriteFailure{Kind::NoPermission, ENOENT}
                                               : systemFailure(temporary.openError());
    }
    int error = 0;
    if (!writeAll(temporary.fd(), bytes, error)) {
        return systemFailure(error);
    }
    if (::fsync(temporary.fd()) != 0) {
        return systemFailure(errno);
    }
    // Where the file system keeps no permissions, the file is still whole.
    if (target.exists) {
        static_cast<void>(::fchmod(temporary.fd(), target.mode));
    }
    if (const int closeError = temporary.close(); closeError != 0) {
        return systemFailure(closeError);
    }
    if (::rename(temporary.path().c_str(), target.path.c_str()) != 0) {
        return systemFailure(errno);
    }
    temporary.renamed();
    // The rename itself reaches the disk with its folder; the file is whole
    // in either case, so a folder that cannot be flushed changes nothing.
    const int folder = ::open(folderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        static_cast<void>(::fsync(folder));
        ::close(folder);
    }
    return {};
}

} // namespace vodogled
