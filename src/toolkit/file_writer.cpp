#include "toolkit/file_writer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vodogled {

namespace {

using Kind = WriteFailure::Kind;

// As many links as the kernel follows in one name.
constexpr int kMaxLinks = 40;
// Room in a folder entry's 255 bytes for the temporary name's own ".….vodogled.XXXXXX".
constexpr size_t kMaxStemInTemporaryName = 200;
// Names tried for the temporary file before its folder counts as full.
constexpr int kMaxTemporaryNames = 100;
// The writer's own temporary files are ".NAME.vodogled.XXXXXX": the mark
// tells them from any other program's, so that those a kill left behind
// can be removed.
constexpr std::string_view kTemporaryMark = ".vodogled.";
constexpr size_t kRandomLetters = 6;
// No write takes a day: a temporary file this old was left by a kill.
constexpr time_t kLeftBehindSeconds = time_t{24} * 60 * 60;
// The entries of a folder looked at for them, at most, on each write.
constexpr int kMaxEntriesLookedAt = 100000;

WriteFailure failure(Kind kind, int error = 0)
{
    return {kind, error};
}

/// The reason an operation on the folder or the file failed, by its errno.
WriteFailure systemFailure(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return failure(Kind::DiskFull, error);
    case EACCES:
    case EPERM:
    case EROFS:
        return failure(Kind::NoPermission, error);
    case ENOENT:
    case ENOTDIR:
        return failure(Kind::MissingFolder, error);
    default:
        return failure(Kind::Other, error);
    }
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// What a symbolic link says, or nothing where it cannot be read.
bool readLink(const std::string& link, std::string& text)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (n < 0) {
            return false;
        }
        if (static_cast<size_t>(n) < buffer.size()) {
            text.assign(buffer.data(), static_cast<size_t>(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

/// The file a name finally writes: the name itself, or where its links lead,
/// in a folder named without links.
struct Target {
    std::string folder;
    std::string path;
    bool exists = false;
    mode_t mode = 0;
};

/// The folder's own name in its parent, and the parent's, as a path.
std::string joined(const std::string& folder, const std::string& name)
{
    // Appended, never prepended: GCC 12 at -O3 takes "/" + name for an
    // overlapping copy (-Werror=restrict, a false positive).
    std::string path = folder;
    if (path != "/") {
        path += '/';
    }
    path += name;
    return path;
}

/// The components of a path, in order.
std::vector<std::string> componentsOf(const std::string& path)
{
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        const size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) {
            parts.push_back(path.substr(at, slash - at));
        }
        at = slash + 1;
    }
    return parts;
}

/// Whether the link in the folder may be followed by the protected-symlinks
/// rule; a failure where it may not, or where the folder cannot be read.
WriteFailure mayFollow(const std::string& folder, uid_t linkOwner)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return systemFailure(errno);
    }
    if (!followsLink(info.st_mode, info.st_uid, linkOwner, ::geteuid())) {
        return failure(Kind::SharedLink, EACCES);
    }
    return {};
}

/// The folder with every link on its way followed by the rule (the kernel
/// applies it to each component, a folder's link too), as an absolute path
/// of folders alone. `links` counts the links followed, for the kernel's
/// limit over the whole name.
WriteFailure resolveFolder(const std::string& name, std::string& folder, int& links)
{
    std::vector<std::string> pending = componentsOf(name);
    if (name.empty() || name[0] != '/') {
        std::vector<char> cwd(4096);
        while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
            if (errno != ERANGE) {
                return systemFailure(errno);
            }
            cwd.resize(cwd.size() * 2);
        }
        std::vector<std::string> here = componentsOf(cwd.data());
        pending.insert(pending.begin(), here.begin(), here.end());
    }
    // The folders walked so far, from the root; cut back to it by erase,
    // not by assigning "/" (GCC 12's false -Werror=restrict at -O3 again).
    std::string walked(1, '/');
    // Taken from the front; a link's components take its place.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const std::string part = std::move(pending.back());
        pending.pop_back();
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            // The folder holds no link: its parent is the name's.
            walked = folderOf(walked);
            continue;
        }
        const std::string next = joined(walked, part);
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0) {
            return systemFailure(errno);
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinks) {
                return failure(Kind::Other, ELOOP);
            }
            if (const WriteFailure refused = mayFollow(walked, info.st_uid)) {
                return refused;
            }
            std::string text;
            if (!readLink(next, text)) {
                return systemFailure(errno);
            }
            if (!text.empty() && text[0] == '/') {
                walked.erase(1);
            }
            std::vector<std::string> parts = componentsOf(text);
            pending.insert(pending.end(), parts.rbegin(), parts.rend());
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            return failure(Kind::MissingFolder, ENOTDIR);
        }
        walked = next;
    }
    folder = std::move(walked);
    return {};
}

