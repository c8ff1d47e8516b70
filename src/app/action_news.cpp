/*
 * Puts into words what an action of the user changed. `clickNews` turns a control's name into a
 * news item, and `announceAction` goes through the collected items in order and joins their
 * sentences into one text. All items are worded from the single scene and tally that the news
 * carries, not from a state of their own. A key press may be left out in favour of what follows it
 * in the same action.
 */
#include "app/action_news.h"

#include "app/picture_name.h"
#include "res/accessible_words.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vodogled {

namespace {

struct SettingControl {
    std::string_view control;
    SettingTold setting;
};

// The controls whose news is the new value of a setting; `clickNews` passes the setting on in its
// item.
constexpr std::array<SettingControl, 9> kSettingControls{{
    {"Button2", SettingTold::Rays},
    {"Button6", SettingTold::AngleStep},
    {"Button7", SettingTold::StartAngle},
    {"Button8", SettingTold::ObjectDots},
    {"UpDown1", SettingTold::PairAngle},
    {"UpDown2", SettingTold::VertShift},
    {"UpDown3", SettingTold::TToSurface},
    {"UpDown4", SettingTold::SurfaceToP},
    {"UpDown5", SettingTold::HorShift},
}};

// Puts one space between sentences. Empty words add nothing, so a phrase that is missing leaves no
// double space.
void sentence(std::string& text, std::string_view words)
{
    if (words.empty()) {
        return;
    }
    if (!text.empty()) {
        text += ' ';
    }
    text += words;
}

/// What the keys do on a sketch: where the keyboard focus rests on the
/// picture, that first, and Tab to leave it.
void sketchKeys(std::string& text, const ActionNews& news)
{
    if (news.focusOnPicture) {
        sentence(text, res::spoken(res::kFocusOnPicture));
    }
    // A sweep has used up its run: a key draws nothing more on it.
    const bool swept = news.scene.SubjectMode == kSubjectSweep && news.tally.pairs > 0;
    if (!swept) {
        sentence(text, res::spoken(res::kKeyTraces));
    }
    sentence(text, res::spoken(res::kKeyDescribes));
    if (news.focusOnPicture) {
        sentence(text, res::spoken(res::kKeyTabs));
    }
}

/// What is on the screen now and what the keys do there.
std::string screenWords(const ActionNews& news)
{
    std::string text;
    // The title has no sketch to describe, so its own two sentences are all.
    if (news.title) {
        sentence(text, res::spoken(res::kTitleScreen));
        sentence(text, res::spoken(res::kTitleKeys));
        return text;
    }
    const PictureTally& tally = news.tally;
    sentence(text, res::sketchWords(shownSketch(news.scene)));
    if (tally.opening) {
        sentence(text, res::spoken(res::kOpeningPicture));
    }
    if (tally.pairs > 0) {
        sentence(text,
                 std::string(res::spoken(res::kPairsDrawn)) + std::to_string(tally.pairs) + ".");
        // The image is mentioned only after a pair has been drawn and if the tally holds one.
        if (tally.hasImage) {
            sentence(text, std::string(res::spoken(res::kLastImage)) +
                               imagePlace(news.scene, tally) + ".");
        }
    } else if (!tally.opening) {
        // The opening picture has had its own sentence above, so it is not also called new.
        sentence(text, res::spoken(res::kNewPicture));
    }
    // While an explanation is open its panel's keys are told in place of the sketch's.
    if (news.scene.ExplainClosed == kExplanationsOpen) {
        sentence(text, res::spokenWith(res::kExplanationOpen, std::to_string(news.scene.SketchNo)));
        sentence(text, res::spoken(res::kPanelKeys));
        return text;
    }
    sketchKeys(text, news);
    return text;
}

std::string explanationWords(const ActionNews& news)
{
    // The item does not say whether the panel was opened or closed; the scene's flag does.
    if (news.scene.ExplainClosed == kExplanationsOpen) {
        std::string text =
            res::spokenWith(res::kExplanationOpen, std::to_string(news.scene.SketchNo));
        sentence(text, res::spoken(res::kPanelKeys));
        return text;
    }
    // Closing draws the sketch afresh.
    std::string text(res::spoken(res::kExplanationClosed));
    sentence(text, screenWords(news));
    return text;
}

std::string keyWords(const ActionNews& news, const NewsItem& item)
{
    if (!item.traced) {
        return std::string(res::spoken(res::kNothingNew));
    }
    // The number and the place come from the tally, so two traced keys in one action would both be
    // told with the same total and image.
    return res::spokenWith(res::kPairNews, std::to_string(news.tally.pairs)) +
           imagePlace(news.scene, news.tally) + ".";
}

/// Whether what comes after a key press in the same action makes its news
/// moot: a picture cleared, the program ended.
bool supersedesKey(const ActionNews& news, const NewsItem& later)
{
    switch (later.kind) {
    case NewsKind::Screen:
    case NewsKind::Ended:
        return true;
    case NewsKind::Explanation:
        // An explanation that was closed has redrawn the sketch, and the pair is gone; one that is
        // open leaves the key's news standing.
        return news.scene.ExplainClosed != kExplanationsOpen;
    case NewsKind::Setting:
    case NewsKind::NextExplanation:
    case NewsKind::Key:
        break;
    }
    return false;
}

} // namespace

// A control in neither table gives no item. Whole names are compared, so "Button1" does not match
// "Button12", and as no name is in both tables their order does not matter.
std::optional<NewsItem> clickNews(std::string_view control) noexcept
{
    static constexpr std::array<std::pair<std::string_view, NewsKind>, 7> kClicks{{
        {"Button12", NewsKind::Screen},
        {"Button1", NewsKind::Screen},
        {"Button4", NewsKind::Screen},
        {"Button5", NewsKind::Screen},
        {"Button10", NewsKind::Explanation},
        {"Button11", NewsKind::NextExplanation},
        {"Button3", NewsKind::Ended},
    }};
    for (const auto& [name, kind] : kClicks) {
        if (name == control) {
            return NewsItem{kind};
        }
    }
    for (const SettingControl& s : kSettingControls) {
        if (s.control == control) {
            return NewsItem{NewsKind::Setting, s.setting};
        }
    }
    return std::nullopt;
}

std::string announceAction(const ActionNews& news)
{
    std::string text;
    for (auto it = news.items.begin(); it != news.items.end(); ++it) {
        const NewsItem& item = *it;
        switch (item.kind) {
        case NewsKind::Screen:
            sentence(text, screenWords(news));
            break;
        case NewsKind::Explanation:
            sentence(text, explanationWords(news));
            break;
        case NewsKind::Setting:
            sentence(text, settingWords(news.scene, item.setting));
            break;
        case NewsKind::NextExplanation:
            sentence(text,
                     res::spokenWith(res::kExplanationNext, std::to_string(news.scene.SketchNo)));
            break;
        case NewsKind::Key: {
            // Another item after the key means that the action did more than the key press itself.
            const bool clicked = it + 1 != news.items.end();
            // For the last item the range is empty, so a key with nothing after it is never moot.
            const bool moot = std::any_of(it + 1, news.items.end(), [&](const NewsItem& later) {
                return supersedesKey(news, later);
            });
            // An untraced key alone is told as nothing new, but followed by a setting it is silent
            // and the setting speaks. A traced key followed by a setting gives both sentences;
            // followed by a new screen, the screen's alone.
            if (!moot && (item.traced || !clicked)) {
                sentence(text, keyWords(news, item));
            }
            break;
        }
        case NewsKind::Ended:
            sentence(text, res::spoken(res::kProgramEnded));
            break;
        }
    }
    return text;
}

} // namespace vodogled
