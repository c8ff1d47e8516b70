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
    if (value == std::floor(value) && std::fabs(value) < 1e9) {
        return std::to_string(static_cast<long long>(value)) + "°";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string shown(text);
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
    return std::to_string(std::llabs(int64_t{value}));
}

} // namespace

void PictureTally::addPair(const SceneState& scene, int32_t shift, bool eye) noexcept
{
    pairs = add32(pairs, 1);
    fromEye = eye;
    hasImage = true;
    imageDepth = scene.ImageDY;
    imageRight = add32(shift, scene.ImageDX);
    const PictureFrame frame = pictureFrame(scene);
    imageDotShown = vodogled::imageDotShown(frame, frame.beyondSurface(scene.ImageDY));
}

std::string settingWords(const SceneState& scene, SettingTold setting)
{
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
    return {};
}

std::string imagePlace(const SceneState& scene, const PictureTally& tally)
{
    // From the air the image lies under the water, from the water above it.
    const bool beyondIsBelow = scene.ViewMode != kViewFromWater;
    const bool below = (tally.imageDepth >= 0) == beyondIsBelow;
    const std::string_view from = tally.fromEye ? "T" : "P";
    std::string text = magnitude(tally.imageDepth);
    text += below ? res::spoken(res::kBelowSurface) : res::spoken(res::kAboveSurface);
    text += ", ";
    if (tally.imageRight == 0) {
        text += res::spoken(res::kOnTheVerticalOf);
    } else {
        text += magnitude(tally.imageRight);
        text += tally.imageRight > 0 ? res::spoken(res::kRightOf) : res::spoken(res::kLeftOf);
    }
    text += from;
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
    text += settingWords(scene, SettingTold::Rays);
    if (sweep) {
        text += ", ";
        text += settingWords(scene, SettingTold::ObjectDots);
    }
    text += '.';
    return text;
}

} // namespace

std::string describePicture(const SceneState& scene, const PictureTally& tally, ScreenShown shown)
{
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
    if (scene.ExplainClosed == kExplanationsOpen) {
        text += ' ';
        text += res::spokenWith(res::kExplanationOpen, number(scene.SketchNo));
    }
    return text;
}

} // namespace vodogled
