/*
 * Writes window inputs down as lesson text, holding the latest action back as a pending line so
 * that a repeated press only raises its count. For an outermost input, inputTaken keeps a snapshot
 * and adds the action; actionEnded then adds changes of language and choices and closes the step
 * after a click on a design button. Between the two, forgetInput can put the snapshot back. room
 * reckons with the pending line at its longest and a step's end, so that text can complete the
 * lesson within parseLesson's bounds.
 */
#include "script/lesson_recorder.h"

#include "res/accessible_words.h"
#include "res/strings.h"
#include "script/lesson.h"

#include <algorithm>

namespace vodogled::script {

namespace {

// Looks the control up by address and gives it back as its own type, or null where the list does
// not hold it.
template <typename ControlT>
const ControlT* among(const std::vector<ControlT*>& controls, const Control* control)
{
    const auto it = std::find(controls.begin(), controls.end(), control);
    return it != controls.end() ? *it : nullptr;
}

/// Whether a press repeats the one before, so that the two are one line.
bool repeats(const Action& next, const Action& before)
{
    switch (next.kind) {
    case Action::Kind::Key:
    case Action::Kind::Up:
    case Action::Kind::Down:
    case Action::Kind::Tab:
    case Action::Kind::Backtab:
    case Action::Kind::Navigate:
        break;
    default:
        return false;
    }
    // The counts are made equal so that they do not enter the comparison. A line that has reached
    // kMaxCount takes no more, and the next press starts another.
    Action same = before;
    same.count = next.count;
    return same == next && before.count < kMaxCount;
}

/// The places for a step's notes, one a language, and its end.
std::string stepEnd()
{
    // The bare `note` stands for Slovene when parseLesson reads it, so the loop leaves that
    // language out.
    std::string end = "note \n";
    for (res::Language n = 0; n < res::languageCount(); ++n) {
        if (n != res::kSlovene) {
            end += "note.";
            end += res::languageCode(n);
            end += " \n";
        }
    }
    end += "step\n";
    return end;
}

/// A caption as one comment line: the button a click names, for the
/// teacher who reads the lesson.
std::string captionComment(const Control& button)
{
    // A line break left in would make the rest of the caption a lesson line of its own.
    std::string caption = button.caption();
    std::replace_if(
        caption.begin(), caption.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return caption.empty() ? std::string() : "# " + caption + '\n';
}

/// A setting's name as one comment line, above the first click of its
/// arrows: `up UpDown2` tells a teacher nothing of what it changes.
std::string settingComment(const Action& arrow)
{
    const std::string name = res::accessibleWords(arrow.name).name;
    return name.empty() ? std::string() : "# " + name + '\n';
}

bool isArrow(const Action& action)
{
    return action.kind == Action::Kind::Up || action.kind == Action::Kind::Down;
}

/// The lesson's first lines: what to fill in, and the title's places.
std::string header()
{
    std::string text = "# ";
    text += res::tr(res::kRecordedLessonHeader);
    text += "\ntitle \n";
    for (res::Language n = 0; n < res::languageCount(); ++n) {
        if (n != res::kSlovene) {
            text += "title.";
            text += res::languageCode(n);
            text += " \n";
        }
    }
    return text;
}

std::string lineOf(const Action& action)
{
    return actionLine(action) + '\n';
}

} // namespace

LessonRecorder::LessonRecorder(TForm1& form) : form_(form), header_(header())
{
    form_.setInputWatcher(this);
}

LessonRecorder::~LessonRecorder()
{
    form_.setInputWatcher(nullptr);
}

std::string LessonRecorder::text() const
{
    // Completes a copy: the pending line stays open to repeats and the recording goes on.
    std::string text = header_;
    text += lines_;
    if (pending_) {
        text += lineOf(*pending_);
    }
    // Nothing done is a step too, so that the reader takes the lesson.
    if (stepOpen_ || steps_ == 0) {
        text += stepEnd();
    }
    return text;
}

std::size_t LessonRecorder::actions() const noexcept
{
    return actions_;
}

std::size_t LessonRecorder::steps() const noexcept
{
    return steps_ + (stepOpen_ ? 1 : 0);
}

std::optional<Action> LessonRecorder::actionOf(const WindowInput& input) const
{
    Action action;
    switch (input.kind) {
    case WindowInput::Kind::Click: {
        const Button* button = among(form_.buttons(), input.control);
        if (button == nullptr) {
            return std::nullopt;
        }
        action.kind = Action::Kind::Click;
        action.name = button->name();
        return action;
    }
    case WindowInput::Kind::Arrow: {
        const UpDown* upDown = among(form_.upDowns(), input.control);
        if (upDown == nullptr) {
            return std::nullopt;
        }
        action.kind = input.arrow == Arrow::Up ? Action::Kind::Up : Action::Kind::Down;
        action.name = upDown->name();
        return action;
    }
    case WindowInput::Kind::Key:
        action.kind = Action::Kind::Key;
        action.key = input.character;
        // A key the runner cannot spell (a control character from the
        // desktop's keyboard) does what every key but a space does: it
        // traces the next pair, as `n` does.
        try {
            // A round trip: the action is written as a line and parsed back, and has to come out
            // equal.
            if (parseAction(splitWords(actionLine(action))) != action) {
                action.key = U'n';
            }
        } catch (const ScriptError&) {
            action.key = U'n';
        }
        return action;
    case WindowInput::Kind::Tab:
        action.kind = Action::Kind::Tab;
        return action;
    case WindowInput::Kind::Backtab:
        action.kind = Action::Kind::Backtab;
        return action;
    case WindowInput::Kind::Navigation:
        action.kind = Action::Kind::Navigate;
        action.navigation = input.navigation;
        return action;
    case WindowInput::Kind::Afresh:
        action.kind = Action::Kind::Afresh;
        return action;
    case WindowInput::Kind::Work:
        break;
    }
    return std::nullopt;
}

void LessonRecorder::inputTaken(const WindowInput& input, bool outermost)
{
    const bool designClick =
        input.kind == WindowInput::Kind::Click && among(form_.buttons(), input.control) != nullptr;
    // An input raised inside another is not written, since playing the outer one brings it about
    // again.
    if (!outermost) {
        // A space on a focused button clicks it: that ends a step too.
        clicked_ = clicked_ || designClick;
        return;
    }
    inInput_ = true;
    // Taken before anything is flushed or added, so that forgetInput can put back the pending line
    // too.
    before_ = {.length = lines_.size(),
               .actions = actions_,
               .steps = steps_,
               .stepOpen = stepOpen_,
               .full = full_,
               .pending = pending_};
    clicked_ = designClick;
    // Work and clicks on extra controls may change the language or the choices with no action line
    // to show for it, so actionEnded compares with the values kept below.
    changesWritten_ = input.kind == WindowInput::Kind::Work ||
                      (input.kind == WindowInput::Kind::Click && input.control != nullptr &&
                       form_.isExtra(*input.control));
    languageBefore_ = res::currentLanguage();
    shownBefore_ = form_.shown();
    if (const std::optional<Action> action = actionOf(input)) {
        if (designClick) {
            // The pending line goes out first, so that the caption stands right above its click.
            flush();
            if (room(captionComment(*input.control).size(), 0)) {
                lines_ += captionComment(*input.control);
            }
        } else if (isArrow(*action) &&
                   !(pending_ && isArrow(*pending_) && pending_->name == action->name)) {
            // Reached where the pending line is not an arrow of the same control: `up UpDown2` and
            // then `down UpDown2` share one comment, while a Tab between them brings a second.
            flush();
            if (room(settingComment(*action).size(), 0)) {
                lines_ += settingComment(*action);
            }
        }
        add(*action);
    }
}

void LessonRecorder::actionEnded()
{
    inInput_ = false;
    if (changesWritten_) {
        changesWritten_ = false;
        if (res::currentLanguage() != languageBefore_) {
            Action lang;
            lang.kind = Action::Kind::Lang;
            lang.name = res::languageCode(res::currentLanguage());
            add(lang);
        }
        for (std::size_t i = 0; i < kOverlayChoiceCount; ++i) {
            const auto choice = static_cast<OverlayChoice>(i);
            if (form_.shown()[choice] != shownBefore_[choice]) {
                Action show;
                show.kind = Action::Kind::Show;
                show.name = overlayChoiceName(choice);
                show.on = form_.shown()[choice];
                add(show);
            }
        }
    }
    // Done after the changes are added, so that they fall in the step being ended.
    if (clicked_) {
        clicked_ = false;
        endStep();
    }
    // Looked at here and not in room, since forgetInput may have undone the filling. toldFull_ is
    // set before the call, so an input raised from filled does not call it again.
    if (full_ && !toldFull_) {
        toldFull_ = true;
        if (filled) {
            filled();
        }
    }
}

bool LessonRecorder::holdsActionsBefore() const noexcept
{
    // During an input actions_ may count that input already: after a first click it is 1, while
    // the snapshot still says 0.
    return (inInput_ ? before_.actions : actions_) > 0;
}

void LessonRecorder::forgetInput()
{
    // Once the input has ended the snapshot is out of date and must not be put back.
    if (!inInput_) {
        return;
    }
    lines_.resize(before_.length);
    actions_ = before_.actions;
    steps_ = before_.steps;
    stepOpen_ = before_.stepOpen;
    full_ = before_.full;
    pending_ = before_.pending;
    // Nothing of it is written at its end either.
    clicked_ = false;
    changesWritten_ = false;
}

void LessonRecorder::add(const Action& action)
{
    if (full_) {
        return;
    }
    if (pending_ && repeats(action, *pending_)) {
        // Its longest line is kept room for already.
        ++pending_->count;
        return;
    }
    flush();
    // Room is asked for at kMaxCount, so that repeats need no further check: three Tabs in a row
    // ask once and count as one action.
    Action longest = action;
    longest.count = kMaxCount;
    if (!room(lineOf(longest).size(), 1)) {
        return;
    }
    ++actions_;
    stepOpen_ = true;
    pending_ = action;
}

void LessonRecorder::flush()
{
    if (pending_) {
        lines_ += lineOf(*pending_);
        pending_.reset();
    }
}

void LessonRecorder::endStep()
{
    if (!stepOpen_) {
        return;
    }
    flush();
    // Its room is kept while the step is open.
    lines_ += stepEnd();
    ++steps_;
    stepOpen_ = false;
}

bool LessonRecorder::room(std::size_t bytes, std::size_t lines)
{
    if (full_) {
        return false;
    }
    std::size_t used = header_.size() + lines_.size() + stepEnd().size() + bytes;
    if (pending_) {
        Action longest = *pending_;
        longest.count = kMaxCount;
        used += lineOf(longest).size();
    }
    // With 99,999 actions one more still fits, and the next marks the lesson full. full_ then
    // keeps out shorter lines as well, so that nothing is missing from the middle.
    if (used > kMaxLessonBytes || actions_ + lines > kMaxLessonActions) {
        full_ = true;
        return false;
    }
    return true;
}

} // namespace vodogled::script
