#pragma once

#include "scene/overlay_choices.h"
#include "scene/scene_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vodogled {

/// What the picture holds beyond the scene's own fields: the pairs drawn on
/// it since it was last cleared, and where the last one's image lies.
struct PictureTally {
    /// The opening picture that Start draws, until a backdrop replaces it.
    bool opening = false;
    int32_t pairs = 0;
    bool hasImage = false;
    /// The image beyond the surface (below it from the air, above it from
    /// the water), as ImageDY.
    int32_t imageDepth = 0;
    /// The image right of P in a point run, right of the eye T in a sweep.
    int32_t imageRight = 0;
    /// The last pair was a sweep's, told from the eye T; a key press traces
    /// from P, after a sweep too.
    bool fromEye = false;
    /// Whether its dot is drawn: not above the picture's top edge.
    bool imageDotShown = true;

    /// A new picture: a backdrop, or the opening picture.
    void clear(bool openingPicture) noexcept { *this = PictureTally{openingPicture}; }
    /// A pair just drawn from P by a key press.
    void addPair(const SceneState& scene) noexcept { addPair(scene, 0, false); }
    /// A pair just drawn by a sweep, its image `shift` pixels right of where
    /// the scene traced it.
    void addSweptPair(const SceneState& scene, int32_t shift) noexcept
    {
        addPair(scene, shift, true);
    }

private:
    void addPair(const SceneState& scene, int32_t shift, bool fromEye) noexcept;
};

/// What a screen reader is told of the screen shown.
struct ScreenShown {
    bool title = false;
    /// The caption of the question shown over the picture, if any.
    std::string_view question;
};

/// A setting in force as the picture's words tell it, and as a screen reader
/// is told it when it changes: "kot med žarkoma 1°", "brez žarkov".
enum class SettingTold {
    PairAngle,
    AngleStep,
    StartAngle,
    VertShift,
    TToSurface,
    SurfaceToP,
    HorShift,
    Rays,
    ObjectDots
};
[[nodiscard]] std::string settingWords(const SceneState& scene, SettingTold setting);

/// Where the last image lies, in the pixels the value labels show: "15 pod
/// gladino, 157 desno od P" (from the eye T in a sweep).
[[nodiscard]] std::string imagePlace(const SceneState& scene, const PictureTally& tally);

/// What the choices shown beside the sketch add to its words.
struct OverlayTold {
    OverlayChoices choices;
    /// The last pair's two-eyed image beyond the surface, as ImageDY; none
    /// where its middle ray is totally reflected.
    std::optional<int32_t> sagittalDepth;
    /// How far right of P (of T in a sweep) that image's vertical lies.
    int32_t sagittalRight = 0;
};

/// The picture in words, from the scene and the tally (never from pixels):
/// the sketch and view, the settings in force, the pairs drawn and the last
/// image's place, in the pixels the value labels show, and what the choices
/// shown add.
[[nodiscard]] std::string describePicture(const SceneState& scene, const PictureTally& tally,
                                          ScreenShown shown, const OverlayTold& overlay = {});

} // namespace vodogled
