#include "script/qt/qt_pictures.h"
#include "script/script_runner.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled::script {
namespace {

struct ScriptRun {
    int status = 0;
    std::vector<std::string> log;
    std::string errors;
};

ScriptRun runScript(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(out, err, qtPictures());
    ScriptRun run;
    run.status = runner.run(in);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.log.push_back(line);
    }
    run.errors = err.str();
    return run;
}

std::vector<std::string> linesAfter(const ScriptRun& run, const std::string& echo)
{
    std::vector<std::string> lines;
    bool inside = false;
    for (const std::string& line : run.log) {
        if (line.rfind("> ", 0) == 0) {
            inside = line == echo;
            continue;
        }
        if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(Runner, StartsBeforeTheFirstActionAndEchoesEveryLine)
{
    const ScriptRun run = runScript("# a comment\n\n   \nscreen 800\nscreen 1280\ndump\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.log.empty());
    EXPECT_EQ(run.log.front(), "> start");
    const auto start = linesAfter(run, "> start");
    // The creation's own lines, then the title labels painted in order; a
    // screen that is not 1024 wide keeps the memos where they are.
    EXPECT_EQ(start.front(), "hide Button1");
    EXPECT_EQ(std::count_if(start.begin(), start.end(),
                            [](const std::string& l) { return l.rfind("left Memo", 0) == 0; }),
              0);
    EXPECT_EQ(start.back(), "paint Label24");
    const auto dump = linesAfter(run, "> dump");
    ASSERT_EQ(dump.size(), 35u);
    EXPECT_EQ(dump.front(), "StepIndex -1");
    EXPECT_EQ(dump[17], "MirrorBase 700");
    EXPECT_EQ(dump.back(), "StartAngleDeg 48.590000000000003");
}

TEST(Runner, AnEmptyInputStillStartsTheProgram)
{
    const ScriptRun run = runScript("screen 1024\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.log.empty());
    EXPECT_EQ(run.log.front(), "> start");
    EXPECT_EQ(run.log.back(), "paint Label24");
}

TEST(Runner, AHiddenControlsClickDoesNothingOncePerClick)
{
    const ScriptRun run = runScript("click Button1\nup UpDown1 2\nclick Button3\ndump\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(linesAfter(run, "> click Button1"), (std::vector<std::string>{"! hidden Button1"}));
    EXPECT_EQ(linesAfter(run, "> up UpDown1 2"),
              (std::vector<std::string>{"! hidden UpDown1", "! hidden UpDown1"}));
    // "Konec" ends the run: nothing after it is read.
    EXPECT_EQ(run.log.back(), "quit");
}

TEST(Runner, AForcedClickOnAHiddenButtonRunsItsHandler)
{
    // "Začetek" hides itself; forced, it runs again and draws the opening
    // picture a second time, its labels painted as after a real click.
    const ScriptRun run =
        runScript("click Button12\nclick Button12\nforce click Button12\nforce click Button3\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(linesAfter(run, "> click Button12").front(), "show Button1");
    const auto forced = linesAfter(run, "> force click Button12");
    ASSERT_FALSE(forced.empty());
    EXPECT_EQ(forced.front(), "show Button1");
    EXPECT_NE(std::find(forced.begin(), forced.end(), "rect 1 200 800 400"), forced.end());
    EXPECT_EQ(std::count(forced.begin(), forced.end(), "! hidden Button12"), 0);
    // Forcing a visible button is an ordinary click.
    EXPECT_EQ(linesAfter(run, "> force click Button3"), (std::vector<std::string>{"quit"}));
}

TEST(Runner, AForcedArrowOnAHiddenUpDownRunsItsHandlerAndMovesIt)
{
    // UpDown3 stays hidden in the point sketch; each forced arrow reads the
    // position from before it, as a real arrow does.
    const ScriptRun run = runScript("click Button12\nforce up UpDown3 3\nforce down UpDown3\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        linesAfter(run, "> force up UpDown3 3"),
        (std::vector<std::string>{"caption Label9 50", "caption Label9 51", "caption Label9 52"}));
    EXPECT_EQ(linesAfter(run, "> force down UpDown3"),
              (std::vector<std::string>{"caption Label9 53"}));
}

/// The lines of the log that echo an action, without their "> ", leaving out
/// the start.
std::vector<std::string> echoesOf(const ScriptRun& run)
{
    std::vector<std::string> echoes;
    for (const std::string& line : run.log) {
        if (line.rfind("> ", 0) == 0 && line != "> start") {
            echoes.push_back(line.substr(2));
        }
    }
    return echoes;
}

TEST(Runner, ALineItCannotReadStopsItWithStatusTwo)
{
    struct Case {
        const char* script;
        const char* error;
        std::vector<std::string> ranBefore; // the actions before the failing line
    };
    const Case cases[] = {
        {"dump\nfly Button1\ndump\n", "line 2: unknown action: fly\n", {"dump"}},
        {"dump\nscreen 800\n",
         "line 2: screen is allowed only before every other action\n",
         {"dump"}},
        {"click Button9\n", "line 1: no button named Button9\n", {}},
        {"up UpDown6\n", "line 1: no up-down named UpDown6\n", {}},
        {"key nn\n",
         "line 1: a key is one UTF-8 character, `space`, `enter`, `backspace` or `escape`: nn\n",
         {}},
        {"key n 0\n", "line 1: the count must be a whole number of at least 1: 0\n", {}},
        {"# one\n\nkey n -3\n", "line 3: the count must be a whole number of at least 1: -3\n", {}},
        {"dump extra\n", "line 1: dump: wrong number of arguments\n", {}},
        {"screen wide\n",
         "line 1: the screen width must be a whole number of at least 1: wide\n",
         {}},
        {"show glasses on\n", "line 1: nothing to show named glasses\n", {}},
        {"show caustic maybe\n", "line 1: show caustic: on or off, not maybe\n", {}},
        {"show caustic\n", "line 1: show: wrong number of arguments\n", {}},
        {"force key n\n", "line 1: force: only click, up and down can be forced\n", {}},
        {"force\n", "line 1: force: only click, up and down can be forced\n", {}},
        {"force click Button9\n", "line 1: no button named Button9\n", {}},
        {"force up UpDown1 0\n", "line 1: the count must be a whole number of at least 1: 0\n", {}},
        {"png a.png 2 3\n", "line 1: png: wrong number of arguments\n", {}},
        // A scale is a plain decimal from 0.25 to 4.
        {"png a.png 4.01\n", "line 1: the scale must be a decimal from 0.25 to 4: 4.01\n", {}},
        {"png a.png 0.2\n", "line 1: the scale must be a decimal from 0.25 to 4: 0.2\n", {}},
        {"png a.png 1,25\n", "line 1: the scale must be a decimal from 0.25 to 4: 1,25\n", {}},
        {"png a.png 1e0\n", "line 1: the scale must be a decimal from 0.25 to 4: 1e0\n", {}},
        {"png a.png nan\n", "line 1: the scale must be a decimal from 0.25 to 4: nan\n", {}},
        {"save\n", "line 1: save: wrong number of arguments\n", {}},
        {"save x.png 2 3\n", "line 1: save: wrong number of arguments\n", {}},
        {"save x.png 4.5\n", "line 1: the scale must be a decimal from 0.25 to 4: 4.5\n", {}},
        {"save x.png 0.2\n", "line 1: the scale must be a decimal from 0.25 to 4: 0.2\n", {}},
        {"save x.png 2e0\n", "line 1: the scale must be a decimal from 0.25 to 4: 2e0\n", {}},
        {"save x.png twice\n", "line 1: the scale must be a decimal from 0.25 to 4: twice\n", {}},
        // `cropped` comes last, once.
        {"png a.png cropped 2\n", "line 1: png: wrong number of arguments\n", {}},
        {"save x.png 2 cropped cropped\n", "line 1: save: wrong number of arguments\n", {}},
    };
    for (const Case& c : cases) {
        const ScriptRun run = runScript(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.errors, c.error) << c.script;
        // The failing line is line N of "line N: why"; it is never echoed, and
        // nothing after it runs.
        std::vector<std::string> script;
        std::istringstream in(c.script);
        for (std::string line; std::getline(in, line);) {
            script.push_back(line);
        }
        const std::size_t failing = std::stoul(std::string(c.error).substr(5)) - 1;
        ASSERT_LT(failing, script.size()) << c.script;
        EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "> " + script[failing]), 0)
            << c.script;
        EXPECT_EQ(echoesOf(run), c.ranBefore) << c.script;
    }
}

TEST(Runner, KeysTakeOneUtf8CharacterOrSpace)
{
    // Every character key traces a step, whatever the character: the same
    // drawing as the same number of presses of n.
    const ScriptRun run = runScript("key č\nkey space 2\nkey €\n");
    const ScriptRun ns = runScript("key n\nkey n 2\nkey n\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(echoesOf(run), (std::vector<std::string>{"key č", "key space 2", "key €"}));
    const auto drawing = [](const ScriptRun& r) {
        std::vector<std::string> lines;
        std::copy_if(r.log.begin(), r.log.end(), std::back_inserter(lines),
                     [](const std::string& line) { return line.rfind("> ", 0) != 0; });
        return lines;
    };
    const std::vector<std::string> traced = drawing(run);
    EXPECT_EQ(traced, drawing(ns));
    // Four presses from the defaults: pairs 0 to 3, each with its red dot, the
    // first on the surface.
    EXPECT_EQ(std::count(traced.begin(), traced.end(), "brush clRed"), 4);
    EXPECT_NE(std::find(traced.begin(), traced.end(), "ellipse 616 197 622 203"), traced.end());
}

} // namespace
} // namespace vodogled::script
