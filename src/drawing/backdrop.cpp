#include "drawing/backdrop.h"

#include "res/language.h"
#include "res/picture_geometry.h"
#include "res/strings.h"
#include "scene/wrapping.h"

namespace vodogled {

namespace {

// The view from the air: water below the surface down to the bottom, with the
// surface, bottom and normal drawn as lines that stop at x = 800.
void drawAirView(Canvas& c, const SceneState& s)
{
    const int32_t yS = add32(s.VertShift, s.TToSurface);
    const int32_t yP = add32(yS, s.SurfaceToP);

    c.setPen(clBlack);
    c.setFontSize(8);
    c.setBrush(clAqua);
    c.rectangle(1, yS, 1024, yP);
    c.textOut(10, sub32(add32(yS, div2(s.SurfaceToP)), 7), res::tr(res::kWater));
    c.setBrush(clWhite);
    c.rectangle(1, kSketchTop, 1024, yS);
    c.textOut(100, add32(div2(sub32(yS, kSketchTop)), 90), res::tr(res::kAir));
    c.textOut(10, sub32(yS, 14), res::tr(res::kSurface));
    c.setBrush(clMenu);
    c.textOut(10, add32(yP, 2), res::tr(res::kBottom));
    c.moveTo(1, yS);
    c.lineTo(800, yS);
    c.moveTo(1, yP);
    c.lineTo(800, yP);
    c.moveTo(s.HorShift, s.VertShift);
    c.lineTo(s.HorShift, yP);
    c.setBrush(clBlack);
    if (s.SubjectMode == kSubjectPoint) {
        c.ellipse(sub32(s.HorShift, 3), sub32(yP, 3), add32(s.HorShift, 3), add32(yP, 3));
        c.setFontSize(14);
        c.setBrush(clMenu);
        c.textOut(sub32(s.HorShift, 4), add32(yP, 6), res::tr(res::kPointP));
        c.setFontSize(12);
        c.textOut(100, 408, res::tr(res::kPressN));
    }
}

// The view from under the water is the air view mirrored about y = 350. Its
// rectangles' black outlines stand for the surface and ceiling lines; water
// stops at the fixed line y = 600 and the region beyond the ceiling is left
// in the menu colour.
void drawWaterView(Canvas& c, const SceneState& s)
{
    const int32_t yS = sub32(sub32(s.MirrorBase, s.VertShift), s.TToSurface);
    const int32_t yP = sub32(yS, s.SurfaceToP);

    c.setPen(clBlack);
    c.setFontSize(8);
    c.setBrush(clAqua);
    c.textOut(10, sub32(yS, 14), res::tr(res::kSurface));
    c.setBrush(clWhite);
    c.rectangle(1, yP, 1024, yS);
    // A thin air band leaves the first word partly uncovered; a wider one hides
    // it, so it is written again on white.
    if (s.SurfaceToP > 50) {
        c.textOut(10, sub32(yS, 14), res::tr(res::kSurface));
    }
    c.setBrush(clAqua);
    c.rectangle(1, yS, 1024, 600);
    c.textOut(10, add32(yS, div2(sub32(600, yS))), res::tr(res::kWater));
    c.setBrush(clMenu);
    c.rectangle(1, kSketchTop, 1024, yP);
    c.setBrush(clWhite);
    c.textOut(10, sub32(yS, div2(s.SurfaceToP)), res::tr(res::kAir));
    c.setBrush(clMenu);
    c.textOut(10, sub32(yP, 16), res::tr(res::kCeiling));
    c.setBrush(clBlack);
    if (s.SubjectMode == kSubjectPoint) {
        c.ellipse(sub32(s.HorShift, 3), sub32(yP, 3), add32(s.HorShift, 3), add32(yP, 3));
        c.setFontSize(14);
        c.setBrush(clMenu);
        c.textOut(100, add32(div2(sub32(yP, kSketchTop)), 100), res::tr(res::kPressN));
        c.textOut(sub32(s.HorShift, 4), sub32(yP, 26), res::tr(res::kPointP));
        c.setFontSize(12);
    }
}

} // namespace

void drawBackdrop(SceneState& scene, Canvas& canvas)
{
    // The run restarts before anything is drawn.
    scene.StepIndex = -1;

    canvas.setPen(clMenu);
    canvas.setBrush(clMenu);
    const Box& area = res::kPictureArea;
    canvas.rectangle(area.left, area.top, area.right, area.bottom);
    if (scene.ViewMode == kViewFromAir) {
        drawAirView(canvas, scene);
    } else {
        drawWaterView(canvas, scene);
    }
}

} // namespace vodogled
