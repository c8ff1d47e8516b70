#pragma once

#include "scene/scene_state.h"
#include "toolkit/damage.h"

namespace vodogled {

/// Where the box of the last pair's numbers stands in a point run, in the
/// design's pixels: the first of its places that nothing of the sketch
/// reaches, each ending by row 744, which a maximised window on a
/// 1024 × 768 screen still shows. From the air that is the column right of
/// the sketch (in the 1024 layout) or its left (in the 800 one), as low as
/// it is free, then the other side; from the water, below its water.
[[nodiscard]] Box readoutPlace(const SceneState& scene, int screenWidth);

} // namespace vodogled
