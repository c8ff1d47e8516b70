#pragma once

#include "toolkit/picture_geometry.h"

namespace vodogled::res {

/// Where the sketches draw: x 1 … 1023, y 95 … 799, below the strip of
/// controls and labels and inside the frame. The backdrop's first rectangle
/// covers it, and so starts every new picture.
inline constexpr Box kPictureArea{1, 95, 1024, 800};

/// What is saved, copied and printed: the picture as the window shows it
/// from x = 1 to 1023 and from y = 70 (the question line included) to 799,
/// 1023 × 730 pixels at 1×. Child widgets and open panels lie above the
/// picture, never in it, so they are left out by themselves.
inline constexpr Box kSavedArea{1, 70, 1024, 800};

/// Every sketch draws above y = 800.
inline constexpr int kPictureHeight = 800;

/// The design's size, which every screen fits by one factor: 1.25 at
/// 1920 × 1080 and at 1280 × 1024, 1.75 at 2560 × 1440.
inline constexpr DesignSize kDesignSize{1024, 768};

/// All of it, as the toolkit's picture, vector writer and window take it.
inline constexpr PictureGeometry kPictureGeometry{kPictureArea, kSavedArea, kPictureHeight,
                                                  kDesignSize};

} // namespace vodogled::res
