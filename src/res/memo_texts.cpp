#include "res/memo_texts.h"

#include "res/embedded_texts.h"
#include "res/language.h"

#include <cctype>

namespace vodogled::res {

namespace {

/// "Memo2" → "memo2", the name of its text file.
std::string fileNameOf(std::string_view memoName)
{
    std::string name(memoName);
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

/// Every line of the file ends with a line feed; the file's last line feed
/// ends the last line and does not begin another, so an empty last line is
/// written as an empty line before it. A last line without a line feed
/// still counts. A carriage return before a line feed belongs to the line
/// break, so a file checked out with Windows line ends reads the same.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

std::vector<std::string> memoLines(std::string_view memoName)
{
    return splitLines(trIn(memoName, embeddedText(fileNameOf(memoName))));
}

} // namespace vodogled::res
