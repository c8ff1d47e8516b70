#pragma once

#include <string>
#include <vector>

namespace vodogled::test {

/// A unified diff of two lists of lines, with three lines of context, as
/// `diff -u` writes it under its two file headers; empty when they are equal.
std::string unifiedDiff(const std::vector<std::string>& before,
                        const std::vector<std::string>& after, const std::string& beforeName,
                        const std::string& afterName);

} // namespace vodogled::test
