#include "script_runner.h"

#include "app/form1.h"
#include "scene/scene_fields.h"
#include "toolkit/canvas_log.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace vodogled::script {

namespace {

/// A line the runner cannot read; what() says why.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kDefaultScreenWidth = 1024;
// The client area of the maximised window is taken as 800 pixels high on
// every screen, as the picture never reaches below y = 800.
constexpr int kPictureHeight = 800;
// A width beyond any real screen would only make an image too large to hold.
constexpr int kMaxScreenWidth = 16384;

std::vector<std::string> splitWords(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

int parseCount(const std::string& text, const char* what)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1) {
        throw ScriptError(std::string(what) + " must be a whole number of at least 1: " + text);
    }
    return value;
}

/// One UTF-8 character, or the word `space`.
char32_t parseKey(const std::string& text)
{
    if (text == "space") {
        return U' ';
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    char32_t code = 0;
    size_t length = 0;
    if (n >= 1 && bytes[0] < 0x80) {
        code = bytes[0];
        length = 1;
    } else if (n >= 2 && (bytes[0] & 0xE0) == 0xC0) {
        code = bytes[0] & 0x1Fu;
        length = 2;
    } else if (n >= 3 && (bytes[0] & 0xF0) == 0xE0) {
        code = bytes[0] & 0x0Fu;
        length = 3;
    } else if (n >= 4 && (bytes[0] & 0xF8) == 0xF0) {
        code = bytes[0] & 0x07u;
        length = 4;
    }
    if (length == 0 || length != n) {
        throw ScriptError("a key is one UTF-8 character or `space`: " + text);
    }
    for (size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) {
            throw ScriptError("not UTF-8: " + text);
        }
        code = (code << 6) | (bytes[i] & 0x3Fu);
    }
    constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
        code < 0x20 || code == 0x7F) {
        throw ScriptError("not a character key: " + text);
    }
    return code;
}

/// The window's surface as the runner shows it: the picture kept in an
/// image, with every canvas operation written to the log on its way.
class LoggedSurface final : public Surface {
public:
    LoggedSurface(qt::RasterSurface& picture, CanvasLog::Sink sink)
        : picture_(picture), canvas_(picture, std::move(sink))
    {
    }
    Canvas& canvas() override { return canvas_; }
    TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        return picture_.measure(font, text);
    }
    void paintLabel(const Label& label) override { picture_.paintLabel(label); }
    void erasePaintedLabel(const Label& label) override { picture_.erasePaintedLabel(label); }

private:
    qt::RasterSurface& picture_;
    CanvasLog canvas_;
};

/// One line of the script, read in full before anything runs, so that a line
/// that cannot be read is neither echoed nor starts the program.
struct Action {
    enum Kind { Click, Key, Up, Down, Dump, Controls, Png } kind = Dump;
    std::string name; // the control, or the file of `png`
    char32_t key = 0;
    int count = 1;
    // `force`: the click or arrow reaches the handler even while the control
    // is hidden.
    bool forced = false;
};

