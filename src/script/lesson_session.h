#pragma once

#include "script/lesson_player.h"
#include "script/lesson_recorder.h"
#include "toolkit/end_guard.h"
#include "toolkit/strip.h"

#include <memory>
#include <string>
#include <string_view>

namespace vodogled::script {

/// What a face keeps of lessons: the lesson being played, if any, its strip
/// and what the strip's buttons do, and the lesson being recorded. Every
/// face holds one beside its program. A face that can ask the user makes it
/// the program's end guard (Window::setEndGuard): a recording that holds an
/// action then holds the end until it is saved or dropped.
class LessonSession final : public EndGuard {
public:
    /// `face` is how the face plays a lesson on `form` (LessonPlayer::Face).
    LessonSession(TForm1& form, LessonPlayer::Face face);

    /// Reads a lesson's text whole and plays it from its first step, in
    /// place of any other: on the program as it is where it has just started
    /// (`fresh`), else on the program made anew. Throws LessonError for a
    /// lesson that cannot be read, and nothing of it is played. A recording
    /// ends with it unsaved (the menu offers no lesson while one records).
    void open(std::string text, bool fresh);

    /// "Zapiši lekcijo …": any lesson played ends, the program is made anew
    /// as a lesson starts (in the language shown), and all done to it from
    /// there is recorded (LessonRecorder) until endRecording. The strip says
    /// so, and once the lesson is full, that it is.
    void startRecording();
    [[nodiscard]] bool recording() const noexcept { return recorder_ != nullptr; }
    /// The lesson recorded so far, as its file (what parseLesson reads);
    /// empty while none is recorded.
    [[nodiscard]] std::string recordedLesson() const;
    /// The recording ended, the program left as it is: once its lesson is
    /// written (`saved`, which a screen reader is told), or dropped.
    void endRecording(bool saved);
    [[nodiscard]] const LessonRecorder* recorder() const noexcept { return recorder_.get(); }
    /// Whether a recording holds an action that ending it now would lose:
    /// the question before the program ends or another lesson opens. The
    /// input being handled (the "Konec" that asks) is not counted.
    [[nodiscard]] bool wouldLose() const override;
    /// The "Konec" that asked for the held end is not recorded.
    void endHeld() override;
    /// A strip button's id (lesson_item): the next step, the step before,
    /// or the lesson ended, the picture left as it is. False for another id.
    bool choose(std::string_view id);

    [[nodiscard]] bool playing() const noexcept { return player_ != nullptr; }
    /// The text of the lesson being played, as it was read.
    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    [[nodiscard]] const LessonPlayer* player() const noexcept { return player_.get(); }
    /// The strip as it is now, in the current language: the lesson's, or
    /// the recording's; not shown without either.
    [[nodiscard]] Strip strip() const;

private:
    TForm1& form_;
    LessonPlayer::Face face_;
    std::unique_ptr<LessonPlayer> player_;
    std::string text_;
    std::unique_ptr<LessonRecorder> recorder_;
};

} // namespace vodogled::script
