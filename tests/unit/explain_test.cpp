/*
 * Clicks buttons on a form and checks which memos show afterwards, together with the Scene's
 * closed flag, sketch number and step index. Button10 alternates: with the flag at 1 it opens the
 * pair that belongs to the sketch number, and with the flag at 0 it hides the memos and ends the
 * run. Button11 only lowers the sketch number and leaves open memos alone. State carries from
 * click to click within one WorkingScreen, so a test that needs a fresh start builds another.
 */
#include "app/form1.h"
#include "support/working_screen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vodogled {
namespace {

using test::WorkingScreen;

/// Every memo assignment in order, with the tracing step in force at the time.
struct MemoLog : WindowListener {
    explicit MemoLog(const TForm1& form) : f(form) {}
    void controlChanged(Control& control, ControlChange change) override
    {
        // Other controls and other kinds of change are dropped, so the log can be compared
        // exactly. The step index is read during the notification: a memo hidden after the reset
        // would log @-1 instead of @6.
        if (control.kind() == ControlKind::Memo && change == ControlChange::Visible) {
            lines.push_back(control.name() + (control.visible() ? " show" : " hide") + " @" +
                            std::to_string(f.Scene.StepIndex));
        }
    }
    // Held by reference, so the form must outlive the log.
    const TForm1& f;
    std::vector<std::string> lines;
};

struct PairCase {
    int32_t sketch;
    std::string heading;
    std::string text;
};

class ExplanationPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(ExplanationPair, OpensHeadingThenTextAndClosingHidesAllEightThenRedraws)
{
    const PairCase& c = GetParam();
    WorkingScreen w;
    w.form.Scene.SketchNo = c.sketch;
    // Any value other than -1 would do: it lets the log tell hiding before the reset from hiding
    // after it.
    w.form.Scene.StepIndex = 6;
    MemoLog log(w.form);
    w.form.setListener(&log);

    w.form.clickButton(w.form.Button10);
    EXPECT_EQ(log.lines, (std::vector<std::string>{c.heading + " show @6", c.text + " show @6"}));
    EXPECT_EQ(w.visibleMemos(), (std::vector<std::string>{c.heading, c.text}));
    EXPECT_EQ(w.form.Scene.ExplainClosed, 0);
    EXPECT_TRUE(w.surface.take().empty()); // opening draws nothing

    // Drops the two "show" entries so that the next comparison holds the closing click alone.
    log.lines.clear();
    w.form.clickButton(w.form.Button10);
    // All eight are hidden, whichever pair was showing, before the backdrop
    // resets the run.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Memo1 hide @6", "Memo2 hide @6", "Memo3 hide @6", "Memo4 hide @6",
                             "Memo5 hide @6", "Memo6 hide @6", "Memo7 hide @6", "Memo8 hide @6"}));
    EXPECT_TRUE(w.visibleMemos().empty());
    EXPECT_EQ(w.form.Scene.StepIndex, -1);
    EXPECT_EQ(w.form.Scene.ExplainClosed, 1);
    // Closing keeps the sketch number, so another click would open the same pair again.
    EXPECT_EQ(w.form.Scene.SketchNo, c.sketch);
    // The log is declared after the screen and so is destroyed first; detaching it leaves the form
    // no pointer to a dead listener.
    w.form.setListener(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Explanations, ExplanationPair,
    ::testing::Values(PairCase{1, "Memo1", "Memo2"}, PairCase{2, "Memo3", "Memo4"},
                      PairCase{3, "Memo5", "Memo6"}, PairCase{4, "Memo7", "Memo8"}),
    [](const auto& row) { return "Sketch" + std::to_string(row.param.sketch); });

TEST(Explanations, RightAfterStartOpensSketchOne)
{
    WorkingScreen w;
    w.form.clickButton(w.form.Button10);
    EXPECT_EQ(w.visibleMemos(), (std::vector<std::string>{"Memo1", "Memo2"}));
}

TEST(Explanations, ASketchNumberOutsideOneToFourOpensNothing)
{
    // 0 and 5 lie just outside the valid range, and -1 covers negative numbers.
    for (int32_t sketch : {0, 5, -1}) {
        WorkingScreen w;
        w.form.Scene.SketchNo = sketch;
        w.form.clickButton(w.form.Button10);
        EXPECT_TRUE(w.visibleMemos().empty()) << sketch;
        // The flag stays at 1, so the next click counts as an opening again, not as a closing.
        EXPECT_EQ(w.form.Scene.ExplainClosed, 1) << sketch;
    }
}

