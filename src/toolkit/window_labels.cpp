// The labels on the picture: fitted to their captions, painted once a
// handler has changed them, taken off when hidden.
#include "toolkit/window.h"

#include <algorithm>

namespace vodogled {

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

} // namespace vodogled
