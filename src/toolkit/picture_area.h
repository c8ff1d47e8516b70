#pragma once

#include "toolkit/damage.h"

namespace vodogled {

/// Where the sketches draw: x 1 … 1023, y 95 … 799, below the strip of
/// controls and labels and inside the frame. Every canvas operation is cut
/// off at its edges, and a rectangle that covers it starts a new picture.
inline constexpr Box kPictureArea{1, 95, 1024, 800};

} // namespace vodogled
