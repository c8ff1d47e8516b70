#pragma once

#include <cstdint>

namespace vodogled {

/// The one record the program keeps between events: scene geometry in window
/// pixels, the modes, the current ray pair and what the previous pair left.
/// Every field is zero until window creation gives the starting values; the
/// order of the fields is the order the scripted runner's `dump` prints them.
struct SceneState {
    int32_t StepIndex = 0;
    int32_t ImageDX = 0;
    int32_t ImageDY = 0;
    int32_t PrevImageDX = 0;
    int32_t PrevImageDY = 0;
    int32_t PairAngleDeg = 0;
    int32_t RaysMode = 0;
    int32_t ViewMode = 0;
    int32_t SurfaceToP = 0;
    int32_t TToSurface = 0;
    int32_t VertShift = 0;
    int32_t HorShift = 0;
    int32_t AngleStepDeg = 0;
    int32_t ObjectDotsMode = 0;
    int32_t SubjectMode = 0;
    int32_t SketchNo = 0;
    int32_t ExplainClosed = 0;
    int32_t MirrorBase = 0;
    int32_t CeilingCutDX = 0;
    double Angle1 = 0;
    double Angle2 = 0;
    double SurfDX1 = 0;
    double SurfDX2 = 0;
    double EndX1 = 0;
    double EndX2 = 0;
    double PrevEndX1 = 0;
    double PrevEndX2 = 0;
    double IndexRatio = 0;
    double SinOut1 = 0;
    double SinOut2 = 0;
    double TanOut1 = 0;
    double TanOut2 = 0;
    double CrossGap = 0;
    double ImageRun = 0;
    double StartAngleDeg = 0;
};

/// The view: from the air above the water, or from under the water.
inline constexpr int32_t kViewFromAir = 1;
inline constexpr int32_t kViewFromWater = 2;

/// Whether the ray pairs are drawn with the images, or the images alone.
inline constexpr int32_t kRaysDrawn = 1;
inline constexpr int32_t kRaysHidden = 2;

/// Whether the sweep marks each object point with a black dot.
inline constexpr int32_t kObjectDotsHidden = 1;
inline constexpr int32_t kObjectDotsShown = 2;

/// The sketch's subject: one point P, or the sweep of the bottom or ceiling.
inline constexpr int32_t kSubjectPoint = 1;
inline constexpr int32_t kSubjectSweep = 2;

/// Whether the explanation labels are closed or shown.
inline constexpr int32_t kExplanationsOpen = 0;
inline constexpr int32_t kExplanationsClosed = 1;

/// The top of the sketches' own drawing, y = 100, 5 pixels inside the
/// picture area (res::kPictureArea, from y = 95, which the backdrop clears
/// whole): the air of the view from the air and the band beyond the ceiling
/// of the view from the water begin here, and from the water a line of
/// sight toward an image above it is cut here and the image gets no dot.
inline constexpr int32_t kSketchTop = 100;

/// The water view mirrors every y of the air frame as MirrorBase - y.
inline constexpr int32_t kMirrorBase = 700;

} // namespace vodogled
