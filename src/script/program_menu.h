#pragma once

#include "app/picture_menu.h"
#include "script/lesson.h"

#include <optional>
#include <string_view>

namespace vodogled::script {

/// The picture's menu with what the layers below the runner's core cannot
/// know: the shipped lessons, listed under "Poskusi" by sketch with their
/// titles in the current language.
[[nodiscard]] Menu programMenu(const PictureMenuState& state);

/// The text of the shipped lesson an item of "Poskusi" plays, by the item's
/// id ("lesson.memo2-1"); none for another id.
[[nodiscard]] std::optional<std::string_view> menuLesson(std::string_view id);

} // namespace vodogled::script
