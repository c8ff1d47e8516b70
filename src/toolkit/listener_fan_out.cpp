#include "toolkit/listener_fan_out.h"

#include <algorithm>

namespace vodogled {

void ListenerFanOut::remove(const WindowListener& listener)
{
    std::erase(listeners_, &listener);
}

void ListenerFanOut::controlChanged(Control& control, ControlChange change)
{
    for (WindowListener* l : listeners_) {
        l->controlChanged(control, change);
    }
}

void ListenerFanOut::labelPainted(const Label& label)
{
    for (WindowListener* l : listeners_) {
        l->labelPainted(label);
    }
}

void ListenerFanOut::hiddenClick(const Control& control)
{
    for (WindowListener* l : listeners_) {
        l->hiddenClick(control);
    }
}

void ListenerFanOut::focusChanged(const Control* focus)
{
    for (WindowListener* l : listeners_) {
        l->focusChanged(focus);
    }
}

void ListenerFanOut::memoScrolled(const Memo& memo, NavigationKey key)
{
    for (WindowListener* l : listeners_) {
        l->memoScrolled(memo, key);
    }
}

bool ListenerFanOut::wantsPictureWords() const noexcept
{
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [](const WindowListener* l) { return l->wantsPictureWords(); });
}

void ListenerFanOut::pictureDescribed(const std::string& description)
{
    for (WindowListener* l : listeners_) {
        if (l->wantsPictureWords()) {
            l->pictureDescribed(description);
        }
    }
}

void ListenerFanOut::handlerFailed(const std::string& what)
{
    for (WindowListener* l : listeners_) {
        l->handlerFailed(what);
    }
}

void ListenerFanOut::failureContained(const std::string& what)
{
    for (WindowListener* l : listeners_) {
        l->failureContained(what);
    }
}

void ListenerFanOut::terminated()
{
    for (WindowListener* l : listeners_) {
        l->terminated();
    }
}

void ListenerFanOut::afreshOffered()
{
    for (WindowListener* l : listeners_) {
        l->afreshOffered();
    }
}

} // namespace vodogled
