#include "toolkit/window.h"

#include <algorithm>
#include <cstddef>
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

Window::Window(Surface& surface) : surface_(surface) {}

Window::ActionScope::ActionScope(Window& window) noexcept : window_(window)
{
    if (window_.actionDepth_++ == 0) {
        // What the program keeps of an action for its words starts afresh;
        // a failure to is the words', never the action's.
        try {
            window_.actionStarting();
        } catch (...) {
        }
    }
}

Window::ActionScope::~ActionScope()
{
    if (--window_.actionDepth_ == 0) {
        if (!window_.terminated_) {
            try {
                window_.actionEnding();
            } catch (...) {
                // A failure there is the overlay's, never the action's.
            }
        }
        window_.describeAfterAction();
        window_.announceAfterAction();
    }
}

void Window::announceAfterAction() noexcept
{
    // The program's end is spoken too: "Konec" has its words.
    bool spoken = false;
    try {
        spoken = takeAnnouncement();
    } catch (...) {
    }
    if (textAsked_) {
        text_ = std::move(*textAsked_);
        textAsked_.reset();
        pictureAsked_ = false;
        spoken = true;
        announcingText_ = true;
        announcingPicture_ = false;
    } else if (pictureAsked_) {
        pictureAsked_ = false;
        spoken = true;
        announcingPicture_ = true;
        announcingText_ = false;
    } else if (spoken) {
        announcingPicture_ = false;
        announcingText_ = false;
    }
    if (!spoken) {
        return;
    }
    ++announcementGeneration_;
    announcementStale_ = true;
    if (listener_ == nullptr || !listener_->wantsAnnouncements()) {
        return;
    }
    // A listener's own failure is dropped, as a failure to make the words is.
    try {
        listener_->announced(announcement());
    } catch (...) {
    }
}

const std::string& Window::announcement() const
{
    if (announcementStale_) {
        announcementStale_ = false;
        try {
            announcement_ = announcingText_      ? text_
                            : announcingPicture_ ? pictureDescription()
                                                 : announce();
        } catch (...) {
            announcement_.clear();
        }
    }
    return announcement_;
}

void Window::announcePicture()
{
    const ActionScope action(*this);
    if (!terminated_) {
        pictureAsked_ = true;
    }
}

void Window::announceText(std::string words)
{
    const ActionScope action(*this);
    if (!terminated_) {
        textAsked_ = std::move(words);
    }
}

void Window::startAgain(const std::function<void()>& asDesigned)
{
    if (terminated_ || actionDepth_ > 0) {
        return;
    }
    // The picture is blank: no label is on it, and none is taken off it as
    // the records change.
    for (LabelPaint& state : labelPaint_) {
        state.painted = false;
        state.captionBefore.clear();
    }
    surface_.startBlank();
    setFocus(nullptr);
    asDesigned();
    create();
}

void Window::describeAfterAction() noexcept
{
    if (terminated_) {
        return;
    }
    if (listener_ == nullptr || !listener_->wantsPictureWords()) {
        descriptionStale_ = true;
        return;
    }
    // A listener's own failure is dropped, as a failure to make the words is.
    try {
        if (redescribe()) {
            listener_->pictureDescribed(description_);
        }
    } catch (...) {
    }
}

bool Window::redescribe() const noexcept
{
    descriptionStale_ = false;
    // Words that cannot be made leave the last ones standing: the picture is
    // never worse off for its description.
    try {
        std::string description = describePicture();
        if (description == description_) {
            return false;
        }
        description_ = std::move(description);
        ++descriptionGeneration_;
        return true;
    } catch (...) {
        return false;
    }
}

const std::string& Window::pictureDescription() const noexcept
{
    // In the middle of an action the words stay those after the last one.
    if (descriptionStale_ && actionDepth_ == 0) {
        redescribe();
    }
    return description_;
}

std::uint64_t Window::descriptionGeneration() const noexcept
{
    static_cast<void>(pictureDescription());
    return descriptionGeneration_;
}

void Window::adopt(Control& control)
{
    control.setObserver(this);
    switch (control.kind()) {
    case ControlKind::Label: {
        auto& label = static_cast<Label&>(control);
        labels_.push_back(&label);
        labelPaint_.push_back({&label, false, {}});
        fitLabel(label);
        break;
    }
    case ControlKind::Button:
        buttons_.push_back(&static_cast<Button&>(control));
        break;
    case ControlKind::UpDown:
        upDowns_.push_back(&static_cast<UpDown&>(control));
        break;
    case ControlKind::Memo:
        memos_.push_back(&static_cast<Memo&>(control));
        break;
    }
}

void Window::adoptExtra(Button& button)
{
    button.setObserver(this);
    extras_.push_back(&button);
}

bool Window::isExtra(const Control& control) const noexcept
{
    return std::find(extras_.begin(), extras_.end(), &control) != extras_.end();
}

void Window::fitLabel(Label& label)
{
    const TextSize size = surface_.measure(label.font(), label.caption());
    label.fitCaption(size.width, size.height);
}

