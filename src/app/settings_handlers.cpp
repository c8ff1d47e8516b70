/*
 * Applies one change of setting per click: a function from the scene's settings updates Scene, and
 * a handler that shows the result reads it back from Scene, so the label holds the value in force
 * rather than the one asked for. Only the switch of view redraws the picture here.
 */
#include "app/form1.h"
#include "res/language.h"
#include "res/strings.h"
#include "scene/settings.h"

#include <string>

namespace vodogled {

namespace {

std::string caption(std::string_view text)
{
    return std::string(res::tr(text));
}

} // namespace

// Each up-down's handler reads the position from before the click and
// writes the value in use into its value label.

void TForm1::UpDown1Changing()
{
    setPairAngle(Scene, UpDown1.position());
    Label2.setCaption(std::to_string(Scene.PairAngleDeg) + caption(res::kDegree));
}

void TForm1::UpDown2Changing()
{
    setVertShift(Scene, UpDown2.position());
    Label8.setCaption(std::to_string(Scene.VertShift));
}

void TForm1::UpDown3Changing()
{
    setTToSurface(Scene, UpDown3.position());
    Label9.setCaption(std::to_string(Scene.TToSurface));
}

void TForm1::UpDown4Changing()
{
    setSurfaceToP(Scene, UpDown4.position());
    Label10.setCaption(std::to_string(Scene.SurfaceToP));
}

void TForm1::UpDown5Changing()
{
    setHorShift(Scene, UpDown5.position());
    Label11.setCaption(std::to_string(Scene.HorShift));
}

// The toggles show the state in force after the click.

void TForm1::Button2Click()
{
    toggleRays(Scene);
    Button2.setCaption(caption(Scene.RaysMode == kRaysDrawn ? res::kRaysOn : res::kRaysOff));
}

void TForm1::Button5Click()
{
    // Toggled first, because all that follows is chosen by the new mode.
    toggleView(Scene);
    const bool fromWater = Scene.ViewMode == kViewFromWater;
    Button5.setCaption(caption(fromWater ? res::kViewFromWater : res::kViewFromAir));
    Button4.setCaption(caption(fromWater ? res::kSweepCeiling : res::kSweepBottom));
    if (fromWater) {
        // The caption is written without reading StartAngleDeg, so it relies on the angle in the
        // scene matching the new view.
        Button7.setCaption(caption(res::kStartAngle85));
        // Of Label1, Label12, Label19 and Label20 one stays visible: Label19 from the water,
        // Label1 from the air.
        Label1.hide();
        Label12.hide();
        Label19.show();
        Label20.hide();
    } else {
        Label1.show();
        Label12.hide();
        Label19.hide();
        Label20.hide();
        Button7.setCaption(caption(res::kStartAngle45));
    }
    DrawBackdrop();
}

void TForm1::Button6Click()
{
    toggleAngleStep(Scene);
    Button6.setCaption(caption(Scene.AngleStepDeg == 5 ? res::kStepSparse : res::kStepDense));
}

void TForm1::Button7Click()
{
    toggleStartAngle(Scene);
    const double angle = Scene.StartAngleDeg;
    // Whole degrees are exact in a double, so == is reliable here. An angle other than 48 or 85
    // shows the 45 caption.
    Button7.setCaption(caption(angle == 48   ? res::kStartAngle48
                               : angle == 85 ? res::kStartAngle85
                                             : res::kStartAngle45));
}

void TForm1::Button8Click()
{
    // The caption stays "o" in both states.
    toggleObjectDots(Scene);
}

} // namespace vodogled
