#pragma once

#include "app/picture_description.h"
#include "scene/scene_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vodogled {

/// What one handled event of an action tells a screen reader.
enum class NewsKind : std::uint8_t {
    /// A new screen or picture, or the same in another language: what is on
    /// it now and what the keys do there.
    Screen,
    /// "Razlage": the explanation opened or closed.
    Explanation,
    /// A setting's new value, as its caption or value label shows it.
    Setting,
    /// "<": the sketch that the next "Razlage" explains.
    NextExplanation,
    /// A key press: the pair it drew, or that it drew none.
    Key,
    /// "Konec".
    Ended,
};

struct NewsItem {
    NewsKind kind;
    SettingTold setting = SettingTold::PairAngle;
    /// For a key press: whether it drew a pair.
    bool traced = false;
};

/// What a screen reader is told of one action, in the order its handlers
/// ran, and what the words need of the program as the action left it.
struct ActionNews {
    std::vector<NewsItem> items;
    SceneState scene;
    PictureTally tally;
    /// The title screen is shown.
    bool title = false;
    /// No control has the keyboard focus: the keys act on the picture.
    bool focusOnPicture = false;
};

/// What a click of this control, or an arrow of this up-down, tells, if
/// anything: the language button's change is told by the change itself.
[[nodiscard]] std::optional<NewsItem> clickNews(std::string_view control) noexcept;

/// The words of the action, in the current language; empty where it tells
/// nothing. A key's news is left out where a click after it in the same
/// action (a space on a focused button) cleared the picture or ended the
/// program, and a key that drew nothing is not told before a click.
[[nodiscard]] std::string announceAction(const ActionNews& news);

} // namespace vodogled
