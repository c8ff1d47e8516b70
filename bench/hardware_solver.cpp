#include "hardware_solver.h"

#include "optics/extended.h"
#include "scene/wrapping.h"

#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the comparator is the x87 80-bit format");

namespace vodogled::bench {

namespace {

using Hardware = long double;

constexpr Hardware kPi = 0xc.90fdaa22168c235p-2L;
constexpr Hardware kDoubleOverflow = 0x1.fffffffffffff8p+1023L;
constexpr Hardware kTwoTo63 = 0x1p63L;

Hardware quotient(Hardware numerator, Hardware denominator)
{
    if (denominator == 0) {
        throw ArithmeticFailure("division by zero");
    }
    return numerator / denominator;
}

Hardware squareRoot(Hardware value)
{
    if (!(value >= 0)) {
        throw ArithmeticFailure("square root of a negative number");
    }
    return std::sqrt(value);
}

Hardware sine(double angle)
{
    return std::sin(static_cast<Hardware>(angle));
}

Hardware cosine(double angle)
{
    return std::cos(static_cast<Hardware>(angle));
}

double toDouble(Hardware value)
{
    if (!std::isfinite(value)) {
        throw ArithmeticFailure("invalid operation");
    }
    const Hardware magnitude = std::fabs(value);
    if (magnitude >= kDoubleOverflow) {
        throw ArithmeticFailure("overflow");
    }
    return static_cast<double>(value);
}

int64_t roundHalfEven(Hardware value)
{
    if (!std::isfinite(value)) {
        throw ArithmeticFailure("rounding of a value that is not finite");
    }
    Hardware result = std::floor(value);
    const Hardware fraction = value - result;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(result, 2.0L) != 0)) {
        result += 1;
    }
    if (result < -kTwoTo63 || result >= kTwoTo63) {
        throw ArithmeticFailure("rounding beyond the signed 64-bit range");
    }
    return static_cast<int64_t>(result);
}

double incidenceAngle(Hardware degrees)
{
    return toDouble(degrees * kPi / 180);
}

double refractedTangent(double sinOut)
{
    const Hardware s = sinOut;
    return toDouble(quotient(s, squareRoot(1 - s * s)));
}

double surfaceOffset(double angle, int32_t surfaceToP)
{
    return toDouble(quotient(sine(angle) * static_cast<Hardware>(surfaceToP), cosine(angle)));
}

double observerLineX(const SceneState& scene, double tanOut)
{
    const int32_t run = add32(scene.ImageDY, scene.TToSurface);
    const int32_t imageX = add32(scene.HorShift, scene.ImageDX);
    return toDouble(static_cast<Hardware>(run) * tanOut + static_cast<Hardware>(imageX));
}

int32_t imageOffset(Hardware value)
{
    const int64_t rounded = roundHalfEven(value);
    if (rounded < INT32_MIN || rounded > INT32_MAX) {
        throw ArithmeticFailure("the image lies beyond the 32-bit range");
    }
    return static_cast<int32_t>(rounded);
}

} // namespace

void hardwareComputePairAngles(SceneState& scene)
{
    const Hardware ray1Degrees =
        static_cast<Hardware>(scene.StartAngleDeg) - mul32(scene.AngleStepDeg, scene.StepIndex);
    scene.Angle1 = incidenceAngle(ray1Degrees);
    scene.Angle2 = incidenceAngle(ray1Degrees - scene.PairAngleDeg);
    scene.SinOut1 = toDouble(sine(scene.Angle1) * scene.IndexRatio);
    scene.SinOut2 = toDouble(sine(scene.Angle2) * scene.IndexRatio);
}

void hardwareComputePairImage(SceneState& scene, bool savePrevious)
{
    scene.TanOut1 = refractedTangent(scene.SinOut1);
    scene.TanOut2 = refractedTangent(scene.SinOut2);

    const Hardware tan1 = quotient(sine(scene.Angle1), cosine(scene.Angle1));
    const Hardware tan2 = quotient(sine(scene.Angle2), cosine(scene.Angle2));
    scene.CrossGap = toDouble((tan1 - tan2) * scene.SurfaceToP);

    const Hardware closing = static_cast<Hardware>(scene.TanOut1) - scene.TanOut2;
    scene.ImageRun =
        toDouble(quotient(static_cast<Hardware>(scene.CrossGap) * scene.TanOut1, closing));

    scene.SurfDX1 = surfaceOffset(scene.Angle1, scene.SurfaceToP);
    scene.SurfDX2 = surfaceOffset(scene.Angle2, scene.SurfaceToP);

    if (savePrevious) {
        scene.PrevImageDX = scene.ImageDX;
        scene.PrevImageDY = scene.ImageDY;
    }
    scene.ImageDX = imageOffset(static_cast<Hardware>(scene.SurfDX1) - scene.ImageRun);
    const Hardware depth = scene.TanOut1 == 0
                               ? quotient(-static_cast<Hardware>(scene.CrossGap), scene.TanOut2)
                               : quotient(scene.ImageRun, scene.TanOut1);
    scene.ImageDY = imageOffset(depth);

    if (savePrevious) {
        scene.PrevEndX1 = scene.EndX1;
        scene.PrevEndX2 = scene.EndX2;
    }
    scene.EndX1 = observerLineX(scene, scene.TanOut1);
    scene.EndX2 = observerLineX(scene, scene.TanOut2);
}

} // namespace vodogled::bench
