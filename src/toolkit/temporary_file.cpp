/*
 * Makes a new file under a hidden, random name beside its target and clears it away if it is not
 * kept. A caller checks openError(), writes through fd(), calls close(), renames path() over the
 * target and then calls renamed(); without that last call the destructor unlinks the path.
 * isTemporaryName recognises the same name shape.
 */
#include "toolkit/temporary_file.h"

#include "toolkit/path_names.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace vodogled::file_writing {

namespace {

// Room in a folder entry's 255 bytes for the temporary name's own ".….vodogled.XXXXXX".
constexpr size_t kMaxStemInTemporaryName = 200;
// Names tried for the temporary file before its folder counts as full.
constexpr int kMaxTemporaryNames = 100;
constexpr std::string_view kTemporaryMark = ".vodogled.";
constexpr size_t kRandomLetters = 6;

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
    // The count moves the bits on at each call, even where the clock reads the same twice; it is
    // atomic, so threads can share it.
    bits += ++count * 0x9e3779b97f4a7c15U;
    std::string letters(kRandomLetters, ' ');
    for (char& letter : letters) {
        // The letters are base 62 digits, lowest first: 63 gives "bbaaaa".
        letter = kLetters[bits % kLetters.size()];
        bits /= kLetters.size();
    }
    return letters;
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& target, mode_t mode)
{
    const std::string stem = folderOf(target) + "/." +
                             baseOf(target).substr(0, kMaxStemInTemporaryName) +
                             std::string(kTemporaryMark);
    for (int attempt = 0; attempt < kMaxTemporaryNames; ++attempt) {
        path_ = stem + randomLetters();
        // O_EXCL makes the open fail on a name that exists, so another file is never opened or cut
        // short.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        error_ = fd_ >= 0 ? 0 : errno;
        // Only a taken name or an interrupted open is tried again, with new letters. When the
        // tries run out, the last error stays in error_.
        if (error_ != EEXIST && error_ != EINTR) {
            return;
        }
    }
}

TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
    // After a failed open the path may name someone else's file, so it is left alone.
    if (!renamed_ && error_ == 0) {
        ::unlink(path_.c_str());
    }
}

int TemporaryFile::close()
{
    const int result = ::close(fd_);
    // Cleared even when the close fails, so that the destructor does not close a number that may
    // by then belong to another file.
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

bool isTemporaryName(std::string_view name)
{
    // The shortest name has 18 bytes: the dot, one byte of the target's name, the mark's ten and
    // six letters.
    if (name.size() < 2 + kTemporaryMark.size() + kRandomLetters || name[0] != '.') {
        return false;
    }
    const std::string_view letters = name.substr(name.size() - kRandomLetters);
    // Matched from the end, since the target's own name may contain the mark.
    return name.substr(name.size() - kRandomLetters - kTemporaryMark.size(),
                       kTemporaryMark.size()) == kTemporaryMark &&
           std::all_of(letters.begin(), letters.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

} // namespace vodogled::file_writing
