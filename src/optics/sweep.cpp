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
    return scene.SinOut2 > -1.0 && scene.SinOut1 < 1.0 && rayTwoReachesSurface(scene) &&
           (angle2 > kLowestSweptRay || (scene.StartAngleDeg == 85.5 && angle2 > -kPi / 2));
}

int32_t sweptShift(const SceneState& scene)
{
    const Extended endMean = (static_cast<Extended>(scene.EndX1) + scene.EndX2) / 2;
    return pixel(scene.HorShift - endMean);
}

std::optional<int32_t> drawSweptPair(Canvas& canvas, const SceneState& scene, bool dashed)
{
    const PictureFrame frame = pictureFrame(scene);
    const Extended endMean = (static_cast<Extended>(scene.EndX1) + scene.EndX2) / 2;
    const int32_t shift = sweptShift(scene);

    const int32_t xE = scene.HorShift;
    const int32_t yE = frame.observerY;
    const int32_t yS = frame.surfaceY;
    const int32_t xP = add32(scene.HorShift, shift);
    const int32_t yP = frame.beyondSurface(scene.SurfaceToP);
    const int32_t xI = add32(xP, scene.ImageDX);
    const int32_t yI = frame.beyondSurface(scene.ImageDY);
    const int32_t xM = add32(xP, pixel((static_cast<Extended>(scene.SurfDX1) + scene.SurfDX2) / 2));
    const int32_t xT = add32(shift, pixel(endMean));

    canvas.setPen(clBlack);
    canvas.setBrush(frame.fromAir ? clWhite : clAqua);
    canvas.ellipse(sub32(xE, 5), sub32(yE, 5), add32(xE, 5), add32(yE, 5));
    if (frame.fromAir) {
        canvas.textOut(add32(xE, 10), sub32(yE, 25), res::tr(res::kEyeT));
    } else {
        canvas.setFontSize(14);
        canvas.textOut(sub32(xE, 20), yE, res::tr(res::kEyeT));
    }
    canvas.setPen(clRed);
    canvas.setBrush(clRed);
    if (imageDotShown(frame, yI)) {
        canvas.ellipse(sub32(xI, 3), sub32(yI, 3), add32(xI, 3), add32(yI, 3));
    }
    canvas.setPen(clBlack);
    canvas.setBrush(clBlack);
    if (scene.ObjectDotsMode == kObjectDotsShown) {
        canvas.ellipse(sub32(xP, 3), sub32(yP, 3), add32(xP, 3), add32(yP, 3));
    }
    if (scene.RaysMode != kRaysDrawn) {
        return std::nullopt;
    }
    canvas.setPen(clBlack);
    canvas.setBrush(clMenu);
    canvas.moveTo(xP, yP);
    canvas.lineTo(xM, yS);
    // The line of sight from where it starts: its part beyond the surface
    // dashed, where asked.
    const auto sight = [&](int32_t fromX, int32_t fromY) {
        canvas.moveTo(fromX, fromY);
        if (dashed) {
            canvas.setPenStyle(PenStyle::Dash);
            canvas.lineTo(xM, yS);
            canvas.setPenStyle(PenStyle::Solid);
        }
        canvas.lineTo(xT, yE);
    };
    if (!frame.fromAir && yI < kSketchTop) {
        // The line of sight from T toward an image above the sketch is cut
        // where it crosses the sketch's top, y = 100.
        const int32_t offsetTimesHeight = mul32(sub32(yE, kSketchTop), add32(scene.ImageDX, shift));
        const int32_t depth = add32(scene.ImageDY, scene.TToSurface);
        const int32_t cut = pixel(quotient(offsetTimesHeight, depth));
        sight(add32(scene.HorShift, cut), kSketchTop);
        return cut;
    }
    sight(xI, yI);
    return std::nullopt;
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
