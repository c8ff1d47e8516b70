#pragma once

#include "scene/scene_state.h"

#include <string>

namespace vodogled {

/// The sketch the picture shows, from the view and the subject: 1 the point
/// seen from the air, 2 the bottom from the air, 3 the point from the water,
/// 4 the ceiling from the water.
[[nodiscard]] int shownSketch(const SceneState& scene) noexcept;

/// The name a saved picture is offered under, after the sketch it shows:
/// "vodogled-skica-1" … "vodogled-skica-4" and the given extension.
[[nodiscard]] std::string pictureFileName(const SceneState& scene, const std::string& extension);

} // namespace vodogled
