#include "support/unified_diff.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace vodogled::test {
namespace {

constexpr std::size_t kContext = 3;

struct Edit {
    char kind;          // ' ' kept, '-' only before, '+' only after
    std::size_t before; // index of the line in before (for ' ' and '-')
    std::size_t after;  // index of the line in after (for ' ' and '+')
};

// The edits of a longest common subsequence; drawings are at most a few
// hundred lines, so the quadratic table costs nothing.
std::vector<Edit> editsOf(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<std::size_t> common((n + 1) * (m + 1), 0);
    const auto at = [m, &common](std::size_t i, std::size_t j) -> std::size_t& {
        return common[i * (m + 1) + j];
    };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::vector<Edit> edits;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            edits.push_back({' ', i++, j++});
        } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
            edits.push_back({'-', i++, j});
        } else {
            edits.push_back({'+', i, j++});
        }
    }
    return edits;
}

// A range as a hunk header gives it: an empty range names the line before it.
std::string range(std::size_t first, std::size_t count)
{
    return std::to_string(count == 0 ? first : first + 1) + ',' + std::to_string(count);
}

} // namespace

std::string unifiedDiff(const std::vector<std::string>& before,
                        const std::vector<std::string>& after, const std::string& beforeName,
                        const std::string& afterName)
{
    const std::vector<Edit> edits = editsOf(before, after);
    std::ostringstream out;
    std::size_t k = 0;
    while (k < edits.size()) {
        if (edits[k].kind == ' ') {
            ++k;
            continue;
        }
        // A hunk runs from the context before this change to the context after
        // the last change; changes with at most twice the context between them
        // share a hunk, as in diff -u.
        const std::size_t first = k >= kContext ? k - kContext : 0;
        std::size_t last = k;
        for (std::size_t j = k; j < edits.size() && j <= last + 2 * kContext + 1; ++j) {
            if (edits[j].kind != ' ') {
                last = j;
            }
        }
        const std::size_t end = std::min(edits.size(), last + 1 + kContext);
        if (out.tellp() == 0) {
            out << "--- " << beforeName << "\n+++ " << afterName << '\n';
        }
        const std::size_t beforeCount = static_cast<std::size_t>(
            std::count_if(edits.begin() + static_cast<std::ptrdiff_t>(first),
                          edits.begin() + static_cast<std::ptrdiff_t>(end),
                          [](const Edit& e) { return e.kind != '+'; }));
        const std::size_t afterCount = static_cast<std::size_t>(
            std::count_if(edits.begin() + static_cast<std::ptrdiff_t>(first),
                          edits.begin() + static_cast<std::ptrdiff_t>(end),
                          [](const Edit& e) { return e.kind != '-'; }));
        out << "@@ -" << range(edits[first].before, beforeCount) << " +"
            << range(edits[first].after, afterCount) << " @@\n";
        for (std::size_t j = first; j < end; ++j) {
            const Edit& e = edits[j];
            out << e.kind << (e.kind == '+' ? after[e.after] : before[e.before]) << '\n';
        }
        k = end;
    }
    return out.str();
}

} // namespace vodogled::test
