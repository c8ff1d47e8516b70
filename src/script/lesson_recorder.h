#pragma once

#include "app/form1.h"
#include "res/language.h"
#include "scene/overlay_choices.h"
#include "script/actions.h"
#include "toolkit/window_input.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace vodogled::script {

/// Writes down what is done to the program as a lesson (lesson.h) in the
/// runner's own action lines, whichever face does it: it watches the
/// window's inputs (Window::setInputWatcher), the one place every click,
/// key, arrow and Tab of the desktop, the page and the runner passes. A
/// change of language or of a choice beside the sketches, which no control
/// of the design brings, is written as `lang` or `show` from what it
/// changed. Each click of a button of the design ends a step, with a place
/// for its notes. Repeated presses are one line with their count. The
/// lesson starts from the program as it is when the recording starts (a
/// face makes it anew first, TForm1::restart), in the language shown, which
/// it does not name: it plays in the pupil's. It holds what parseLesson
/// takes: at most kMaxLessonActions lines of actions and kMaxLessonBytes in
/// all; once full, what follows is not written.
class LessonRecorder final : public InputWatcher {
public:
    /// Watches `form` from now until it is destroyed.
    explicit LessonRecorder(TForm1& form);
    ~LessonRecorder() override;
    LessonRecorder(const LessonRecorder&) = delete;
    LessonRecorder& operator=(const LessonRecorder&) = delete;

    /// The lesson as a file, as recorded so far: a title to fill, the
    /// action lines, and after each step's actions its note lines to fill
    /// (`note `, `note.en `) and `step`.
    [[nodiscard]] std::string text() const;
    /// The lines of actions written so far (a count of presses is one).
    [[nodiscard]] std::size_t actions() const noexcept;
    /// The steps so far, one still open counted.
    [[nodiscard]] std::size_t steps() const noexcept;
    /// Whether the lesson holds an action from before the input being
    /// handled, if any: that input may be the one that ends the program.
    [[nodiscard]] bool holdsActionsBefore() const noexcept;
    /// The input being handled is not written, as if it had not come: it
    /// asked for an end that was held ("Konec" while a lesson records).
    void forgetInput();
    /// Whether the lesson is full, and what is done now is not written.
    [[nodiscard]] bool full() const noexcept { return full_; }
    /// Told once, at the end of the action that filled the lesson.
    std::function<void()> filled;

    // InputWatcher
    void inputTaken(const WindowInput& input, bool outermost) override;
    void actionEnded() override;

private:
    /// The action an outermost input is, in the runner's words; none for
    /// work, a button beside the design's or a control that is none of the
    /// window's (a stand-in).
    [[nodiscard]] std::optional<Action> actionOf(const WindowInput& input) const;
    /// Adds an action, to the line before where it repeats it.
    void add(const Action& action);
    /// The pending line written out.
    void flush();
    /// Ends the step: its notes' places, and `step`.
    void endStep();
    /// Whether `bytes` more and `lines` more actions leave room for the
    /// last step's end and the pending line at its longest; marks the
    /// lesson full where not.
    bool room(std::size_t bytes, std::size_t lines);

    /// What was written before the outermost input being handled: lines_
    /// only grows, so its length is enough to take the input off again.
    struct Written {
        std::size_t length = 0;
        std::size_t actions = 0;
        std::size_t steps = 0;
        bool stepOpen = false;
        bool full = false;
        std::optional<Action> pending;
    };

    TForm1& form_;
    /// The first lines, in the language shown as the recording started.
    std::string header_;
    std::string lines_;
    std::size_t actions_ = 0;
    std::size_t steps_ = 0;
    bool stepOpen_ = false;
    bool full_ = false;
    bool toldFull_ = false;
    /// A line not written yet, for the presses that may repeat it.
    std::optional<Action> pending_;
    /// Over an outermost input: whether it clicked a design's button, and
    /// whether it was work whose changes are written at its end, with the
    /// language and choices before it.
    bool clicked_ = false;
    bool inInput_ = false;
    Written before_;
    bool changesWritten_ = false;
    res::Language languageBefore_ = res::kSlovene;
    OverlayChoices shownBefore_;
};

} // namespace vodogled::script
