// Randomised sequences of clicks, arrows, keys and the choices shown beside
// the sketches, on fixed seeds.
//
// In the first mode every action is one a user can take on what is visible at
// that moment, and after every event the scene's relations are checked, and
// at every canvas operation the positions being drawn. In the second mode
// every control is acted on whether it is visible or not, straight through to
// its handler, and only crashes, hangs, leaks and undefined behaviour count
// (the sanitizer build finds the last three).
//
// A failing sequence is printed as a script for vodogled-script, shortened to
// the fewest actions that still break the same relation; a crash or a hang
// prints the replay of the sequence that was running. Both modes run on
// screens 800, 1024 and 1280 pixels wide.
//
// VODOGLED_FUZZ_ITERATIONS sets how many sequences run per mode and screen
// width (longer runs by hand); VODOGLED_FUZZ_SEED runs that one seed only.

#include "app/form1.h"
#include "support/crash_note.h"
#include "support/fake_surface.h"
#include "support/fuzz_sequences.h"
#include "support/hang_watchdog.h"
#include "support/scene_relations.h"
#include "toolkit/canvas_tap.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// An error found by UndefinedBehaviorSanitizer aborts, like one of
// AddressSanitizer, so that the crash note names the sequence.
extern "C" const char* __ubsan_default_options()
{
    return "abort_on_error=1";
}
#endif

namespace vodogled {
namespace {

using script::actionLine;
using test::Action;
using test::Broken;
using test::Event;
using test::Reach;
using test::replayScript;

// Sequences per mode and screen width: some 500 000 events in each mode, most
// of them key presses, in half a minute in the sanitizer build.
constexpr int kDefaultSequences = 150;
// Only a handler that never returns takes this long; a sweep takes
// milliseconds.
constexpr std::chrono::milliseconds kHangLimit{20000};
// Replays allowed to shorten one failing sequence.
constexpr int kShrinkReplays = 1500;
constexpr int kScreenWidths[] = {800, 1024, 1280};

/// The fake surface with a hook called before every drawing operation (not
/// before the settings of pen, brush and font).
class HookedSurface final : public test::FakeSurface {
public:
    explicit HookedSurface(std::function<void()> hook)
        : hooked(FakeSurface::canvas(), [hook = std::move(hook)](const CanvasOp& op) {
              if (op.kind != CanvasOp::Kind::Pen && op.kind != CanvasOp::Kind::Brush &&
                  op.kind != CanvasOp::Kind::Font) {
                  hook();
              }
          })
    {
    }
    Canvas& canvas() override { return hooked; }
    CanvasTap hooked;
};

struct Failure {
    Broken broken;
    size_t line = 0; // index of the action whose event broke it
    int event = 0;   // which repetition of that action, from 1
};

/// The program in a window of the given screen width, taking actions and,
/// in the first mode, checking after every event.
class CheckedProgram final : public WindowListener {
public:
    CheckedProgram(int width, Reach reach, test::HangWatchdog* watchdog)
        : reach_(reach), watchdog_(watchdog), surface_([this] { checkDrawing(); }),
          form_(surface_, width)
    {
        form_.setListener(this);
        form_.create();
        surface_.take();
    }

    [[nodiscard]] TForm1& form() noexcept { return form_; }
    [[nodiscard]] bool ended() const noexcept { return form_.terminated(); }

    /// Performs every repetition of the action; stops at the first broken
    /// relation.
    std::optional<Failure> perform(const Action& action, size_t line)
    {
        for (int i = 1; i <= action.count && !ended(); ++i) {
            if (std::optional<Broken> broken = performEvent(action)) {
                return Failure{*broken, line, i};
            }
        }
        return std::nullopt;
    }

    void handlerFailed(const std::string& what) override
    {
        // Every handler either cannot fail or catches its own failures.
        note(Broken{"no failure escapes a handler", what});
    }

    void failureContained(const std::string& what) override
    {
        // The guards hold only the solver's arithmetic failures back
        // unremarked; anything else is a programming error.
        note(Broken{"no failure but an arithmetic one in a guarded step", what});
    }

private:
    std::optional<Broken> performEvent(const Action& action)
    {
        if (action.kind == Action::Kind::Key) {
            // A key press is two events: the window's step, then the
            // character going on to the focused control, where a space
            // clicks a focused button.
            checkEvent({Event::Kind::Key, nullptr}, test::Drawing::TracedPair,
                       [&] { form_.keyPreview(action.key); });
            if (Button* button = form_.buttonTakingKey(action.key)) {
                checkEvent({Event::Kind::Click, button}, drawingOfClick(button->name()),
                           [&] { form_.clickButton(*button); });
            }
        } else {
            checkEvent({test::eventKind(action), nullptr},
                       action.kind == Action::Kind::Click ? drawingOfClick(action.name)
                                                          : test::Drawing::Other,
                       [&] { return test::performOnce(form_, action).control; });
        }
        std::optional<Broken> broken;
        broken.swap(broken_);
        return broken;
    }

