// The keyboard focus: which click takes it, Tab's order, and the keys that
// go on to the focused control.
#include "toolkit/window.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vodogled {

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
    const WindowInput input{.kind = forward ? WindowInput::Kind::Tab : WindowInput::Kind::Backtab};
    const ActionScope action(*this, &input);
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
    const WindowInput input{.kind = WindowInput::Kind::Navigation, .navigation = key};
    const ActionScope action(*this, &input);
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

} // namespace vodogled
