/*
 * Keeps the values of a window's controls and reports assignments to the one observer attached. A
 * setter stores first and reports second, so the observer reads the new value from the control.
 * Restoring a design goes through the same setters, and so reaches the observer in the same way.
 * An up-down's position is the exception: it moves without a report.
 */
#include "toolkit/controls.h"

#include <utility>

namespace vodogled {

Control::Control(ControlKind kind, std::string name, ControlDesign design)
    : kind_(kind), name_(std::move(name)), visible_(design.visible),
      caption_(std::move(design.caption)), left_(design.left), top_(design.top),
      width_(design.width), height_(design.height), font_(design.font)
{
}

void Control::changed(ControlChange change)
{
    // Until an observer is set, assignments are stored but reported to no one.
    if (observer_ != nullptr) {
        observer_->controlChanged(*this, change);
    }
}

void Control::setVisible(bool visible)
{
    visible_ = visible;
    changed(ControlChange::Visible);
}

void Control::setCaption(std::string caption)
{
    caption_ = std::move(caption);
    changed(ControlChange::Caption);
}

void Control::setLeft(int left)
{
    left_ = left;
    changed(ControlChange::Left);
}

void Control::setHeight(int height)
{
    height_ = height;
    changed(ControlChange::Height);
}

void Control::restore(const ControlDesign& design)
{
    // The setters report even an unchanged value, so the comparison has to be made here.
    if (visible_ != design.visible) {
        setVisible(design.visible);
    }
    if (caption_ != design.caption) {
        setCaption(design.caption);
    }
    if (left_ != design.left) {
        setLeft(design.left);
    }
    // A label's size follows its caption.
    if (kind_ != ControlKind::Label && height_ != design.height) {
        setHeight(design.height);
    }
}

Label::Label(std::string name, ControlDesign design)
    : Control(ControlKind::Label, std::move(name), std::move(design))
{
}

Button::Button(std::string name, ControlDesign design)
    : Control(ControlKind::Button, std::move(name), std::move(design))
{
}

UpDown::UpDown(std::string name, ControlDesign design, UpDownRange range)
    : Control(ControlKind::UpDown, std::move(name), std::move(design)), range_(range)
{
}

void UpDown::click(Arrow arrow)
{
    // The event fires even when the position cannot move: at max, an Up click calls the handler
    // and changes nothing.
    if (onChanging) {
        onChanging();
    }
    if (arrow == Arrow::Up && range_.position < range_.max) {
        ++range_.position;
    } else if (arrow == Arrow::Down && range_.position > range_.min) {
        --range_.position;
    }
}

void UpDown::restore(const ControlDesign& design, UpDownRange range)
{
    // The range goes first, so an observer called during the control's restore already reads the
    // restored position.
    range_ = range;
    Control::restore(design);
}

Memo::Memo(std::string name, ControlDesign design, MemoLook look)
    : Control(ControlKind::Memo, std::move(name), std::move(design)), look_(std::move(look))
{
}

void Memo::setLines(std::vector<std::string> lines)
{
    look_.lines = std::move(lines);
    changed(ControlChange::Lines);
}

void Memo::restore(const ControlDesign& design, const std::vector<std::string>& lines)
{
    Control::restore(design);
    // Equal lines are left alone, which spares the observer a Lines report.
    if (look_.lines != lines) {
        setLines(lines);
    }
}

} // namespace vodogled
