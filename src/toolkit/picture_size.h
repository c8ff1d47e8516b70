#pragma once

namespace vodogled {

/// Every sketch draws above y = 800.
inline constexpr int kPictureHeight = 800;

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// The picture a window keeps for its screen: as wide as the screen and at
/// least as high as the sketches draw. The scripted runner has no screen
/// height; its picture is exactly the sketches' height.
[[nodiscard]] constexpr PictureSize pictureSize(int screenWidth, int screenHeight = 0) noexcept
{
    return {screenWidth > 1 ? screenWidth : 1,
            screenHeight > kPictureHeight ? screenHeight : kPictureHeight};
}

} // namespace vodogled
