#include "optics/extended_math.h"
#include "optics/pair_solver.h"
#include "scene/settings.h"
#include "support/case_name.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace vodogled {
namespace {

// The expected doubles below come from an exact-rational model of the
// arithmetic (every operation rounded to a 64-bit significand, every store to
// 53 bits, sines and cosines correctly rounded), written apart from this code:
// tests/model/pair_solver_model.py prints the rows of the table, and the ctest
// model.pair_solver checks them. They are compared exactly.

/// The window's starting scene and stand-ins for the previous pair, in
/// either view, before the opening ray is solved.
SceneState startingScene(int32_t viewMode)
{
    SceneState scene;
    setStartingValues(scene);
    setPreviousPairStandIns(scene);
    scene.ViewMode = viewMode;
    scene.IndexRatio = viewMode == 1 ? 4.0 / 3.0 : 0.75;
    return scene;
}

struct PairResult {
    double Angle1, Angle2, SinOut1, SinOut2, TanOut1, TanOut2, CrossGap, ImageRun, SurfDX1, SurfDX2;
    int32_t ImageDX, ImageDY;
    double EndX1, EndX2;
};

struct PairCase {
    std::string name;
    int32_t viewMode;
    double startAngleDeg;
    int32_t pairIndex;
    int32_t pairAngleDeg;
    int32_t angleStepDeg;
    PairResult expected;
};

class PairSolver : public testing::TestWithParam<PairCase> {};

TEST_P(PairSolver, GivesTheExactStoredDoubles)
{
    const PairCase& c = GetParam();
    SceneState scene = startingScene(c.viewMode);
    scene.StartAngleDeg = c.startAngleDeg;
    scene.PairAngleDeg = c.pairAngleDeg;
    scene.AngleStepDeg = c.angleStepDeg;
    scene.StepIndex = c.pairIndex;

    ComputePairAngles(scene);
    ComputePairImage(scene, false);

    const PairResult& e = c.expected;
    EXPECT_EQ(scene.Angle1, e.Angle1);
    EXPECT_EQ(scene.Angle2, e.Angle2);
    EXPECT_EQ(scene.SinOut1, e.SinOut1);
    EXPECT_EQ(scene.SinOut2, e.SinOut2);
    EXPECT_EQ(scene.TanOut1, e.TanOut1);
    EXPECT_EQ(scene.TanOut2, e.TanOut2);
    EXPECT_EQ(scene.CrossGap, e.CrossGap);
    EXPECT_EQ(scene.ImageRun, e.ImageRun);
    EXPECT_EQ(scene.SurfDX1, e.SurfDX1);
    EXPECT_EQ(scene.SurfDX2, e.SurfDX2);
    EXPECT_EQ(scene.ImageDX, e.ImageDX);
    EXPECT_EQ(scene.ImageDY, e.ImageDY);
    EXPECT_EQ(scene.EndX1, e.EndX1);
    EXPECT_EQ(scene.EndX2, e.EndX2);
}

// Rows: view, start angle, pair index, pair angle, angle step, then the
// fields in the order the solver stores them.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairSolver,
    testing::Values(
        // The first pair of the defaults: the image lies on the surface.
        PairCase{"AirDefaultsPair0",
                 1,
                 48.59,
                 0,
                 1,
                 1,
                 {0.8480554835440448, 0.8306021910241015, 0.9999941833491688, 0.9844501885479858,
                  293.1882832033524, 5.604167170777509, 7.824477472402284, 7.976953486669909,
                  226.7756687709706, 218.95119129856832, 219, 0, 15278.41416016762,
                  899.2083585388755}},
        PairCase{"AirDefaultsPair1",
                 1,
                 48.59,
                 1,
                 1,
                 1,
                 {0.8306021910241015, 0.8131488985041582, 0.9844501885479858, 0.968606320682788,
                  5.604167170777509, 3.8962494348641394, 7.531048175375874, 24.711525654023717,
                  218.95119129856832, 211.42014312319245, 194, 4, 896.6250272219855,
                  804.3974694826635}},
        // Seen from straight above, P appears at three quarters of its depth.
        PairCase{"AirStraightDown",
                 1,
                 48.59,
                 48,
                 1,
                 1,
                 {0.010297442586766604, -0.007155849933176692, 0.013729680802918804,
                  -0.009541051816933205, 0.01373097503669944, -0.00954148611552377,
                  3.4907557300469185, 2.059579323174029, 2.0595613146579597, -1.4311944153889586, 0,
                  150, 402.7461950073399, 398.09170277689526}},
        PairCase{"AirPastTheNormal",
                 1,
                 48.59,
                 90,
                 1,
                 1,
                 {-0.7227408432508519, -0.7401941357707951, -0.8819236991064514,
                  -0.8992416827781131, -1.8708916553361374, -2.0556343216257167, 6.3033520974951065,
                  -63.83413792114536, -176.38576579570153, -182.68911789319662, -113, 34,
                  129.84510095176446, 114.3267169834398}},
        // Ray 1 exactly on the normal: the depth comes from ray 2 alone.
        PairCase{"AirRay1OnTheNormal",
                 1,
                 45,
                 45,
                 1,
                 1,
                 {0.0, -0.017453292519943295, 0.0, -0.023269875249711348, 0.0, -0.02327617797802636,
                  3.491012985643517, 0.0, 0.0, -3.491012985643517, 0, 150, 400.0,
                  395.3447644043947}},
        // From the water the nearest image lies at four thirds of the height.
        PairCase{"WaterRay1OnTheNormal",
                 2,
                 45,
                 45,
                 1,
                 1,
                 {0.0, -0.017453292519943295, 0.0, -0.013089304827962634, 0.0,
                  -0.013090426266716061, 3.491012985643517, 0.0, 0.0, -3.491012985643517, 0, 267,
                  400.0, 395.850334873451}},
        PairCase{"WaterGrazing",
                 2,
                 85,
                 0,
                 1,
                 1,
                 {1.4835298641951802, 1.4660765716752369, 0.7471460235688091, 0.745891421526205,
                  1.1241027064400608, 1.1198434999161524, 383.1375697077524, 101118.8296763163,
                  2286.0104605522697, 1902.8728908445173, -98833, 89955, 2741.864093137675,
                  2358.5142099532964}},
        PairCase{"WaterStep5Pair5",
                 2,
                 45,
                 5,
                 5,
                 5,
                 {0.3490658503988659, 0.26179938779914946, 0.25651510749425155, 0.19411428382689058,
                  0.2653951711567267, 0.19787813941102267, 19.20420836701592, 75.48768117783743,
                  72.79404685324047, 53.589838486224544, -3, 284, 485.6419871663467,
                  463.09129856328155}}),
    test::ByName{});

