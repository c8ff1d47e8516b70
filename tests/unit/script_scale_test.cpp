// The runner's `png` scale is read and written the same on every processor:
// read as a plain decimal, correctly rounded, and written back as the
// shortest decimal that reads as the same double, whatever the C++ library.

#include "script/actions.h"

#include <gtest/gtest.h>
#include <string>

namespace vodogled {
namespace {

TEST(ScriptScale, PlainDecimalsAreReadExactly)
{
    const struct {
        const char* text;
        double value;
    } kCases[] = {{"0.25", 0.25}, {"4", 4.0},   {"1.25", 1.25},           {".5", 0.5},
                  {"2.", 2.0},    {"0.3", 0.3}, {"1.0000001", 1.0000001}, {"004.000", 4.0}};
    for (const auto& c : kCases) {
        EXPECT_EQ(script::parseScale(c.text), c.value) << c.text;
    }
}

TEST(ScriptScale, AnythingElseIsABadLine)
{
    for (const char* text : {"0.2499", "4.01", "-1", "+1", "1e0", "0x1", "nan", "inf", "1,25",
                             "1.2.5", ".", "", "1.5x"}) {
        EXPECT_THROW((void)script::parseScale(text), script::ScriptError) << text;
    }
}

TEST(ScriptScale, ALineWritesTheShortestDecimalThatReadsBack)
{
    for (const std::string line :
         {"png a.png", "png a.png 0.25", "png a.png 1.25", "png a.png 0.3", "png a.png 1.0000001",
          "png a.png 3.9999999999999996", "png a.png cropped", "png a.png 2 cropped",
          "save a.svg cropped", "save a.png 0.5 cropped"}) {
        EXPECT_EQ(script::actionLine(script::parseAction(script::splitWords(line))), line);
    }
    EXPECT_EQ(script::actionLine(script::parseAction(script::splitWords("png a.png 002.50"))),
              "png a.png 2.5");
}

} // namespace
} // namespace vodogled
