// The extended type against the x87 hardware, bit for bit, on random operand
// pairs over all signs and exponents: the five operations, the comparisons
// and the conversions. Where the hardware gives an infinity or a NaN the type
// must throw.

#include "hardware.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace vodogled::exact {
namespace {

/// Random canonical values whose exponents cluster where the operations do
/// something special: near each other, near 1, at both ends of the range.
class Operands {
public:
    explicit Operands(uint64_t seed) : random_(seed) {}

    Extended::Bits any()
    {
        const uint64_t r = random_();
        int biased = 0;
        switch (r % 8) {
        case 0: // anywhere
            biased = static_cast<int>(random_() % 0x7fff);
            break;
        case 1: // at the bottom, subnormals included
            biased = static_cast<int>(random_() % 80);
            break;
        case 2: // at the top
            biased = 0x7ffe - static_cast<int>(random_() % 80);
            break;
        default: // around 1, where the program computes
            biased = 16383 - 80 + static_cast<int>(random_() % 160);
        }
        return withExponent(biased);
    }

    /// A partner of `a`: often of a nearby exponent and a nearby
    /// significand, so that sums cancel and carry and quotients tie.
    Extended::Bits partner(const Extended::Bits& a)
    {
        const uint64_t r = random_();
        if (r % 4 == 0) {
            return any();
        }
        const int aBiased = a.signAndExponent & 0x7fff;
        const int biased = std::clamp(aBiased - 70 + static_cast<int>(random_() % 141), 0, 0x7ffe);
        Extended::Bits b = withExponent(biased);
        if (r % 4 == 1) {
            // A few last bits apart.
            b.significand = a.significand ^ (random_() & ((uint64_t{1} << (random_() % 64)) - 1));
            b = canonical(b.signAndExponent, b.significand);
        }
        return b;
    }

private:
    Extended::Bits withExponent(int biased)
    {
        uint64_t significand = random_();
        switch (random_() % 4) {
        case 0: // a run of ones or zeros at the end, for ties and carries
            significand = (random_() % 2 == 0)
                              ? significand | ((uint64_t{1} << (random_() % 64)) - 1)
                              : significand & ~((uint64_t{1} << (random_() % 64)) - 1);
            break;
        case 1: // few significant bits, for exact results
            significand &= ~uint64_t{0} << (40 + random_() % 24);
            break;
        default:
            break;
        }
        const uint16_t sign = random_() % 2 == 0 ? 0 : 0x8000;
        return canonical(static_cast<uint16_t>(sign | biased), significand);
    }

    static Extended::Bits canonical(uint16_t signAndExponent, uint64_t significand)
    {
        constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
        if ((signAndExponent & 0x7fff) == 0) {
            significand &= ~kIntegerBit;
        } else {
            significand |= kIntegerBit;
        }
        return {signAndExponent, significand};
    }

