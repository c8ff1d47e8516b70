/*
 * Binds the solver's formula template to the extended-precision type and exposes its stages as
 * plain functions over the scene. The image stage reads the angles and sines that the angle stage
 * stored, so it must follow it for the same pair; the opening ray needs neither.
 */
#include "optics/pair_solver.h"

#include "optics/extended_math.h"
#include "optics/pair_solver_formulas.h"

#include <cstdint>

namespace vodogled {

namespace {

/// The program's arithmetic: our extended type and its correctly rounded
/// sine and cosine.
struct ExtendedArithmetic {
    using Number = Extended;
    static Extended pi() { return kPi; }
    // The qualification matters: inside this struct an unqualified sine would find this member
    // first and call itself without end.
    static Extended sine(double angle) { return vodogled::sine(angle); }
    static Extended cosine(double angle) { return vodogled::cosine(angle); }
    static Extended quotient(Extended n, Extended d) { return vodogled::quotient(n, d); }
    static Extended squareRoot(Extended value) { return vodogled::squareRoot(value); }
    static double toDouble(Extended value) { return vodogled::toDouble(value); }
    static int64_t roundHalfEven(Extended value) { return vodogled::roundHalfEven(value); }
};

using Formulas = PairSolverFormulas<ExtendedArithmetic>;

} // namespace

void ComputePairAngles(SceneState& scene)
{
    Formulas::angles(scene);
}

void ComputePairImage(SceneState& scene, bool savePrevious)
{
    Formulas::image(scene, savePrevious);
}

void ComputeOpeningRay(SceneState& scene)
{
    Formulas::openingRay(scene);
}

} // namespace vodogled
