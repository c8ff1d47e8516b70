#pragma once

#include "optics/extended.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vodogled {

// The closed forms the overlay draws, on the solver's arithmetic (our
// extended type, its sine and cosine), so that every processor draws the
// same pixels. θ is a ray's angle from the normal where it leaves the point,
// φ its angle after the surface, sin φ = n·sin θ, with n = IndexRatio as the
// solver has it (4/3 from the air, 3/4 from the water), and h the point's
// distance from the surface.
//
// A narrow bundle of rays from the point has, after the surface, two focal
// lines: the rays in the plane of the sketch meet at the tangential image
// (the red dot of a pair, and the caustic, the locus of all of them); the
// rays of the bundle across that plane meet on the vertical through the
// point, at the sagittal image, which two eyes side by side see.

/// The middle ray of a pair: the mean of its two angles at the point.
[[nodiscard]] double middleAngle(double angle1, double angle2);

/// The ray from a point h beyond the surface that reaches an eye `across`
/// from the point's vertical and d from the surface on the other side:
/// h·tan θ + d·tan φ = across, found by halving the range of the rays that
/// leave the surface on the program's sine and cosine.
[[nodiscard]] double rayReaching(int32_t h, int32_t d, int32_t across, double n);

/// How far beyond the surface two eyes see the point along a ray at
/// `angle`: h·cos φ / (n·cos θ), on the vertical through the point (h/n at
/// θ = 0). None where the ray is totally reflected or does not reach the
/// surface.
[[nodiscard]] std::optional<Extended> sagittalDepth(double angle, int32_t h, double n);

/// A point of the caustic: `across` from the point's vertical (toward the
/// side the ray leaves to), `depth` beyond the surface.
struct CausticPoint {
    Extended across;
    Extended depth;
};

/// The tangential image of the ray at θ: across h(n² − 1)·tan³θ, depth
/// h·cos³φ / (n·cos³θ).
[[nodiscard]] CausticPoint causticPoint(Extended sinTheta, Extended cosTheta, Extended cosPhi,
                                        int32_t h, Extended n);

/// One side of the caustic, from the vertical (θ = 0, the paraxial image h/n
/// beyond the surface) outward. Where n > 1 (from the air) it runs in equal
/// steps of φ to the critical angle, where it meets the surface; where n < 1
/// it runs in equal steps of θ toward grazing rays, as long as `far` has not
/// been passed across or beyond the surface (the first point past it is the
/// last).
[[nodiscard]] std::vector<CausticPoint> causticSide(int32_t h, double n, int32_t far);

/// tan of the critical angle: the angle of incidence in the denser medium
/// whose ray grazes the surface, sin = 1/n for n > 1 and n for n < 1.
[[nodiscard]] Extended criticalTangent(double n);

/// The angle, in radians, whose sine is s (|s| ≤ 1), halving the range
/// −π/2 … π/2 on the program's sine until it is down to neighbouring
/// doubles.
[[nodiscard]] double arcsine(double s);

/// Radians as degrees, multiplied by 180 first, then divided by π.
[[nodiscard]] Extended degreesOf(double radians);

} // namespace vodogled
