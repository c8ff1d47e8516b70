// The keyboard focus: which control has it after each action, and what a
// space does with it.

#include "app/form1.h"
#include "support/case_name.h"
#include "support/fake_surface.h"
#include "support/script_lines.h"

#include <gtest/gtest.h>
#include <string>

namespace vodogled {
namespace {

/// Runs the lines of a script, in the runner's words, on a new window.
class Focus : public testing::Test {
protected:
    Focus() { form.create(); }

    void run(const std::string& script) { test::performScript(form, script); }

    [[nodiscard]] std::string focused() const
    {
        return form.focus() != nullptr ? form.focus()->name() : "none";
    }

    test::FakeSurface surface;
    TForm1 form{surface, 1024};
};

struct FocusCase {
    const char* name;
    const char* script;
    const char* focus;
    int32_t stepIndex;
    int32_t angleStepDeg;
};

class FocusCases : public Focus, public testing::WithParamInterface<FocusCase> {};

TEST_P(FocusCases, FollowClicksTabAndHiding)
{
    const FocusCase& c = GetParam();
    run(c.script);
    EXPECT_EQ(focused(), c.focus);
    EXPECT_EQ(form.Scene.StepIndex, c.stepIndex);
    EXPECT_EQ(form.Scene.AngleStepDeg, c.angleStepDeg);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FocusCases,
    testing::Values(
        FocusCase{"NoneAtStart", "", "none", -1, 1},
        // Start hides its own button: the focus goes to no other control, so
        // the space only traces, over the opening picture.
        FocusCase{"StartThenSpace", "click Button12\nkey space", "none", 0, 1},
        // A clicked button keeps the focus; a space clicks it again after the
        // step, which the toggle's click then restarts.
        FocusCase{"ClickedButtonThenSpace", "click Button12\nclick Button6\nkey space", "Button6",
                  0, 1},
        FocusCase{"EnterDoesNotClick", "click Button12\nclick Button6\nkey enter", "Button6", 0, 5},
        FocusCase{"ArrowsTakeNone", "click Button12\nclick Button6\nup UpDown1 3", "Button6", -1,
                  5},
        // The sweep shows Button8 under Button10: Tab reaches it, and the
        // space's step hides it before the space would click it.
        FocusCase{"Button8ByTabThenSpace",
                  "click Button12\nclick Button4\nclick Button7\ntab\nkey space", "none", 172, 1},
        // Hidden controls are skipped; the order wraps, both ways.
        FocusCase{"TabOverHiddenOnTheTitle", "tab", "Button3", -1, 1},
        FocusCase{"TabWrapsOnTheTitle", "tab 3", "Button3", -1, 1},
        FocusCase{"BacktabFromNone", "backtab", "Button12", -1, 1},
        FocusCase{"TabAfterStart", "click Button12\ntab", "Button1", -1, 1},
        FocusCase{"BacktabAfterStart", "click Button12\nbacktab", "Button11", -1, 1},
        // An open panel follows "Razlage" in the order; a character does
        // nothing to it. Closing the panels takes the focus to the button.
        FocusCase{"MemoTakesNoCharacter", "click Button12\nclick Button10\ntab 2\nkey space",
                  "Memo2", 0, 1},
        // The up-downs take the focus in reading order among their row's
        // buttons: UpDown1 after the top row, UpDown3 (shown by the sweep)
        // first in the second. A space on one only traces.
        FocusCase{"TabReachesTheUpDowns", "click Button12\ntab 8\nkey space", "UpDown2", 0, 1},
        FocusCase{"TheSweepsUpDownLeadsTheSecondRow", "click Button12\nclick Button4\ntab 3",
                  "UpDown3", 171, 1},
        FocusCase{"PanelsClosedFromAFocusedMemo",
                  "click Button12\nclick Button10\ntab 2\nclick Button10\ntab", "Button11", -1, 1}),
    test::ByName{});

TEST_F(Focus, ASpaceOnAFocusedButtonClicksItAfterTheStep)
{
    run("click Button12\nclick Button2");
    ASSERT_EQ(form.Button2.caption(), "brez žarkov");
    surface.take();
    run("key space");
    // The step draws its pair without rays, then the click turns rays on
    // again and paints nothing of its own.
    const std::vector<std::string> drawn = surface.take();
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(form.Button2.caption(), "z žarki");
    EXPECT_EQ(form.Scene.StepIndex, -1);
    EXPECT_EQ(focused(), "Button2");
}

} // namespace
} // namespace vodogled
