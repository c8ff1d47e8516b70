/*
 * Checks the sweep that one click of Button4 draws: how many ray pairs appear, which drawing
 * operations chosen pairs consist of, and what state the form is left in. The fixture opens a form
 * on a fake surface that logs drawing as lines of text. A test first changes form.Scene or the
 * up-downs, then calls sweep(), which clicks the button and cuts the log into pairs. Scene fields,
 * labels and the surface's pen, brush and font are compared after that call, because the click
 * itself changes them.
 */
#include "app/form1.h"
#include "support/case_name.h"
#include "support/fake_surface.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace vodogled {
namespace {

using Log = std::vector<std::string>;

class Sweep : public testing::Test {
protected:
    Sweep()
    {
        // Emptying the log last makes the first log that sweep() takes begin with its own click,
        // free of anything drawn while the form was opened.
        form.create();
        form.clickButton(form.Button12);
        surface.take();
    }

    // Call this before sweep(): the click reads these fields. The ratio 0.75 is the inverse of the
    // 4/3 used from the air, and both views share the critical angle of about 48.59°.
    void viewFromWater(double startAngleDeg)
    {
        form.Scene.ViewMode = kViewFromWater;
        form.Scene.IndexRatio = 0.75;
        form.Scene.StartAngleDeg = startAngleDeg;
    }

    /// Clicks the sweep button and cuts its log into one piece per drawn
    /// pair, each beginning where the eye T is drawn again. Whatever comes
    /// before the first pair (the backdrop) and the label paints after the
    /// click are left out.
    std::vector<Log> sweep()
    {
        form.clickButton(form.Button4);
        const Log log = surface.take();
        // T lies VertShift below the top when seen from the air, and is mirrored within a height
        // of 700 from the water: with VertShift 150, y is 150 or 700 − 150 = 550. Its circle has
        // radius 5, so that from the air, with HorShift 400, the line sought is "ellipse 395 145
        // 405 155".
        const int32_t yE =
            form.Scene.ViewMode == kViewFromAir ? form.Scene.VertShift : 700 - form.Scene.VertShift;
        const std::string eye =
            "ellipse " + std::to_string(form.Scene.HorShift - 5) + ' ' + std::to_string(yE - 5) +
            ' ' + std::to_string(form.Scene.HorShift + 5) + ' ' + std::to_string(yE + 5);
        const auto end = std::find_if(log.begin(), log.end(), [](const std::string& line) {
            return line.starts_with("paint ");
        });
        // Each pair sets the pen and the brush just before its eye.
        std::vector<Log::const_iterator> starts;
        for (auto it = log.begin(); it != end; ++it) {
            // The two lines before the eye belong to its pair, so a piece starts at it − 2; the
            // test on the distance keeps that iterator inside the log.
            if (*it == eye && it - log.begin() >= 2) {
                starts.push_back(it - 2);
            }
        }
        // A pair runs up to the start of the next one, and the last up to the first paint line, or
        // to the end of the log if there is none. The pieces are copies, so they outlive the local
        // log. With no eye drawn the result is empty.
        std::vector<Log> pairs;
        for (size_t i = 0; i < starts.size(); ++i) {
            pairs.emplace_back(starts[i], i + 1 < starts.size() ? starts[i + 1] : end);
        }
        return pairs;
    }

