#include "toolkit/left_behind_files.h"

#include "toolkit/path_names.h"
#include "toolkit/temporary_file.h"

#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vodogled::file_writing {

namespace {

// No write takes a day: a temporary file this old was left by a kill.
constexpr time_t kLeftBehindSeconds = time_t{24} * 60 * 60;
// The entries of a folder looked at for them, at most, on each write.
constexpr int kMaxEntriesLookedAt = 100000;

} // namespace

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

} // namespace vodogled::file_writing
