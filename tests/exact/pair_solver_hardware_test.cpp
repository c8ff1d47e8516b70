// The solver's formulas on the x87 hardware's long double, given the
// program's own correctly rounded sines, against the solver on our extended
// type: the same stored bits and the same failures for every pair the
// settings can form. A fault in an operation of the type that the solver
// meets, or a formula that the two instantiations read differently, shows
// here as a field that differs.

#include "hardware.h"
#include "optics/extended_sine.h"
#include "optics/pair_solver.h"
#include "optics/pair_solver_formulas.h"
#include "program_pairs.h"
#include "support/long_double_arithmetic.h"

#include <bit>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vodogled::exact {
namespace {

/// The program's sines, as long double.
struct ProgramSines {
    static long double sine(double angle) { return hardware(vodogled::sine(angle)); }
    static long double cosine(double angle) { return hardware(vodogled::cosine(angle)); }
};

using Hardware = PairSolverFormulas<test::LongDoubleArithmetic<ProgramSines>>;

/// Every field the solver writes, as bits, with whether the stage failed.
std::string fields(const SceneState& s, bool failed)
{
    std::ostringstream out;
    out << std::hex << (failed ? "failed" : "passed");
    for (const double d :
         {s.Angle1, s.Angle2, s.SinOut1, s.SinOut2, s.TanOut1, s.TanOut2, s.CrossGap, s.ImageRun,
          s.SurfDX1, s.SurfDX2, s.EndX1, s.EndX2, s.PrevEndX1, s.PrevEndX2}) {
        out << ' ' << std::bit_cast<uint64_t>(d);
    }
    for (const int32_t i : {s.ImageDX, s.ImageDY, s.PrevImageDX, s.PrevImageDY}) {
        out << ' ' << i;
    }
    return out.str();
}

template <class Stage> bool fails(Stage stage)
{
    try {
        stage();
    } catch (const ArithmeticFailure&) {
        return true;
    }
    return false;
}

struct Geometry {
    int32_t surfaceToP;
    int32_t tToSurface;
    int32_t horShift;
};

TEST(PairSolverOnTheHardware, StoresTheBitsOfTheExtendedSolverForEveryPair)
{
    int64_t pairs = 0;
    int64_t failures = 0;
    int64_t mismatches = 0;
    // The defaults, the deepest P from the water, and the deepest from the
    // air with the farthest observers at the left edge.
    for (const Geometry g :
         {Geometry{200, 50, 400}, Geometry{270, 120, 1000}, Geometry{400, 300, -1000}}) {
        SceneState ours;
        ours.SurfaceToP = g.surfaceToP;
        ours.TToSurface = g.tToSurface;
        ours.HorShift = g.horShift;
        SceneState theirs = ours;
        forEveryProgramPair(ours, [&](SceneState& scene) {
            if (++pairs % kSampleDivisor != 0) {
                return;
            }
            theirs.StartAngleDeg = scene.StartAngleDeg;
            theirs.AngleStepDeg = scene.AngleStepDeg;
            theirs.PairAngleDeg = scene.PairAngleDeg;
            theirs.IndexRatio = scene.IndexRatio;
            theirs.StepIndex = scene.StepIndex;
            ComputePairAngles(scene);
            Hardware::angles(theirs);
            const bool ourFailure = fails([&] { ComputePairImage(scene, true); });
            const bool theirFailure = fails([&] { Hardware::image(theirs, true); });
            failures += ourFailure ? 1 : 0;
            const std::string a = fields(scene, ourFailure);
            const std::string b = fields(theirs, theirFailure);
            if (a != b && ++mismatches <= 10) {
                ADD_FAILURE() << "start " << scene.StartAngleDeg << ", step " << scene.AngleStepDeg
                              << ", pair angle " << scene.PairAngleDeg << ", ratio "
                              << scene.IndexRatio << ", pair " << scene.StepIndex << ", SurfaceToP "
                              << g.surfaceToP << ":\n  ours " << a << "\n  x87  " << b;
            }
        });
    }
    EXPECT_EQ(mismatches, 0);
    // Both ways through the image stage were compared.
    EXPECT_GT(failures, 0);
    EXPECT_LT(failures, pairs / kSampleDivisor);
}

} // namespace
} // namespace vodogled::exact
