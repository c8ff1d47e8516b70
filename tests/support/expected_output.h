#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vodogled::test {

/// Compares lines, one operation each, with the expected-output file
/// NAME.txt of the unit tests' expected/ folder. On a mismatch it writes the
/// lines to NAME.actual beside the file's place in the build tree, and fails
/// with a unified diff from the expected lines to the actual ones. The
/// expected files are written by hand from what the drawing must be; a
/// mismatch is read, never copied over blindly.
::testing::AssertionResult matchesExpectedFile(const std::string& name,
                                               const std::vector<std::string>& actual);

} // namespace vodogled::test
