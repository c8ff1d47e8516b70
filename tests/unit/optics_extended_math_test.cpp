#include "optics/extended_math.h"
#include "support/case_name.h"

#include <bit>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

// The extended type on its edges, against bit patterns of the 80-bit format
// worked out by hand (and, where a series is involved, taken from MPFR): a
// test that needs neither the hardware nor MPFR, for every processor.

namespace vodogled {
namespace {

Extended bits(uint16_t signAndExponent, uint64_t significand)
{
    return Extended::fromBits({signAndExponent, significand});
}

constexpr uint64_t kOne = uint64_t{1} << 63;
const Extended kUnit = bits(0x3fff, kOne);
const Extended kMax = bits(0x7ffe, ~uint64_t{0});
const Extended kMinSubnormal = bits(0, 1);
const Extended kMinNormal = bits(1, kOne);
const Extended kTwoTo63 = bits(0x403e, kOne);
/// 2^e for e within the normal range.
Extended power(int e)
{
    return bits(static_cast<uint16_t>(0x3fff + e), kOne);
}

struct OperationCase {
    std::string name;
    std::function<Extended()> operation;
    Extended::Bits expected;
};

class ExtendedOperation : public testing::TestWithParam<OperationCase> {};

TEST_P(ExtendedOperation, GivesTheRoundedBits)
{
    EXPECT_EQ(GetParam().operation().bits(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ExtendedOperation,
    testing::Values(
        // Ties round to the even significand, either way.
        OperationCase{"TieStaysEven", [] { return kUnit + power(-64); }, {0x3fff, kOne}},
        OperationCase{"TieRoundsUpToEven",
                      [] { return bits(0x3fff, kOne | 1) + power(-64); },
                      {0x3fff, kOne | 2}},
        OperationCase{"AboveTieRoundsUp",
                      [] { return kUnit + (power(-64) + power(-120)); },
                      {0x3fff, kOne | 1}},
        // A carry out of the significand moves to the next binade.
        OperationCase{"CarryToNextBinade",
                      [] { return bits(0x3fff, ~uint64_t{0}) + power(-64); },
                      {0x4000, kOne}},
        OperationCase{"BelowTieStays",
                      [] { return bits(0x3fff, ~uint64_t{0}) + power(-65); },
                      {0x3fff, ~uint64_t{0}}},
        // Below 1 the last place halves: 1 − 2^-65 is a tie, 1 − 2^-64 exact.
        OperationCase{"TieAcrossTheBinadeBelow", [] { return kUnit - power(-65); }, {0x3fff, kOne}},
        OperationCase{
            "ExactInTheBinadeBelow", [] { return kUnit - power(-64); }, {0x3ffe, ~uint64_t{0}}},
        // An operand 64 places down loses its last bit, which still decides
        // what would otherwise be a tie.
        OperationCase{"LostBitBreaksTieUp",
                      [] { return bits(0x3fff, kOne | 2) + bits(0x3fbf, kOne | 1); },
                      {0x3fff, kOne | 3}},
        OperationCase{"LostBitBreaksTieDown",
                      [] { return bits(0x3fff, kOne | 2) - bits(0x3fbf, kOne | 1); },
                      {0x3fff, kOne | 1}},
        OperationCase{
            "Cancellation", [] { return bits(0x3fff, kOne | 1) - kUnit; }, {0x3fc0, kOne}},
        // Zeros: an exact cancellation is +0, −0 survives only −0 + −0.
        OperationCase{"CancellationIsPositiveZero", [] { return -kUnit + kUnit; }, {0, 0}},
        OperationCase{"NegativeZeroSum", [] { return -Extended() + -Extended(); }, {0x8000, 0}},
        OperationCase{"MixedZeroSum", [] { return Extended() + -Extended(); }, {0, 0}},
        OperationCase{"NegativeZeroProduct", [] { return -kUnit * Extended(); }, {0x8000, 0}},
        OperationCase{"NegativeZeroQuotient", [] { return Extended() / -kUnit; }, {0x8000, 0}},
        // (1 + 2^-32)² = 1 + 2^-31 + 2^-64: a tie, kept even.
        OperationCase{"ProductTie",
                      [] { return bits(0x3fff, kOne | 1U << 31) * bits(0x3fff, kOne | 1U << 31); },
                      {0x3fff, kOne | uint64_t{1} << 32}},
        OperationCase{"Third", [] { return kUnit / 3; }, {0x3ffd, 0xaaaaaaaaaaaaaaab}},
        OperationCase{
            "RootOfTwo", [] { return Extended(2).squareRoot(); }, {0x3fff, 0xb504f333f9de6484}},
        OperationCase{"RootOfNegativeZero", [] { return (-Extended()).squareRoot(); }, {0x8000, 0}},
        OperationCase{"RootOfSubnormal",
                      [] { return kMinSubnormal.squareRoot(); },
                      {0x1fe0, 0xb504f333f9de6484}},
        // The largest finite value holds below half a last place beyond it.
        OperationCase{
            "LargestHolds", [] { return kMax + bits(0x7fbd, kOne); }, {0x7ffe, ~uint64_t{0}}},
        // The largest values of both signs cancel to +0, whichever comes first.
        OperationCase{"LargestOfBothSignsCancel", [] { return kMax + -kMax; }, {0, 0}},
        OperationCase{
            "NegativeLargestLessItselfIsPositiveZero", [] { return -kMax - -kMax; }, {0, 0}},
        // Far below the smallest subnormal a product or quotient is a signed zero.
        OperationCase{"FarUnderflowingProductIsZero",
                      [] { return kMinSubnormal * -kMinSubnormal; },
                      {0x8000, 0}},
        OperationCase{"FarUnderflowingQuotientIsZero", [] { return kMinSubnormal / kMax; }, {0, 0}},
        // The subnormals: the smallest halved is a tie with 0, three halves
        // of it a tie with twice it; the largest plus the smallest is normal.
        OperationCase{"SmallestHalvedIsZero", [] { return kMinSubnormal / 2; }, {0, 0}},
        OperationCase{"SubnormalTieIsEven", [] { return kMinSubnormal * 3 / 2; }, {0, 2}},
        OperationCase{"SubnormalRoundsUp",
                      [] { return kMinSubnormal * bits(0x3ffe, 0xc000000000000000); },
                      {0, 1}},
        OperationCase{
            "SmallestNormalHalved", [] { return kMinNormal / 2; }, {0, uint64_t{1} << 62}},
        OperationCase{"SubnormalsCarryIntoNormal",
                      [] { return bits(0, kOne - 1) + kMinSubnormal; },
                      {1, kOne}},
        OperationCase{"SubnormalProductOfNormals",
                      [] { return power(-8000) * power(-8440); },
                      {0, uint64_t{1} << 5}},
        OperationCase{"QuotientOfSubnormals",
                      [] { return bits(0, 6) / bits(0, 4); },
                      {0x3fff, 0xc000000000000000}},
        // Conversions from doubles and integers are exact.
        OperationCase{"SubnormalDouble",
                      [] { return Extended(std::numeric_limits<double>::denorm_min()); },
                      {0x3bcd, kOne}},
        OperationCase{"NegativeZeroDouble", [] { return Extended(-0.0); }, {0x8000, 0}},
        OperationCase{"LowestInt64", [] { return Extended(INT64_MIN); }, {0xc03e, kOne}},
        OperationCase{
            "HighestInt64", [] { return Extended(INT64_MAX); }, {0x403d, ~uint64_t{0} - 1}},
        // π and the degrees the sweep compares with.
        OperationCase{"Pi", [] { return kPi; }, {0x4000, 0xc90fdaa22168c235}},
        OperationCase{"SweptRayBound", [] { return radians(-48.5); }, {0xbffe, 0xd8b3387029b25428}},
        // Sines and cosines, correctly rounded (from MPFR): small, on the
        // program's run, at the far end of the 32-bit products, and near
        // multiples of π/2 where the reduction cancels 61 bits.
        OperationCase{"SineOfOne", [] { return sine(1.0); }, {0x3ffe, 0xd76aa47848677021}},
        OperationCase{"CosineOfOne", [] { return cosine(1.0); }, {0x3ffe, 0x8a51407da8345c92}},
        OperationCase{"SineOfOpeningRay",
                      [] { return sine(0x1.b23549db7f8b7p-1); },
                      {0x3ffe, 0xc0000819f7c19934}},
        OperationCase{"SineOfMinus174", [] { return sine(-174.0); }, {0x3ffe, 0xefbbf8d15b47337c}},
        OperationCase{
            "CosineOfMinus174", [] { return cosine(-174.0); }, {0xbffd, 0xb398025b5c3b0672}},
        OperationCase{"SineOf2e8", [] { return sine(2e8); }, {0xbffe, 0xad559a9acbf73b3a}},
        OperationCase{"CosineOf1e22", [] { return cosine(1e22); }, {0x3ffe, 0x85f167780e479c9a}},
        OperationCase{"SineNearMultipleOfHalfPi",
                      [] { return sine(0x1.6ac5b262ca1ffp+849); },
                      {0x3fff, kOne}},
        OperationCase{"CosineNearMultipleOfHalfPi",
                      [] { return cosine(0x1.6ac5b262ca1ffp+849); },
                      {0xbfc2, 0x8a5739735d1177a3}},
        // Below 2^-32 sin x rounds to x and cos x to 1.
        OperationCase{"SineOfTiny",
                      [] { return sine(-0x1.fffffffffffffp-33); },
                      {0xbfde, 0xfffffffffffff800}},
        OperationCase{"CosineOfTiny", [] { return cosine(0x1p-40); }, {0x3fff, kOne}},
        OperationCase{"SineOfNegativeZero", [] { return sine(-0.0); }, {0x8000, 0}}),
    test::ByName{});

struct FailureCase {
    std::string name;
    std::function<void()> operation;
};

class ExtendedFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ExtendedFailure, Throws)
{
    EXPECT_THROW(GetParam().operation(), ArithmeticFailure);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ExtendedFailure,
    testing::Values(
        FailureCase{"DivisionByZero", [] { (void)quotient(1, 0); }},
        FailureCase{"ZeroByZero", [] { (void)quotient(0, 0); }},
        FailureCase{"DivisionByNegativeZero", [] { (void)quotient(-1, -Extended()); }},
        FailureCase{"RootOfNegative", [] { (void)squareRoot(-kMinSubnormal); }},
        FailureCase{"SumOverflows", [] { (void)(kMax + kMax); }},
        // Half a last place beyond the largest value is a tie that rounds up.
        FailureCase{"TieBeyondLargestOverflows", [] { (void)(kMax + bits(0x7fbe, kOne)); }},
        FailureCase{"ProductOverflows", [] { (void)(kMax * 2); }},
        FailureCase{"QuotientOverflows", [] { (void)(kMax / 0.5); }},
        // Far beyond the largest exponent, where a biased exponent that no
        // longer fits its 15 bits would spill into the sign.
        FailureCase{"FarProductOverflows", [] { (void)(kMax * kMax); }},
        FailureCase{"FarNegativeProductOverflows", [] { (void)(kMax * -kMax); }},
        FailureCase{"FarQuotientOverflows", [] { (void)(kMax / kMinSubnormal); }},
        FailureCase{"FarNegativeQuotientOverflows", [] { (void)(-kMax / kMinSubnormal); }},
        FailureCase{"InfinityIsInvalid",
                    [] { (void)Extended(std::numeric_limits<double>::infinity()); }},
        FailureCase{"NanIsInvalid",
                    [] { (void)Extended(std::numeric_limits<double>::quiet_NaN()); }},
        FailureCase{"SineOfInfinity", [] { (void)sine(-std::numeric_limits<double>::infinity()); }},
        FailureCase{"NonCanonicalPattern", [] { (void)bits(0x3fff, 1); }},
        FailureCase{"InfinityPattern", [] { (void)bits(0x7fff, kOne); }}),
    test::ByName{});

TEST(ExtendedMath, ComparisonsOrderAcrossSignsAndSubnormals)
{
    EXPECT_EQ(Extended(), -Extended());
    EXPECT_FALSE(-Extended() < Extended());
    EXPECT_LT(Extended(), kMinSubnormal);
    EXPECT_LT(-kMinSubnormal, -Extended());
    EXPECT_LT(bits(0, kOne - 1), kMinNormal);
    EXPECT_LT(-kMinNormal, -bits(0, kOne - 1));
    EXPECT_LT(-kUnit, kMinSubnormal);
    EXPECT_GT(kMax, bits(0x7ffe, ~uint64_t{0} - 1));
    EXPECT_LE(kUnit, Extended(1));
    EXPECT_GE(kUnit, Extended(1.0));
}

TEST(ExtendedMath, StoredDoublesRoundToNearestEven)
{
    constexpr double kMaxDouble = std::numeric_limits<double>::max();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    const Extended halfMaxPlace = power(970); // half a last place of DBL_MAX
    EXPECT_EQ(toDouble(Extended(kMaxDouble) + halfMaxPlace / 2), kMaxDouble);
    EXPECT_EQ(toDouble(-Extended(kMaxDouble) - halfMaxPlace / 2), -kMaxDouble);
    EXPECT_THROW((void)toDouble(Extended(kMaxDouble) + halfMaxPlace), ArithmeticFailure);
    EXPECT_THROW((void)toDouble(kMax), ArithmeticFailure);
    EXPECT_EQ(toDouble(kUnit + power(-53)), 1.0) << "a tie stores the even double";
    EXPECT_EQ(toDouble(kUnit + power(-53) + power(-63)), 1.0 + 0x1p-52);
    EXPECT_EQ(toDouble(kUnit + power(-53) * 3), 1.0 + 0x1p-51);
    // Subnormal doubles: a tie with 0 is 0, above it the smallest; a tie at
    // the top of the subnormals rounds to the smallest normal.
    EXPECT_EQ(toDouble(power(-1074)), kTiny);
    EXPECT_EQ(std::bit_cast<uint64_t>(toDouble(power(-1075))), 0U);
    EXPECT_EQ(toDouble(power(-1075) + power(-1100)), kTiny);
    EXPECT_EQ(toDouble(power(-1076) * 3), kTiny);
    EXPECT_EQ(toDouble(power(-1022) - power(-1075)), 0x1p-1022);
    EXPECT_EQ(toDouble(power(-1023) + power(-1075)), 0x1p-1023) << "a subnormal tie is even";
    EXPECT_EQ(std::bit_cast<uint64_t>(toDouble(-kMinNormal)), uint64_t{1} << 63);
    EXPECT_EQ(std::bit_cast<uint64_t>(toDouble(-Extended())), uint64_t{1} << 63);
    // −85° rounds to the double that a ray 2 at −85° is stored as.
    EXPECT_EQ(toDouble(radians(-85.0)), -1.4835298641951802);
}

struct RoundCase {
    std::string name;
    Extended value;
    int64_t rounded;
};

class RoundHalfEven : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEven, RoundsTiesToEven)
{
    EXPECT_EQ(roundHalfEven(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundHalfEven,
    testing::Values(RoundCase{"Half", 0.5, 0}, RoundCase{"OneAndHalf", 1.5, 2},
                    RoundCase{"TwoAndHalf", 2.5, 2}, RoundCase{"MinusHalf", -0.5, 0},
                    RoundCase{"MinusOneAndHalf", -1.5, -2}, RoundCase{"MinusTwoAndHalf", -2.5, -2},
                    RoundCase{"AboveHalf", Extended(0.5) + power(-64), 1},
                    RoundCase{"BelowHalf", Extended(0.5) - power(-65), 0},
                    RoundCase{"Opening", 226.7756687709706, 227},
                    RoundCase{"MinusOpening", -226.7756687709706, -227},
                    RoundCase{"Smallest", kMinSubnormal, 0}, RoundCase{"QuarterIsZero", 0.25, 0},
                    RoundCase{"LargeTie", 4294967296.5, 4294967296},
                    RoundCase{"Lowest", -kTwoTo63, INT64_MIN},
                    RoundCase{"Highest", kTwoTo63 - 1, INT64_MAX},
                    RoundCase{"TieBelowHighest", kTwoTo63 - 1.5, INT64_MAX - 1}),
    test::ByName{});

TEST(ExtendedMath, RoundingOutsideSigned64BitsFails)
{
    // 2^63 − 0.5 is a tie whose even neighbour, 2^63, no longer fits.
    for (const Extended value : {kTwoTo63, kTwoTo63 - 0.5, -kTwoTo63 - 1, Extended(1e300), kMax}) {
        EXPECT_THROW((void)roundHalfEven(value), ArithmeticFailure);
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
    EXPECT_EQ(pixel(Extended(4294967296.5) + 2), 2);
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
