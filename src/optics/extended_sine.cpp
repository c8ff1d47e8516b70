#include "optics/extended_sine.h"

#include "optics/extended_detail.h"

#include <array>
#include <bit>
#include <cstddef>
#include <utility>

// Sine and cosine, correctly rounded to 64 bits for every double.
//
// The argument is reduced exactly in the manner of Payne and Hanek: the
// significand (53 bits) times a window of the bits of 2/π gives x·2/π modulo
// 4 in fixed point, the quadrant in its top two bits. The rest, folded into
// [−1/2, 1/2] quarter turns and times π/2, is r in [−π/4, π/4], normalised
// so that an r close to zero (x close to a multiple of π/2) keeps its
// relative precision. The Taylor series of sin r and cos r are summed by
// Horner's rule in unsigned fixed point. Every step truncates, and a bound of
// the error in last places is carried along; the result is rounded only when
// the whole interval of that bound rounds to the same 64 bits (Ziv's test).
// Otherwise the sum is redone with twice as many 64-bit limbs, up to 2048
// bits. sin x and cos x of a nonzero double are transcendental, so they
// never lie on a rounding boundary and a precision that decides always
// exists. The first attempt, at 128 bits, decides all but about one argument
// in a million (its series stops at 2^-85); sin x and cos x come from one
// reduction, and the solver's repeated calls for the same two angles find
// them kept.

