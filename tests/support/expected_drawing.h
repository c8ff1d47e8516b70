#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vodogled::test {

/// Where a check reads its expected drawings and writes a mismatch.
struct ExpectedFolders {
    std::filesystem::path expected; // NAME.txt, one operation a line
    std::filesystem::path actual;   // NAME.actual, written on a mismatch only
};

/// The unit tests' folders: expected/ in the sources, and a folder of the
/// running test's own in the build tree, so that no two tests (each its own
/// process under ctest -j) write or remove the same file.
ExpectedFolders unitTestFolders();

/// Compares a drawing's lines, one operation each, with the expected
/// drawing NAME.txt of folders.expected. On a mismatch it writes the lines
/// to NAME.actual in folders.actual, and fails with a unified diff from the
/// expected lines to the actual ones; on a match it removes a stale
/// NAME.actual there. The expected drawings were recorded from the program
/// and their numbers checked against the model (tests/unit/expected/README.md);
/// a mismatch is read, never copied over blindly.
::testing::AssertionResult matchesExpectedFile(const ExpectedFolders& folders,
                                               const std::string& name,
                                               const std::vector<std::string>& actual);

/// The same in the unit tests' folders.
::testing::AssertionResult matchesExpectedFile(const std::string& name,
                                               const std::vector<std::string>& actual);

} // namespace vodogled::test
