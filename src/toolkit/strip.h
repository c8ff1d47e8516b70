#pragma once

#include "toolkit/damage.h"

#include <string>
#include <vector>

namespace vodogled {

/// A button of a strip: what it is called when chosen, in no language
/// ("next"), its words, what a screen reader says of it beyond them, its box
/// and whether it can be chosen now; and the keys that choose it wherever the
/// focus is, each as a face's keyboard names it with its modifiers before it
/// ("Ctrl+PageDown", "Alt+End").
struct StripButton {
    std::string id;
    std::string words;
    std::string spoken;
    Box box;
    bool enabled = true;
    std::vector<std::string> keys;

    friend bool operator==(const StripButton&, const StripButton&) = default;
};

/// A small panel beside the program's controls, as the program describes it
/// and every face shows it: a text, a counter and a few buttons, each in its
/// box in the design's pixels. Its buttons stay out of the window's Tab order
/// and take no focus; they have keys of their own. The face hands a chosen
/// button's id back to the program.
struct Strip {
    bool shown = false;
    Box box;
    /// What a screen reader calls the panel.
    std::string name;
    /// The text, lines apart at '\n'; it wraps in its box and scrolls there
    /// when it is longer.
    std::string text;
    Box textBox;
    std::string counter;
    /// The counter in words, for a screen reader ("Step 3 of 7").
    std::string counterSpoken;
    Box counterBox;
    std::vector<StripButton> buttons;

    friend bool operator==(const Strip&, const Strip&) = default;
};

/// The button of `id`; none where the strip has none.
[[nodiscard]] const StripButton* findStripButton(const Strip& strip, std::string_view id);

/// The enabled button that a key chooses, the key named as StripButton::keys
/// names it; none where no button takes it.
[[nodiscard]] const StripButton* stripButtonOfKey(const Strip& strip, std::string_view key);

} // namespace vodogled
