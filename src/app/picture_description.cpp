/*
 * Puts the scene, the pair tally and the overlay's choices into spoken sentences. addPair stores
 * the last image as a pair is drawn, and describePicture later joins the sketch, the question, the
 * settings, the pairs, the last image, the overlay and the explanation, in that order. The parts
 * after the first bring their own leading space, so one that does not apply can be left out
 * without a trace.
 */
#include "app/picture_description.h"

#include "app/picture_name.h"
#include "optics/picture_frame.h"
#include "res/accessible_words.h"
#include "scene/wrapping.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vodogled {

namespace {

/// Degrees as the start-angle button shows them: whole, or to a tenth with
/// a decimal comma.
std::string degrees(double value)
{
    // The bound keeps the cast to long long in range; larger values, infinities and NaN go on to
    // the formatted text. 45.0 gives "45°" and 22.5 gives "22,5°".
    if (value == std::floor(value) && std::fabs(value) < 1e9) {
        return std::to_string(static_cast<long long>(value)) + "°";
    }
    char text[32];
    // A number too long for the buffer is cut at 31 characters, not written past its end.
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string shown(text);
    // Where the C locale already writes another separator, no point is found and the text stays as
    // it is.
    if (const size_t at = shown.find('.'); at != std::string::npos) {
        shown.replace(at, 1, res::spoken(res::kDecimalSeparator));
    }
    return shown + "°";
}

std::string number(int32_t value)
{
    return std::to_string(value);
}

std::string magnitude(int32_t value)
{
    // Widened first, because the magnitude of the lowest int32_t, 2147483648, does not fit in 32
    // bits.
    return std::to_string(std::llabs(int64_t{value}));
}

} // namespace

// Must run after the pair's image is stored in the scene, since it reads ImageDX and ImageDY from
// there. Keeping them in the tally lets the image be told after the scene has moved on. A shift of
// 40 with an ImageDX of -15 gives an imageRight of 25.
void PictureTally::addPair(const SceneState& scene, int32_t shift, bool eye) noexcept
{
    pairs = add32(pairs, 1);
    fromEye = eye;
    hasImage = true;
    imageDepth = scene.ImageDY;
    imageRight = add32(shift, scene.ImageDX);
    const PictureFrame frame = pictureFrame(scene);
    // Qualified because the member of the same name hides the function inside this class.
    imageDotShown = vodogled::imageDotShown(frame, frame.beyondSurface(scene.ImageDY));
}

std::string settingWords(const SceneState& scene, SettingTold setting)
{
    // Words and value are joined with nothing between them, so a space there has to be part of the
    // catalogue's words.
    const auto told = [](std::string_view words, const std::string& value) {
        return std::string(res::spoken(words)) + value;
    };
    switch (setting) {
    case SettingTold::PairAngle:
        return told(res::kPairAngle, degrees(scene.PairAngleDeg));
    case SettingTold::AngleStep:
        return told(res::kAngleStep, degrees(scene.AngleStepDeg));
    case SettingTold::StartAngle:
        return told(res::kStartAngle, degrees(scene.StartAngleDeg));
    case SettingTold::VertShift:
        return told(res::kVertShift, number(scene.VertShift));
    case SettingTold::TToSurface:
        return told(res::kTToSurface, number(scene.TToSurface));
    case SettingTold::SurfaceToP:
        return told(res::kSurfaceToP, number(scene.SurfaceToP));
    case SettingTold::HorShift:
        return told(res::kHorShift, number(scene.HorShift));
    case SettingTold::Rays:
        return std::string(scene.RaysMode == kRaysDrawn ? res::spoken(res::kWithRays)
                                                        : res::spoken(res::kWithoutRays));
    case SettingTold::ObjectDots:
        return std::string(scene.ObjectDotsMode == kObjectDotsShown
                               ? res::spoken(res::kObjectDotsShown)
                               : res::spoken(res::kObjectDotsHidden));
    }
    // A value that no case names gives no words.
    return {};
}

