/*
 * Checks what a newly created form looks like: which controls it hides and shows, how it fits the
 * panels to the screen, its starting scene values, and that the title screen can end the program.
 * The tests build their own TForm1 over a FakeSurface and call create() before they act on it or
 * check it. Results are read in three ways: from a ChangeLog attached as listener, from the
 * controls and Scene directly, and from the surface's take(), which gives the operations since the
 * last take.
 */
#include "app/form1.h"
#include "support/change_log.h"
#include "support/fake_surface.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vodogled {
namespace {

using Lines = std::vector<std::string>;

using test::ChangeLog;

// Vector equality compares order as well as content, so moving one hide or show in create() fails
// the test, even if the same controls end up hidden.
const Lines kStep5 = {
    "hide Button1",  "hide Button7",  "hide Button2", "hide Button8",  "show Button3",
    "hide Button4",  "hide Button10", "hide Button5", "hide Button11", "hide Button6",
    "show Button12", "hide Label1",   "hide Label2",  "hide Label3",   "hide Label4",
    "hide Label5",   "hide Label6",   "hide Label7",  "hide Label8",   "hide Label9",
    "hide Label10",  "hide Label11",  "hide Label12", "hide Label13",  "hide UpDown1",
    "hide UpDown2",  "hide UpDown3",  "hide UpDown4", "hide UpDown5"};

const Lines k1024Layout = {"height Memo2 280", "height Memo4 280", "left Memo5 800",
                           "left Memo6 800",   "left Memo7 800",   "left Memo8 800",
                           "height Memo6 550", "height Memo8 550"};

TEST(FormCreate, HidesTheWorkingControlsInOrderAndFitsThePanelsOnlyToExactly1024)
{
    // 1023 and 1025 stand right beside 1024, so a comparison written as at least or at most 1024
    // would fail here.
    for (const int width : {800, 1023, 1024, 1025, 1280}) {
        test::FakeSurface surface;
        TForm1 form(surface, width);
        ChangeLog log;
        // Attached before create(), as the log must hold the changes create() itself makes.
        form.setListener(&log);
        form.create();
        Lines expected = kStep5;
        if (width == 1024) {
            expected.insert(expected.end(), k1024Layout.begin(), k1024Layout.end());
        }
        EXPECT_EQ(log.lines, expected) << "screen " << width;
        EXPECT_EQ(form.Memo6.left(), width == 1024 ? 800 : 600) << "screen " << width;
        EXPECT_EQ(form.Memo8.height(), width == 1024 ? 550 : 385) << "screen " << width;
    }
}

TEST(FormCreate, LeavesOnlyTheTitleScreenVisibleAndDrawsNothing)
{
    test::FakeSurface surface;
    TForm1 form(surface, 1024);
    form.create();
    // Collected labels first, then buttons, which is the order the expected list below has to
    // follow.
    Lines visible;
    for (const Label* label : form.labels()) {
        if (label->visible()) {
            visible.push_back(label->name());
        }
    }
    for (const Button* button : form.buttons()) {
        if (button->visible()) {
            visible.push_back(button->name());
        }
    }
    for (const UpDown* upDown : form.upDowns()) {
        EXPECT_FALSE(upDown->visible()) << upDown->name();
    }
    for (const Memo* memo : form.memos()) {
        EXPECT_FALSE(memo->visible()) << memo->name();
    }
    EXPECT_EQ(visible, (Lines{"Label14", "Label15", "Label16", "Label17", "Label18", "Label21",
                              "Label22", "Label23", "Label24", "Button3", "Button12"}));
    // Only the title labels are painted; nothing is drawn.
    EXPECT_EQ(surface.take(), (Lines{"paint Label14", "paint Label15", "paint Label16",
                                     "paint Label17", "paint Label18", "paint Label21",
                                     "paint Label22", "paint Label23", "paint Label24"}));
}

TEST(FormCreate, GivesTheStartingValuesAndTheOpeningRay)
{
    test::FakeSurface surface;
    TForm1 form(surface, 1024);
    form.create();
    const SceneState& s = form.Scene;
    EXPECT_EQ(s.StepIndex, -1);
    EXPECT_EQ(s.ImageDX, 600);
    EXPECT_EQ(s.ImageDY, 200);
    EXPECT_EQ(s.EndX1, 789.0);
    EXPECT_EQ(s.EndX2, 600.0);
    EXPECT_EQ(s.IndexRatio, 4.0 / 3.0);
    EXPECT_EQ(s.StartAngleDeg, 48.59);
    EXPECT_EQ(s.MirrorBase, 700);
    // The opening ray at 48.59 degrees, as the solver gives it.
    EXPECT_EQ(s.SurfDX1, 226.7756687709706);
    EXPECT_EQ(s.Angle1, 0.8480554835440448);
}

TEST(Konec, EndsTheProgramFromTheTitleScreenAndNothingRunsAfterIt)
{
    test::FakeSurface surface;
    TForm1 form(surface, 1024);
    form.create();
    // Drops the paint lines left by create(), so that the last take() shows only what the clicks
    // and the key cause.
    surface.take();
    form.clickButton(form.Button3);
    EXPECT_TRUE(form.terminated());
    form.keyPress(U'n');
    form.clickButton(form.Button12);
    EXPECT_TRUE(surface.take().empty());
}

} // namespace
} // namespace vodogled
