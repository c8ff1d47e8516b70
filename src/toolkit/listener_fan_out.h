#pragma once

#include "toolkit/window.h"

#include <string>
#include <vector>

namespace vodogled {

/// A window's one listener that tells several, each call to each in the
/// order they were added: the runner's log and a face can then both listen
/// to the same window, neither forwarding to the other.
class ListenerFanOut final : public WindowListener {
public:
    /// The listener outlives its place here, or is removed first.
    void add(WindowListener& listener) { listeners_.push_back(&listener); }
    void remove(const WindowListener& listener);

    void controlChanged(Control& control, ControlChange change) override;
    void labelPainted(const Label& label) override;
    void hiddenClick(const Control& control) override;
    void focusChanged(const Control* focus) override;
    void memoScrolled(const Memo& memo, NavigationKey key) override;
    /// Whether any of them wants the words; only those that do are told them.
    [[nodiscard]] bool wantsPictureWords() const noexcept override;
    void pictureDescribed(const std::string& description) override;
    /// The same for the words a screen reader is to speak.
    [[nodiscard]] bool wantsAnnouncements() const noexcept override;
    void announced(const std::string& words) override;
    void handlerFailed(const std::string& what) override;
    void failureContained(const std::string& what) override;
    void terminated() override;
    void afreshOffered() override;
    void endOffered() override;

private:
    /// Makes the call on each listener, in the order they were added.
    template <typename... Parameters, typename... Arguments>
    void tellEach(void (WindowListener::*call)(Parameters...), Arguments&&... arguments)
    {
        for (WindowListener* l : listeners_) {
            (l->*call)(arguments...);
        }
    }

    std::vector<WindowListener*> listeners_;
};

} // namespace vodogled
