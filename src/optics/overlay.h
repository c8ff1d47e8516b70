#pragma once

#include "optics/picture_frame.h"
#include "res/language.h"
#include "scene/overlay_choices.h"
#include "scene/scene_state.h"
#include "toolkit/damage.h"
#include "toolkit/overlay.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vodogled {

/// A pair the picture shows, as the overlay needs it: taken from the scene
/// when the pair is drawn, since the settings may change before the next.
struct OverlayPair {
    double angle1 = 0;
    double angle2 = 0;
    double sinOut1 = 0;
    double sinOut2 = 0;
    double indexRatio = 0;
    int32_t imageDX = 0;
    int32_t imageDY = 0;
    /// The vertical through the point the rays leave: P, or in a sweep the
    /// point of the bottom (ceiling) whose pair reaches T.
    int32_t pointX = 0;
    int32_t surfaceToP = 0;
    PictureFrame frame;
    bool swept = false;
    /// A sweep's eye T: its vertical, and its distance from the surface.
    int32_t eyeX = 0;
    int32_t tToSurface = 0;

    friend bool operator==(const OverlayPair&, const OverlayPair&) = default;
};

/// The pair just solved, its point `shift` pixels right of P (a sweep's).
[[nodiscard]] OverlayPair overlayPair(const SceneState& scene, int32_t shift, bool swept);

/// Where two eyes see the pair's point along its middle ray (in a sweep,
/// the ray from the point that reaches T), beyond the surface in whole
/// pixels as ImageDY is; none where that ray is totally reflected.
[[nodiscard]] std::optional<int32_t> sagittalDY(const OverlayPair& pair);

/// What the overlay is drawn for besides the pairs: the sketch and its
/// point, where the readout's box goes and whether a panel covers it, the
/// language, and which new picture it is.
struct OverlayView {
    /// A sketch is shown, neither the title screen nor the opening picture.
    bool sketch = false;
    bool sweep = false;
    /// P's vertical in a point run, T's in a sweep.
    int32_t pointX = 0;
    int32_t surfaceToP = 0;
    int32_t tToSurface = 0;
    double indexRatio = 0;
    PictureFrame frame;
    /// How far off a curve that runs out of the picture may be followed.
    int32_t far = 0;
    Box readout;
    bool readoutCovered = false;
    res::Language language = res::kSlovene;
    uint64_t picture = 0;

    friend bool operator==(const OverlayView&, const OverlayView&) = default;
};

[[nodiscard]] OverlayView overlayView(const SceneState& scene, bool sketch, Box readout,
                                      bool readoutCovered, int32_t far, uint64_t picture);

/// Keeps the overlay showing what the choices ask for, of the view and the
/// pairs drawn since the last new picture. Where only pairs were added, it
/// draws theirs and the readout again; where anything else changed (a
/// choice, the view, the language, a new picture), it clears the overlay
/// and draws it afresh, as it does once what it drew since the last clear
/// outgrows twice a fresh drawing by some twenty thousand operations, so
/// that the overlay's record stays bounded. With every choice off it draws nothing, and clears only
/// what it drew.
class OverlayPainter {
public:
    void update(Overlay& overlay, const OverlayChoices& choices, const OverlayView& view,
                const std::vector<OverlayPair>& pairs);

private:
    /// Draws everything; the operations issued.
    size_t drawAll(Overlay& overlay, const OverlayChoices& choices, const OverlayView& view,
                   const std::vector<OverlayPair>& pairs);

    bool valid_ = false;
    bool drawn_ = false;
    OverlayChoices choices_;
    OverlayView view_;
    size_t pairs_ = 0;
    size_t sinceClear_ = 0;
    size_t fresh_ = 0;
    /// The readout's lines as drawn, none where it is not.
    std::vector<std::string> readout_;
};

// Each part, for the tests' model to check.

/// The two-eyed image of each pair from `first` on: a ring the size of the
/// image dots, on the vertical through the pair's point.
void drawSagittalRings(Canvas& canvas, const std::vector<OverlayPair>& pairs, size_t first);

/// The caustic of a point run, both sides, as a thin line.
void drawCaustic(Canvas& canvas, const OverlayView& view);

/// The rays at the critical angle: from the air the two limiting rays from
/// P; from the water the refracted rays of grazing light, from the foot of
/// P's vertical; in a sweep from the water, the cone of Snell's window from
/// T with its edges marked; nothing in a sweep from the air.
void drawCriticalRays(Canvas& canvas, const OverlayView& view);

/// The readout's box with its lines, one under the other; where `shown`
/// holds the lines drawn there last, as many, only those that changed,
/// each on a white strip of its own.
void drawReadout(Canvas& canvas, const OverlayView& view, const std::vector<std::string>& lines,
                 const std::vector<std::string>& shown);

/// The readout's lines, in the current language.
[[nodiscard]] std::vector<std::string> readoutLines(const OverlayPair& last, bool twoEyes);

} // namespace vodogled
