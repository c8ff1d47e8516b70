/*
 * Moves through a parsed lesson, handing each action and then the step's note to the face. play
 * goes one step on from the program as it stands, while playTo restarts the program and replays
 * from step 1, which serves both going back and dropping the pupil's own actions. The event count
 * that play keeps at its end is what pupilActed compares with.
 */
#include "script/lesson_player.h"

#include "res/accessible_words.h"
#include "res/language.h"
#include "script/lesson_strip.h"

#include <utility>

namespace vodogled::script {

LessonPlayer::LessonPlayer(TForm1& form, Lesson lesson, Face face)
    : form_(form), lesson_(std::move(lesson)), face_(std::move(face))
{
}

void LessonPlayer::start(bool fresh)
{
    if (fresh) {
        step_ = 0;
        play(1);
    } else {
        playTo(1);
    }
    announce(false);
}

void LessonPlayer::next()
{
    if (atLast() || form_.terminated()) {
        return;
    }
    // Asked before playTo, whose replay takes the event count anew.
    const bool dropped = pupilActed();
    if (dropped) {
        playTo(step_);
    }
    play(step_ + 1);
    announce(dropped);
}

void LessonPlayer::back()
{
    if (atFirst() || form_.terminated()) {
        return;
    }
    playTo(step_ - 1);
    announce(false);
}

bool LessonPlayer::pupilActed() const noexcept
{
    return step_ > 0 && form_.eventsHandled() != handledThen_;
}

std::string LessonPlayer::note() const
{
    if (step_ == 0) {
        return {};
    }
    return lesson_.steps[step_ - 1].noteIn(res::languageCode(res::currentLanguage()));
}

void LessonPlayer::play(std::size_t n)
{
    for (const Action& action : lesson_.steps[n - 1].actions) {
        // An action may end the program, and the rest of the step is then skipped.
        if (form_.terminated()) {
            break;
        }
        face_.perform(action);
    }
    step_ = n;
    if (const std::string shown = note(); face_.noted && !shown.empty()) {
        face_.noted(shown);
    }
    // Taken after the step's actions, so that they are not counted as the pupil's.
    handledThen_ = form_.eventsHandled();
}

void LessonPlayer::playTo(std::size_t n)
{
    face_.restart();
    for (std::size_t k = 1; k <= n && !form_.terminated(); ++k) {
        play(k);
    }
}

void LessonPlayer::announce(bool dropped)
{
    std::string words;
    if (dropped) {
        words = res::spoken(res::kLessonDropped);
        words += ' ';
    }
    words += stepWords(step_, steps());
    if (const std::string said = note(); !said.empty()) {
        words += ". ";
        words += said;
    }
    form_.announceText(std::move(words));
}

} // namespace vodogled::script
