#pragma once

#include "scene/scene_state.h"
#include "toolkit/canvas.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vodogled {

/// The start of a click of "Slika dna" / "Slika stropa": the sketch number
/// of the current view, and a start angle of 45° or 85° nudged to 45.5° or
/// 85.5°, so that no swept ray runs exactly along the normal. Returns the
/// last pair index, 170 / AngleStepDeg. Throws ArithmeticFailure for a zero
/// angle step.
[[nodiscard]] int32_t beginSweep(SceneState& scene);

/// Solves pairs 0 … lastPair and draws each one that passes the sweep's
/// test, shifted so that its rays meet at the eye T; then restores a nudged
/// start angle. Writes StepIndex, the solver's fields and CeilingCutDX.
/// Throws ArithmeticFailure at a failing pair: what is drawn stays, and the
/// start angle keeps its nudged value. `pairDrawn` is called after each pair
/// drawn, with the scene still holding it.
void sweepPairs(SceneState& scene, Canvas& canvas, int32_t lastPair,
                const std::function<void()>& pairDrawn = {}, bool dashed = false);

/// The sweep's own test, strict throughout: both rays leave the surface and
/// ray 2 lies above −48.5°, or, for the start at 85.5° from the water, above
/// −90°, where it would no longer reach the surface.
[[nodiscard]] bool pairIsSwept(const SceneState& scene);

/// How far sideways the solved pair is drawn, so that the mean of its
/// refracted rays' ends on the observer line lies at the eye T.
[[nodiscard]] int32_t sweptShift(const SceneState& scene);

/// One solved pair, shifted sideways so that its two refracted rays reach
/// the observer line symmetrically about the eye T: T, the red image dot,
/// the black dot at the shifted P and, with rays on, the ray from P to the
/// surface and the line of sight from T; `dashed`, that line from the image
/// (or the sketch's top) to the surface in dashes, its backward extension,
/// and on to T solid. Returns, for an image above the
/// sketch seen from the water, where its line of sight was cut at the
/// sketch's top, y = 100 (kSketchTop; as an offset from HorShift), which
/// the sweep keeps in CeilingCutDX.
[[nodiscard]] std::optional<int32_t> drawSweptPair(Canvas& canvas, const SceneState& scene,
                                                   bool dashed = false);

} // namespace vodogled
