// Sine and cosine of the extended type against MPFR's correctly rounded
// values at a 64-bit significand: every angle that the program can trace or
// sweep, random angles up to 2·10^8 radians, and doubles anywhere in the
// range, the hardest to reduce among them.

#include "hardware.h"
#include "optics/extended_math.h"
#include "optics/extended_sine.h"
#include "optics/pair_solver.h"
#include "program_pairs.h"
#include "sine_hard_cases/hard_cases.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <mpfr.h>
#include <random>
#include <set>
#include <span>
#include <vector>

namespace vodogled::exact {
namespace {

/// MPFR's sin or cos of a double, rounded to nearest at 64 bits.
class Reference {
public:
    Reference()
    {
        mpfr_init2(x_, 53);
        mpfr_init2(y_, 64);
    }
    ~Reference()
    {
        mpfr_clear(x_);
        mpfr_clear(y_);
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    Extended::Bits operator()(double angle, bool cosine)
    {
        mpfr_set_d(x_, angle, MPFR_RNDN);
        if (cosine) {
            mpfr_cos(y_, x_, MPFR_RNDN);
        } else {
            mpfr_sin(y_, x_, MPFR_RNDN);
        }
        return bitsOf(mpfr_get_ld(y_, MPFR_RNDN));
    }

private:
    mpfr_t x_;
    mpfr_t y_;
};

/// Compares both functions at every angle; reports the first few that
/// differ and returns how many did.
int64_t mismatches(std::span<const double> angles)
{
    Reference reference;
    int64_t count = 0;
    for (const double angle : angles) {
        for (const bool cosine : {false, true}) {
            const Extended ours = cosine ? vodogled::cosine(angle) : vodogled::sine(angle);
            if (ours.bits() != reference(angle, cosine) && ++count <= 10) {
                ADD_FAILURE() << (cosine ? "cos" : "sin") << " of " << std::hexfloat << angle;
            }
        }
    }
    return count;
}

TEST(ExtendedSine, ConstantsAreThoseOfMpfr)
{
    mpfr_t value;
    mpfr_init2(value, 64);
    mpfr_const_pi(value, MPFR_RNDN);
    EXPECT_EQ(kPi.bits(), bitsOf(mpfr_get_ld(value, MPFR_RNDN)));
    mpfr_clear(value);

    // The tables of 2/π and π/4, limb by limb, from their integers
    // floor(c · 2^bits) at 4000 bits.
    const auto expectLimbs = [](std::span<const uint64_t> limbs, bool twoOverPi) {
        mpfr_t c;
        mpfr_init2(c, 4000);
        mpfr_const_pi(c, MPFR_RNDN);
        if (twoOverPi) {
            mpfr_ui_div(c, 2, c, MPFR_RNDN);
        } else {
            mpfr_div_ui(c, c, 4, MPFR_RNDN);
        }
        for (size_t i = 0; i < limbs.size(); ++i) {
            mpfr_mul_2ui(c, c, 64, MPFR_RNDN);
            mpfr_t whole;
            mpfr_init2(whole, 4000);
            mpfr_floor(whole, c);
            mpfr_sub(c, c, whole, MPFR_RNDN);
            // One limb as two halves, each exact in a double.
            mpfr_div_2ui(whole, whole, 32, MPFR_RNDN);
            mpfr_t high;
            mpfr_init2(high, 4000);
            mpfr_floor(high, whole);
            mpfr_sub(whole, whole, high, MPFR_RNDN);
            mpfr_mul_2ui(whole, whole, 32, MPFR_RNDN);
            const auto limb = static_cast<uint64_t>(mpfr_get_d(high, MPFR_RNDN)) << 32 |
                              static_cast<uint64_t>(mpfr_get_d(whole, MPFR_RNDN));
            EXPECT_EQ(limbs[i], limb) << (twoOverPi ? "2/pi" : "pi/4") << " limb " << i;
            mpfr_clear(high);
            mpfr_clear(whole);
        }
        mpfr_clear(c);
    };
    expectLimbs(extended_detail::twoOverPiLimbs(), true);
    expectLimbs(extended_detail::quarterPiLimbs(), false);
}

/// Every angle that a tracing step or a sweep forms from the settings.
std::vector<double> programAngles()
{
    std::set<double> angles;
    SceneState scene;
    forEveryProgramPair(scene, [&angles](SceneState& pair) {
        ComputePairAngles(pair);
        angles.insert(pair.Angle1);
        angles.insert(pair.Angle2);
    });
    return {angles.begin(), angles.end()};
}

TEST(ExtendedSine, EveryAngleOfTheProgramIsCorrectlyRounded)
{
    const std::vector<double> angles = programAngles();
    EXPECT_GT(angles.size(), 1000U);
    EXPECT_EQ(mismatches(angles), 0);
}

TEST(ExtendedSine, TheHardCasesTableHoldsMpfrsValues)
{
    // The unit test of the hard cases, which runs on every processor, takes
    // its expected values from this table.
    Reference reference;
    for (const test::SineHardCase& c : test::kSineHardCases) {
        EXPECT_EQ(reference(c.angle, false), c.sine) << std::hexfloat << c.angle;
        EXPECT_EQ(reference(c.angle, true), c.cosine) << std::hexfloat << c.angle;
    }
}

/// Uniform in [−2·10^8, 2·10^8], and with magnitudes spread evenly over the
/// binades from 2^-40 up, half of each.
std::vector<double> randomAngles(uint64_t seed, int64_t count)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(-2e8, 2e8);
    std::uniform_real_distribution<double> binade(-40, std::log2(2e8));
    std::vector<double> angles;
    angles.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        const double sign = random() % 2 == 0 ? 1.0 : -1.0;
        angles.push_back(i % 2 == 0 ? uniform(random) : sign * std::exp2(binade(random)));
    }
    return angles;
}

class RandomAngles : public testing::TestWithParam<int> {};

// 10^7 angles in all, in chunks that ctest runs side by side.
constexpr int kAngleChunks = 4;
constexpr int64_t kAnglesPerChunk = 2'500'000 / kSampleDivisor;

TEST_P(RandomAngles, AreCorrectlyRounded)
{
    EXPECT_EQ(
        mismatches(randomAngles(0xa9'0000 + static_cast<uint64_t>(GetParam()), kAnglesPerChunk)),
        0);
}

INSTANTIATE_TEST_SUITE_P(Chunks, RandomAngles, testing::Range(0, kAngleChunks));

/// Doubles of every magnitude, each exponent as likely, and named extremes.
std::vector<double> anywhere(int64_t count)
{
    std::mt19937_64 random(0xa11);
    std::vector<double> angles;
    for (int64_t i = 0; i < count; ++i) {
        double d = std::bit_cast<double>(random());
        if (std::isfinite(d)) {
            angles.push_back(d);
        }
    }
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    for (const double d : {1e300,
                           kMax,
                           -kMax,
                           1e22,
                           0x1p1023,
                           0x1p-32,
                           0x1.fffffffffffffp-33,
                           0x1.0000000000001p-32,
                           0x1p-1,
                           0x1.fffffffffffffp-2,
                           1e-300,
                           kTiny,
                           -kTiny,
                           0x1p-1022,
                           0.0,
                           -0.0,
                           1.5707963267948966,
                           3.141592653589793,
                           -4.71238898038469,
                           6.283185307179586}) {
        angles.push_back(d);
    }
    // The doubles closest to multiples of π/2 in quarter turns (down to
    // 2^-61.5), where the reduction cancels most.
    for (const auto& [m, e] :
         std::initializer_list<std::pair<int64_t, int>>{{6381956970095103, 797},
                                                        {6411027962775774, -47},
                                                        {7763785107565477, -29},
                                                        {5916243447979695, 79},
                                                        {8444920710073313, 939},
                                                        {5850965514341686, 525},
                                                        {8160885118204141, 808},
                                                        {8360820580228475, 628},
                                                        {8583082635084172, 145},
                                                        {7958046405119485, 243}}) {
        for (const int shift : {0, 1, 2}) {
            angles.push_back(std::ldexp(static_cast<double>(m), e + shift));
            angles.push_back(-std::ldexp(static_cast<double>(m), e + shift));
        }
    }
    return angles;
}

TEST(ExtendedSine, DoublesOfEveryMagnitudeAreCorrectlyRounded)
{
    EXPECT_EQ(mismatches(anywhere(200'000 / kSampleDivisor)), 0);
}

TEST(ExtendedSine, EveryPrecisionDecidesAlike)
{
    // Each attempt, once it decides, gives MPFR's value; the first decides
    // all but a vanishing share, and the longer ones decide every one here.
    std::vector<double> angles = randomAngles(0xde7a, 20'000 / kSampleDivisor);
    const std::vector<double> far = anywhere(2'000);
    angles.insert(angles.end(), far.begin(), far.end());
    Reference reference;
    for (const int limbs : extended_detail::kSinePrecisions) {
        // The longest sums take some 100 µs: a tenth of the angles for them.
        const size_t stride = limbs > 4 ? 10 : 1;
        int64_t undecided = 0;
        for (size_t i = 0; i < angles.size(); i += stride) {
            const double angle = angles[i];
            for (const bool cosine : {false, true}) {
                const std::optional<Extended> value =
                    extended_detail::sineAttempt(angle, cosine, limbs);
                if (!value) {
                    ++undecided;
                } else {
                    EXPECT_EQ(value->bits(), reference(angle, cosine))
                        << limbs << " limbs, " << (cosine ? "cos" : "sin") << " of "
                        << std::hexfloat << angle;
                }
            }
        }
        // The hardest reductions may leave a few to the next precision.
        EXPECT_LE(undecided, limbs == 2 ? 4 : 0) << limbs << " limbs";
    }
}

} // namespace
} // namespace vodogled::exact
