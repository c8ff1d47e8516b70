// The keyboard alone reaches everything: a lesson by Tab and the arrow keys
// draws and sets what the same lesson clicked does, line for line.

#include "script/null_picture.h"
#include "script/script_runner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled::script {
namespace {

using Lines = std::vector<std::string>;

/// The log of a lesson script, without what only the keyboard writes: the
/// echoed actions, the focus and a panel's scrolling.
Lines effectsOf(const std::string& file)
{
    std::ifstream script(std::filesystem::path(VODOGLED_SCRIPTS_DIR) / file);
    EXPECT_TRUE(script) << file;
    std::ostringstream log;
    std::ostringstream errors;
    ScriptRunner runner(log, errors, nullPictures());
    EXPECT_EQ(runner.run(script), 0) << errors.str();
    Lines lines;
    std::istringstream in(log.str());
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("> ", 0) != 0 && line.rfind("focus ", 0) != 0 &&
            line.rfind("scroll ", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(KeyboardLesson, EndsWithTheLogOfTheSameLessonClicked)
{
    const Lines keyboard = effectsOf("keyboard_lesson.txt");
    const Lines clicked = effectsOf("keyboard_lesson_clicked.txt");
    // A sweep and the panels: far more than the start.
    ASSERT_GT(clicked.size(), 1000u);
    EXPECT_EQ(keyboard, clicked);
}

TEST(KeyboardLesson, ArrowKeysOnAFocusedUpDownClickItsArrowsAndPagesNothing)
{
    std::istringstream script("click Button12\ntab 8\nfocus\nkey up 2\nkey right\nkey down\n"
                              "key left\nkey pageup\nkey pagedown\ndump\n");
    std::ostringstream log;
    std::ostringstream errors;
    ScriptRunner runner(log, errors, nullPictures());
    ASSERT_EQ(runner.run(script), 0) << errors.str();
    const std::string text = log.str();
    EXPECT_NE(text.find("focus UpDown2\n"), std::string::npos);
    // The value trails the arrows by one click, as with the mouse: up, up,
    // up gives 150, 151, 152; then down gives 153 and down again 152.
    EXPECT_NE(text.find("> key up 2\ncaption Label8 150\ncaption Label8 151\npaint Label8\n"
                        "> key right\ncaption Label8 152\n"),
              std::string::npos);
    EXPECT_NE(text.find("> key down\ncaption Label8 153\n"), std::string::npos);
    EXPECT_NE(text.find("> key left\ncaption Label8 152\n"), std::string::npos);
    EXPECT_NE(text.find("> key pageup\n> key pagedown\n"), std::string::npos);
    EXPECT_NE(text.find("VertShift 152\n"), std::string::npos);
}

} // namespace
} // namespace vodogled::script
