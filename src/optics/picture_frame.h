#pragma once

#include "scene/scene_state.h"
#include "scene/wrapping.h"

#include <cstdint>

namespace vodogled {

/// Where the scene's planes lie in the window for the current view. The view
/// from the water is the view from the air mirrored as MirrorBase − y, so a
/// distance beyond the surface on P's side runs down the window from the air
/// and up it from the water. All sums wrap as 32-bit integers.
struct PictureFrame {
    bool fromAir = true;
    int32_t observerY = 0;
    int32_t surfaceY = 0;

    /// y of a point `distance` pixels beyond the surface, on P's side.
    [[nodiscard]] int32_t beyondSurface(int32_t distance) const noexcept
    {
        return fromAir ? add32(surfaceY, distance) : sub32(surfaceY, distance);
    }

    friend bool operator==(const PictureFrame&, const PictureFrame&) = default;
};

[[nodiscard]] inline PictureFrame pictureFrame(const SceneState& scene) noexcept
{
    PictureFrame frame;
    frame.fromAir = scene.ViewMode == kViewFromAir;
    frame.observerY = frame.fromAir ? scene.VertShift : sub32(scene.MirrorBase, scene.VertShift);
    frame.surfaceY = frame.fromAir ? add32(frame.observerY, scene.TToSurface)
                                   : sub32(frame.observerY, scene.TToSurface);
    return frame;
}

/// From the water an image above the sketch's top (kSketchTop, y 100) gets
/// no dot, though its rays are drawn.
[[nodiscard]] inline bool imageDotShown(const PictureFrame& frame, int32_t imageY) noexcept
{
    return frame.fromAir || imageY > kSketchTop;
}

} // namespace vodogled
