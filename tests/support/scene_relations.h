#pragma once

#include "app/form1.h"
#include "scene/scene_fields.h"
#include "scene/scene_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace vodogled::test {

/// One event a user can cause: a click on a button, one arrow click on an
/// up-down, the window's step of one character key, Tab, or a choice of
/// what is shown beside the sketches (which changes no field).
struct Event {
    enum class Kind { Click, Up, Down, Key, Tab, Show };
    Kind kind = Kind::Key;
    const Control* control = nullptr; // the button or up-down; none for the others
};

/// A relation between the scene's fields and the window that no longer
/// holds: which one, and the values that break it.
struct Broken {
    std::string relation;
    std::string detail;
};

/// What the relations need from before an event.
struct Snapshot {
    SceneState scene;
    std::array<int, 5> positions{};         // UpDown1 … UpDown5
    std::array<std::string, 5> valueLabels; // Label2, Label8, Label9, Label10, Label11
};

/// What the relations remember from one event to the next.
struct History {
    /// "Iz zraka" or the start-angle button has been clicked: the start
    /// angle of program start cannot come back.
    bool startAngleSet = false;
    /// The latest sweep stopped at a failing pair, leaving its raised start
    /// angle, and nothing has set the start angle since.
    bool sweepStoppedEarly = false;
};

inline Snapshot snapshot(const TForm1& f)
{
    Snapshot s;
    s.scene = f.Scene;
    s.positions = {f.UpDown1.position(), f.UpDown2.position(), f.UpDown3.position(),
                   f.UpDown4.position(), f.UpDown5.position()};
    s.valueLabels = {f.Label2.caption(), f.Label8.caption(), f.Label9.caption(),
                     f.Label10.caption(), f.Label11.caption()};
    return s;
}

namespace relations {

inline std::string num(long double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Lg", v);
    return text;
}

inline bool fitsInt(long double v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

/// A collector that keeps the first broken relation.
class Checks {
public:
    /// The detail is formed only for a relation that does not hold.
    template <typename Detail> void expect(bool holds, const char* relation, Detail&& detail)
    {
        if (!holds && !first_) {
            first_ = Broken{relation, detail()};
        }
    }
    [[nodiscard]] std::optional<Broken> result() const { return first_; }

private:
    std::optional<Broken> first_;
};

inline bool sameImage(int32_t dx, int32_t dy, const SceneState& s)
{
    return dx == s.ImageDX && dy == s.ImageDY;
}

inline bool sameEnds(double e1, double e2, const SceneState& s)
{
    return e1 == s.EndX1 && e2 == s.EndX2;
}

/// The fields that only the solver writes, through a tracing step or a sweep.
inline bool solverFieldsEqual(const SceneState& a, const SceneState& b)
{
    return a.ImageDX == b.ImageDX && a.ImageDY == b.ImageDY && a.Angle1 == b.Angle1 &&
           a.Angle2 == b.Angle2 && a.SurfDX1 == b.SurfDX1 && a.SurfDX2 == b.SurfDX2 &&
           a.EndX1 == b.EndX1 && a.EndX2 == b.EndX2 && a.SinOut1 == b.SinOut1 &&
           a.SinOut2 == b.SinOut2 && a.TanOut1 == b.TanOut1 && a.TanOut2 == b.TanOut2 &&
           a.CrossGap == b.CrossGap && a.ImageRun == b.ImageRun;
}

inline std::string startAngleCaption(double angle)
{
    if (angle == 48.59) {
        return "zač.kot=48,6°";
    }
    if (angle == 48) {
        return "zač.kot=48°";
    }
    // A sweep stopped by a failure leaves 45.5 or 85.5 behind a caption that
    // still reads 45° or 85°.
    if (angle == 45 || angle == 45.5) {
        return "zač.kot=45°";
    }
    return "zač.kot=85°";
}

} // namespace relations

namespace relations {

/// The event and the scene around it, as every group of relations reads them.
struct After {
    const Snapshot& before;
    const Event& event;
    const TForm1& f;
    const SceneState& s; // the scene after the event
    const SceneState& p; // the scene before it

