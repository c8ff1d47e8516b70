#include "script/actions.h"

#include "res/form_design.h"
#include "res/language.h"
#include "scene/overlay_choices.h"
#include "script/terminal_text.h"
#include "toolkit/controls.h"
#include "toolkit/utf8.h"
#include "toolkit/window.h"

#include <charconv>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace vodogled::script {

namespace {

// Keys that give a character but cannot be written as one in a script.
struct KeyName {
    std::string_view word;
    char32_t key;
};
constexpr KeyName kKeyNames[] = {
    {"space", U' '}, {"enter", U'\r'}, {"backspace", U'\b'}, {"escape", U'\x1B'}};

// Keys that yield no character: they go to the focused control.
struct NavigationName {
    std::string_view word;
    NavigationKey key;
};
constexpr NavigationName kNavigationNames[] = {
    {"up", NavigationKey::Up},         {"down", NavigationKey::Down},
    {"left", NavigationKey::Left},     {"right", NavigationKey::Right},
    {"pageup", NavigationKey::PageUp}, {"pagedown", NavigationKey::PageDown}};

/// One character key, or the name of one.
char32_t parseKey(const std::string& text)
{
    for (const KeyName& name : kKeyNames) {
        if (text == name.word) {
            return name.key;
        }
    }
    const std::optional<std::u32string> codes = fromUtf8(text);
    if (!codes) {
        throw ScriptError("not UTF-8: " + text);
    }
    if (codes->size() != 1) {
        throw ScriptError("a key is one UTF-8 character, `space`, `enter`, `backspace` or "
                          "`escape`: " +
                          text);
    }
    const char32_t code = codes->front();
    if (code < 0x20 || code == 0x7F) {
        throw ScriptError("not a character key: " + text);
    }
    return code;
}

void expectArguments(const std::vector<std::string>& words, size_t least, size_t most)
{
    const size_t given = words.size() - 1;
    if (given < least || given > most) {
        throw ScriptError(words[0] + ": wrong number of arguments");
    }
}

template <typename ControlT>
ControlT& named(const std::vector<ControlT*>& controls, const std::string& name)
{
    for (ControlT* control : controls) {
        if (control->name() == name) {
            return *control;
        }
    }
    throw std::logic_error("no control named " + name);
}

// The window passes a click on a hidden control to no handler. A visible
// stand-in that carries the control's handler takes the click instead, so
// that the handler runs as for a real click: its failures caught and the
// labels it changed painted afterwards.
void forceClick(Window& window, Button& button)
{
    if (button.visible()) {
        window.clickButton(button);
        return;
    }
    Button standIn(button.name(), ControlDesign{});
    standIn.onClick = button.onClick;
    window.clickButton(standIn);
}

// The stand-in's arrow clicks the real up-down, whose handler then reads the
// position from before the click and whose position moves.
void forceArrow(Window& window, UpDown& upDown, Arrow arrow)
{
    if (upDown.visible()) {
        window.clickArrow(upDown, arrow);
        return;
    }
    UpDown standIn(upDown.name(), ControlDesign{}, UpDownRange{});
    standIn.onChanging = [&upDown, arrow] { upDown.click(arrow); };
    window.clickArrow(standIn, arrow);
}

// A decimal as it is written: digits with at most one point, perhaps a minus
// (which the range refuses), no exponent, no "inf" or "nan".
bool isPlainDecimal(const std::string& text)
{
    size_t digits = 0;
    size_t points = 0;
    for (size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

// The shortest decimal that reads back as the same double (as std::to_chars
// writes it, which the C++ library of Debian 12's emscripten lacks for
// floating point), with the classic locale's point.
std::string shortestDecimal(double value)
{
    for (int digits = 1;; ++digits) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::setprecision(digits) << value;
        std::istringstream in(out.str());
        in.imbue(std::locale::classic());
        double back = 0;
        in >> back;
        if (back == value || digits == std::numeric_limits<double>::max_digits10) {
            return out.str();
        }
    }
}

} // namespace

std::vector<std::string> splitWords(std::string_view line)
{
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const auto blank = [&](char c) { return kBlanks.find(c) != std::string_view::npos; };
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && !blank(line[i])) {
            ++i;
        }
        if (i > start) {
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

int parseCount(const std::string& text, const char* what, int most)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ptr == end &&
        (ec == std::errc::result_out_of_range || (ec == std::errc() && value > most)) &&
        text[0] != '-') {
        throw ScriptError(std::string(what) + " is at most " + std::to_string(most) + ": " + text);
    }
    if (ec != std::errc() || ptr != end || value < 1) {
        throw ScriptError(std::string(what) + " must be a whole number of at least 1: " + text);
    }
    return value;
}

