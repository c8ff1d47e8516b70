#pragma once

#include "scene/scene_state.h"

namespace vodogled {

/// Whether ray 2 of the solved pair leaves P toward the surface: its
/// incidence angle lies above −90°. A ray at or beyond −90° runs along the
/// surface or away from it and never reaches it, although from the air the
/// sine of an angle beyond −131.41° would pass for one that is refracted.
/// Ray 1 lies above ray 2, so it then reaches the surface too.
[[nodiscard]] bool rayTwoReachesSurface(const SceneState& scene);

} // namespace vodogled
