#pragma once

#include "scene/scene_state.h"
#include "toolkit/canvas.h"

namespace vodogled {

/// Restarts the tracing run (StepIndex −1) and draws the backdrop of the
/// current view. First the picture area (res::kPictureArea) is filled in the
/// menu colour, a rectangle that starts a new picture; then, from the
/// sketch's top (kSketchTop) down, the view from the air: air, the water
/// down to the bottom, the surface and bottom lines (to x = 800) and the
/// vertical through P from T's height; or the view from the water: the
/// menu colour beyond the ceiling, the air between the ceiling and the
/// surface, the water down to y = 600, the rectangles' outlines standing
/// for the ceiling and the surface. Their words are in the current
/// language. While SubjectMode is 1 (a point), P and "PRITISKAJ TIPKO N!"
/// as well. Draws on from the pen, brush and font it leaves in force.
void drawBackdrop(SceneState& scene, Canvas& canvas);

} // namespace vodogled
