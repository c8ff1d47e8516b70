// The runner's `spoken`: what the actions since the last one had a screen
// reader speak, beside the log, which it leaves as it was.

#include "script/qt/qt_pictures.h"
#include "script/script_runner.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled::script {
namespace {

// Runs the script in this process and returns the log lines that begin with "spoken"; the echo ">
// spoken" begins with "> " and so is left out. A non-null `log` gets the whole log, echoes
// included.
std::vector<std::string> spokenLines(const std::string& script, std::string* log = nullptr)
{
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(out, err, qtPictures());
    // A failed run is reported with its error text, yet the lines logged until then are still
    // returned.
    EXPECT_EQ(runner.run(in), 0) << err.str();
    if (log != nullptr) {
        *log = out.str();
    }
    std::vector<std::string> lines;
    std::istringstream all(out.str());
    for (std::string line; std::getline(all, line);) {
        if (line.rfind("spoken", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(RunnerSpoken, TellsTheLastWordsSpokenSinceItWasLastAsked)
{
    // Two arrows before the first `spoken` give one answer, the later words; the tab adds none, so
    // the second answer is bare.
    const std::vector<std::string> spoken =
        spokenLines("click Button12\nup UpDown1\nup UpDown1\nspoken\ntab\nspoken\nkey n\nspoken\n");
    EXPECT_EQ(spoken,
              (std::vector<std::string>{"spoken kot med žarkoma 2°", "spoken",
                                        "spoken Par 1: slika 0 pod gladino, 211 desno od P."}));
}

TEST(RunnerSpoken, AddsOnlyItsOwnLinesToTheLog)
{
    const std::string script = "click Button12\nclick Button1\nkey n 3\n";
    std::string plain;
    std::string asked;
    spokenLines(script, &plain);
    spokenLines("spoken\nclick Button12\nspoken\nclick Button1\nkey n 3\nspoken\n", &asked);
    std::string without;
    std::istringstream lines(asked);
    // Answers and their echoes are both dropped; getline strips each newline, so it is put back to
    // match the plain log.
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("spoken", 0) != 0 && line != "> spoken") {
            without += line + '\n';
        }
    }
    EXPECT_EQ(without, plain);
}

} // namespace
} // namespace vodogled::script
