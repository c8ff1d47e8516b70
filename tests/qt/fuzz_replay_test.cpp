// The randomised test prints a failing seed as a script for vodogled-script;
// here the runner replays seeds of both modes and must draw exactly what the
// test's own window drew.

#include "script/qt/qt_pictures.h"
#include "script/script_runner.h"
#include "support/fake_surface.h"
#include "support/fuzz_sequences.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled {
namespace {

using Lines = std::vector<std::string>;

/// The canvas operations and label paints of the runner's log: the lines
/// that the test's surface writes too.
Lines drawingOf(const std::string& log)
{
    static const char* const kOther[] = {"> ",    "show ",   "hide ",     "caption ",
                                         "left ", "height ", "! hidden ", "quit"};
    Lines lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        bool other = false;
        for (const char* prefix : kOther) {
            other = other || line.rfind(prefix, 0) == 0;
        }
        if (!other) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(FuzzReplay, TheRunnerDrawsWhatTheTestDrewForTheSameSeed)
{
    for (const test::Reach reach : {test::Reach::Visible, test::Reach::Every}) {
        for (const int width : {800, 1024, 1280}) {
            for (const uint32_t seed : {1u, 2u}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", screen " + std::to_string(width) +
                             (reach == test::Reach::Visible ? ", visible" : ", every"));
                test::FakeSurface surface;
                TForm1 form(surface, width);
                form.create();
                const std::vector<test::Action> actions =
                    test::runSequence(form, reach, width, seed);
                const Lines drawn = surface.take();

                std::istringstream script(test::replayScript(width, actions));
                std::ostringstream log;
                std::ostringstream errors;
                script::ScriptRunner runner(log, errors, script::qtPictures());
                ASSERT_EQ(runner.run(script), 0) << errors.str();
                const Lines replayed = drawingOf(log.str());

                ASSERT_FALSE(drawn.empty());
                size_t same = 0;
                while (same < drawn.size() && same < replayed.size() &&
                       drawn[same] == replayed[same]) {
                    ++same;
                }
                EXPECT_EQ(same, drawn.size())
                    << "first difference at line " << same << " of " << drawn.size() << ": \""
                    << (same < drawn.size() ? drawn[same] : "") << "\"";
                EXPECT_EQ(replayed.size(), drawn.size());
            }
        }
    }
}

} // namespace
} // namespace vodogled