    [[nodiscard]] bool clicked(const Control& control) const
    {
        return event.kind == Event::Kind::Click && event.control == &control;
    }
    [[nodiscard]] bool arrowOn(const Control& control) const
    {
        return (event.kind == Event::Kind::Up || event.kind == Event::Kind::Down) &&
               event.control == &control;
    }
    [[nodiscard]] bool key() const { return event.kind == Event::Kind::Key; }
    [[nodiscard]] bool sweep() const { return clicked(f.Button4); }
    [[nodiscard]] bool airView() const { return s.ViewMode == kViewFromAir; }
};

/// Every failure is a failure, never a NaN or an infinity in a field.
inline void checkFinite(Checks& c, const SceneState& s)
{
    forEachField(s, [&](const char* name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            c.expect(std::isfinite(value), "every real field is finite",
                     [&] { return std::string(name) + " " + num(value); });
        }
    });
}

/// The modes and the ranges the controls allow, and the clamps of the
/// water view and of the point sketch.
inline void checkRanges(Checks& c, const After& a)
{
    const SceneState& s = a.s;
    c.expect(s.ViewMode == kViewFromAir || s.ViewMode == kViewFromWater, "ViewMode is 1 or 2",
             [&] { return num(s.ViewMode); });
    c.expect(s.IndexRatio == (a.airView() ? 4.0 / 3.0 : 0.75), "IndexRatio goes with ViewMode",
             [&] { return "ViewMode " + num(s.ViewMode) + ", IndexRatio " + num(s.IndexRatio); });
    c.expect(s.RaysMode == kRaysDrawn || s.RaysMode == kRaysHidden, "RaysMode is 1 or 2",
             [&] { return num(s.RaysMode); });
    c.expect(s.AngleStepDeg == 1 || s.AngleStepDeg == 5, "AngleStepDeg is 1 or 5",
             [&] { return num(s.AngleStepDeg); });
    c.expect(s.ObjectDotsMode == kObjectDotsHidden || s.ObjectDotsMode == kObjectDotsShown,
             "ObjectDotsMode is 1 or 2", [&] { return num(s.ObjectDotsMode); });
    c.expect(s.SubjectMode == kSubjectPoint || s.SubjectMode == kSubjectSweep,
             "SubjectMode is 1 or 2", [&] { return num(s.SubjectMode); });
    c.expect(s.PairAngleDeg >= 1 && s.PairAngleDeg <= 95, "PairAngleDeg is 1 to 95",
             [&] { return num(s.PairAngleDeg); });
    c.expect(s.SurfaceToP >= 10 && s.SurfaceToP <= 400 && s.SurfaceToP % 10 == 0,
             "SurfaceToP is 10 to 400 in tens", [&] { return num(s.SurfaceToP); });
    c.expect(s.TToSurface >= 0 && s.TToSurface <= 300, "TToSurface is 0 to 300",
             [&] { return num(s.TToSurface); });
    c.expect(s.VertShift >= 115 && s.VertShift <= 300, "VertShift is 115 to 300",
             [&] { return num(s.VertShift); });
    c.expect(s.HorShift >= -1000 && s.HorShift <= 1000 && s.HorShift % 100 == 0,
             "HorShift is -1000 to 1000 in hundreds", [&] { return num(s.HorShift); });
    c.expect(s.MirrorBase == 700, "MirrorBase is 700", [&] { return num(s.MirrorBase); });
    c.expect(s.SketchNo >= 1 && s.SketchNo <= 4, "SketchNo is 1 to 4",
             [&] { return num(s.SketchNo); });
    c.expect(s.StepIndex >= -1, "StepIndex is -1 or more", [&] { return num(s.StepIndex); });

    // The water view's clamps.
    c.expect(a.airView() || (s.SurfaceToP <= 270 && s.VertShift <= 185),
             "the water view keeps SurfaceToP <= 270 and VertShift <= 185",
             [&] { return "SurfaceToP " + num(s.SurfaceToP) + ", VertShift " + num(s.VertShift); });

    // The point sketch fixes the observer distance and hides its up-down.
    c.expect(s.SubjectMode != kSubjectPoint || (s.TToSurface == 50 && !a.f.UpDown3.visible()),
             "TToSurface is 50 and UpDown3 hidden while SubjectMode is 1", [&] {
                 return "TToSurface " + num(s.TToSurface) +
                        (a.f.UpDown3.visible() ? ", UpDown3 visible" : ", UpDown3 hidden");
             });
}

/// Which controls are shown: the settings of the sketch drawn, none or one
/// pair of panels, one question, the credit line, and where the focus is.
inline void checkShownControls(Checks& c, const After& a)
{
    const TForm1& f = a.f;
    const SceneState& s = a.s;
    // On the working screen the pair-angle controls belong to the point
    // sketch and the observer-distance controls to the sweep.
    if (!f.Button12.visible()) {
        const bool point = s.SubjectMode == kSubjectPoint;
        c.expect(f.UpDown1.visible() == point && f.Label2.visible() == point &&
                     f.Label3.visible() == point && f.UpDown3.visible() == !point &&
                     f.Label5.visible() == !point && f.Label9.visible() == !point,
                 "the settings shown belong to the sketch drawn",
                 [&] { return "SubjectMode " + num(s.SubjectMode); });
    }

    // The explanation panels: none, or one heading with its text.
    const Memo* memos[] = {&f.Memo1, &f.Memo2, &f.Memo3, &f.Memo4,
                           &f.Memo5, &f.Memo6, &f.Memo7, &f.Memo8};
    int shown = 0;
    int pairShown = 0;
    for (std::size_t i = 0; i < 8; i += 2) {
        shown += memos[i]->visible() + memos[i + 1]->visible();
        pairShown += memos[i]->visible() && memos[i + 1]->visible();
    }
    c.expect(s.ExplainClosed == kExplanationsClosed
                 ? shown == 0
                 : s.ExplainClosed == kExplanationsOpen && shown == 2 && pairShown == 1,
             "ExplainClosed is 1 exactly when no panel is shown", [&] {
                 return "ExplainClosed " + num(s.ExplainClosed) + ", panels shown " + num(shown);
             });

    // The question row and the credit line.
    c.expect(f.Label1.visible() + f.Label12.visible() + f.Label19.visible() + f.Label20.visible() <=
                 1,
             "at most one question label is shown", [] { return std::string(); });
    c.expect(f.Label14.visible(), "the credit line stays shown", [] { return std::string(); });
    const Control* focus = f.focus();
    c.expect(focus == nullptr || (focus->visible() && focus->kind() != ControlKind::Label),
             "only a visible button, up-down or memo has the focus", [&] { return focus->name(); });
}

/// The start angle: 48.59 until first set, then the angles of the view;
/// 45.5 and 85.5 only after a sweep that stopped at a failing pair.
inline void checkStartAngle(Checks& c, const After& a, History& history)
{
    const SceneState& s = a.s;
    if (a.clicked(a.f.Button5) || a.clicked(a.f.Button7)) {
        history.startAngleSet = true;
        history.sweepStoppedEarly = false;
    }
    if (a.sweep()) {
        const int32_t lastPair = 170 / s.AngleStepDeg;
        const bool completed = s.StepIndex == lastPair + 1;
        // With every value the controls allow, no pair of a sweep fails.
        c.expect(completed, "a sweep runs through all its pairs",
                 [&] { return "StepIndex " + num(s.StepIndex) + " of " + num(lastPair + 1); });
        history.sweepStoppedEarly = !completed;
    }
    const double angle = s.StartAngleDeg;
    const bool air = a.airView();
    const bool raised = history.sweepStoppedEarly && (angle == 45.5 || (!air && angle == 85.5));
    const bool allowed =
        air ? angle == 48 || angle == 45 || (angle == 48.59 && !history.startAngleSet)
            : angle == 85 || angle == 45;
    c.expect(allowed || raised, "StartAngleDeg is one of the view's start angles",
             [&] { return "ViewMode " + num(s.ViewMode) + ", StartAngleDeg " + num(angle); });
}

/// The buttons' captions show the state in force.
inline void checkCaptions(Checks& c, const After& a)
{
    const TForm1& f = a.f;
    const SceneState& s = a.s;
    c.expect(f.Button2.caption() == (s.RaysMode == kRaysDrawn ? "z žarki" : "brez žarkov"),
             "Button2 shows RaysMode", [&] { return f.Button2.caption(); });
    c.expect(f.Button5.caption() == (a.airView() ? "iz zraka" : "iz vode"),
             "Button5 shows ViewMode", [&] { return f.Button5.caption(); });
    c.expect(f.Button4.caption() == (a.airView() ? "Slika dna" : "Slika stropa"),
             "Button4 shows ViewMode", [&] { return f.Button4.caption(); });
    c.expect(f.Button6.caption() == (s.AngleStepDeg == 1 ? "gosteje" : "redkeje"),
             "Button6 shows AngleStepDeg", [&] { return f.Button6.caption(); });
    c.expect(f.Button7.caption() == startAngleCaption(s.StartAngleDeg),
             "Button7 shows StartAngleDeg",
             [&] { return f.Button7.caption() + " for " + num(s.StartAngleDeg); });
    c.expect(f.Button8.caption() == "o", "Button8 reads o", [&] { return f.Button8.caption(); });
}

/// Who may change the counters and the modes.
inline void checkWhoChangesWhat(Checks& c, const After& a)
{
    const TForm1& f = a.f;
    const SceneState& s = a.s;
    const SceneState& p = a.p;
    // StepIndex: a key counts up, the rays toggle and every backdrop reset
    // it, the sweep counts its pairs.
    int64_t step = p.StepIndex;
    if (a.key()) {
        step = int64_t{p.StepIndex} + 1;
    } else if (a.clicked(f.Button1) || a.clicked(f.Button2) || a.clicked(f.Button5) ||
               (a.clicked(f.Button10) && p.ExplainClosed == kExplanationsOpen)) {
        step = -1;
    }
    c.expect(a.sweep() || s.StepIndex == step, "only tracing, resets and sweeps move StepIndex",
             [&] { return num(p.StepIndex) + " -> " + num(s.StepIndex); });
    int32_t sketch = p.SketchNo;
    if (a.clicked(f.Button1)) {
        sketch = a.airView() ? 1 : 3;
    } else if (a.sweep()) {
        sketch = a.airView() ? 2 : 4;
    } else if (a.clicked(f.Button11)) {
        sketch = p.SketchNo > 1 ? p.SketchNo - 1 : 1;
    }
    c.expect(s.SketchNo == sketch, "SketchNo names the last sketch drawn, less the < clicks",
             [&] { return num(p.SketchNo) + " -> " + num(s.SketchNo); });
    c.expect(s.ExplainClosed == (a.clicked(f.Button10) ? 1 - p.ExplainClosed : p.ExplainClosed),
             "only Razlage opens and closes the panels",
             [&] { return num(p.ExplainClosed) + " -> " + num(s.ExplainClosed); });
    c.expect(s.SubjectMode == (a.clicked(f.Button1) ? 1
                               : a.sweep()          ? 2
                                                    : p.SubjectMode),
             "only the point sketch and the sweep set SubjectMode",
             [&] { return num(p.SubjectMode) + " -> " + num(s.SubjectMode); });
    c.expect(s.ViewMode == (a.clicked(f.Button5) ? 3 - p.ViewMode : p.ViewMode),
             "only the view toggle changes ViewMode",
             [&] { return num(p.ViewMode) + " -> " + num(s.ViewMode); });
    c.expect(s.RaysMode == (a.clicked(f.Button2) ? 3 - p.RaysMode : p.RaysMode),
             "only the rays toggle changes RaysMode",
             [&] { return num(p.RaysMode) + " -> " + num(s.RaysMode); });
    c.expect(s.AngleStepDeg == (a.clicked(f.Button6) ? 6 - p.AngleStepDeg : p.AngleStepDeg),
             "only the angle-step toggle changes AngleStepDeg",
             [&] { return num(p.AngleStepDeg) + " -> " + num(s.AngleStepDeg); });
    c.expect(s.ObjectDotsMode == (a.clicked(f.Button8) ? 3 - p.ObjectDotsMode : p.ObjectDotsMode),
             "only the object-dots toggle changes ObjectDotsMode",
             [&] { return num(p.ObjectDotsMode) + " -> " + num(s.ObjectDotsMode); });
}

/// The up-downs set their fields from the position before the click, and
/// their value labels show the field as last written. Only the view
/// toggle's clamps, the sweep and the point sketch change a field behind
/// its label's back.
inline void checkUpDownFields(Checks& c, const After& a)
{
    const TForm1& f = a.f;
    const SceneState& s = a.s;
    const SceneState& p = a.p;
    const UpDown* upDowns[] = {&f.UpDown1, &f.UpDown2, &f.UpDown3, &f.UpDown4, &f.UpDown5};
    const Label* labels[] = {&f.Label2, &f.Label8, &f.Label9, &f.Label10, &f.Label11};
    const char* names[] = {"PairAngleDeg", "VertShift", "TToSurface", "SurfaceToP", "HorShift"};
    const int32_t now[] = {s.PairAngleDeg, s.VertShift, s.TToSurface, s.SurfaceToP, s.HorShift};
    const int32_t was[] = {p.PairAngleDeg, p.VertShift, p.TToSurface, p.SurfaceToP, p.HorShift};
    const bool intoWater = a.clicked(f.Button5) && p.ViewMode == kViewFromAir;
    for (std::size_t i = 0; i < 5; ++i) {
        int32_t field = was[i];
        std::string label = a.before.valueLabels[i];
        if (a.arrowOn(*upDowns[i])) {
            const int q = a.before.positions[i];
            const int32_t fromPosition[] = {q, q, q, 10 * q, 100 * q - 1000};
            field = fromPosition[i];
            if (!a.airView() && (i == 1 || i == 3)) {
                field = std::min(field, i == 1 ? 185 : 270);
            }
            label = std::to_string(field) + (i == 0 ? "°" : "");
        } else if (intoWater && (i == 1 || i == 3)) {
            field = std::min(field, i == 1 ? 185 : 270);
        } else if (a.sweep() && i == 0) {
            field = 1;
        } else if (a.sweep() && i == 2) {
            field = f.UpDown3.position();
            label = std::to_string(field);
        } else if (a.clicked(f.Button1) && i == 2) {
            field = 50;
            label = "50";
        }
        c.expect(now[i] == field, "the up-downs set their fields one click behind", [&] {
            return std::string(names[i]) + " " + num(was[i]) + " -> " + num(now[i]) +
                   ", expected " + num(field);
        });
        c.expect(labels[i]->caption() == label, "a value label shows its field as last written",
                 [&] {
                     return labels[i]->name() + " \"" + labels[i]->caption() + "\", expected \"" +
                            label + "\"";
                 });
    }
}

/// Only a tracing step or a sweep runs the solver. A sweep keeps the
/// previous pair's fields; a tracing step fills them from the pair it
/// replaces, or keeps them when its pair fails.
inline void checkSolverFields(Checks& c, const After& a)
{
    const SceneState& s = a.s;
    const SceneState& p = a.p;
    if (!a.key() && !a.sweep()) {
        c.expect(solverFieldsEqual(s, p), "only tracing and sweeps run the solver",
                 [] { return std::string(); });
    }
    const bool prevImageKept = p.PrevImageDX == s.PrevImageDX && p.PrevImageDY == s.PrevImageDY;
    const bool prevEndsKept = p.PrevEndX1 == s.PrevEndX1 && p.PrevEndX2 == s.PrevEndX2;
    if (a.key()) {
        c.expect(prevImageKept || sameImage(s.PrevImageDX, s.PrevImageDY, p),
                 "the previous image is the one the latest pair replaced",
                 [&] { return num(s.PrevImageDX) + ", " + num(s.PrevImageDY); });
        c.expect(prevEndsKept || sameEnds(s.PrevEndX1, s.PrevEndX2, p),
                 "the previous ends are the ones the latest pair replaced",
                 [&] { return num(s.PrevEndX1) + ", " + num(s.PrevEndX2); });
    } else {
        c.expect(prevImageKept && prevEndsKept, "only tracing fills the previous pair's fields",
                 [] { return std::string(); });
    }
}

} // namespace relations

