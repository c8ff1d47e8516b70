#include "optics/ray_reaches_surface.h"

#include "optics/extended_math.h"

namespace vodogled {

bool rayTwoReachesSurface(const SceneState& scene)
{
    // −90° stored as the solver stores a ray formed from exactly −90°, so that
    // such a ray fails by equality and every ray above it passes.
    static const double kAlongTheSurface = toDouble(radians(-90.0));
    return scene.Angle2 > kAlongTheSurface;
}

} // namespace vodogled
