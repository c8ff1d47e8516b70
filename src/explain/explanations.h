#pragma once

#include "scene/scene_state.h"
#include "toolkit/canvas.h"

#include <optional>

namespace vodogled {

/// The two panels that explain a sketch, by their memo numbers: a heading
/// and a text.
struct ExplanationPanels {
    int heading = 0;
    int text = 0;
};

/// Memos 1 and 2 explain sketch 1, … 7 and 8 sketch 4; any other sketch
/// number has none.
[[nodiscard]] std::optional<ExplanationPanels> explanationPanels(int32_t sketchNo) noexcept;

/// Closing the explanations redraws the backdrop, which takes the panels'
/// traces off the picture too. The open state does not remember which
/// sketch is shown.
void closeExplanations(SceneState& scene, Canvas& canvas);
void markExplanationsOpen(SceneState& scene) noexcept;

/// "<": the sketch number one back, never below 1; the next "Razlage" opens
/// that sketch's panels.
void stepSketchBack(SceneState& scene) noexcept;

} // namespace vodogled
