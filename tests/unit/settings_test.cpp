/*
 * Drives the form through simulated clicks and checks how its settings reach the scene: five
 * up-downs, the view toggle, the start angle and three two-state buttons. The parameterised suites
 * keep pointers to members of TForm1 and SceneState in their case tables, and one test body
 * applies them to the form of a fresh WorkingScreen. Results are read back from Scene, from
 * captions, from the lines the surface collects and, in some tests, from a ChangeLog set as
 * listener. Tests also write marker values straight into Scene, to tell a field that was kept from
 * one that was reset.
 */
#include "app/form1.h"
#include "support/case_name.h"
#include "support/change_log.h"
#include "support/working_screen.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vodogled {
namespace {

using test::ChangeLog;
using test::WorkingScreen;

// --- Up-downs: the value in use trails the arrows by one click ---------------

struct UpDownCase {
    const char* name;
    // Pointers to members, since the table exists apart from any form: the test binds them to its
    // own one with w.form.*c.upDown and w.form.Scene.*c.field.
    UpDown TForm1::*upDown;
    int32_t SceneState::*field;
    Label TForm1::*valueLabel;
    // Played in order on one form, so each expected value depends on the clicks before it. The
    // loop runs to arrows.size() and indexes values and labels unchecked, so both need an entry
    // for every arrow.
    std::vector<Arrow> arrows;
    std::vector<int32_t> values; // the field after each click
    std::vector<std::string> labels;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case by its name in
    // messages; the other case structs do the same.
    friend void PrintTo(const UpDownCase& c, std::ostream* os) { *os << c.name; }
};

constexpr Arrow U = Arrow::Up;
constexpr Arrow D = Arrow::Down;

class UpDownLag : public ::testing::TestWithParam<UpDownCase> {};

// A click hands the field the position held before the arrow moves it. UpDown4 starts at 20 and
// counts in tens: up gives 200 and moves to 21, up gives 210 and moves to 22, down gives 220 and
// moves back to 21, down gives 210. At an end the click still delivers: UpDown1 at its minimum of
// 1 answers D, U, U, D with 1, 1, 2, 3.
TEST_P(UpDownLag, FieldAndLabelTakeThePositionBeforeEachClick)
{
    const UpDownCase& c = GetParam();
    WorkingScreen w;
    // UpDown3 and its label are shown only by the sweep.
    (w.form.*c.upDown).show();
    (w.form.*c.valueLabel).show();
    // A marker: if it is still 7 after the last click, no up-down has restarted the run.
    w.form.Scene.StepIndex = 7;
    const std::string repaint = "paint " + (w.form.*c.valueLabel).name();
    for (std::size_t i = 0; i < c.arrows.size(); ++i) {
        w.form.clickArrow(w.form.*c.upDown, c.arrows[i]);
        EXPECT_EQ(w.form.Scene.*c.field, c.values[i]) << "click " << i;
        EXPECT_EQ((w.form.*c.valueLabel).caption(), c.labels[i]) << "click " << i;
        // Nothing is drawn but the value label.
        for (const std::string& line : w.surface.take()) {
            EXPECT_EQ(line, repaint) << "click " << i;
        }
    }
    EXPECT_EQ(w.form.Scene.StepIndex, 7);
}

// The factor from position to field differs: tens for UpDown4, hundreds for UpDown5, one for the
// rest. So UpDown5 starts at position 4, and two clicks down give 400 and 300 while the position
// is already 2.
INSTANTIATE_TEST_SUITE_P(Settings, UpDownLag,
                         ::testing::Values(UpDownCase{"SurfaceToPFollowsOneClickBehind",
                                                      &TForm1::UpDown4,
                                                      &SceneState::SurfaceToP,
                                                      &TForm1::Label10,
                                                      {U, U, D, D},
                                                      {200, 210, 220, 210},
                                                      {"200", "210", "220", "210"}},
                                           UpDownCase{"VertShiftFirstClickShowsNothingNew",
                                                      &TForm1::UpDown2,
                                                      &SceneState::VertShift,
                                                      &TForm1::Label8,
                                                      {U, U, D},
                                                      {150, 151, 152},
                                                      {"150", "151", "152"}},
                                           UpDownCase{"PairAngleAtItsMinimum",
                                                      &TForm1::UpDown1,
                                                      &SceneState::PairAngleDeg,
                                                      &TForm1::Label2,
                                                      {D, U, U, D},
                                                      {1, 1, 2, 3},
                                                      {"1°", "1°", "2°", "3°"}},
                                           UpDownCase{"ObserverDistanceDownToTheSurface",
                                                      &TForm1::UpDown3,
                                                      &SceneState::TToSurface,
                                                      &TForm1::Label9,
                                                      {D, D, U},
                                                      {50, 49, 48},
                                                      {"50", "49", "48"}},
                                           UpDownCase{"HorizontalShiftInHundreds",
                                                      &TForm1::UpDown5,
                                                      &SceneState::HorShift,
                                                      &TForm1::Label11,
                                                      {D, D, U, U},
                                                      {400, 300, 200, 300},
                                                      {"400", "300", "200", "300"}}),
                         test::ByName{});

struct RangeEndCase {
    const char* name;
    UpDown TForm1::*upDown;
    int32_t SceneState::*field;
    Label TForm1::*valueLabel;
    Arrow arrow;
    int clicksToEnd;  // clicks that bring the up-down to its end
    int32_t oneShort; // the value after those clicks
    int32_t endValue; // after one click more, and after any further click
    std::string endLabel;
    friend void PrintTo(const RangeEndCase& c, std::ostream* os) { *os << c.name; }
};

class RangeEnd : public ::testing::TestWithParam<RangeEndCase> {};

// With HorShiftDownToMinus1000, 14 clicks take UpDown5 from 4 to -10, but the field holds -900,
// from the position before the last of them. The next click cannot move the position any further,
// yet it hands over -10, and the field becomes -1000.
TEST_P(RangeEnd, OneExtraClickBringsTheEndValue)
{
    const RangeEndCase& c = GetParam();
    WorkingScreen w;
    UpDown& upDown = w.form.*c.upDown;
    upDown.show();
    w.click(upDown, c.arrow, c.clicksToEnd);
    // The end comes from the control itself, so the assertion ties clicksToEnd to the real range.
    // It stops the test on a mismatch, because oneShort and endValue have a meaning only at that
    // end.
    const int end = c.arrow == Arrow::Up ? upDown.max() : upDown.min();
    ASSERT_EQ(upDown.position(), end);
    EXPECT_EQ(w.form.Scene.*c.field, c.oneShort);
    // The first extra click moves the field from oneShort to endValue; the other two show that it
    // then stays there.
    for (int extra = 1; extra <= 3; ++extra) {
        w.form.clickArrow(upDown, c.arrow);
        EXPECT_EQ(upDown.position(), end);
        EXPECT_EQ(w.form.Scene.*c.field, c.endValue) << "extra click " << extra;
        EXPECT_EQ((w.form.*c.valueLabel).caption(), c.endLabel);
    }
}

// Each clicksToEnd is the distance from the starting position: UpDown2 starts at 150, so 150
// clicks up reach 300 and 35 down reach 115. A changed start or range needs new counts here.
INSTANTIATE_TEST_SUITE_P(
    Settings, RangeEnd,
    ::testing::Values(RangeEndCase{"PairAngleUpTo95", &TForm1::UpDown1, &SceneState::PairAngleDeg,
                                   &TForm1::Label2, U, 94, 94, 95, "95°"},
                      RangeEndCase{"VertShiftUpTo300", &TForm1::UpDown2, &SceneState::VertShift,
                                   &TForm1::Label8, U, 150, 299, 300, "300"},
                      RangeEndCase{"VertShiftDownTo115", &TForm1::UpDown2, &SceneState::VertShift,
                                   &TForm1::Label8, D, 35, 116, 115, "115"},
                      RangeEndCase{"ObserverDistanceDownTo0", &TForm1::UpDown3,
                                   &SceneState::TToSurface, &TForm1::Label9, D, 50, 1, 0, "0"},
                      RangeEndCase{"ObserverDistanceUpTo300", &TForm1::UpDown3,
                                   &SceneState::TToSurface, &TForm1::Label9, U, 250, 299, 300,
                                   "300"},
                      RangeEndCase{"SurfaceToPDownTo10", &TForm1::UpDown4, &SceneState::SurfaceToP,
                                   &TForm1::Label10, D, 19, 20, 10, "10"},
                      RangeEndCase{"SurfaceToPUpTo400", &TForm1::UpDown4, &SceneState::SurfaceToP,
                                   &TForm1::Label10, U, 20, 390, 400, "400"},
                      RangeEndCase{"HorShiftDownToMinus1000", &TForm1::UpDown5,
                                   &SceneState::HorShift, &TForm1::Label11, D, 14, -900, -1000,
                                   "-1000"},
                      RangeEndCase{"HorShiftUpTo1000", &TForm1::UpDown5, &SceneState::HorShift,
                                   &TForm1::Label11, U, 6, 900, 1000, "1000"}),
    test::ByName{});

// --- The clamps of the water view --------------------------------------------

TEST(WaterViewClamp, EnteringClampsWithoutRewritingTheLabelsAndGoingBackKeepsIt)
{
    WorkingScreen w;
    // One click more than the way to the end, because of the lag: 20 clicks bring UpDown4 from 20
    // to 40 with 390 in the field, and the 21st brings 400. In the same way UpDown2 needs 151
    // clicks for 300.
    w.click(w.form.UpDown4, U, 21);
    w.click(w.form.UpDown2, U, 151);
    ASSERT_EQ(w.form.Scene.SurfaceToP, 400);
    ASSERT_EQ(w.form.Scene.VertShift, 300);

    // Entering the water lowers the two fields only. The captions go on showing 400 and 300, so
    // label and field disagree from here on.
    w.form.clickButton(w.form.Button5);
    EXPECT_EQ(w.form.Scene.SurfaceToP, 270);
    EXPECT_EQ(w.form.Scene.VertShift, 185);
    EXPECT_EQ(w.form.Label10.caption(), "400");
    EXPECT_EQ(w.form.Label8.caption(), "300");

    // Leaving the water restores nothing: the fields keep the clamped values, not the 400 and 300
    // from before.
    w.form.clickButton(w.form.Button5);
    EXPECT_EQ(w.form.Scene.SurfaceToP, 270);
    EXPECT_EQ(w.form.Scene.VertShift, 185);
    EXPECT_EQ(w.form.Label10.caption(), "400");
    EXPECT_EQ(w.form.Label8.caption(), "300");
}

// The starting values 200 and 150 lie under 270 and 185, which shows that the limits are upper
// bounds and not values assigned on entry.
TEST(WaterViewClamp, ValuesBelowTheLimitsPassUnchanged)
{
    WorkingScreen w;
    w.form.clickButton(w.form.Button5);
    EXPECT_EQ(w.form.Scene.SurfaceToP, 200);
    EXPECT_EQ(w.form.Scene.VertShift, 150);
}

struct ClampCase {
    const char* name;
    UpDown TForm1::*upDown;
    int32_t SceneState::*field;
    Label TForm1::*valueLabel;
    // Field units for one step of the position.
    int32_t scale;
    // Measured in field units, after scaling: 270 for SurfaceToP corresponds to position 27, not
    // 270.
    int32_t limit;
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
};

class WaterViewUpDownClamp : public ::testing::TestWithParam<ClampCase> {};

// Here the label is written from the clamped value, unlike on entering the view. For SurfaceToP,
// position 27 gives 270 unclamped, and 28 would give 280 but gives 270 again.
TEST_P(WaterViewUpDownClamp, EveryPositionAboveTheLimitGivesTheLimitUntilTheAirView)
{
    const ClampCase& c = GetParam();
    WorkingScreen w;
    UpDown& upDown = w.form.*c.upDown;
    w.form.clickButton(w.form.Button5);
    while (upDown.position() < upDown.max()) {
        // Must be read before the click, since the field takes the position the arrow leaves
        // behind. The last p in this loop is therefore one below the maximum.
        const int32_t p = upDown.position();
        w.form.clickArrow(upDown, U);
        const int32_t expected = std::min(c.scale * p, c.limit);
        EXPECT_EQ(w.form.Scene.*c.field, expected) << "position " << p;
        EXPECT_EQ((w.form.*c.valueLabel).caption(), std::to_string(expected));
    }
    w.form.clickButton(w.form.Button5);
    // The position is already at its maximum and stays there, but the click delivers it without
    // the limit: 300 for VertShift, 400 for SurfaceToP. The clamp thus worked on the field and
    // never held the position back.
    w.form.clickArrow(upDown, U);
    EXPECT_EQ(w.form.Scene.*c.field, c.scale * upDown.max());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WaterViewUpDownClamp,
    ::testing::Values(ClampCase{"VertShift", &TForm1::UpDown2, &SceneState::VertShift,
                                &TForm1::Label8, 1, 185},
                      ClampCase{"SurfaceToP", &TForm1::UpDown4, &SceneState::SurfaceToP,
                                &TForm1::Label10, 10, 270}),
    test::ByName{});

// --- The view toggle ---------------------------------------------------------

TEST(ViewToggle, IntoTheWaterAndBackInOrder)
{
    WorkingScreen w;
    w.form.Label12.show(); // as a sweep of the air view leaves it
    w.surface.take();
    // The toggle has to replace this 12 with -1, while the SketchNo and SubjectMode set below have
    // to survive it.
    w.form.Scene.StepIndex = 12;
    w.form.Scene.SketchNo = 2;
    w.form.Scene.SubjectMode = kSubjectSweep;
    ChangeLog changes;
    w.form.setListener(&changes);

    w.form.clickButton(w.form.Button5);
    // Comparing the whole list fixes the order of the changes and rules out further ones.
    // Button7's caption comes third on the way into the water but last on the way back, so the two
    // directions are not mirror images.
    EXPECT_EQ(changes.lines,
              (std::vector<std::string>{"caption Button5 iz vode", "caption Button4 Slika stropa",
                                        "caption Button7 zač.kot=85°", "hide Label1",
                                        "hide Label12", "show Label19", "hide Label20"}));
    EXPECT_EQ(w.form.Scene.ViewMode, 2);
    EXPECT_EQ(w.form.Scene.IndexRatio, 0.75);
    EXPECT_EQ(w.form.Scene.StartAngleDeg, 85.0);
    EXPECT_EQ(w.form.Button5.caption(), "iz vode");
    EXPECT_EQ(w.form.Button4.caption(), "Slika stropa");
    EXPECT_EQ(w.form.Button7.caption(), "zač.kot=85°");
    EXPECT_TRUE(w.form.Label19.visible());
    EXPECT_EQ(w.form.Scene.StepIndex, -1);
    EXPECT_EQ(w.form.Scene.SketchNo, 2);
    EXPECT_EQ(w.form.Scene.SubjectMode, 2);

    changes.lines.clear();
    w.form.Scene.StepIndex = 3;
    w.form.clickButton(w.form.Button5);
    EXPECT_EQ(changes.lines,
              (std::vector<std::string>{"caption Button5 iz zraka", "caption Button4 Slika dna",
                                        "show Label1", "hide Label12", "hide Label19",
                                        "hide Label20", "caption Button7 zač.kot=45°"}));
    EXPECT_EQ(w.form.Scene.ViewMode, 1);
    // An exact comparison: 4/3 has no exact binary form, so the form must hold the very same
    // rounded quotient. The 0.75 of the water view is exact.
    EXPECT_EQ(w.form.Scene.IndexRatio, 4.0 / 3.0);
    EXPECT_EQ(w.form.Scene.StartAngleDeg, 45.0);
    EXPECT_EQ(w.form.Button5.caption(), "iz zraka");
    EXPECT_EQ(w.form.Button4.caption(), "Slika dna");
    EXPECT_EQ(w.form.Button7.caption(), "zač.kot=45°");
    EXPECT_TRUE(w.form.Label1.visible());
    EXPECT_FALSE(w.form.Label19.visible());
    EXPECT_EQ(w.form.Scene.StepIndex, -1);
    EXPECT_EQ(w.form.Scene.SketchNo, 2);
    // The log is declared after w and so is destroyed before it; detaching it leaves the form no
    // pointer to a dead listener.
    w.form.setListener(nullptr);
}

TEST(ViewToggle, LeavesTheUpDownsAsTheyAre)
{
    WorkingScreen w;
    std::vector<bool> before;
    // Compared by index further down, so upDowns() has to list the controls in the same order both
    // times.
    for (const UpDown* u : w.form.upDowns()) {
        before.push_back(u->visible());
    }
    w.form.clickButton(w.form.Button5);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(w.form.upDowns()[i]->visible(), before[i]) << w.form.upDowns()[i]->name();
    }
}

