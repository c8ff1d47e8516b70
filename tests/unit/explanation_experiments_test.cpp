// The explanations' experiments done as their texts say: the runner plays
// their lessons (data/lessons/memoN-K.vodogled, whose expect lines hold the
// words the picture's description must have), and here what each step
// draws is read off its log, in picture pixels, where the text promises
// more than words can check: at the step the text names, the picture shows
// what the text says the pupil will see.

#include "res/form_design.h"
#include "script/null_picture.h"
#include "script/script_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled {
namespace {

// The distances the scripts leave as they are in sketch 1: the surface at
// y = 200, P 200 below it at x = 400.
constexpr int kSurfaceY = 200;
constexpr int kPX = 400;

struct Dot {
    int x = 0;
    int y = 0;
};

double distance(Dot a, Dot b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// A canvas operation of the log, with the pen and brush it is drawn in.
struct Op {
    std::string kind;
    std::string pen;
    std::string brush;
    std::vector<int> numbers;
};

/// One action of a script: its echo, the captions in force after it, and
/// what it drew.
struct Step {
    std::string echo;
    std::map<std::string, std::string> captions;
    std::vector<Op> ops;
};

/// The lesson's actions as the runner plays them, with what each drew.
std::vector<Step> stepsOf(const char* lesson)
{
    std::ifstream file(std::filesystem::path(VODOGLED_LESSONS_DIR) / lesson);
    EXPECT_TRUE(file) << lesson;
    std::ostringstream out, errors;
    script::ScriptRunner runner(out, errors, script::nullPictures());
    EXPECT_EQ(runner.runLesson(file), 0) << errors.str();

    std::vector<Step> steps;
    // The captions as the design has them, until the log says otherwise.
    std::map<std::string, std::string> captions;
    for (int n = 1; n <= 24; ++n) {
        const std::string label = "Label" + std::to_string(n);
        captions[label] = res::labelDesign(label).design.caption;
    }
    for (const char* button : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6",
                               "Button7", "Button8", "Button10", "Button11", "Button12"}) {
        captions[button] = res::buttonDesign(button).design.caption;
    }
    std::string pen, brush;
    std::istringstream log(out.str());
    for (std::string line; std::getline(log, line);) {
        if (line.starts_with("> ")) {
            steps.push_back({line.substr(2), captions, {}});
            continue;
        }
        if (steps.empty()) {
            continue;
        }
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "caption") {
            std::string control;
            words >> control;
            captions[control] = line.substr(kind.size() + control.size() + 2);
            steps.back().captions = captions;
        } else if (kind == "pen") {
            words >> pen;
        } else if (kind == "brush") {
            words >> brush;
        } else if (kind == "ellipse" || kind == "line" || kind == "move" || kind == "rect") {
            Op op{kind, pen, brush, {}};
            for (int n = 0; words >> n;) {
                op.numbers.push_back(n);
            }
            steps.back().ops.push_back(op);
        }
    }
    return steps;
}

/// The `nth` step (from 1) whose action is `echo`.
const Step& nthStep(const std::vector<Step>& steps, const std::string& echo, int nth)
{
    for (const Step& s : steps) {
        if (s.echo == echo && --nth == 0) {
            return s;
        }
    }
    ADD_FAILURE() << "no such step: " << echo;
    static const Step none;
    return none;
}
// A step of a temporary list would be gone before it is read.
const Step& nthStep(std::vector<Step>&& steps, const std::string& echo, int nth) = delete;

/// The red dots a step draws, by their centres, in order.
std::vector<Dot> redDots(const Step& s)
{
    std::vector<Dot> dots;
    for (const Op& op : s.ops) {
        if (op.kind == "ellipse" && op.brush == "clRed" && op.numbers.size() == 4) {
            dots.push_back(
                {(op.numbers[0] + op.numbers[2]) / 2, (op.numbers[1] + op.numbers[3]) / 2});
        }
    }
    return dots;
}

