#include "toolkit/write_target.h"

#include "toolkit/path_names.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vodogled {

bool followsLink(mode_t folderMode, uid_t folderOwner, uid_t linkOwner, uid_t follower) noexcept
{
    const bool shared = (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
    return !shared || linkOwner == follower || linkOwner == folderOwner;
}

namespace file_writing {

namespace {

using Kind = WriteFailure::Kind;

// As many links as the kernel follows in one name.
constexpr int kMaxLinks = 40;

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

/// Whether the link in the folder may be followed by the protected-symlinks
/// rule; a failure where it may not, or where the folder cannot be read.
WriteFailure mayFollow(const std::string& folder, uid_t linkOwner)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return systemFailure(errno);
    }
    if (!followsLink(info.st_mode, info.st_uid, linkOwner, ::geteuid())) {
        return {Kind::SharedLink, EACCES};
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
                return {Kind::Other, ELOOP};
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
            return {Kind::MissingFolder, ENOTDIR};
        }
        walked = next;
    }
    folder = std::move(walked);
    return {};
}

} // namespace

WriteFailure resolveTarget(const std::string& name, WriteTarget& target)
{
    std::string path = name;
    for (int links = 0;;) {
        const std::string base = baseOf(path);
        if (base.empty()) {
            return {Kind::NotAFile, EISDIR};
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
                return {Kind::Other, ELOOP};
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
            return {Kind::NotAFile, EISDIR};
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

} // namespace file_writing

} // namespace vodogled