    // The surface is declared before the form, which is built on it: members are constructed in
    // this order and destroyed in reverse.
    test::FakeSurface surface;
    TForm1 form{surface, 1024};
};

// pairsDrawn and stepIndexAfter differ where rays cannot leave the surface: the step still counts,
// but draws nothing. In these cases the index ends at 171 with steps of 1° and at 35 with steps of
// 5°, whatever the start angle or the view.
struct CountCase {
    std::string name;
    int32_t viewMode;
    double startAngleDeg;
    int32_t angleStepDeg;
    size_t pairsDrawn;
    int32_t stepIndexAfter;
};

class SweepCount : public Sweep, public testing::WithParamInterface<CountCase> {};

TEST_P(SweepCount, DrawsEveryValidPairAndRestoresTheStartAngle)
{
    const CountCase& c = GetParam();
    if (c.viewMode == 2) {
        viewFromWater(c.startAngleDeg);
    } else {
        form.Scene.StartAngleDeg = c.startAngleDeg;
    }
    form.Scene.AngleStepDeg = c.angleStepDeg;
    // AngleStepDeg separates successive pairs, PairAngleDeg the two rays within one. The 6 is
    // there to be overwritten: the sweep works with 1° and leaves that value behind.
    form.Scene.PairAngleDeg = 6;

    // This call performs the click, so it has to come before the checks of the scene below.
    EXPECT_EQ(sweep().size(), c.pairsDrawn);
    EXPECT_EQ(form.Scene.StepIndex, c.stepIndexAfter);
    EXPECT_EQ(form.Scene.StartAngleDeg, c.startAngleDeg);
    EXPECT_EQ(form.Scene.PairAngleDeg, 1);
}

// Pair k has its rays at start − k·step and 1° lower. From 48.59° in steps of 5°, pair 19 has its
// lower ray at −47.41° and is the last of 20; pair 20 would reach −52.41°. Whole start angles are
// first raised by half a degree, as 45 is to 45.5, while 48.59 is swept as it stands.
INSTANTIATE_TEST_SUITE_P(Counts, SweepCount,
                         testing::Values(
                             // From 45.5°, pair 93 has its lower ray exactly on −48.5°: not drawn.
                             CountCase{"AirStart45", 1, 45, 1, 93, 171},
                             CountCase{"AirStart48_59", 1, 48.59, 1, 97, 171},
                             CountCase{"AirStart48_59Step5", 1, 48.59, 5, 20, 35},
                             CountCase{"AirStart48", 1, 48, 1, 96, 171},
                             // From 85.5° under water every ray above the horizontal is swept.
                             CountCase{"WaterStart85", 2, 85, 1, 171, 171},
                             CountCase{"WaterStart85Step5", 2, 85, 5, 35, 35},
                             CountCase{"WaterStart45Step5", 2, 45, 5, 19, 35}),
                         test::ByName{});

// The pixels of the pairs spelled out below are checked against the exact
// model of the solver and the sweep's shift (tests/model, ctest
// model.pair_solver).
TEST_F(Sweep, FromTheAirStraightDownTheImageLiesAtThreeQuartersOfTheDepth)
{
    // Pair 48 starts at 48.59 − 48 = 0.59°, almost vertical. The surface is at y = 200 and P at
    // 400, so the image belongs at 200 + 0.75 · 200 = 350.
    const std::vector<Log> pairs = sweep();
    ASSERT_EQ(pairs.size(), 97u);
    EXPECT_EQ(pairs[48],
              (Log{"pen clBlack", "brush clWhite", "ellipse 395 145 405 155", "text 410 125 T",
                   "pen clRed", "brush clRed", "ellipse 397 347 403 353", "pen clBlack",
                   "brush clBlack", "ellipse 397 397 403 403", "pen clBlack", "brush clMenu",
                   "move 400 400", "line 400 200", "move 400 350", "line 400 150"}));
}

// P is 200 above the surface at y = 500, so seen almost straight on its image is 200 / 0.75, about
// 267, above it: y = 233.
TEST_F(Sweep, FromTheWaterTheImageLiesFartherThanTheCeiling)
{
    viewFromWater(85);
    const std::vector<Log> pairs = sweep();
    ASSERT_EQ(pairs.size(), 171u);
    // Pair 84, ray 1 at 1.5°: shifted 4 pixels left.
    EXPECT_EQ(pairs[84], (Log{"pen clBlack", "brush clAqua", "ellipse 395 545 405 555", "font 14",
                              "text 380 550 T", "pen clRed", "brush clRed",
                              "ellipse 393 230 399 236", "pen clBlack", "brush clBlack",
                              "ellipse 393 297 399 303", "pen clBlack", "brush clMenu",
                              "move 396 300", "line 399 500", "move 396 233", "line 400 550"}));
}

// The cut is stored as a distance from T, so the first pair's line of sight starts at 400 − 506 =
// −106 and the mirrored last one at 400 + 506 = 906.
TEST_F(Sweep, FromTheWaterAnImageAboveThePictureIsCutAtItsTopEdge)
{
    viewFromWater(85);
    const std::vector<Log> pairs = sweep();
    ASSERT_EQ(pairs.size(), 171u);
    // Pair 0, ray 1 at 85.5°: the image lies near y = −118981, so there is no
    // red dot, and the line of sight from T crosses y = 100 at 506 pixels to
    // the left of T.
    EXPECT_EQ(pairs[0],
              (Log{"pen clBlack", "brush clAqua", "ellipse 395 545 405 555", "font 14",
                   "text 380 550 T", "pen clRed", "brush clRed", "pen clBlack", "brush clBlack",
                   "ellipse -1968 297 -1962 303", "pen clBlack", "brush clMenu", "move -1965 300",
                   "line 344 500", "move -106 100", "line 400 550"}));
    // The last pair, mirrored, cuts 506 pixels to the right.
    EXPECT_EQ(form.Scene.CeilingCutDX, 506);
    // The last two entries of a pair are the line of sight: a move to its far end, then the line
    // to T. Hence size() − 2.
    EXPECT_EQ(pairs[170][pairs[170].size() - 2], "move 906 100");
}

// The two switches run in opposite senses: raysMode 1 draws the rays and 2 hides them, while
// objectDotsMode 1 hides the dot at P and 2 draws it. Hiding the dot drops just its ellipse; the
// pen and brush set for it remain in the log.
struct SettingsCase {
    std::string name;
    int32_t viewMode;
    int32_t raysMode;
    int32_t objectDotsMode;
    Log pair48;
    Colour brushLeft;
    int fontLeft;
};

class SweepSettings : public Sweep, public testing::WithParamInterface<SettingsCase> {};

TEST_P(SweepSettings, DrawsOnlyWhatIsSwitchedOn)
{
    const SettingsCase& c = GetParam();
    if (c.viewMode == 2) {
        viewFromWater(85);
    }
    form.Scene.RaysMode = c.raysMode;
    form.Scene.ObjectDotsMode = c.objectDotsMode;
    // A value the sweep would not produce by itself, so that finding it again shows the field was
    // left untouched.
    form.Scene.CeilingCutDX = 4321;

    const std::vector<Log> pairs = sweep();
    ASSERT_GT(pairs.size(), 48u);
    EXPECT_EQ(pairs[48], c.pair48);
    EXPECT_EQ(surface.inner.pen, clBlack);
    // The brush left over tells which step came last: clMenu from the rays, or clBlack from the
    // object dot when the rays are hidden.
    EXPECT_EQ(surface.inner.brush, c.brushLeft);
    // The font is compared only from the water, where each pair sets 14 points for its letter T;
    // from the air a pair's log has no font line.
    if (c.viewMode == 2) {
        EXPECT_EQ(surface.inner.fontPoints, c.fontLeft);
    }
    if (c.raysMode != 1) {
        EXPECT_EQ(form.Scene.CeilingCutDX, 4321) << "cut only for a drawn middle ray";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SweepSettings,
    testing::Values(
        SettingsCase{"AirNoRays",
                     1,
                     2,
                     2,
                     {"pen clBlack", "brush clWhite", "ellipse 395 145 405 155", "text 410 125 T",
                      "pen clRed", "brush clRed", "ellipse 397 347 403 353", "pen clBlack",
                      "brush clBlack", "ellipse 397 397 403 403"},
                     clBlack,
                     8},
        SettingsCase{"AirNoObjectDots",
                     1,
                     1,
                     1,
                     {"pen clBlack", "brush clWhite", "ellipse 395 145 405 155", "text 410 125 T",
                      "pen clRed", "brush clRed", "ellipse 397 347 403 353", "pen clBlack",
                      "brush clBlack", "pen clBlack", "brush clMenu", "move 400 400",
                      "line 400 200", "move 400 350", "line 400 150"},
                     clMenu,
                     8},
        SettingsCase{"WaterNoRaysNoDots",
                     2,
                     2,
                     1,
                     {"pen clBlack", "brush clAqua", "ellipse 395 545 405 555", "font 14",
                      "text 380 550 T", "pen clRed", "brush clRed", "ellipse 184 125 190 131",
                      "pen clBlack", "brush clBlack"},
                     clBlack,
                     14}),
    test::ByName{});

// Three clicks take the distance from 50 to 53. T stays at y = 150, so surface, bottom and image
// all move down by 3.
TEST_F(Sweep, ObserverDistanceComesFromItsUpDownPosition)
{
    for (int i = 0; i < 3; ++i) {
        form.UpDown3.click(Arrow::Up);
    }
    const std::vector<Log> pairs = sweep();
    EXPECT_EQ(form.Scene.TToSurface, 53);
    EXPECT_EQ(form.Label9.caption(), "53");
    ASSERT_GT(pairs.size(), 48u);
    const Log& pair = pairs[48];
    // The surface now lies at y = 203, the bottom at 403 and the image 150
    // below the surface.
    EXPECT_EQ(Log(pair.end() - 4, pair.end()),
              (Log{"move 400 403", "line 400 203", "move 400 353", "line 400 150"}));
}

// The two question labels exclude each other: bottomQuestion true expects Label12 and hides
// Label20, and false the reverse.
struct ControlsCase {
    std::string name;
    int32_t viewMode;
    int32_t sketchNo;
    bool bottomQuestion;
};

class SweepControls : public Sweep, public testing::WithParamInterface<ControlsCase> {};

TEST_P(SweepControls, ShowsTheControlsOfTheSweepSketch)
{
    const ControlsCase& c = GetParam();
    if (c.viewMode == 2) {
        viewFromWater(85);
    }
    // The pairs are ignored here; the call is made for the click and the controls it shows or
    // hides.
    sweep();
    EXPECT_EQ(form.Scene.SketchNo, c.sketchNo);
    EXPECT_EQ(form.Scene.SubjectMode, 2);
    EXPECT_EQ(form.Label12.visible(), c.bottomQuestion);
    EXPECT_EQ(form.Label20.visible(), !c.bottomQuestion);
    for (const Control* shown : std::initializer_list<const Control*>{
             &form.Label4, &form.Button8, &form.UpDown3, &form.Label5, &form.Label9}) {
        EXPECT_TRUE(shown->visible()) << shown->name();
    }
    for (const Control* hidden : std::initializer_list<const Control*>{
             &form.Label1, &form.Label19, &form.Label3, &form.UpDown1, &form.Label2}) {
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Views, SweepControls,
                         testing::Values(ControlsCase{"FromTheAir", 1, 2, true},
                                         ControlsCase{"FromTheWater", 2, 4, false}),
                         test::ByName{});

TEST_F(Sweep, AFailureEndsTheClickAndLeavesTheNudgedStartAngle)
{
    // Refraction without bending (a ratio of 0, which no setting gives)
    // makes the two refracted rays parallel: they never meet.
    viewFromWater(85);
    // The first pair already fails, so no eye is drawn and StepIndex stays at 0. The sketch number
    // and the raised angle were set before that, and are not rolled back.
    form.Scene.IndexRatio = 0;
    EXPECT_TRUE(sweep().empty());
    EXPECT_EQ(form.Scene.StepIndex, 0);
    EXPECT_EQ(form.Scene.StartAngleDeg, 85.5);
    EXPECT_EQ(form.Scene.SketchNo, 4);

    // The next click sweeps from 85.5° without nudging it further, and
    // restores it.
    form.Scene.IndexRatio = 0.75;
    EXPECT_EQ(sweep().size(), 171u);
    // The angle ends at 85.0 although this click began at 85.5: the half degree left by the failed
    // click is taken off now.
    EXPECT_EQ(form.Scene.StartAngleDeg, 85.0);
}

} // namespace
} // namespace vodogled
