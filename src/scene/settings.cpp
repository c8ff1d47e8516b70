#include "app/form1.h"
#include "res/strings.h"
#include "scene/wrapping.h"

#include <string>

namespace vodogled {

// The changing event of an up-down comes before the up-down moves, so every
// handler here reads the position from before the click: the value in use
// trails the arrows by one click, and one extra click at either end of the
// range brings it to the end value.

namespace {

// The mirrored picture of the water view lies between y = 100 and the lower
// edge of the water at y = 600; these limits keep the observer line and the
// ceiling of a point sketch well inside it.
constexpr int32_t kWaterMaxVertShift = 185;
constexpr int32_t kWaterMaxSurfaceToP = 270;

std::string decimal(int32_t value)
{
    return std::to_string(value);
}

} // namespace

void TForm1::UpDown1Changing()
{
    Scene.PairAngleDeg = UpDown1.position();
    Label2.setCaption(decimal(Scene.PairAngleDeg) + std::string(res::kDegree));
}

void TForm1::UpDown2Changing()
{
    Scene.VertShift = UpDown2.position();
    if (Scene.ViewMode == 2 && Scene.VertShift > kWaterMaxVertShift) {
        Scene.VertShift = kWaterMaxVertShift;
    }
    Label8.setCaption(decimal(Scene.VertShift));
}

void TForm1::UpDown3Changing()
{
    Scene.TToSurface = UpDown3.position();
    Label9.setCaption(decimal(Scene.TToSurface));
}

void TForm1::UpDown4Changing()
{
    Scene.SurfaceToP = mul32(10, UpDown4.position());
    if (Scene.ViewMode == 2 && Scene.SurfaceToP > kWaterMaxSurfaceToP) {
        Scene.SurfaceToP = kWaterMaxSurfaceToP;
    }
    Label10.setCaption(decimal(Scene.SurfaceToP));
}

void TForm1::UpDown5Changing()
{
    Scene.HorShift = sub32(mul32(100, UpDown5.position()), 1000);
    Label11.setCaption(decimal(Scene.HorShift));
}

void TForm1::Button2Click()
{
    Scene.RaysMode = Scene.RaysMode == 1 ? 2 : 1;
    Button2.setCaption(std::string(Scene.RaysMode == 1 ? res::kRaysOn : res::kRaysOff));
    // A new run starts on top of the picture, so curves for several pair
    // angles can be drawn over one another.
    Scene.StepIndex = -1;
}

void TForm1::Button5Click()
{
    if (Scene.ViewMode == 1) {
        // From the air into the water: the index ratio is inverted and P
        // becomes a point on the ceiling.
        Scene.IndexRatio = 0.75;
        Button5.setCaption(std::string(res::kViewFromWater));
        Button4.setCaption(std::string(res::kSweepCeiling));
        Scene.StartAngleDeg = 85;
        Button7.setCaption(std::string(res::kStartAngle85));
        Scene.ViewMode = 2;
        Label1.hide();
        Label12.hide();
        Label19.show();
        Label20.hide();
        // The value labels keep showing the unclamped values until their
        // up-downs are next clicked.
        if (Scene.SurfaceToP > kWaterMaxSurfaceToP) {
            Scene.SurfaceToP = kWaterMaxSurfaceToP;
        }
        if (Scene.VertShift > kWaterMaxVertShift) {
            Scene.VertShift = kWaterMaxVertShift;
        }
    } else {
        // Back to the air: the clamped geometry stays as it is.
        Scene.IndexRatio = 4.0 / 3.0;
        Button5.setCaption(std::string(res::kViewFromAir));
        Button4.setCaption(std::string(res::kSweepBottom));
        Scene.ViewMode = 1;
        Label1.show();
        Label12.hide();
        Label19.hide();
        Label20.hide();
        Scene.StartAngleDeg = 45;
        Button7.setCaption(std::string(res::kStartAngle45));
    }
    DrawBackdrop();
}

void TForm1::Button6Click()
{
    if (Scene.AngleStepDeg == 1) {
        Scene.AngleStepDeg = 5;
        Button6.setCaption(std::string(res::kStepSparse));
    } else {
        Scene.AngleStepDeg = 1;
        Button6.setCaption(std::string(res::kStepDense));
    }
}

void TForm1::Button7Click()
{
    // Exact comparisons: the opening 48.59 and the 45.5 or 85.5 that an
    // interrupted sweep leaves behind all count as "any other value".
    if (Scene.ViewMode == 1) {
        if (Scene.StartAngleDeg == 48) {
            Scene.StartAngleDeg = 45;
            Button7.setCaption(std::string(res::kStartAngle45));
        } else {
            Scene.StartAngleDeg = 48;
            Button7.setCaption(std::string(res::kStartAngle48));
        }
    } else {
        if (Scene.StartAngleDeg == 45) {
            Scene.StartAngleDeg = 85;
            Button7.setCaption(std::string(res::kStartAngle85));
        } else {
            Scene.StartAngleDeg = 45;
            Button7.setCaption(std::string(res::kStartAngle45));
        }
    }
}

void TForm1::Button8Click()
{
    // The caption stays "o" in both states.
    Scene.ObjectDotsMode = Scene.ObjectDotsMode == 1 ? 2 : 1;
}

} // namespace vodogled
