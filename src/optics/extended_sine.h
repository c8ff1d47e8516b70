#pragma once

// The steps of the correctly rounded sine and cosine, for the tests: one
// attempt at a given precision, which either decides the rounding or says
// that it cannot.

#include "optics/extended.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vodogled::extended_detail {

/// The precisions tried in turn, in 64-bit limbs.
inline constexpr int kSinePrecisions[] = {2, 4, 8, 16, 32};

/// sin or cos of a finite double from one attempt at `limbs` limbs (one of
/// kSinePrecisions): the correctly rounded value, or nothing when the error
/// bound straddles a rounding boundary.
[[nodiscard]] std::optional<Extended> sineAttempt(double angle, bool cosine, int limbs);

/// The tables the reduction and the series read, most significant limb
/// first: floor(2/π · 2^3136) and floor(π/4 · 2^2048).
[[nodiscard]] std::span<const uint64_t> twoOverPiLimbs();
[[nodiscard]] std::span<const uint64_t> quarterPiLimbs();

} // namespace vodogled::extended_detail