namespace {

/// "15 pod gladino, 157 desno od P": a place beyond the surface and right of
/// P (of the eye T).
std::string placeWords(const SceneState& scene, int32_t depth, int32_t right, bool fromEye)
{
    // From the air the image lies under the water, from the water above it.
    const bool beyondIsBelow = scene.ViewMode != kViewFromWater;
    // A depth of 0 or more lies beyond the surface, so its meaning turns with the view: 15 is
    // below the surface when seen from the air and above it when seen from the water, and -15 is
    // the other way round. The sign is told by the word alone, the number by its magnitude.
    const bool below = (depth >= 0) == beyondIsBelow;
    const std::string_view from = fromEye ? "T" : "P";
    std::string text = magnitude(depth);
    text += below ? res::spoken(res::kBelowSurface) : res::spoken(res::kAboveSurface);
    text += ", ";
    // Straight above or below, no number is told; otherwise -157 becomes 157 with the word for
    // left.
    if (right == 0) {
        text += res::spoken(res::kOnTheVerticalOf);
    } else {
        text += magnitude(right);
        text += right > 0 ? res::spoken(res::kRightOf) : res::spoken(res::kLeftOf);
    }
    text += from;
    return text;
}

/// The sentences the choices shown add, each after a space.
std::string overlayWords(const SceneState& scene, const PictureTally& tally,
                         const OverlayTold& overlay)
{
    // A choice alone is not enough for a sentence: the picture must also have what it speaks of,
    // such as an image, drawn rays or a sketch that is not a sweep.
    const OverlayChoices& on = overlay.choices;
    const bool sweep = scene.SubjectMode == kSubjectSweep;
    const bool fromAir = scene.ViewMode != kViewFromWater;
    std::string text;
    const auto add = [&](std::string_view words) {
        text += ' ';
        text += words;
    };
    if (on[OverlayChoice::Sagittal] && tally.hasImage) {
        // An image without a depth gets a sentence of its own, so that the choice does not seem to
        // be ignored.
        if (overlay.sagittalDepth) {
            add(res::spoken(res::kSagittalShown));
            text += placeWords(scene, *overlay.sagittalDepth, overlay.sagittalRight, tally.fromEye);
            text += '.';
        } else {
            add(res::spoken(res::kSagittalNone));
        }
    }
    if (on[OverlayChoice::Dashed] && scene.RaysMode == kRaysDrawn) {
        add(res::spoken(res::kDashedShown));
    }
    if (on[OverlayChoice::Caustic] && !sweep) {
        add(res::spoken(res::kCausticShown));
    }
    // Left out in one case only, a sweep seen from the air; a sweep seen from the water has its
    // own wording.
    if (on[OverlayChoice::Critical] && !(sweep && fromAir)) {
        add(res::spoken(sweep ? res::kCriticalWindow : res::kCriticalShown));
    }
    if (on[OverlayChoice::Readout] && !sweep && tally.hasImage) {
        add(res::spoken(res::kReadoutShown));
    }
    return text;
}

} // namespace

std::string imagePlace(const SceneState& scene, const PictureTally& tally)
{
    std::string text = placeWords(scene, tally.imageDepth, tally.imageRight, tally.fromEye);
    // The place is told even when the dot is not on the picture, with words added to say so.
    if (!tally.imageDotShown) {
        text += res::spoken(res::kAboveThePicture);
    }
    return text;
}

namespace {

/// " " and the question over the picture, read as a sentence of its own.
std::string questionSentence(std::string_view question)
{
    std::string text = " ";
    text += res::spoken(res::kQuestion);
    text += question;
    // Spaces at the end would hide the question's own mark from the test below, and "? " would get
    // a full stop as well.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    if (text.back() != '?' && text.back() != '.') {
        text += '.';
    }
    return text;
}

/// " " and the settings in force for the sketch drawn, as one sentence.
std::string settingsSentence(const SceneState& scene)
{
    const bool sweep = scene.SubjectMode == kSubjectSweep;
    std::string text = " ";
    text += res::spoken(res::kSettings);
    const auto setting = [&](SettingTold told) {
        text += settingWords(scene, told);
        text += ", ";
    };
    // The pair angle is told only outside a sweep, the distance from T to the surface and the
    // object dots only in one.
    if (!sweep) {
        setting(SettingTold::PairAngle);
    }
    setting(SettingTold::AngleStep);
    setting(SettingTold::StartAngle);
    setting(SettingTold::VertShift);
    if (sweep) {
        setting(SettingTold::TToSurface);
    }
    setting(SettingTold::SurfaceToP);
    setting(SettingTold::HorShift);
    // Added without the helper, because it may come last: a comma follows only where the object
    // dots do.
    text += settingWords(scene, SettingTold::Rays);
    if (sweep) {
        text += ", ";
        text += settingWords(scene, SettingTold::ObjectDots);
    }
    text += '.';
    return text;
}

} // namespace

std::string describePicture(const SceneState& scene, const PictureTally& tally, ScreenShown shown,
                            const OverlayTold& overlay)
{
    // The title screen is told alone, whatever the scene and the tally hold behind it.
    if (shown.title) {
        return std::string(res::spoken(res::kTitleScreen));
    }
    std::string text(res::sketchWords(shownSketch(scene)));
    if (tally.opening) {
        text += ' ';
        text += res::spoken(res::kOpeningPicture);
    }
    if (!shown.question.empty()) {
        text += questionSentence(shown.question);
    }
    text += settingsSentence(scene);
    text += ' ';
    text += res::spoken(res::kPairsDrawn);
    text += number(tally.pairs);
    text += '.';
    if (tally.hasImage) {
        text += ' ';
        text += res::spoken(res::kLastImage);
        text += imagePlace(scene, tally);
        text += '.';
    }
    // drawOverlay does not count the opening picture as a sketch, so the choices are not spoken of
    // there either.
    if (!tally.opening) {
        text += overlayWords(scene, tally, overlay);
    }
    if (scene.ExplainClosed == kExplanationsOpen) {
        text += ' ';
        // SketchNo, not the sketch drawn, is the number by which Button10Click picks the panels.
        text += res::spokenWith(res::kExplanationOpen, number(scene.SketchNo));
    }
    return text;
}

} // namespace vodogled