double parseScale(const std::string& text)
{
    constexpr double kLeast = 0.25;
    constexpr double kMost = 4.0;
    // Read with the classic locale's point whatever the program's locale is,
    // and correctly rounded, as std::from_chars reads it; the C++ library of
    // Debian 12's emscripten has no from_chars for floating point.
    double value = 0;
    bool read = false;
    if (isPlainDecimal(text)) {
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        in >> value;
        read = !in.fail() && in.peek() == std::char_traits<char>::eof();
    }
    if (!read || !(value >= kLeast && value <= kMost)) {
        throw ScriptError("the scale must be a decimal from 0.25 to 4: " + text);
    }
    return value;
}

namespace {

using Words = std::vector<std::string>;

/// The optional count of a key, an arrow or Tab, the word at `at`.
int countAt(const Words& words, size_t at)
{
    return words.size() > at ? parseCount(words[at], "the count", kMaxCount) : 1;
}

Action parseClick(const Words& words)
{
    expectArguments(words, 1, 1);
    if (!res::isButtonName(words[1])) {
        throw ScriptError("no button named " + words[1]);
    }
    Action action;
    action.kind = Action::Kind::Click;
    action.name = words[1];
    return action;
}

/// A character key, or an arrow or page key for the focused control.
Action parseKeyAction(const Words& words)
{
    expectArguments(words, 1, 2);
    Action action;
    action.kind = Action::Kind::Key;
    for (const NavigationName& name : kNavigationNames) {
        if (words[1] == name.word) {
            action.kind = Action::Kind::Navigate;
            action.navigation = name.key;
        }
    }
    if (action.kind == Action::Kind::Key) {
        action.key = parseKey(words[1]);
    }
    action.count = countAt(words, 2);
    return action;
}

Action parseArrow(const Words& words)
{
    expectArguments(words, 1, 2);
    if (!res::isUpDownName(words[1])) {
        throw ScriptError("no up-down named " + words[1]);
    }
    Action action;
    action.kind = words[0] == "up" ? Action::Kind::Up : Action::Kind::Down;
    action.name = words[1];
    action.count = countAt(words, 2);
    return action;
}

Action parseTab(const Words& words)
{
    expectArguments(words, 0, 1);
    Action action;
    action.kind = words[0] == "tab" ? Action::Kind::Tab : Action::Kind::Backtab;
    action.count = countAt(words, 1);
    return action;
}

/// An action that reports and takes no argument.
template <Action::Kind kind> Action parseReport(const Words& words)
{
    expectArguments(words, 0, 0);
    Action action;
    action.kind = kind;
    return action;
}

/// png or save: a file name, an optional scale and an optional `cropped`.
Action parseFile(const Words& words)
{
    const std::string& verb = words[0];
    expectArguments(words, 1, 3);
    Action action;
    action.kind = verb == "png" ? Action::Kind::Png : Action::Kind::Save;
    action.name = words[1];
    // The system would cut a name at a NUL and take any bytes; a name is
    // written as it is read, in UTF-8.
    if (action.name.find('\0') != std::string::npos) {
        throw ScriptError(verb + ": a file name holds no NUL byte");
    }
    if (!fromUtf8(action.name)) {
        throw ScriptError(verb + ": the file name is not UTF-8");
    }
    // A name with an escape would make a file that no terminal lists
    // as it is, and could rewrite the terminal that lists it.
    if (holdsControl(action.name)) {
        throw ScriptError(verb + ": a file name holds no control character");
    }
    size_t next = 2;
    if (words.size() > next && words[next] != "cropped") {
        action.scale = parseScale(words[next]);
        ++next;
    }
    if (words.size() > next && words[next] == "cropped") {
        action.cropped = true;
        ++next;
    }
    if (words.size() > next) {
        throw ScriptError(verb + ": wrong number of arguments");
    }
    return action;
}

Action parseLang(const Words& words)
{
    expectArguments(words, 1, 1);
    if (!res::languageOfCode(words[1])) {
        throw ScriptError("no language " + words[1]);
    }
    Action action;
    action.kind = Action::Kind::Lang;
    action.name = words[1];
    return action;
}

/// `show NAME on|off`: one of the choices beside the sketches.
Action parseShow(const Words& words)
{
    expectArguments(words, 2, 2);
    if (!overlayChoiceNamed(words[1])) {
        throw ScriptError("nothing to show named " + words[1]);
    }
    if (words[2] != "on" && words[2] != "off") {
        throw ScriptError("show " + words[1] + ": on or off, not " + words[2]);
    }
    Action action;
    action.kind = Action::Kind::Show;
    action.name = words[1];
    action.on = words[2] == "on";
    return action;
}

/// A click or arrow that runs even on a hidden control.
Action parseForced(const Words& words)
{
    if (words.size() < 2 || (words[1] != "click" && words[1] != "up" && words[1] != "down")) {
        throw ScriptError("force: only click, up and down can be forced");
    }
    Action action = parseAction(Words(words.begin() + 1, words.end()));
    action.forced = true;
    return action;
}

/// Every verb of the runner and how the rest of its line is read.
struct Verb {
    std::string_view word;
    Action (*parse)(const Words& words);
};
constexpr Verb kVerbs[] = {
    {"click", parseClick},
    {"key", parseKeyAction},
    {"up", parseArrow},
    {"down", parseArrow},
    {"tab", parseTab},
    {"backtab", parseTab},
    {"dump", parseReport<Action::Kind::Dump>},
    {"controls", parseReport<Action::Kind::Controls>},
    {"focus", parseReport<Action::Kind::Focus>},
    {"describe", parseReport<Action::Kind::Describe>},
    {"spoken", parseReport<Action::Kind::Spoken>},
    {"afresh", parseReport<Action::Kind::Afresh>},
    {"png", parseFile},
    {"save", parseFile},
    {"lang", parseLang},
    {"show", parseShow},
    {"force", parseForced},
};

} // namespace

