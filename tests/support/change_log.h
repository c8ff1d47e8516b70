#pragma once

#include "script/change_line.h"
#include "toolkit/window.h"

#include <string>
#include <vector>

namespace vodogled::test {

/// Records every assignment to a control, in order, in the runner's words.
struct ChangeLog : WindowListener {
    void controlChanged(Control& control, ControlChange change) override
    {
        lines.push_back(script::changeLine(control, change));
    }
    std::vector<std::string> lines;
};

} // namespace vodogled::test
