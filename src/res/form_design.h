#pragma once

#include "toolkit/controls.h"

#include <string_view>

namespace vodogled::res {

/// The design of one control of the main window: its place, size, caption,
/// font and visibility as loaded, before the creation handler runs.
struct ControlDesignEntry {
    std::string_view name;
    ControlDesign design;
};

struct UpDownDesignEntry {
    std::string_view name;
    ControlDesign design;
    UpDownRange range;
};

struct MemoDesignEntry {
    std::string_view name;
    ControlDesign design;
    Colour colour;
    ScrollBars scrollBars;
};

/// Looked up by control name ("Label1", "Button10", "UpDown5", "Memo8").
const ControlDesignEntry& labelDesign(std::string_view name);
const ControlDesignEntry& buttonDesign(std::string_view name);
const UpDownDesignEntry& upDownDesign(std::string_view name);
const MemoDesignEntry& memoDesign(std::string_view name);

} // namespace vodogled::res
