// The handlers run: the creation, clicks, arrows, keys and a face's own
// work, each through dispatch, which paints the labels the handler changed
// and contains its failures.
#include "toolkit/window.h"

#include <exception>
#include <utility>

namespace vodogled {

namespace {

std::string describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

} // namespace

template <typename Handler>
void Window::dispatch(Handler&& handler, Handled what, const Control* control)
{
    if (terminated_) {
        return;
    }
    dispatch(std::forward<Handler>(handler));
    ++eventsHandled_;
    try {
        handled(what, control);
    } catch (...) {
    }
}

template <typename Handler> void Window::dispatch(Handler&& handler)
{
    if (terminated_) {
        return;
    }
    for (LabelPaint& state : labelPaint_) {
        state.captionBefore = state.label->caption();
    }
    try {
        handler();
    } catch (...) {
        if (listener_ != nullptr) {
            listener_->handlerFailed(describe(std::current_exception()));
        }
    }
    paintChangedLabels();
    try {
        labelsPainted();
    } catch (...) {
        if (listener_ != nullptr) {
            listener_->handlerFailed(describe(std::current_exception()));
        }
    }
}

void Window::create()
{
    const ActionScope action(*this);
    // Nothing is painted yet: every label visible after creation is painted.
    dispatch([this] { onCreate(); }, Handled::Creation, nullptr);
}

void Window::runHandler(const std::function<void()>& work)
{
    const WindowInput input{.kind = WindowInput::Kind::Work};
    const ActionScope action(*this, &input);
    dispatch(work);
}

void Window::startAfresh()
{
    const WindowInput input{.kind = WindowInput::Kind::Afresh};
    const ActionScope action(*this, &input);
    dispatch([this] { onStartAfresh(); });
    ++eventsHandled_;
}

void Window::clickButton(Button& button)
{
    const WindowInput input{.kind = WindowInput::Kind::Click, .control = &button};
    const ActionScope action(*this, &input);
    if (terminated_) {
        return;
    }
    if (!button.visible()) {
        if (listener_ != nullptr) {
            listener_->hiddenClick(button);
        }
        return;
    }
    // The focus comes with the press of the mouse button, before the click;
    // a stand-in of a forced click is not the window's and takes none.
    if (takesFocusOnClick(button)) {
        setFocus(&button);
    }
    dispatch(
        [&] {
            if (button.onClick) {
                button.onClick();
            }
        },
        Handled::Click, &button);
}

void Window::clickArrow(UpDown& upDown, Arrow arrow)
{
    const WindowInput input{.kind = WindowInput::Kind::Arrow, .control = &upDown, .arrow = arrow};
    const ActionScope action(*this, &input);
    if (terminated_) {
        return;
    }
    if (!upDown.visible()) {
        if (listener_ != nullptr) {
            listener_->hiddenClick(upDown);
        }
        return;
    }
    dispatch([&] { upDown.click(arrow); }, Handled::Arrow, &upDown);
}

void Window::keyPress(char32_t character)
{
    const WindowInput input{.kind = WindowInput::Kind::Key, .character = character};
    const ActionScope action(*this, &input);
    keyPreview(character);
    if (Button* button = buttonTakingKey(character)) {
        clickButton(*button);
    }
}

void Window::keyPreview(char32_t character)
{
    const ActionScope action(*this);
    dispatch([&] { onKeyPress(character); }, Handled::Key, nullptr);
}

void Window::failureContained(const std::exception_ptr& failure) noexcept
{
    if (listener_ == nullptr) {
        return;
    }
    // Telling of a failure must not fail in turn: a listener's own failure,
    // or one in describing the failure, is dropped.
    try {
        listener_->failureContained(describe(failure));
    } catch (...) {
    }
}

} // namespace vodogled
