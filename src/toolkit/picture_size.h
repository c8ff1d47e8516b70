#pragma once

#include "toolkit/picture_geometry.h"

namespace vodogled {

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// The picture a window keeps for its screen: as wide as the screen and at
/// least as high as the geometry's drawing reaches. The scripted runner has
/// no screen height; its picture is exactly that height.
[[nodiscard]] constexpr PictureSize pictureSize(const PictureGeometry& geometry, int screenWidth,
                                                int screenHeight = 0) noexcept
{
    return {screenWidth > 1 ? screenWidth : 1,
            screenHeight > geometry.height ? screenHeight : geometry.height};
}

} // namespace vodogled
