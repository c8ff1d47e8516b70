/*
 * Passes a window's reports on to listeners held by plain pointer, which this class neither owns
 * nor checks. The two reports with a matching wants question go only to listeners that answer yes
 * at that moment; the others go to the whole list through tellEach. Each loop walks listeners_
 * itself, so add and remove must wait until the call has returned. An exception from one listener
 * leaves those after it untold.
 */
#include "toolkit/listener_fan_out.h"

#include <algorithm>

namespace vodogled {

void ListenerFanOut::remove(const WindowListener& listener)
{
    // Compares addresses and takes out each match, so a listener added twice is gone after one
    // call, and one never added changes nothing.
    std::erase(listeners_, &listener);
}

void ListenerFanOut::controlChanged(Control& control, ControlChange change)
{
    tellEach(&WindowListener::controlChanged, control, change);
}

void ListenerFanOut::labelPainted(const Label& label)
{
    tellEach(&WindowListener::labelPainted, label);
}

void ListenerFanOut::hiddenClick(const Control& control)
{
    tellEach(&WindowListener::hiddenClick, control);
}

void ListenerFanOut::focusChanged(const Control* focus)
{
    tellEach(&WindowListener::focusChanged, focus);
}

void ListenerFanOut::memoScrolled(const Memo& memo, NavigationKey key)
{
    tellEach(&WindowListener::memoScrolled, memo, key);
}

bool ListenerFanOut::wantsPictureWords() const noexcept
{
    // False for an empty list; the asking stops at the first yes.
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [](const WindowListener* l) { return l->wantsPictureWords(); });
}

void ListenerFanOut::pictureDescribed(const std::string& description)
{
    for (WindowListener* l : listeners_) {
        // Asked of each again, since the combined answer may have come from another listener.
        if (l->wantsPictureWords()) {
            l->pictureDescribed(description);
        }
    }
}

bool ListenerFanOut::wantsAnnouncements() const noexcept
{
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [](const WindowListener* l) { return l->wantsAnnouncements(); });
}

void ListenerFanOut::announced(const std::string& words)
{
    for (WindowListener* l : listeners_) {
        if (l->wantsAnnouncements()) {
            l->announced(words);
        }
    }
}

void ListenerFanOut::handlerFailed(const std::string& what)
{
    tellEach(&WindowListener::handlerFailed, what);
}

void ListenerFanOut::failureContained(const std::string& what)
{
    tellEach(&WindowListener::failureContained, what);
}

void ListenerFanOut::terminated()
{
    tellEach(&WindowListener::terminated);
}

void ListenerFanOut::afreshOffered()
{
    tellEach(&WindowListener::afreshOffered);
}

void ListenerFanOut::endOffered()
{
    tellEach(&WindowListener::endOffered);
}

} // namespace vodogled
