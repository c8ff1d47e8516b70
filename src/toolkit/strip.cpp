/*
 * Searches a strip's buttons in order and returns pointers into its own vector, good only while
 * that vector is unchanged.
 */
#include "toolkit/strip.h"

#include <algorithm>

namespace vodogled {

// Finds buttons of a hidden strip and disabled ones too, unlike the lookup by key.
const StripButton* findStripButton(const Strip& strip, std::string_view id)
{
    const auto it = std::find_if(strip.buttons.begin(), strip.buttons.end(),
                                 [&](const StripButton& b) { return b.id == id; });
    return it == strip.buttons.end() ? nullptr : &*it;
}

const StripButton* stripButtonOfKey(const Strip& strip, std::string_view key)
{
    if (!strip.shown) {
        return nullptr;
    }
    // A disabled button with the same key is passed over, not an end to the search.
    for (const StripButton& button : strip.buttons) {
        if (button.enabled &&
            std::find(button.keys.begin(), button.keys.end(), key) != button.keys.end()) {
            return &button;
        }
    }
    return nullptr;
}

} // namespace vodogled
