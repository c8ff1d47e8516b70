#pragma once

#include "scene/scene_state.h"

namespace vodogled {

/// Stage one of a ray pair: the incidence angles of pair StepIndex of the
/// run and the sines of their refracted rays. Throws ArithmeticFailure.
void ComputePairAngles(SceneState& scene);

/// Stage two, for a pair that passed its caller's test: the surface
/// crossings, the virtual image and where the refracted rays meet the
/// observer line. With savePrevious the image and ends it replaces are kept
/// in the Prev fields first. Throws ArithmeticFailure.
void ComputePairImage(SceneState& scene, bool savePrevious);

/// The ray that the opening picture draws: Angle1 from StartAngleDeg and the
/// offset SurfDX1 at which it crosses the surface.
void ComputeOpeningRay(SceneState& scene);

} // namespace vodogled
