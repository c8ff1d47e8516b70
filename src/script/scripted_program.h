#pragma once

#include "app/form1.h"
#include "script/actions.h"
#include "toolkit/canvas_tap.h"
#include "toolkit/surface.h"
#include "toolkit/tapped_surface.h"
#include "toolkit/window.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace vodogled::script {

/// What the runner draws on for one screen width: the window's surface and,
/// where the runner makes pictures, the writing of one.
class RunnerPicture {
public:
    virtual ~RunnerPicture() = default;
    virtual Surface& surface() = 0;
    /// Writes the whole picture as a PNG file, drawn at `scale` (`cropped`:
    /// only the area "Shrani obrezano" saves). Empty when it was written,
    /// else why not.
    virtual std::string savePng(const std::string& file, double scale, bool cropped) = 0;
    /// Writes what the window's "Shrani sliko" writes for the name (or,
    /// `cropped`, its "Shrani obrezano"): an SVG by the extension ".svg",
    /// otherwise a PNG at `scale`. Empty when it was written, else why not.
    virtual std::string savePicture(const std::string& file, double scale, bool cropped) = 0;
};

/// The program in a window of the given screen width, taking actions and
/// writing everything it does to the log: control changes, canvas
/// operations, labels painted, clicks on hidden controls, the end.
class ScriptedProgram final : public WindowListener {
public:
    ScriptedProgram(std::ostream& log, RunnerPicture& picture, int screenWidth);
    ~ScriptedProgram() override;
    ScriptedProgram(const ScriptedProgram&) = delete;
    ScriptedProgram& operator=(const ScriptedProgram&) = delete;

    /// `> start` and the window's creation.
    void start();
    /// `restart`, then the program made anew in place (TForm1::restart):
    /// what that changes of the controls, and the creation.
    void restart();
    /// Every repetition of the action, stopping after "Konec". Throws
    /// ScriptError for a picture that cannot be written.
    void perform(const Action& action);
    [[nodiscard]] bool ended() const noexcept { return form_->terminated(); }

    [[nodiscard]] TForm1& form() noexcept { return *form_; }

    // WindowListener
    void controlChanged(Control& control, ControlChange change) override;
    void labelPainted(const Label& label) override;
    void hiddenClick(const Control& control) override;
    void memoScrolled(const Memo& memo, NavigationKey key) override;
    void terminated() override;
    void afreshOffered() override;

private:
    void dump();
    void listControls();
    void write(const std::string& line);

    std::ostream& log_;
    RunnerPicture& picture_;
    std::unique_ptr<TappedSurface> surface_;
    std::unique_ptr<TForm1> form_;
    /// The words spoken up to the last `spoken`.
    std::uint64_t spokenGeneration_ = 0;
};

} // namespace vodogled::script
