// What the window tells of an action once it is handled: the picture's
// words and what a screen reader is to speak. An action from outside is held
// in an ActionScope, whose end asks for both.
#include "toolkit/window.h"

#include <utility>

namespace vodogled {

Window::ActionScope::ActionScope(Window& window, const WindowInput* input) noexcept
    : window_(window)
{
    if (input != nullptr && window_.inputWatcher_ != nullptr) {
        // A watcher's failure is its own, never the action's.
        try {
            window_.inputWatcher_->inputTaken(*input, window_.actionDepth_ == 0);
        } catch (...) {
        }
    }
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
        if (window_.inputWatcher_ != nullptr) {
            try {
                window_.inputWatcher_->actionEnded();
            } catch (...) {
            }
        }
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

} // namespace vodogled
