#include "optics/point_tracing.h"

#include "drawing/backdrop.h"
#include "optics/extended_math.h"
#include "optics/pair_solver.h"
#include "optics/picture_frame.h"
#include "optics/ray_reaches_surface.h"
#include "res/language.h"
#include "res/strings.h"
#include "scene/wrapping.h"

namespace vodogled {

bool pairIsTraced(const SceneState& scene)
{
    if (!(scene.SinOut1 < 1.0) || !(scene.SinOut2 > -1.0)) {
        return false; // one of the rays is totally reflected
    }
    if (!rayTwoReachesSurface(scene)) {
        return false; // ray 2 leaves P away from the surface: no image
    }
    // The bound is kept at extended precision and compared unrounded with
    // the stored angle, so that a pair exactly on it in degrees is decided by
    // the last bits.
    const Extended lowest =
        scene.ViewMode == kViewFromAir
            ? radians(-(static_cast<Extended>(scene.PairAngleDeg) + scene.StartAngleDeg))
            : radians(-85.0);
    return static_cast<Extended>(scene.Angle2) >= lowest;
}

void drawTracedPair(Canvas& canvas, const SceneState& scene)
{
    RayStrokes solid;
    drawTracedPair(canvas, scene, solid);
}

namespace {

/// Where the pair's P and its image lie on the picture.
struct PairPoints {
    int32_t xP;
    int32_t yP;
    int32_t xI;
    int32_t yI;
};

void drawPointAndImage(Canvas& canvas, const PictureFrame& frame, const PairPoints& at)
{
    canvas.setFontSize(14);
    canvas.setBrush(clMenu);
    canvas.textOut(sub32(at.xP, 4), frame.fromAir ? add32(at.yP, 6) : sub32(at.yP, 26),
                   res::tr(res::kPointP));
    // The dot at P keeps the pen in force: red after a step without rays.
    canvas.setBrush(clBlack);
    canvas.ellipse(sub32(at.xP, 3), sub32(at.yP, 3), add32(at.xP, 3), add32(at.yP, 3));
    canvas.setPen(clRed);
    canvas.setBrush(clRed);
    if (imageDotShown(frame, at.yI)) {
        canvas.ellipse(sub32(at.xI, 3), sub32(at.yI, 3), add32(at.xI, 3), add32(at.yI, 3));
    }
}

/// Only the latest pair's refracted rays stay black: the previous pair's
/// are overdrawn in the background colour, through the surface where they
/// were drawn in two parts (`erased`, where they crossed it). The first two
/// pairs of a run have none of their own run to erase.
void erasePreviousRefracted(Canvas& canvas, const SceneState& scene, const PictureFrame& frame,
                            const std::optional<std::pair<int32_t, int32_t>>& erased)
{
    if (scene.StepIndex <= 1) {
        return;
    }
    const int32_t xJ = add32(scene.HorShift, scene.PrevImageDX);
    const int32_t yJ = frame.beyondSurface(scene.PrevImageDY);
    canvas.setPen(clMenu);
    canvas.moveTo(xJ, yJ);
    if (erased) {
        canvas.lineTo(erased->first, frame.surfaceY);
    }
    canvas.lineTo(pixel(scene.PrevEndX1), frame.observerY);
    canvas.moveTo(xJ, yJ);
    if (erased) {
        canvas.lineTo(erased->second, frame.surfaceY);
    }
    canvas.lineTo(pixel(scene.PrevEndX2), frame.observerY);
}

/// The normal and the two incident rays from P to the surface, then the two
/// refracted rays.
void drawPairRays(Canvas& canvas, const SceneState& scene, const PictureFrame& frame,
                  const PairPoints& at, RayStrokes& strokes)
{
    const int32_t cross1 = add32(at.xP, pixel(scene.SurfDX1));
    const int32_t cross2 = add32(at.xP, pixel(scene.SurfDX2));
    canvas.setPen(clBlack);
    canvas.moveTo(at.xP, at.yP);
    canvas.lineTo(at.xP, frame.surfaceY);
    canvas.moveTo(at.xP, at.yP);
    canvas.lineTo(cross1, frame.surfaceY);
    canvas.moveTo(at.xP, at.yP);
    canvas.lineTo(cross2, frame.surfaceY);
    // The refracted rays run from the rounded image through the surface to
    // the observer line, whatever their length.
    if (strokes.dashed) {
        for (const auto& [cross, end] : {std::pair{cross1, scene.EndX1}, {cross2, scene.EndX2}}) {
            canvas.moveTo(at.xI, at.yI);
            canvas.setPenStyle(PenStyle::Dash);
            canvas.lineTo(cross, frame.surfaceY);
            canvas.setPenStyle(PenStyle::Solid);
            canvas.lineTo(pixel(end), frame.observerY);
        }
        strokes.lastCrossings = {cross1, cross2};
        return;
    }
    canvas.moveTo(at.xI, at.yI);
    canvas.lineTo(pixel(scene.EndX1), frame.observerY);
    canvas.moveTo(at.xI, at.yI);
    canvas.lineTo(pixel(scene.EndX2), frame.observerY);
}

} // namespace

void drawTracedPair(Canvas& canvas, const SceneState& scene, RayStrokes& strokes)
{
    const PictureFrame frame = pictureFrame(scene);
    const PairPoints at{scene.HorShift, frame.beyondSurface(scene.SurfaceToP),
                        add32(scene.HorShift, scene.ImageDX), frame.beyondSurface(scene.ImageDY)};
    drawPointAndImage(canvas, frame, at);
    const std::optional<std::pair<int32_t, int32_t>> erased = strokes.lastCrossings;
    strokes.lastCrossings.reset();
    if (scene.RaysMode != kRaysDrawn) {
        return;
    }
    erasePreviousRefracted(canvas, scene, frame, erased);
    drawPairRays(canvas, scene, frame, at, strokes);
}

void startPointRun(SceneState& scene, Canvas& canvas)
{
    scene.TToSurface = 50;
    scene.SubjectMode = kSubjectPoint;
    drawBackdrop(scene, canvas);
    scene.SketchNo = scene.ViewMode == kViewFromAir ? 1 : 3;
}

bool traceNextPair(SceneState& scene, Canvas& canvas)
{
    RayStrokes solid;
    return traceNextPair(scene, canvas, solid);
}

bool traceNextPair(SceneState& scene, Canvas& canvas, RayStrokes& strokes)
{
    scene.StepIndex = add32(scene.StepIndex, 1);
    ComputePairAngles(scene);
    if (!pairIsTraced(scene)) {
        return false;
    }
    ComputePairImage(scene, true);
    drawTracedPair(canvas, scene, strokes);
    return true;
}

} // namespace vodogled
