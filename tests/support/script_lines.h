#pragma once

#include "script/actions.h"
#include "toolkit/window.h"

#include <sstream>
#include <string>

namespace vodogled::test {

/// Performs the lines of a script, in the runner's words, on the window:
/// each action as many times as it says, with no log.
inline void performScript(Window& window, const std::string& script)
{
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        const script::Action action = script::parseAction(script::splitWords(line));
        for (int i = 0; i < action.count; ++i) {
            script::performOnce(window, action);
        }
    }
}

} // namespace vodogled::test