    static test::Drawing drawingOfClick(const std::string& button)
    {
        return button == "Button4" ? test::Drawing::SweptPair : test::Drawing::Other;
    }

    /// Runs one event, whose drawing is checked as `drawing`, and checks the
    /// relations after it; `run` gives the control acted on where the event
    /// does not name it beforehand.
    template <typename Run> void checkEvent(Event event, test::Drawing drawing, Run&& run)
    {
        const test::Snapshot before = test::snapshot(form_);
        drawing_ = drawing;
        checkedStep_.reset();
        if (watchdog_ != nullptr) {
            watchdog_->eventStarts();
        }
        if constexpr (std::is_same_v<decltype(run()), const Control*>) {
            event.control = run();
        } else {
            run();
        }
        if (watchdog_ != nullptr) {
            watchdog_->eventEnds();
        }
        const std::vector<std::string> drawn = surface_.take();
        if (reach_ == Reach::Visible && !broken_) {
            broken_ = test::brokenRelation(before, event, form_, history_);
        }
        if (reach_ == Reach::Visible && !broken_) {
            broken_ = brokenOverlay(drawn);
        }
    }

    /// Only what is shown over the picture draws on the overlay: with
    /// every choice off, or only the dashed extensions (the picture's own),
    /// an event at most clears what was drawn.
    std::optional<Broken> brokenOverlay(const std::vector<std::string>& drawn) const
    {
        OverlayChoices over = form_.shown();
        over.set(OverlayChoice::Dashed, false);
        if (over != OverlayChoices{}) {
            return std::nullopt;
        }
        for (const std::string& line : drawn) {
            if (line.rfind("overlay ", 0) == 0 && line != "overlay clear") {
                return Broken{"nothing is drawn over the picture while no choice over it is shown",
                              line};
            }
        }
        return std::nullopt;
    }

    void note(const Broken& broken)
    {
        if (!broken_) {
            broken_ = broken;
        }
    }

    /// At a canvas operation of a traced or swept pair: the positions it is
    /// drawn from. Each pair is checked once; a backdrop draws before the
    /// sweep's first pair (StepIndex -1 then).
    void checkDrawing()
    {
        if (reach_ != Reach::Visible || drawing_ == test::Drawing::Other ||
            form_.Scene.StepIndex < 0 || checkedStep_ == form_.Scene.StepIndex) {
            return;
        }
        checkedStep_ = form_.Scene.StepIndex;
        if (std::optional<Broken> broken = test::brokenPicture(form_.Scene, drawing_)) {
            note(*broken);
        }
    }

