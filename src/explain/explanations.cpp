/*
 * Maps a sketch to its two explanation panels and keeps the scene's record of whether explanations
 * are open.
 */
#include "explain/explanations.h"

#include "drawing/backdrop.h"

namespace vodogled {

std::optional<ExplanationPanels> explanationPanels(int32_t sketchNo) noexcept
{
    if (sketchNo < 1 || sketchNo > 4) {
        return std::nullopt;
    }
    // Panels are numbered in pairs, so sketch 3 gives 5 and 6.
    return ExplanationPanels{2 * sketchNo - 1, 2 * sketchNo};
}

void closeExplanations(SceneState& scene, Canvas& canvas)
{
    drawBackdrop(scene, canvas);
    scene.ExplainClosed = kExplanationsClosed;
}

void markExplanationsOpen(SceneState& scene) noexcept
{
    scene.ExplainClosed = kExplanationsOpen;
}

void stepSketchBack(SceneState& scene) noexcept
{
    if (scene.SketchNo > 1) {
        --scene.SketchNo;
    }
}

} // namespace vodogled
