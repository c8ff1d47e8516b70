#pragma once

#include "app/form1.h"
#include "script/lesson.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vodogled::script {

/// Plays a lesson on the program step by step, forwards and back, as every
/// face plays it. A step is played by performing its actions and then
/// showing its note; going back plays the lesson again from the program as
/// it starts up to the step before, so the picture is exactly what it was
/// there. While a step is shown the pupil may act on the program too; the
/// next step then first plays the lesson again to the step shown, dropping
/// the pupil's own actions, as the strip has said it will.
class LessonPlayer {
public:
    /// What the face does for the player.
    struct Face {
        /// The program made anew in place (TForm1::restart), and whatever
        /// the face keeps of that (the page's log).
        std::function<void()> restart;
        /// One of the lesson's actions, performed as the face performs the
        /// pupil's (the page logs its echo).
        std::function<void(const Action&)> perform;
        /// A step's note in the language shown, after its actions; empty
        /// for a step without one (the runner and the page log it).
        std::function<void(const std::string&)> noted;
    };

    LessonPlayer(TForm1& form, Lesson lesson, Face face);

    /// Plays the first step: on the program as it is where it has just
    /// started (`fresh`), else on the program made anew.
    void start(bool fresh);
    /// The next step; nothing at the last one.
    void next();
    /// The step before, played again from the start; nothing at the first.
    void back();

    /// The step shown, from 1; 0 before the lesson starts.
    [[nodiscard]] std::size_t step() const noexcept { return step_; }
    [[nodiscard]] std::size_t steps() const noexcept { return lesson_.steps.size(); }
    [[nodiscard]] bool atFirst() const noexcept { return step_ <= 1; }
    [[nodiscard]] bool atLast() const noexcept { return step_ >= steps(); }
    /// Whether the pupil has acted on the program since the step was shown.
    [[nodiscard]] bool pupilActed() const noexcept;
    /// The note of the step shown, in the language shown.
    [[nodiscard]] std::string note() const;
    [[nodiscard]] const Lesson& lesson() const noexcept { return lesson_; }

private:
    /// Performs the actions of step `n` (from 1) and shows its note.
    void play(std::size_t n);
    /// The program made anew and steps 1 … `n` played on it.
    void playTo(std::size_t n);
    /// What a screen reader is told of the step shown.
    void announce(bool dropped);

    TForm1& form_;
    Lesson lesson_;
    Face face_;
    std::size_t step_ = 0;
    /// The program's handled events once the step was shown.
    std::uint64_t handledThen_ = 0;
};

} // namespace vodogled::script
