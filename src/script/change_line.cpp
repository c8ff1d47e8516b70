/*
 * Turns one change of a control into a line of log text, reading the value from the control
 * itself, so the assignment has to be done before the call.
 */
#include "script/change_line.h"

namespace vodogled::script {

std::string changeLine(const Control& control, ControlChange change)
{
    switch (change) {
    case ControlChange::Visible:
        return (control.visible() ? "show " : "hide ") + control.name();
    case ControlChange::Caption:
        return "caption " + control.name() + ' ' + control.caption();
    case ControlChange::Left:
        return "left " + control.name() + ' ' + std::to_string(control.left());
    case ControlChange::Height:
        return "height " + control.name() + ' ' + std::to_string(control.height());
    // The name alone, without the lines' text.
    case ControlChange::Lines:
        return "lines " + control.name();
    }
    return {};
}

} // namespace vodogled::script