    std::mt19937_64 random_;
};

std::string show(const Extended::Bits& b)
{
    std::ostringstream s;
    s << std::hex << b.signAndExponent << ':' << b.significand;
    return s.str();
}

/// Our result against the hardware's: the same bits, or a throw where the
/// hardware's is not finite.
template <class Operation> bool agrees(long double expected, Operation ours)
{
    if (!std::isfinite(expected)) {
        try {
            (void)ours();
        } catch (const ArithmeticFailure&) {
            return true;
        }
        return false;
    }
    try {
        return ours().bits() == bitsOf(expected);
    } catch (const ArithmeticFailure&) {
        return false;
    }
}

class HardwareChunk : public testing::TestWithParam<int> {};

// 10^8 pairs in all, in chunks that ctest runs side by side.
constexpr int kChunks = 8;
constexpr int64_t kPairsPerChunk = 12'500'000 / kSampleDivisor;

TEST_P(HardwareChunk, OperationsAndComparisonsGiveTheHardwareBits)
{
    Operands operands(0x5eed'0000 + static_cast<uint64_t>(GetParam()));
    int64_t mismatches = 0;
    const auto report = [&](const char* what, const Extended::Bits& a, const Extended::Bits& b) {
        if (++mismatches <= 10) {
            ADD_FAILURE() << what << " of " << show(a) << " and " << show(b);
        }
    };
    for (int64_t i = 0; i < kPairsPerChunk; ++i) {
        const Extended::Bits ab = operands.any();
        const Extended::Bits bb = operands.partner(ab);
        const Extended a = Extended::fromBits(ab);
        const Extended b = Extended::fromBits(bb);
        const long double ha = hardware(a);
        const long double hb = hardware(b);
        if (!agrees(ha + hb, [&] { return a + b; })) {
            report("sum", ab, bb);
        }
        if (!agrees(ha - hb, [&] { return a - b; })) {
            report("difference", ab, bb);
        }
        if (!agrees(ha * hb, [&] { return a * b; })) {
            report("product", ab, bb);
        }
        if (!agrees(ha / hb, [&] { return a / b; })) {
            report("quotient", ab, bb);
        }
        if (!agrees(std::sqrt(ha), [&] { return a.squareRoot(); })) {
            report("square root", ab, bb);
        }
        if ((a == b) != (ha == hb) || (a < b) != (ha < hb) || (a > b) != (ha > hb)) {
            report("comparison", ab, bb);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(HardwareChunk, ConversionsGiveTheHardwareValues)
{
    Operands operands(0xc0de'0000 + static_cast<uint64_t>(GetParam()));
    std::mt19937_64 random(static_cast<uint64_t>(GetParam()));
    int64_t mismatches = 0;
    const auto report = [&](const char* what, const std::string& value) {
        if (++mismatches <= 10) {
            ADD_FAILURE() << what << " of " << value;
        }
    };
    constexpr long double kTwoTo63 = 0x1p63L;
    for (int64_t i = 0; i < kPairsPerChunk / 4; ++i) {
        // To double: values near the range of doubles, subnormal ones too.
        Extended::Bits bits = operands.any();
        if (i % 2 == 0) {
            bits.signAndExponent = static_cast<uint16_t>((bits.signAndExponent & 0x8000) |
                                                         (15360 - 60 + random() % (2047 + 120)));
            bits.significand |= uint64_t{1} << 63;
        }
        const Extended x = Extended::fromBits(bits);
        const long double hx = hardware(x);
        const auto stored = static_cast<double>(hx);
        try {
            const double ours = x.toDouble();
            if (!std::isfinite(stored) ||
                std::bit_cast<uint64_t>(ours) != std::bit_cast<uint64_t>(stored)) {
                report("double", show(bits));
            }
        } catch (const ArithmeticFailure&) {
            if (std::isfinite(stored)) {
                report("double", show(bits));
            }
        }

        // To int64: values up to 2^64, many of them halves.
        Extended::Bits ib = operands.any();
        ib.signAndExponent =
            static_cast<uint16_t>((ib.signAndExponent & 0x8000) | (16383 - 3 + random() % 68));
        ib.significand |= uint64_t{1} << 63;
        const Extended y = Extended::fromBits(ib);
        const long double rounded = std::nearbyint(hardware(y));
        const bool fits = rounded >= -kTwoTo63 && rounded < kTwoTo63;
        try {
            const int64_t ours = y.roundHalfEven();
            if (!fits || ours != static_cast<int64_t>(rounded)) {
                report("int64", show(ib));
            }
        } catch (const ArithmeticFailure&) {
            if (fits) {
                report("int64", show(ib));
            }
        }

        // From double and from int64: exact.
        const auto d = std::bit_cast<double>(random());
        if (std::isfinite(d) && Extended(d).bits() != bitsOf(static_cast<long double>(d))) {
            report("from double", std::to_string(d));
        }
        const auto n = static_cast<int64_t>(random() >> (1 + random() % 63));
        const int64_t signedN = random() % 2 == 0 ? n : -n;
        if (Extended(signedN).bits() != bitsOf(static_cast<long double>(signedN))) {
            report("from int64", std::to_string(signedN));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Chunks, HardwareChunk, testing::Range(0, kChunks));

} // namespace
} // namespace vodogled::exact
