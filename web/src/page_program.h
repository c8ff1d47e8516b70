#pragma once

#include "app/form1.h"
#include "bounded_log.h"
#include "js_glyphs.h"
#include "script/actions.h"
#include "script/scripted_program.h"
#include "toolkit/canvas_op.h"
#include "toolkit/canvas_tap.h"
#include "toolkit/listener_fan_out.h"
#include "toolkit/raster_picture.h"
#include "toolkit/tapped_surface.h"
#include "toolkit/window.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vodogled::web {

/// The program as the page runs it: the window's logic on a picture whose
/// text the browser draws. With a log, it runs in the runner's
/// ScriptedProgram and writes the runner's log of every action; without, the
/// same handlers run on the same picture with nothing written. The page's script only shows
/// what the controls' records say and hands on the user's clicks and keys.
class PageProgram final : private WindowListener {
public:
    PageProgram(int screenWidth, bool logging, PixelScale scale);
    ~PageProgram() override;
    PageProgram(const PageProgram&) = delete;
    PageProgram& operator=(const PageProgram&) = delete;

    /// `> start` and the window's creation.
    void start();

    /// One user action, echoed to the log as the runner echoes it. Nothing
    /// happens once the program has ended.
    void perform(const script::Action& action);
    /// The program made anew in place, as a lesson's "Nazaj" asks: logged
    /// as the runner logs it (`restart` and what it changed).
    void restart();
    /// A lesson's note as its step is shown, logged as the runner logs it
    /// (`note TEXT`).
    void note(const std::string& text);

    [[nodiscard]] TForm1& form() noexcept;
    [[nodiscard]] RasterPicture& picture() noexcept { return picture_; }
    /// The browser's measures of text, as the picture takes them.
    [[nodiscard]] const JsGlyphs& glyphs() const noexcept { return glyphs_; }
    [[nodiscard]] bool ended() noexcept { return form().terminated(); }

    /// Labels, buttons, up-downs and memos, in the runner's `controls` order.
    [[nodiscard]] const std::vector<Control*>& controls() const noexcept { return controls_; }
    [[nodiscard]] int indexOf(const Control* control) const noexcept;

    /// The controls whose records differ from what the page last showed of
    /// them (shown), each once: a handler assigns captions and places that
    /// are mostly as they were.
    [[nodiscard]] std::vector<int> takeChanged();
    /// The page shows the record of control `i` as it is now.
    void shown(int i);

    /// What a spin button tells of an up-down: its range, its position and
    /// the caption of the label that shows its value in use.
    struct Value {
        int min = 0;
        int max = 0;
        int position = 0;
        std::string shown;
        friend bool operator==(const Value&, const Value&) = default;
    };
    /// The value of control `i`, an up-down, as it is now.
    [[nodiscard]] Value valueOf(int i) const;
    /// The up-downs whose values differ from what the page last showed of
    /// them (valueShown): an arrow moves a position that no record shows.
    [[nodiscard]] std::vector<int> changedValues() const;
    void valueShown(int i);

    /// The runner's log of what was done, its last part kept; none without one.
    [[nodiscard]] const BoundedLog* log() const noexcept { return log_.get(); }

    /// While on, every canvas operation is kept, to be issued again
    /// elsewhere (the benchmark's limit).
    void setRecording(bool on) noexcept { recording_ = on; }
    [[nodiscard]] std::vector<CanvasOp> takeRecorded();

    /// The memo that the last navigation key asked the page to scroll, and
    /// the key; none since the last call.
    struct Scroll {
        int memo = -1;
        NavigationKey key = NavigationKey::Down;
    };
    [[nodiscard]] Scroll takeScroll() noexcept { return std::exchange(scroll_, Scroll{}); }

    /// Whether the program offered to start the sketch afresh since the
    /// last call (WindowListener::afreshOffered): the page asks the user.
    [[nodiscard]] bool takeAfreshOffered() noexcept { return std::exchange(afresh_, false); }
    /// Whether the program's end was held since the last call
    /// (WindowListener::endOffered): a recording would be lost, and the page
    /// asks the user first.
    [[nodiscard]] bool takeEndOffered() noexcept { return std::exchange(endOffered_, false); }

private:
    class LoggedPicture;

    // WindowListener: what the page keeps of the window's changes, told
    // after the ScriptedProgram's log (listeners_).
    void controlChanged(Control& control, ControlChange change) override;
    void labelPainted(const Label& label) override;
    void memoScrolled(const Memo& memo, NavigationKey key) override;
    void afreshOffered() override { afresh_ = true; }
    void endOffered() override { endOffered_ = true; }

    JsGlyphs glyphs_;
    RasterPicture picture_;
    bool recording_ = false;
    std::vector<CanvasOp> recorded_;
    std::unique_ptr<TappedSurface> surface_;
    // Only with a log: a stream's locale is a good part of a start without.
    std::unique_ptr<BoundedLog> log_;
    std::unique_ptr<LoggedPicture> loggedPicture_;
    std::unique_ptr<script::ScriptedProgram> scripted_;
    std::unique_ptr<TForm1> form_;
    ListenerFanOut listeners_;
    /// What the page shows of a control.
    struct Shown {
        bool visible = false;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::string caption;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    [[nodiscard]] static Shown shownOf(const Control& control);

    std::vector<Control*> controls_;
    std::vector<bool> changed_;
    std::vector<Shown> shown_;
    /// Each up-down's label that shows its value, or none; and what the page
    /// last showed of its value, none before it first does.
    std::vector<const Control*> valueLabels_;
    std::vector<std::optional<Value>> valuesShown_;
    Scroll scroll_;
    bool afresh_ = false;
    bool endOffered_ = false;
};

} // namespace vodogled::web
