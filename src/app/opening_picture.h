#pragma once

#include "scene/scene_state.h"
#include "toolkit/canvas.h"

namespace vodogled {

/// The opening picture of sketch 1 that Start draws over the title screen,
/// with a geometry of its own (800-wide bands, air from y = 112): water and
/// air, their words, the surface and bottom lines, the normal, the two
/// limiting rays of total reflection at ±SurfDX1, and P. Clears nothing.
void drawOpeningPicture(const SceneState& scene, Canvas& canvas);

} // namespace vodogled