/// Checks, after one event, every relation between the scene's fields that
/// holds whatever the user does, the captions and visibility that show them,
/// and which fields the event was allowed to change; the first that breaks
/// is returned. `before` is the snapshot taken just before the event;
/// `history` is updated.
inline std::optional<Broken> brokenRelation(const Snapshot& before, const Event& e, const TForm1& f,
                                            History& history)
{
    const relations::After after{before, e, f, f.Scene, before.scene};
    relations::Checks c;
    relations::checkFinite(c, after.s);
    relations::checkRanges(c, after);
    relations::checkShownControls(c, after);
    relations::checkStartAngle(c, after, history);
    relations::checkCaptions(c, after);
    relations::checkWhoChangesWhat(c, after);
    relations::checkUpDownFields(c, after);
    relations::checkSolverFields(c, after);
    return c.result();
}

/// What a drawing is about to show, checked at each canvas operation: the
/// image offsets hold the rounded image (not the low bits of a position far
/// beyond the int range), and every position the picture is drawn from
/// lies within the int range that the canvas takes.
enum class Drawing { Other, TracedPair, SweptPair };

namespace relations {

/// Every position the pair's picture is drawn from, the image at
/// (imageDX, imageDY) from P: its dots, the ends of its rays, and for a
/// traced pair the previous pair's, which it draws over.
inline std::vector<long double> drawnPositions(const SceneState& s, bool swept, long double imageDX,
                                               long double imageDY)
{
    using Extended = long double;
    const bool air = s.ViewMode == kViewFromAir;
    const Extended observerY = air ? s.VertShift : Extended(s.MirrorBase) - s.VertShift;
    const Extended surfaceY = air ? observerY + s.TToSurface : observerY - s.TToSurface;
    const auto beyond = [&](Extended d) { return air ? surfaceY + d : surfaceY - d; };
    // The sweep moves the pair sideways so that its rays meet at the eye.
    const Extended shift =
        swept ? std::nearbyint(Extended(s.HorShift) - (Extended(s.EndX1) + s.EndX2) / 2) : 0;
    const Extended pointX = s.HorShift + shift;
    const Extended imageX = pointX + imageDX;
    const Extended imageY = beyond(imageDY);
    std::vector<Extended> positions = {
        pointX - 3,
        pointX + 3,
        imageX - 3,
        imageX + 3,
        imageY - 3,
        imageY + 3,
        std::nearbyint(Extended(s.EndX1)),
        std::nearbyint(Extended(s.EndX2)),
    };
    if (swept) {
        positions.push_back(pointX + std::nearbyint((Extended(s.SurfDX1) + s.SurfDX2) / 2));
        positions.push_back(shift + std::nearbyint((Extended(s.EndX1) + s.EndX2) / 2));
        if (!air && imageY < 100) {
            // The line of sight toward an image above the picture is cut at
            // y = 100, from this integer product.
            positions.push_back((observerY - 100) * (imageDX + shift));
        }
    } else {
        positions.push_back(pointX + std::nearbyint(Extended(s.SurfDX1)));
        positions.push_back(pointX + std::nearbyint(Extended(s.SurfDX2)));
        positions.push_back(std::nearbyint(Extended(s.PrevEndX1)));
        positions.push_back(std::nearbyint(Extended(s.PrevEndX2)));
        positions.push_back(Extended(s.HorShift) + s.PrevImageDX);
        positions.push_back(beyond(s.PrevImageDY));
    }
    return positions;
}

} // namespace relations

