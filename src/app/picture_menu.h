#pragma once

#include "scene/overlay_choices.h"
#include "toolkit/menu.h"

#include <string>
#include <string_view>

namespace vodogled {

/// What only the face knows of the menu's marks.
struct PictureMenuState {
    /// "Prilagodi zaslonu" rather than "Dejanska velikost".
    bool fitToScreen = true;
    /// What is shown beside the sketches ("Pokaži"): the program's own.
    OverlayChoices shown;
};

/// The picture's right-click menu, in the current language, as every face
/// shows it. An item is one line here; one the face does not perform itself
/// (`face_item`) comes back to the program through `menuItemLine`.
[[nodiscard]] Menu pictureMenu(const PictureMenuState& state);

/// The program's own item as a line of the runner's script ("lang en",
/// "show caustic on" for a choice `state` has off), which every face
/// performs as the runner does; empty for another id.
[[nodiscard]] std::string menuItemLine(std::string_view id, const PictureMenuState& state = {});

} // namespace vodogled