// --- The start angle ---------------------------------------------------------

struct StartAngleCase {
    const char* name;
    // 0 stays in the air view, 1 ends in the water, 2 is back in the air after passing through the
    // water.
    int viewToggles;
    double preset; // 0: keep what the toggles left
    // Expected angle and Button7 caption after each click, in order.
    std::vector<std::pair<double, std::string>> clicks;
    friend void PrintTo(const StartAngleCase& c, std::ostream* os) { *os << c.name; }
};

class StartAngle : public ::testing::TestWithParam<StartAngleCase> {};

TEST_P(StartAngle, FollowsItsSequence)
{
    const StartAngleCase& c = GetParam();
    WorkingScreen w;
    for (int i = 0; i < c.viewToggles; ++i) {
        w.form.clickButton(w.form.Button5);
    }
    // Has to follow the toggles, because each of them sets StartAngleDeg itself and would
    // overwrite the preset.
    if (c.preset != 0) {
        w.form.Scene.StartAngleDeg = c.preset;
    }
    // Unlike the view toggle, the start angle leaves a run where it is, so this 4 must survive the
    // clicks.
    w.form.Scene.StepIndex = 4;
    // Drops what has been collected so far, so that the check for an empty surface at the end
    // concerns the Button7 clicks alone.
    w.surface.take();
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
        w.form.clickButton(w.form.Button7);
        EXPECT_EQ(w.form.Scene.StartAngleDeg, c.clicks[i].first) << "click " << i;
        EXPECT_EQ(w.form.Button7.caption(), c.clicks[i].second) << "click " << i;
    }
    EXPECT_EQ(w.form.Scene.StepIndex, 4);
    EXPECT_TRUE(w.surface.take().empty());
}

