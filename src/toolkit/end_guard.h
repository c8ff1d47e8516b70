#pragma once

namespace vodogled {

/// Holds the program's end where ending now would lose what the user made
/// and has not kept (a lesson being recorded), so that a face can ask
/// first. A face that can ask sets one on its window
/// (Window::setEndGuard); without one, the program ends as it is told.
class EndGuard {
public:
    virtual ~EndGuard() = default;
    /// Whether ending now would lose something. The input being handled,
    /// which may be the one that ends, is left out of what it weighs.
    [[nodiscard]] virtual bool wouldLose() const = 0;
    /// The end an input asked for is held: that input is none of what is
    /// kept (a recording does not write the "Konec" that asked).
    virtual void endHeld() = 0;
};

} // namespace vodogled
