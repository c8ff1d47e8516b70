// The writer's rules that no runner case shows: which links are followed,
// the permissions a written file gets, and a write over a name whose links
// lead on.
#include "support/temporary_folder.h"
#include "toolkit/file_writer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(FileWriter, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsPermissions)
{
    const test::TemporaryFolder folder;
    ASSERT_FALSE(folder.empty());
    const std::string f = folder.path().string();
    const mode_t mask = ::umask(027);
    const std::string fresh = f + "/new.svg";
    EXPECT_FALSE(writeFileWhole(fresh, "<svg/>"));
    ::umask(mask);
    EXPECT_EQ(modeOf(fresh), mode_t{0640});

    const std::string kept = f + "/kept.png";
    EXPECT_FALSE(writeFileWhole(kept, "old"));
    ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
    EXPECT_FALSE(writeFileWhole(kept, "new"));
    EXPECT_EQ(modeOf(kept), mode_t{0604});
    EXPECT_EQ(contentsOf(kept), "new");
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

    // A loop of links is the system's own reason, and writes nothing.
    ASSERT_EQ(::symlink("b.png", (f + "/a.png").c_str()), 0);
    ASSERT_EQ(::symlink("a.png", (f + "/b.png").c_str()), 0);
    const WriteFailure loop = writeFileWhole(f + "/a.png", "x");
    EXPECT_EQ(loop.kind, WriteFailure::Kind::Other);
    EXPECT_EQ(loop.error, ELOOP);
}

} // namespace
} // namespace vodogled
