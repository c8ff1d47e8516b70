/*
 * Keeps at most one of a lesson player and a lesson recorder alive on the form, and builds the
 * strip for whichever there is. Opening a lesson drops the recorder, and starting a recording
 * drops the player, so strip() can ask for the recorder first without hiding a lesson.
 */
#include "script/lesson_session.h"

#include "res/accessible_words.h"
#include "res/language.h"
#include "res/strings.h"
#include "script/lesson_strip.h"

#include <string>
#include <utility>

namespace vodogled::script {

LessonSession::LessonSession(TForm1& form, LessonPlayer::Face face)
    : form_(form), face_(std::move(face))
{
}

void LessonSession::open(std::string text, bool fresh)
{
    // Read before anything is touched: a LessonError thrown here leaves the lesson or recording in
    // progress as it was.
    Lesson lesson = parseLesson(text);
    if (form_.terminated()) {
        return;
    }
    recorder_.reset();
    text_ = std::move(text);
    // The face is handed over without a move, since later players and startRecording need it
    // again.
    player_ = std::make_unique<LessonPlayer>(form_, std::move(lesson), face_);
    player_->start(fresh);
}

bool LessonSession::choose(std::string_view id)
{
    if (!player_) {
        return false;
    }
    if (id == lesson_item::kNext) {
        player_->next();
    } else if (id == lesson_item::kBack) {
        player_->back();
    } else if (id == lesson_item::kEnd) {
        player_.reset();
        text_.clear();
        form_.announceText(std::string(res::spoken(res::kLessonEnded)));
    } else {
        return false;
    }
    return true;
}

void LessonSession::startRecording()
{
    if (form_.terminated()) {
        return;
    }
    player_.reset();
    text_.clear();
    recorder_.reset();
    // The recorder is made only after the restart, so that it begins with the program made anew.
    face_.restart();
    recorder_ = std::make_unique<LessonRecorder>(form_);
    // The callback holds this session's address, so the session must stay in place while the
    // recorder lives.
    recorder_->filled = [this] { form_.announceText(std::string(res::tr(res::kRecordingFull))); };
    form_.announceText(std::string(res::tr(res::kRecordingText)));
}

std::string LessonSession::recordedLesson() const
{
    return recorder_ ? recorder_->text() : std::string();
}

void LessonSession::endRecording(bool saved)
{
    if (!recorder_) {
        return;
    }
    recorder_.reset();
    if (saved) {
        form_.announceText(std::string(res::spoken(res::kRecordingSaved)));
    }
}

bool LessonSession::wouldLose() const
{
    return recorder_ && recorder_->holdsActionsBefore();
}

void LessonSession::endHeld()
{
    if (recorder_) {
        recorder_->forgetInput();
    }
}

Strip LessonSession::strip() const
{
    if (recorder_) {
        return recordingStrip(*recorder_, form_.ScreenWidth());
    }
    return player_ ? lessonStrip(*player_, form_.ScreenWidth()) : Strip{};
}

} // namespace vodogled::script
