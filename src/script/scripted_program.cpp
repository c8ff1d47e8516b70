/*
 * Drives one TForm1 from script actions and writes what comes of them to a single log. Actions go
 * down through perform to the form; the form answers through the WindowListener overrides and the
 * tapped surface's callbacks. Both ways back end in write, so the log's lines stand in the order
 * in which things happened.
 */
#include "script/scripted_program.h"

#include "res/language.h"
#include "scene/scene_fields.h"
#include "script/change_line.h"
#include "script/perform.h"

#include <cstdio>
#include <ostream>
#include <type_traits>

namespace vodogled::script {

// The form draws on the surface, so surface_ must be declared, and thus built, before form_. The
// surface's callbacks use this object and its log_, which is bound before either.
ScriptedProgram::ScriptedProgram(std::ostream& log, RunnerPicture& picture, int screenWidth)
    : log_(log), picture_(picture),
      surface_(std::make_unique<TappedSurface>(
          picture.surface(), [this](const CanvasOp& op) { write(logLine(op)); },
          [this](const CanvasOp& op) { write("overlay " + logLine(op)); },
          [this] { write("overlay clear"); })),
      form_(std::make_unique<TForm1>(*surface_, screenWidth))
{
    // Set once the form stands, so control changes made in its constructor are not reported here.
    form_->setListener(this);
}

ScriptedProgram::~ScriptedProgram()
{
    // The form is destroyed after this body has run; without a listener it can no longer call into
    // an object being taken down.
    form_->setListener(nullptr);
}

void ScriptedProgram::start()
{
    // Written before create, so that everything the creation logs follows it.
    write("> start");
    form_->create();
}

void ScriptedProgram::restart()
{
    write("restart");
    form_->restart();
}

void ScriptedProgram::perform(const Action& action)
{
    switch (action.kind) {
    case Action::Kind::Click:
    case Action::Kind::Key:
    case Action::Kind::Up:
    case Action::Kind::Down:
    case Action::Kind::Tab:
    case Action::Kind::Backtab:
    case Action::Kind::Navigate:
    case Action::Kind::Lang:
    case Action::Kind::Afresh:
    case Action::Kind::Show:
        // Qualified, since the bare name would find this member function instead of the free one.
        script::perform(*form_, action);
        break;
    case Action::Kind::Dump:
        dump();
        break;
    case Action::Kind::Controls:
        listControls();
        break;
    case Action::Kind::Focus:
        write("focus " + (form_->focus() != nullptr ? form_->focus()->name() : "none"));
        break;
    case Action::Kind::Describe:
        write("describe " + form_->pictureDescription());
        break;
    case Action::Kind::Spoken:
        // Generations are compared, not words, so the same words announced again are written
        // again. With 3 noted and 3 now, the line is a bare "spoken"; with 4 now, it carries the
        // announcement and 4 is noted.
        if (form_->announcementGeneration() == spokenGeneration_) {
            write("spoken");
        } else {
            spokenGeneration_ = form_->announcementGeneration();
            write("spoken " + form_->announcement());
        }
        break;
    case Action::Kind::Png:
        // An empty answer means the picture was written, and nothing is logged for it.
        if (const std::string why = picture_.savePng(action.name, action.scale, action.cropped);
            !why.empty()) {
            throw ScriptError("cannot write " + action.name + ": " + why);
        }
        break;
    case Action::Kind::Save:
        if (const std::string why = picture_.savePicture(action.name, action.scale, action.cropped);
            !why.empty()) {
            throw ScriptError("cannot write " + action.name + ": " + why);
        }
        break;
    }
}

void ScriptedProgram::controlChanged(Control& control, ControlChange change)
{
    // The log is that of the design's controls; a script chooses the
    // language with `lang`, not with the title screen's button.
    if (form_->isExtra(control)) {
        return;
    }
    write(changeLine(control, change));
}

void ScriptedProgram::labelPainted(const Label& label)
{
    write("paint " + label.name());
}

void ScriptedProgram::hiddenClick(const Control& control)
{
    write("! hidden " + control.name());
}

void ScriptedProgram::memoScrolled(const Memo& memo, NavigationKey key)
{
    // Indexed by the key's numeric value, so the words must keep the order of NavigationKey and
    // cover each of its values.
    static constexpr const char* kWords[] = {"up", "down", "left", "right", "pageup", "pagedown"};
    write("scroll " + memo.name() + ' ' + kWords[static_cast<int>(key)]);
}

void ScriptedProgram::terminated()
{
    write("quit");
}

void ScriptedProgram::afreshOffered()
{
    // A script answers with `afresh`, or goes on with the picture as it is.
    write("offer afresh");
}

void ScriptedProgram::dump()
{
    forEachField(form_->Scene, [this](const char* name, const auto& value) {
        // Seventeen significant digits let a double be read back exactly: 0.1 is written as
        // 0.10000000000000001, where std::to_string would give 0.100000.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            char text[64];
            std::snprintf(text, sizeof text, "%.17g", value);
            write(std::string(name) + ' ' + text);
        } else {
            write(std::string(name) + ' ' + std::to_string(value));
        }
    });
    // The two-eyed image while it is shown, of the last pair that has one.
    if (form_->shown()[OverlayChoice::Sagittal]) {
        if (const std::optional<int32_t> depth = form_->lastSagittalDY()) {
            write("SagittalDY " + std::to_string(*depth));
        }
    }
}

void ScriptedProgram::listControls()
{
    // Name, visible as 1 or 0, left, top, width, height, then the caption in quotes. Controls
    // listed without a caption keep the empty quotes, so each line has the same fields.
    const auto list = [this](const Control& c, bool withCaption) {
        write(c.name() + ' ' + (c.visible() ? '1' : '0') + ' ' + std::to_string(c.left()) + ' ' +
              std::to_string(c.top()) + ' ' + std::to_string(c.width()) + ' ' +
              std::to_string(c.height()) + " \"" + (withCaption ? c.caption() : "") + '"');
    };
    for (const Label* label : form_->labels()) {
        list(*label, true);
    }
    for (const Button* button : form_->buttons()) {
        list(*button, true);
    }
    for (const UpDown* upDown : form_->upDowns()) {
        list(*upDown, false);
    }
    for (const Memo* memo : form_->memos()) {
        list(*memo, false);
    }
}

void ScriptedProgram::write(const std::string& line)
{
    log_ << line << '\n';
}

} // namespace vodogled::script
