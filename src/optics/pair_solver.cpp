#include "optics/pair_solver.h"

#include "optics/extended_math.h"
#include "scene/wrapping.h"

#include <cstdint>

namespace vodogled {

namespace {

/// Incidence angle, in radians, of a ray that leaves P at `degrees`.
double incidenceAngle(Extended degrees)
{
    return toDouble(radians(degrees));
}

/// tan φ = sin φ / √(1 − sin² φ): a sine of ±1 (the ray grazes the surface)
/// divides by zero, a sine beyond ±1 (total reflection) takes the root of a
/// negative number.
double refractedTangent(double sinOut)
{
    const Extended s = sinOut;
    return toDouble(quotient(s, squareRoot(1 - s * s)));
}

/// SurfaceToP · tan θ, the product formed before the quotient.
double surfaceOffset(double angle, int32_t surfaceToP)
{
    return toDouble(quotient(sine(angle) * static_cast<Extended>(surfaceToP), cosine(angle)));
}

/// Where a refracted ray, followed from the rounded image, meets the
/// observer line; the two integer sums wrap as 32-bit values.
double observerLineX(const SceneState& scene, double tanOut)
{
    const int32_t run = add32(scene.ImageDY, scene.TToSurface);
    const int32_t imageX = add32(scene.HorShift, scene.ImageDX);
    return toDouble(static_cast<Extended>(run) * tanOut + static_cast<Extended>(imageX));
}

// The image offset in whole pixels. Two refracted rays that are parallel to
// the last bit (their incidence angles summing to exactly -180 degrees) meet
// some 10^17 pixels away; kept as the low 32 bits of such a value, the image
// and its rays would be drawn at a wrapped place that has nothing to do with
// the pair. An image beyond the 32-bit range is a failure like an overflow,
// and the pair is not drawn.
int32_t imageOffset(Extended value)
{
    const int64_t rounded = roundHalfEven(value);
    if (rounded < INT32_MIN || rounded > INT32_MAX) {
        throw ArithmeticFailure("the image lies beyond the 32-bit range");
    }
    return static_cast<int32_t>(rounded);
}

} // namespace

void ComputePairAngles(SceneState& scene)
{
    // The step product is a 32-bit integer; the subtractions are real.
    const Extended ray1Degrees =
        static_cast<Extended>(scene.StartAngleDeg) - mul32(scene.AngleStepDeg, scene.StepIndex);
    scene.Angle1 = incidenceAngle(ray1Degrees);
    // Ray 2 is formed from the degrees again, not from the stored Angle1.
    scene.Angle2 = incidenceAngle(ray1Degrees - scene.PairAngleDeg);
    scene.SinOut1 = toDouble(sine(scene.Angle1) * scene.IndexRatio);
    scene.SinOut2 = toDouble(sine(scene.Angle2) * scene.IndexRatio);
}

void ComputePairImage(SceneState& scene, bool savePrevious)
{
    scene.TanOut1 = refractedTangent(scene.SinOut1);
    scene.TanOut2 = refractedTangent(scene.SinOut2);

    // The gap between the crossings, from the two incidence tangents kept at
    // extended precision; it agrees with SurfDX1 − SurfDX2 only up to the
    // last bits.
    const Extended tan1 = quotient(sine(scene.Angle1), cosine(scene.Angle1));
    const Extended tan2 = quotient(sine(scene.Angle2), cosine(scene.Angle2));
    scene.CrossGap = toDouble((tan1 - tan2) * scene.SurfaceToP);

    const Extended closing = static_cast<Extended>(scene.TanOut1) - scene.TanOut2;
    scene.ImageRun =
        toDouble(quotient(static_cast<Extended>(scene.CrossGap) * scene.TanOut1, closing));

    scene.SurfDX1 = surfaceOffset(scene.Angle1, scene.SurfaceToP);
    scene.SurfDX2 = surfaceOffset(scene.Angle2, scene.SurfaceToP);

    if (savePrevious) {
        scene.PrevImageDX = scene.ImageDX;
        scene.PrevImageDY = scene.ImageDY;
    }
    scene.ImageDX = imageOffset(static_cast<Extended>(scene.SurfDX1) - scene.ImageRun);
    // With ray 1 on the normal both ImageRun and TanOut1 are zero; the depth
    // then follows from ray 2 alone.
    const Extended depth = scene.TanOut1 == 0
                               ? quotient(-static_cast<Extended>(scene.CrossGap), scene.TanOut2)
                               : quotient(scene.ImageRun, scene.TanOut1);
    scene.ImageDY = imageOffset(depth);

    if (savePrevious) {
        scene.PrevEndX1 = scene.EndX1;
        scene.PrevEndX2 = scene.EndX2;
    }
    scene.EndX1 = observerLineX(scene, scene.TanOut1);
    scene.EndX2 = observerLineX(scene, scene.TanOut2);
}

void ComputeOpeningRay(SceneState& scene)
{
    // The first ray of a run at pair index 0, whatever StepIndex holds.
    scene.Angle1 = incidenceAngle(scene.StartAngleDeg);
    scene.SurfDX1 = surfaceOffset(scene.Angle1, scene.SurfaceToP);
}

} // namespace vodogled
