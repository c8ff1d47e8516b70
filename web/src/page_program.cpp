/*
 * Runs the form for a web page and works out which controls the page must update. Actions go
 * either straight to the form or, with logging on, through a ScriptedProgram that writes to a
 * bounded log. The form's notifications only set flags by control index; takeChanged() then
 * compares the flagged controls with the state last recorded by shown(). Up-down values are
 * compared in the same way by changedValues() and valueShown(), but without flags. Indices stay
 * valid because the control list is filled once, in the constructor.
 */
#include "page_program.h"

#include "res/form_design.h"
#include "res/language.h"
#include "res/picture_geometry.h"
#include "script/lesson.h"
#include "script/perform.h"
#include "toolkit/picture_size.h"

#include <algorithm>

namespace vodogled::web {

namespace {

// The newest part of the log that the page keeps: some fifty sketches
// drawn again, where a reader reads on long before; the page's memory holds
// twice as much at most.
constexpr std::size_t kKeptLog = std::size_t{4} << 20;

} // namespace

/// The page's picture as the runner's ScriptedProgram draws on it; the page saves
/// its pictures itself.
class PageProgram::LoggedPicture final : public script::RunnerPicture {
public:
    explicit LoggedPicture(Surface& surface) : surface_(surface) {}
    Surface& surface() override { return surface_; }
    std::string savePng(const std::string&, double, bool) override
    {
        return "the page saves as a download";
    }
    std::string savePicture(const std::string&, double, bool) override
    {
        return "the page saves as a download";
    }

private:
    // Borrowed: PageProgram owns the surface, which must outlive this object.
    Surface& surface_;
};

PageProgram::PageProgram(int screenWidth, bool logging, PixelScale scale)
    : picture_(res::kPictureGeometry, pictureSize(res::kPictureGeometry, screenWidth).width,
               pictureSize(res::kPictureGeometry, screenWidth).height, glyphs_, scale),
      surface_(std::make_unique<TappedSurface>(picture_, [this](const CanvasOp& op) {
          // The callback holds `this`, so the object must stay at one address. Operations drawn
          // while `recording_` is off are not kept.
          if (recording_) {
              recorded_.push_back(op);
          }
      }))
{
    // Exactly one of `scripted_` and `form_` is set here, and form() relies on it.
    if (logging) {
        loggedPicture_ = std::make_unique<LoggedPicture>(*surface_);
        log_ = std::make_unique<BoundedLog>(kKeptLog);
        scripted_ =
            std::make_unique<script::ScriptedProgram>(log_->stream(), *loggedPicture_, screenWidth);
    } else {
        form_ = std::make_unique<TForm1>(*surface_, screenWidth);
    }
    TForm1& f = form();
    // The ScriptedProgram's log first, then the page.
    if (scripted_) {
        listeners_.add(*scripted_);
    }
    listeners_.add(*this);
    f.setListener(&listeners_);
    for (Label* c : f.labels()) {
        controls_.push_back(c);
    }
    for (Button* c : f.buttons()) {
        controls_.push_back(c);
    }
    for (UpDown* c : f.upDowns()) {
        controls_.push_back(c);
    }
    for (Memo* c : f.memos()) {
        controls_.push_back(c);
    }
    // After the design's controls, whose places in the list stay.
    for (Button* c : f.extraButtons()) {
        controls_.push_back(c);
    }
    // Every control starts flagged, so the first takeChanged() compares them all with an empty
    // Shown.
    changed_.assign(controls_.size(), true);
    shown_.resize(controls_.size());
    valueLabels_.assign(controls_.size(), nullptr);
    valuesShown_.resize(controls_.size());
    for (const res::ValueLabel& pair : res::kValueLabels) {
        const auto named = [&](std::string_view name) {
            return std::find_if(controls_.begin(), controls_.end(),
                                [&](const Control* c) { return c->name() == name; });
        };
        // A pair with either name missing is skipped; its up-down keeps a null label and valueOf()
        // gives empty text.
        if (const auto upDown = named(pair.upDown), label = named(pair.label);
            upDown != controls_.end() && label != controls_.end()) {
            valueLabels_[static_cast<size_t>(upDown - controls_.begin())] = *label;
        }
    }
}

PageProgram::~PageProgram()
{
    // Detached first, so that the form cannot call listeners that are being destroyed.
    form().setListener(nullptr);
}

TForm1& PageProgram::form() noexcept
{
    return scripted_ ? scripted_->form() : *form_;
}

void PageProgram::start()
{
    if (scripted_) {
        scripted_->start();
    } else {
        form_->create();
    }
}

void PageProgram::perform(const script::Action& action)
{
    if (ended()) {
        return;
    }
    if (scripted_) {
        // Written before the action runs, so that whatever the action logs follows its own line.
        log_->stream() << "> " << script::actionLine(action) << '\n';
        scripted_->perform(action);
        return;
    }
    script::perform(*form_, action);
}

void PageProgram::restart()
{
    if (ended()) {
        return;
    }
    if (scripted_) {
        scripted_->restart();
    } else {
        form_->restart();
    }
}

void PageProgram::note(const std::string& text)
{
    if (log_) {
        log_->stream() << script::noteLogLines(text);
    }
}

int PageProgram::indexOf(const Control* control) const noexcept
{
    const auto it = std::find(controls_.begin(), controls_.end(), control);
    return it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
}

PageProgram::Shown PageProgram::shownOf(const Control& control)
{
    return {control.visible(), control.left(),   control.top(),
            control.width(),   control.height(), control.caption()};
}

// Clears every flag but leaves `shown_` alone: the caller has to call shown() for each index it
// has updated. A control moved from 10 to 20 and back to 10 between calls is flagged but not
// returned.
std::vector<int> PageProgram::takeChanged()
{
    std::vector<int> changed;
    for (size_t i = 0; i < changed_.size(); ++i) {
        if (changed_[i] && shownOf(*controls_[i]) != shown_[i]) {
            changed.push_back(static_cast<int>(i));
        }
        changed_[i] = false;
    }
    return changed;
}

// Records the state as it is now, not as takeChanged() saw it, so a change made between the two
// calls would be lost. The index is not checked.
void PageProgram::shown(int i)
{
    shown_[static_cast<size_t>(i)] = shownOf(*controls_[static_cast<size_t>(i)]);
}

PageProgram::Value PageProgram::valueOf(int i) const
{
    const auto at = static_cast<size_t>(i);
    if (controls_[at]->kind() != ControlKind::UpDown) {
        return {};
    }
    const auto& upDown = static_cast<const UpDown&>(*controls_[at]);
    return {upDown.min(), upDown.max(), upDown.position(),
            valueLabels_[at] != nullptr ? valueLabels_[at]->caption() : std::string()};
}

// Clears nothing, so an up-down is returned again on each call until valueShown() records its
// value.
std::vector<int> PageProgram::changedValues() const
{
    std::vector<int> changed;
    for (size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i]->kind() == ControlKind::UpDown &&
            valuesShown_[i] != valueOf(static_cast<int>(i))) {
            changed.push_back(static_cast<int>(i));
        }
    }
    return changed;
}

void PageProgram::valueShown(int i)
{
    valuesShown_[static_cast<size_t>(i)] = valueOf(i);
}

std::vector<CanvasOp> PageProgram::takeRecorded()
{
    std::vector<CanvasOp> ops;
    // The swap leaves `recorded_` empty, so each operation is handed over once.
    ops.swap(recorded_);
    return ops;
}

void PageProgram::controlChanged(Control& control, ControlChange /*change*/)
{
    if (const int i = indexOf(&control); i >= 0) {
        changed_[static_cast<size_t>(i)] = true;
    }
}

void PageProgram::labelPainted(const Label& label)
{
    // A label's box follows its caption, which is only measured as it is
    // painted.
    if (const int i = indexOf(&label); i >= 0) {
        changed_[static_cast<size_t>(i)] = true;
    }
}

void PageProgram::memoScrolled(const Memo& memo, NavigationKey key)
{
    // Holds one scroll only: a later one replaces it. The index is -1 for a memo outside the list.
    scroll_ = {indexOf(&memo), key};
}

} // namespace vodogled::web
