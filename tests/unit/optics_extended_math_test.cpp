#include "optics/extended_math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vodogled {
namespace {

constexpr long double kTwoTo63 = 0x1p63L;

TEST(ExtendedMath, PiIsTheNearestExtendedValue)
{
    // A decimal literal far longer than 64 bits is rounded to nearest by the
    // compiler, independently of the hexadecimal constant.
    EXPECT_EQ(kPi, 3.14159265358979323846264338327950288419716939937510L);
}

TEST(ExtendedMath, DegreeBoundsAtExtendedPrecision)
{
    // −48.5° as the sweep holds it, to eighteen places.
    constexpr long double kEighteenPlaces = 5e-19L;
    EXPECT_NEAR(radians(-48.5L), -0.846484687217249845L, kEighteenPlaces);
    // −85° rounds to the double that a ray 2 at −85° is stored as.
    EXPECT_EQ(toDouble(radians(-85.0L)), -1.4835298641951802);
}

struct RoundCase {
    long double value;
    int64_t rounded;
};

class RoundHalfEven : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEven, RoundsTiesToEven)
{
    EXPECT_EQ(roundHalfEven(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundHalfEven,
    testing::Values(RoundCase{0.5L, 0}, RoundCase{1.5L, 2}, RoundCase{2.5L, 2}, RoundCase{-0.5L, 0},
                    RoundCase{-1.5L, -2}, RoundCase{-2.5L, -2}, RoundCase{226.7756687709706L, 227},
                    RoundCase{-226.7756687709706L, -227}, RoundCase{0.49999999999999999995L, 0},
                    RoundCase{-3.5000000001L, -4}, RoundCase{4294967296.5L, 4294967296},
                    RoundCase{-kTwoTo63, INT64_MIN}, RoundCase{kTwoTo63 - 1, INT64_MAX},
                    RoundCase{kTwoTo63 - 1.5L, INT64_MAX - 1}));

TEST(ExtendedMath, RoundingOutsideSigned64BitsFails)
{
    // 2^63 − 0.5 is a tie whose even neighbour, 2^63, no longer fits.
    for (const long double value : {kTwoTo63, kTwoTo63 - 0.5L, -kTwoTo63 - 1.0L, 1e300L,
                                    std::numeric_limits<long double>::infinity(),
                                    std::numeric_limits<long double>::quiet_NaN()}) {
        EXPECT_THROW((void)roundHalfEven(value), ArithmeticFailure) << value;
    }
}

TEST(ExtendedMath, LowWordWrapsToThirtyTwoBits)
{
    EXPECT_EQ(lowWord(5), 5);
    EXPECT_EQ(lowWord(-98833), -98833);
    EXPECT_EQ(lowWord(0x1'0000'0005LL), 5);
    EXPECT_EQ(lowWord(0x8000'0000LL), INT32_MIN);
    EXPECT_EQ(lowWord(0xFFFF'FFFFLL), -1);
    EXPECT_EQ(lowWord(-0x1'0000'0001LL), -1);
    EXPECT_EQ(lowWord(INT64_MIN), 0);
    EXPECT_EQ(pixel(4294967296.5L + 2), 2);
}

TEST(ExtendedMath, DivisionRootAndStoreFailures)
{
    EXPECT_THROW((void)quotient(1, 0), ArithmeticFailure);
    EXPECT_THROW((void)quotient(0, 0), ArithmeticFailure);
    EXPECT_THROW((void)quotient(-1, -0.0L), ArithmeticFailure);
    EXPECT_EQ(quotient(1, 4), 0.25L);

    EXPECT_THROW((void)squareRoot(-1e-4000L), ArithmeticFailure);
    EXPECT_EQ(squareRoot(0), 0.0L);
    EXPECT_EQ(squareRoot(2.25L), 1.5L);

    constexpr double kMax = std::numeric_limits<double>::max();
    // Below half a last place beyond the largest double the store rounds to
    // it; from there on it overflows.
    EXPECT_EQ(toDouble(0x1.fffffffffffff7fep+1023L), kMax);
    EXPECT_EQ(toDouble(-0x1.fffffffffffff7fep+1023L), -kMax);
    EXPECT_THROW((void)toDouble(0x1.fffffffffffff8p+1023L), ArithmeticFailure);
    EXPECT_THROW((void)toDouble(-1e309L), ArithmeticFailure);
    EXPECT_THROW((void)toDouble(std::numeric_limits<long double>::quiet_NaN()), ArithmeticFailure);
    EXPECT_EQ(toDouble(1.0L + 0x1p-53L), 1.0) << "a tie stores the even double";
    EXPECT_EQ(toDouble(1.0L + 0x1p-53L + 0x1p-63L), 1.0 + 0x1p-52);
}

TEST(ExtendedMath, TruncatingQuotient)
{
    EXPECT_EQ(truncatingQuotient(170, 1), 170);
    EXPECT_EQ(truncatingQuotient(170, 5), 34);
    EXPECT_EQ(truncatingQuotient(-7, 2), -3);
    EXPECT_EQ(truncatingQuotient(INT32_MIN, -1), INT32_MIN);
    EXPECT_THROW((void)truncatingQuotient(170, 0), ArithmeticFailure);
}

} // namespace
} // namespace vodogled