TEST(PairSolver, SavesThePreviousImageAndEnds)
{
    SceneState scene = startingScene(1);
    scene.StepIndex = 0;
    ComputePairAngles(scene);
    ComputePairImage(scene, true);
    EXPECT_EQ(scene.PrevImageDX, 600);
    EXPECT_EQ(scene.PrevImageDY, 200);
    EXPECT_EQ(scene.PrevEndX1, 789.0);
    EXPECT_EQ(scene.PrevEndX2, 600.0);

    scene.StepIndex = 1;
    ComputePairAngles(scene);
    ComputePairImage(scene, false);
    EXPECT_EQ(scene.PrevImageDX, 600) << "the sweep keeps no previous values";
    EXPECT_EQ(scene.ImageDX, 194);
}

TEST(PairSolver, OpeningRayIsTheFirstRayOfARun)
{
    SceneState scene = startingScene(1);
    scene.StepIndex = -1;
    ComputeOpeningRay(scene);
    EXPECT_EQ(scene.Angle1, 0.8480554835440448);
    EXPECT_EQ(scene.SurfDX1, 226.7756687709706);
    EXPECT_EQ(scene.StepIndex, -1);
    EXPECT_EQ(scene.Angle2, 0.0);
    EXPECT_EQ(scene.SinOut1, 0.0);
}

// Arithmetic failures of the image stage. Every field starts at a marker;
// the failing step and all later ones must keep it, the earlier ones must
// have stored a result.
enum class Store { TanOut1, TanOut2, CrossGap, ImageRun, SurfDX1, SurfDX2, ImageDX, ImageDY };

struct FailureCase {
    std::string name;
    std::function<void(SceneState&)> setUp;
    Store failsAt;
};

constexpr double kMarker = 12345.678;
constexpr int32_t kMarkerPixels = 777777;

class PairSolverFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(PairSolverFailure, StopsAtTheFailingStep)
{
    const FailureCase& c = GetParam();
    for (const bool savePrevious : {false, true}) {
        SceneState scene = startingScene(1);
        scene.StepIndex = 0;
        ComputePairAngles(scene);
        c.setUp(scene);
        scene.TanOut1 = scene.TanOut2 = scene.CrossGap = scene.ImageRun = kMarker;
        scene.SurfDX1 = scene.SurfDX2 = scene.EndX1 = scene.EndX2 = kMarker;
        scene.ImageDX = scene.ImageDY = kMarkerPixels;
        scene.PrevImageDX = scene.PrevImageDY = -1;
        scene.PrevEndX1 = scene.PrevEndX2 = -1.0;

        EXPECT_THROW(ComputePairImage(scene, savePrevious), ArithmeticFailure);

        const auto stored = [&](Store s) { return c.failsAt > s; };
        EXPECT_EQ(scene.TanOut1 != kMarker, stored(Store::TanOut1));
        EXPECT_EQ(scene.TanOut2 != kMarker, stored(Store::TanOut2));
        EXPECT_EQ(scene.CrossGap != kMarker, stored(Store::CrossGap));
        EXPECT_EQ(scene.ImageRun != kMarker, stored(Store::ImageRun));
        EXPECT_EQ(scene.SurfDX1 != kMarker, stored(Store::SurfDX1));
        EXPECT_EQ(scene.SurfDX2 != kMarker, stored(Store::SurfDX2));
        EXPECT_EQ(scene.ImageDX != kMarkerPixels, stored(Store::ImageDX));
        EXPECT_EQ(scene.ImageDY, kMarkerPixels);
        EXPECT_EQ(scene.EndX1, kMarker);
        EXPECT_EQ(scene.EndX2, kMarker);

        // The previous image is copied just before ImageDX is stored; the
        // previous ends only after ImageDY, which no case here reaches.
        const bool imageCopied = savePrevious && c.failsAt >= Store::ImageDX;
        EXPECT_EQ(scene.PrevImageDX, imageCopied ? kMarkerPixels : -1);
        EXPECT_EQ(scene.PrevImageDY, imageCopied ? kMarkerPixels : -1);
        EXPECT_EQ(scene.PrevEndX1, -1.0);
        EXPECT_EQ(scene.PrevEndX2, -1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PairSolverFailure,
    testing::Values(
        // A refracted ray along the surface has cos φ = 0: division by zero.
        FailureCase{"Ray1Grazes", [](SceneState& s) { s.SinOut1 = 1.0; }, Store::TanOut1},
        FailureCase{"Ray2Grazes", [](SceneState& s) { s.SinOut2 = -1.0; }, Store::TanOut2},
        // Beyond the critical angle: the square root of a negative number.
        FailureCase{"Ray2TotallyReflected", [](SceneState& s) { s.SinOut2 = -1.25; },
                    Store::TanOut2},
        // Two identical rays never meet: 0/0.
        FailureCase{"EqualTangents",
                    [](SceneState& s) {
                        s.PairAngleDeg = 0;
                        ComputePairAngles(s);
                    },
                    Store::ImageRun},
        // A ray almost along the surface, far from P: the image lies beyond
        // 64 bits of pixels.
        FailureCase{"ImageFarAcross",
                    [](SceneState& s) {
                        s.IndexRatio = 0.75;
                        s.StartAngleDeg = 90;
                        s.SurfaceToP = 1'000'000'000;
                        ComputePairAngles(s);
                    },
                    Store::ImageDX},
        // Tangents so small that the rays meet 10^301 pixels deep.
        FailureCase{"ImageFarBehind",
                    [](SceneState& s) {
                        s.SinOut1 = 1e-300;
                        s.SinOut2 = 5e-301;
                    },
                    Store::ImageDY}),
    test::ByName{});

} // namespace
} // namespace vodogled

namespace vodogled {
namespace {

TEST(PairSolverParallelRays, AnImageBeyondThe32BitRangeIsAFailureNotAWrappedPixel)
{
    // From the air, start 45 degrees, pair angle 94: at pair 88 ray 1 is at
    // 43 degrees and ray 2 at -137, whose refracted rays are parallel to the
    // last bit; they would meet some 10^17 pixels away.
    SceneState s;
    s.StepIndex = 88;
    s.StartAngleDeg = 45;
    s.AngleStepDeg = 1;
    s.PairAngleDeg = 94;
    s.IndexRatio = 4.0 / 3.0;
    s.SurfaceToP = 200;
    s.TToSurface = 50;
    s.HorShift = 400;
    s.ImageDX = 12;
    s.ImageDY = 34;
    ComputePairAngles(s);
    EXPECT_THROW(ComputePairImage(s, true), ArithmeticFailure);
    // What was stored before the failure stays; the image is not replaced.
    EXPECT_EQ(s.PrevImageDX, 12);
    EXPECT_EQ(s.ImageDX, 12);
    EXPECT_EQ(s.ImageDY, 34);
}

} // namespace
} // namespace vodogled
