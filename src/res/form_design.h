#pragma once

#include "toolkit/controls.h"
#include "toolkit/damage.h"

#include <array>
#include <string_view>

namespace vodogled::res {

/// The window's bounds when it is not maximised.
inline constexpr WindowBounds kNormalBounds{192, 107, 544, 375};

/// The order the window's Tab follows. Labels take no focus. The form's
/// design gave none to the up-downs either; here each takes it in reading
/// order among the buttons of its row (UpDown1 after the top row's buttons,
/// the second row's up-downs left to right before Button7), so that the
/// keyboard reaches every setting.
inline constexpr std::array<std::string_view, 24> kKeyboardOrder{
    "Button1", "Button2", "Button3",  "Button4", "Button5", "Button6",  "UpDown1", "UpDown3",
    "UpDown2", "UpDown4", "UpDown5",  "Button7", "Button8", "Button10", "Memo1",   "Memo2",
    "Memo3",   "Memo4",   "Button11", "Memo5",   "Memo6",   "Memo7",    "Memo8",   "Button12"};

/// Each up-down and the label left of it that shows its value in use.
struct ValueLabel {
    std::string_view upDown;
    std::string_view label;
};
inline constexpr std::array<ValueLabel, 5> kValueLabels{{{"UpDown1", "Label2"},
                                                         {"UpDown2", "Label8"},
                                                         {"UpDown3", "Label9"},
                                                         {"UpDown4", "Label10"},
                                                         {"UpDown5", "Label11"}}};

/// The box of the last pair's numbers: six lines and a title of the
/// 8-point font, 14 rows apart, and its frame's margin (app/readout_place.h
/// places it).
inline constexpr int kReadoutWidth = 228;
inline constexpr int kReadoutHeight = 104;

/// Child windows raised above the others, in this order: Button10 lies over
/// Button8 and covers it whenever both are shown.
inline constexpr std::array<std::string_view, 1> kRaised{"Button10"};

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

/// The title screen's choice of language, beside the design's controls,
/// right of Button12 where nothing else lies.
[[nodiscard]] ControlDesign languageButtonDesign();

/// Looked up by control name ("Label1", "Button10", "UpDown5", "Memo8").
const ControlDesignEntry& labelDesign(std::string_view name);
const ControlDesignEntry& buttonDesign(std::string_view name);
const UpDownDesignEntry& upDownDesign(std::string_view name);
const MemoDesignEntry& memoDesign(std::string_view name);

/// Whether the design has a button or an up-down of that name.
[[nodiscard]] bool isButtonName(std::string_view name) noexcept;
[[nodiscard]] bool isUpDownName(std::string_view name) noexcept;

} // namespace vodogled::res
