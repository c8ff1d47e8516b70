#include "app/form1.h"
#include "optics/extended_math.h"
#include "res/strings.h"
#include "scene/wrapping.h"

namespace vodogled {

void TForm1::Button12Click()
{
    Button1.show();
    Button7.show();
    Button2.show();
    Button8.hide();
    Button3.show();
    Button4.show();
    Button10.show();
    Button5.show();
    Button11.show();
    Button6.show();
    Button12.hide();
    Label1.show();
    Label2.show();
    Label3.show();
    Label4.show();
    Label5.hide();
    Label6.show();
    Label7.show();
    Label8.show();
    Label9.hide();
    Label10.show();
    Label11.show();
    Label12.hide();
    Label13.show();
    Label15.hide();
    Label16.hide();
    Label17.hide();
    Label18.hide();
    UpDown1.show();
    UpDown2.show();
    UpDown3.hide();
    UpDown4.show();
    Label21.hide();
    Label22.hide();
    Label23.hide();
    Label24.hide();
    UpDown5.show();

    // The opening picture has a geometry of its own: 800-wide bands and air
    // from y = 112, unlike the backdrop.
    const int32_t yT = Scene.VertShift;
    const int32_t yS = add32(Scene.VertShift, Scene.TToSurface);
    const int32_t yB = add32(yS, Scene.SurfaceToP);
    const int32_t xP = Scene.HorShift;
    // Rounding ties to even is symmetric about zero, so the two limiting rays
    // are mirror images about the normal.
    const int32_t rightDX = lowWord(roundHalfEven(Scene.SurfDX1));
    const int32_t leftDX = lowWord(roundHalfEven(-static_cast<Extended>(Scene.SurfDX1)));

    vodogled::Canvas& c = Canvas();
    c.setBrush(clAqua);
    c.rectangle(1, yS, 800, yB);
    c.setBrush(clWhite);
    c.rectangle(1, 112, 800, yS);
    c.setPen(clBlack);
    c.textOut(10, sub32(yT, 10), res::kAir);
    c.textOut(10, add32(yT, 36), res::kSurface);
    c.setBrush(clAqua);
    c.textOut(10, add32(yS, 40), res::kWater);
    c.textOut(10, sub32(yB, 14), res::kBottom);
    c.moveTo(1, yS);
    c.lineTo(800, yS);
    c.moveTo(1, yB);
    c.lineTo(800, yB);
    c.moveTo(xP, yT);
    c.lineTo(xP, yB);
    c.moveTo(xP, yB);
    c.lineTo(add32(xP, rightDX), yS);
    c.moveTo(xP, yB);
    c.lineTo(add32(xP, leftDX), yS);
    c.setFontSize(14);
    c.setBrush(clMenu);
    c.textOut(sub32(xP, 4), add32(yB, 6), res::kPointP);
    c.setBrush(clBlack);
    if (Scene.SubjectMode == 1) {
        c.ellipse(sub32(xP, 3), sub32(yB, 3), add32(xP, 3), add32(yB, 3));
    }
}

} // namespace vodogled
