#pragma once

#include "scene/scene_state.h"
#include "toolkit/canvas.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace vodogled {

/// How a point run draws its refracted rays: whole and solid, as it always
/// has, or `dashed`: each in two parts, from the image to where it crosses
/// the surface (its backward extension, which no light takes) in dashes, and
/// from there on solid. A pair's rays are erased by the strokes they were
/// drawn with, so that every pixel of them goes.
struct RayStrokes {
    bool dashed = false;
    /// Where the last pair's rays cross the surface, if they were drawn in
    /// two parts.
    std::optional<std::pair<int32_t, int32_t>> lastCrossings;
};

/// "Slika točke P": the observer back at 50 above the surface, P as the
/// subject, the backdrop with P redrawn (which restarts the run), and the
/// sketch number of the current view.
void startPointRun(SceneState& scene, Canvas& canvas);

/// One key press of a point run: advances StepIndex, solves that pair and,
/// when it passes the pair test, draws it and its image over the picture.
/// Returns whether it drew the pair. Throws ArithmeticFailure from the step
/// where the solver fails; what was stored or drawn before it stays.
bool traceNextPair(SceneState& scene, Canvas& canvas);
/// The same, its rays drawn and erased as `strokes` says, which it updates.
bool traceNextPair(SceneState& scene, Canvas& canvas, RayStrokes& strokes);

/// Whether both rays of the solved pair leave the surface and ray 2 is still
/// inside the fan that the run covers. A ray 2 at or beyond −90° never
/// reaches the surface and fails, as a totally reflected one does. From the
/// air the fan is symmetric about the normal (ray 1 down to −StartAngleDeg);
/// from the water it ends where ray 2 reaches −85°.
[[nodiscard]] bool pairIsTraced(const SceneState& scene);

/// The pair just solved and its image, over whatever the picture holds: P's
/// label and dot, the red image dot, and with rays on the previous pair's
/// refracted rays erased, the normal, the two incident and the two refracted
/// rays.
void drawTracedPair(Canvas& canvas, const SceneState& scene);
void drawTracedPair(Canvas& canvas, const SceneState& scene, RayStrokes& strokes);

} // namespace vodogled