/// Where the step's black lines end at the height `y`.
std::vector<int> blackLineEndsAt(const Step& s, int y)
{
    std::vector<int> xs;
    for (const Op& op : s.ops) {
        if (op.kind == "line" && op.pen == "clBlack" && op.numbers.size() == 2 &&
            op.numbers[1] == y) {
            xs.push_back(op.numbers[0]);
        }
    }
    return xs;
}

int blackLines(const Step& s)
{
    return static_cast<int>(std::count_if(s.ops.begin(), s.ops.end(), [](const Op& op) {
        return op.kind == "line" && op.pen == "clBlack";
    }));
}

/// Whether the step starts a new picture: a rectangle over the whole area.
bool clears(const Step& s)
{
    return std::any_of(s.ops.begin(), s.ops.end(), [](const Op& op) {
        return op.kind == "rect" && op.numbers == std::vector<int>{1, 95, 1024, 800};
    });
}

/// The curve's deepest dot below the surface.
int tipDepth(const std::vector<Dot>& curve)
{
    int deepest = 0;
    for (const Dot& d : curve) {
        deepest = std::max(deepest, d.y - kSurfaceY);
    }
    return deepest;
}

/// How far the curve reaches to either side of the vertical through P.
int halfWidth(const std::vector<Dot>& curve)
{
    int widest = 0;
    for (const Dot& d : curve) {
        widest = std::max(widest, std::abs(d.x - kPX));
    }
    return widest;
}

/// Whether the curve crosses the vertical through P (or lies on it) at a
/// depth at least 30 above its tip: a curve without a loop meets the
/// vertical only at its tip.
bool crossesTheVerticalAboveItsTip(const std::vector<Dot>& curve)
{
    const int tip = tipDepth(curve);
    for (std::size_t n = 0; n < curve.size(); ++n) {
        const int side = curve[n].x - kPX;
        const bool crossing =
            side == 0 || (n + 1 < curve.size() && side * (curve[n + 1].x - kPX) < 0);
        if (crossing && curve[n].y - kSurfaceY <= tip - 30) {
            return true;
        }
    }
    return false;
}

TEST(ExplanationExperiments, Sketch1sThirdAndFourthDrawThePairsTheirTextsWorkOut)
{
    // 3: rays, pairs 5° apart, 5° between the rays, from 45°.
    const std::vector<Step> steps = stepsOf("memo2-3.vodogled");
    const Step& third = nthStep(steps, "key n 3", 1);
    EXPECT_EQ(third.captions.at("Button2"), "z žarki");
    EXPECT_EQ(third.captions.at("Button6"), "redkeje");
    EXPECT_EQ(third.captions.at("Label2"), "5°");
    EXPECT_EQ(third.captions.at("Button7"), "zač.kot=45°");
    EXPECT_EQ(redDots(third).size(), 3U);
    EXPECT_GT(blackLines(third), 0) << "the rays are drawn";

    // 4: the last pair's image about 84 below the surface and 40 right of
    // the vertical (its words the lesson's).
    const std::vector<Step> fourthSteps = stepsOf("memo2-4.vodogled");
    const std::vector<Dot> fourth = redDots(nthStep(fourthSteps, "key n 3", 1));
    ASSERT_EQ(fourth.size(), 3U);
    EXPECT_LE(distance(fourth.back(), {kPX + 40, kSurfaceY + 84}), 1.0);
}