// One run through the states: each step is a click, then the panels, the
// flag and the sketch number after it.
enum class Step { Razlage, Back, PointSketch, Sweep, ViewToggle };

struct StateRow {
    Step step;
    std::vector<std::string> visible;
    int32_t explainClosed;
    int32_t sketchNo;
};

Button& buttonFor(TForm1& f, Step step)
{
    switch (step) {
    case Step::Razlage:
        return f.Button10;
    case Step::Back:
        return f.Button11;
    case Step::PointSketch:
        return f.Button1;
    case Step::Sweep:
        return f.Button4;
    case Step::ViewToggle:
        return f.Button5;
    }
    // Every enumerator returns above; this gives the function a result for any other value.
    return f.Button10;
}

TEST(Explanations, StateTable)
{
    const std::vector<std::string> none;
    const std::vector<std::string> one{"Memo1", "Memo2"};
    const std::vector<std::string> two{"Memo3", "Memo4"};
    const std::vector<std::string> three{"Memo5", "Memo6"};
    const std::vector<std::string> four{"Memo7", "Memo8"};
    // Rows depend on those before them. The pair is chosen at opening: the first Sweep moves
    // sketch 1 to 2 while Memo1 and Memo2 stay, the next click closes them, and only the one after
    // opens Memo3 and Memo4. The single ViewToggle also lasts: Sweep leads to sketch 2 before it
    // and to 4 after it.
    const std::vector<StateRow> rows{
        {Step::Back, none, 1, 1}, // "<" at 1 does nothing
        {Step::Razlage, one, 0, 1},
        {Step::Sweep, one, 0, 2}, // an open pair stays while another sketch is drawn
        {Step::Razlage, none, 1, 2},
        {Step::Razlage, two, 0, 2},
        {Step::Back, two, 0, 1}, // "<" leaves the panels that show
        {Step::Razlage, none, 1, 1},
        {Step::ViewToggle, none, 1, 1},
        {Step::Razlage, one, 0, 1}, // the view does not choose the explanation
        {Step::Razlage, none, 1, 1},
        {Step::PointSketch, none, 1, 3},
        {Step::Razlage, three, 0, 3},
        {Step::Back, three, 0, 2},
        {Step::Back, three, 0, 1},
        {Step::Razlage, none, 1, 1},
        {Step::Razlage, one, 0, 1},
        {Step::Razlage, none, 1, 1},
        {Step::Sweep, none, 1, 4},
        {Step::Razlage, four, 0, 4},
        {Step::PointSketch, four, 0, 3},
        {Step::Razlage, none, 1, 3},
    };
    WorkingScreen w;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        w.form.clickButton(buttonFor(w.form, rows[i].step));
        EXPECT_EQ(w.visibleMemos(), rows[i].visible) << "row " << i;
        EXPECT_EQ(w.form.Scene.ExplainClosed, rows[i].explainClosed) << "row " << i;
        EXPECT_EQ(w.form.Scene.SketchNo, rows[i].sketchNo) << "row " << i;
    }
}

TEST(Explanations, ClosingAfterASweepRedrawsTheBackdropAndEndsTheRun)
{
    WorkingScreen w;
    w.form.clickButton(w.form.Button10);
    w.form.clickButton(w.form.Button4);
    // Without a run in progress, the -1 expected below would prove nothing.
    ASSERT_GT(w.form.Scene.StepIndex, 0);
    // Discards what the sweep drew, so the last check sees only the closing click's drawing.
    w.surface.take();
    w.form.clickButton(w.form.Button10);
    EXPECT_EQ(w.form.Scene.StepIndex, -1);
    EXPECT_FALSE(w.surface.take().empty()); // the backdrop is drawn again
}

TEST(Explanations, BackNeverGoesBelowOneAndDrawsNothing)
{
    struct Row {
        int32_t before;
        int32_t after;
    };
    for (const Row& row : {Row{1, 1}, Row{2, 1}, Row{3, 2}, Row{4, 3}}) {
        WorkingScreen w;
        w.form.Scene.SketchNo = row.before;
        // Must differ from -1, to show that going back does not end the run as closing does.
        w.form.Scene.StepIndex = 5;
        w.form.clickButton(w.form.Button11);
        EXPECT_EQ(w.form.Scene.SketchNo, row.after) << row.before;
        EXPECT_EQ(w.form.Scene.StepIndex, 5) << row.before;
        EXPECT_TRUE(w.surface.take().empty()) << row.before;
    }
}

} // namespace
} // namespace vodogled