bool isButtonName(const std::string& name)
{
    static const char* const kNames[] = {"Button1",  "Button2",  "Button3", "Button4",
                                         "Button5",  "Button6",  "Button7", "Button8",
                                         "Button10", "Button11", "Button12"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

bool isUpDownName(const std::string& name)
{
    return name.size() == 7 && name.compare(0, 6, "UpDown") == 0 && name[6] >= '1' &&
           name[6] <= '5';
}

void expectArguments(const std::vector<std::string>& words, size_t least, size_t most)
{
    const size_t given = words.size() - 1;
    if (given < least || given > most) {
        throw ScriptError(words[0] + ": wrong number of arguments");
    }
}

Action parseAction(const std::vector<std::string>& words)
{
    const std::string& verb = words[0];
    Action action;
    if (verb == "click") {
        expectArguments(words, 1, 1);
        if (!isButtonName(words[1])) {
            throw ScriptError("no button named " + words[1]);
        }
        action.kind = Action::Click;
        action.name = words[1];
    } else if (verb == "key") {
        expectArguments(words, 1, 2);
        action.kind = Action::Key;
        action.key = parseKey(words[1]);
        if (words.size() > 2) {
            action.count = parseCount(words[2], "the count");
        }
    } else if (verb == "up" || verb == "down") {
        expectArguments(words, 1, 2);
        if (!isUpDownName(words[1])) {
            throw ScriptError("no up-down named " + words[1]);
        }
        action.kind = verb == "up" ? Action::Up : Action::Down;
        action.name = words[1];
        if (words.size() > 2) {
            action.count = parseCount(words[2], "the count");
        }
    } else if (verb == "dump" || verb == "controls") {
        expectArguments(words, 0, 0);
        action.kind = verb == "dump" ? Action::Dump : Action::Controls;
    } else if (verb == "png") {
        expectArguments(words, 1, 1);
        action.kind = Action::Png;
        action.name = words[1];
    } else if (verb == "force") {
        if (words.size() < 2 || (words[1] != "click" && words[1] != "up" && words[1] != "down")) {
            throw ScriptError("force: only click, up and down can be forced");
        }
        action = parseAction(std::vector<std::string>(words.begin() + 1, words.end()));
        action.forced = true;
    } else {
        throw ScriptError("unknown action: " + verb);
    }
    return action;
}

} // namespace

class ScriptRunner::Session final : public WindowListener {
public:
    Session(std::ostream& log, int screenWidth)
        : log_(log), picture_(screenWidth, kPictureHeight, fonts_),
          surface_(picture_, [this](const std::string& line) { write(line); }),
          form_(surface_, screenWidth)
    {
        form_.setListener(this);
    }

    void start()
    {
        write("> start");
        form_.create();
    }

    [[nodiscard]] bool ended() const { return form_.terminated(); }

    void perform(const Action& action)
    {
        switch (action.kind) {
        case Action::Click:
            if (action.forced) {
                forceClick(findButton(action.name));
            } else {
                form_.clickButton(findButton(action.name));
            }
            break;
        case Action::Key:
            for (int i = 0; i < action.count && !ended(); ++i) {
                form_.keyPress(action.key);
            }
            break;
        case Action::Up:
        case Action::Down: {
            UpDown& upDown = findUpDown(action.name);
            const Arrow arrow = action.kind == Action::Up ? Arrow::Up : Arrow::Down;
            for (int i = 0; i < action.count && !ended(); ++i) {
                if (action.forced) {
                    forceArrow(upDown, arrow);
                } else {
                    form_.clickArrow(upDown, arrow);
                }
            }
            break;
        }
        case Action::Dump:
            dump();
            break;
        case Action::Controls:
            listControls();
            break;
        case Action::Png:
            writePng(action.name);
            break;
        }
    }

    void writePng(const std::string& file) const
    {
        if (!picture_.image().save(QString::fromStdString(file), "PNG")) {
            throw ScriptError("cannot write " + file);
        }
    }

    // WindowListener
    void controlChanged(Control& control, ControlChange change) override
    {
        switch (change) {
        case ControlChange::Visible:
            write((control.visible() ? "show " : "hide ") + control.name());
            break;
        case ControlChange::Caption:
            write("caption " + control.name() + ' ' + control.caption());
            break;
        case ControlChange::Left:
            write("left " + control.name() + ' ' + std::to_string(control.left()));
            break;
        case ControlChange::Height:
            write("height " + control.name() + ' ' + std::to_string(control.height()));
            break;
        }
    }
    void labelPainted(const Label& label) override { write("paint " + label.name()); }
    void hiddenClick(const Control& control) override { write("! hidden " + control.name()); }
    void terminated() override { write("quit"); }

private:
    // The window passes a click on a hidden control to no handler. A visible
    // stand-in that carries the control's handler takes the click instead,
    // so that the handler runs as for a real click: its failures caught and
    // the labels it changed painted afterwards.
    void forceClick(Button& button)
    {
        Button standIn(button.name(), ControlDesign{});
        standIn.onClick = button.onClick;
        form_.clickButton(standIn);
    }

    // The stand-in's arrow clicks the real up-down, whose handler then reads
    // the position from before the click and whose position moves.
    void forceArrow(UpDown& upDown, Arrow arrow)
    {
        UpDown standIn(upDown.name(), ControlDesign{}, UpDownRange{});
        standIn.onChanging = [&upDown, arrow] { upDown.click(arrow); };
        form_.clickArrow(standIn, arrow);
    }

    Button& findButton(const std::string& name)
    {
        for (Button* button : form_.buttons()) {
            if (button->name() == name) {
                return *button;
            }
        }
        throw std::logic_error("no button named " + name);
    }

    UpDown& findUpDown(const std::string& name)
    {
        for (UpDown* upDown : form_.upDowns()) {
            if (upDown->name() == name) {
                return *upDown;
            }
        }
        throw std::logic_error("no up-down named " + name);
    }

    void dump()
    {
        forEachField(form_.Scene, [this](const char* name, const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
                char text[64];
                std::snprintf(text, sizeof text, "%.17g", value);
                write(std::string(name) + ' ' + text);
            } else {
                write(std::string(name) + ' ' + std::to_string(value));
            }
        });
    }

    void listControl(const Control& c, bool withCaption)
    {
        write(c.name() + ' ' + (c.visible() ? '1' : '0') + ' ' + std::to_string(c.left()) + ' ' +
              std::to_string(c.top()) + ' ' + std::to_string(c.width()) + ' ' +
              std::to_string(c.height()) + " \"" + (withCaption ? c.caption() : "") + '"');
    }

    void listControls()
    {
        for (const Label* label : form_.labels()) {
            listControl(*label, true);
        }
        for (const Button* button : form_.buttons()) {
            listControl(*button, true);
        }
        for (const UpDown* upDown : form_.upDowns()) {
            listControl(*upDown, false);
        }
        for (const Memo* memo : form_.memos()) {
            listControl(*memo, false);
        }
    }

    void write(const std::string& line) { log_ << line << '\n'; }

    std::ostream& log_;
    qt::FontBook fonts_;
    qt::RasterSurface picture_;
    LoggedSurface surface_;
    TForm1 form_;
};