// In the air the angle alternates between 45 and 48, in the water between 85 and 45. The presets
// cover values that match neither: 45.5 goes to 48 in the air as 45 does, but in the water it goes
// to 45, where an exact 45 would go to 85.
INSTANTIATE_TEST_SUITE_P(
    Settings, StartAngle,
    ::testing::Values(
        StartAngleCase{
            "AirFromProgramStart",
            0,
            0,
            {{48, "zač.kot=48°"}, {45, "zač.kot=45°"}, {48, "zač.kot=48°"}, {45, "zač.kot=45°"}}},
        StartAngleCase{
            "Water", 1, 0, {{45, "zač.kot=45°"}, {85, "zač.kot=85°"}, {45, "zač.kot=45°"}}},
        StartAngleCase{"AirAfterTwoToggles", 2, 0, {{48, "zač.kot=48°"}, {45, "zač.kot=45°"}}},
        StartAngleCase{"AirAfterAnInterruptedSweep", 0, 45.5, {{48, "zač.kot=48°"}}},
        StartAngleCase{"WaterAfterAnInterruptedSweepFrom45", 1, 45.5, {{45, "zač.kot=45°"}}},
        StartAngleCase{"WaterAfterAnInterruptedSweepFrom85", 1, 85.5, {{45, "zač.kot=45°"}}}),
    test::ByName{});

