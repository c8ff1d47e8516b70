#pragma once

#include "toolkit/window.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vodogled {
class Control;
} // namespace vodogled

namespace vodogled::script {

/// A line the runner cannot read; what() says why.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One action of a script: a line in the runner's words, read in full before
/// anything runs.
struct Action {
    enum class Kind {
        Click,
        Key,
        Up,
        Down,
        Tab,
        Backtab,
        Dump,
        Controls,
        Focus,
        Png,
        Save,
        /// `lang CODE`: the language of the window's words.
        Lang,
        /// `key up|down|left|right|pageup|pagedown`: on the focused control.
        Navigate,
        /// `describe`: the picture's words, as a screen reader is told them.
        Describe,
        /// `spoken`: what the actions since the last `spoken` had a screen
        /// reader speak, the last of it.
        Spoken,
        /// `afresh`: the yes to the program's offer to start the sketch
        /// afresh (logged as `offer afresh`).
        Afresh,
        /// `show NAME on|off`: one of the choices beside the sketches
        /// (sagittal, dashed, caustic, critical, readout).
        Show
    };

    Kind kind = Kind::Dump;
    /// The button or up-down, the file of `png` or `save`, the code of the
    /// language of `lang` ("sl", "en"), or the choice of `show`.
    std::string name;
    char32_t key = U'n';
    /// Repetitions of a key, an arrow or Tab.
    int count = 1;
    /// `force`: the click or arrow reaches the handler even while the
    /// control is hidden.
    bool forced = false;
    /// The scale `png` and `save` draw the picture at.
    double scale = 1.0;
    /// `png` and `save` with `cropped`: what "Shrani obrezano" saves.
    bool cropped = false;
    /// The key of `Navigate`.
    NavigationKey navigation = NavigationKey::Up;
    /// `show … on`.
    bool on = false;

    friend bool operator==(const Action&, const Action&) = default;
};

/// The words of a line, split at blanks.
[[nodiscard]] std::vector<std::string> splitWords(std::string_view line);

/// The most repetitions one line may ask for: a million presses of "n" take
/// seconds and log a few hundred megabytes.
inline constexpr int kMaxCount = 1'000'000;

/// A whole number from 1 to `most`; `what` names it in the error.
[[nodiscard]] int parseCount(const std::string& text, const char* what, int most);

/// The scale of a picture: a decimal from 0.25 to 4 ("2", "1.25").
[[nodiscard]] double parseScale(const std::string& text);

/// The action of a line's words (not `screen`, which is a setting read
/// before the start). Throws ScriptError for a line that cannot be read.
[[nodiscard]] Action parseAction(const std::vector<std::string>& words);

/// The action in the runner's words: what parseAction reads back.
[[nodiscard]] std::string actionLine(const Action& action);

/// One repetition of a click, a key, an arrow or Tab on the window. A forced
/// click or arrow reaches the handler even while the control is hidden; an
/// unforced one on a hidden control reaches none, as in the real window.
/// Returns the control acted on (none for a key or Tab).
const Control* performOnce(Window& window, const Action& action);

} // namespace vodogled::script
