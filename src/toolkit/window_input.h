#pragma once

#include "toolkit/controls.h"

namespace vodogled {

/// The keys that move rather than type: they reach the focused control, not
/// the window's key handler.
enum class NavigationKey { Up, Down, Left, Right, PageUp, PageDown };

/// One input as the window takes it from a face, before it is handled: a
/// click, an arrow click, a character key, Tab or Shift+Tab, an arrow or
/// page key for the focused control, the yes to the offer to start afresh,
/// or work that no control's event brings (a face's menu, runHandler).
struct WindowInput {
    enum class Kind { Click, Arrow, Key, Tab, Backtab, Navigation, Afresh, Work };

    Kind kind = Kind::Work;
    /// The button clicked or the up-down arrowed.
    const Control* control = nullptr;
    Arrow arrow = Arrow::Up;
    char32_t character = U'\0';
    NavigationKey navigation = NavigationKey::Up;
};

/// Told of every input the window takes, whichever face brought it, so
/// that what is done can be written down (a lesson being recorded).
class InputWatcher {
public:
    virtual ~InputWatcher() = default;
    /// An input begins. `outermost` where it came from outside; false for
    /// one that another brings about (the click of a space on a focused
    /// button, the arrow of an arrow key).
    virtual void inputTaken(const WindowInput& input, bool outermost) = 0;
    /// An action from outside has been handled whole, its words told.
    virtual void actionEnded() = 0;
};

} // namespace vodogled
