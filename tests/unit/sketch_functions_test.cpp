// The sketches' drawing and tests on their own: a scene set by hand, a
// recording canvas, no form and no solver.

#include "app/form1.h"
#include "optics/extended_math.h"
#include "optics/point_tracing.h"
#include "optics/sweep.h"
#include "scene/settings.h"
#include "support/case_name.h"
#include "support/fake_surface.h"
#include "toolkit/canvas_tap.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vodogled {
namespace {

using Log = std::vector<std::string>;

/// Records each canvas operation in the runner's words.
struct RecordingCanvas {
    NullCanvas sink;
    Log log;
    CanvasTap canvas{sink, [this](const CanvasOp& op) { log.push_back(logLine(op)); }};
};

/// The air view of the defaults with a pair already solved: the image 20
/// right of P and 150 below the surface, the refracted rays meeting the
/// observer line at 700 and 640; the previous pair's image and ends beside.
SceneState solvedPair(int32_t stepIndex, int32_t raysMode)
{
    SceneState s;
    setStartingValues(s);
    s.RaysMode = raysMode;
    s.StepIndex = stepIndex;
    s.SurfDX1 = 30.5; // rounds to 30, half to even
    s.SurfDX2 = 21.5; // rounds to 22
    s.ImageDX = 20;
    s.ImageDY = 150;
    s.EndX1 = 700.4;
    s.EndX2 = 640.6;
    s.PrevImageDX = 25;
    s.PrevImageDY = 140;
    s.PrevEndX1 = 750.5;
    s.PrevEndX2 = 690.5;
    return s;
}

TEST(DrawTracedPair, ErasesThePreviousRaysFromThePairAfterTheFirstTwo)
{
    RecordingCanvas first;
    drawTracedPair(first.canvas, solvedPair(1, 1));
    RecordingCanvas third;
    drawTracedPair(third.canvas, solvedPair(2, 1));

    const Log common{"font 14",
                     "brush clMenu",
                     "text 396 406 P",
                     "brush clBlack",
                     "ellipse 397 397 403 403",
                     "pen clRed",
                     "brush clRed",
                     "ellipse 417 347 423 353"};
    const Log rays{"pen clBlack",  "move 400 400", "line 400 200", "move 400 400",
                   "line 430 200", "move 400 400", "line 422 200", "move 420 350",
                   "line 700 150", "move 420 350", "line 641 150"};
    Log expectedFirst = common;
    expectedFirst.insert(expectedFirst.end(), rays.begin(), rays.end());
    EXPECT_EQ(first.log, expectedFirst);

    // The previous image and ends, each rounded half to even.
    Log expectedThird = common;
    for (const char* line :
         {"pen clMenu", "move 425 340", "line 750 150", "move 425 340", "line 690 150"}) {
        expectedThird.emplace_back(line);
    }
    expectedThird.insert(expectedThird.end(), rays.begin(), rays.end());
    EXPECT_EQ(third.log, expectedThird);
}

TEST(DrawTracedPair, WithoutRaysDrawsOnlyTheDots)
{
    RecordingCanvas c;
    drawTracedPair(c.canvas, solvedPair(5, 2));
    EXPECT_EQ(c.log, (Log{"font 14", "brush clMenu", "text 396 406 P", "brush clBlack",
                          "ellipse 397 397 403 403", "pen clRed", "brush clRed",
                          "ellipse 417 347 423 353"}));
}

struct TracedCase {
    const char* name;
    int32_t viewMode;
    double sinOut1;
    double sinOut2;
    double angle2Deg;
    bool traced;
    int32_t pairAngleDeg = 1;
};

class PairIsTraced : public testing::TestWithParam<TracedCase> {};

TEST_P(PairIsTraced, OnlyPairsWhoseRaysLeaveAndStayInTheFan)
{
    const TracedCase& c = GetParam();
    SceneState s;
    s.ViewMode = c.viewMode;
    s.StartAngleDeg = 45;
    s.PairAngleDeg = c.pairAngleDeg;
    s.SinOut1 = c.sinOut1;
    s.SinOut2 = c.sinOut2;
    s.Angle2 = toDouble(radians(c.angle2Deg));
    EXPECT_EQ(pairIsTraced(s), c.traced);
}

INSTANTIATE_TEST_SUITE_P(Cases, PairIsTraced,
                         testing::Values(
                             // From the air the fan ends at −(45 + 1)°; from the water at −85°.
                             TracedCase{"AirInside", 1, 0.5, -0.5, -45.9, true},
                             TracedCase{"AirBeyond", 1, 0.5, -0.5, -46.1, false},
                             TracedCase{"WaterInside", 2, 0.5, -0.5, -84.9, true},
                             TracedCase{"WaterBeyond", 2, 0.5, -0.5, -85.1, false},
                             // A sine of exactly ±1 grazes the surface: the ray does not leave.
                             TracedCase{"Ray1Grazes", 1, 1.0, -0.5, 0, false},
                             TracedCase{"Ray2Grazes", 1, 0.5, -1.0, 0, false},
                             // With 95° the fan reaches −140°, but a ray 2 at or beyond −90°
                             // never meets the surface, whatever its sine.
                             TracedCase{"Ray2AboveTheSurface", 1, 0.5, -0.5, -89.99, true, 95},
                             TracedCase{"Ray2AlongTheSurface", 1, 0.5, -0.5, -90, false, 95},
                             TracedCase{"Ray2AwayFromTheSurface", 1, 0.5, -0.99, -132, false, 95}),
                         test::ByName{});

TEST(PairIsSwept, FromTheWaterAt85AndAHalfOnlyRaysThatMeetTheSurface)
{
    SceneState s;
    s.ViewMode = kViewFromWater;
    s.StartAngleDeg = 85.5;
    s.PairAngleDeg = 1;
    s.SinOut1 = 0.5;
    s.SinOut2 = -0.5;
    s.Angle2 = toDouble(radians(-89.99));
    EXPECT_TRUE(pairIsSwept(s));
    s.Angle2 = toDouble(radians(-90));
    EXPECT_FALSE(pairIsSwept(s));
}

TEST(DrawSweptPair, ReturnsTheCutOfALineOfSightAboveThePicture)
{
    // From the water with T at 700 − 150 = 550, the surface at 500: an image
    // 600 beyond the surface lies at y = −100, above the picture's top edge.
    SceneState s;
    setStartingValues(s);
    s.ViewMode = kViewFromWater;
    s.EndX1 = 390;
    s.EndX2 = 410; // the ends' mean is T: no shift
    s.ImageDX = 130;
    s.ImageDY = 600;
    const SceneState before = s;

    RecordingCanvas above;
    const std::optional<int32_t> cut = drawSweptPair(above.canvas, s);
    // (550 − 100) · 130 / (600 + 50) = 90, cut at (400 + 90, 100).
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(*cut, 90);
    EXPECT_EQ(above.log[above.log.size() - 2], "move 490 100");
    EXPECT_EQ(above.log.back(), "line 400 550");

    s.ImageDY = 100; // at y = 400, inside the picture: the line runs from it
    RecordingCanvas inside;
    EXPECT_FALSE(drawSweptPair(inside.canvas, s).has_value());
    EXPECT_EQ(inside.log[inside.log.size() - 2], "move 530 400");

    s = before;
    s.RaysMode = kRaysHidden;
    RecordingCanvas noRays;
    EXPECT_FALSE(drawSweptPair(noRays.canvas, s).has_value());
}

/// A canvas whose ellipses throw once it is armed.
class FailingCanvas final : public Canvas {
public:
    explicit FailingCanvas(std::exception_ptr failure) : failure_(std::move(failure)) {}
    void setPen(Colour) override {}
    void setBrush(Colour) override {}
    void setPenStyle(PenStyle) override {}
    void setFontSize(int) override {}
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override
    {
        if (armed) {
            std::rethrow_exception(failure_);
        }
    }
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textOut(int, int, std::string_view) override {}

