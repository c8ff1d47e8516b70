#pragma once

#include "toolkit/controls.h"
#include "toolkit/window.h"

namespace vodogled::test {

/// A click that reaches the button's handler even while the button is
/// hidden. The window passes no click to a hidden control, so a visible
/// stand-in carrying the handler takes it: the handler then runs as for a
/// real click, its failures caught and the labels it changed painted.
inline void forceClick(Window& window, const Button& button)
{
    Button standIn(button.name(), ControlDesign{});
    standIn.onClick = button.onClick;
    window.clickButton(standIn);
}

/// An arrow click on an up-down that may be hidden: the stand-in's arrow
/// clicks the real up-down, whose handler reads the position from before the
/// click and whose position then moves.
inline void forceArrow(Window& window, UpDown& upDown, Arrow arrow)
{
    UpDown standIn(upDown.name(), ControlDesign{}, UpDownRange{});
    standIn.onChanging = [&upDown, arrow] { upDown.click(arrow); };
    window.clickArrow(standIn, arrow);
}

} // namespace vodogled::test
