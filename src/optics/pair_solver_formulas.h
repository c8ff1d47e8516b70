#pragma once

#include "optics/extended.h"
#include "scene/scene_state.h"
#include "scene/wrapping.h"

#include <cstdint>

namespace vodogled {

// The formulas of the ray-pair solver, written once over the number type that
// carries their intermediates. The program instantiates them on Extended
// (pair_solver.cpp); the benchmark and the tests instantiate them on other
// arithmetic to compare with it, so every instantiation computes the same
// formulas in the same order.
//
// An Arithmetic provides
//     using Number = …;                       the intermediates' type
//     static Number pi();                     π rounded to Number
//     static Number sine(double), cosine(double);
//     static Number quotient(Number, Number); a zero divisor throws
//     static Number squareRoot(Number);       a negative argument throws
//     static double toDouble(Number);         beyond the doubles throws
//     static int64_t roundHalfEven(Number);   beyond 64 bits throws
// and Number converts from double and from int32_t exactly. Every failure is
// an ArithmeticFailure, thrown from the step where it arises.
template <class Arithmetic> class PairSolverFormulas {
public:
    /// The angle stage: Angle1, Angle2, SinOut1, SinOut2, in that order.
    static void angles(SceneState& scene)
    {
        // The step product is a 32-bit integer; the subtractions are real.
        const Number ray1Degrees = static_cast<Number>(scene.StartAngleDeg) -
                                   static_cast<Number>(mul32(scene.AngleStepDeg, scene.StepIndex));
        scene.Angle1 = incidenceAngle(ray1Degrees);
        // Ray 2 is formed from the degrees again, not from the stored Angle1.
        scene.Angle2 = incidenceAngle(ray1Degrees - static_cast<Number>(scene.PairAngleDeg));
        scene.SinOut1 = Arithmetic::toDouble(Arithmetic::sine(scene.Angle1) *
                                             static_cast<Number>(scene.IndexRatio));
        scene.SinOut2 = Arithmetic::toDouble(Arithmetic::sine(scene.Angle2) *
                                             static_cast<Number>(scene.IndexRatio));
    }

    /// The image stage: TanOut1 … EndX2 in that order, each previous value
    /// copied just before it is replaced when savePrevious is set.
    static void image(SceneState& scene, bool savePrevious)
    {
        scene.TanOut1 = refractedTangent(scene.SinOut1);
        scene.TanOut2 = refractedTangent(scene.SinOut2);

        // The gap between the crossings, from the two incidence tangents kept
        // at full precision; it agrees with SurfDX1 − SurfDX2 only up to the
        // last bits.
        const Number tan1 =
            Arithmetic::quotient(Arithmetic::sine(scene.Angle1), Arithmetic::cosine(scene.Angle1));
        const Number tan2 =
            Arithmetic::quotient(Arithmetic::sine(scene.Angle2), Arithmetic::cosine(scene.Angle2));
        scene.CrossGap =
            Arithmetic::toDouble((tan1 - tan2) * static_cast<Number>(scene.SurfaceToP));

        const Number closing = static_cast<Number>(scene.TanOut1) - scene.TanOut2;
        scene.ImageRun = Arithmetic::toDouble(
            Arithmetic::quotient(static_cast<Number>(scene.CrossGap) * scene.TanOut1, closing));

        scene.SurfDX1 = surfaceOffset(scene.Angle1, scene.SurfaceToP);
        scene.SurfDX2 = surfaceOffset(scene.Angle2, scene.SurfaceToP);

        if (savePrevious) {
            scene.PrevImageDX = scene.ImageDX;
            scene.PrevImageDY = scene.ImageDY;
        }
        scene.ImageDX = imageOffset(static_cast<Number>(scene.SurfDX1) - scene.ImageRun);
        // With ray 1 on the normal both ImageRun and TanOut1 are zero; the
        // depth then follows from ray 2 alone.
        const Number depth =
            scene.TanOut1 == 0
                ? Arithmetic::quotient(-static_cast<Number>(scene.CrossGap), scene.TanOut2)
                : Arithmetic::quotient(scene.ImageRun, scene.TanOut1);
        scene.ImageDY = imageOffset(depth);

        if (savePrevious) {
            scene.PrevEndX1 = scene.EndX1;
            scene.PrevEndX2 = scene.EndX2;
        }
        scene.EndX1 = observerLineX(scene, scene.TanOut1);
        scene.EndX2 = observerLineX(scene, scene.TanOut2);
    }

    /// Angle1 and SurfDX1 of the first ray of a run.
    static void openingRay(SceneState& scene)
    {
        // The first ray of a run at pair index 0, whatever StepIndex holds.
        scene.Angle1 = incidenceAngle(scene.StartAngleDeg);
        scene.SurfDX1 = surfaceOffset(scene.Angle1, scene.SurfaceToP);
    }

private:
    using Number = typename Arithmetic::Number;

    /// Incidence angle, in radians, of a ray that leaves P at `degrees`:
    /// multiplied by π first, then divided by 180.
    static double incidenceAngle(Number degrees)
    {
        return Arithmetic::toDouble(degrees * Arithmetic::pi() / 180);
    }

    /// tan φ = sin φ / √(1 − sin² φ): a sine of ±1 (the ray grazes the
    /// surface) divides by zero, a sine beyond ±1 (total reflection) takes the
    /// root of a negative number.
    static double refractedTangent(double sinOut)
    {
        const Number s = sinOut;
        return Arithmetic::toDouble(Arithmetic::quotient(s, Arithmetic::squareRoot(1 - s * s)));
    }

    /// SurfaceToP · tan θ, the product formed before the quotient.
    static double surfaceOffset(double angle, int32_t surfaceToP)
    {
        return Arithmetic::toDouble(Arithmetic::quotient(
            Arithmetic::sine(angle) * static_cast<Number>(surfaceToP), Arithmetic::cosine(angle)));
    }

    /// Where a refracted ray, followed from the rounded image, meets the
    /// observer line; the two integer sums wrap as 32-bit values.
    static double observerLineX(const SceneState& scene, double tanOut)
    {
        const int32_t run = add32(scene.ImageDY, scene.TToSurface);
        const int32_t imageX = add32(scene.HorShift, scene.ImageDX);
        return Arithmetic::toDouble(static_cast<Number>(run) * tanOut +
                                    static_cast<Number>(imageX));
    }

    // The image offset in whole pixels. Two refracted rays that are parallel
    // to the last bit (their incidence angles summing to exactly -180 degrees)
    // meet some 10^17 pixels away; kept as the low 32 bits of such a value, the
    // image and its rays would be drawn at a wrapped place that has nothing to
    // do with the pair. An image beyond the 32-bit range is a failure like an
    // overflow, and the pair is not drawn.
    static int32_t imageOffset(Number value)
    {
        const int64_t rounded = Arithmetic::roundHalfEven(value);
        if (rounded < INT32_MIN || rounded > INT32_MAX) {
            throw ArithmeticFailure("the image lies beyond the 32-bit range");
        }
        return static_cast<int32_t>(rounded);
    }
};

} // namespace vodogled
