// The window's controls and its life: adopted, made, started again, offered
// a fresh start, ended.
#include "toolkit/window.h"

#include <algorithm>

namespace vodogled {

Window::Window(Surface& surface) : surface_(surface) {}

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

void Window::offerAfresh()
{
    if (listener_ != nullptr) {
        listener_->afreshOffered();
    }
}

void Window::terminate()
{
    if (!terminated_ && endWouldLose()) {
        endGuard_->endHeld();
        if (listener_ != nullptr) {
            listener_->endOffered();
        }
        return;
    }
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
