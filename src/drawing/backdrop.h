#pragma once

#include "scene/scene_state.h"
#include "toolkit/canvas.h"

namespace vodogled {

/// Restarts the tracing run (StepIndex −1), clears the picture area
/// (x 1 … 1023, y 95 … 799) in the menu colour and draws the backdrop of the
/// current view over it: air, water, the surface, the bottom or the ceiling,
/// the normal through P, and P itself with the prompt while SubjectMode is 1.
/// Draws on from the pen, brush and font it leaves in force.
void drawBackdrop(SceneState& scene, Canvas& canvas);

} // namespace vodogled