TEST(ExplanationExperiments, Sketch1sFifthAndSixthDrawTheCurvesTheirTextsDescribe)
{
    // 5, after the settings of 3 and 4: the curves for 1°, 2° and 3°,
    // without rays and at the step of 1°, one over the other: each drawn
    // whole and none covered by rays or cleared, apart at their ends and at
    // one depth at their tips, h · 3/4 below the surface.
    const std::vector<Step> fifth = stepsOf("memo2-5.vodogled");
    std::vector<std::vector<Dot>> curves;
    bool cleared = false;
    for (const Step& s : fifth) {
        if (s.echo == "key n 150") {
            const std::string angle = std::to_string(curves.size() + 1) + "°";
            EXPECT_EQ(s.captions.at("Label2"), angle);
            EXPECT_EQ(s.captions.at("Button2"), "brez žarkov") << angle;
            EXPECT_EQ(s.captions.at("Button6"), "gosteje") << angle;
            EXPECT_EQ(blackLines(s), 0) << angle << ": no rays over the curves";
            curves.push_back(redDots(s));
            EXPECT_GT(curves.back().size(), 50U) << angle;
        } else if (!curves.empty()) {
            cleared = cleared || clears(s);
        }
    }
    ASSERT_EQ(curves.size(), 3U);
    EXPECT_FALSE(cleared) << "the curve before stays";
    for (std::size_t a = 0; a < 3; ++a) {
        EXPECT_EQ(tipDepth(curves[a]), 150) << a + 1 << "°";
        for (std::size_t b = a + 1; b < 3; ++b) {
            EXPECT_GE(distance(curves[a].front(), curves[b].front()), 5.0)
                << a + 1 << "° and " << b + 1 << "° start apart";
        }
    }

    // 6 and the text before it: at 45° between the rays the curve narrows
    // and shortens, its tip rises only a little, and it has a loop near
    // the tip, which the curve at 1° has not.
    const std::vector<Step> sixth = stepsOf("memo2-6.vodogled");
    const std::vector<Dot> narrow = redDots(nthStep(sixth, "key n 150", 1));
    const std::vector<Dot> wide = redDots(nthStep(sixth, "key n 150", 2));
    ASSERT_FALSE(narrow.empty());
    ASSERT_FALSE(wide.empty());
    const int rise = tipDepth(narrow) - tipDepth(wide);
    EXPECT_GE(rise, 5);
    EXPECT_LE(rise, 20);
    EXPECT_LE(10 * halfWidth(wide), halfWidth(narrow));
    EXPECT_LT(wide.size(), narrow.size());
    EXPECT_TRUE(crossesTheVerticalAboveItsTip(wide));
    EXPECT_FALSE(crossesTheVerticalAboveItsTip(narrow));
}

TEST(ExplanationExperiments, Sketch2sFirstReachesTheEyeBesideTAtTheThirdPair)
{
    const std::vector<Step> steps = stepsOf("memo4-1.vodogled");
    const Step& sweep = nthStep(steps, "click Button4", 1);
    // The eye T: the white dot the sweep draws.
    Dot eye;
    for (const Op& op : sweep.ops) {
        if (op.kind == "ellipse" && op.brush == "clWhite" && op.numbers.size() == 4) {
            eye = {(op.numbers[0] + op.numbers[2]) / 2, (op.numbers[1] + op.numbers[3]) / 2};
        }
    }
    ASSERT_EQ(eye.x, 600) << "T at the horizontal shift 600";
    const std::vector<Dot> bottom = redDots(sweep);
    ASSERT_FALSE(bottom.empty());

    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        const Step& s = nthStep(steps, "key n", press);
        EXPECT_EQ(s.captions.at("Label11"), "400");
        EXPECT_EQ(s.captions.at("Button7"), "zač.kot=45°");
        EXPECT_EQ(s.captions.at("Button6"), "redkeje");
        EXPECT_FALSE(clears(s)) << "the image of the bottom stays";
        const std::vector<int> ends = blackLineEndsAt(s, eye.y);
        ASSERT_EQ(ends.size(), 2U) << "the pair's two rays reach eye level";
        for (const int x : ends) {
            if (press < 3) {
                EXPECT_GE(std::abs(x - eye.x), 30) << "not yet beside T";
            } else {
                EXPECT_LE(std::abs(x - eye.x), 10) << "beside T";
            }
        }
        if (press == 3) {
            const std::vector<Dot> image = redDots(s);
            ASSERT_EQ(image.size(), 1U);
            const auto nearest =
                std::min_element(bottom.begin(), bottom.end(), [&](const Dot& a, const Dot& b) {
                    return distance(a, image.front()) < distance(b, image.front());
                });
            EXPECT_LE(distance(*nearest, image.front()), 5.0) << "on T's image of the bottom";
        }
    }
}

} // namespace
} // namespace vodogled
