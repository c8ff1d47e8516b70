#include "app/form1.h"
#include "optics/extended_math.h"
#include "optics/pair_solver.h"
#include "optics/picture_frame.h"
#include "res/strings.h"
#include "scene/wrapping.h"

#include <string>

namespace vodogled {

namespace {

/// −48.5° at extended precision: the lowest ray 2 that the sweep traces,
/// just short of the critical angle on the −x side.
const Extended kLowestSweptRay = radians(-48.5);

/// The sweep's own test, strict throughout: both rays leave the surface and
/// ray 2 lies above −48.5°, or, for the start at 85.5° from the water, above
/// the horizontal.
bool pairIsSwept(const SceneState& scene)
{
    const Extended angle2 = scene.Angle2;
    return scene.SinOut2 > -1.0 && scene.SinOut1 < 1.0 &&
           (angle2 > kLowestSweptRay || (scene.StartAngleDeg == 85.5 && angle2 > -kPi / 2));
}

/// One solved pair, shifted sideways so that its two refracted rays reach
/// the observer line symmetrically about the eye T.
void drawSweptPair(Canvas& canvas, SceneState& scene)
{
    const PictureFrame frame = pictureFrame(scene);
    const Extended endMean = (static_cast<Extended>(scene.EndX1) + scene.EndX2) / 2;
    const int32_t shift = pixel(scene.HorShift - endMean);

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
        canvas.textOut(add32(xE, 10), sub32(yE, 25), res::kEyeT);
    } else {
        canvas.setFontSize(14);
        canvas.textOut(sub32(xE, 20), yE, res::kEyeT);
    }
    canvas.setPen(clRed);
    canvas.setBrush(clRed);
    // From the water an image above the picture's top edge gets no dot.
    if (frame.fromAir || yI > 100) {
        canvas.ellipse(sub32(xI, 3), sub32(yI, 3), add32(xI, 3), add32(yI, 3));
    }
    canvas.setPen(clBlack);
    canvas.setBrush(clBlack);
    if (scene.ObjectDotsMode == 2) {
        canvas.ellipse(sub32(xP, 3), sub32(yP, 3), add32(xP, 3), add32(yP, 3));
    }
    if (scene.RaysMode != 1) {
        return;
    }
    canvas.setPen(clBlack);
    canvas.setBrush(clMenu);
    canvas.moveTo(xP, yP);
    canvas.lineTo(xM, yS);
    if (!frame.fromAir && yI < 100) {
        // The line of sight from T toward an image above the picture is cut
        // where it crosses the top edge y = 100.
        const int32_t offsetTimesHeight = mul32(sub32(yE, 100), add32(scene.ImageDX, shift));
        const int32_t depth = add32(scene.ImageDY, scene.TToSurface);
        scene.CeilingCutDX = pixel(quotient(offsetTimesHeight, depth));
        canvas.moveTo(add32(scene.HorShift, scene.CeilingCutDX), 100);
    } else {
        canvas.moveTo(xI, yI);
    }
    canvas.lineTo(xT, yE);
}

} // namespace

void TForm1::Button4Click()
{
    // A failure ends the click at the failing pair: what is drawn stays, and
    // the start angle keeps its nudged value, from which the next click
    // sweeps and which it then restores.
    try {
        Scene.SketchNo = Scene.ViewMode == 1 ? 2 : 4;
        // From these starts the swept rays lie on half degrees, so that none
        // runs exactly along the normal.
        if (Scene.StartAngleDeg == 45) {
            Scene.StartAngleDeg = 45.5;
        }
        if (Scene.StartAngleDeg == 85) {
            Scene.StartAngleDeg = 85.5;
        }
        const int32_t lastPair = truncatingQuotient(170, Scene.AngleStepDeg);

        Label1.hide();
        Label19.hide();
        if (Scene.ViewMode == 1) {
            Label12.show();
            Label20.hide();
        } else {
            Label12.hide();
            Label20.show();
        }
        Label3.show();
        Label4.show();
        Button8.show();
        Scene.SubjectMode = 2;
        UpDown3.show();
        Label5.show();
        Label9.show();
        // The up-down's own position, as a 16-bit signed value.
        Scene.TToSurface = static_cast<int16_t>(UpDown3.position());
        DrawBackdrop();
        Label9.setCaption(std::to_string(Scene.TToSurface));
        UpDown1.hide();
        Scene.PairAngleDeg = 1;
        Label2.hide();
        Label3.hide();

        for (Scene.StepIndex = 0; Scene.StepIndex <= lastPair; ++Scene.StepIndex) {
            ComputePairAngles(Scene);
            if (!pairIsSwept(Scene)) {
                continue;
            }
            ComputePairImage(Scene, false);
            drawSweptPair(Canvas(), Scene);
        }

        if (Scene.StartAngleDeg == 45.5) {
            Scene.StartAngleDeg = 45;
        }
        if (Scene.StartAngleDeg == 85.5) {
            Scene.StartAngleDeg = 85;
        }
    } catch (...) {
        // Failures are never reported.
    }
}

} // namespace vodogled