// --- The two-state buttons ---------------------------------------------------

struct ToggleCase {
    const char* name;
    Button TForm1::*button;
    int32_t SceneState::*field;
    std::vector<std::pair<int32_t, std::string>> clicks;
    // True where a click must set StepIndex to -1, false where it must leave it alone.
    bool restartsTheRun;
    friend void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }
};

class Toggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(Toggle, FlipsAndNamesTheStateInForce)
{
    const ToggleCase& c = GetParam();
    WorkingScreen w;
    Button& button = w.form.*c.button;
    button.show(); // Button8 is shown only by the sweep
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
        // Set again before every click: a click on Button2 leaves -1, and without a new marker the
        // next reset could not be seen.
        w.form.Scene.StepIndex = 9;
        w.form.clickButton(button);
        EXPECT_EQ(w.form.Scene.*c.field, c.clicks[i].first) << "click " << i;
        EXPECT_EQ(button.caption(), c.clicks[i].second) << "click " << i;
        EXPECT_EQ(w.form.Scene.StepIndex, c.restartsTheRun ? -1 : 9) << "click " << i;
    }
    EXPECT_TRUE(w.surface.take().empty()); // nothing is redrawn
}

// The first entry of each list is the state after one click, so Rays starts at 1, goes to 2 and
// returns. ObjectDots shows "o" in both states, so its caption does not tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Settings, Toggle,
    ::testing::Values(ToggleCase{"Rays",
                                 &TForm1::Button2,
                                 &SceneState::RaysMode,
                                 {{2, "brez žarkov"}, {1, "z žarki"}, {2, "brez žarkov"}},
                                 true},
                      ToggleCase{"AngleStep",
                                 &TForm1::Button6,
                                 &SceneState::AngleStepDeg,
                                 {{5, "redkeje"}, {1, "gosteje"}, {5, "redkeje"}},
                                 false},
                      ToggleCase{"ObjectDots",
                                 &TForm1::Button8,
                                 &SceneState::ObjectDotsMode,
                                 {{1, "o"}, {2, "o"}, {1, "o"}},
                                 false}),
    test::ByName{});