    bool armed = false;

private:
    std::exception_ptr failure_;
};

class FailingSurface final : public test::FakeSurface {
public:
    explicit FailingSurface(std::exception_ptr failure) : failing(std::move(failure)) {}
    Canvas& canvas() override { return failing; }
    FailingCanvas failing;
};

struct ToldOfFailures final : WindowListener {
    void failureContained(const std::string& what) override { contained.push_back(what); }
    void handlerFailed(const std::string& what) override { escaped.push_back(what); }
    Log contained;
    Log escaped;
};

TEST(Guard, AnArithmeticFailureIsSilentAndAProgrammingErrorIsToldToTheListener)
{
    struct Case {
        const char* name;
        std::exception_ptr failure;
        Log told;
    };
    const Case cases[] = {
        {"arithmetic", std::make_exception_ptr(ArithmeticFailure("overflow")), {}},
        {"programming", std::make_exception_ptr(std::logic_error("a bug")), {"a bug"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* step : {"key", "sweep"}) {
            SCOPED_TRACE(step);
            FailingSurface surface(c.failure);
            TForm1 form(surface, 1024);
            ToldOfFailures listener;
            form.setListener(&listener);
            form.create();
            form.clickButton(form.Button12);
            surface.failing.armed = true;
            if (std::string(step) == "key") {
                form.keyPress(U'n');
            } else {
                form.clickButton(form.Button4);
            }
            EXPECT_EQ(listener.contained, c.told);
            EXPECT_TRUE(listener.escaped.empty());
            form.setListener(nullptr);
        }
    }
}

} // namespace
} // namespace vodogled
