#pragma once

#include "scene/scene_state.h"

#include <cstdint>

namespace vodogled::exact {

/// Calls visit(scene) with the angle settings of every pair that a tracing
/// step or a sweep forms: the start angles the settings reach (with the
/// sweep's nudged 45.5° and 85.5°), both angle steps, every pair angle, both
/// views' index ratios, and pair indices from 0 to where ray 1 has turned
/// past −180°, beyond every pair test of both views (ray 2 down to
/// −(pair + start) from the air, −85° from the water) and beyond the sweep's
/// 170 pairs. The other fields of `scene` are the caller's.
template <class Visit> void forEveryProgramPair(SceneState& scene, Visit visit)
{
    for (const double start : {48.59, 48.0, 45.0, 85.0, 45.5, 85.5}) {
        for (const int32_t step : {1, 5}) {
            for (int32_t pairAngle = 1; pairAngle <= 95; ++pairAngle) {
                for (const double ratio : {4.0 / 3.0, 0.75}) {
                    scene.StartAngleDeg = start;
                    scene.AngleStepDeg = step;
                    scene.PairAngleDeg = pairAngle;
                    scene.IndexRatio = ratio;
                    for (int32_t k = 0; start - step * k >= -181; ++k) {
                        scene.StepIndex = k;
                        visit(scene);
                    }
                }
            }
        }
    }
}

} // namespace vodogled::exact
