#include "scene/settings.h"

#include "scene/wrapping.h"

namespace vodogled {

namespace {

// The mirrored picture of the water view lies between y = 100 and the lower
// edge of the water at y = 600; these limits keep the observer line and the
// ceiling of a point sketch well inside it.
constexpr int32_t kWaterMaxVertShift = 185;
constexpr int32_t kWaterMaxSurfaceToP = 270;

} // namespace

void setStartingValues(SceneState& scene)
{
    scene.SurfaceToP = 200;
    scene.ViewMode = kViewFromAir;
    scene.IndexRatio = 4.0 / 3.0;
    scene.AngleStepDeg = 1;
    scene.StartAngleDeg = 48.59;
    scene.ObjectDotsMode = kObjectDotsShown;
    scene.SubjectMode = kSubjectPoint;
    scene.SketchNo = 1;
    scene.ExplainClosed = kExplanationsClosed;
    scene.MirrorBase = kMirrorBase;
    scene.VertShift = 150;
    scene.TToSurface = 50;
    scene.HorShift = 400;
    scene.RaysMode = kRaysDrawn;
    scene.StepIndex = -1;
    scene.PairAngleDeg = 1;
}

void setPreviousPairStandIns(SceneState& scene)
{
    scene.EndX1 = 789.0;
    scene.EndX2 = 600.0;
    scene.ImageDX = 600;
    scene.ImageDY = 200;
}

void setPairAngle(SceneState& scene, int position)
{
    scene.PairAngleDeg = position;
}

void setVertShift(SceneState& scene, int position)
{
    scene.VertShift = position;
    if (scene.ViewMode == kViewFromWater && scene.VertShift > kWaterMaxVertShift) {
        scene.VertShift = kWaterMaxVertShift;
    }
}

void setTToSurface(SceneState& scene, int position)
{
    scene.TToSurface = position;
}

void setSurfaceToP(SceneState& scene, int position)
{
    scene.SurfaceToP = mul32(10, position);
    if (scene.ViewMode == kViewFromWater && scene.SurfaceToP > kWaterMaxSurfaceToP) {
        scene.SurfaceToP = kWaterMaxSurfaceToP;
    }
}

void setHorShift(SceneState& scene, int position)
{
    scene.HorShift = sub32(mul32(100, position), 1000);
}

void toggleRays(SceneState& scene)
{
    scene.RaysMode = scene.RaysMode == kRaysDrawn ? kRaysHidden : kRaysDrawn;
    scene.StepIndex = -1;
}

void toggleView(SceneState& scene)
{
    if (scene.ViewMode == kViewFromAir) {
        // From the air into the water: the index ratio is inverted and P
        // becomes a point on the ceiling.
        scene.IndexRatio = 0.75;
        scene.StartAngleDeg = 85;
        scene.ViewMode = kViewFromWater;
        // The value labels keep showing the unclamped values until their
        // up-downs are next clicked.
        if (scene.SurfaceToP > kWaterMaxSurfaceToP) {
            scene.SurfaceToP = kWaterMaxSurfaceToP;
        }
        if (scene.VertShift > kWaterMaxVertShift) {
            scene.VertShift = kWaterMaxVertShift;
        }
    } else {
        // Back to the air: the clamped geometry stays as it is.
        scene.IndexRatio = 4.0 / 3.0;
        scene.ViewMode = kViewFromAir;
        scene.StartAngleDeg = 45;
    }
}

void toggleAngleStep(SceneState& scene)
{
    scene.AngleStepDeg = scene.AngleStepDeg == 1 ? 5 : 1;
}

void toggleStartAngle(SceneState& scene)
{
    // Exact comparisons: the opening 48.59 and the 45.5 or 85.5 that an
    // interrupted sweep leaves behind all count as "any other value".
    if (scene.ViewMode == kViewFromAir) {
        scene.StartAngleDeg = scene.StartAngleDeg == 48 ? 45 : 48;
    } else {
        scene.StartAngleDeg = scene.StartAngleDeg == 45 ? 85 : 45;
    }
}

void toggleObjectDots(SceneState& scene)
{
    scene.ObjectDotsMode =
        scene.ObjectDotsMode == kObjectDotsHidden ? kObjectDotsShown : kObjectDotsHidden;
}

} // namespace vodogled