ScriptRunner::ScriptRunner(std::ostream& log, std::ostream& errors) : log_(log), errors_(errors) {}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::run(std::istream& input)
{
    int screenWidth = kDefaultScreenWidth;
    std::unique_ptr<Session> session;
    std::string line;
    int number = 0;
    const auto startSession = [&] {
        session = std::make_unique<Session>(log_, screenWidth);
        session->start();
    };
    try {
        while (std::getline(input, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const std::vector<std::string> words = splitWords(line);
            if (words.empty() || words[0][0] == '#') {
                continue;
            }
            if (words[0] == "screen") {
                if (session) {
                    throw ScriptError("screen is allowed only before every other action");
                }
                if (words.size() != 2) {
                    throw ScriptError("screen: wrong number of arguments");
                }
                const int width = parseCount(words[1], "the screen width");
                if (width > kMaxScreenWidth) {
                    throw ScriptError("the screen width is at most " +
                                      std::to_string(kMaxScreenWidth));
                }
                screenWidth = width;
                continue;
            }
            // The action is read before anything runs, so that a line that
            // cannot be read is neither echoed nor starts the program.
            const Action action = parseAction(words);
            if (!session) {
                startSession();
            }
            log_ << "> " << line << '\n';
            session->perform(action);
            if (session->ended()) {
                log_.flush();
                return 0;
            }
        }
        if (!session) {
            startSession();
        }
    } catch (const ScriptError& e) {
        log_.flush();
        errors_ << "line " << number << ": " << e.what() << '\n';
        return 2;
    }
    log_.flush();
    return 0;
}

} // namespace vodogled::script
