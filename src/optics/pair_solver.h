#pragma once

#include "scene/scene_state.h"

namespace vodogled {

// The optics of one ray pair. Two rays leave P at incidence angles θ1 and θ2
// (from the normal, positive toward +x), cross the surface SurfaceToP·tan θ
// from P and leave it at φ, with sin φ = IndexRatio·sin θ (Snell's law with
// IndexRatio = n on P's side / n on the observers' side). Followed backwards,
// the two refracted rays start CrossGap apart at the surface and close in by
// tan φ1 − tan φ2 per pixel behind it, so they meet at the depth
//     d = CrossGap / (tan φ1 − tan φ2),
// ImageRun = d·tan φ1 back from the crossing of ray 1: the virtual image.
//
// All intermediates are carried at 64 significant bits and each named result
// is rounded to a double when it is stored; the next formula reads the stored
// double. Sines and cosines are taken afresh of the stored angles. Arithmetic
// faults (square root of a negative number, division by zero, a double
// overflow, a rounding beyond 64 bits) throw ArithmeticFailure from the step
// where they arise: that step stores nothing, the steps before it keep what
// they stored.

/// Stage one of a ray pair: the incidence angles of pair StepIndex of the
/// run and the sines of their refracted rays. Writes Angle1, Angle2, SinOut1,
/// SinOut2 in that order.
void ComputePairAngles(SceneState& scene);

/// Stage two, for a pair that passed its caller's test: the surface
/// crossings, the virtual image and where the refracted rays meet the
/// observer line. Writes TanOut1, TanOut2, CrossGap, ImageRun, SurfDX1,
/// SurfDX2, ImageDX, ImageDY, EndX1, EndX2 in that order. With savePrevious
/// the image and the ends it replaces are copied into the Prev fields, each
/// just before it is replaced. Throws ArithmeticFailure.
void ComputePairImage(SceneState& scene, bool savePrevious);

/// The ray that the opening picture draws: Angle1 from StartAngleDeg and the
/// offset SurfDX1 at which it crosses the surface.
void ComputeOpeningRay(SceneState& scene);

} // namespace vodogled
