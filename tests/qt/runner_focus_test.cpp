// The runner's words for the keyboard focus: tab, backtab, focus, and the
// keys that give a character but are no letter.

#include "script/qt/qt_pictures.h"
#include "script/script_runner.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled::script {
namespace {

using Lines = std::vector<std::string>;

Lines logOf(const std::string& script, int* status = nullptr)
{
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(out, err, qtPictures());
    const int result = runner.run(in);
    if (status != nullptr) {
        *status = result;
    }
    Lines lines;
    std::istringstream log(out.str());
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

Lines after(const Lines& log, const std::string& echo)
{
    Lines lines;
    bool inside = false;
    for (const std::string& line : log) {
        if (line.rfind("> ", 0) == 0) {
            inside = line == echo;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(RunnerFocus, ASpaceLogsTheStepThenTheClickOfTheFocusedButton)
{
    const Lines log = logOf("click Button12\nclick Button6\nkey space\nfocus\n");
    const Lines space = after(log, "> key space");
    // The first pair over the opening picture, then the step toggle's caption.
    ASSERT_GE(space.size(), 2u);
    EXPECT_EQ(space.front(), "hide Button8");
    EXPECT_EQ(space.back(), "caption Button6 gosteje");
    EXPECT_EQ(after(log, "> focus"), (Lines{"focus Button6"}));
}

TEST(RunnerFocus, TabMovesTheFocusAndDrawsNothing)
{
    const Lines log = logOf("focus\ntab\nfocus\nbacktab 3\nfocus\nkey enter\nkey escape\n"
                            "key backspace\n");
    EXPECT_EQ(after(log, "> focus").front(), "focus none");
    EXPECT_TRUE(after(log, "> tab").empty());
    EXPECT_TRUE(after(log, "> backtab 3").empty());
    // On the title screen Konec and Začetek take turns, both ways.
    Lines focus;
    for (const std::string& line : log) {
        if (line.rfind("focus ", 0) == 0) {
            focus.push_back(line);
        }
    }
    EXPECT_EQ(focus, (Lines{"focus none", "focus Button3", "focus Button12"}));
    // Enter, Escape and Backspace give characters: each traces a pair.
    for (const char* key : {"> key enter", "> key escape", "> key backspace"}) {
        EXPECT_FALSE(after(log, key).empty()) << key;
    }
}

TEST(RunnerFocus, ScriptsWithoutTheNewWordsLogAsBefore)
{
    // A forced click on a visible button is an ordinary click: it takes the
    // focus as a click does, and logs nothing of it.
    const Lines log = logOf("click Button12\nforce click Button6\nfocus\n");
    EXPECT_EQ(after(log, "> force click Button6"), (Lines{"caption Button6 redkeje"}));
    EXPECT_EQ(after(log, "> focus"), (Lines{"focus Button6"}));
}

} // namespace
} // namespace vodogled::script