WriteFailure resolve(const std::string& name, Target& target)
{
    std::string path = name;
    for (int links = 0;;) {
        const std::string base = baseOf(path);
        if (base.empty()) {
            return failure(Kind::NotAFile, EISDIR);
        }
        if (const WriteFailure refused = resolveFolder(folderOf(path), target.folder, links)) {
            return refused;
        }
        target.path = joined(target.folder, base);
        struct stat file {};
        if (::lstat(target.path.c_str(), &file) != 0) {
            if (errno != ENOENT) {
                return systemFailure(errno);
            }
            target.exists = false;
            return {};
        }
        if (S_ISLNK(file.st_mode)) {
            if (++links > kMaxLinks) {
                return failure(Kind::Other, ELOOP);
            }
            if (const WriteFailure refused = mayFollow(target.folder, file.st_uid)) {
                return refused;
            }
            std::string text;
            if (!readLink(target.path, text)) {
                return systemFailure(errno);
            }
            path = !text.empty() && text[0] == '/' ? text : joined(target.folder, text);
            continue;
        }
        if (!S_ISREG(file.st_mode)) {
            return failure(Kind::NotAFile, EISDIR);
        }
        // A file its owner made read-only is not replaced behind its back.
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
            return systemFailure(errno);
        }
        target.exists = true;
        target.mode = file.st_mode & 07777;
        return {};
    }
}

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

/// Six letters or digits for a temporary file's name, hard to guess ahead:
/// from the system's randomness, else from the clock and a count.
std::string randomLetters()
{
    constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<uint64_t> count{0};
    uint64_t bits = 0;
    if (::getentropy(&bits, sizeof bits) != 0) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        bits = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30) ^
               (static_cast<uint64_t>(::getpid()) << 48);
    }
    bits += ++count * 0x9e3779b97f4a7c15U;
    std::string letters(kRandomLetters, ' ');
    for (char& letter : letters) {
        letter = kLetters[bits % kLetters.size()];
        bits /= kLetters.size();
    }
    return letters;
}

/// The temporary file, removed unless it was renamed over the target.
class TemporaryFile {
public:
    /// Made new, with `mode` less the umask as open() gives it; the umask is
    /// never set, which would change it for every thread at once.
    TemporaryFile(const std::string& target, mode_t mode)
    {
        const std::string stem = folderOf(target) + "/." +
                                 baseOf(target).substr(0, kMaxStemInTemporaryName) +
                                 std::string(kTemporaryMark);
        for (int attempt = 0; attempt < kMaxTemporaryNames; ++attempt) {
            path_ = stem + randomLetters();
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            error_ = fd_ >= 0 ? 0 : errno;
            if (error_ != EEXIST && error_ != EINTR) {
                return;
            }
        }
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_ && error_ == 0) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] int openError() const noexcept { return error_; }
    [[nodiscard]] int fd() const noexcept { return fd_; }
    [[nodiscard]] const std::string& path() const noexcept { return path_; }

    /// Closes the file; the error of the close, 0 when it succeeded.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void renamed() noexcept { renamed_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool renamed_ = false;
};

/// Whether a folder entry's name is one of the writer's temporary files.
bool isTemporaryName(std::string_view name)
{
    if (name.size() < 2 + kTemporaryMark.size() + kRandomLetters || name[0] != '.') {
        return false;
    }
    const std::string_view letters = name.substr(name.size() - kRandomLetters);
    return name.substr(name.size() - kRandomLetters - kTemporaryMark.size(),
                       kTemporaryMark.size()) == kTemporaryMark &&
           std::all_of(letters.begin(), letters.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

/// Removes the writer's temporary files in the folder that a kill left
/// behind: the user's own regular files of that name, a day old. Anything
/// that goes wrong leaves them; the write goes on.
void removeLeftBehind(const std::string& folder)
{
    DIR* const dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const time_t now = ::time(nullptr);
    for (int seen = 0; seen < kMaxEntriesLookedAt; ++seen) {
        const dirent* const entry = ::readdir(dir);
        if (entry == nullptr) {
            break;
        }
        if (!isTemporaryName(entry->d_name)) {
            continue;
        }
        const std::string path = joined(folder, entry->d_name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && info.st_mtime <= now - kLeftBehindSeconds) {
            static_cast<void>(::unlink(path.c_str()));
        }
    }
    ::closedir(dir);
}

} // namespace

bool followsLink(mode_t folderMode, uid_t folderOwner, uid_t linkOwner, uid_t follower) noexcept
{
    const bool shared = (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
    return !shared || linkOwner == follower || linkOwner == folderOwner;
}

WriteFailure writeFileWhole(const std::string& name, std::string_view bytes)
{
    if (name.find('\0') != std::string::npos) {
        return failure(Kind::Other, EINVAL);
    }
    Target target;
    if (const WriteFailure refused = resolve(name, target)) {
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
        return temporary.openError() == ENOENT ? failure(Kind::NoPermission, ENOENT)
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
