#include "optics/sweep.h"

#include "optics/extended_math.h"
#include "optics/pair_solver.h"
#include "optics/picture_frame.h"
#include "optics/ray_reaches_surface.h"
#include "res/language.h"
#include "res/strings.h"
#include "scene/wrapping.h"

namespace vodogled {

namespace {

/// −48.5° at extended precision: the lowest ray 2 that the sweep traces,
/// just short of the critical angle on the −x side.
const Extended kLowestSweptRay = radians(-48.5);

} // namespace

bool pairIsSwept(const SceneState& scene)
{
    const Extended angle2 = scene.Angle2;
    // The strict bounds also exclude a sine of exactly ±1, for which the image stage would divide
    // by zero. A start of 85.5, as beginSweep leaves it, lets ray 2 pass below −48.5° as long as
    // it stays above −90°.
    return scene.SinOut2 > -1.0 && scene.SinOut1 < 1.0 && rayTwoReachesSurface(scene) &&
           (angle2 > kLowestSweptRay || (scene.StartAngleDeg == 85.5 && angle2 > -kPi / 2));
}

int32_t sweptShift(const SceneState& scene)
{
    const Extended endMean = (static_cast<Extended>(scene.EndX1) + scene.EndX2) / 2;
    // With HorShift 300 and ray ends at 320 and 340 the mean is 330, so P moves by −30.
    return pixel(scene.HorShift - endMean);
}

namespace {

/// Where a swept pair's points lie on the picture: the eye T, the surface's
/// line, P, its image, the middle of the pair's crossings of the surface
/// and where the line of sight meets T's line.
struct SweptPoints {
    int32_t xE;
    int32_t yE;
    int32_t yS;
    int32_t xP;
    int32_t yP;
    int32_t xI;
    int32_t yI;
    int32_t xM;
    int32_t xT;
};

SweptPoints sweptPoints(const SceneState& scene, const PictureFrame& frame, int32_t shift)
{
    const Extended endMean = (static_cast<Extended>(scene.EndX1) + scene.EndX2) / 2;
    SweptPoints at{};
    at.xE = scene.HorShift;
    at.yE = frame.observerY;
    at.yS = frame.surfaceY;
    at.xP = add32(scene.HorShift, shift);
    at.yP = frame.beyondSurface(scene.SurfaceToP);
    at.xI = add32(at.xP, scene.ImageDX);
    at.yI = frame.beyondSurface(scene.ImageDY);
    at.xM = add32(at.xP, pixel((static_cast<Extended>(scene.SurfDX1) + scene.SurfDX2) / 2));
    at.xT = add32(shift, pixel(endMean));
    return at;
}

/// The eye T with its letter, the red image dot where it lies in the
/// picture, and the point of the bottom or ceiling where dots are shown.
void drawEyeAndDots(Canvas& canvas, const SceneState& scene, const PictureFrame& frame,
                    const SweptPoints& at)
{
    canvas.setPen(clBlack);
    canvas.setBrush(frame.fromAir ? clWhite : clAqua);
    canvas.ellipse(sub32(at.xE, 5), sub32(at.yE, 5), add32(at.xE, 5), add32(at.yE, 5));
    if (frame.fromAir) {
        canvas.textOut(add32(at.xE, 10), sub32(at.yE, 25), res::tr(res::kEyeT));
    } else {
        canvas.setFontSize(14);
        canvas.textOut(sub32(at.xE, 20), at.yE, res::tr(res::kEyeT));
    }
    canvas.setPen(clRed);
    canvas.setBrush(clRed);
    if (imageDotShown(frame, at.yI)) {
        canvas.ellipse(sub32(at.xI, 3), sub32(at.yI, 3), add32(at.xI, 3), add32(at.yI, 3));
    }
    canvas.setPen(clBlack);
    canvas.setBrush(clBlack);
    if (scene.ObjectDotsMode == kObjectDotsShown) {
        canvas.ellipse(sub32(at.xP, 3), sub32(at.yP, 3), add32(at.xP, 3), add32(at.yP, 3));
    }
}

/// The ray from P to the surface and the line of sight from the image
/// through the surface to T's line; the cut of a ceiling's line of sight
/// where the sketch's top cuts it.
std::optional<int32_t> drawSweptRays(Canvas& canvas, const SceneState& scene,
                                     const PictureFrame& frame, const SweptPoints& at,
                                     int32_t shift, bool dashed)
{
    canvas.setPen(clBlack);
    canvas.setBrush(clMenu);
    canvas.moveTo(at.xP, at.yP);
    canvas.lineTo(at.xM, at.yS);
    // The line of sight from where it starts: its part beyond the surface
    // dashed, where asked.
    const auto sight = [&](int32_t fromX, int32_t fromY) {
        canvas.moveTo(fromX, fromY);
        if (dashed) {
            canvas.setPenStyle(PenStyle::Dash);
            canvas.lineTo(at.xM, at.yS);
            canvas.setPenStyle(PenStyle::Solid);
        }
        canvas.lineTo(at.xT, at.yE);
    };
    if (!frame.fromAir && at.yI < kSketchTop) {
        // The line of sight from T toward an image above the sketch is cut
        // where it crosses the sketch's top, y = 100.
        const int32_t offsetTimesHeight =
            mul32(sub32(at.yE, kSketchTop), add32(scene.ImageDX, shift));
        const int32_t depth = add32(scene.ImageDY, scene.TToSurface);
        const int32_t cut = pixel(quotient(offsetTimesHeight, depth));
        sight(add32(scene.HorShift, cut), kSketchTop);
        return cut;
    }
    sight(at.xI, at.yI);
    return std::nullopt;
}

} // namespace

std::optional<int32_t> drawSweptPair(Canvas& canvas, const SceneState& scene, bool dashed)
{
    const PictureFrame frame = pictureFrame(scene);
    const int32_t shift = sweptShift(scene);
    const SweptPoints at = sweptPoints(scene, frame, shift);
    drawEyeAndDots(canvas, scene, frame, at);
    if (scene.RaysMode != kRaysDrawn) {
        return std::nullopt;
    }
    return drawSweptRays(canvas, scene, frame, at, shift, dashed);
}

int32_t beginSweep(SceneState& scene)
{
    scene.SketchNo = scene.ViewMode == kViewFromAir ? 2 : 4;
    if (scene.StartAngleDeg == 45) {
        scene.StartAngleDeg = 45.5;
    }
    if (scene.StartAngleDeg == 85) {
        scene.StartAngleDeg = 85.5;
    }
    // The last index, not a count: a step of 20 gives 8, hence nine pairs from 0 to 8.
    return truncatingQuotient(170, scene.AngleStepDeg);
}

void sweepPairs(SceneState& scene, Canvas& canvas, int32_t lastPair,
                const std::function<void()>& pairDrawn, bool dashed)
{
    for (scene.StepIndex = 0; scene.StepIndex <= lastPair; ++scene.StepIndex) {
        ComputePairAngles(scene);
        if (!pairIsSwept(scene)) {
            continue;
        }
        ComputePairImage(scene, false);
        if (const std::optional<int32_t> cut = drawSweptPair(canvas, scene, dashed)) {
            scene.CeilingCutDX = *cut;
        }
        if (pairDrawn) {
            pairDrawn();
        }
    }
    if (scene.StartAngleDeg == 45.5) {
        scene.StartAngleDeg = 45;
    }
    if (scene.StartAngleDeg == 85.5) {
        scene.StartAngleDeg = 85;
    }
}

} // namespace vodogled
