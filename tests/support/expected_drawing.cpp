/*
 * Compares drawn lines with a text file, exactly and in order, and turns the outcome into a
 * GoogleTest result. The short overload derives its folders from the running test and passes them
 * to the full one, whose only lasting effect is the .actual file it removes or writes.
 */
#include "support/expected_drawing.h"

#include "support/unified_diff.h"

#include <fstream>

namespace vodogled::test {

ExpectedFolders unitTestFolders()
{
    std::string test = "outside-a-test";
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        // Parameterised tests name their instance and parameter with '/'.
        test = std::string(info->test_suite_name()) + '.' + info->name();
        // A slash left in would split the name into nested folders: Sizes/Draw.Fits/0 becomes
        // Sizes.Draw.Fits.0, one folder.
        for (char& c : test) {
            if (c == '/') {
                c = '.';
            }
        }
    }
    return {VODOGLED_EXPECTED_DIR, std::filesystem::path(VODOGLED_ACTUAL_DIR) / test};
}

::testing::AssertionResult matchesExpectedFile(const ExpectedFolders& folders,
                                               const std::string& name,
                                               const std::vector<std::string>& actual)
{
    const std::filesystem::path expectedPath = folders.expected / (name + ".txt");
    const std::filesystem::path actualPath = folders.actual / (name + ".actual");
    std::ifstream in(expectedPath, std::ios::binary);
    // Returns before anything is written, so a missing expected file leaves no .actual to start
    // from.
    if (!in) {
        return ::testing::AssertionFailure() << "cannot read " << expectedPath.string();
    }
    std::vector<std::string> expected;
    // getline strips the newline, so a last line with or without one compares equal, and an empty
    // file gives no lines.
    for (std::string line; std::getline(in, line);) {
        expected.push_back(line);
    }
    // A stale .actual would suggest a mismatch that is no longer there.
    std::error_code ignored;
    if (expected == actual) {
        std::filesystem::remove(actualPath, ignored);
        return ::testing::AssertionSuccess();
    }
    std::filesystem::create_directories(actualPath.parent_path(), ignored);
    std::ofstream out(actualPath, std::ios::binary | std::ios::trunc);
    for (const std::string& line : actual) {
        out << line << '\n';
    }
    // Closing flushes the lines, so a late write error, or a folder that could not be created,
    // shows in the stream state tested below.
    out.close();
    return ::testing::AssertionFailure()
           << "the drawing differs from " << expectedPath.string() << " (" << expected.size()
           << " lines expected, " << actual.size() << " drawn); written to " << actualPath.string()
           << (out ? "" : " (failed)") << ":\n"
           << unifiedDiff(expected, actual, expectedPath.string(), actualPath.string());
}

::testing::AssertionResult matchesExpectedFile(const std::string& name,
                                               const std::vector<std::string>& actual)
{
    return matchesExpectedFile(unitTestFolders(), name, actual);
}

} // namespace vodogled::test
