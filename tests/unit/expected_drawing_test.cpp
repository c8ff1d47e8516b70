// The check of drawings against expected drawings must fail where they
// differ and show how: a check that passed everything would hide every fault.
#include "support/case_name.h"
#include "support/expected_drawing.h"
#include "support/temporary_folder.h"
#include "support/unified_diff.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vodogled::test {
namespace {

using Lines = std::vector<std::string>;

// The stream's state is not checked, so a file that cannot be opened gives an empty list, just as
// an empty file does.
std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    Lines lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Every line gets a newline, the last one too. The stream closes when the function returns, so the
// file is complete for a check that follows.
void writeLines(const std::filesystem::path& path, const Lines& lines)
{
    std::ofstream out(path);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
}

// In a folder of its own: the expected drawings of the other tests, and the
// .actual files their checks write, are theirs alone.
TEST(ExpectedOutput, AMismatchWritesTheActualLinesAndShowsTheDiffAMatchRemovesThem)
{
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.empty());
    // Only the expected folder is created below; the test relies on the check to make the actual
    // one when it writes a mismatch.
    const ExpectedFolders folders{folder.path() / "expected", folder.path() / "actual"};
    std::filesystem::create_directory(folders.expected);
    const Lines expected{"brush clAqua", "rect 1 200 800 400", "brush clWhite", "pen clBlack",
                         "line 0 0 1 1", "line 1 1 2 2",       "line 2 2 3 3"};
    writeLines(folders.expected / "picture.txt", expected);
    const std::filesystem::path actual = folders.actual / "picture.actual";

    EXPECT_TRUE(matchesExpectedFile(folders, "picture", expected));
    EXPECT_FALSE(std::filesystem::exists(actual));

    Lines drawn = expected;
    drawn[1] = "rect 1 200 800 401";
    const ::testing::AssertionResult result = matchesExpectedFile(folders, "picture", drawn);
    EXPECT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("@@ -1,5 +1,5 @@\n brush clAqua\n-rect 1 200 800 400\n"
                           "+rect 1 200 800 401\n brush clWhite\n"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(actual.string()), std::string::npos) << message;
    EXPECT_EQ(readLines(actual), drawn);

    // Mended: the stale mismatch goes.
    EXPECT_TRUE(matchesExpectedFile(folders, "picture", expected));
    EXPECT_FALSE(std::filesystem::exists(actual));
}

TEST(ExpectedOutput, AMissingFileFails)
{
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.empty());
    // No lines are drawn, which would match an empty file, so the failure has to come from the
    // file's absence and not from a difference in lines.
    const ::testing::AssertionResult result =
        matchesExpectedFile({folder.path(), folder.path()}, "no_such_drawing", {});
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("no_such_drawing.txt"), std::string::npos);
}

struct DiffCase {
    const char* name;
    Lines before;
    Lines after;
    const char* hunks; // the diff below its two file headers
};

class UnifiedDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(UnifiedDiff, WritesTheHunksDiffWrites)
{
    const DiffCase& c = GetParam();
    const std::string diff = unifiedDiff(c.before, c.after, "a", "b");
    // unifiedDiff writes the file headers only with its first hunk, so a case without hunks
    // expects no headers either.
    if (c.hunks[0] == '\0') {
        EXPECT_EQ(diff, "");
    } else {
        EXPECT_EQ(diff, std::string("--- a\n+++ b\n") + c.hunks);
    }
}

// No line repeats, so each has one possible partner and the expected hunks do not depend on how
// ties are broken among equal lines.
const Lines kTen{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

INSTANTIATE_TEST_SUITE_P(
    Cases, UnifiedDiff,
    ::testing::Values(
        DiffCase{"Equal", kTen, kTen, ""},
        DiffCase{"LineAddedAtTheEnd", {"1", "2"}, {"1", "2", "3"}, "@@ -1,2 +1,3 @@\n 1\n 2\n+3\n"},
        DiffCase{"AllRemoved", {"1", "2"}, {}, "@@ -1,2 +0,0 @@\n-1\n-2\n"},
        DiffCase{"IntoEmpty", {}, {"1"}, "@@ -0,0 +1,1 @@\n+1\n"},
        // Six unchanged lines between two changes: one hunk.
        DiffCase{"CloseChangesShareAHunk",
                 kTen,
                 {"x", "2", "3", "4", "5", "6", "7", "y", "9", "10"},
                 "@@ -1,10 +1,10 @@\n-1\n+x\n 2\n 3\n 4\n 5\n 6\n 7\n-8\n+y\n 9\n 10\n"},
        // Seven: two hunks.
        DiffCase{"FarChangesGetTwoHunks",
                 kTen,
                 {"x", "2", "3", "4", "5", "6", "7", "8", "y", "10"},
                 "@@ -1,4 +1,4 @@\n-1\n+x\n 2\n 3\n 4\n"
                 "@@ -6,5 +6,5 @@\n 6\n 7\n 8\n-9\n+y\n 10\n"}),
    test::ByName{});

} // namespace
} // namespace vodogled::test
