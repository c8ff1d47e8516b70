/*
 * Both entry points forward to one template instantiation and return nothing, so what they compute
 * reaches the caller through the scene passed by reference.
 */
#include "hardware_solver.h"

#include "optics/pair_solver_formulas.h"
#include "support/long_double_arithmetic.h"

namespace vodogled::bench {

namespace {

using Formulas = PairSolverFormulas<test::LongDoubleArithmetic<test::LibrarySines>>;

} // namespace

void hardwareComputePairAngles(SceneState& scene)
{
    Formulas::angles(scene);
}

void hardwareComputePairImage(SceneState& scene, bool savePrevious)
{
    Formulas::image(scene, savePrevious);
}

} // namespace vodogled::bench