/// The first of those that does not hold for the drawing.
inline std::optional<Broken> brokenPicture(const SceneState& s, Drawing drawing)
{
    using relations::num;
    if (drawing == Drawing::Other) {
        return std::nullopt;
    }
    using Extended = long double;
    relations::Checks c;
    // The image where the backward extensions meet, rounded to a pixel.
    const Extended imageDX = std::nearbyint(Extended(s.SurfDX1) - s.ImageRun);
    const Extended depth =
        s.TanOut1 == 0 ? -Extended(s.CrossGap) / s.TanOut2 : Extended(s.ImageRun) / s.TanOut1;
    const Extended imageDY = std::nearbyint(depth);
    c.expect(s.ImageDX == imageDX && s.ImageDY == imageDY,
             "the image offsets hold the rounded image", [&] {
                 return "ImageDX " + num(s.ImageDX) + " for " + num(imageDX) + ", ImageDY " +
                        num(s.ImageDY) + " for " + num(imageDY);
             });
    const bool swept = drawing == Drawing::SweptPair;
    for (const Extended v : relations::drawnPositions(s, swept, imageDX, imageDY)) {
        c.expect(relations::fitsInt(v), "every position drawn lies within the int range",
                 [&] { return num(v); });
    }
    return c.result();
}

} // namespace vodogled::test
