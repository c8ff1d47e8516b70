/*
 * Paints sketch 1's opening view once, with filled bands first, then words and lines over them,
 * and P on top. The ray ends come from SurfDX1, so the scene's opening ray must be computed before
 * the call. The scene is only read, while the canvas keeps the last pen, brush and font set here.
 */
#include "app/opening_picture.h"

#include "optics/extended_math.h"
#include "res/language.h"
#include "res/strings.h"
#include "scene/wrapping.h"

namespace vodogled {

void drawOpeningPicture(const SceneState& scene, Canvas& c)
{
    const int32_t yT = scene.VertShift;
    const int32_t yS = add32(scene.VertShift, scene.TToSurface);
    const int32_t yB = add32(yS, scene.SurfaceToP);
    const int32_t xP = scene.HorShift;
    // Rounding ties to even is symmetric about zero, so the two limiting rays
    // are mirror images about the normal.
    const int32_t rightDX = lowWord(roundHalfEven(scene.SurfDX1));
    const int32_t leftDX = lowWord(roundHalfEven(-static_cast<Extended>(scene.SurfDX1)));

    c.setBrush(clAqua);
    c.rectangle(1, yS, 800, yB);
    c.setBrush(clWhite);
    c.rectangle(1, 112, 800, yS);
    c.setPen(clBlack);
    c.textOut(10, sub32(yT, 10), res::tr(res::kAir));
    c.textOut(10, add32(yT, 36), res::tr(res::kSurface));
    c.setBrush(clAqua);
    c.textOut(10, add32(yS, 40), res::tr(res::kWater));
    c.textOut(10, sub32(yB, 14), res::tr(res::kBottom));
    c.moveTo(1, yS);
    c.lineTo(800, yS);
    c.moveTo(1, yB);
    c.lineTo(800, yB);
    c.moveTo(xP, yT);
    c.lineTo(xP, yB);
    c.moveTo(xP, yB);
    // Both rays leave P on the bottom and end on the surface line. With HorShift 400 and SurfDX1
    // 113.4 they end at x = 513 and x = 287.
    c.lineTo(add32(xP, rightDX), yS);
    c.moveTo(xP, yB);
    c.lineTo(add32(xP, leftDX), yS);
    c.setFontSize(14);
    c.setBrush(clMenu);
    c.textOut(sub32(xP, 4), add32(yB, 6), res::tr(res::kPointP));
    c.setBrush(clBlack);
    if (scene.SubjectMode == kSubjectPoint) {
        c.ellipse(sub32(xP, 3), sub32(yB, 3), add32(xP, 3), add32(yB, 3));
    }
}

} // namespace vodogled