Action parseAction(const std::vector<std::string>& words)
{
    for (const Verb& verb : kVerbs) {
        if (words[0] == verb.word) {
            return verb.parse(words);
        }
    }
    throw ScriptError("unknown action: " + words[0]);
}

namespace {

/// "key NAME" of a character or navigation key: a key's name where it has
/// one, else its character.
std::string keyLine(const Action& a)
{
    if (a.kind == Action::Kind::Navigate) {
        for (const NavigationName& name : kNavigationNames) {
            if (a.navigation == name.key) {
                return "key " + std::string(name.word);
            }
        }
        return {};
    }
    std::string key = toUtf8(a.key);
    for (const KeyName& name : kKeyNames) {
        if (a.key == name.key) {
            key = name.word;
        }
    }
    return "key " + key;
}

/// "png FILE [SCALE] [cropped]" or the same of "save": the scale only where
/// it is not 1.
std::string pictureLine(const Action& a)
{
    const std::string verb = a.kind == Action::Kind::Png ? "png " : "save ";
    const std::string crop = a.cropped ? " cropped" : "";
    if (a.scale == 1.0) {
        return verb + a.name + crop;
    }
    return verb + a.name + ' ' + shortestDecimal(a.scale) + crop;
}

} // namespace

std::string actionLine(const Action& a)
{
    std::string line = a.forced ? "force " : "";
    switch (a.kind) {
    case Action::Kind::Click:
        return line + "click " + a.name;
    case Action::Kind::Up:
        line += "up " + a.name;
        break;
    case Action::Kind::Down:
        line += "down " + a.name;
        break;
    case Action::Kind::Key:
    case Action::Kind::Navigate:
        line += keyLine(a);
        break;
    case Action::Kind::Tab:
        line += "tab";
        break;
    case Action::Kind::Backtab:
        line += "backtab";
        break;
    case Action::Kind::Dump:
        return "dump";
    case Action::Kind::Controls:
        return "controls";
    case Action::Kind::Focus:
        return "focus";
    case Action::Kind::Describe:
        return "describe";
    case Action::Kind::Spoken:
        return "spoken";
    case Action::Kind::Afresh:
        return "afresh";
    case Action::Kind::Lang:
        return "lang " + a.name;
    case Action::Kind::Show:
        return "show " + a.name + (a.on ? " on" : " off");
    case Action::Kind::Png:
    case Action::Kind::Save:
        return pictureLine(a);
    }
    return a.count > 1 ? line + ' ' + std::to_string(a.count) : line;
}

const Control* performOnce(Window& window, const Action& action)
{
    switch (action.kind) {
    case Action::Kind::Click: {
        Button& button = named(window.buttons(), action.name);
        if (action.forced) {
            forceClick(window, button);
        } else {
            window.clickButton(button);
        }
        return &button;
    }
    case Action::Kind::Up:
    case Action::Kind::Down: {
        UpDown& upDown = named(window.upDowns(), action.name);
        const Arrow arrow = action.kind == Action::Kind::Up ? Arrow::Up : Arrow::Down;
        if (action.forced) {
            forceArrow(window, upDown, arrow);
        } else {
            window.clickArrow(upDown, arrow);
        }
        return &upDown;
    }
    case Action::Kind::Key:
        window.keyPress(action.key);
        return nullptr;
    case Action::Kind::Tab:
    case Action::Kind::Backtab:
        window.tab(action.kind == Action::Kind::Tab);
        return nullptr;
    case Action::Kind::Navigate:
        window.navigationKey(action.navigation);
        return nullptr;
    case Action::Kind::Dump:
    case Action::Kind::Describe:
    case Action::Kind::Spoken:
    case Action::Kind::Controls:
    case Action::Kind::Focus:
    case Action::Kind::Png:
    case Action::Kind::Save:
    case Action::Kind::Lang:
    case Action::Kind::Show:
        break;
    case Action::Kind::Afresh:
        window.startAfresh();
        break;
    }
    return nullptr;
}

} // namespace vodogled::script
