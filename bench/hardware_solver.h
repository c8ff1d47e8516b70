#pragma once

// The ray-pair solver on x86-64's hardware long double and the C library's
// sinl and cosl: the solver's own formulas on another arithmetic, kept as the
// benchmark's comparator for the solver on our own extended type.

#include "scene/scene_state.h"

namespace vodogled::bench {

void hardwareComputePairAngles(SceneState& scene);
void hardwareComputePairImage(SceneState& scene, bool savePrevious);

} // namespace vodogled::bench
