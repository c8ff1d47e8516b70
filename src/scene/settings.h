#pragma once

#include "scene/scene_state.h"

namespace vodogled {

// What each settings control does to the scene. The changing event of an
// up-down comes before the up-down moves, so each of these is given the
// position from before the click: the value in use trails the arrows by one
// click, and one extra click at either end of the range brings it to the end
// value. No setting redraws anything: each value takes effect when a tracing
// step, a sweep or a backdrop next reads it.

/// The values of the scene at window creation, all but the opening ray that
/// the solver gives.
void setStartingValues(SceneState& scene);

/// Stand-ins for the previous pair until a pair passes its test: the image
/// and ray ends that the first traced pairs erase over.
void setPreviousPairStandIns(SceneState& scene);

void setPairAngle(SceneState& scene, int position);
/// From the water the observer line stays well inside the mirrored picture.
void setVertShift(SceneState& scene, int position);
void setTToSurface(SceneState& scene, int position);
/// Ten pixels a step; from the water the ceiling stays inside the picture.
void setSurfaceToP(SceneState& scene, int position);
/// A hundred pixels a step, from −1000.
void setHorShift(SceneState& scene, int position);

/// Rays on or off; a new run starts on top of the picture (StepIndex −1), so
/// that curves for several pair angles can be drawn over one another.
void toggleRays(SceneState& scene);

/// From the air into the water or back: the index ratio, the view, the
/// start angle of the new view (85° into the water, 45° back into the air),
/// and into the water the geometry clamped to what the mirrored picture
/// holds. Draws nothing.
void toggleView(SceneState& scene);

/// A step of 1° or 5° between pairs.
void toggleAngleStep(SceneState& scene);

/// 45° or 48° from the air, 85° or 45° from the water: any other value (the
/// opening 48.59, or a sweep's 45.5 or 85.5 left by a failure) counts as not
/// the first of the two.
void toggleStartAngle(SceneState& scene);

/// The black dots at the swept points on or off.
void toggleObjectDots(SceneState& scene);

} // namespace vodogled