Window::LabelPaint& Window::paintState(const Control& label)
{
    return *std::find_if(labelPaint_.begin(), labelPaint_.end(),
                         [&](const LabelPaint& p) { return p.label == &label; });
}

void Window::setTabOrder(std::vector<Control*> order)
{
    tabOrder_ = std::move(order);
}

bool Window::takesFocusOnClick(const Button& button) const
{
    return std::find(buttons_.begin(), buttons_.end(), &button) != buttons_.end();
}

void Window::setFocus(Control* control)
{
    if (control == focus_) {
        return;
    }
    focus_ = control;
    if (listener_ != nullptr) {
        listener_->focusChanged(focus_);
    }
}

void Window::controlChanged(Control& control, ControlChange change)
{
    if (change == ControlChange::Visible && &control == focus_ && !control.visible()) {
        // The focus goes to no other control: the window keeps the keys.
        setFocus(nullptr);
    }
    if (control.kind() == ControlKind::Label) {
        auto& label = static_cast<Label&>(control);
        LabelPaint& state = paintState(label);
        if (change == ControlChange::Visible && !label.visible() && state.painted) {
            // A hidden label leaves the drawing that lies under it.
            surface_.erasePaintedLabel(label);
            state.painted = false;
            labelTakenOff(label);
        } else if (change == ControlChange::Caption) {
            fitLabel(label);
        }
    }
    if (listener_ != nullptr) {
        listener_->controlChanged(control, change);
    }
}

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

void Window::paintChangedLabels()
{
    // Once the handler has returned, a label that it turned from hidden to
    // shown, or gave a different caption, is painted over the picture, in
    // label order; an assignment that changed nothing paints nothing.
    for (LabelPaint& state : labelPaint_) {
        Label& label = *state.label;
        if (!label.visible() || (state.painted && label.caption() == state.captionBefore)) {
            continue;
        }
        if (state.painted) {
            surface_.erasePaintedLabel(label);
            labelTakenOff(label);
        }
        surface_.paintLabel(label);
        state.painted = true;
        labelPaintedOnPicture(label);
        if (listener_ != nullptr) {
            listener_->labelPainted(label);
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
    const ActionScope action(*this);
    dispatch(work);
}

void Window::startAfresh()
{
    const ActionScope action(*this);
    dispatch([this] { onStartAfresh(); });
    ++eventsHandled_;
}

void Window::offerAfresh()
{
    if (listener_ != nullptr) {
        listener_->afreshOffered();
    }
}

void Window::clickButton(Button& button)
{
    const ActionScope action(*this);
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
    const ActionScope action(*this);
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
    const ActionScope action(*this);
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

Button* Window::buttonTakingKey(char32_t character) const noexcept
{
    // Enter does not click a focused button, as in a main window without a
    // default button; the handler may have hidden the focused one.
    if (terminated_ || character != U' ' || focus_ == nullptr ||
        focus_->kind() != ControlKind::Button || !focus_->visible()) {
        return nullptr;
    }
    return static_cast<Button*>(focus_);
}

void Window::tab(bool forward)
{
    const ActionScope action(*this);
    if (terminated_ || tabOrder_.empty()) {
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(tabOrder_.size());
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), focus_);
    // From no focus, the search starts just outside the order.
    std::ptrdiff_t i = at == tabOrder_.end() ? (forward ? -1 : n) : at - tabOrder_.begin();
    for (std::ptrdiff_t step = 0; step < n; ++step) {
        i = forward ? (i + 1) % n : (i - 1 + n) % n;
        if (tabOrder_[static_cast<size_t>(i)]->visible()) {
            setFocus(tabOrder_[static_cast<size_t>(i)]);
            return;
        }
    }
    setFocus(nullptr);
}

void Window::navigationKey(NavigationKey key)
{
    const ActionScope action(*this);
    if (terminated_ || focus_ == nullptr || !focus_->visible()) {
        return;
    }
    switch (focus_->kind()) {
    case ControlKind::UpDown: {
        // The arrows of the up-down, through the same click as the mouse's;
        // the page keys have no arrow of their own.
        auto& upDown = static_cast<UpDown&>(*focus_);
        if (key == NavigationKey::Up || key == NavigationKey::Right) {
            clickArrow(upDown, Arrow::Up);
        } else if (key == NavigationKey::Down || key == NavigationKey::Left) {
            clickArrow(upDown, Arrow::Down);
        }
        break;
    }
    case ControlKind::Memo:
        if (listener_ != nullptr) {
            listener_->memoScrolled(static_cast<const Memo&>(*focus_), key);
        }
        break;
    case ControlKind::Label:
    case ControlKind::Button:
        break;
    }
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

void Window::terminate()
{
    // The words stay those after the last action handled before the end.
    if (descriptionStale_) {
        redescribe();
    }
    terminated_ = true;
    if (listener_ != nullptr) {
        listener_->terminated();
    }
}

} // namespace vodogled
