// Finds the arguments whose sine or cosine the first attempt of the extended
// type (128 bits) cannot round, and prints them with MPFR's sine and cosine
// at a 64-bit significand as the C++ table of hard_cases.h:
//
//   build/tests/exact/vodogled-find-sine-hard-cases > tests/sine_hard_cases/hard_cases.h
//
// The search is deterministic: doubles drawn by a seeded generator from the
// angles the program forms (|x| < 4) and, for a few, from wider ranges where
// the reduction by π/2 works harder, after three found earlier in the same
// way. The first attempt leaves about one argument in a million undecided.

#include "optics/extended_detail.h"
#include "optics/extended_sine.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <gmp.h>
#include <mpfr.h>
#include <random>
#include <vector>

namespace {

using vodogled::Extended;

/// MPFR's sin or cos of a double, rounded to nearest at 64 bits, as the bits
/// of the 80-bit format (normal values only: no sine of these is tiny).
Extended::Bits reference(double angle, bool cosine)
{
    mpfr_t x;
    mpfr_t y;
    mpfr_init2(x, 53);
    mpfr_init2(y, 64);
    mpfr_set_d(x, angle, MPFR_RNDN);
    if (cosine) {
        mpfr_cos(y, x, MPFR_RNDN);
    } else {
        mpfr_sin(y, x, MPFR_RNDN);
    }
    // y = ±significand · 2^exponent with a significand of exactly 64 bits.
    mpz_t significand;
    mpz_init(significand);
    const mpfr_exp_t exponent = mpfr_get_z_2exp(significand, y);
    const bool negative = mpz_sgn(significand) < 0;
    uint64_t bits = 0;
    size_t words = 0;
    mpz_export(&bits, &words, -1, sizeof bits, 0, 0, significand);
    mpz_clear(significand);
    mpfr_clear(x);
    mpfr_clear(y);
    const auto biased = static_cast<uint16_t>(exponent + 63 + Extended::kExponentBias);
    return {static_cast<uint16_t>((negative ? 0x8000 : 0) | biased), bits};
}

struct Range {
    double low;
    double high;
    int wanted;
};

} // namespace

int main()
{
    // Most of them where the program computes, and a few far out.
    const std::vector<Range> ranges = {{-4.0, 4.0, 15}, {-1e4, 1e4, 2}, {-1e15, 1e15, 2}};
    std::mt19937_64 random(0x5eed);
    std::printf("#pragma once\n\n"
                "// Written by find_hard_cases.cpp (beside this file), which searched seeded\n"
                "// random doubles for arguments that the 128-bit first attempt of the\n"
                "// extended sine leaves undecided, and took their sine and cosine from MPFR\n"
                "// at a 64-bit significand. Do not edit: run it again.\n\n"
                "#include \"optics/extended.h\"\n\n"
                "namespace vodogled::test {\n\n"
                "struct SineHardCase {\n"
                "    double angle;\n"
                "    Extended::Bits sine;\n"
                "    Extended::Bits cosine;\n"
                "};\n\n"
                "inline constexpr SineHardCase kSineHardCases[] = {\n");
    const auto print = [](double angle) {
        const Extended::Bits s = reference(angle, false);
        const Extended::Bits c = reference(angle, true);
        std::printf("    {%a, {0x%04x, 0x%016" PRIx64 "}, {0x%04x, 0x%016" PRIx64 "}},\n", angle,
                    s.signAndExponent, s.significand, c.signAndExponent, c.significand);
    };
    for (const double angle : {0x1.aa013e7dc40b2p+1, 0x1.45605ca341e56p+1, 0x1.66c227761a578p+1}) {
        if (vodogled::extended_detail::sineAttempt(angle, false, 2)) {
            std::fprintf(stderr, "%a is decided at 128 bits now\n", angle);
            return 1;
        }
        print(angle);
    }
    for (const Range& range : ranges) {
        std::uniform_real_distribution<double> uniform(range.low, range.high);
        int found = 0;
        int64_t tried = 0;
        while (found < range.wanted) {
            const double angle = uniform(random);
            ++tried;
            if (vodogled::extended_detail::sineAttempt(angle, false, 2)) {
                continue;
            }
            print(angle);
            ++found;
        }
        std::fprintf(stderr, "[%g, %g]: %d of %" PRId64 " undecided\n", range.low, range.high,
                     found, tried);
    }
    std::printf("};\n\n} // namespace vodogled::test\n");
    return 0;
}
