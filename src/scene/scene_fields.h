/*
 * Walks a scene record field by field, handing the visitor each name with the field itself rather
 * than a copy. State is deduced, so a const record gives read-only fields and a mutable one lets
 * the visitor write to them. Nothing ties this list to the struct: a field added to SceneState is
 * skipped until it gets its own line at the matching place.
 */
#pragma once

#include "scene/scene_state.h"

namespace vodogled {

/// Calls visit(name, field) for every field of the record, in declaration
/// order, for whatever lists or checks the whole record (the scripted
/// runner's dump, the tests).
template <typename State, typename Visit> void forEachField(State& s, Visit&& visit)
{
    visit("StepIndex", s.StepIndex);
    visit("ImageDX", s.ImageDX);
    visit("ImageDY", s.ImageDY);
    visit("PrevImageDX", s.PrevImageDX);
    visit("PrevImageDY", s.PrevImageDY);
    visit("PairAngleDeg", s.PairAngleDeg);
    visit("RaysMode", s.RaysMode);
    visit("ViewMode", s.ViewMode);
    visit("SurfaceToP", s.SurfaceToP);
    visit("TToSurface", s.TToSurface);
    visit("VertShift", s.VertShift);
    visit("HorShift", s.HorShift);
    visit("AngleStepDeg", s.AngleStepDeg);
    visit("ObjectDotsMode", s.ObjectDotsMode);
    visit("SubjectMode", s.SubjectMode);
    visit("SketchNo", s.SketchNo);
    visit("ExplainClosed", s.ExplainClosed);
    visit("MirrorBase", s.MirrorBase);
    visit("CeilingCutDX", s.CeilingCutDX);
    // From here the fields are double instead of int32_t, so the visitor must accept both, for
    // instance as a generic lambda.
    visit("Angle1", s.Angle1);
    visit("Angle2", s.Angle2);
    visit("SurfDX1", s.SurfDX1);
    visit("SurfDX2", s.SurfDX2);
    visit("EndX1", s.EndX1);
    visit("EndX2", s.EndX2);
    visit("PrevEndX1", s.PrevEndX1);
    visit("PrevEndX2", s.PrevEndX2);
    visit("IndexRatio", s.IndexRatio);
    visit("SinOut1", s.SinOut1);
    visit("SinOut2", s.SinOut2);
    visit("TanOut1", s.TanOut1);
    visit("TanOut2", s.TanOut2);
    visit("CrossGap", s.CrossGap);
    visit("ImageRun", s.ImageRun);
    visit("StartAngleDeg", s.StartAngleDeg);
}

} // namespace vodogled