namespace vodogled {

namespace {

using extended_detail::Wide;

// 2/π to 3136 bits and π/4 to 2048 bits, most significant limb first, both
// truncated. The sine test compares them with MPFR.
constexpr std::array<uint64_t, 49> kTwoOverPi = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041, 0xfe5163abdebbc561,
    0xb7246e3a424dd2e0, 0x06492eea09d1921c, 0xfe1deb1cb129a73e, 0xe88235f52ebb4484,
    0xe99c7026b45f7e41, 0x3991d639835339f4, 0x9c845f8bbdf9283b, 0x1ff897ffde05980f,
    0xef2f118b5a0a6d1f, 0x6d367ecf27cb09b7, 0x4f463f669e5fea2d, 0x7527bac7ebe5f17b,
    0x3d0739f78a5292ea, 0x6bfb5fb11f8d5d08, 0x56033046fc7b6bab, 0xf0cfbc209af4361d,
    0xa9e391615ee61b08, 0x6599855f14a06840, 0x8dffd8804d732731, 0x06061556ca73a8c9,
    0x60e27bc08c6b47c4, 0x19c367cddce8092a, 0x8359c4768b961ca6, 0xddaf44d15719053e,
    0xa5ff07053f7e33e8, 0x32c2de4f98327dbb, 0xc33d26ef6b1e5ef8, 0x9f3a1f35caf27f1d,
    0x87f121907c7c246a, 0xfa6ed5772d30433b, 0x15c614b59d19c3c2, 0xc4ad414d2c5d000c,
    0x467d862d71e39ac6, 0x9b0062337cd2b497, 0xa7b4d55537f63ed7, 0x1810a3fc764d2a9d,
    0x64abd770f87c6357, 0xb07ae715175649c0, 0xd9d63b3884a7cb23, 0x24778ad623545ab9,
    0x1f001b0af1dfce19, 0xff319f6a1e666157, 0x9947fbacd87f7eb7, 0x652289e83260bfe6,
    0xcdc4ef09366cd43f,
};
constexpr std::array<uint64_t, 32> kQuarterPi = {
    0xc90fdaa22168c234, 0xc4c6628b80dc1cd1, 0x29024e088a67cc74, 0x020bbea63b139b22,
    0x514a08798e3404dd, 0xef9519b3cd3a431b, 0x302b0a6df25f1437, 0x4fe1356d6d51c245,
    0xe485b576625e7ec6, 0xf44c42e9a637ed6b, 0x0bff5cb6f406b7ed, 0xee386bfb5a899fa5,
    0xae9f24117c4b1fe6, 0x49286651ece45b3d, 0xc2007cb8a163bf05, 0x98da48361c55d39a,
    0x69163fa8fd24cf5f, 0x83655d23dca3ad96, 0x1c62f356208552bb, 0x9ed529077096966d,
    0x670c354e4abc9804, 0xf1746c08ca18217c, 0x32905e462e36ce3b, 0xe39e772c180e8603,
    0x9b2783a2ec07a28f, 0xb5c55df06f4c52c9, 0xde2bcbf695581718, 0x3995497cea956ae5,
    0x15d2261898fa0510, 0x15728e5a8aaac42d, 0xad33170d04507a33, 0xa85521abdf1cba64,
};

// The table holds floor(2/π · 2^kTableBits).
constexpr int64_t kTableBits = 64 * static_cast<int64_t>(kTwoOverPi.size());

/// Little-endian limbs of a fixed-point fraction in [0, 1).
template <size_t N> using Limbs = std::array<uint64_t, N>;

/// The bits at positions [position, position + 64) of floor(2/π · 2^3136).
uint64_t twoOverPiBits(int64_t position)
{
    const auto limb = [](int64_t index) -> uint64_t {
        const auto size = static_cast<int64_t>(kTwoOverPi.size());
        return index >= 0 && index < size ? kTwoOverPi[static_cast<size_t>(size - 1 - index)] : 0;
    };
    const int64_t index = position / 64;
    const auto offset = static_cast<unsigned>(position % 64);
    if (offset == 0) {
        return limb(index);
    }
    return limb(index) >> offset | limb(index + 1) << (64 - offset);
}

/// The high half of a product: truncated, so at most one last place low.
template <size_t N> inline Limbs<N> multiplyHigh(const Limbs<N>& a, const Limbs<N>& b)
{
    if constexpr (N == 2) {
        // The first attempt's, written out: four products and their carries.
        const Wide low = Wide{a[0]} * b[0];
        const Wide cross1 = Wide{a[1]} * b[0];
        const Wide cross2 = Wide{a[0]} * b[1];
        const Wide column =
            (low >> 64) + static_cast<uint64_t>(cross1) + static_cast<uint64_t>(cross2);
        const Wide high = Wide{a[1]} * b[1] + (cross1 >> 64) + (cross2 >> 64) + (column >> 64);
        return {static_cast<uint64_t>(high), static_cast<uint64_t>(high >> 64)};
    }
    std::array<uint64_t, 2 * N> product{};
    for (size_t i = 0; i < N; ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < N; ++j) {
            const Wide t = Wide{a[i]} * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        product[i + N] = carry;
    }
    Limbs<N> high;
    for (size_t i = 0; i < N; ++i) {
        high[i] = product[i + N];
    }
    return high;
}

/// a − b modulo 2^(64N).
template <size_t N> Limbs<N> subtract(const Limbs<N>& a, const Limbs<N>& b)
{
    Limbs<N> d;
    uint64_t borrow = 0;
    for (size_t i = 0; i < N; ++i) {
        const uint64_t t = a[i] - b[i];
        const uint64_t next = (a[i] < b[i] || t < borrow) ? 1 : 0;
        d[i] = t - borrow;
        borrow = next;
    }
    return d;
}

template <size_t N> bool isZero(const Limbs<N>& a)
{
    for (const uint64_t limb : a) {
        if (limb != 0) {
            return false;
        }
    }
    return true;
}

/// −1, 0 or 1.
template <size_t N> int compare(const Limbs<N>& a, const Limbs<N>& b)
{
    for (size_t i = N; i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

template <size_t N> int countLeadingZeros(const Limbs<N>& a)
{
    for (size_t i = N; i-- > 0;) {
        if (a[i] != 0) {
            return static_cast<int>(64 * (N - 1 - i)) + std::countl_zero(a[i]);
        }
    }
    return static_cast<int>(64 * N);
}

template <size_t N> Limbs<N> shiftLeft(const Limbs<N>& a, int bits)
{
    Limbs<N> r{};
    const auto limbs = static_cast<size_t>(bits / 64);
    const auto offset = static_cast<unsigned>(bits % 64);
    for (size_t i = N; i-- > limbs;) {
        r[i] = a[i - limbs] << offset;
        if (offset != 0 && i > limbs) {
            r[i] |= a[i - limbs - 1] >> (64 - offset);
        }
    }
    return r;
}

template <size_t N> Limbs<N> shiftRight(const Limbs<N>& a, int bits)
{
    Limbs<N> r{};
    const auto limbs = static_cast<size_t>(bits / 64);
    const auto offset = static_cast<unsigned>(bits % 64);
    for (size_t i = 0; i + limbs < N; ++i) {
        r[i] = a[i + limbs] >> offset;
        if (offset != 0 && i + limbs + 1 < N) {
            r[i] |= a[i + limbs + 1] << (64 - offset);
        }
    }
    return r;
}

/// Adds 2^bit (bit below 64N).
template <size_t N> void addPowerOfTwo(Limbs<N>& a, int bit)
{
    uint64_t carry = uint64_t{1} << (bit % 64);
    for (auto i = static_cast<size_t>(bit / 64); i < N && carry != 0; ++i) {
        a[i] += carry;
        carry = a[i] < carry ? 1 : 0;
    }
}

/// The number of Taylor terms after which the rest of either series,
/// at most 0.62^M / (2M + 2)! for z = r² ≤ (π/4)² < 0.62, lies below
/// 2^-tailBits. Evaluated by the compiler; only a bound, so the rounding of
/// the doubles in it does not matter beyond the one bit of margin.
constexpr int seriesTerms(int tailBits)
{
    double term = 0.62 / 24; // M = 1
    int scale = 0;           // the rest is below term · 2^-scale
    int m = 1;
    while (true) {
        while (term < 0.5) {
            term *= 2;
            ++scale;
        }
        if (scale >= tailBits + 1) {
            return m;
        }
        term *= 0.62 / ((2.0 * m + 3) * (2.0 * m + 4));
        ++m;
    }
}

/// How precisely each attempt sums its series: the first one, which decides
/// nearly every argument, stops at 2^-85 and counts the rest in its error
/// bound; the others sum to their last place.
template <size_t N> constexpr int kTailBits = N == 2 ? 85 : 64 * static_cast<int>(N) + 1;

/// 1/3!, 1/5!, … and 1/2!, 1/4!, …, truncated: each below its value by less
/// than two last places (the first is exact, and each division by n adds
/// less than one place to an error that it divides by n).
template <size_t N> struct Series {
    static constexpr int kTerms = seriesTerms(kTailBits<N>);
    std::array<Limbs<N>, static_cast<size_t>(kTerms)> sine{};
    std::array<Limbs<N>, static_cast<size_t>(kTerms)> cosine{};

    Series()
    {
        Limbs<N> f{};
        f[N - 1] = uint64_t{1} << 63; // 1/2!
        cosine[0] = f;
        for (unsigned n = 3; n <= 2 * kTerms + 1; ++n) {
            Wide rest = 0;
            for (size_t i = N; i-- > 0;) {
                const Wide current = rest << 64 | f[i];
                f[i] = static_cast<uint64_t>(current / n);
                rest = current % n;
            }
            (n % 2 == 1 ? sine[(n - 3) / 2] : cosine[(n - 2) / 2]) = f;
        }
    }
};

template <size_t N> const Series<N>& seriesOf()
{
    static const Series<N> s;
    return s;
}

template <size_t N> Limbs<N> quarterPi()
{
    Limbs<N> q;
    for (size_t i = 0; i < N; ++i) {
        q[i] = kQuarterPi[N - 1 - i];
    }
    return q;
}

/// r = fraction · 2^-shift, the fraction in [0.39, 1) and at most
/// 4 + 2^errorBit last places below or above the exact one.
template <size_t N> struct Reduced {
    unsigned quadrant = 0;
    bool negative = false; // x lies below the multiple of π/2: r counts back
    Limbs<N> fraction{};
    int shift = 0;
    int errorBit = 0;
};

/// |x| = m · 2^e at least 1/2, as (quadrant + g) · π/2 with |g| ≤ 1/2 and
/// r = |g| · π/2. False when this precision cannot tell g from 0 or ±1/2.
template <size_t N> bool reduce(uint64_t m, int e, Reduced<N>& out)
{
    // The product m · 2^e · 2/π has its units at bit s of m · table; the
    // bits from s + 2 up are whole multiples of 4 and drop out modulo 2^W.
    // The table's bits below t0 (and 2/π's beyond the table) add less than
    // m · 2^t0, that is 2^(55 − W) quarter turns.
    constexpr int64_t kWidth = 64 * static_cast<int64_t>(N + 1);
    const int64_t s = kTableBits - e;
    const int64_t t0 = s + 2 - kWidth; // at least 55 for every double
    Limbs<N + 1> u{};
    uint64_t carry = 0;
    for (size_t i = 0; i <= N; ++i) {
        const Wide t = Wide{m} * twoOverPiBits(t0 + 64 * static_cast<int64_t>(i)) + carry;
        u[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    constexpr uint64_t kFractionMask = (uint64_t{1} << 62) - 1;
    unsigned quadrant = static_cast<unsigned>(u[N] >> 62);
    u[N] &= kFractionMask;
    const bool negative = (u[N] >> 61) != 0;
    if (negative) {
        // From the next multiple back: 1 − fraction.
        quadrant = (quadrant + 1) % 4;
        u = subtract(Limbs<N + 1>{}, u);
        u[N] &= kFractionMask;
    }
    const int leading = countLeadingZeros(u);
    // |g| · 2^k in [1/2, 1); k = 0 is |g| = 1/2 exactly, and all zeros is 0.
    const int k = leading - 2;
    const int errorBit = k - 8; // above the 2^(k − 9) of the reduction
    if (k <= 0 || errorBit >= 64 * static_cast<int>(N) - 72) {
        return false;
    }
    const Limbs<N + 1> g = shiftLeft(u, leading);
    Limbs<N> top;
    for (size_t i = 0; i < N; ++i) {
        top[i] = g[i + 1];
    }
    // r = |g| · π/2 = (|g| · 2^k · π/4) · 2^(1 − k): the truncations of the
    // window, of π/4 and of the product add at most three last places.
    out.quadrant = quadrant;
    out.negative = negative;
    out.fraction = multiplyHigh(top, quarterPi<N>());
    out.shift = k - 1;
    out.errorBit = errorBit < 0 ? 0 : errorBit;
    return true;
}

/// Rounds magnitude · 2^-(64N + shift), known to within `error` last places,
/// when the whole interval rounds alike.
template <size_t N>
std::optional<Extended> roundIfDecided(bool negative, Limbs<N> magnitude, Limbs<N> error, int shift,
                                       bool force)
{
    constexpr int kBits = 64 * static_cast<int>(N);
    const int leading = countLeadingZeros(magnitude);
    // An error below 2^(P − 66) once normalised also keeps the interval clear
    // of the midpoints of the next binades, up and down.
    if (!force && kBits - countLeadingZeros(error) + leading > kBits - 66) {
        return std::nullopt;
    }
    magnitude = shiftLeft(magnitude, leading);
    error = shiftLeft(error, leading);
    // The part below the 64 kept bits, against the midpoint 2^(P − 65).
    Limbs<N> rest = magnitude;
    rest[N - 1] = 0;
    Limbs<N> half{};
    half[N - 2] = uint64_t{1} << 63;
    const int order = compare(rest, half);
    if (!force) {
        const Limbs<N> distance = order >= 0 ? subtract(rest, half) : subtract(half, rest);
        if (compare(distance, error) <= 0) {
            return std::nullopt;
        }
    }
    const Wide significand = Wide{magnitude[N - 1]} + (order > 0 ? 1 : 0);
    return extended_detail::pack(negative, -64 - leading - shift, significand, false);
}

struct SineAndCosine {
    Extended sine;
    Extended cosine;
};

/// x reduced to its quadrant and r, |r| ≤ π/4, with r's sign apart; false
/// where this precision cannot tell r well enough.
template <size_t N> bool reduceAngle(double angle, Reduced<N>& r)
{
    const auto raw = std::bit_cast<uint64_t>(angle);
    const auto biased = static_cast<int>((raw >> 52) & 0x7ff);
    const uint64_t m = (raw & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
    const int e = biased - 1075; // |x| = m · 2^e; only normal doubles get here
    if (e + 53 <= -1) {
        // |x| < 1/2 is its own r, exactly.
        r.fraction[N - 1] = m << 11;
        r.shift = -(e + 53);
        r.errorBit = -1;
        return true;
    }
    return reduce(m, e, r);
}

/// sin r and 1 − cos r, as fixed-point fractions, with one bound of the
/// error of both in last places.
template <size_t N> struct SeriesSums {
    Limbs<N> sinR; // sin r, scaled as r's fraction is
    Limbs<N> w;    // 1 − cos r
    Limbs<N> error;
};

template <size_t N> SeriesSums<N> sumSeries(const Reduced<N>& r)
{
    // z = r², at most two last places low.
    const Limbs<N> z = shiftRight(multiplyHigh(r.fraction, r.fraction), 2 * r.shift);

    // Horner's rule for c1 − z·c2 + z²·c3 − … of both series side by side:
    // every partial sum is positive and below 1/2; each step adds at most
    // three last places (two of the coefficient, one of the product) to an
    // error that z < 0.62 shrinks, so each sum is within 11 places of its
    // series, plus the rest of it.
    const Series<N>& series = seriesOf<N>();
    constexpr int kLast = Series<N>::kTerms - 1;
    Limbs<N> hs = series.sine[kLast];
    Limbs<N> hc = series.cosine[kLast];
    for (int i = kLast - 1; i >= 0; --i) {
        hs = subtract(series.sine[static_cast<size_t>(i)], multiplyHigh(z, hs));
        hc = subtract(series.cosine[static_cast<size_t>(i)], multiplyHigh(z, hc));
    }
    SeriesSums<N> sums;
    // The bound: 32 last places cover the rounding of z, of the sums and of
    // the last products (at most 18); then the error of r, which sin and
    // cos, 1-Lipschitz, pass on at most as it is; then the rest of the
    // series.
    sums.error = Limbs<N>{};
    sums.error[0] = 32;
    if (r.errorBit >= 0) {
        addPowerOfTwo(sums.error, r.errorBit);
    }
    constexpr int kTailBit = 64 * static_cast<int>(N) - kTailBits<N>;
    addPowerOfTwo(sums.error, kTailBit < 0 ? 0 : kTailBit);

    // sin r = r − r·z·h and cos r = 1 − z·h.
    sums.sinR = subtract(r.fraction, multiplyHigh(multiplyHigh(r.fraction, z), hs));
    sums.w = multiplyHigh(z, hc);
    return sums;
}

/// sin x and cos x from one reduction, if this precision decides both.
template <size_t N> std::optional<SineAndCosine> attempt(double angle, bool force)
{
    const bool negativeAngle = (std::bit_cast<uint64_t>(angle) >> 63) != 0;
    Reduced<N> r;
    if (!reduceAngle(angle, r)) {
        return std::nullopt;
    }
    const SeriesSums<N> sums = sumSeries(r);
    const auto cosR = [&](bool negative) -> std::optional<Extended> {
        if (isZero(sums.w)) {
            return negative ? -Extended(1) : Extended(1);
        }
        return roundIfDecided<N>(negative, subtract(Limbs<N>{}, sums.w), sums.error, 0, force);
    };
    const auto sinR = [&](bool negative) {
        return roundIfDecided<N>(negative, sums.sinR, sums.error, r.shift, force);
    };

    // sin |x| is, by quadrant, sin g, cos g, −sin g, −cos g; cos |x| is
    // cos g, −sin g, −cos g, sin g; and sin g = −sin r when g < 0.
    const unsigned q = r.quadrant;
    const bool swapped = q % 2 == 1;
    const bool sineNegative = ((q >= 2) != (!swapped && r.negative)) != negativeAngle;
    const bool cosineNegative = (q == 1 || q == 2) != (swapped && r.negative);
    const std::optional<Extended> sine = swapped ? cosR(sineNegative) : sinR(sineNegative);
    if (!sine) {
        return std::nullopt;
    }
    const std::optional<Extended> cosine = swapped ? sinR(cosineNegative) : cosR(cosineNegative);
    if (!cosine) {
        return std::nullopt;
    }
    return SineAndCosine{*sine, *cosine};
}

/// One attempt: its width in 64-bit limbs and the function that makes it.
struct Attempt {
    int limbs;
    std::optional<SineAndCosine> (*run)(double angle, bool force);
};

template <size_t... N>
constexpr std::array<Attempt, sizeof...(N)> attempts(std::index_sequence<N...>)
{
    return {Attempt{static_cast<int>(N), &attempt<N>}...};
}

/// The attempts in the order they are made, each twice as wide as the last.
constexpr auto kAttempts = attempts(std::index_sequence<2, 4, 8, 16, 32>{});

/// The arguments that need no series: below 2^-32 in magnitude, x³/6 and
/// x²/2 lie below half a last place of x and of 1, so sin x rounds to x and
/// cos x to 1 (zero and the subnormal doubles among them).
std::optional<SineAndCosine> withoutSeries(double angle)
{
    const auto biased = static_cast<int>((std::bit_cast<uint64_t>(angle) >> 52) & 0x7ff);
    if (biased == 0x7ff) {
        throw ArithmeticFailure("invalid operation");
    }
    if (biased < 1023 - 32) {
        return SineAndCosine{Extended(angle), Extended(1)};
    }
    return std::nullopt;
}

SineAndCosine sineAndCosine(double angle)
{
    if (const std::optional<SineAndCosine> both = withoutSeries(angle)) {
        return *both;
    }
    std::optional<SineAndCosine> both;
    for (const Attempt& width : kAttempts) {
        both = width.run(angle, false);
        if (both) {
            break;
        }
    }
    if (!both) {
        // Not seen and not expected: a sine within 2^-1980 of a midpoint.
        // The nearest rounding of the 2048-bit sum is kept.
        both = kAttempts.back().run(angle, true);
    }
    if (!both) {
        throw ArithmeticFailure("the reduced argument vanished");
    }
    return *both;
}

/// The solver takes the sine and the cosine of the same two angles again
/// and again; both are kept for the last two angles.
const SineAndCosine& remembered(double angle)
{
    struct Entry {
        uint64_t angle = 0;
        SineAndCosine values{Extended(), Extended(1)}; // of +0
    };
    thread_local std::array<Entry, 2> entries{};
    thread_local size_t older = 0;
    const auto bits = std::bit_cast<uint64_t>(angle);
    for (const Entry& entry : entries) {
        if (entry.angle == bits) {
            return entry.values;
        }
    }
    Entry& entry = entries[older];
    entry.values = sineAndCosine(angle);
    entry.angle = bits;
    older = 1 - older;
    return entry.values;
}

} // namespace

Extended sine(double angle)
{
    return remembered(angle).sine;
}

Extended cosine(double angle)
{
    return remembered(angle).cosine;
}

namespace extended_detail {

std::span<const uint64_t> twoOverPiLimbs()
{
    return kTwoOverPi;
}

std::span<const uint64_t> quarterPiLimbs()
{
    return kQuarterPi;
}

std::optional<Extended> sineAttempt(double angle, bool cosine, int limbs)
{
    std::optional<SineAndCosine> both = withoutSeries(angle);
    if (!both) {
        for (const Attempt& width : kAttempts) {
            if (width.limbs == limbs) {
                both = width.run(angle, false);
            }
        }
    }
    if (!both) {
        return std::nullopt;
    }
    return cosine ? both->cosine : both->sine;
}

} // namespace extended_detail

} // namespace vodogled
