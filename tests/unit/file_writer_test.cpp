// The writer's rules that no runner case shows: which links are followed,
// the permissions a written file gets, and a write over a name whose links
// lead on.
#include "support/temporary_folder.h"
#include "toolkit/file_writer.h"
#include "toolkit/write_target.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vodogled {
namespace {

TEST(FileWriter, FollowsALinkAsTheKernelsProtectedSymlinksRuleDoes)
{
    constexpr uid_t kUser = 1000;
    constexpr uid_t kOther = 1001;
    constexpr uid_t kRoot = 0;
    struct Case {
        mode_t folder;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        // Outside a shared folder every link is followed.
        {0755, kRoot, kOther, true},
        {0777, kRoot, kOther, true},
        {01755, kRoot, kOther, true},
        // In a sticky world-writable folder, such as /tmp, only the user's
        // own link or the folder owner's.
        {01777, kRoot, kOther, false},
        {01777, kRoot, kUser, true},
        {01777, kRoot, kRoot, true},
        {01777, kOther, kOther, true},
        {01775, kRoot, kOther, true},
        {01773, kRoot, kOther, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(followsLink(S_IFDIR | c.folder, c.folderOwner, c.linkOwner, kUser), c.followed)
            << std::oct << c.folder << std::dec << " owned by " << c.folderOwner << ", link of "
            << c.linkOwner;
    }
}

std::string contentsOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

mode_t modeOf(const std::string& file)
{
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

/// The process's umask for one test, and the one before it again after it.
struct Umask {
    explicit Umask(mode_t mask) : saved(::umask(mask)) {}
    ~Umask() { ::umask(saved); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
    mode_t saved;
};

/// The permissions open() gives a new file of everyone's read and write.
mode_t openedMode(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    EXPECT_GE(fd, 0) << file;
    ::close(fd);
    return modeOf(file);
}

TEST(FileWriter, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsPermissions)
{
    const test::TemporaryFolder folder;
    ASSERT_FALSE(folder.empty());
    const std::string f = folder.path().string();
    const Umask mask(027);
    // What open() gives: 0640, or what a default ACL of the folder gives.
    const mode_t opened = openedMode(f + "/opened");
    const std::string fresh = f + "/new.svg";
    EXPECT_FALSE(writeFileWhole(fresh, "<svg/>"));
    EXPECT_EQ(modeOf(fresh), opened);

    // Kept whole, what the umask would take away too.
    const std::string kept = f + "/kept.png";
    EXPECT_FALSE(writeFileWhole(kept, "old"));
    ASSERT_EQ(::chmod(kept.c_str(), 0646), 0);
    EXPECT_FALSE(writeFileWhole(kept, "new"));
    EXPECT_EQ(modeOf(kept), mode_t{0646});
    EXPECT_EQ(contentsOf(kept), "new");
}

/// The umask as the kernel tells it without its being set, or -1 where it
/// does not tell it.
int umaskShown(int status)
{
    char text[4096];
    const ssize_t n = ::pread(status, text, sizeof text - 1, 0);
    if (n <= 0) {
        return -1;
    }
    text[n] = '\0';
    const char* line = std::strstr(text, "\nUmask:");
    return line == nullptr ? -1 : static_cast<int>(std::strtol(line + 7, nullptr, 8));
}

// Setting the umask to read it would change it for every thread: a file
// that another thread made at that moment would get everyone's write.
TEST(FileWriter, WritingANewFileLeavesTheUmaskAsItIsForOtherThreads)
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    GTEST_SKIP() << "no threads in this build";
#endif
    const test::TemporaryFolder folder;
    ASSERT_FALSE(folder.empty());
    const std::string f = folder.path().string();
    const Umask mask(027);
    const int status = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (umaskShown(status) != 027) {
        ::close(status);
        GTEST_SKIP() << "the kernel does not tell the umask";
    }
    constexpr int kWrites = 600;
    std::atomic<bool> writing{true};
    int failures = 0;
    std::thread writer([&] {
        for (int i = 0; i < kWrites; ++i) {
            failures += writeFileWhole(f + "/new" + std::to_string(i) + ".svg", "x") ? 1 : 0;
        }
        writing = false;
    });
    int reads = 0;
    int changed = 0;
    while (writing) {
        changed += umaskShown(status) != 027 ? 1 : 0;
        ++reads;
    }
    writer.join();
    ::close(status);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(changed, 0) << "of " << reads << " reads beside " << kWrites << " writes";
}

TEST(FileWriter, AChainOfRelativeLinksIsFollowedToTheFileItNames)
{
    const test::TemporaryFolder folder;
    ASSERT_FALSE(folder.empty());
    const std::string f = folder.path().string();
    ASSERT_EQ(::mkdir((f + "/pictures").c_str(), 0700), 0);
    // first.png -> pictures/second.png -> ../real.png, each relative to
    // the folder of its link.
    ASSERT_EQ(::symlink("pictures/second.png", (f + "/first.png").c_str()), 0);
    ASSERT_EQ(::symlink("../real.png", (f + "/pictures/second.png").c_str()), 0);
    EXPECT_FALSE(writeFileWhole(f + "/first.png", "through two links"));
    EXPECT_EQ(contentsOf(f + "/real.png"), "through two links");
    struct stat info {};
    ASSERT_EQ(::lstat((f + "/first.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    // A folder's link on the way is followed too, and `..` after it goes up
    // from where it leads, as the kernel walks a name.
    ASSERT_EQ(::mkdir((f + "/pictures/deeper").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("pictures/deeper", (f + "/down").c_str()), 0);
    EXPECT_FALSE(writeFileWhole(f + "/down/../third.png", "past a folder's link"));
    EXPECT_EQ(contentsOf(f + "/pictures/third.png"), "past a folder's link");

    // A loop of links is the system's own reason, and writes nothing.
    ASSERT_EQ(::symlink("b.png", (f + "/a.png").c_str()), 0);
    ASSERT_EQ(::symlink("a.png", (f + "/b.png").c_str()), 0);
    const WriteFailure loop = writeFileWhole(f + "/a.png", "x");
    EXPECT_EQ(loop.kind, WriteFailure::Kind::Other);
    EXPECT_EQ(loop.error, ELOOP);
}

TEST(FileWriter, AWriteRemovesTheTemporaryFilesThatKillsLeftInItsFolder)
{
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "node's file system here gives back no time set by utimensat";
#endif
    const test::TemporaryFolder folder;
    ASSERT_FALSE(folder.empty());
    const std::string f = folder.path().string();
    const auto make = [&](const std::string& name, long ageSeconds) {
        const std::string path = f + "/" + name;
        std::ofstream(path) << "left";
        const timespec times[2] = {{::time(nullptr) - ageSeconds, 0},
                                   {::time(nullptr) - ageSeconds, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
        return path;
    };
    constexpr long kDay = 24 * 60 * 60;
    struct Case {
        std::string name;
        long age;
        bool removed;
    };
    std::vector<Case> cases = {
        // The writer's own, a day old or more: a kill left them.
        {".vodogled-skica-1.png.vodogled.Ab12Cd", kDay + 60, true},
        {".x.svg.vodogled.000000", 30 * kDay, true},
        // One being written now, by another run.
        {".vodogled-skica-1.png.vodogled.Zz99Yy", 60, false},
        // Another program's, or no temporary file at all.
        {".vodogled-skica-1.png.Ab12Cd", 30 * kDay, false},
        {".x.vodogled.Ab12C", 30 * kDay, false},
        {".x.vodogled.Ab12C!", 30 * kDay, false},
        {"x.vodogled.Ab12Cd", 30 * kDay, false},
    };
    for (const Case& c : cases) {
        make(c.name, c.age);
    }
    // A link of that name is no file of the writer's.
    ASSERT_EQ(::symlink("elsewhere", (f + "/.link.vodogled.Ab12Cd").c_str()), 0);
    cases.push_back({".link.vodogled.Ab12Cd", 0, false});
    // Nor is another user's (only root can give one away).
    const std::string others = make(".theirs.png.vodogled.Ab12Cd", 30 * kDay);
    const bool given = ::chown(others.c_str(), 65534, 65534) == 0;
    cases.push_back({".theirs.png.vodogled.Ab12Cd", 0, !given});

    EXPECT_FALSE(writeFileWhole(f + "/new.png", "new"));
    for (const Case& c : cases) {
        struct stat info {};
        EXPECT_EQ(::lstat((f + "/" + c.name).c_str(), &info) != 0, c.removed) << c.name;
    }
}

} // namespace
} // namespace vodogled