    Reach reach_;
    test::HangWatchdog* watchdog_;
    HookedSurface surface_;
    TForm1 form_;
    test::History history_;
    test::Drawing drawing_ = test::Drawing::Other;
    std::optional<int32_t> checkedStep_;
    std::optional<Broken> broken_;
};

// ---- The sequences.

struct SeedRun {
    std::vector<Action> actions;
    std::optional<Failure> failure;
    long events = 0;
};

const char* modeName(Reach reach)
{
    return reach == Reach::Visible ? "visible controls" : "every control";
}

/// Generates and runs one sequence, action by action, each chosen from the
/// window as it then is.
SeedRun runSeed(Reach reach, int width, uint32_t seed, test::HangWatchdog& watchdog)
{
    SeedRun run;
    test::CrashNote::clear();
    test::CrashNote::add("seed " + std::to_string(seed) + ", " + modeName(reach) +
                         "; replay with vodogled-script:\n" + replayScript(width, {}));
    CheckedProgram program(width, reach, &watchdog);
    test::SequenceGenerator generator(reach, width, seed);
    while (const std::optional<Action> action = generator.next(program.form())) {
        run.actions.push_back(*action);
        test::CrashNote::add(actionLine(*action) + '\n');
        run.events += action->count;
        run.failure = program.perform(*action, run.actions.size() - 1);
        if (run.failure) {
            break;
        }
    }
    test::CrashNote::clear();
    return run;
}

/// Runs a fixed list of actions; the first broken relation, if any.
std::optional<Failure> replay(Reach reach, int width, const std::vector<Action>& actions)
{
    CheckedProgram program(width, reach, nullptr);
    for (size_t i = 0; i < actions.size() && !program.ended(); ++i) {
        if (std::optional<Failure> failure = program.perform(actions[i], i)) {
            return failure;
        }
    }
    return std::nullopt;
}

/// Fewer and shorter actions that still break the same relation: chunks of
/// lines are dropped, halving the chunk, then repetition counts are cut down,
/// and again while that helps. A dropped line can leave a later click on a
/// control that is hidden by then; the window ignores it, as the runner does.
std::vector<Action> shrink(Reach reach, int width, std::vector<Action> actions,
                           const std::string& relation)
{
    int budget = kShrinkReplays;
    const auto stillFails = [&](const std::vector<Action>& candidate) {
        --budget;
        const std::optional<Failure> f = replay(reach, width, candidate);
        return f && f->broken.relation == relation;
    };
    for (bool shorter = true; shorter && budget > 0;) {
        shorter = false;
        for (size_t chunk = std::max<size_t>(actions.size() / 2, 1); chunk > 0 && budget > 0;
             chunk /= 2) {
            for (size_t start = 0; start < actions.size() && budget > 0;) {
                std::vector<Action> candidate = actions;
                const size_t end = std::min(actions.size(), start + chunk);
                candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                                candidate.begin() + static_cast<std::ptrdiff_t>(end));
                if (!candidate.empty() && stillFails(candidate)) {
                    actions = std::move(candidate);
                    shorter = true;
                } else {
                    start += chunk;
                }
            }
        }
        for (size_t i = 0; i < actions.size() && budget > 0; ++i) {
            // The smallest count that still fails, by bisection.
            int low = 1;
            int high = actions[i].count;
            while (low < high && budget > 0) {
                std::vector<Action> candidate = actions;
                candidate[i].count = (low + high) / 2;
                if (stillFails(candidate)) {
                    high = candidate[i].count;
                    actions = std::move(candidate);
                    shorter = true;
                } else {
                    low = candidate[i].count + 1;
                }
            }
        }
    }
    return actions;
}

int sequencesPerWidth()
{
    const char* text = std::getenv("VODOGLED_FUZZ_ITERATIONS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : kDefaultSequences;
}

std::optional<uint32_t> onlySeed()
{
    const char* text = std::getenv("VODOGLED_FUZZ_SEED");
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}

void runMode(Reach reach)
{
    test::CrashNote::install();
    test::HangWatchdog watchdog(kHangLimit);
    const std::optional<uint32_t> only = onlySeed();
    const int sequences = only ? 1 : sequencesPerWidth();
    long events = 0;
    // Each relation is shortened and printed once; later seeds that break
    // it again are only named.
    std::map<std::string, std::vector<std::string>> alsoBrokenBy;
    for (const int width : kScreenWidths) {
        for (int i = 0; i < sequences; ++i) {
            const uint32_t seed = only ? *only : static_cast<uint32_t>(i + 1);
            const std::string name = "seed " + std::to_string(seed) + ", screen " +
                                     std::to_string(width) + ", " + modeName(reach);
            SCOPED_TRACE(name);
            const SeedRun run = runSeed(reach, width, seed, watchdog);
            events += run.events;
            if (!run.failure) {
                continue;
            }
            const Failure& f = *run.failure;
            const auto known = alsoBrokenBy.find(f.broken.relation);
            if (known != alsoBrokenBy.end()) {
                known->second.push_back(name);
                continue;
            }
            alsoBrokenBy[f.broken.relation];
            const std::vector<Action> shortest = shrink(
                reach, width,
                std::vector<Action>(run.actions.begin(),
                                    run.actions.begin() + static_cast<std::ptrdiff_t>(f.line + 1)),
                f.broken.relation);
            const std::optional<Failure> shortFailure = replay(reach, width, shortest);
            ADD_FAILURE() << "Broken: " << f.broken.relation << "\nat event " << f.event
                          << " of line " << f.line + 2 << " (" << actionLine(run.actions[f.line])
                          << ") of the seed's " << run.actions.size() + 1
                          << " lines: " << f.broken.detail
                          << "\nShortest replay found, broken at its last event: "
                          << (shortFailure ? shortFailure->broken.detail : "") << '\n'
                          << replayScript(width, shortest);
        }
    }
    for (const auto& [relation, seeds] : alsoBrokenBy) {
        if (!seeds.empty()) {
            std::string list;
            for (const std::string& seed : seeds) {
                list += "\n  " + seed;
            }
            ADD_FAILURE() << "Broken again: " << relation << ", by" << list;
        }
    }
    std::cout << "[ fuzz     ] " << modeName(reach) << ": " << events << " events\n";
}

TEST(Fuzz, VisibleActionsKeepEveryRelation)
{
    runMode(Reach::Visible);
}

TEST(Fuzz, ActionsOnEveryControlNeverCrashOrHang)
{
    runMode(Reach::Every);
}

// ---- The checks themselves find what they look for.

TEST(Fuzz, TheRelationsNoticeABrokenScene)
{
    struct Case {
        const char* name;
        std::function<void(TForm1&)> corrupt;
        const char* relation;
    };
    const Case cases[] = {
        {"ratio", [](TForm1& f) { f.Scene.IndexRatio = 0.75; }, "IndexRatio goes with ViewMode"},
        {"observer", [](TForm1& f) { f.Scene.TToSurface = 60; },
         "TToSurface is 50 and UpDown3 hidden while SubjectMode is 1"},
        {"panel", [](TForm1& f) { f.Memo6.show(); },
         "ExplainClosed is 1 exactly when no panel is shown"},
        {"start angle", [](TForm1& f) { f.Scene.StartAngleDeg = 45.5; },
         "StartAngleDeg is one of the view's start angles"},
        {"mirror", [](TForm1& f) { f.Scene.MirrorBase = 699; }, "MirrorBase is 700"},
        {"label", [](TForm1& f) { f.Label10.setCaption("210"); },
         "a value label shows its field as last written"},
        {"nan", [](TForm1& f) { f.Scene.EndX1 = std::nan(""); }, "every real field is finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeSurface surface;
        TForm1 form(surface, 1024);
        form.create();
        form.clickButton(form.Button12);
        test::History history;
        const test::Snapshot before = test::snapshot(form);
        form.clickButton(form.Button6);
        const Event event{Event::Kind::Click, &form.Button6};
        EXPECT_FALSE(test::brokenRelation(before, event, form, history));
        c.corrupt(form);
        test::History again;
        const std::optional<Broken> broken = test::brokenRelation(before, event, form, again);
        ASSERT_TRUE(broken);
        EXPECT_EQ(broken->relation, c.relation);
    }
}

TEST(Fuzz, ThePictureCheckNoticesAWrappedImage)
{
    // A pair whose refracted rays are almost parallel has its image some
    // 10^17 pixels away; only its low 32 bits would fit the offsets.
    SceneState s;
    s.ViewMode = kViewFromAir;
    s.VertShift = 150;
    s.TToSurface = 50;
    s.HorShift = 400;
    s.MirrorBase = 700;
    s.SurfDX1 = -186.5;
    s.ImageRun = 5.0e17;
    s.TanOut1 = -2.0;
    s.EndX1 = s.EndX2 = s.PrevEndX1 = s.PrevEndX2 = 400;
    // The low 32 bits of round(SurfDX1 - ImageRun) and of its depth.
    s.ImageDX = 743309126;
    s.ImageDY = 371654656;
    const std::optional<Broken> broken = test::brokenPicture(s, test::Drawing::TracedPair);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->relation, "the image offsets hold the rounded image");
}

TEST(Fuzz, ReplayScriptsUseTheRunnersWords)
{
    const std::vector<Action> actions = {
        {Action::Kind::Click, "Button12", U'n', 1, false},
        {Action::Kind::Key, "", U' ', 3, false},
        {Action::Kind::Key, "", U'č', 1, false},
        {Action::Kind::Up, "UpDown3", U'n', 2, true},
        {Action::Kind::Down, "UpDown5", U'n', 1, false},
        {Action::Kind::Click, "Button8", U'n', 1, true},
        {Action::Kind::Show, "caustic", U'n', 1, false, 1.0, false, NavigationKey::Up, true},
        {Action::Kind::Show, "readout", U'n', 1, false},
    };
    EXPECT_EQ(replayScript(800, actions), "screen 800\nclick Button12\nkey space 3\nkey č\n"
                                          "force up UpDown3 2\ndown UpDown5\nforce click Button8\n"
                                          "show caustic on\nshow readout off\n");
}

} // namespace
} // namespace vodogled
