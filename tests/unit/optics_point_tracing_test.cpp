#include "app/form1.h"
#include "support/case_name.h"
#include "support/expected_drawing.h"
#include "support/fake_surface.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vodogled {
namespace {

using Log = std::vector<std::string>;

class PointTracing : public testing::Test {
protected:
    PointTracing()
    {
        form.create();
        surface.take();
    }

    Log press()
    {
        form.keyPress(U'n');
        return surface.take();
    }

    void viewFromWater(double startAngleDeg)
    {
        form.Scene.ViewMode = kViewFromWater;
        form.Scene.IndexRatio = 0.75;
        form.Scene.StartAngleDeg = startAngleDeg;
    }

    test::FakeSurface surface;
    TForm1 form{surface, 1024};
};

// The first pair of the defaults: its image lies on the surface, and its
// first refracted ray is so flat that it meets the observer line far right.
constexpr const char* kFirstPairFromTheAir = "point_first_pair_from_the_air";

TEST_F(PointTracing, FirstKeyPressOnTheTitleScreenTracesPairZero)
{
    form.Button8.show();
    EXPECT_TRUE(test::matchesExpectedFile(kFirstPairFromTheAir, press()));
    EXPECT_EQ(form.Scene.StepIndex, 0);
    EXPECT_FALSE(form.Button8.visible());
    // A step with rays leaves a black pen, a red brush and 14 points.
    EXPECT_EQ(surface.inner.pen, clBlack);
    EXPECT_EQ(surface.inner.brush, clRed);
    EXPECT_EQ(surface.inner.fontPoints, 14);
}

TEST_F(PointTracing, FirstKeyPressAfterPointSketchTracesPairZero)
{
    form.clickButton(form.Button12);
    press();
    press();
    form.clickButton(form.Button1);
    surface.take();
    EXPECT_EQ(form.Scene.StepIndex, -1);
    EXPECT_TRUE(test::matchesExpectedFile(kFirstPairFromTheAir, press()));
}

TEST_F(PointTracing, ThirdKeyPressErasesTheRefractedRaysOfPairOne)
{
    const Log first = press();
    const Log second = press();
    for (const Log& log : {first, second}) {
        EXPECT_EQ(std::count(log.begin(), log.end(), "pen clMenu"), 0);
    }
    // Pair 2 has its image at (575, 209); pair 1 had it at (594, 204), with
    // its refracted rays ending at 896.63 and 804.40.
    EXPECT_TRUE(test::matchesExpectedFile("point_third_pair_from_the_air", press()));
}

struct RunCase {
    std::string name;
    int32_t viewMode;
    double startAngleDeg;
    int32_t pairAngleDeg;
    int32_t firstTraced, lastTraced;
    int32_t firstDot, lastDot;
};

class PointTracingRun : public PointTracing, public testing::WithParamInterface<RunCase> {};

TEST_P(PointTracingRun, TracesExactlyThePairsThatLeaveTheSurface)
{
    const RunCase& c = GetParam();
    if (c.viewMode == 2) {
        viewFromWater(c.startAngleDeg);
    } else {
        form.Scene.StartAngleDeg = c.startAngleDeg;
    }
    form.Scene.PairAngleDeg = c.pairAngleDeg;

    std::vector<int32_t> traced, dotted;
    const int32_t presses = c.lastTraced + 4;
    for (int32_t k = 0; k < presses; ++k) {
        const Log log = press();
        if (log.empty()) {
            continue;
        }
        traced.push_back(k);
        const auto red = std::find(log.begin(), log.end(), "brush clRed");
        if (red + 1 != log.end() && red[1].starts_with("ellipse")) {
            dotted.push_back(k);
        }
    }
    const auto range = [](int32_t first, int32_t last) {
        std::vector<int32_t> r;
        for (int32_t k = first; k <= last; ++k) {
            r.push_back(k);
        }
        return r;
    };
    EXPECT_EQ(traced, range(c.firstTraced, c.lastTraced));
    EXPECT_EQ(dotted, range(c.firstDot, c.lastDot));
    // Every press counts, traced or not.
    EXPECT_EQ(form.Scene.StepIndex, presses - 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, PointTracingRun,
                         testing::Values(
                             // Beyond pair 96, ray 2 would be totally reflected on the −x side.
                             RunCase{"AirDefaults", 1, 48.59, 1, 0, 96, 0, 96},
                             // Ray 1 down to exactly −45°: decided by the extended bound.
                             RunCase{"AirStart45Pair1", 1, 45, 1, 0, 90, 0, 90},
                             RunCase{"AirStart45Pair2", 1, 45, 2, 0, 89, 0, 89},
                             RunCase{"AirStart45Pair3", 1, 45, 3, 0, 89, 0, 89},
                             // From the water ray 2 at exactly −85° fails; only images below the
                             // picture's top edge get a dot.
                             RunCase{"WaterStart85", 2, 85, 1, 0, 168, 45, 124}),
                         test::ByName{});

TEST_F(PointTracing, AFirstPairLateInTheRunErasesOverTheStartingValues)
{
    // At 45° and 95° ray 2 of the first pairs is totally reflected; with
    // 1° the next pair passes, the first since the program started.
    form.Scene.StartAngleDeg = 45;
    form.Scene.PairAngleDeg = 95;
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(press().empty()) << "pair " << k;
    }
    form.Scene.PairAngleDeg = 1;
    const Log log = press();
    const auto erase = std::find(log.begin(), log.end(), "pen clMenu");
    ASSERT_NE(erase, log.end());
    EXPECT_EQ(Log(erase + 1, erase + 5),
              (Log{"move 1000 400", "line 789 150", "move 1000 400", "line 600 150"}));
}

TEST_F(PointTracing, WithoutRaysOnlyTheDotsAreDrawnAndThePenStaysRed)
{
    form.Scene.RaysMode = kRaysHidden;
    const Log first = press();
    EXPECT_EQ(first, (Log{"font 14", "brush clMenu", "text 396 406 P", "brush clBlack",
                          "ellipse 397 397 403 403", "pen clRed", "brush clRed",
                          "ellipse 616 197 622 203"}));
    EXPECT_EQ(surface.inner.pen, clRed);
    // The next step sets no pen before the dot at P: its outline is red.
    const Log second = press();
    ASSERT_GE(second.size(), 5u);
    EXPECT_EQ(second[4], "ellipse 397 397 403 403");
    EXPECT_EQ(std::count_if(second.begin(), second.begin() + 5,
                            [](const std::string& line) { return line.starts_with("pen"); }),
              0);
}

TEST_F(PointTracing, FromTheWaterTheImageOfAGrazingPairHasNoDot)
{
    viewFromWater(85);
    const Log log = press();
    // The image at y = 500 − 89955 lies far above the picture: after the red
    // brush come the rays, from that image, with no dot.
    const auto red = std::find(log.begin(), log.end(), "brush clRed");
    ASSERT_NE(red, log.end());
    EXPECT_EQ(red[1], "pen clBlack");
    EXPECT_EQ(log.front(), "font 14");
    EXPECT_EQ(log[2], "text 396 274 P");
    EXPECT_EQ(log[4], "ellipse 397 297 403 303");
    EXPECT_EQ(log[log.size() - 2], "move -98433 -89455");
}

TEST_F(PointTracing, AfterASweepNothingIsTracedUntilTheRunIsReset)
{
    form.clickButton(form.Button12);
    form.clickButton(form.Button4);
    surface.take();
    ASSERT_EQ(form.Scene.StepIndex, 171);
    form.Button8.show();
    EXPECT_TRUE(press().empty());
    EXPECT_EQ(form.Scene.StepIndex, 172);
    EXPECT_FALSE(form.Button8.visible());

    form.Scene.StepIndex = -1; // as the rays toggle leaves it, without a redraw
    EXPECT_TRUE(test::matchesExpectedFile(kFirstPairFromTheAir, press()));
}

TEST_F(PointTracing, AFailingStepIsDiscardedAndUndoesNothing)
{
    // A nearly grazing ray far from P: the image lies beyond 64 bits of
    // pixels, which no setting of the controls reaches.
    viewFromWater(90);
    form.Scene.SurfaceToP = 1'000'000'000;
    form.Button8.show();

    EXPECT_NO_THROW(form.FormKeyPress(U'n'));

    EXPECT_TRUE(surface.take().empty());
    EXPECT_EQ(form.Scene.StepIndex, 0);
    EXPECT_FALSE(form.Button8.visible());
    // Stored before the failure: the crossings and the copy of the previous
    // image. Not reached: the image itself and the previous ends.
    EXPECT_GT(form.Scene.SurfDX1, 1e24);
    EXPECT_EQ(form.Scene.PrevImageDX, 600);
    EXPECT_EQ(form.Scene.PrevImageDY, 200);
    EXPECT_EQ(form.Scene.ImageDX, 600);
    EXPECT_EQ(form.Scene.ImageDY, 200);
    EXPECT_EQ(form.Scene.PrevEndX1, 0.0);
    EXPECT_EQ(form.Scene.EndX1, 789.0);
}

struct PointSketchCase {
    std::string name;
    int32_t viewMode;
    int32_t sketchNo;
    bool airQuestion;
};

class PointSketchButton : public PointTracing,
                          public testing::WithParamInterface<PointSketchCase> {};

TEST_P(PointSketchButton, PreparesAPointRun)
{
    const PointSketchCase& c = GetParam();
    form.clickButton(form.Button12);
    form.Button4Click();
    form.Scene.ViewMode = c.viewMode;
    form.Scene.TToSurface = 120;
    form.Scene.PairAngleDeg = 7;

    form.Button1Click();

    EXPECT_EQ(form.Scene.TToSurface, 50);
    EXPECT_EQ(form.Scene.SubjectMode, 1);
    EXPECT_EQ(form.Scene.StepIndex, -1);
    EXPECT_EQ(form.Scene.SketchNo, c.sketchNo);
    EXPECT_EQ(form.Scene.PairAngleDeg, 7);
    EXPECT_EQ(form.Label9.caption(), "50");
    EXPECT_EQ(form.Label1.visible(), c.airQuestion);
    EXPECT_EQ(form.Label19.visible(), !c.airQuestion);
    for (const Control* hidden : std::initializer_list<const Control*>{
             &form.UpDown3, &form.Label12, &form.Label20, &form.Label9, &form.Label5}) {
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    }
    for (const Control* shown :
         std::initializer_list<const Control*>{&form.UpDown1, &form.Label2, &form.Label3}) {
        EXPECT_TRUE(shown->visible()) << shown->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Views, PointSketchButton,
                         testing::Values(PointSketchCase{"FromTheAir", 1, 1, true},
                                         PointSketchCase{"FromTheWater", 2, 3, false}),
                         test::ByName{});

} // namespace
} // namespace vodogled