// A rays click restarts the run, and the second one brings the mode back to where it was, so the
// pair amounts to a restart with the drawing mode unchanged. The next 'n' then makes step 0 again
// with the settings now in force.
TEST(Toggle, TwoRaysClicksStartANewCurveOverTheOldOne)
{
    WorkingScreen w;
    w.form.clickButton(w.form.Button1);
    w.form.keyPress(U'n');
    const double firstAngle1 = w.form.Scene.Angle1;
    const double firstAngle2 = w.form.Scene.Angle2;
    w.form.keyPress(U'n');
    w.form.keyPress(U'n');
    // The first click delivers 1 and the second 2, so two clicks are needed to change the pair
    // angle at all.
    w.click(w.form.UpDown1, U, 2); // the pair angle in use becomes 2°
    w.form.clickButton(w.form.Button2);
    w.form.clickButton(w.form.Button2);
    EXPECT_EQ(w.form.Button2.caption(), "z žarki");
    w.form.keyPress(U'n');
    EXPECT_EQ(w.form.Scene.StepIndex, 0);
    // The start angle was not touched, so the first step computes the same Angle1 to the last bit.
    // Only Angle2 differs: a pair angle of 2° instead of 1° makes it smaller.
    EXPECT_EQ(w.form.Scene.Angle1, firstAngle1);
    EXPECT_LT(w.form.Scene.Angle2, firstAngle2);
}

TEST(Toggle, ObjectDotsAssignNoCaption)
{
    WorkingScreen w;
    ChangeLog changes;
    w.form.setListener(&changes);
    // Calls the handler directly, so the button need not be shown first, and a show would itself
    // be a change on the form. The log can reveal an assignment of the same "o", which comparing
    // captions cannot.
    w.form.Button8Click();
    w.form.setListener(nullptr);
    EXPECT_TRUE(changes.lines.empty());
}

} // namespace
} // namespace vodogled
